/*
 * Draws the instances of one bitmap as sprites of a shared batch per scene, and keeps the frame
 * layout and render flags that are archived with it. Read fills the fields, Prepare checks the
 * shader and binds the scene, and GetSceneBatch then builds a batch the first time a scene asks
 * for one. The batches share the descriptor's shader, so image and render-state changes go through
 * that one object. Instance creation and release pass through the pool and switch the batch group
 * between shown and hidden. Unprepare, ClearReferences and the destructor take the groups out of
 * their scene bins before dropping the shader.
 */
#include "Xrm/XBitmapDescriptor.h"

#include <cstdio>

#include "XBase/XBaseIds.h"
#include "XMath/XBoundBox.h"
#include "XMath/XBoundSphere.h"
#include "XS/XAttribute.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XS/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmArchiveReferences.h"
#include "Xrm/XrmArrays.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XBitmapDescriptor, "XBitmapDescriptor", CLSID_XBitmapDescriptor, &g_XrmUnit, 0);
ZelClass XBitmapDescriptor::s_Class(&s_XBitmapDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                    &ZelFactory<XBitmapDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);

ZEL_BEGIN_INTERFACE_MAP(XBitmapDescriptor)
ZEL_INTERFACE_ENTRY(IXBaseResourceDescriptor)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_INTERFACE_ENTRY(IXArchiveReferences)
ZEL_END_INTERFACE_MAP()

XResourceRenderStates XBitmapDescriptor::s_States;

namespace {
// These names are part of the archived form. Write and Read use them in the same order, so a
// change to one method needs the same change in the other.
const char kShaderField[] = "SpriteShader";
const char kImageWidthField[] = "ImageWidth";
const char kImageHeightField[] = "ImageHeight";
const char kSceneIndexField[] = "SceneIndex";
const char kFlagsField[] = "Flags";
const char kFramesAcrossField[] = "FramesAcross";
const char kFramesUpField[] = "FramesUp";
const char kFrameWidthField[] = "FrameWidth";
const char kFrameHeightField[] = "FrameHeight";
const char kNumFramesField[] = "NumFrames";
// Radius of the fixed bounds given to each batch. Sprites come and go without the bounds being
// fitted again, so the sphere is made huge from the start.
constexpr float kNeverCulled = 5e10f;

// The operands are promoted to int, hence the cast back to 16 bits. Flags 0x0003 with bit 0x0002
// switched off give 0x0001; the other bits stay.
uint16_t WithBit(uint16_t flags, uint16_t bit, bool on) {
  return static_cast<uint16_t>(on ? (flags | bit) : (flags & ~bit));
}

uint32_t ChildrenOffset(XInteriorNode* node) { return XSFieldOffset(node, &node->m_Children); }

// Billboard is tested first and wins when both bits are set, as in 0x0804. The kind is settled
// when the batch is built; changing the flags later does not replace the node of an existing
// batch.
ZelPtr<XSpriteSet> NewNode(uint16_t flags) {
  if (flags & XBitmapDescriptor::kFlagBillboard) return ZelPtr<XSpriteSet>(XrmMake<XBillboardSpriteSet>().Get());
  if (flags & XBitmapDescriptor::kFlagPlaneAligned)
    return ZelPtr<XSpriteSet>(XrmMake<XPlaneAlignedSpriteSet>().Get());
  return XrmMake<XSpriteSet>();
}
}  // namespace

// The render states are shared by all bitmap descriptors, so construction and destruction are
// counted there and must stay in balance.
XBitmapDescriptor::XBitmapDescriptor() { s_States.AddDescriptor(); }

XBitmapDescriptor::~XBitmapDescriptor() {
  ReleaseBatches();
  // Reset by hand because members are destroyed only after this body, which would be after the
  // descriptor has signed off from the shared states.
  m_Shader.Reset();
  s_States.RemoveDescriptor();
}

void XBitmapDescriptor::SetHidden(XContainer* object, bool hidden) {
  if (!object) return;
  const uint32_t flags = object->GetFlagWord();
  object->SetFlagWord(hidden ? (flags | kXSHiddenFlag) : (flags & ~kXSHiddenFlag));
}

