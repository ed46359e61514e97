/*
 * Builds a drawable sprite set from a descriptor's template and gives access to its arrays.
 * Initialize clones the shape and its font, puts a fresh empty node into the clone, and keeps
 * pointers to node and font beside m_Shape until Cleanup. Per-sprite data lives in the node and is
 * sized by SetNumSprites; per-frame data lives in the font and is sized by SetNumFrames. The array
 * getters return null when node or font is missing, and the Edit functions for node arrays mark
 * the node changed before they hand out memory.
 */
#include "Xrm/XSpriteSetInstance.h"

#include "XS/XBillboardSpriteSet.h"
#include "XS/XImage.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XS/XTextureMap.h"
#include "Xrm/XResourceRenderStates.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XrmArrays.h"
#include "Xrm/XrmContainers.h"

// s_Constructed counts the objects that exist, s_Live those between a successful Initialize and
// their Cleanup, so an idle object is in the first count only.
uint32_t XSpriteSetInstance::s_Constructed = 0;
uint32_t XSpriteSetInstance::s_Live = 0;

namespace {
const XColor4ub kWhite{255, 255, 255, 255};


// The new, empty sprite-set node of the template geometry's kind.
ZelPtr<XSpriteSet> NodeLike(XContainer* geometry) {
  // Only the kind is taken over, not contents such as plane axes. The two special kinds are tested
  // first, and whatever matches neither gets a plain node.
  if (XSCast<XBillboardSpriteSet>(geometry)) return ZelPtr<XSpriteSet>(XrmMake<XBillboardSpriteSet>().Get());
  if (XSCast<XPlaneAlignedSpriteSet>(geometry)) return ZelPtr<XSpriteSet>(XrmMake<XPlaneAlignedSpriteSet>().Get());
  return XrmMake<XSpriteSet>();
}
}  // namespace

XSpriteSetInstance::XSpriteSetInstance() { ++s_Constructed; }
XSpriteSetInstance::~XSpriteSetInstance() { --s_Constructed; }

ZelResult XSpriteSetInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  // The type test makes the downcast below valid; the prepared bit keeps instances from being made
  // of a template not yet released for use.
  if (descriptor->GetType() != kResourceTypeSpriteSet || !descriptor->IsPrepared()) return ZEL_E_FAIL;
  auto* set = static_cast<XSpriteSetDescriptor*>(descriptor);
  XShape* shape = set->GetSpriteSetShape();
  XTexFont* font = set->GetTemplateShader();
  if (!shape || !font) return ZEL_E_FAIL;
  ZelPtr<XContainer> copy(shape->Clone());
  ZelPtr<XContainer> shaderCopy(font->Clone());
  ZelPtr<XSpriteSet> node = NodeLike(shape->GetGeometry());
  XShape* own = XSCast<XShape>(copy.Get());
  XTexFont* ownFont = XSCast<XTexFont>(shaderCopy.Get());
  // The copies are held by ZelPtrs, so leaving here releases whatever was made, and the members
  // have not been touched yet.
  if (!own || !ownFont || !node) return ZEL_E_FAIL;
  // The frame table is this instance's own from the start; stages and attributes stay shared.
  XrmOwn(ownFont->m_CharCoords);
  XrmOwn(ownFont->m_CharSizes);
  // The node is hidden exactly while it has no sprites, from the start.
  node->SetFlagWord(node->GetFlagWord() | kHiddenNodeFlag);
  own->SetGeometry(node.Get());
  own->SetShader(ownFont);
  // Once the local pointers go out of scope, the node and font live on through this shape, so
  // m_Sprites and m_Shader are good only as long as m_Shape is held.
  m_Shape = own;
  m_Sprites = node.Get();
  m_Shader = ownFont;
  ResetTransform();
  const ZelResult r = BuildGraph(descriptor, false, own);
  if (r < 0) return r;
  // Set only after the graph is built. Cleanup lowers s_Live only when it finds this set, so
  // cleaning up after a failed Initialize, or cleaning up twice, keeps the count right.
  m_Live = true;
  ++s_Live;
  return ZEL_OK;
}

ZelResult XSpriteSetInstance::Cleanup() {
  const ZelResult r = CleanupToDescriptor();
  if (m_Live) {
    m_Live = false;
    --s_Live;
  }
  // Cleared whatever CleanupToDescriptor returned. The two pointers go before m_Shape, which holds
  // the objects they point to.
  m_Sprites = nullptr;
  m_Shader = nullptr;
  m_Shape.Reset();
  return r;
}

