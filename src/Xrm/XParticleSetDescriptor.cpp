/*
 * Turns a texture name and a frame size into a template for particles: a shape with hidden
 * particle geometry and a font shader whose characters are the frames of the texture. Prepare
 * checks the input, builds the graph and then applies the depth and blend flags through the
 * setters, which reach the shader by way of m_Shape. Only the group is written to the archive
 * here; CopyFrom finds the shape in it again and takes the settings from another descriptor.
 * Render states are shared by all descriptors through s_States.
 */
#include "Xrm/XParticleSetDescriptor.h"

#include <cstdio>

#include "XBase/XBaseIds.h"
#include "XMath/XBoundBox.h"
#include "XMath/XBoundSphere.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XParticleSet.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"
#include "Xrm/XrmArchiveReferences.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XParticleSetDescriptor, "XParticleSetDescriptor", CLSID_XParticleSetDescriptor, &g_XrmUnit, 0);
ZelClass XParticleSetDescriptor::s_Class(&s_XParticleSetDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                         &ZelFactory<XParticleSetDescriptor>, kZelCategoryPlain, nullptr,
                                         kZelClassMarkArchive);

ZEL_BEGIN_INTERFACE_MAP(XParticleSetDescriptor)
ZEL_INTERFACE_ENTRY(IXBaseResourceDescriptor)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_INTERFACE_ENTRY(IXArchiveReferences)
ZEL_END_INTERFACE_MAP()

XResourceRenderStates XParticleSetDescriptor::s_States;

namespace {
// Write and Read must use the same field name, or archived groups are no longer found.
const char kGroupField[] = "ParticleSetGroup";
// A bounding radius so large that particles, which move after the bounds are fixed, stay inside
// it.
constexpr float kNeverCulled = 5e10f;

uint16_t WithBit(uint16_t flags, uint16_t bit, bool on) {
  return static_cast<uint16_t>(on ? (flags | bit) : (flags & ~bit));
}

XShape* FirstShape(XGroup* group) {
  // Gives null for a null group, an empty one, or a first child that is not a shape, so callers
  // need just one test.
  return group && group->m_Children.GetCount() > 0 ? XSCast<XShape>(group->m_Children[0]) : nullptr;
}
}  // namespace

// Each descriptor is counted in the shared states here and counted out in the destructor, so the
// two calls must stay paired.
XParticleSetDescriptor::XParticleSetDescriptor() { s_States.AddDescriptor(); }

XParticleSetDescriptor::~XParticleSetDescriptor() {
  m_Shape.Reset();
  m_Group.Reset();
  s_States.RemoveDescriptor();
}

ZelResult XParticleSetDescriptor::Write(IXObjectOutputStream* out) {
  ZelResult r = XBaseResourceDescriptor::Write(out);
  // The shape is not written separately, because it is the group's first child and can be
  // recovered from there.
  if (r >= 0) r = XrmWriteReference(out, kGroupField, m_Group);
  return r < 0 ? r : ZEL_OK;
}

ZelResult XParticleSetDescriptor::Read(IXObjectInputStream* in) {
  ZelResult r = XBaseResourceDescriptor::Read(in);
  // A reference of the wrong class is noted in m_BadReference, which makes a later Prepare refuse.
  if (r >= 0) r = XrmReadReference(in, kGroupField, m_Group, m_BadReference);
  return r < 0 ? r : ZEL_OK;
}

void XParticleSetDescriptor::ForEachReference(Visit visit, void* data) {
  XrmVisitReference(visit, data, m_Shape);
  XrmVisitReference(visit, data, m_Group);
}

void XParticleSetDescriptor::ClearReferences() {
  m_Shape.Reset();
  m_Group.Reset();
}

XTexFont* XParticleSetDescriptor::GetTemplateShader() const {
  // Null until a shape is set, or when its shader is not a font.
  return m_Shape ? XSCast<XTexFont>(m_Shape->GetShader()) : nullptr;
}

