/*
 * Draws a scene graph with OpenGL's fixed-function pipeline. A table at the end binds scene
 * classes to static handlers; PreApply readies the action for a run, the walk calls the handlers,
 * and PostApply tidies up after it. Shader and font handlers send attributes and texture stages
 * through the state manager, while geometry handlers in the sibling XOglDraw classes issue the
 * draws. Handlers pass each other data through members of the action, such as the bones, current
 * font, flags and pending transform, so their order within a shape matters. The debug modes rebind
 * classes in the dispatch table or collect data during the walk. GL must be current on the calling
 * thread for a run.
 */
#include "XSOGL/XOglDrawAction.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "XBase/XLog.h"
#include "XCtr/ZelArray.h"
#include "XS/XActionHandlers.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCalculateMipMapsAction.h"
#include "XS/XConstColorSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XFillMode.h"
#include "XS/XGeometry.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XScreenCopy.h"
#include "XS/XScissorMode.h"
#include "XS/XScreenText.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSkinShape.h"
#include "XS/XTexFont.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSOGL/XOglApiResourceManager.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglDrawAttrs.h"
#include "XSOGL/XOglDrawGeom.h"
#include "XSOGL/XOglDrawSprites.h"
#include "XSOGL/XOglDrawTexture.h"
#include "XSOGL/XOglQuery.h"
#include "XSOGL/XSOglUnit.h"
#include "XSOGL/Xgl.h"

ZEL_CLASS_RECORD(XOglDrawAction, "XOglDrawAction", CLSID_XOglDrawAction, &g_XSOglUnit, 0);
XActionClass XOglDrawAction::s_Class(&s_XOglDrawAction_Record, XDrawAction::StaticClass(),
                                     &ZelFactory<XOglDrawAction>);

ZEL_BEGIN_INTERFACE_MAP(XOglDrawAction)
ZEL_INTERFACE_ENTRY(IXOglDrawAction)
ZEL_INTERFACE_ENTRY(IXDrawAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// The cast is unchecked, so the handlers below may only be bound in the table of an
// XOglDrawAction.
XOglDrawAction* Self(XActionBase* action) { return static_cast<XOglDrawAction*>(action); }

// Shared by every draw action: the copy texture and the viewport the copy restores.
GLuint g_ScreenCopyTexture = 0;
// Written by SetScreenCopySize. While still zero, OnScreenCopy copies 256 rows and sets an empty
// viewport.
int32_t g_ScreenCopyWidth = 0;
int32_t g_ScreenCopyHeight = 0;

// The colours of the fake mip levels, level 0 first.
constexpr XColor4ub kFakeMipColors[] = {{255, 255, 255, 255}, {128, 128, 128, 255}, {0, 128, 128, 255},
                                        {128, 0, 128, 255},   {128, 128, 0, 255},   {128, 0, 0, 255},
                                        {0, 128, 0, 255},     {0, 0, 128, 255},     {255, 0, 0, 255},
                                        {0, 255, 0, 255},     {0, 0, 255, 255}};
// A full chain from 512 down to 1 has 10 levels, so the 11 colours above are enough for the
// largest size accepted.
constexpr uint32_t kFakeMipMaxSize = 512;

template <class T>
ZelPtr<T> Create() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}

// The field is passed on as its offset inside the owner, so it has to be a member of that very
// object.
template <class T>
void Append(XContainer* owner, XMField<XContainer*>& field, T* element) {
  ZelAppendMFCtr(owner, XSFieldOffset(owner, &field), element);
}

// A stage's first element as a texture stage: null, or not a stage at all, gives null.
XTextureStage* AsTextureStage(XContainer* object) {
  ZelClass* cls = object ? object->GetClass() : nullptr;
  // The class check comes before the cast because a shader's stage list holds plain containers.
  return cls && cls->IsKindOf(XTextureStage::StaticClass()) ? static_cast<XTextureStage*>(object) : nullptr;
}
bool IsMultiTextureStage(XContainer* object) {
  ZelClass* cls = object ? object->GetClass() : nullptr;
  return cls && cls->IsKindOf(XMultiTextureStage::StaticClass());
}

// Acts on the active texture unit, so the caller selects the unit first.
void SetCombine(GLenum name, GLint value) { Xgl().TexEnvi(GL_TEXTURE_ENV, name, value); }
}  // namespace

// ---- Life ------------------------------------------------------------------------------------

XOglDrawAction::XOglDrawAction() {
  // The manager is attached to this action because it applies attributes and stages by dispatching
  // them to the action's handlers.
  m_StateManager = Create<XStateManager>();
  if (m_StateManager) m_StateManager->Attach(this);
  for (uint32_t a = 1; a <= 5; ++a)
    for (uint32_t b = 1; b <= 5; ++b)
      for (uint32_t c = 0; c <= 4; ++c) {
        // Each channel takes one of five steps from 51 to 255, so no colour is close to black.
        // With a = 1, b = 2, c = 2 the channels are 0x33, 0x66 and 0x99, stored as 0xFF336699 at
        // index 0 + 5 + 2 = 7. The last index is 100 + 20 + 4 = 124, which is white.
        const uint32_t red = a * 0x33, green = b * 0x33, blue = c * 51 + 51;
        m_DebugPalette[(a - 1) * 25 + (b - 1) * 5 + c] = 0xFF000000u | red << 16 | green << 8 | blue;
      }
}

XOglDrawAction::~XOglDrawAction() {
  while (m_ShaderList) delete std::exchange(m_ShaderList, m_ShaderList->next);
  // Gives back the references LargestIndex took on the arrays it remembered.
  for (IndexRange& r : m_IndexRanges)
    if (r.array) r.array->Release();
}

ZelResult XOglDrawAction::SetContext(IXRenderContext* context) {
  // If the query gives null, the earlier context is dropped as well, and OnScreenCopy then sets
  // the viewport and clears through plain GL calls.
  m_Context = XOglQuery<IXOglRenderContext>(context, IID_IXOglRenderContext).Get();
  return m_Context ? ZEL_OK : ZEL_E_INVALIDARG;
}

// Stored for the next run: the buffer is made (or made again at the new size) when a run
// begins, so that no batch of a run under way sizes against bytes it does not have.
ZelResult XOglDrawAction::SetStreamBufferCapacity(uint32_t bytes) {
  m_StreamCapacity = bytes;
  return ZEL_OK;
}

