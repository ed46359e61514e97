/*
 * Turns stored resource names into a placed mesh, a picture skinned onto it and a badge. Setup and
 * SetMesh just store values; the work waits for GraphicUpdate, which on kRebuild calls ReleaseMesh
 * and then, in a visible cell, Build. Build makes what is not yet held, so the release has to come
 * first for new names to take effect. StartClips runs once per mesh made, while Place is repeated
 * at each size change. The picture's cache slot is taken in Build and handed back in ReleaseMesh;
 * the badge stays through rebuilds.
 */
#include "VunksVUD/Ui/Q7_MeshGridItem.h"

#include <algorithm>
#include <random>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/UserPictureCache.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Q7_MeshGridItem, "Q7_MeshGridItem", CLSID_Q7_MeshGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_MeshGridItem::s_Class(&s_Q7_MeshGridItem_Record, BaseGridItem::StaticClass(),
                                      &ZelFactory<Q7_MeshGridItem>);

namespace {

// The random idle clip is a matter of looks, never of the match: it comes from a generator of
// its own, seeded once, and leaves the game's generators alone.
uint32_t RandomClipNumber() {
  static std::mt19937 s_Generator{std::random_device{}()};
  return static_cast<uint32_t>(s_Generator());
}

}  // namespace

Q7_MeshGridItem::Q7_MeshGridItem() = default;

Q7_MeshGridItem::~Q7_MeshGridItem() {
  m_Badge.Reset();
  m_Picture.Reset();
  m_Mesh.Reset();
}

ZelPtr<Q7_MeshGridItem> Q7_MeshGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_MeshGridItem, kGrid_Mesh, desc);
  return ZelPtr<Q7_MeshGridItem>(Cast(cell.Get()));
}

void Q7_MeshGridItem::Setup(const BaseGridStruct* desc) {
  const auto* d = dynamic_cast<const GridItemStruct_Mesh*>(desc);
  // A record of another type leaves here before the base's Setup, so nothing of the cell changes.
  // With the right type, the cell's own values are stored first and are in place if the base calls
  // back into the cell.
  if (!d) return;
  m_ResourceName = d->resourceName;
  m_PictureName = d->pictureName;
  m_IntroClip = d->introClip;
  m_IdleClips = d->idleClips;
  m_ExtraText1 = d->extraText1;
  m_ExtraText2 = d->extraText2;
  m_AnimationSpeed = d->animationSpeed;
  m_OffsetX = d->offsetX;
  m_OffsetY = d->offsetY;
  m_ScaleFactor = d->scale;
  m_BadgeGraphicId = d->badgeGraphicId;
  BaseGridItem::Setup(desc);
}

void Q7_MeshGridItem::SetMesh(const char* resourceName, const char* pictureName, const char* introClip,
                              const char* idleClips, float animationSpeed, float offsetX, float offsetY, float scale) {
  if (!resourceName || !*resourceName) return;
  m_ResourceName = resourceName;
  m_PictureName = pictureName ? pictureName : "";
  m_IntroClip = introClip ? introClip : "";
  m_IdleClips = idleClips ? idleClips : "";
  m_AnimationSpeed = animationSpeed;
  m_OffsetX = offsetX;
  m_OffsetY = offsetY;
  m_ScaleFactor = scale;
  // The bit is raised in a hidden cell too. GraphicUpdate then drops the old mesh without
  // building, and OnVisibilityChanged raises the bit again on showing, because no mesh is held.
  m_ChangeBits |= kRebuild;
}

XMeshInstance* Q7_MeshGridItem::GetMesh() const {
  // The name may resolve to a resource that is no mesh. Then this gives null, so clips and picture
  // are skipped, though Place still scales and positions what was made.
  return m_Mesh && m_Mesh->GetType() == kResourceTypeMesh ? static_cast<XMeshInstance*>(m_Mesh.Get()) : nullptr;
}

// ---- Building and giving back ------------------------------------------------------------------

void Q7_MeshGridItem::ReleaseMesh() {
  if (m_Picture || !m_PictureSlot.IsEmpty()) {
    // The instance is dropped before its slot is given back. Emptying the name afterwards makes a
    // second call, such as the one from CleanUp, skip this block, so one taken slot is released
    // once.
    m_Picture.Reset();
    UserPictureCache::GetInstance().ReleaseByName(m_PictureSlot.c_str());
    m_PictureSlot = XString();
  }
  if (m_Mesh) {
    if (IXResourceInstance* node = pResource()) node->DetachChild(m_Mesh.Get());
    m_Mesh.Reset();
  }
  m_PlayedIntro = m_PlayedIdle = -1;
}

