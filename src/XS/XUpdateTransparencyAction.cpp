/*
 * Classifies a graph bottom-up through one shared value, m_Mode: 0 is opaque, 1 translucent, 2
 * cut-out. Handlers for shaders, geometry and font pages reset it, let the objects below them set
 * it, then store the result in their own flags. A shape combines the modes of its shader and
 * geometry; when a simple shader's mode differs from the result, the shape is given a variant from
 * m_Variants. Those lists live for one run, being emptied before and after it.
 */
#include "XS/XUpdateTransparencyAction.h"

#include <cmath>

#include "XBase/Zelmo.h"
#include "XS/XActionHandlers.h"
#include "XS/XBlendModeGL.h"
#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XImage.h"
#include "XS/XInterleavedGeoSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureStage.h"

ZEL_CLASS_RECORD(XUpdateTransparencyAction, "XUpdateTransparencyAction", CLSID_XUpdateTransparencyAction,
                 &g_XSUnit, 0);
XActionClass XUpdateTransparencyAction::s_Class(&s_XUpdateTransparencyAction_Record, XAction::StaticClass(),
                                                &ZelFactory<XUpdateTransparencyAction>);

ZEL_BEGIN_INTERFACE_MAP(XUpdateTransparencyAction)
ZEL_INTERFACE_ENTRY(IXUpdateTransparencyAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
constexpr uint32_t kModeMask = 0x6;
// Replaces only the mode bits and keeps the rest: flags 0x9 with mode 2 become 0xD, from which
// ModeOf reads 2 again.
uint32_t WithMode(uint32_t flags, uint32_t mode) { return (flags & ~kModeMask) | ((mode << 1) & kModeMask); }
uint32_t ModeOf(uint32_t flags) { return (flags & kModeMask) >> 1; }
// The variant list of a mode: opaque, translucent and cut-out in lists 0, 2 and 1.
uint32_t ListOf(uint32_t mode) { return mode == 0 ? 0u : mode == 2 ? 1u : 2u; }
XUpdateTransparencyAction* Self(XActionBase* action) { return static_cast<XUpdateTransparencyAction*>(action); }
}  // namespace

XUpdateTransparencyAction::XUpdateTransparencyAction() = default;
XUpdateTransparencyAction::~XUpdateTransparencyAction() = default;

void XUpdateTransparencyAction::ClearVariants() {
  for (auto& list : m_Variants) list.clear();
}
ZelResult XUpdateTransparencyAction::PreApply(XContainer*) {
  ClearVariants();
  return ZEL_OK;
}
// Drops the action's references, so a variant that no shape took is not kept alive until the next
// run.
ZelResult XUpdateTransparencyAction::PostApply(XContainer*) {
  ClearVariants();
  return ZEL_OK;
}

ZelResult XUpdateTransparencyAction::OnImage(XActionBase* action, XContainer* object) {
  auto* image = static_cast<XImage*>(object);
  // Translucent wins: once something earlier under the same parent has set mode 1, a later image
  // can't lower it, and its own alpha mode is not recomputed.
  if (Self(action)->m_Mode != 1) {
    image->UpdateAlphaMode();
    Self(action)->m_Mode = static_cast<int32_t>(image->GetAlphaMode());
  }
  return ZEL_OK;
}

ZelResult XUpdateTransparencyAction::OnBlendMode(XActionBase* action, XContainer* object) {
  auto* b = static_cast<XBlendModeGL*>(object);
  // A factor of one on either side lets the background or the source add in full, so the result
  // counts as translucent whatever the texture holds. Other factors leave the mode as it was.
  if (Self(action)->m_Force || b->GetDestFactor() == kBlendFactorOne || b->GetSourceFactor() == kBlendFactorOne)
    Self(action)->m_Mode = 1;
  return ZEL_OK;
}

ZelResult XUpdateTransparencyAction::OnColor4fSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XColor4fSet*>(object);
  int32_t mode = 0;
  // Stops at the first alpha that is not exactly 1; an empty set stays opaque.
  for (uint32_t i = 0; i < set->m_Color.GetCount() && !mode; ++i)
    if (!(set->m_Color[i].a == 1.0f)) mode = 1;  // a NaN alpha counts as translucent
  Self(action)->m_Mode = Self(action)->m_Force ? 1 : mode;
  return ZEL_OK;
}

ZelResult XUpdateTransparencyAction::OnColor4ubSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XColor4ubSet*>(object);
  int32_t mode = 0;
  // Alphas 254 and 255 both pass as opaque, so a value one step short of full does not force
  // blending; 253 is the first that does.
  for (uint32_t i = 0; i < set->m_Color.GetCount() && !mode; ++i)
    if (set->m_Color[i].a <= 253) mode = 1;
  Self(action)->m_Mode = Self(action)->m_Force ? 1 : mode;
  return ZEL_OK;
}