ZelResult XParticleSetDescriptor::Refuse(const char* why) const {
  std::printf("ERROR! Particle set %s refused: %s\n", GetName(), why);
  return ZEL_E_FAIL;
}

// All input is checked and all objects are made before any member changes, so a failed call leaves
// the descriptor as it was and can be repeated. One already prepared is refused.
ZelResult XParticleSetDescriptor::Prepare() {
  if (IsPrepared()) return ZEL_E_FAIL;
  if (m_BadReference) return Refuse("an archived reference is not of its class");
  if (m_Group && !FirstShape(m_Group.Get())) return Refuse("its group holds no shape");
  if (m_FrameWidth == 0 || m_FrameHeight == 0) return Refuse("zero frame size");
  XResourceManager* resources = XResourceManager::GetService();
  XImage* loaded = nullptr;
  if (!resources || resources->GetImage(m_TextureName.c_str(), &loaded) < 0 || !loaded) {
    std::printf("ERROR! Particle set %s: no texture %s\n", GetName(), m_TextureName.c_str());
    return ZEL_E_FAIL;
  }
  ZelPtr<XImage> image;
  // Takes over the reference that GetImage handed out, so each return below releases it.
  image.Attach(loaded);
  // The grid, checked before anything is built: every division below has a divisor above 0.
  const uint32_t w = image->GetWidth(), h = image->GetHeight();
  if (w == 0 || h == 0) return Refuse("zero-sized texture");
  uint32_t frameW = m_FrameWidth, frameH = m_FrameHeight;
  // With this flag the two sizes are numbers of frames, not texels: 8 frames across a 256-texel
  // texture make each 32 wide. More frames than texels would give 0 and a division by zero below.
  if (m_Flags & kFlagFrameCounts) {
    frameW = w / frameW;
    frameH = h / frameH;
    if (frameW == 0 || frameH == 0) return Refuse("more frames than texels");
  }
  // Only whole frames count. A 256 by 128 texture with 32 by 32 frames gives 8 * 4 = 32; at width
  // 100, 3 fit and 4 texels are left over.
  const uint32_t across = w / frameW, down = h / frameH, count = across * down;
  if (count == 0) return Refuse("no frame fits the texture");
  // The count is kept in a uint8_t, so 256 would be stored as 0.
  if (count > kMaxFrames) return Refuse("more than 255 frames");

  ZelPtr<XTexFont> font = XrmMake<XTexFont>();
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  ZelPtr<XShape> shape = XrmMake<XShape>();
  ZelPtr<XParticleSet> particles = XrmMake<XParticleSet>();
  ZelPtr<XGroup> group = XrmMake<XGroup>();
  if (!font || !stage || !shape || !particles || !group) return ZEL_E_FAIL;
  font->SetName(m_TextureName);
  stage->SetTexture(image.Get());
  stage->SetEnable(true);
  stage->SetBlend(kOglBlendModulate);
  stage->SetAddressModeS(kAddressModeClamp);
  stage->SetAddressModeT(kAddressModeClamp);
  font->SetTextureStage(stage.Get());
  s_States.SetFixedStates(font.Get());
  shape->SetName(m_TextureName);
  particles->SetFlagWord(particles->GetFlagWord() | XGraphBasedInstance::kHiddenFlag);
  shape->SetGeometry(particles.Get());
  shape->SetShader(font.Get());

  // The sizes are now in texels, so the flag goes with them; left set, a Prepare after Unprepare
  // would divide the texture by them again.
  if (m_Flags & kFlagFrameCounts) {
    m_FrameWidth = static_cast<uint16_t>(frameW);
    m_FrameHeight = static_cast<uint16_t>(frameH);
    m_Flags = static_cast<uint16_t>(m_Flags & ~kFlagFrameCounts);
  }
  m_FrameCount = static_cast<uint8_t>(count);
  // Row by row from the top row, left to right; counted in frames so that float steps can
  // neither add nor lose one.
  XCoord2f* coords = font->m_CharCoords.Edit(count);
  XVector2f* sizes = font->m_CharSizes.Edit(count);
  const float fw = static_cast<float>(frameW) / static_cast<float>(w);
  const float fh = static_cast<float>(frameH) / static_cast<float>(h);
  uint32_t i = 0;
  for (uint32_t row = 0; row < down; ++row) {
    // Texture v runs upwards and each coordinate is a frame's lower edge, so with 4 rows the top
    // one starts at 1 - 0.25 = 0.75.
    const float v = 1.0f - fh * static_cast<float>(row + 1);
    for (uint32_t column = 0; column < across; ++column, ++i) {
      coords[i] = XCoord2f{fw * static_cast<float>(column), v};
      sizes[i] = XVector2f{fw, fh};
    }
  }

  m_Shape = shape;
  s_States.PrepareTransparency(shape.Get());
  group->SetName(GetResourceId());
  ZelAppendMFCtr(group.Get(), XSFieldOffset(group.Get(), &group->m_Children), shape.Get());
  m_Group = group;
  SetPrepared(true);
  // These calls come after m_Shape is set, because the setters find the shader through it. Each
  // writes back the flag it was given, so m_Flags does not change.
  SetDepthCheck((m_Flags & kFlagDepthCheck) != 0);
  SetDepthWrite((m_Flags & kFlagDepthWrite) != 0);
  SetAdditive((m_Flags & kFlagAdditive) != 0);
  const XBoundSphere sphere{0.0f, 0.0f, 0.0f, kNeverCulled};
  XBoundBox box;
  box.FromBoundSphere(sphere);
  group->SetBounds(&sphere);
  // Static bounds keep the huge sphere from being recomputed from the geometry.
  group->SetBoundMode(kUpdateModeStatic);
  shape->SetBounds(&sphere);
  shape->SetBoundMode(kUpdateModeStatic);
  particles->SetBoundBox(&box);
  particles->SetBoundMode(kUpdateModeStatic);
  return ZEL_OK;
}