// Once a step fails, the later ones are skipped and its code is returned; any non-negative result
// ends as ZEL_OK.
ZelResult XBitmapDescriptor::Write(IXObjectOutputStream* out) {
  ZelResult r = XBaseResourceDescriptor::Write(out);
  if (r >= 0) r = XrmWriteReference(out, kShaderField, m_Shader);
  if (r >= 0) r = out->WriteUint16(m_ImageWidth, kImageWidthField, false);
  if (r >= 0) r = out->WriteUint16(m_ImageHeight, kImageHeightField, false);
  if (r >= 0) r = out->WriteUint8(GetSceneIndex(), kSceneIndexField, false);
  if (r >= 0) r = out->WriteUint16(m_Flags, kFlagsField, false);
  if (r >= 0) r = out->WriteUint16(m_FramesAcross, kFramesAcrossField, false);
  if (r >= 0) r = out->WriteUint16(m_FramesUp, kFramesUpField, false);
  if (r >= 0) r = out->WriteUint16(m_FrameWidth, kFrameWidthField, false);
  if (r >= 0) r = out->WriteUint16(m_FrameHeight, kFrameHeightField, false);
  if (r >= 0) r = out->WriteUint16(m_NumFrames, kNumFramesField, false);
  return r < 0 ? r : ZEL_OK;
}

ZelResult XBitmapDescriptor::Read(IXObjectInputStream* in) {
  ZelResult r = XBaseResourceDescriptor::Read(in);
  if (r < 0) return r;
  // A shader of the wrong class does not stop the read: it is noted in m_BadReference, the
  // remaining fields are still consumed, and Prepare does the refusing.
  if ((r = XrmReadReference(in, kShaderField, m_Shader, m_BadReference)) < 0) return r;
  if ((r = in->ReadUint16(&m_ImageWidth, kImageWidthField)) < 0) return r;
  if ((r = in->ReadUint16(&m_ImageHeight, kImageHeightField)) < 0) return r;
  uint8_t scene = 0;
  if ((r = in->ReadUint8(&scene, kSceneIndexField)) < 0) return r;
  SetSceneIndex(scene);
  if ((r = in->ReadUint16(&m_Flags, kFlagsField)) < 0) return r;
  if ((r = in->ReadUint16(&m_FramesAcross, kFramesAcrossField)) < 0) return r;
  if ((r = in->ReadUint16(&m_FramesUp, kFramesUpField)) < 0) return r;
  if ((r = in->ReadUint16(&m_FrameWidth, kFrameWidthField)) < 0) return r;
  if ((r = in->ReadUint16(&m_FrameHeight, kFrameHeightField)) < 0) return r;
  r = in->ReadUint16(&m_NumFrames, kNumFramesField);
  return r < 0 ? r : ZEL_OK;
}

// Reports the shader and, for each batch, its shape and group. A new counted pointer in Batch or
// in the class has to be added here and be dropped by ClearReferences.
void XBitmapDescriptor::ForEachReference(Visit visit, void* data) {
  XrmVisitReference(visit, data, m_Shader);
  for (const Batch& b : m_Batches) {
    XrmVisitReference(visit, data, b.shape);
    XrmVisitReference(visit, data, b.group);
  }
}

// Unlike Unprepare, this leaves the prepared bit as it is.
void XBitmapDescriptor::ClearReferences() {
  ReleaseBatches();
  m_Shader.Reset();
}

ZelResult XBitmapDescriptor::Prepare() {
  // A second run is refused before PrepareScene could map the scene index twice.
  if (IsPrepared()) return ZEL_E_FAIL;
  // The bad reference is tested first, since such a shader is also missing and would otherwise be
  // reported as "no shader".
  const char* why = m_BadReference ? "its shader is not a texture font" : !m_Shader ? "no shader" : nullptr;
  if (why) {
    std::printf("ERROR! Bitmap %s refused: %s\n", GetName(), why);
    return ZEL_E_FAIL;
  }
  PrepareScene();
  // As a sprite set's: the depth states of its flags, which the archived shader does not carry.
  SetDepthCheck((m_Flags & kFlagDepthCheck) != 0);
  SetDepthWrite((m_Flags & kFlagDepthWrite) != 0);
  return ZEL_OK;
}

void XBitmapDescriptor::ReleaseBatches() {
  // The list is moved out first, so the member is already empty while the groups are being
  // detached. A repeated call, such as the destructor's after Unprepare, finds nothing to do.
  std::vector<Batch> batches = std::move(m_Batches);
  m_Batches.clear();
  for (Batch& b : batches) {
    XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(b.scene);
    uint32_t at = 0;
    // The group's position is looked up at this moment, because other changes to the bin may have
    // shifted it. Without a bin, or when the group is not in it, only the references held here are
    // dropped.
    if (bin && b.group && ZelMFCtrIndexOf(bin->m_Children.GetArray(), b.group.Get(), &at) >= 0)
      ZelRemoveMFCtr(bin, ChildrenOffset(bin), at, 1);
  }
}