void Q7_MeshGridItem::StartClips(XMeshInstance& mesh) {
  if (!m_IntroClip.IsEmpty()) {
    int32_t intro = -1;
    if (mesh.GetAnimIndex(m_IntroClip.c_str(), &intro) >= 0 && intro >= 0) {
      // The intro runs at normal speed; m_AnimationSpeed applies to the idle clip.
      mesh.PlayAnimByIndex(static_cast<uint32_t>(intro), nullptr, false, false, 1.0f);
      m_PlayedIntro = intro;
    }
  }
  if (m_IdleClips.IsEmpty()) return;
  std::vector<XString> names;
  m_IdleClips.Split(',', names);
  const uint32_t clips = mesh.GetNumAnims();
  for (const XString& name : names) {
    int32_t idle = -1;
    // The test on clips keeps the remainder from dividing by zero; without clips "RANDOM" is
    // looked up like an ordinary name. With 4 clips and the number 10 the choice is 10 % 4 = 2.
    if (name == "RANDOM" && clips > 0)
      idle = static_cast<int32_t>(RandomClipNumber() % clips);
    else if (mesh.GetAnimIndex(name.c_str(), &idle) < 0)
      idle = -1;
    if (idle < 0) continue;
    mesh.PlayAnimByIndex(static_cast<uint32_t>(idle), nullptr, true, false, m_AnimationSpeed);
    m_PlayedIdle = idle;
    return;
  }
}

void Q7_MeshGridItem::Build() {
  const bool visible = IsVisible();
  if (!m_Mesh && !m_ResourceName.IsEmpty()) {
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance(m_ResourceName.c_str(), &made, ResolveSceneBin(kMeshLayer), 0) >= 0 && made) {
      m_Mesh.Attach(made);
      m_Mesh->SetVisibility(visible);
      if (IXResourceInstance* node = pResource()) node->AttachChild(m_Mesh.Get());
      if (XMeshInstance* mesh = GetMesh()) StartClips(*mesh);
    }
  }
  // A picture only dresses a mesh: without one there is nothing to put it on, and no cache slot
  // is taken.
  XMeshInstance* mesh = GetMesh();
  if (mesh && !m_Picture && !m_PictureName.IsEmpty()) {
    XString slot;
    if (UserPictureCache::GetInstance().GetPlaceholderName(m_PictureName.c_str(), slot)) {
      IXResourceInstance* picture = nullptr;
      if (GrmCreateInstance(slot.c_str(), &picture, 255, 0) >= 0 && picture) {
        m_Picture.Attach(picture);
        m_Picture->SetVisibility(false);
        // The slot name is remembered once the picture exists. If the instance cannot be made, the
        // branch below returns the slot at once, as ReleaseMesh would not know of it.
        m_PictureSlot = slot;
        mesh->ApplySkin(m_Picture.Get(), XString(), false);
      } else {
        UserPictureCache::GetInstance().ReleaseByName(slot.c_str());
      }
    }
  }
  if (!m_Badge && m_BadgeGraphicId != -1) {
    m_Badge = ControlParts::MakeIcon(*this, &m_BadgeGraphicId, 0, kBadgeLayer, {0, 0, 0}, {m_Width, m_Height}, 9, 0,
                                     visible);
    if (m_Badge) m_Badge->SetName("SponsorIcon");
  }
  Place();
}

void Q7_MeshGridItem::Place() {
  if (m_Mesh) {
    // Offsets are fractions of the cell: at a width of 200, a factor of 0.5 scales to 100 and an
    // offset of 0.25 moves the mesh by 50.
    m_Mesh->SetScale(XVector3{m_Width * m_ScaleFactor, m_Height * m_ScaleFactor, 1.0f}, false);
    m_Mesh->SetPosition(
        XVector3{m_Width * m_OffsetX, m_Height * m_OffsetY, static_cast<float>(ResolveSceneBin(kMeshLayer))}, false);
  }
  if (m_Badge) {
    // The badge is a square of half the shorter side. A cell of 200 by 100 gives b = 50 and the
    // centre (75, -25), so its edges meet the cell's at x = 100 and y = -50.
    const float b = 0.5f * std::min(m_Width, m_Height);
    m_Badge->SetSize(b, b);
    m_Badge->SetPosition((m_Width - b) / 2, (b - m_Height) / 2, 0);
  }
}

uint32_t Q7_MeshGridItem::GraphicUpdate(uint32_t timeMs) {
  if (m_ChangeBits & kRebuild) {
    ReleaseMesh();
    if (IsVisible()) Build();
    // Cleared even if nothing could be made, so a missing resource is not requested again in each
    // frame.
    m_ChangeBits &= ~kRebuild;
  }
  return BaseGridItem::GraphicUpdate(timeMs);
}

void Q7_MeshGridItem::CleanUp() {
  ReleaseMesh();
  BaseGridItem::CleanUp();
}

// ---- Change handlers ---------------------------------------------------------------------------

void Q7_MeshGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  // A cell with a picture rebuilds on hiding as well as on showing; one without a picture rebuilds
  // on showing, and just while it has no mesh.
  if (!m_PictureName.IsEmpty() || (!m_Mesh && visible)) m_ChangeBits |= kRebuild;
  if (m_Mesh) m_Mesh->SetVisibility(visible);
  if (m_Badge) m_Badge->SetShown(visible);
}

void Q7_MeshGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  Place();
}
