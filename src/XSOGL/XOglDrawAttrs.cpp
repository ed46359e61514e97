/*
 * Translates render-state attributes (material, tests, blending, culling, raster settings) into
 * fixed-function OpenGL calls. Each handler casts the object it is given without a check, so it
 * must be bound to exactly the class it casts to. On/off switches go through XglEnable and
 * XglDisable, values through the table returned by Xgl(). A setting with no GL counterpart is
 * skipped or replaced by a fallback, and the handlers still return ZEL_OK. GL state persists
 * between calls, so whatever a handler leaves alone stays in force for later draws.
 */
#include "XSOGL/XOglDrawAttrs.h"

#include <iterator>

#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XFillMode.h"
#include "XS/XLineStipple.h"
#include "XS/XLineWidth.h"
#include "XS/XMaterial.h"
#include "XS/XPointSize.h"
#include "XS/XPolygonOffset.h"
#include "XS/XScissorMode.h"
#include "XS/XShadeMode.h"
#include "XS/XStencilTest.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/XOglExtensions.h"
#include "XSOGL/Xgl.h"

namespace XOglDrawAttrs {

namespace {
// The cast is unchecked; the cull and fill handlers use it to read the action's force switches.
XOglDrawAction* Self(XActionBase* action) { return static_cast<XOglDrawAction*>(action); }

// Relies on GL's eight comparison constants being consecutive from GL_NEVER (0x200) to GL_ALWAYS
// (0x207): 3 gives 0x203, GL_LEQUAL. The mask keeps the result a valid enum, so 8 wraps round to
// GL_NEVER.
GLenum Compare(uint32_t f) { return GL_NEVER + (f & 7u); }

// The operation is an index, so the table order must match the attribute's numbering; values past
// the end leave the stencil buffer unchanged.
GLenum Stencil(uint32_t op) {
  static constexpr GLenum kOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP,
                                    GL_DECR_WRAP};
  return op < std::size(kOps) ? kOps[op] : GL_KEEP;
}

// Zero to SrcAlphaSaturate have a GL factor; MinusOne and values past it do not.
bool HasFactor(uint32_t f) { return f <= kBlendFactorSrcAlphaSaturate; }
// Indexed by blend factor, so the order must follow the enum. Callers test HasFactor first,
// because the GL_ONE fallback would otherwise hide an unsupported factor.
GLenum Factor(uint32_t f) {
  static constexpr GLenum kFactors[] = {GL_ZERO,
                                        GL_ONE,
                                        GL_DST_COLOR,
                                        GL_ONE_MINUS_DST_COLOR,
                                        GL_SRC_COLOR,
                                        GL_ONE_MINUS_SRC_COLOR,
                                        GL_SRC_ALPHA,
                                        GL_ONE_MINUS_SRC_ALPHA,
                                        GL_DST_ALPHA,
                                        GL_ONE_MINUS_DST_ALPHA,
                                        GL_SRC_ALPHA_SATURATE};
  return f < std::size(kFactors) ? kFactors[f] : GL_ONE;
}

// GL reads four consecutive floats, so the colour is copied into an array rather than relying on
// the layout of XColor4f.
void Colorv(GLenum name, const XColor4f& c) {
  const GLfloat v[4] = {c.r, c.g, c.b, c.a};
  Xgl().Materialfv(GL_FRONT_AND_BACK, name, v);
}

// The GL polygon mode of a fill mode; 0 for Invalid and values past the table.
GLenum Polygon(uint32_t mode) {
  switch (mode) {
    case kFillModePoint:
      return GL_POINT;
    case kFillModeWireFrame:
      return GL_LINE;
    case kFillModeSolid:
      return GL_FILL;
    default:
      return 0;
  }
}
}  // namespace