ZelResult XUpdateTransparencyAction::OnSimpleShader(XActionBase* action, XContainer* object) {
  // Starts from opaque so that the mode left by a previously visited object does not leak into
  // this shader.
  Self(action)->m_Mode = 0;
  const ZelResult r = XActionHandlers::OnSimpleShader(action, object);
  // After a failed traversal the mode may be incomplete, so the old flags stay.
  if (r >= 0) {
    auto* s = static_cast<XShader*>(object);
    s->SetFlags(WithMode(s->GetFlags(), Self(action)->Stored()));
  }
  return r;
}

ZelResult XUpdateTransparencyAction::OnGeoSet(XActionBase* action, XContainer* object) {
  Self(action)->m_Mode = 0;
  (void)XActionHandlers::OnGeoSet(action, object);
  auto* g = static_cast<XGeoSet*>(object);
  // Written even if the traversal failed, since its result is ignored; forcing is applied by
  // Stored.
  g->SetFlags(WithMode(g->GetFlags(), Self(action)->Stored()));
  return ZEL_OK;
}

ZelResult XUpdateTransparencyAction::OnInterleavedGeoSet(XActionBase* action, XContainer* object) {
  auto* g = static_cast<XInterleavedGeoSet*>(object);
  Self(action)->m_Mode = 0;
  const uint8_t* data = g->m_VertexData.GetData();
  const uint32_t size = g->m_VertexData.GetCount();
  // Offset of the alpha within the colour: the second byte for 4444, where it fills the upper four
  // bits, and the fourth for 4ub.
  const uint32_t at = g->GetColorFormat() == kColor4444 ? 1u : 3u;
  if (g->GetColorFormat() == kColor4444 || g->GetColorFormat() == kColor4ub)
    for (uint32_t i = 0; i < g->GetNumVertices(); ++i) {
      // Computed in 64 bits so that a large vertex count times the stride can't wrap and pass the
      // size test. With stride 16, colour offset 12 and 4ub colours, vertex 2 has its alpha at 32
      // + 12 + 3 = 47.
      const uint64_t byte = uint64_t(i) * g->GetStride() + g->GetColorOffset() + at;
      if (byte >= size) break;  // never read past the vertex data
      // For 4444 only an alpha of 15 is opaque: 0xEF holds 14 and is translucent, while 0xF0 and
      // above pass whatever the lower four bits are.
      if (g->GetColorFormat() == kColor4444 ? data[byte] < 0xF0 : data[byte] != 255) {
        Self(action)->m_Mode = 1;
        break;
      }
    }
  (void)XActionHandlers::OnGeoSet(action, object);
  g->SetFlags(WithMode(g->GetFlags(), Self(action)->Stored()));
  return ZEL_OK;
}

ZelResult XUpdateTransparencyAction::OnMultiTexFont(XActionBase* action, XContainer* object) {
  Self(action)->m_Mode = 0;
  const ZelResult r = XActionHandlers::OnMultiTexFont(action, object);
  if (r >= 0) {
    auto* s = static_cast<XShader*>(object);
    s->SetFlags(WithMode(s->GetFlags(), Self(action)->Stored()));
  }
  return r;
}

ZelResult XUpdateTransparencyAction::OnMultiTexFontPage(XActionBase* action, XContainer* object) {
  auto* page = static_cast<XMultiTexFontPage*>(object);
  Self(action)->m_Mode = 0;
  // Only the page's texture is visited; a page without one is opaque unless forced.
  const ZelResult r = page->GetTexture() ? XActionHandlers::Dispatch(action, page->GetTexture()) : ZEL_OK;
  if (r >= 0) page->SetFlags(WithMode(page->GetFlags(), Self(action)->Stored()));
  return r;
}

