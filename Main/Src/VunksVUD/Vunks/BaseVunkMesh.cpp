/*
 * Builds a creature's body mesh, hangs accessories on it and keeps them in place while it moves.
 * SetClass loads the body and comes before AttachAccessory, which needs the body's locators and
 * the class suffix. AttachAccessory fills a slot from the catalogue and borrows its picture from
 * UserPictureCache; RemoveAccessory gives the picture back and clears the slot. Each GraphicUpdate
 * ends in UpdateAccessories, which reads the slots and sets visibility, scale, turn and position.
 * The skin is a slot too, but it holds only a catalogue index and a colour to paint.
 */
#include "VunksVUD/Vunks/BaseVunkMesh.h"

#include <cmath>
#include <string>

#include "VunksVUD/Ui/UserPictureCache.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(BaseVunkMesh, "BaseVunkMesh", CLSID_BaseVunkMesh, &g_VunksVUDUnit, 0);
XEntityClass BaseVunkMesh::s_Class(&s_BaseVunkMesh_Record, BaseMesh::StaticClass(), &ZelFactory<BaseVunkMesh>);

namespace {

constexpr const char* kClassMeshes[4] = {"Soldier", "Scout", "Scientist", "Heavy"};
// Same order as kClassMeshes: one class index picks from both tables.
constexpr const char* kClassSuffixes[4] = {"_SD", "_SC", "_SI", "_HV"};
// How far in front of the body every accessory stands: more than the deepest catalogue depth
// (-0.7) lies behind it.
constexpr float kAccessoryLift = 1.0f;
// Indexed by slot 0 to 2; the skin has no locator, and AttachAccessory returns before it would
// look one up.
constexpr const char* kLocators[3] = {"HatLocator", "GlassesLocator", "MouthLocator"};
// The body's nodes that take the skin colour: head and hands, the animated texture, the tail.
constexpr const char* kSkinNodes[] = {"head",     "cranium", "hand_far", "hand_near", "$animTex",
                                      "tail2",    "tail2_ol", "tail3",   "tail3_ol"};

// The catalogue entry of an accessory name for its slot: index, or -1 when the catalogue has
// no such item.
int32_t CatalogueIndex(uint32_t slot, const XString& name) {
  switch (slot) {
    case BaseVunkMesh::kSlotHat: return FindHatIndex(name);
    case BaseVunkMesh::kSlotGlasses: return FindGlassesIndex(name);
    case BaseVunkMesh::kSlotMoustache: return FindMoustacheIndex(name);
    default: return FindSkinIndex(name);
  }
}

XString CatalogueName(uint32_t slot, int32_t index) {
  const uint32_t i = static_cast<uint32_t>(index);
  switch (slot) {
    case BaseVunkMesh::kSlotHat: return GetHatName(i);
    case BaseVunkMesh::kSlotGlasses: return GetGlassesName(i);
    case BaseVunkMesh::kSlotMoustache: return GetMoustacheName(i);
    default: return GetSkinName(i);
  }
}

// The skin has no placement and would fall to the moustache's here, so call this for slots 0 to 2
// only. The index must not be negative, as the cast would make it huge.
AccessoryPlacement CataloguePlacement(uint32_t slot, int32_t index) {
  const uint32_t i = static_cast<uint32_t>(index);
  switch (slot) {
    case BaseVunkMesh::kSlotHat: return GetHatPlacement(i);
    case BaseVunkMesh::kSlotGlasses: return GetGlassesPlacement(i);
    default: return GetMoustachePlacement(i);
  }
}

constexpr float kPi = 3.14159265f;

}  // namespace

BaseVunkMesh::BaseVunkMesh() : m_Class(0), m_SkinOverride(0), m_SkinOverrideColour(0xFFFFFFFFu), m_PaintedColour(0xFFFFFFFFu) {}

BaseVunkMesh::~BaseVunkMesh() {
  // The slot's pointer drops only its own reference; the cache's user count has to be lowered by
  // this call.
  for (VunkAccessoryData& slot : m_Slots)
    if (slot.image) UserPictureCache::GetInstance().ReleaseByInstance(slot.image.Get());
}

const char* BaseVunkMesh::GetClassMeshName(uint32_t classIndex) { return kClassMeshes[classIndex < 4 ? classIndex : 0]; }

const char* BaseVunkMesh::GetClassSuffix() const { return kClassSuffixes[m_Class >= 0 && m_Class < 4 ? m_Class : 0]; }

void BaseVunkMesh::Initialize() {
  BaseMesh::Initialize();
  m_Class = 0;
  for (VunkAccessoryData& slot : m_Slots) slot = VunkAccessoryData{};
  m_SkinOverride = 0;
  m_SkinOverrideColour = 0xFFFFFFFFu;
  m_PaintedColour = 0xFFFFFFFFu;
}

