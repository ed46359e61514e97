/*
 * Shows a bitmap as one sprite of an XSpriteSet node that it shares with the other instances of
 * the same descriptor and scene. Initialize takes a free slot from the descriptor's flag list for
 * the scene, and that slot number then picks this instance's entry in the node's parallel arrays.
 * Later changes of transform, visibility, colour and frame write that entry and set the node's
 * changed mark. Cleanup disables the entry and clears the flag, so that another instance can take
 * the slot. While no batch shape is held, the Apply methods change nothing and still report
 * success.
 */
#include "Xrm/XBitmapInstance.h"

#include <cmath>

#include "XS/XAttribute.h"
#include "XS/XImage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XS/XTextureMap.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XResourceRenderStates.h"

// The destructor takes one off again, so this is the number of objects now alive, not of all ever
// made.
uint32_t XBitmapInstance::s_Constructed = 0;

namespace {
constexpr float kPi = 3.14159265358979323846f;
const XColor4ub kWhite{255, 255, 255, 255};

// Changes the hidden bit alone and keeps the node's other flags.
void SetNodeHidden(XSpriteSet* node, bool hidden) {
  const uint32_t flags = node->GetFlagWord();
  node->SetFlagWord(hidden ? (flags | kXSHiddenFlag) : (flags & ~kXSHiddenFlag));
}

// Entry index of the field, the array made its holder's own and grown to hold it (new
// entries value).
template <class T>
T& Slot(XMField<T>& field, uint32_t index, const T& value) {
  const uint32_t count = field.GetCount();
  // With 3 entries and index 5 the array grows to 6 and entries 3, 4 and 5 get the value; with
  // index 1 the count stays 3 and the loop does not run.
  T* data = field.Edit(index < count ? count : index + 1);
  for (uint32_t i = count; i <= index; ++i) data[i] = value;
  return data[index];
}
}  // namespace

XBitmapInstance::XBitmapInstance() { ++s_Constructed; }
XBitmapInstance::~XBitmapInstance() { --s_Constructed; }

XSpriteSet* XBitmapInstance::GetSpriteSet() const {
  return m_BatchShape ? XSCast<XSpriteSet>(m_BatchShape->GetGeometry()) : nullptr;
}

ZelResult XBitmapInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  XResourceInstance::Initialize(descriptor, scene, realtime);
  // Set before the checks below, so that Cleanup can still reach the descriptor after a failed
  // Initialize.
  SetDescriptor(descriptor);
  if (descriptor->GetType() != kResourceTypeBitmap || !descriptor->IsPrepared()) return ZEL_E_FAIL;
  auto* bitmap = static_cast<XBitmapDescriptor*>(descriptor);
  const uint32_t batch = bitmap->GetSceneBatch(scene);
  if (batch == XBitmapDescriptor::kNoBatch) return ZEL_E_INVALIDARG;
  FlagList* slots = bitmap->GetSceneFlags(scene);
  XShape* shape = bitmap->GetSceneShape(scene);
  XSpriteSet* node = shape ? XSCast<XSpriteSet>(shape->GetGeometry()) : nullptr;
  if (!slots || !node) return ZEL_E_FAIL;
  uint32_t d = 0;
  // Freed slots are used again before the list grows: flags 1, 0, 1 give slot 1.
  if (slots->FindFirstFlag(false, d)) {
    slots->SetFlag(d, true);
  } else {
    d = slots->AddFlag(true);
  }
  // m_SpriteIndex has 16 bits, so 65535 is the last usable slot. Slot 65536 would be cut to 0 and
  // write over another sprite; the flag just set is cleared again.
  if (d > 0xFFFF) {
    slots->SetFlag(d, false);
    return ZEL_E_FAIL;
  }
  // A slot taken again keeps its entries: rotation and colour go back to the defaults when
  // those arrays hold one entry per sprite.
  if (node->m_Rotation.GetCount() != 0) Slot(node->m_Rotation, d, 0.0f) = 0.0f;
  if (node->m_Color.GetCount() != 0) Slot(node->m_Color, d, kWhite) = kWhite;
  // The size entry holds half extents: a frame of 64 by 32 gives 32 and 16.
  const XVector2f size{bitmap->GetFrameWidth() * 0.5f, bitmap->GetFrameHeight() * 0.5f};
  Slot(node->m_FrameNumber, d, uint8_t{0}) = 0;
  Slot(node->m_Position, d, XCoord3f{0.0f, 0.0f, 0.0f}) = XCoord3f{0.0f, 0.0f, 0.0f};
  Slot(node->m_Enable, d, uint8_t{0}) = 1;
  Slot(node->m_Size, d, XVector2f{1.0f, 1.0f}) = size;
  node->m_ChangedMark = 1;
  SetNodeHidden(node, false);
  // The stored transform is brought into line with the entry values written above.
  StorePosition(XVector3{0.0f, 0.0f, 0.0f});
  StoreOrientation(XVector3{0.0f, 0.0f, 0.0f});
  StoreScale(XVector3{size.x, size.y, 0.0f});
  m_SpriteIndex = static_cast<uint16_t>(d);
  SetVisibleBit(true);
  // Set only after the checks have passed. On an instance that held no shape, an earlier return
  // leaves it null, and Cleanup then frees no slot.
  m_BatchShape = shape;
  m_Colour[0] = m_Colour[1] = m_Colour[2] = m_Colour[3] = 255;
  m_Frame = 0;
  SetParent(nullptr);
  return ZEL_OK;
}