ZelResult XBitmapDescriptor::Unprepare() {
  SetPrepared(false);
  ReleaseBatches();
  m_Shader.Reset();
  return ZEL_OK;
}

uint32_t XBitmapDescriptor::FindSceneBatch(uint8_t scene) const {
  for (size_t i = 0; i < m_Batches.size(); ++i)
    if (m_Batches[i].scene == scene) return static_cast<uint32_t>(i);
  return kNoBatch;
}

// Returns an index into m_Batches, building the batch on first use. Batches are appended, so an
// index stays good until ReleaseBatches empties the list.
uint32_t XBitmapDescriptor::GetSceneBatch(uint8_t scene) {
  const uint32_t found = FindSceneBatch(scene);
  if (found != kNoBatch) return found;
  XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
  if (!bin || !m_Shader) return kNoBatch;
  Batch b;
  b.group = XrmMake<XGroup>();
  b.shape = XrmMake<XShape>();
  ZelPtr<XTransform> transform = XrmMake<XTransform>();
  ZelPtr<XSpriteSet> node = NewNode(m_Flags);
  // All four objects are checked before anything is linked into the scene, so a failed allocation
  // leaves no half-built batch behind.
  if (!b.group || !b.shape || !transform || !node) return kNoBatch;
  b.scene = scene;
  // A new batch starts hidden; CreateInstance shows it.
  SetHidden(b.group.Get(), true);
  // SetSceneMatrix later gets this transform back through the group's core.
  b.group->SetCore(transform.Get());
  b.shape->SetName(GetResourceId());
  b.shape->SetShader(m_Shader.Get());
  b.shape->SetGeometry(node.Get());
  // Group, shape and sprite node get matching bounds in static mode: the sphere for the first two,
  // the box made from it for the node.
  const XBoundSphere sphere{0.0f, 0.0f, 0.0f, kNeverCulled};
  XBoundBox box;
  box.FromBoundSphere(sphere);
  b.group->SetBounds(&sphere);
  b.group->SetBoundMode(kUpdateModeStatic);
  b.shape->SetBounds(&sphere);
  b.shape->SetBoundMode(kUpdateModeStatic);
  node->SetBoundBox(&box);
  node->SetBoundMode(kUpdateModeStatic);
  ZelAppendMFCtr(b.group.Get(), ChildrenOffset(b.group.Get()), b.shape.Get());
  s_States.PrepareTransparency(b.shape.Get());
  // The group enters the scene bin last, when its shape, shader and bounds are complete.
  ZelAppendMFCtr(bin, ChildrenOffset(bin), b.group.Get());
  // The local batch is empty after the move, so nothing below may use it.
  m_Batches.push_back(std::move(b));
  return static_cast<uint32_t>(m_Batches.size() - 1);
}

XShape* XBitmapDescriptor::GetSceneShape(uint8_t scene) {
  const uint32_t i = GetSceneBatch(scene);
  return i == kNoBatch ? nullptr : m_Batches[i].shape.Get();
}

XGroup* XBitmapDescriptor::GetSceneGroup(uint8_t scene) {
  const uint32_t i = GetSceneBatch(scene);
  return i == kNoBatch ? nullptr : m_Batches[i].group.Get();
}

// The pointer leads into the batch vector. Making a batch for another scene can move the storage,
// so fetch it again after any call that may add one.
FlagList* XBitmapDescriptor::GetSceneFlags(uint8_t scene) {
  const uint32_t i = GetSceneBatch(scene);
  return i == kNoBatch ? nullptr : &m_Batches[i].flags;
}

ZelResult XBitmapDescriptor::SetSceneMatrix(const XMatrix43& matrix, uint8_t scene) {
  // Scene 255 stands for the descriptor's own scene. The lookup builds the batch when it is
  // missing, so a matrix can be set before the first instance exists.
  XGroup* group = GetSceneGroup(scene == 255 ? GetSceneIndex() : scene);
  XTransform* transform = group ? XSCast<XTransform>(group->GetCore()) : nullptr;
  if (!transform) return ZEL_E_FAIL;
  transform->SetMatrix(&matrix);
  // The matrix is the one in force: it is not rebuilt from the transform's components.
  transform->SetChanged(false);
  return ZEL_OK;
}