ZelResult XParticleSetDescriptor::Unprepare() {
  SetPrepared(false);
  // The texture name, sizes and flags stay, so Prepare can build the graph again.
  m_Shape.Reset();
  m_Group.Reset();
  return ZEL_OK;
}

ZelResult XParticleSetDescriptor::CopyFrom(IXBaseResourceDescriptor* old) {
  if (!old) return ZEL_E_POINTER;
  if (old->GetType() != kResourceTypeParticleSet) return ZEL_E_FAIL;
  // The type test above is what makes this cast valid.
  const auto* from = static_cast<const XParticleSetDescriptor*>(old);
  // The shape comes from this descriptor's own group, not from the old one, and is checked before
  // any setting is copied.
  XShape* shape = FirstShape(m_Group.Get());
  if (!shape) return Refuse("its group holds no shape");
  SetSceneIndex(from->GetSceneIndex());
  m_TextureName = from->m_TextureName;
  m_FrameWidth = from->m_FrameWidth;
  m_FrameHeight = from->m_FrameHeight;
  m_FrameCount = from->m_FrameCount;
  m_Flags = from->m_Flags;
  SetPrepared(true);
  m_Shape = shape;
  return ZEL_OK;
}

ZelResult XParticleSetDescriptor::SetDepthWrite(bool on) {
  s_States.SetDepthWrite(GetTemplateShader(), on);
  // The flag keeps the choice beyond the present shader, so the next Prepare applies it to a new
  // one. The other two setters work the same way.
  m_Flags = WithBit(m_Flags, kFlagDepthWrite, on);
  return ZEL_OK;
}

ZelResult XParticleSetDescriptor::SetDepthCheck(bool on) {
  s_States.SetDepthCheck(GetTemplateShader(), on);
  m_Flags = WithBit(m_Flags, kFlagDepthCheck, on);
  return ZEL_OK;
}

ZelResult XParticleSetDescriptor::SetAdditive(bool on) {
  s_States.SetAdditive(GetTemplateShader(), on);
  m_Flags = WithBit(m_Flags, kFlagAdditive, on);
  return ZEL_OK;
}