ZelResult OnMaterial(XActionBase*, XContainer* object) {
  auto* m = static_cast<XMaterial*>(object);
  const XglTable& gl = Xgl();
  gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, m->GetPower());
  Colorv(GL_DIFFUSE, *m->GetDiffuse());
  Colorv(GL_AMBIENT, *m->GetAmbient());
  Colorv(GL_SPECULAR, *m->GetSpecular());
  Colorv(GL_EMISSION, *m->GetEmissive());
  // GL can track the vertex colour with a single mode, so the first match wins: ambient with
  // diffuse, then ambient, diffuse, specular, emissive. With diffuse and specular both taken from
  // the vertex, only diffuse follows it.
  GLenum mode = 0;
  const bool ambient = m->GetAmbientSource() != kMaterialColorSourceMaterial;
  const bool diffuse = m->GetDiffuseSource() != kMaterialColorSourceMaterial;
  if (ambient && diffuse)
    mode = GL_AMBIENT_AND_DIFFUSE;
  else if (ambient)
    mode = GL_AMBIENT;
  else if (diffuse)
    mode = GL_DIFFUSE;
  else if (m->GetSpecularSource() != kMaterialColorSourceMaterial)
    mode = GL_SPECULAR;
  else if (m->GetEmissiveSource() != kMaterialColorSourceMaterial)
    mode = GL_EMISSION;
  if (mode) {
    // The mode is chosen before the switch goes on, because enabling copies the current colour at
    // once into whichever parameter is then selected.
    gl.ColorMaterial(GL_FRONT_AND_BACK, mode);
    XglEnable(kXglColorMaterial);
  } else {
    XglDisable(kXglColorMaterial);
  }
  XGL_CHECK("XOglDrawAttrs");
  return ZEL_OK;
}

ZelResult OnAlphaTest(XActionBase*, XContainer* object) {
  auto* a = static_cast<XAlphaTest*>(object);
  if (a->GetEnable()) {
    XglEnable(kXglAlphaTest);
    Xgl().AlphaFunc(Compare(a->GetCompareFunction()), a->GetRefValue());
  } else {
    XglDisable(kXglAlphaTest);
  }
  return ZEL_OK;
}

ZelResult OnStencilTest(XActionBase*, XContainer* object) {
  auto* s = static_cast<XStencilTest*>(object);
  const XglTable& gl = Xgl();
  if (s->GetEnable()) {
    XglEnable(kXglStencilTest);
    gl.StencilFunc(Compare(s->GetCompareFunction()), s->GetRefValue(), s->GetTestMask());
    gl.StencilOp(Stencil(s->GetFailOp()), Stencil(s->GetDepthFailOp()), Stencil(s->GetDepthPassOp()));
  } else {
    XglDisable(kXglStencilTest);
    (void)gl.GetError();  // read and discarded: a context without a stencil buffer may complain
  }
  return ZEL_OK;
}

ZelResult OnDepthTest(XActionBase*, XContainer* object) {
  auto* d = static_cast<XDepthTest*>(object);
  if (d->GetEnable()) {
    XglEnable(kXglDepthTest);
    Xgl().DepthFunc(Compare(d->GetCompareFunction()));
    // The depth range is set only here, so disabling the test leaves the last range mapping
    // depths.
    Xgl().DepthRange(d->GetNearZ(), d->GetFarZ());
  } else {
    XglDisable(kXglDepthTest);
  }
  return ZEL_OK;
}

ZelResult OnZBufferWriteEnable(XActionBase*, XContainer* object) {
  // GL writes no depth while the depth test is off, whatever this mask says. The mask also governs
  // depth clears, so a false value left behind blocks them.
  Xgl().DepthMask(static_cast<XZBufferWriteEnable*>(object)->GetEnable() ? GL_TRUE : GL_FALSE);
  return ZEL_OK;
}

ZelResult OnShadeMode(XActionBase*, XContainer* object) {
  // Phong has no fixed-function counterpart: smooth is the nearest; Invalid changes nothing.
  switch (static_cast<XShadeMode*>(object)->GetShadeMode()) {
    case kShadeModeFlat:
      Xgl().ShadeModel(GL_FLAT);
      break;
    case kShadeModeSmooth:
    case kShadeModePhong:
      Xgl().ShadeModel(GL_SMOOTH);
      break;
    default:
      break;
  }
  return ZEL_OK;
}

ZelResult OnCullFace(XActionBase* action, XContainer* object) {
  const CullMode mode = static_cast<XCullFace*>(object)->GetCullMode();
  // The action's switch is tested before the mode, so it overrides even the ForceFront and
  // ForceBack modes.
  if (mode == kCullModeOff || Self(action)->m_ForceNoCull) {
    XglDisable(kXglCullFace);
    return ZEL_OK;
  }
  GLenum face = 0;
  switch (mode) {
    case kCullModeFront:
    case kCullModeForceFront:
      face = GL_FRONT;
      break;
    case kCullModeBack:
    case kCullModeForceBack:
      face = GL_BACK;
      break;
    default:
      return ZEL_OK;  // no GL counterpart: the state stays as it is
  }
  XglEnable(kXglCullFace);
  Xgl().CullFace(face);
  return ZEL_OK;
}

