/*
 * Stores, checks and edits the template that sprite-set instances are cloned from. A descriptor is
 * filled by Read or SetTemplate and becomes usable through Prepare, which validates it and puts
 * the shared depth states into its shader, or through CopyFrom, which takes settings from an older
 * descriptor and sets the prepared bit itself. Depth write, depth check and blending each live
 * twice, as a bit in m_Flags and as an attribute in the template shader, and their setters write
 * both. All descriptors use the one s_States, counted by constructor and destructor.
 */
#include "Xrm/XSpriteSetDescriptor.h"

#include <cstdio>

#include "XBase/XBaseIds.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XS/XTextureStage.h"
#include "Xrm/XrmArchiveReferences.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XSpriteSetDescriptor, "XSpriteSetDescriptor", CLSID_XSpriteSetDescriptor, &g_XrmUnit, 0);
ZelClass XSpriteSetDescriptor::s_Class(&s_XSpriteSetDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                       &ZelFactory<XSpriteSetDescriptor>, kZelCategoryPlain, nullptr,
                                       kZelClassMarkArchive);

ZEL_BEGIN_INTERFACE_MAP(XSpriteSetDescriptor)
ZEL_INTERFACE_ENTRY(IXBaseResourceDescriptor)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_INTERFACE_ENTRY(IXArchiveReferences)
ZEL_END_INTERFACE_MAP()

XResourceRenderStates XSpriteSetDescriptor::s_States;

namespace {
// Field names used by both Write and Read, so that the two sides cannot drift apart.
const char kGroupField[] = "SpriteSetGroup";
const char kShapeField[] = "SpriteSetShape";
const char kSceneIndexField[] = "SceneIndex";
const char kFlagsField[] = "Flags";
const char kFramesAcrossField[] = "FramesAcross";
const char kFramesUpField[] = "FramesUp";
const char kFrameWidthField[] = "FrameWidth";
const char kFrameHeightField[] = "FrameHeight";
const char kNumFramesField[] = "NumFrames";

// The operands are promoted to int, where ~bit has its high bits set, hence the cast back.
// Clearing 0x0010 in 0x0013 gives 0x0003.
uint16_t WithBit(uint16_t flags, uint16_t bit, bool on) {
  return static_cast<uint16_t>(on ? (flags | bit) : (flags & ~bit));
}
}  // namespace

XSpriteSetDescriptor::XSpriteSetDescriptor() { s_States.AddDescriptor(); }

XSpriteSetDescriptor::~XSpriteSetDescriptor() {
  // The template is let go before the count drops, so the set still holds its attributes while
  // shaders that use them may be going.
  m_Group.Reset();
  m_Shape.Reset();
  s_States.RemoveDescriptor();
}

ZelResult XSpriteSetDescriptor::Write(IXObjectOutputStream* out) {
  ZelResult r = XBaseResourceDescriptor::Write(out);
  // Each step runs only if those before it succeeded, so the first failure is the code returned;
  // any non-negative result becomes ZEL_OK.
  if (r >= 0) r = XrmWriteReference(out, kGroupField, m_Group);
  if (r >= 0) r = XrmWriteReference(out, kShapeField, m_Shape);
  if (r >= 0) r = out->WriteUint8(GetSceneIndex(), kSceneIndexField, false);
  if (r >= 0) r = out->WriteUint16(m_Flags, kFlagsField, false);
  if (r >= 0) r = out->WriteUint16(m_FramesAcross, kFramesAcrossField, false);
  if (r >= 0) r = out->WriteUint16(m_FramesUp, kFramesUpField, false);
  if (r >= 0) r = out->WriteUint16(m_FrameWidth, kFrameWidthField, false);
  if (r >= 0) r = out->WriteUint16(m_FrameHeight, kFrameHeightField, false);
  if (r >= 0) r = out->WriteUint16(m_NumFrames, kNumFramesField, false);
  return r < 0 ? r : ZEL_OK;
}