ZelResult XBitmapInstance::Cleanup() {
  const ZelResult r = XResourceInstance::Cleanup();
  // Fetched first, because GetSpriteSet reads m_BatchShape, which the next line moves from.
  XSpriteSet* node = GetSpriteSet();
  ZelPtr<XShape> shape = std::move(m_BatchShape);  // the node lives until the end of this cleanup
  // The range test keeps Cleanup from growing the array just to disable an entry.
  if (node && m_SpriteIndex < node->m_Enable.GetCount()) {
    node->m_Enable.Edit(node->m_Enable.GetCount())[m_SpriteIndex] = 0;
    node->m_ChangedMark = 1;
  }
  IXBaseResourceDescriptor* d = GetDescriptor();
  auto* bitmap = d && d->GetType() == kResourceTypeBitmap ? static_cast<XBitmapDescriptor*>(d) : nullptr;
  const uint32_t batch = bitmap && shape ? bitmap->FindSceneBatch(GetSceneIndex()) : XBitmapDescriptor::kNoBatch;
  FlagList* slots = batch != XBitmapDescriptor::kNoBatch ? bitmap->GetSceneFlags(GetSceneIndex()) : nullptr;
  if (slots) slots->SetFlag(m_SpriteIndex, false);
  if (d) d->ReleaseInstance(this);
  uint32_t taken = 0;
  // Works only after this instance's own flag is cleared above. When no slot is taken the whole
  // node is hidden, and the next Initialize shows it again.
  if (slots && node && !slots->FindFirstFlag(true, taken)) SetNodeHidden(node, true);
  return r;
}

ZelResult XBitmapInstance::ApplyPosition(const XVector3& position) {
  XSpriteSet* node = GetSpriteSet();
  if (!node) return ZEL_OK;
  node->m_ChangedMark = 1;
  Slot(node->m_Position, m_SpriteIndex, XCoord3f{0.0f, 0.0f, 0.0f}) = XCoord3f{position.x, position.y, position.z};
  return ZEL_OK;
}

ZelResult XBitmapInstance::ApplyOrientation(const XVector3& angles) {
  XSpriteSet* node = GetSpriteSet();
  if (!node) return ZEL_OK;
  node->m_ChangedMark = 1;
  // A sprite turns in its plane only, so the x and y angles are dropped.
  Slot(node->m_Rotation, m_SpriteIndex, 0.0f) = angles.z;
  // An array made here holds an entry for every sprite.
  const uint32_t sprites = node->m_FrameNumber.GetCount();
  // With 5 sprites and index 2 the line above makes 3 entries, and this one adds entries 3 and 4
  // as 0.
  if (node->m_Rotation.GetCount() < sprites) Slot(node->m_Rotation, sprites - 1, 0.0f);
  return ZEL_OK;
}

ZelResult XBitmapInstance::ApplyScale(const XVector3& scale) {
  XSpriteSet* node = GetSpriteSet();
  if (!node) return ZEL_OK;
  node->m_ChangedMark = 1;
  Slot(node->m_Size, m_SpriteIndex, XVector2f{1.0f, 1.0f}) = XVector2f{scale.x, scale.y};
  return ZEL_OK;
}