ZelResult OnFillMode(XActionBase* action, XContainer* object) {
  // Forced line drawing replaces the attribute's mode entirely, even an invalid one that would
  // otherwise change nothing.
  const GLenum mode = Self(action)->m_ForceLineDraw ? GL_LINE : Polygon(static_cast<XFillMode*>(object)->GetFillMode());
  if (mode) Xgl().PolygonMode(GL_FRONT_AND_BACK, mode);
  return ZEL_OK;
}

ZelResult OnPointSize(XActionBase*, XContainer* object) {
  Xgl().PointSize(static_cast<XPointSize*>(object)->GetPointSize());
  return ZEL_OK;
}

ZelResult OnLineWidth(XActionBase*, XContainer* object) {
  Xgl().LineWidth(static_cast<XLineWidth*>(object)->GetLineWidth());
  return ZEL_OK;
}

ZelResult OnLineStipple(XActionBase*, XContainer* object) {
  auto* s = static_cast<XLineStipple*>(object);
  // Pattern bits are used from the lowest up, each repeated by the factor: 0x00FF with factor 2
  // draws 16 fragments, then skips 16.
  Xgl().LineStipple(s->GetRepeatFactor(), s->GetPattern());
  return ZEL_OK;
}

ZelResult OnBlendModeGL(XActionBase*, XContainer* object) {
  auto* b = static_cast<XBlendModeGL*>(object);
  const uint32_t s = b->GetSourceFactor(), d = b->GetDestFactor();
  const XglTable& gl = Xgl();
  const bool equations = XOglHasExtension(kExtBlendMinmax);
  // A factor of minus one is expressed by subtraction, which needs both extensions; without them
  // blending is turned off and the shape draws opaque.
  if (s == kBlendFactorMinusOne || d == kBlendFactorMinusOne) {
    if (!equations || !XOglHasExtension(kExtBlendSubtract)) {
      XglDisable(kXglBlend);
      return ZEL_OK;
    }
    XglEnable(kXglBlend);
    if (s == kBlendFactorMinusOne) {
      // The result is destination times its factor minus source: with destination factor One,
      // source 0.25 over 0.75 gives 0.5. If both factors are MinusOne this branch wins and the
      // destination's falls back to GL_ONE.
      gl.BlendFunc(GL_ONE, HasFactor(d) ? Factor(d) : GL_ONE);
      gl.BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    } else {
      // The mirror case: source times its factor minus destination, with GL clamping negative
      // results to zero in fixed-point colour buffers.
      gl.BlendFunc(HasFactor(s) ? Factor(s) : GL_ONE, GL_ONE);
      gl.BlendEquation(GL_FUNC_SUBTRACT);
    }
    return ZEL_OK;
  }
  // Source times one plus destination times zero is just the source, so blending can be off.
  if (s == kBlendFactorOne && d == kBlendFactorZero) {
    XglDisable(kXglBlend);
    return ZEL_OK;
  }
  if (!HasFactor(s) || !HasFactor(d)) return ZEL_OK;  // no GL counterpart: the state stays
  XglEnable(kXglBlend);
  // Undoes a subtract equation left by an earlier MinusOne mode, which would otherwise persist and
  // corrupt ordinary blending.
  if (equations) gl.BlendEquation(GL_FUNC_ADD);
  gl.BlendFunc(Factor(s), Factor(d));
  return ZEL_OK;
}

ZelResult OnPolygonOffset(XActionBase*, XContainer* object) {
  auto* p = static_cast<XPolygonOffset*>(object);
  XglEnable(kXglPolygonOffsetFill);
  // GL adds the slope scale times the polygon's depth slope, plus the offset times the smallest
  // resolvable depth step; two zeros therefore shift nothing although the switch is on.
  Xgl().PolygonOffset(p->GetZSlopeScale(), p->GetZOffset());
  return ZEL_OK;
}

ZelResult OnScissorMode(XActionBase*, XContainer* object) {
  auto* s = static_cast<XScissorMode*>(object);
  if (s->GetEnable()) {
    XglEnable(kXglScissorTest);
    // GL measures the rectangle from the window's lower-left corner, hence the bottom edge. A
    // negative width or height raises GL_INVALID_VALUE and keeps the previous rectangle.
    Xgl().Scissor(static_cast<GLint>(s->GetLeft()), static_cast<GLint>(s->GetBottom()),
                  static_cast<GLsizei>(s->GetWidth()), static_cast<GLsizei>(s->GetHeight()));
  } else {
    XglDisable(kXglScissorTest);
  }
  return ZEL_OK;
}

}  // namespace XOglDrawAttrs