// Uses m_Sprites without a test, so callers check it first.
void XSpriteSetInstance::MarkChanged() { m_Sprites->m_ChangedMark = 1; }

ZelResult XSpriteSetInstance::SetNumSprites(uint32_t n) {
  if (!m_Sprites) return ZEL_E_FAIL;
  XSpriteSet& s = *m_Sprites;
  // The present count leaves the sprites untouched, while any other count resets them all: going
  // from 3 to 5 also zeroes the frame numbers and positions of the first 3.
  if (n == s.m_FrameNumber.GetCount()) return ZEL_OK;
  MarkChanged();
  // The length of m_FrameNumber serves as the sprite count, so positions and enables are resized
  // with it to stay one per sprite.
  uint8_t* frames = s.m_FrameNumber.Edit(n);
  XCoord3f* positions = s.m_Position.Edit(n);
  // Empty arrays give every sprite the default rotation, size and colour.
  if (s.m_Rotation.GetCount() != 0) s.m_Rotation.Edit(0);
  if (s.m_Size.GetCount() != 0) s.m_Size.Edit(0);
  if (s.m_Color.GetCount() != 0) s.m_Color.Edit(0);
  uint8_t* enables = s.m_Enable.Edit(n);
  for (uint32_t i = 0; i < n; ++i) {
    frames[i] = 0;
    positions[i] = XCoord3f{0.0f, 0.0f, 0.0f};
    enables[i] = 1;
  }
  const uint32_t flags = s.GetFlagWord();
  // Keeps the rule begun in Initialize: 0 sprites sets the hidden bit, 5 clears it, and the other
  // bits stay.
  s.SetFlagWord(n == 0 ? (flags | kHiddenNodeFlag) : (flags & ~kHiddenNodeFlag));
  return ZEL_OK;
}

ZelResult XSpriteSetInstance::SetNumFrames(uint32_t n) {
  if (!m_Shader) return ZEL_E_FAIL;
  // Coordinates and sizes change length together, as GetNumFrames looks at the coordinates only.
  // Entries get no values here; the caller writes them through EditFrameCoords and EditFrameSizes.
  m_Shader->m_CharCoords.Edit(n);
  m_Shader->m_CharSizes.Edit(n);
  return ZEL_OK;
}

uint32_t XSpriteSetInstance::GetNumSprites() const { return m_Sprites ? m_Sprites->m_FrameNumber.GetCount() : 0; }
uint32_t XSpriteSetInstance::GetNumFrames() const { return m_Shader ? m_Shader->m_CharCoords.GetCount() : 0; }

const XCoord3f* XSpriteSetInstance::GetPositions() const { return m_Sprites ? m_Sprites->m_Position.GetData() : nullptr; }
const uint8_t* XSpriteSetInstance::GetFrameNumbers() const {
  return m_Sprites ? m_Sprites->m_FrameNumber.GetData() : nullptr;
}
const uint8_t* XSpriteSetInstance::GetEnables() const { return m_Sprites ? m_Sprites->m_Enable.GetData() : nullptr; }
const XCoord2f* XSpriteSetInstance::GetFrameCoords() const {
  return m_Shader ? m_Shader->m_CharCoords.GetData() : nullptr;
}
const XVector2f* XSpriteSetInstance::GetFrameSizes() const {
  return m_Shader ? m_Shader->m_CharSizes.GetData() : nullptr;
}

// Not const, because it may store data: an empty array stands for the default rotation, but the
// caller gets one entry per sprite. With 4 sprites and no rotations, the array becomes four times
// 0.0f and the node is marked changed; an array already there is returned without a mark.
const float* XSpriteSetInstance::GetRotations() {
  if (!m_Sprites) return nullptr;
  if (m_Sprites->m_Rotation.GetCount() != 0) return m_Sprites->m_Rotation.GetData();
  if (GetNumSprites() == 0) return nullptr;
  MarkChanged();
  return XrmOwnFilled(m_Sprites->m_Rotation, GetNumSprites(), 0.0f);
}

const XVector2f* XSpriteSetInstance::GetSizes() {
  if (!m_Sprites) return nullptr;
  if (m_Sprites->m_Size.GetCount() != 0) return m_Sprites->m_Size.GetData();
  if (GetNumSprites() == 0) return nullptr;
  MarkChanged();
  // A missing size means 1 by 1, so writing that out does not alter how the sprites look.
  return XrmOwnFilled(m_Sprites->m_Size, GetNumSprites(), XVector2f{1.0f, 1.0f});
}