// The argument is ignored; GetVisibility decides what is written.
ZelResult XBitmapInstance::ApplyVisibility(bool) {
  XSpriteSet* node = GetSpriteSet();
  if (!node) return ZEL_OK;
  node->m_ChangedMark = 1;
  Slot(node->m_Enable, m_SpriteIndex, uint8_t{0}) = GetVisibility() ? 1 : 0;
  return ZEL_OK;
}

// Splits the matrix into angle, position and size and writes them to the sprite's entry; the
// values kept by StorePosition and its siblings stay as they were.
ZelResult XBitmapInstance::ApplyMatrix(const XMatrix43& m) {
  float a = 0.0f;
  if (m.m11 != 0.0f) {
    // atan covers only the right half plane, so a negative m11 needs half a turn more: m11 = -1,
    // m12 = 1 gives -pi/4 + pi = 3pi/4.
    a = std::atan(m.m12 / m.m11);
    if (m.m11 < 0.0f) a += kPi;
  } else if (m.m12 == 0.0f) {
    // The first row has no direction in the plane, so no angle exists; the sprite shrinks to
    // nothing and keeps its old position and rotation.
    return ApplyScale(XVector3{0.0f, 0.0f, 0.0f});
  } else {
    a = m.m12 > 0.0f ? kPi / 2 : -kPi / 2;
  }
  ZelResult r = ApplyOrientation(XVector3{0.0f, 0.0f, -a});
  if (r < 0) return r;
  if ((r = ApplyPosition(XVector3{m.m41, m.m42, m.m43})) < 0) return r;
  const float sx = std::sqrt(m.m11 * m.m11 + m.m12 * m.m12 + m.m13 * m.m13);
  float sy = std::sqrt(m.m21 * m.m21 + m.m22 * m.m22 + m.m23 * m.m23);
  // A mirrored matrix shows as a negative height.
  if (!(m.m11 * m.m22 - m.m21 * m.m12 > 0.0f)) sy = -sy;
  return ApplyScale(XVector3{sx, sy, 0.0f});
}

ZelResult XBitmapInstance::SetColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t c[4] = {r, g, b, a};
  return SetColour(c);
}

ZelResult XBitmapInstance::SetColour(const uint8_t colour[4]) {
  if (!colour) return ZEL_E_POINTER;
  if (m_Colour[0] == colour[0] && m_Colour[1] == colour[1] && m_Colour[2] == colour[2] && m_Colour[3] == colour[3])
    return ZEL_OK;
  // Kept even when there is no node to write to.
  for (int i = 0; i < 4; ++i) m_Colour[i] = colour[i];
  XSpriteSet* node = GetSpriteSet();
  if (!node) return ZEL_OK;
  node->m_ChangedMark = 1;
  const uint32_t sprites = node->m_FrameNumber.GetCount();
  // The colour array is made at the first change away from white, with a white entry for every
  // sprite, so the others keep their look.
  if (node->m_Color.GetCount() == 0 && sprites > 0) Slot(node->m_Color, sprites - 1, kWhite);
  Slot(node->m_Color, m_SpriteIndex, kWhite) = XColor4ub{colour[0], colour[1], colour[2], colour[3]};
  return ZEL_OK;
}

ZelResult XBitmapInstance::SetFrame(uint8_t frame) {
  if (frame == m_Frame) return ZEL_OK;
  m_Frame = frame;
  XSpriteSet* node = GetSpriteSet();
  if (!node) return ZEL_OK;
  node->m_ChangedMark = 1;
  Slot(node->m_FrameNumber, m_SpriteIndex, uint8_t{0}) = frame;
  return ZEL_OK;
}

XTextureStage* XBitmapInstance::GetTextureStage() const {
  // The stage belongs to the batch's shader, so a change to it shows on every sprite of the batch.
  return m_BatchShape ? XResourceRenderStates::FirstStage(XSCast<XSimpleShader>(m_BatchShape->GetShader())) : nullptr;
}

XImage* XBitmapInstance::GetImage() const {
  auto* map = XSCast<XTextureMap>(GetTextureStage());
  // A stage that is not an XTextureMap has no image to give.
  return map ? map->GetTexture() : nullptr;
}