// Hands out the next piece of the stream buffer by moving an offset forward; nothing is freed
// singly, and PreApply rewinds the whole buffer. A block is therefore good only until the next run
// begins. The result is null when there is no buffer or too little room, so callers need another
// way to draw.
uint8_t* XOglDrawAction::AllocStream(uint32_t n) {
  // Sizes go up to a multiple of 16: 20 bytes take 32, 32 stay 32, and 0 takes nothing. The sum is
  // made in 64 bits so that a size near the 32-bit limit cannot wrap to a small one.
  const uint64_t rounded = (uint64_t{n} + 15u) & ~uint64_t{15};
  // Checked against the size really allocated, not m_StreamCapacity, which may already hold the
  // size for the next run.
  if (!m_StreamBuffer || m_StreamUsed + rounded > m_StreamAllocated) return nullptr;
  uint8_t* at = m_StreamBuffer.get() + m_StreamUsed;
  m_StreamUsed += static_cast<uint32_t>(rounded);
  return at;
}

// Each fault is a bit kept on the node itself, so a fault that returns every frame is logged once
// per node and kind. Without a node there is nowhere to keep the bit, and the message is logged
// each time.
void XOglDrawAction::LogFaultOnce(XGeometry* node, Fault fault, const char* what) {
  if (!node) {
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Draw: %s\n", what);
    return;
  }
  if (node->m_RenderData[0] & fault) return;
  node->m_RenderData[0] |= fault;
  ZelLogPrint(kZelLogEngine, kZelLogWarning, "Draw: %s %p: %s\n", node->GetClass()->GetName(),
              static_cast<void*>(node), what);
}

// ---- The run ---------------------------------------------------------------------------------

ZelResult XOglDrawAction::Apply(XContainer* root, void* a, void* b) {
  const ZelResult r = IXDrawActionImpl<IXOglDrawAction>::Apply(root, a, b);
  // The spheres come after the walk, when OnShape has gathered their transforms and the scene's
  // depth values are there to test against. The result returned is that of the walk alone.
  if (m_DisplayBounds) DrawBounds();
  m_BoundsTransforms.clear();
  return r;
}

ZelResult XOglDrawAction::PreApply(XContainer*) {
  const uint32_t units = XglGetUnitCount();
  // Set only on a change, for example when the action now runs on a context with a different
  // number of units.
  if (m_StateManager && m_StateManager->GetTextureUnitCount() != units) m_StateManager->SetTextureUnitCount(units);
  if (!m_ResourceManager) m_ResourceManager = XOglApiResourceManager::GetService();
  // Names let go of on other threads since the last run: this is the thread with the context.
  if (m_ResourceManager) m_ResourceManager->DeletePending();
  m_PrimitiveCount = 0;
  m_AuxCount = 0;
  m_FontPage = 0;
  m_PostShape = nullptr;
  // Assigning the whole byte also drops multi-texture flags that an earlier run may have left set.
  m_DrawFlags = kListsAllowed;
  m_BoundsTransforms.clear();
  m_GroupKey = 0;
  // Counted apart from m_DrawCallCount, which keeps the total of the last finished run until
  // PostApply replaces it.
  m_DrawCallsThisRun = 0;
  // Bit 0 decides whether a stream buffer is wanted and bit 1 records that one was made. A new
  // buffer is allocated only the first time or after the capacity changed; otherwise the old
  // memory is used again.
  if ((m_StreamState & 1) && (!(m_StreamState & 2) || m_StreamAllocated != m_StreamCapacity)) {
    m_StreamBuffer.reset(new uint8_t[m_StreamCapacity]);
    m_StreamAllocated = m_StreamCapacity;
    m_StreamState |= 2;
  }
  // From here on, blocks handed out in the previous run may be overwritten.
  m_StreamUsed = 0;
  if (m_StateManager) {
    // A unit is made active before its stage is reset, because texture calls go to the active
    // unit. Afterwards unit 0 is selected again, so the run starts from a known unit.
    for (uint32_t u = 0; u < m_StateManager->GetTextureUnitCount(); ++u) {
      XglSetActiveTexture(u);
      (void)m_StateManager->ResetTextureStage(u);
    }
    XglSetActiveTexture(0);
    // The run starts unclipped. Clip regions switch the scissor on and off from scene functions,
    // outside the state manager: had a new action (after a display change) left the scissor's
    // default unapplied, its first shader would apply it after a region had switched it on.
    (void)m_StateManager->ApplyDefault(XScissorMode::StaticClass());
  }
  // First half of a mark and sweep: FindShaderEntry marks the entries this run meets, and
  // PostApply deletes the rest.
  for (ShaderListEntry* e = m_ShaderList; e; e = e->next) e->used = false;
  return ZEL_OK;
}

ZelResult XOglDrawAction::PostApply(XContainer*) {
  // Walking with a pointer to the link lets the head be unlinked like any other entry. With no
  // debug mode asking for entries, one run empties the list.
  for (ShaderListEntry** p = &m_ShaderList; *p;) {
    if ((*p)->used) {
      p = &(*p)->next;
      continue;
    }
    // p stays where it is after the unlink, because the link it points to already names the
    // following entry.
    ShaderListEntry* gone = *p;
    *p = gone->next;
    delete gone;
  }
  m_DrawCallCount = m_DrawCallsThisRun;
  return ZEL_OK;
}

// ---- Shapes, groups, shaders and fonts --------------------------------------------------------

ZelResult XOglDrawAction::OnShape(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  auto* shape = static_cast<XShape*>(object);
  // The matrix is sent only when a shape is about to draw, so transforms that no shape uses cost
  // no GL call. LoadMatrixf writes to the matrix mode in force, so a handler that changes the mode
  // must return to GL_MODELVIEW, as OnScreenText does.
  if (self->m_TransformChanged) {
    Xgl().LoadMatrixf(&self->m_Transform.m11);
    self->m_TransformChanged = false;
  }
  const ZelResult r = XDrawAction::OnShape(action, object);
  // The callback is cleared before it is called, so it runs for this shape only. It runs whatever
  // result the shape gave, which keeps a shader's special GL state from reaching the next shape.
  if (PostShapeCallback callback = std::exchange(self->m_PostShape, nullptr)) callback(self, shape->GetShader());
  if (self->m_DisplayBounds) {
    const XBoundSphere& s = *shape->GetBounds();
    if (!s.IsEmpty()) {
      // Builds the matrix that takes the unit sphere of BoundsSphere to this shape's bounds: scale
      // by the radius, move to the centre, then apply the shape's transform. With an identity
      // transform, radius 2 and centre (1, 0, 0), the diagonal becomes 2, 2, 2 and the translation
      // (1, 0, 0), so the point (0, 1, 0) lands on (1, 2, 0).
      const XMatrix4& m = self->m_Transform;
      XMatrix4 t = m;
      const float r3 = s.Radius;
      t.m11 *= r3, t.m12 *= r3, t.m13 *= r3, t.m14 *= r3;
      t.m21 *= r3, t.m22 *= r3, t.m23 *= r3, t.m24 *= r3;
      t.m31 *= r3, t.m32 *= r3, t.m33 *= r3, t.m34 *= r3;
      // The centre goes through m, not the scaled t: it is already in the shape's own units, and t
      // would multiply it by the radius.
      t.m41 = s.x * m.m11 + s.y * m.m21 + s.z * m.m31 + m.m41;
      t.m42 = s.x * m.m12 + s.y * m.m22 + s.z * m.m32 + m.m42;
      t.m43 = s.x * m.m13 + s.y * m.m23 + s.z * m.m33 + m.m43;
      t.m44 = s.x * m.m14 + s.y * m.m24 + s.z * m.m34 + m.m44;
      self->m_BoundsTransforms.push_back(t);
    }
  }
  return r;
}