const XColor4ub* XSpriteSetInstance::GetColors() {
  if (!m_Sprites) return nullptr;
  if (m_Sprites->m_Color.GetCount() != 0) return m_Sprites->m_Color.GetData();
  if (GetNumSprites() == 0) return nullptr;
  MarkChanged();
  return XrmOwnFilled(m_Sprites->m_Color, GetNumSprites(), kWhite);
}

XCoord3f* XSpriteSetInstance::EditPositions() {
  if (!m_Sprites) return nullptr;
  // The mark is set as the pointer is handed out; later writes through a kept pointer do not set
  // it again.
  MarkChanged();
  return XrmOwn(m_Sprites->m_Position);
}

uint8_t* XSpriteSetInstance::EditFrameNumbers() {
  if (!m_Sprites) return nullptr;
  MarkChanged();
  return XrmOwn(m_Sprites->m_FrameNumber);
}

uint8_t* XSpriteSetInstance::EditEnables() {
  if (!m_Sprites) return nullptr;
  MarkChanged();
  return XrmOwn(m_Sprites->m_Enable);
}

namespace {
// The array made its holder's own; an empty one gets n entries the caller fills.
template <class T>
T* EditOrAllocate(XMField<T>& field, uint32_t n) {
  T* own = XrmOwn(field);
  if (field.GetCount() != 0) return own;
  // Unlike the Get functions, this writes no defaults: with 4 sprites and an empty array the
  // caller receives 4 entries and has to fill them all. With no sprites the result is null.
  return n == 0 ? nullptr : field.Edit(n);
}
}  // namespace

float* XSpriteSetInstance::EditRotations() {
  if (!m_Sprites) return nullptr;
  MarkChanged();
  return EditOrAllocate(m_Sprites->m_Rotation, GetNumSprites());
}

XVector2f* XSpriteSetInstance::EditSizes() {
  if (!m_Sprites) return nullptr;
  MarkChanged();
  return EditOrAllocate(m_Sprites->m_Size, GetNumSprites());
}

XColor4ub* XSpriteSetInstance::EditColors() {
  if (!m_Sprites) return nullptr;
  MarkChanged();
  return EditOrAllocate(m_Sprites->m_Color, GetNumSprites());
}

// The frame table belongs to the font, so these two do not set the node's change mark.
XCoord2f* XSpriteSetInstance::EditFrameCoords() { return m_Shader ? XrmOwn(m_Shader->m_CharCoords) : nullptr; }
XVector2f* XSpriteSetInstance::EditFrameSizes() { return m_Shader ? XrmOwn(m_Shader->m_CharSizes) : nullptr; }

ZelResult XSpriteSetInstance::SetPlaneAxes(const XVector3& x, const XVector3& y) {
  SetPlaneXAxis(x);
  return SetPlaneYAxis(y);
}

// The axes are the plane-aligned node's; the caller knows the node is one.
ZelResult XSpriteSetInstance::SetPlaneXAxis(const XVector3& x) {
  // On a node of another kind the axis is ignored, and the result is still ZEL_OK.
  if (auto* node = XSCast<XPlaneAlignedSpriteSet>(m_Sprites)) node->SetPlaneXAxis(&x);
  return ZEL_OK;
}

ZelResult XSpriteSetInstance::SetPlaneYAxis(const XVector3& y) {
  if (auto* node = XSCast<XPlaneAlignedSpriteSet>(m_Sprites)) node->SetPlaneYAxis(&y);
  return ZEL_OK;
}

XTextureStage* XSpriteSetInstance::GetTextureStage() const { return XResourceRenderStates::FirstStage(m_Shader); }

XImage* XSpriteSetInstance::GetTexture() const {
  // A first stage that is not an XTextureMap counts as having no texture.
  auto* map = XSCast<XTextureMap>(GetTextureStage());
  return map ? map->GetTexture() : nullptr;
}

void XSpriteSetInstance::GetTextureSize(uint32_t* width, uint32_t* height) const {
  const XImage* image = GetTexture();
  // Either pointer may be null when only one dimension is wanted. Without a texture the outputs
  // are set to 0, not left as they were.
  if (width) *width = image ? image->GetWidth() : 0;
  if (height) *height = image ? image->GetHeight() : 0;
}