void BaseVunkMesh::CleanUp() {
  BaseMesh::CleanUp();
  // The base has cleaned up by now, so RemoveAccessory allows for a body that is gone.
  for (uint32_t slot = 0; slot < kNumSlots; ++slot) RemoveAccessory(slot);
}

uint32_t BaseVunkMesh::GraphicUpdate(uint32_t timeMs) {
  // The base update goes first, so that the accessories are placed from the body as it leaves it.
  const uint32_t result = BaseMesh::GraphicUpdate(timeMs);
  UpdateAccessories();
  return result;
}

void BaseVunkMesh::SetClass(uint32_t classIndex, int32_t sceneBin) {
  // An index of 4 or more becomes 0. Worn accessories are not touched here, though their meshes
  // were chosen by the earlier class's suffix.
  m_Class = static_cast<int32_t>(classIndex < 4 ? classIndex : 0);
  SetMeshName(kClassMeshes[m_Class]);
  LoadMesh(sceneBin);
  XMeshInstance* body = GetMeshInstance();
  const int32_t base = FindAnimation("Base");
  if (body && base >= 0) body->SetAnimTime(static_cast<uint32_t>(base), 0.0f, 1.0f);
}

void BaseVunkMesh::AttachAccessory(uint32_t slot, const char* name) {
  if (!name || !*name || slot >= kNumSlots) return;
  VunkAccessoryData& s = m_Slots[slot];
  // A worn item is not replaced: call RemoveAccessory first.
  if (s.inUse) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "Accessory is already in use\n");
    return;
  }
  // Only the catalogue's items are worn; their resource and picture names are the catalogue's.
  const int32_t item = CatalogueIndex(slot, XString(name));
  if (slot == kSlotSkin) {
    if (item < 0) return;
    s.name = CatalogueName(slot, item);
    s.inUse = s.shown = 1;
    s.node = item;
    // The leading :: reaches the catalogue's function; inside the class the plain name finds the
    // member GetSkinColour, which takes no argument.
    SetSkinColour(::GetSkinColour(static_cast<uint32_t>(item)));
    return;
  }
  if (item < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BaseVunkMesh: no accessory \"%.32s\" in the catalogue\n", name);
    return;
  }
  const XString entry = CatalogueName(slot, item);
  XMeshInstance* body = GetMeshInstance();
  // A missing body gives -1 as well, so it ends in the same branch as a missing locator and body
  // is not null further down.
  s.node = body ? body->FindPaperClipNode(kLocators[slot]) : -1;
  if (s.node < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Failed to find locator node in vunk mesh named %s\n", kLocators[slot]);
    RemoveAccessory(slot);
    return;
  }
  // The accessory mesh is made per class: an entry "Cap" on class 1 asks for "Cap_SC".
  const std::string resource = std::string(entry.c_str()) + GetClassSuffix();
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance(resource.c_str(), &created, body->GetSceneIndex(), 0) < 0 || !created ||
      created->GetType() != kResourceTypeMesh) {
    // No smart pointer holds the instance yet, so one of the wrong type is released by hand.
    if (created) created->Release();
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Failed to create accessory mesh resource %s\n", resource.c_str());
    RemoveAccessory(slot);
    return;
  }
  // Takes over the creation's reference; from here on RemoveAccessory detaches and frees the mesh
  // if a later step fails.
  s.mesh.Attach(static_cast<XMeshInstance*>(created));
  body->AttachChild(s.mesh.Get());
  s.name = entry;
  const XString picture = GetAccessoryPicturePath(slot, entry);
  if (picture.IsEmpty() || !UserPictureCache::GetInstance().GetTexture(picture.c_str(), s.image)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Failed to load accessory image %s\n", picture.c_str());
    RemoveAccessory(slot);
    return;
  }
  s.mesh->ApplySkin(s.image.Get(), XString(), false);
  s.depth = CataloguePlacement(slot, item).depth;
  if (slot == kSlotHat) {
    // Only some hats move: a hat without "Go" plays its one clip, or none.
    int32_t clip = s.mesh->FindOptionalAnim("Go");
    // With several clips and no "Go" the index stays negative and nothing plays.
    if (clip < 0 && s.mesh->GetNumAnims() == 1) clip = 0;
    if (clip >= 0)
      s.mesh->PlayAnimByIndex(static_cast<uint32_t>(clip), nullptr, true, false, 0.8f + 0.4f * ZelLocalRandFloat());
  }
  s.shown = 1;
  // Set last, so that UpdateAccessories skips a slot whose set-up did not finish.
  s.inUse = 1;
}