ZelResult XSpriteSetDescriptor::Read(IXObjectInputStream* in) {
  ZelResult r = XBaseResourceDescriptor::Read(in);
  if (r < 0) return r;
  // Both reads report into the one m_BadReference, so it tells that a reference was of the wrong
  // class but not which.
  if ((r = XrmReadReference(in, kGroupField, m_Group, m_BadReference)) < 0) return r;
  if ((r = XrmReadReference(in, kShapeField, m_Shape, m_BadReference)) < 0) return r;
  uint8_t scene = 0;
  // A failure from here on leaves the fields read so far in place; nothing is rolled back.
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

// Covers the same two references as ClearReferences, Write and Read; a reference added to one of
// them belongs in all four.
void XSpriteSetDescriptor::ForEachReference(Visit visit, void* data) {
  XrmVisitReference(visit, data, m_Group);
  XrmVisitReference(visit, data, m_Shape);
}

// Unlike Unprepare, this leaves the prepared bit as it is.
void XSpriteSetDescriptor::ClearReferences() {
  m_Group.Reset();
  m_Shape.Reset();
}

XTexFont* XSpriteSetDescriptor::GetTemplateShader() const {
  return m_Shape ? XSCast<XTexFont>(m_Shape->GetShader()) : nullptr;
}

const char* XSpriteSetDescriptor::CheckTemplate() const {
  // Tested first: Read takes a wrong-class reference as none, so a bad shape would otherwise be
  // reported as merely missing.
  if (m_BadReference) return "an archived reference is not of its class";
  if (!m_Shape) return "no template shape";
  if (!GetTemplateShader()) return "the shape's shader is not a texture font";
  if (!XSCast<XSpriteSet>(m_Shape->GetGeometry())) return "the shape's geometry is not a sprite set";
  return nullptr;
}

ZelResult XSpriteSetDescriptor::Prepare() {
  // A second Prepare fails without a message and changes nothing; only a refused template is
  // logged.
  if (IsPrepared()) return ZEL_E_FAIL;
  if (const char* why = CheckTemplate()) {
    std::printf("ERROR! Sprite set %s refused: %s\n", GetName(), why);
    return ZEL_E_FAIL;
  }
  PrepareScene();
  // The archived shader carries only its blend: the depth states its flags ask for go into it
  // here, else the set would draw with whatever depth test the shape before it left on (a
  // mesh's), hidden behind every mesh drawn in a lower bin.
  SetDepthCheck((m_Flags & kFlagDepthCheck) != 0);
  // Both setters write back the bit they were called with, so m_Flags ends up unchanged; only the
  // shader gains the attributes.
  SetDepthWrite((m_Flags & kFlagDepthWrite) != 0);
  return ZEL_OK;
}

ZelResult XSpriteSetDescriptor::Unprepare() {
  SetPrepared(false);
  // With m_Shape gone, a later Prepare is refused until Read or SetTemplate supplies a shape
  // again.
  m_Shape.Reset();
  m_Group.Reset();
  return ZEL_OK;
}

ZelResult XSpriteSetDescriptor::CopyFrom(IXBaseResourceDescriptor* old) {
  if (!old) return ZEL_E_POINTER;
  // This type test is what makes the static_cast below valid.
  if (old->GetType() != kResourceTypeSpriteSet) return ZEL_E_FAIL;
  const auto* from = static_cast<const XSpriteSetDescriptor*>(old);
  // m_FramesAcross and m_FramesUp are not taken over; this descriptor keeps its own.
  SetSceneIndex(from->GetSceneIndex());
  m_FrameWidth = from->m_FrameWidth;
  m_FrameHeight = from->m_FrameHeight;
  m_NumFrames = from->m_NumFrames;
  m_Flags = from->m_Flags;
  // Set directly, so Prepare is not part of this path and would fail afterwards as already
  // prepared.
  SetPrepared(true);
  // Has to come before the setters below, which reach the shader through m_Shape. With no group,
  // no child or a first child that is not a shape, m_Shape stays as it was.
  if (m_Group && m_Group->m_Children.GetCount() > 0)
    if (XShape* first = XSCast<XShape>(m_Group->m_Children[0])) m_Shape = first;
  SetDepthCheck((m_Flags & kFlagDepthCheck) != 0);
  SetDepthWrite((m_Flags & kFlagDepthWrite) != 0);
  // Blending is applied here but not in Prepare, which keeps the blend the archived shader came
  // with.
  SetAdditive((m_Flags & kFlagAdditive) != 0);
  // The bit only switches repeat on; when it is clear, the stage keeps the address modes it has.
  if (m_Flags & kFlagRepeat) {
    if (XTextureStage* stage = XResourceRenderStates::FirstStage(GetTemplateShader())) {
      stage->SetAddressModeS(kAddressModeRepeat);
      stage->SetAddressModeT(kAddressModeRepeat);
    }
  }
  return ZEL_OK;
}

ZelResult XSpriteSetDescriptor::OnLastInstanceReleased() {
  XBaseResourceDescriptor::OnLastInstanceReleased();
  // A missing shader, or a stage with no handle, is not an error; the result is ZEL_OK either way.
  XResourceRenderStates::DropTextureHandle(GetTemplateShader());
  return ZEL_OK;
}

ZelResult XSpriteSetDescriptor::SetDepthWrite(bool on) {
  s_States.SetDepthWrite(GetTemplateShader(), on);
  // The bit changes even without a template shader; Prepare later carries it into the shader.
  m_Flags = WithBit(m_Flags, kFlagDepthWrite, on);
  return ZEL_OK;
}

ZelResult XSpriteSetDescriptor::SetDepthCheck(bool on) {
  s_States.SetDepthCheck(GetTemplateShader(), on);
  m_Flags = WithBit(m_Flags, kFlagDepthCheck, on);
  return ZEL_OK;
}

ZelResult XSpriteSetDescriptor::SetAdditive(bool on) {
  s_States.SetAdditive(GetTemplateShader(), on);
  // Prepare applies only the depth bits, so a blend chosen while there is no shader stays in the
  // bit alone.
  m_Flags = WithBit(m_Flags, kFlagAdditive, on);
  return ZEL_OK;
}

void XSpriteSetDescriptor::SetTemplate(XGroup* group, XShape* shape) {
  m_Group = group;
  m_Shape = shape;
  // The new template replaces what Read refused; with the mark left set, CheckTemplate would go on
  // refusing it.
  m_BadReference = false;
}

void XSpriteSetDescriptor::SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height,
                                        uint16_t frames) {
  // Only the numbers are kept; the frame table in the template's shader is not resized to match.
  m_FramesAcross = across;
  m_FramesUp = up;
  m_FrameWidth = width;
  m_FrameHeight = height;
  m_NumFrames = frames;
}