// Draws the skin as an ordinary shape, with its bones published on the action for the geometry
// handlers. The bone pointer is borrowed from the skin, so it is cleared as soon as the shape is
// done.
ZelResult XOglDrawAction::OnSkinShape(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  auto* skin = static_cast<XSkinShape*>(object);
  self->m_Bones = skin->m_Bones.GetData();
  self->m_BoneCount = skin->m_Bones.GetCount();
  // With the flag off during OnShape, a skinned shape adds no bounding sphere.
  const bool bounds = std::exchange(self->m_DisplayBounds, false);
  // Only this one bit is saved and put back. If it was already clear on entry it stays clear, and
  // changes the shape makes to other flags survive.
  const uint8_t lists = self->m_DrawFlags & kListsAllowed;
  self->m_DrawFlags &= static_cast<uint8_t>(~kListsAllowed);
  const ZelResult r = OnShape(action, object);
  self->m_DisplayBounds = bounds;
  self->m_DrawFlags |= lists;
  self->m_Bones = nullptr;
  self->m_BoneCount = 0;
  return r;
}

// Keeps a key for the path of groups above the current node by adding each group's core address.
// OnDebugDrawCall adds the geometry's address to it, so one triangle set under two different
// groups can get two colours.
ZelResult XOglDrawAction::OnGroup(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  const uint32_t saved = self->m_GroupKey;
  // The address is cut to 32 bits and the sum may wrap; the key is compared, never turned back
  // into a pointer.
  self->m_GroupKey += static_cast<uint32_t>(reinterpret_cast<uintptr_t>(static_cast<XGroup*>(object)->GetCore()));
  const ZelResult r = XActionHandlers::OnGroup(action, object);
  // Restored rather than subtracted, so siblings start from the parent's key whatever the children
  // did.
  self->m_GroupKey = saved;
  return r;
}

// Applies the attributes, then the shader's first texture stage on unit 0; further stages in the
// list are not looked at. When the first entry is missing or of another class, unit 0 is reset so
// that the previous shader's texture does not stay on. The debug handlers call this too, with a
// one-colour shader in place of the real one.
ZelResult XOglDrawAction::OnSimpleShader(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  auto* shader = static_cast<XSimpleShader*>(object);
  XStateManager* sm = self->m_StateManager.Get();
  if (!sm) return ZEL_OK;
  (void)sm->ApplyAttributes(shader->m_Attributes.GetData(), shader->m_Attributes.GetCount());
  XglSetUnitsInUse(1);
  XglSetActiveTexture(0);
  XContainer* first = shader->m_TextureStages.GetCount() ? shader->m_TextureStages[0] : nullptr;
  if (IsMultiTextureStage(first)) {
    // Several units at once: the stage is applied as it stands every time, and the state
    // manager forgets what it had recorded on the units it covers.
    (void)XActionHandlers::Dispatch(action, first);
    for (uint32_t u = 0; u < sm->GetTextureUnitCount(); ++u) sm->ForgetTextureStage(u);
  } else if (XTextureStage* stage = AsTextureStage(first)) {
    (void)sm->SetTextureStage(0, stage);
  } else {
    (void)sm->ResetTextureStage(0);
  }
  XglFlushUnitTargets(0);
  return ZEL_OK;
}