// Also clears a half-filled or free slot: the image and the mesh are each tested before use.
void BaseVunkMesh::RemoveAccessory(uint32_t slot) {
  if (slot >= kNumSlots) return;
  VunkAccessoryData& s = m_Slots[slot];
  if (slot == kSlotSkin) {
    s.node = -1;
    // Goes back to the catalogue's first skin colour, unless the override is on, which
    // SetSkinColour puts in its place.
    SetSkinColour(::GetSkinColour(0));
  }
  // The cache finds the slot by comparing this pointer, so the release has to come before the
  // image is reset.
  if (s.image) UserPictureCache::GetInstance().ReleaseByInstance(s.image.Get());
  if (s.mesh)
    if (XMeshInstance* body = GetMeshInstance()) body->DetachChild(s.mesh.Get());
  s.mesh.Reset();
  s.image.Reset();
  s.name = XString();
  s.node = -1;
  s.shown = 0;
  s.inUse = 0;
  s.depth = 0.0f;
}

// Only stores the flag; the mesh changes at the next UpdateAccessories. The skin's painting does
// not read it.
void BaseVunkMesh::SetAccessoryShown(uint32_t slot, bool on) {
  if (slot < kNumSlots) m_Slots[slot].shown = on ? 1 : 0;
}

// Nothing is painted here: the new setting shows from the next SetSkinColour, which
// UpdateAccessories calls every time while a skin is in use.
void BaseVunkMesh::SetSkinOverride(bool on, uint32_t colour) {
  m_SkinOverride = on ? 1 : 0;
  m_SkinOverrideColour = colour;
}

void BaseVunkMesh::SetSkinColour(uint32_t colour) {
  if (m_SkinOverride) colour = m_SkinOverrideColour;
  // Kept even without a body, so GetSkinColour then gives a colour that no node has taken yet.
  m_PaintedColour = colour;
  XMeshInstance* body = GetMeshInstance();
  if (!body) return;
  for (const char* name : kSkinNodes) {
    const int32_t node = body->FindPaperClipNode(name);
    // A name the mesh does not have is passed over, so one list serves all the class meshes.
    if (node >= 0) body->SetNodeColour(node, colour);
  }
}

void BaseVunkMesh::UpdateAccessories() {
  XMeshInstance* body = GetMeshInstance();
  for (uint32_t slot = 0; slot < kNumSlots; ++slot) {
    VunkAccessoryData& s = m_Slots[slot];
    if (!s.inUse) continue;
    if (slot == kSlotSkin) {
      if (s.node < 0) s.node = FindSkinIndex(s.name);
      if (s.node < 0) continue;
      // Painted again on every update, so a changed override or a newly loaded body gets its
      // colour without another call.
      SetSkinColour(::GetSkinColour(static_cast<uint32_t>(s.node)));
      continue;
    }
    if (!body || !s.mesh) continue;
    s.mesh->SetVisible(body->IsVisible() && s.shown);
    float m[4], t[2];
    // Without a transform the accessory keeps its last place, but its visibility has already been
    // set.
    if (!body->GetPaperClipTransform(s.node, m, t)) continue;
    bool mirrored = false;
    float mm[4], mt[2];
    // Mirrored means that the main locator's x axis points backwards while its third element is 0;
    // with no transform the flag stays false.
    if (body->GetPaperClipTransform(body->FindPaperClipNode("mainlocator"), mm, mt))
      mirrored = mm[0] < 0.0f && std::asin(mm[2]) == 0.0f;
    // The scale is the length of each matrix row: {0, 2} and {-2, 0} give 2 and 2. A length has no
    // sign, so the mirroring is put back separately.
    float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const float sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    float sz = 1.0f;
    // The angle is worked out from this positive length; dividing by the negated one would add
    // half a turn. For the row {0, 2} it is atan2(1, 0), a quarter turn.
    const float unmirroredSx = sx;
    if (mirrored) sx = -sx;
    const bool facingLeft = body->GetOrientation()->y >= kPi;
    if (facingLeft) sz = -sz;
    s.mesh->SetScale(sx, sy, sz, false);
    // A zero length would divide by zero, so a body part scaled to nothing leaves the accessory's
    // turn as it was.
    if (unmirroredSx != 0.0f && sy != 0.0f) {
      // A turn in the plane: the axis is z and the angle comes from the normalised first row.
      const float angle = std::atan2(m[1] / unmirroredSx, m[0] / unmirroredSx);
      s.mesh->SetOrientation(0.0f, 0.0f, angle, false);
    }
    // The body's parts are one flat cut-out at z 0 and the sorted scene draws larger z later:
    // every accessory stands kAccessoryLift in front of the body, so that it shows over the
    // parts it sits on, and the accessories keep the order of their catalogue depths.
    const float z = kAccessoryLift + s.depth;
    // The accessory is a child of the body, whose half turn about y reverses local z, hence the
    // changed sign. A depth of -0.7 gives 0.3, or -0.3 when facing left.
    s.mesh->SetPosition(t[0], t[1], facingLeft ? -z : z, false);
  }
}