// The old descriptor provides the layout and flags, while the image size stays this descriptor's
// own. All refusals come before the first assignment, so a failed call changes nothing.
ZelResult XBitmapDescriptor::CopyFrom(IXBaseResourceDescriptor* old) {
  if (!old) return ZEL_E_POINTER;
  if (old->GetType() != kResourceTypeBitmap) return ZEL_E_FAIL;
  const auto* from = static_cast<const XBitmapDescriptor*>(old);
  // The frame size or counts are divided by below: zero ones change nothing.
  const bool fromCounts = (from->m_Flags & kFlagSizeFromCounts) != 0;
  if (fromCounts ? (from->m_FramesAcross == 0 || from->m_FramesUp == 0)
                 : (from->m_FrameWidth == 0 || from->m_FrameHeight == 0)) {
    std::printf("ERROR! Bitmap %s: zero frame %s\n", GetName(), fromCounts ? "count" : "size");
    return ZEL_E_FAIL;
  }
  SetSceneIndex(from->GetSceneIndex());
  m_Carried = from->m_Carried;
  m_FramesAcross = from->m_FramesAcross;
  m_FramesUp = from->m_FramesUp;
  m_FrameWidth = from->m_FrameWidth;
  m_FrameHeight = from->m_FrameHeight;
  m_NumFrames = from->m_NumFrames;
  // These are the bitmap's own 16 flags; the prepared bit lives in the base class's separate byte
  // and is set on the next line.
  m_Flags = from->m_Flags;
  SetPrepared(true);
  const uint32_t i = GetSceneBatch(GetSceneIndex());
  if (i != kNoBatch) {
    Batch& b = m_Batches[i];
    // Slots and sprite arrays are reset together, so the new slot numbers start at 0 along with an
    // empty sprite node.
    b.flags = FlagList();
    SetHidden(b.group.Get(), true);
    if (b.group->m_Children.GetCount() > 0)
      if (XShape* first = XSCast<XShape>(b.group->m_Children[0])) b.shape = first;
    // The descriptor adopts the shader the batch really draws with, so the depth and additive
    // settings at the end reach the visible sprites.
    if (XTexFont* font = XSCast<XTexFont>(b.shape->GetShader())) m_Shader = font;
    if (auto* node = XSCast<XSpriteSet>(b.shape->GetGeometry())) {
      node->m_Position.Edit(0);
      node->m_Size.Edit(0);
      node->m_Color.Edit(0);
      node->m_Rotation.Edit(0);
      node->m_FrameNumber.Edit(0);
      node->m_Enable.Edit(0);
      node->m_ChangedMark = 1;
      if (m_Flags & kFlagRenderHint) node->SetRenderHints(1);
    }
  }
  // The pair that was checked for zero above is the divisor here, and the other pair is derived
  // from it. Division drops the remainder: a 256-wide image with 8 frames across gives width 32,
  // and a 100-wide image with width 32 gives 3 across.
  if (fromCounts) {
    m_FrameWidth = static_cast<uint16_t>(m_ImageWidth / m_FramesAcross);
    m_FrameHeight = static_cast<uint16_t>(m_ImageHeight / m_FramesUp);
  } else {
    m_FramesAcross = static_cast<uint16_t>(m_ImageWidth / m_FrameWidth);
    m_FramesUp = static_cast<uint16_t>(m_ImageHeight / m_FrameHeight);
  }
  SetDepthCheck((m_Flags & kFlagDepthCheck) != 0);
  SetDepthWrite((m_Flags & kFlagDepthWrite) != 0);
  SetAdditive((m_Flags & kFlagAdditive) != 0);
  return ZEL_OK;
}

ZelResult XBitmapDescriptor::CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) {
  const ZelResult r = Pool::CreateInstance(this, out, scene, realtime);
  // Only looks for the batch and does not build one. The pool receives the scene as passed, so 255
  // is resolved here separately.
  const uint32_t i = FindSceneBatch(scene == 255 ? GetSceneIndex() : scene);
  if (i != kNoBatch) SetHidden(m_Batches[i].group.Get(), false);
  return r;
}

ZelResult XBitmapDescriptor::ReleaseInstance(IXResourceInstance* instance) {
  if (!instance) return ZEL_E_POINTER;
  const uint32_t i = FindSceneBatch(instance->GetSceneIndex());
  uint32_t taken = 0;
  // Looks at the slot list before the pool lets go of the instance; a slot still marked as taken
  // at this point keeps the group visible.
  if (i != kNoBatch && !m_Batches[i].flags.FindFirstFlag(true, taken)) SetHidden(m_Batches[i].group.Get(), true);
  return Pool::ReleaseInstance(this, instance);
}

ZelResult XBitmapDescriptor::OnLastInstanceReleased() {
  XBaseResourceDescriptor::OnLastInstanceReleased();
  // Only the texture handle is dropped. The descriptor keeps its shader, so new instances can
  // still be made.
  XResourceRenderStates::DropTextureHandle(m_Shader.Get());
  return ZEL_OK;
}