// Blends two texture layers by the vertex alpha and tints the result with the vertex colour, in a
// single pass over two units. With fewer than two units only the attributes are applied.
ZelResult XOglDrawAction::OnMultiTexShader(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  auto* shader = static_cast<XMultiTexShader*>(object);
  XStateManager* sm = self->m_StateManager.Get();
  // Registered before the early returns; OnShape calls it once the shape is drawn, to put the
  // combiners back to their defaults.
  self->m_PostShape = &MultiTexPostShape;
  if (!sm) return ZEL_OK;
  (void)sm->ApplyAttributes(shader->m_Attributes.GetData(), shader->m_Attributes.GetCount());
  if (XglGetUnitCount() < 2) return ZEL_OK;
  self->m_DrawFlags |= kMultiTexture;
  XglSetUnitsInUse(2);
  XglSetActiveTexture(0);
  XglSetTextureTarget(GL_TEXTURE_2D);
  (void)sm->SetTextureStage(0, shader->GetLayer1());
  // Interpolation gives source0 * f + source1 * (1 - f), and f here is one minus the vertex alpha.
  // An alpha of 0.25 thus shows 0.75 of layer 1 and 0.25 of layer 2. These values follow the stage
  // so that they are the ones left in force on the unit.
  SetCombine(GL_TEXTURE_ENV_MODE, GL_COMBINE);
  SetCombine(GL_COMBINE_RGB, GL_INTERPOLATE);
  SetCombine(GL_SOURCE0_RGB, GL_TEXTURE0);
  SetCombine(GL_SOURCE1_RGB, GL_TEXTURE1);
  SetCombine(GL_SOURCE2_RGB, GL_PRIMARY_COLOR);
  SetCombine(GL_OPERAND2_RGB, GL_ONE_MINUS_SRC_ALPHA);
  // Unit 1 holds layer 2 for unit 0 to read through GL_TEXTURE1. Its own combiner does not sample
  // it: it multiplies the blend coming from unit 0 by the vertex colour.
  XglSetActiveTexture(1);
  (void)sm->SetTextureStage(1, shader->GetLayer2());
  XglSetTextureTarget(GL_TEXTURE_2D);
  SetCombine(GL_TEXTURE_ENV_MODE, GL_COMBINE);
  SetCombine(GL_COMBINE_RGB, GL_MODULATE);
  SetCombine(GL_SOURCE0_RGB, GL_PREVIOUS);
  SetCombine(GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
  // The active unit is not part of the shader, so it goes back to 0 for code that sets texture
  // state without selecting a unit.
  XglSetActiveTexture(0);
  XGL_CHECK("XOglDrawAction");
  return ZEL_OK;
}

void XOglDrawAction::MultiTexPostShape(XOglDrawAction* self, XContainer*) {
  // Only the units GL offers: activating a unit past them is an error.
  for (uint32_t u = std::min<uint32_t>(2, XglGetUnitCount()); u-- > 0;) {
    // The units are visited from the highest down, so the loop ends with unit 0 active.
    XglSetActiveTexture(u);
    SetCombine(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetCombine(GL_COMBINE_RGB, GL_MODULATE);
    SetCombine(GL_SOURCE0_RGB, GL_TEXTURE);
    SetCombine(GL_SOURCE1_RGB, GL_PREVIOUS);
  }
  // Outside the loop because only unit 0 had its third source and operand changed; it is the
  // active unit at this point.
  SetCombine(GL_SOURCE2_RGB, GL_CONSTANT);
  SetCombine(GL_OPERAND2_RGB, GL_SRC_ALPHA);
  self->m_DrawFlags &= static_cast<uint8_t>(~(kMultiTexture | kMultiTexCoords));
}

ZelResult XOglDrawAction::OnMultiTexFont(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  auto* font = static_cast<XMultiTexFont*>(object);
  // Set before anything can return, so the text that follows finds this font and not the one
  // before it.
  self->m_Font = font;
  XStateManager* sm = self->m_StateManager.Get();
  if (!sm) return ZEL_OK;
  (void)sm->ApplyAttributes(font->m_Attributes.GetData(), font->m_Attributes.GetCount());
  // One page texture on unit 0, as a simple shader binds its stage.
  XglSetUnitsInUse(1);
  XglSetActiveTexture(0);
  XTextureStage* stage = nullptr;
  // m_FontPage chooses which page's texture is bound; PreApply starts it at 0. An index past the
  // last page, or an entry that is not a font page, leaves the stage null and unit 0 is reset.
  if (self->m_FontPage < font->m_FontPages.GetCount()) {
    XContainer* page = font->m_FontPages[self->m_FontPage];
    ZelClass* cls = page ? page->GetClass() : nullptr;
    if (cls && cls->IsKindOf(XMultiTexFontPage::StaticClass())) stage = static_cast<XMultiTexFontPage*>(page)->GetTexture();
  }
  if (stage)
    (void)sm->SetTextureStage(0, stage);
  else
    (void)sm->ResetTextureStage(0);
  XglFlushUnitTargets(0);
  return ZEL_OK;
}

// ---- Screen text and the screen copy --------------------------------------------------------

ZelResult XOglDrawAction::OnScreenText(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  auto* text = static_cast<XScreenText*>(object);
  XShader* current = self->m_Font;
  ZelClass* fontClass = current ? current->GetClass() : nullptr;
  if (!fontClass || !fontClass->IsKindOf(XTexFont::StaticClass())) return ZEL_OK;
  auto* font = static_cast<XTexFont*>(current);
  const uint32_t lines = text->m_Text.GetCount();
  // The loop uses the line number as index into all four arrays, so they are checked once here.
  // Extra colours, sizes or positions are ignored.
  if (text->m_Color.GetCount() < lines || text->m_FontSize.GetCount() < lines || text->m_Position.GetCount() < lines) {
    LogFaultOnce(text, kFaultTextLengths, "fewer colours, sizes or positions than lines: not drawn");
    return ZEL_OK;
  }
  // A character code indexes both arrays, so the shorter one sets the limit.
  const uint32_t glyphs = std::min(font->m_CharCoords.GetCount(), font->m_CharSizes.GetCount());
  const XglTable& gl = Xgl();
  GLint viewport[4] = {0, 0, 0, 0};
  gl.GetIntegerv(GL_VIEWPORT, viewport);
  // Immediate mode reads no arrays, but texture units beyond the font's must be off.
  XglFlushTextureTargets();
  gl.MatrixMode(GL_PROJECTION);
  gl.PushMatrix();
  gl.LoadIdentity();
  // One unit is one pixel with the origin at the top left and y growing downwards. A character of
  // size 16 at (10, 20) covers x 10 to 26 and y 20 to 36.
  gl.Ortho(0.0, viewport[2], viewport[3], 0.0, -1.0, 1.0);
  gl.MatrixMode(GL_MODELVIEW);
  // The matrix has to come back unchanged: OnShape loads the transform only after a change, so the
  // next shape may rely on what is in GL now.
  gl.PushMatrix();
  gl.LoadIdentity();
  const XCoord2f* coords = font->m_CharCoords.GetData();
  const XVector2f* sizes = font->m_CharSizes.GetData();
  for (uint32_t i = 0; i < lines; ++i) {
    const XString& line = text->m_Text[i];
    const XColor4f& color = text->m_Color[i];
    gl.Color4f(color.r, color.g, color.b, color.a);
    if (line.IsEmpty()) continue;
    const float s = static_cast<float>(text->m_FontSize[i]);
    // Positions lose their fraction, so 10.7 becomes 10 and the quad's corner sits on a whole
    // pixel.
    float x = static_cast<float>(static_cast<int32_t>(text->m_Position[i].x));
    const float y = static_cast<float>(static_cast<int32_t>(text->m_Position[i].y));
    gl.Begin(GL_QUADS);
    for (const char* p = line.GetText(); *p; ++p) {
      // Made unsigned first, because a plain char may be negative for bytes above 127 and would
      // then index before the array.
      const auto c = static_cast<uint8_t>(*p);
      if (c != ' ' && c < glyphs) {
        const XCoord2f& at = coords[c];
        const XVector2f& size = sizes[c];
        // The glyph's first texture row at the quad's lower edge.
        gl.TexCoord2f(at.x, at.y);
        gl.Vertex2f(x, y + s);
        gl.TexCoord2f(at.x + size.x, at.y);
        gl.Vertex2f(x + s, y + s);
        gl.TexCoord2f(at.x + size.x, at.y + size.y);
        gl.Vertex2f(x + s, y);
        gl.TexCoord2f(at.x, at.y + size.y);
        gl.Vertex2f(x, y);
      }
      // The pen moves on for spaces and for codes without a glyph too, which leaves a gap. At size
      // 16 from x = 10, three characters start at 10, 26 and 42.
      x += s;
    }
    gl.End();
  }
  gl.MatrixMode(GL_PROJECTION);
  gl.PopMatrix();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PopMatrix();
  // The current colour was changed behind the shadow, which sends its own with the next flush.
  XGL_CHECK("XOglDrawAction");
  return ZEL_OK;
}

ZelResult XOglDrawAction::OnScreenCopy(XActionBase* action, XContainer*) {
  XOglDrawAction* self = Self(action);
  const XglTable& gl = Xgl();
  // The texture is made on first use and then shared by all draw actions until
  // ReleaseScreenCopyTexture.
  if (g_ScreenCopyTexture == 0) {
    gl.GenTextures(1, &g_ScreenCopyTexture);
    gl.BindTexture(GL_TEXTURE_2D, g_ScreenCopyTexture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 is ever filled, and GL's default minifying filter expects mip levels; with it
    // the texture would be incomplete and not be sampled.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  } else {
    gl.BindTexture(GL_TEXTURE_2D, g_ScreenCopyTexture);
  }
  // The copied area is 512 wide with a height chosen by the restored width: 480 gives 256 rows,
  // 481 gives 512.
  const GLsizei height = g_ScreenCopyWidth <= 480 ? 256 : 512;
  // Reads from the lower left corner of the frame buffer, and must come before the clear below,
  // which wipes those pixels.
  gl.CopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 512, height, 0);
  XglSetTextureTarget(GL_TEXTURE_2D);
  // Through the context, which keeps the viewport it was given: the next frame must find the
  // full size there, not the reduced one the copy was drawn at.
  if (self->m_Context) {
    (void)self->m_Context->SetViewport(0, 0, g_ScreenCopyWidth, g_ScreenCopyHeight);
    (void)self->m_Context->Clear(IXRenderContext::kClearColor | IXRenderContext::kClearDepth);
  } else {
    gl.Viewport(0, 0, g_ScreenCopyWidth, g_ScreenCopyHeight);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  XGL_CHECK("XOglDrawAction");
  return ZEL_OK;
}

// This is the viewport size put back after a copy, not the size copied; the width also chooses the
// number of rows copied. The values are shared by all draw actions.
ZelResult XOglDrawAction::SetScreenCopySize(int32_t width, int32_t height) {
  g_ScreenCopyWidth = width;
  g_ScreenCopyHeight = height;
  return ZEL_OK;
}

// Needs the GL context that owns the name to be current. Zeroing the name makes a second call
// harmless and lets the next screen copy create a new texture.
void XOglDrawAction::ReleaseScreenCopyTexture() {
  if (g_ScreenCopyTexture) Xgl().DeleteTextures(1, &g_ScreenCopyTexture);
  g_ScreenCopyTexture = 0;
}

// ---- Debug modes ----------------------------------------------------------------------------

ZelResult XOglDrawAction::SetForceLineDraw(bool on) {
  m_ForceLineDraw = on;
  Xgl().PolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
  // GL was changed directly, so the state manager's record of the fill mode no longer holds.
  // Forgetting it makes the next fill mode go to GL even if it equals the last one recorded.
  if (m_StateManager) m_StateManager->Forget(XFillMode::StaticClass());
  return ZEL_OK;
}

// Takes effect in GL at once. Turning the mode off enables culling whatever it was before; since
// the manager forgets its record, the next shader's own cull attribute is sent again.
ZelResult XOglDrawAction::SetForceNoCull(bool on) {
  m_ForceNoCull = on;
  if (on)
    XglDisable(kXglCullFace);
  else
    XglEnable(kXglCullFace);
  if (m_StateManager) m_StateManager->Forget(XCullFace::StaticClass());
  return ZEL_OK;
}

// Adding and removing must come in pairs with the same class and handler. The mode setters ensure
// this by returning early when the mode does not change.
void XOglDrawAction::Bind(bool on, ZelClass* cls, XActionHandler handler) {
  if (on)
    (void)m_DispatchTable->AddBinding(cls, handler, 0);
  else
    (void)m_DispatchTable->RemoveBinding(cls, handler);
  // The state manager dispatches through the table in use: take the new one now.
  RefreshHandlerTable();
}

// Needs no rebinding, since OnShape and Apply test the flag themselves.
ZelResult XOglDrawAction::SetDisplayBounds(bool on) {
  m_DisplayBounds = on;
  return ZEL_OK;
}

ZelResult XOglDrawAction::SetDisplayFakeMips(bool on) {
  if (on == m_DisplayFakeMips) return ZEL_OK;
  m_DisplayFakeMips = on;
  Bind(on, XOglTextureMap::StaticClass(), &OnFakeMipTextureMap);
  return ZEL_OK;
}

ZelResult XOglDrawAction::SetDisplayShaders(bool on) {
  if (on == m_DisplayShaders) return ZEL_OK;
  m_DisplayShaders = on;
  // Both shader classes go to the same handler, so two-layer shapes also draw in one flat colour
  // and the combiner setup of OnMultiTexShader is not run.
  Bind(on, XSimpleShader::StaticClass(), &OnDebugShader);
  Bind(on, XMultiTexShader::StaticClass(), &OnDebugShader);
  return ZEL_OK;
}

ZelResult XOglDrawAction::SetDisplayDrawCalls(bool on) {
  if (on == m_DisplayDrawCalls) return ZEL_OK;
  m_DisplayDrawCalls = on;
  Bind(on, XIndexedTriangleSet::StaticClass(), &OnDebugDrawCall);
  // Keeps OnMultiTexShader from setting up two units, as OnDebugDrawCall applies a single-texture
  // colour shader just before each draw.
  Bind(on, XMultiTexShader::StaticClass(), &XActionDefaultHandler);
  return ZEL_OK;
}

// Finds the colour given to a key, or gives it the next one. An entry survives as long as each run
// asks for it, so a shader or draw call keeps its colour from frame to frame.
XOglDrawAction::ShaderListEntry* XOglDrawAction::FindShaderEntry(uintptr_t key) {
  ShaderListEntry* e = m_ShaderList;
  while (e && e->key != key) e = e->next;
  if (!e) {
    e = new ShaderListEntry{m_ShaderList, key, m_DebugColorCounter, false};
    m_ShaderList = e;
    // The counter wraps after kDebugColors, so with more keys than that, colours are used again.
    m_DebugColorCounter = (m_DebugColorCounter + 1) % kDebugColors;
  }
  e->used = true;
  return e;
}

// After a run this is the number of distinct keys that run met, because PostApply has removed the
// others.
uint32_t XOglDrawAction::GetShaderListLength() const {
  uint32_t n = 0;
  for (const ShaderListEntry* e = m_ShaderList; e; e = e->next) ++n;
  return n;
}

// Makes the shader for one palette colour on first use and keeps it: a single white-to-dark texel
// textured over the whole surface. The remainder keeps any palette number inside the array.
XSimpleShader* XOglDrawAction::DebugColorShader(uint32_t palette) {
  palette %= kDebugColors;
  if (!m_DebugShaders[palette]) {
    ZelPtr<XImage> image = Create<XImage>();
    image->SetWidth(1);
    image->SetHeight(1);
    image->SetMipLevels(1);
    image->SetFormat(kImageFormat_A8R8G8B8);
    (void)image->AllocateMipLevels();
    // The palette holds alpha in the top byte, then red, green and blue, while the texel is
    // written red first. 0xFF336699 becomes the bytes 33, 66, 99, FF.
    const uint32_t c = m_DebugPalette[palette];
    uint8_t* pixel = image->EditLevel(0);
    pixel[0] = static_cast<uint8_t>(c >> 16);
    pixel[1] = static_cast<uint8_t>(c >> 8);
    pixel[2] = static_cast<uint8_t>(c);
    pixel[3] = static_cast<uint8_t>(c >> 24);
    ZelPtr<XOglTextureMap> map = Create<XOglTextureMap>();
    map->SetEnable(true);
    map->SetTexture(image);
    ZelPtr<XSimpleShader> shader = Create<XSimpleShader>();
    Append(shader.Get(), shader->m_TextureStages, map.Get());
    m_DebugShaders[palette] = shader;
  }
  return m_DebugShaders[palette].Get();
}

ZelResult XOglDrawAction::OnDebugShader(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  // The shader's address is the key, so shapes that share a shader share a colour. The real
  // shader's attributes are not applied.
  ShaderListEntry* entry = self->FindShaderEntry(reinterpret_cast<uintptr_t>(object));
  return OnSimpleShader(action, self->DebugColorShader(entry->palette));
}

ZelResult XOglDrawAction::OnDebugDrawCall(XActionBase* action, XContainer* object) {
  XOglDrawAction* self = Self(action);
  // The group path is part of the key, so geometry reached through different groups can be told
  // apart as separate draw calls.
  const uintptr_t key = self->m_GroupKey + reinterpret_cast<uintptr_t>(object);
  ShaderListEntry* entry = self->FindShaderEntry(key);
  (void)OnSimpleShader(action, self->DebugColorShader(entry->palette));
  return XOglDrawGeom::OnIndexedTriangleSet(action, object);
}

XOglTextureMap* XOglDrawAction::FakeMipCopy(XOglTextureMap* original) {
  XImage* image = original->GetTexture();
  if (!image) return nullptr;
  const uint16_t w = image->GetWidth(), h = image->GetHeight();
  if (w == 0 || h == 0 || w > kFakeMipMaxSize || h > kFakeMipMaxSize) return nullptr;
  for (const FakeMip& f : m_FakeMips)
    if (f.width == w && f.height == h) return f.map.Get();
  ZelPtr<XImage> copy = Create<XImage>();
  copy->SetWidth(w);
  copy->SetHeight(h);
  copy->SetFormat(kImageFormat_A8R8G8B8);
  // Capped by the colour table, since each level below takes the colour at its own index.
  const uint32_t levels = std::min<uint32_t>(XCalculateMipMapsAction::LevelCount(w, h), std::size(kFakeMipColors));
  copy->SetMipLevels(static_cast<uint16_t>(levels));
  if (copy->AllocateMipLevels() < 0) return nullptr;
  uint8_t* data = copy->m_Data.Edit(copy->m_Data.GetCount());
  for (uint32_t level = 0; level < levels; ++level) {
    const uint32_t start = copy->m_Offsets[level];
    // A level ends where the next one starts, and the last runs to the end of the data.
    const uint32_t end = level + 1 < levels ? copy->m_Offsets[level + 1] : copy->m_Data.GetCount();
    const XColor4ub& c = kFakeMipColors[level];
    // The bound is tested for a whole texel, so nothing is written past the level if its bytes are
    // not a multiple of four.
    for (uint32_t i = start; i + 4 <= end; i += 4) {
      data[i] = c.r;
      data[i + 1] = c.g;
      data[i + 2] = c.b;
      data[i + 3] = c.a;
    }
  }
  ZelPtr<XOglTextureMap> map = Create<XOglTextureMap>();
  // Filters, address modes and anisotropy are those of the original, so GL chooses levels as it
  // would with the original's settings.
  map->SetEnable(original->GetEnable());
  map->SetAddressModeS(original->GetAddressModeS());
  map->SetAddressModeT(original->GetAddressModeT());
  map->SetMagFilter(original->GetMagFilter());
  map->SetMinFilter(original->GetMinFilter());
  map->SetMipFilter(original->GetMipFilter());
  map->SetMaxAnisotropy(original->GetMaxAnisotropy());
  map->SetBlend(original->GetBlend());
  map->SetBlendColor(original->GetBlendColor());
  map->SetTexture(copy);
  m_FakeMips.push_back({w, h, map});
  return map.Get();
}

ZelResult XOglDrawAction::OnFakeMipTextureMap(XActionBase* action, XContainer* object) {
  XOglTextureMap* copy = Self(action)->FakeMipCopy(static_cast<XOglTextureMap*>(object));
  return XOglDrawTexture::OnOglTextureMap(action, copy ? copy : object);
}

// Builds a unit sphere once and keeps it; DrawBounds places it with the transforms OnShape
// gathered.
XShape* XOglDrawAction::BoundsSphere() {
  if (m_BoundsSphere) return m_BoundsSphere.Get();
  ZelPtr<XSimpleShader> shader = Create<XSimpleShader>();
  ZelPtr<XCullFace> cull = Create<XCullFace>();
  // With culling off, both halves of a sphere are seen, also when the camera is inside it.
  cull->SetCullMode(kCullModeOff);
  ZelPtr<XBlendModeGL> blend = Create<XBlendModeGL>();
  // Adds the source times its alpha to what is there, so overlapping spheres grow brighter and the
  // order they are drawn in does not matter.
  blend->SetSourceFactor(kBlendFactorSrcAlpha);
  blend->SetDestFactor(kBlendFactorOne);
  ZelPtr<XDepthTest> depth = Create<XDepthTest>();
  depth->SetCompareFunction(kCompareFunctionLessEqual);
  depth->SetEnable(true);
  ZelPtr<XZBufferWriteEnable> writes = Create<XZBufferWriteEnable>();
  // Spheres are hidden by the scene in front of them, but without depth writes they do not hide
  // one another.
  writes->SetEnable(false);
  Append(shader.Get(), shader->m_Attributes, cull.Get());
  Append(shader.Get(), shader->m_Attributes, blend.Get());
  Append(shader.Get(), shader->m_Attributes, depth.Get());
  Append(shader.Get(), shader->m_Attributes, writes.Get());

  // Two poles and 9 rings of 20 points make 182 points, which fits the 16-bit indices.
  constexpr uint32_t kRings = 9, kSegments = 20, kPoints = 2 + kRings * kSegments;
  ZelPtr<XCoord3fSet> coords = Create<XCoord3fSet>();
  XCoord3f* p = coords->m_Coord.Edit(kPoints);
  const float pi = 3.14159265358979f;
  p[0] = {0.0f, 1.0f, 0.0f};
  for (uint32_t r = 0; r < kRings; ++r) {
    // Rings lie 18 degrees apart: the first is at 72 degrees with y about 0.951 and radius about
    // 0.309, the fifth is the equator, and the ninth is at -72 degrees. The maximum with zero
    // keeps a rounding error from reaching the square root.
    const float y = std::sin((1.0f - 2.0f * static_cast<float>(r + 1) / 10.0f) * pi / 2.0f);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - y * y));
    for (uint32_t k = 0; k < kSegments; ++k) {
      const float a = 2.0f * pi * static_cast<float>(k) / kSegments;
      p[1 + kSegments * r + k] = {std::cos(a) * radius, y, std::sin(a) * radius};
    }
  }
  p[kPoints - 1] = {0.0f, -1.0f, 0.0f};
  ZelPtr<XIndexSet> indices = Create<XIndexSet>();
  // 20 triangles at each pole and 40 in each of the 8 bands give 360, so 1080 indices. The three
  // loops below must write exactly that many.
  constexpr uint32_t kTriangles = 2 * kSegments + 2 * kSegments * (kRings - 1);
  uint16_t* i = indices->m_Index.Edit(kTriangles * 3);
  // Point 0 is the top pole, hence the 1. The remainder closes the ring: ring(0, 20) is 1 again,
  // the same as ring(0, 0).
  auto ring = [](uint32_t r, uint32_t k) { return static_cast<uint16_t>(1 + kSegments * r + k % kSegments); };
  for (uint32_t k = 0; k < kSegments; ++k) {
    *i++ = 0;
    *i++ = ring(0, k + 1);
    *i++ = ring(0, k);
  }
  // Each cell between two neighbouring rings is split into two triangles that share an edge.
  for (uint32_t r = 0; r + 1 < kRings; ++r)
    for (uint32_t k = 0; k < kSegments; ++k) {
      *i++ = ring(r, k);
      *i++ = ring(r, k + 1);
      *i++ = ring(r + 1, k);
      *i++ = ring(r + 1, k);
      *i++ = ring(r, k + 1);
      *i++ = ring(r + 1, k + 1);
    }
  for (uint32_t k = 0; k < kSegments; ++k) {
    *i++ = static_cast<uint16_t>(kPoints - 1);
    *i++ = ring(kRings - 1, k);
    *i++ = ring(kRings - 1, k + 1);
  }
  ZelPtr<XIndexedTriangleSet> sphere = Create<XIndexedTriangleSet>();
  sphere->SetPrimitiveCount(kTriangles);
  sphere->SetCoordSet(coords);
  sphere->SetIndexSet(indices);
  ZelPtr<XShape> shape = Create<XShape>();
  shape->SetShader(shader);
  shape->SetGeometry(sphere);
  m_BoundsSphere = shape;
  return shape.Get();
}

void XOglDrawAction::DrawBounds() {
  if (m_BoundsTransforms.empty()) return;
  XShape* sphere = BoundsSphere();
  // A fresh colour set each time: whoever edited the last one does not change the spheres.
  m_BoundsColor = Create<XConstColorSet>();
  const XColor4f faint = {1.0f, 1.0f, 1.0f, 0.1f};
  m_BoundsColor->SetColor(&faint);
  // The cast holds because BoundsSphere gives the shape an indexed triangle set as its geometry.
  static_cast<XGeoSet*>(sphere->GetGeometry())->SetColorSet(m_BoundsColor);
  // One sphere serves every shape: only the transform changes between draws.
  for (const XMatrix4& m : m_BoundsTransforms) {
    StoreTransform(m);
    (void)CallHandler(sphere);
  }
}

// ---- Cached largest indices ------------------------------------------------------------------

uint32_t XOglDrawAction::LargestIndex(ZelArray* array, uint32_t elementSize) {
  // The address picks a single slot, so two arrays that share one push each other out and are
  // scanned again. The low four bits are dropped because aligned addresses hardly differ in them.
  IndexRange& slot = m_IndexRanges[(reinterpret_cast<uintptr_t>(array) >> 4) % kIndexRangeSlots];
  if (slot.array == array && slot.edits == array->GetEditCounter() && slot.count == array->GetCount())
    return slot.largest;
  uint32_t largest = 0;
  const uint32_t n = array->GetCount();
  if (elementSize == 1) {
    const auto* v = static_cast<const uint8_t*>(array->GetElements());
    for (uint32_t k = 0; k < n; ++k) largest = std::max<uint32_t>(largest, v[k]);
  } else {
    const auto* v = static_cast<const uint16_t*>(array->GetElements());
    for (uint32_t k = 0; k < n; ++k) largest = std::max<uint32_t>(largest, v[k]);
  }
  // Held, the array keeps its address for as long as the entry names it, and any write to it
  // goes to a copy (it is shared): address and edit count name exactly what was scanned.
  array->AddRef();
  // The new reference is taken before the old one is released, since the slot may already hold
  // this same array and the release could otherwise be its last.
  if (slot.array) slot.array->Release();
  slot = {array, array->GetEditCounter(), n, largest};
  return largest;
}

// ---- The record -----------------------------------------------------------------------------

XComponentData* XOglDrawAction::MethodsRecord() {
  // The entry of null pointers ends the list and has to stay last.
  static const XActionBindingRecordEntry kEntries[] = {
      {&CLSID_XShape, &XOglDrawAction::OnShape, 1, 0},
      {&CLSID_XSkinShape, &XOglDrawAction::OnSkinShape, 1, 0},
      {&CLSID_XGroup, &XOglDrawAction::OnGroup, 1, 0},
      {&CLSID_XSimpleShader, &XOglDrawAction::OnSimpleShader, 1, 0},
      // Bound again here: the simple-shader binding above would otherwise reach texture fonts,
      // which must become the current font before their shader is applied.
      {&CLSID_XTexFont, &XDrawAction::OnTexFont, 1, 0},
      {&CLSID_XMultiTexShader, &XOglDrawAction::OnMultiTexShader, 1, 0},
      {&CLSID_XMultiTexFont, &XOglDrawAction::OnMultiTexFont, 1, 0},
      {&CLSID_XScreenText, &XOglDrawAction::OnScreenText, 1, 0},
      {&CLSID_XScreenCopy, &XOglDrawAction::OnScreenCopy, 1, 0},
      // Vertex-data sets and geometry.
      {&CLSID_XCoord3sSet, &XOglDrawGeom::OnCoord3sSet, 1, 0},
      {&CLSID_XCoord3fSet, &XOglDrawGeom::OnCoord3fSet, 1, 0},
      {&CLSID_XCoord4fSet, &XOglDrawGeom::OnCoord4fSet, 1, 0},
      {&CLSID_XNormal3fSet, &XOglDrawGeom::OnNormal3fSet, 1, 0},
      {&CLSID_XColor4fSet, &XOglDrawGeom::OnColor4fSet, 1, 0},
      {&CLSID_XColor4ubSet, &XOglDrawGeom::OnColor4ubSet, 1, 0},
      {&CLSID_XConstColorSet, &XOglDrawGeom::OnConstColorSet, 1, 0},
      {&CLSID_XTexCoord2sSet, &XOglDrawGeom::OnTexCoord2sSet, 1, 0},
      {&CLSID_XTexCoord2fSet, &XOglDrawGeom::OnTexCoord2fSet, 1, 0},
      {&CLSID_XTexCoord3fSet, &XOglDrawGeom::OnTexCoord3fSet, 1, 0},
      {&CLSID_XMultiTexCoordSet, &XOglDrawGeom::OnMultiTexCoordSet, 1, 0},
      {&CLSID_XIndexSet, &XOglDrawGeom::OnIndexSet, 1, 0},
      {&CLSID_XIndexSet8, &XOglDrawGeom::OnIndexSet8, 1, 0},
      {&CLSID_XWeightSet, &XOglDrawGeom::OnWeightSet, 1, 0},
      {&CLSID_XPointSet, &XOglDrawGeom::OnPointSet, 1, 0},
      {&CLSID_XLineSet, &XOglDrawGeom::OnLineSet, 1, 0},
      {&CLSID_XTriangleSet, &XOglDrawGeom::OnTriangleSet, 1, 0},
      {&CLSID_XTriangleStripSet, &XOglDrawGeom::OnTriangleStripSet, 1, 0},
      {&CLSID_XLineStripSet, &XOglDrawGeom::OnLineStripSet, 1, 0},
      {&CLSID_XTriangleFanSet, &XOglDrawGeom::OnTriangleFanSet, 1, 0},
      {&CLSID_XIndexedPointSet, &XOglDrawGeom::OnIndexedPointSet, 1, 0},
      {&CLSID_XIndexedLineSet, &XOglDrawGeom::OnIndexedLineSet, 1, 0},
      {&CLSID_XIndexedTriangleSet, &XOglDrawGeom::OnIndexedTriangleSet, 1, 0},
      {&CLSID_XIndexedTriangleStripSet, &XOglDrawGeom::OnIndexedTriangleStripSet, 1, 0},
      {&CLSID_XIndexedLineStripSet, &XOglDrawGeom::OnIndexedLineStripSet, 1, 0},
      {&CLSID_XIndexedTriangleFanSet, &XOglDrawGeom::OnIndexedTriangleFanSet, 1, 0},
      // Render state.
      {&CLSID_XMaterial, &XOglDrawAttrs::OnMaterial, 1, 0},
      {&CLSID_XAlphaTest, &XOglDrawAttrs::OnAlphaTest, 1, 0},
      {&CLSID_XStencilTest, &XOglDrawAttrs::OnStencilTest, 1, 0},
      {&CLSID_XDepthTest, &XOglDrawAttrs::OnDepthTest, 1, 0},
      {&CLSID_XZBufferWriteEnable, &XOglDrawAttrs::OnZBufferWriteEnable, 1, 0},
      {&CLSID_XShadeMode, &XOglDrawAttrs::OnShadeMode, 1, 0},
      {&CLSID_XCullFace, &XOglDrawAttrs::OnCullFace, 1, 0},
      {&CLSID_XFillMode, &XOglDrawAttrs::OnFillMode, 1, 0},
      {&CLSID_XPointSize, &XOglDrawAttrs::OnPointSize, 1, 0},
      {&CLSID_XLineWidth, &XOglDrawAttrs::OnLineWidth, 1, 0},
      {&CLSID_XLineStipple, &XOglDrawAttrs::OnLineStipple, 1, 0},
      {&CLSID_XBlendModeGL, &XOglDrawAttrs::OnBlendModeGL, 1, 0},
      {&CLSID_XPolygonOffset, &XOglDrawAttrs::OnPolygonOffset, 1, 0},
      {&CLSID_XScissorMode, &XOglDrawAttrs::OnScissorMode, 1, 0},
      // Textures.
      {&CLSID_XMultiTextureStage, &XOglDrawTexture::OnMultiTextureStage, 1, 0},
      {&CLSID_XTextureStage, &XOglDrawTexture::OnTextureStage, 1, 0},
      {&CLSID_XTextureMap, &XOglDrawTexture::OnTextureMap, 1, 0},
      {&CLSID_XOglTextureMap, &XOglDrawTexture::OnOglTextureMap, 1, 0},
      {&CLSID_XImage, &XOglDrawTexture::OnImage, 1, 0},
      {&CLSID_XTextureMatrix, &XOglDrawTexture::OnTextureMatrix, 1, 0},
      {&CLSID_XTexturePlacement2D, &XOglDrawTexture::OnTexturePlacement2D, 1, 0},
      {&CLSID_XTextureGen, &XOglDrawTexture::OnTextureGen, 1, 0},
      {&CLSID_XGenericTextureGen, &XOglDrawTexture::OnTextureGen, 1, 0},
      // Sprites.
      {&CLSID_XSpriteSet, &XOglDrawSprites::OnSpriteSet, 1, 0},
      {&CLSID_XPlaneAlignedSpriteSet, &XOglDrawSprites::OnPlaneAlignedSpriteSet, 1, 0},
      {&CLSID_XBillboardSpriteSet, &XOglDrawSprites::OnBillboardSpriteSet, 1, 0},
      {&CLSID_XMultiPageSpriteSet, &XOglDrawSprites::OnMultiPageSpriteSet, 1, 0},
      {&CLSID_XParticleSet, &XOglDrawSprites::OnParticleSet, 1, 0},
      {nullptr, nullptr, 0, 0}};
  static XComponentData record = XS_METHODS_RECORD("XOglDrawAction_Methods", CLSID_XOglDrawAction, kEntries);
  return &record;
}