ZelResult XUpdateTransparencyAction::OnShape(XActionBase* action, XContainer* object) {
  XUpdateTransparencyAction* self = Self(action);
  auto* shape = static_cast<XShape*>(object);
  XShader* shader = shape->GetShader();
  uint32_t s = 0, g = 0;
  self->m_Mode = 0;
  // Read before the shader is dispatched, because its handler overwrites these bits; the
  // convergence test below needs the earlier mode.
  const uint32_t before = shader ? ModeOf(shader->GetFlags()) : 0;
  if (shader) {
    (void)XActionHandlers::Dispatch(action, shader);
    s = static_cast<uint32_t>(self->m_Mode);
    if (shader->GetClass()->IsKindOf(XMultiTexShader::StaticClass())) {
      // For a multi-texture shader the geometry is not visited, and the shader's mode alone
      // decides.
      g = s;
    } else {
      self->m_Mode = 0;
      if (shape->GetGeometry()) (void)XActionHandlers::Dispatch(action, shape->GetGeometry());
      g = static_cast<uint32_t>(self->m_Mode);
    }
  }
  // Translucent outranks cut-out, which outranks opaque: 2 and 1 give 1, 2 and 0 give 2. A shape
  // without a shader gets 0 unless forced.
  uint32_t n = (s == 1 || g == 1) ? 1u : (s == 2 || g == 2) ? 2u : 0u;
  if (self->m_Force) n = 1;
  shape->SetFlags(WithMode(shape->GetFlags(), n));
  if (!shader || !shader->GetClass()->IsKindOf(XSimpleShader::StaticClass())) return ZEL_OK;
  auto* simple = static_cast<XSimpleShader*>(shader);
  // Read again because the dispatch above has just reclassified the shader.
  const uint32_t c = ModeOf(simple->GetFlags());
  if (c == n) return ZEL_OK;
  // A copy made for this mode by an earlier run is reclassified by its texture like any
  // shader; it keeps the mode it was made for, so that runs converge instead of copying anew.
  if (before == n && !self->m_Force) {
    // For example, a copy with an opaque texture made for translucent geometry comes back as 0;
    // before and n are both 1, so it is set to 1 again.
    simple->SetFlags(WithMode(simple->GetFlags(), n));
    return ZEL_OK;
  }
  // Mode 3 has no list of its own; ListOf would file it with the translucent shaders. Past this
  // point c and n differ and lie in 0 to 2, so from and to are different lists.
  if (c == 3 || n == 3) return ZEL_E_FAIL;
  std::vector<ZelPtr<XSimpleShader>>& from = self->m_Variants[ListOf(c)];
  std::vector<ZelPtr<XSimpleShader>>& to = self->m_Variants[ListOf(n)];
  // The same index in each list means the same family, so a second shape that needs this shader in
  // mode n takes the copy made for the first.
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i].Get() == simple && i < to.size() && to[i]) {
      shape->SetShader(to[i].Get());
      return ZEL_OK;
    }
  // A new family: the shader in its own list, a copy in each of the two other modes.
  from.emplace_back(simple);
  const uint32_t modes[3] = {0, 2, 1};
  for (uint32_t mode : modes) {
    // The shader itself already stands in this list as the family's entry.
    if (ListOf(mode) == ListOf(c)) continue;
    ZelPtr<XSimpleShader> copy;
    if (ZelIUnknown* made = ZelCreateInstance(CLSID_XSimpleShader))
      copy = static_cast<XSimpleShader*>(static_cast<XContainer*>(made));
    if (copy) {
      XContainer::CopyFields(copy.Get(), simple);
      // Set after the copy, so that the copied fields can't overwrite the new mode.
      copy->SetFlags(WithMode(copy->GetFlags(), mode));
    }
    // Pushed even when creation failed and copy is empty: each list must grow by one per family,
    // or the indexes would stop matching.
    self->m_Variants[ListOf(mode)].push_back(copy);
  }
  // The shape keeps a reference on its new shader; the old one may go with it.
  ZelPtr<XSimpleShader> keep(simple);
  // The last entry is the copy just added for mode n. If it could not be created, the shape keeps
  // its old shader.
  if (to.back()) shape->SetShader(to.back().Get());
  return ZEL_OK;
}

XComponentData* XUpdateTransparencyAction::MethodsRecord() {
  // Interleaved sets have their own entry because their alphas lie inside the vertex data and must
  // be scanned there. The null entry ends the table.
  static const XActionBindingRecordEntry kEntries[] = {
      {&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
      {&CLSID_XSimpleShader, &OnSimpleShader, 1, 0},
      {&CLSID_XImage, &OnImage, 1, 0},
      {&CLSID_XGeoSet, &OnGeoSet, 1, 0},
      {&CLSID_XInterleavedGeoSet, &OnInterleavedGeoSet, 1, 0},
      {&CLSID_XColor4fSet, &OnColor4fSet, 1, 0},
      {&CLSID_XColor4ubSet, &OnColor4ubSet, 1, 0},
      {&CLSID_XShape, &OnShape, 1, 0},
      {&CLSID_XMultiTexFont, &OnMultiTexFont, 1, 0},
      {&CLSID_XMultiTexFontPage, &OnMultiTexFontPage, 1, 0},
      {&CLSID_XBlendModeGL, &OnBlendMode, 1, 0},
      {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XUpdateTransparencyAction_Methods", CLSID_XUpdateTransparencyAction, kEntries);
  return &record;
}