ZelResult XBitmapDescriptor::SetImageByName(const char* name) {
  if (!IsPrepared() || !m_Shader || !name) return ZEL_E_FAIL;
  m_Shader->SetName(XString(name));
  XResourceManager* resources = XResourceManager::GetService();
  XImage* loaded = nullptr;
  if (!resources || resources->GetImage(name, &loaded) < 0 || !loaded) return ZEL_E_FAIL;
  ZelPtr<XImage> image;
  // Attach takes over the reference GetImage handed out, which is then given back when this
  // pointer goes out of scope.
  image.Attach(loaded);
  // No name is passed, as the shader was renamed above.
  return SetImage(image.Get(), nullptr);
}

// Puts a new stage in place instead of editing the current one. The old fields are copied first
// and the handle and texture set afterwards; in the other order the copy would bring the old
// values back.
ZelResult XBitmapDescriptor::SetImage(XImage* image, const char* shaderName) {
  if (!IsPrepared() || !m_Shader || !image) return ZEL_E_FAIL;
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  if (!stage) return ZEL_E_FAIL;
  if (shaderName) m_Shader->SetName(XString(shaderName));
  if (XTextureStage* current = XResourceRenderStates::FirstStage(m_Shader.Get()))
    XContainer::CopyFields(stage.Get(), current);
  stage->SetApiHandle(0);
  stage->SetTexture(image);
  m_Shader->SetTextureStage(stage.Get());
  // The image it replaced goes as soon as nothing else holds it.
  if (XResourceManager* resources = XResourceManager::GetService()) resources->Purge(false);
  return ZEL_OK;
}

XImage* XBitmapDescriptor::GetImage() const {
  auto* map = XSCast<XTextureMap>(XResourceRenderStates::FirstStage(m_Shader.Get()));
  return map ? map->GetTexture() : nullptr;
}

// Like the two setters below, changes the shader through the shared states and mirrors the choice
// in m_Flags, which the getters read and Write archives.
ZelResult XBitmapDescriptor::SetDepthWrite(bool on) {
  s_States.SetDepthWrite(m_Shader.Get(), on);
  m_Flags = WithBit(m_Flags, kFlagDepthWrite, on);
  return ZEL_OK;
}

ZelResult XBitmapDescriptor::SetDepthCheck(bool on) {
  s_States.SetDepthCheck(m_Shader.Get(), on);
  m_Flags = WithBit(m_Flags, kFlagDepthCheck, on);
  return ZEL_OK;
}

ZelResult XBitmapDescriptor::SetAdditive(bool on) {
  s_States.SetAdditive(m_Shader.Get(), on);
  m_Flags = WithBit(m_Flags, kFlagAdditive, on);
  return ZEL_OK;
}

ZelResult XBitmapDescriptor::SetNumFrames(uint32_t n) {
  if (!m_Shader) return ZEL_E_FAIL;
  // Coordinates and sizes are parallel arrays with one entry per frame, so both get the same
  // length. The archived m_NumFrames field is not touched.
  m_Shader->m_CharCoords.Edit(n);
  m_Shader->m_CharSizes.Edit(n);
  return ZEL_OK;
}

// Counts the shader's table, which can differ from the archived number that GetNumFramesField
// returns.
uint32_t XBitmapDescriptor::GetNumFrames() const { return m_Shader ? m_Shader->m_CharCoords.GetCount() : 0; }
const XCoord2f* XBitmapDescriptor::GetFrameCoords() const { return m_Shader ? m_Shader->m_CharCoords.GetData() : nullptr; }
const XVector2f* XBitmapDescriptor::GetFrameSizes() const { return m_Shader ? m_Shader->m_CharSizes.GetData() : nullptr; }
XCoord2f* XBitmapDescriptor::EditFrameCoords() { return m_Shader ? XrmOwn(m_Shader->m_CharCoords) : nullptr; }
XVector2f* XBitmapDescriptor::EditFrameSizes() { return m_Shader ? XrmOwn(m_Shader->m_CharSizes) : nullptr; }

// Clearing the mark lets Prepare accept the descriptor after a bad archived reference. Batches
// already built keep the shader they were given.
void XBitmapDescriptor::SetSpriteShader(XTexFont* shader) {
  m_Shader = shader;
  m_BadReference = false;
}

// Stores the values as given, with no check against each other or the image size; CopyFrom on a
// newer descriptor is where one pair is derived from the other.
void XBitmapDescriptor::SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height, uint16_t frames) {
  m_FramesAcross = across;
  m_FramesUp = up;
  m_FrameWidth = width;
  m_FrameHeight = height;
  m_NumFrames = frames;
}
