/*
 * Binds a native GL context to a window or an off-screen surface and sets the state the renderer
 * starts from. Both attach calls end in FinishAttach, which makes the context current, clears the
 * target and applies the defaults. The context owns a shadow of the GL state, and the process-wide
 * current-state pointer refers to it between MakeCurrent and ReleaseCurrent. The remaining methods
 * are thin calls on whichever context is current, so MakeCurrent has to come first.
 */
#include "XSOGL/XOglContext.h"

#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XMath/XMatrix4.h"
#include "XMath/XValueTypes.h"
#include "XSOGL/XOglApiResourceManager.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/XOglExtensions.h"
#include "XSOGL/XOglQuery.h"
#include "XSOGL/XOglRenderSurface.h"
#include "XSOGL/XOglWindow.h"
#include "XSOGL/XSOglUnit.h"

ZEL_CLASS_RECORD(XOglContext, "XOglContext", CLSID_XOglContext, &g_XSOglUnit, 0);
ZelClass XOglContext::s_Class(&s_XOglContext_Record, nullptr, &ZelFactory<XOglContext>, kZelCategoryPlain,
                              nullptr);

ZEL_BEGIN_INTERFACE_MAP(XOglContext)
ZEL_INTERFACE_ENTRY(IXOglRenderContext)
ZEL_INTERFACE_ENTRY(IXRenderContext)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XOglContext::XOglContext() { XglResetState(&m_Shadow); }

XOglContext::~XOglContext() {
  // The tracked names are let go while m_Native is still set, because GL names mean nothing
  // without their context.
  if (m_Native) {
    auto* service = Zelmo::GetInstance()->FindService(CLSID_XOglApiResourceManager);
    if (service) static_cast<IXOglApiResourceManager*>(service)->ReleaseAll();
    XOglDrawAction::ReleaseScreenCopyTexture();
    m_Native = nullptr;
  }
  // The global pointer refers to a member of this object and would dangle after destruction.
  // Another context's shadow is left in place.
  if (XglCurrentState() == &m_Shadow) XglSetCurrentState(nullptr);
  m_SurfaceTarget.Reset();
  m_WindowTarget.Reset();
}

ZelResult XOglContext::MakeCurrent() {
  if (!m_Native) return ZEL_E_FAIL;
  const XOglPlatform& sdl = XOglPlatformCalls();
  SDL_Window* window = m_WindowTarget ? m_WindowTarget->GetNativeWindow() : nullptr;
  // Without a window target, as when a context was attached directly, the window SDL has current
  // is used.
  if (!window) window = sdl.GetCurrentWindow();
  if (sdl.MakeCurrent(window, m_Native) != 0) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "OpenGL: the context could not be made current: %s\n", SDL_GetError());
    return ZEL_E_FAIL;
  }
  // From here on the resource manager deletes GL names directly on this thread; other threads
  // queue theirs.
  XglMarkContextThread();
  XglSetCurrentState(&m_Shadow);
  // Runs once per native context: the attach calls clear the flag when the context changes. It has
  // to follow the SDL call above, since extensions can only be read from a current context.
  if (!m_ExtensionsRead) {
    // The entry points are the same for every context of the process: they are looked up once,
    // unless a table of the tests' own is in force.
    if (&Xgl() == &XglNullTable() && !XglLoadTable(sdl.GetProcAddress)) return ZEL_E_FAIL;
    XOglReadExtensions();
    m_ExtensionsRead = true;
  }
  return ZEL_OK;
}

ZelResult XOglContext::ReleaseCurrent() {
  if (XglCurrentState() == &m_Shadow) XglSetCurrentState(nullptr);
  // For a surface only the shadow is let go, and the native context stays current.
  if (!m_TargetIsSurface) XOglPlatformCalls().MakeCurrent(nullptr, nullptr);
  return ZEL_OK;
}

IXRenderTarget* XOglContext::GetTarget() {
  if (m_TargetIsSurface) return m_SurfaceTarget.Get();
  return m_WindowTarget.Get();
}

// Takes a context made elsewhere, with no target needed. If it cannot be made current, m_Native
// returns to null, so later MakeCurrent calls fail early.
ZelResult XOglContext::AttachNativeContext(SDL_GLContext context) {
  if (!context) return ZEL_E_FAIL;
  m_Native = context;
  m_ExtensionsRead = false;
  // A fresh context: GL has every array and texture target off, which the shadow now says.
  XglResetState(&m_Shadow);
  const ZelResult r = MakeCurrent();
  if (r < 0) {
    m_Native = nullptr;
    return r;
  }
  XglForget();
  return FinishAttach();
}

// Accepts a target that answers either the window or the surface interface, with the window asked
// first. A window brings its own native context, while a surface draws with the one already held,
// so a window or a native context must be attached before a surface.
ZelResult XOglContext::AttachTarget(IXRenderTarget* target) {
  if (!target) return ZEL_E_FAIL;
  if (ZelPtr<IXOglWindow> window = XOglQuery<IXOglWindow>(target, IID_IXOglWindow)) {
    m_WindowTarget = window;
    m_TargetIsSurface = false;
  } else if (ZelPtr<IXOglRenderSurface> surface = XOglQuery<IXOglRenderSurface>(target, IID_IXOglRenderSurface)) {
    m_SurfaceTarget = surface;
    m_TargetIsSurface = true;
  } else {
    return ZEL_E_FAIL;
  }
  if (!m_TargetIsSurface) {
    SDL_GLContext native = m_WindowTarget->GetCGLContext();
    if (!native) {
      m_WindowTarget.Reset();
      m_SurfaceTarget.Reset();
      return ZEL_E_FAIL;
    }
    // Attaching a window with the same native context keeps the shadow and the extension data,
    // which still describe it. A different context starts with GL's defaults, so both are renewed.
    if (native != m_Native) {
      m_Native = native;
      m_ExtensionsRead = false;
      XglResetState(&m_Shadow);
    }
  } else {
    int32_t w = 0, h = 0;
    (void)m_SurfaceTarget->GetSize(&w, &h);
    if (!m_Native) return ZEL_E_FAIL;
  }
  return FinishAttach();
}

// Also runs when the same context is attached again, so each successful attach clears colour and
// depth and puts the default state back.
ZelResult XOglContext::FinishAttach() {
  const ZelResult r = MakeCurrent();
  if (r < 0) return r;
  Xgl().Enable(GL_DEPTH_TEST);
  (void)Clear(kClearColor | kClearDepth);
  SetDefaultState();
  return ZEL_OK;
}

void XOglContext::SetDefaultState() {
  const XglTable& gl = Xgl();
  XglInit();
  gl.Disable(GL_CULL_FACE);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  gl.Disable(GL_STENCIL_TEST);
  (void)gl.GetError();  // whatever is pending belongs to no call of ours
  gl.Enable(GL_DEPTH_TEST);
  // Fragments of equal depth pass, so a further pass over the same geometry is not rejected by its
  // own depth values.
  gl.DepthFunc(GL_LEQUAL);
  gl.Disable(GL_ALPHA_TEST);
  // GL then adds the specular colour after texturing, so a dark texture does not dim the
  // highlights.
  gl.LightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
}

// Translates the engine's mask into GL's bits and clears all the chosen buffers in one call. A
// mask with none of the three bits clears nothing.
ZelResult XOglContext::Clear(uint32_t mask) {
  GLbitfield bits = 0;
  if (mask & kClearColor) bits |= GL_COLOR_BUFFER_BIT;
  if (mask & kClearDepth) bits |= GL_DEPTH_BUFFER_BIT;
  if (mask & kClearStencil) bits |= GL_STENCIL_BUFFER_BIT;
  const XglTable& gl = Xgl();
  // GL leaves the depth buffer untouched while depth writes are off. Writes are therefore turned
  // on for the clear and put back as they were: if a transparent pass had them off, they are off
  // again afterwards.
  if (mask & kClearDepth) {
    GLboolean writes = GL_TRUE;
    gl.GetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    gl.DepthMask(GL_TRUE);
    gl.Clear(bits);
    gl.DepthMask(writes);
  } else {
    gl.Clear(bits);
  }
  return ZEL_OK;
}

ZelResult XOglContext::SetClearColor(const XColor4f* color) {
  if (!color) return ZEL_E_POINTER;
  Xgl().ClearColor(color->r, color->g, color->b, color->a);
  return ZEL_OK;
}

ZelResult XOglContext::GetClearColor(XColor4f* out) {
  if (!out) return ZEL_E_POINTER;
  GLfloat c[4] = {0, 0, 0, 0};
  // The value is read back from GL, as no copy is kept here, so the call needs a current context.
  Xgl().GetFloatv(GL_COLOR_CLEAR_VALUE, c);
  *out = {c[0], c[1], c[2], c[3]};
  return ZEL_OK;
}

// GL clamps the value to 0-1, so after setting 2 GetClearDepth gives 1.
ZelResult XOglContext::SetClearDepth(float depth) {
  Xgl().ClearDepth(depth);
  return ZEL_OK;
}

float XOglContext::GetClearDepth() {
  GLfloat d = 0.0f;
  Xgl().GetFloatv(GL_DEPTH_CLEAR_VALUE, &d);
  return d;
}

ZelResult XOglContext::SetClearStencil(int32_t value) {
  Xgl().ClearStencil(value);
  return ZEL_OK;
}

int32_t XOglContext::GetClearStencil() {
  GLint s = 0;
  Xgl().GetIntegerv(GL_STENCIL_CLEAR_VALUE, &s);
  return s;
}

// Keeps a copy for GetViewport, which therefore needs no GL query but does not see a viewport set
// directly through GL.
ZelResult XOglContext::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  m_Viewport[0] = x;
  m_Viewport[1] = y;
  m_Viewport[2] = width;
  m_Viewport[3] = height;
  Xgl().Viewport(x, y, width, height);
  return ZEL_OK;
}

ZelResult XOglContext::GetViewport(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  if (x) *x = m_Viewport[0];
  if (y) *y = m_Viewport[1];
  if (width) *width = m_Viewport[2];
  if (height) *height = m_Viewport[3];
  return ZEL_OK;
}

ZelResult XOglContext::SetProjectionMatrix(const XMatrix4* matrix) {
  if (!matrix) return ZEL_E_POINTER;
  const XglTable& gl = Xgl();
  gl.MatrixMode(GL_PROJECTION);
  // GL reads sixteen consecutive floats starting at m11. Nothing is transposed, so the matrix must
  // already be laid out in GL's order.
  gl.LoadMatrixf(&matrix->m11);
  // Leaves the model-view stack selected, so matrix calls that follow do not change the projection
  // by mistake.
  gl.MatrixMode(GL_MODELVIEW);
  return ZEL_OK;
}

ZelResult XOglContext::GetProjectionMatrix(XMatrix4* out) {
  if (!out) return ZEL_E_POINTER;
  Xgl().GetFloatv(GL_PROJECTION_MATRIX, &out->m11);
  return ZEL_OK;
}

ZelResult XOglContext::SetModelViewMatrix(const XMatrix4* matrix) {
  if (!matrix) return ZEL_E_POINTER;
  Xgl().MatrixMode(GL_MODELVIEW);
  Xgl().LoadMatrixf(&matrix->m11);
  return ZEL_OK;
}

ZelResult XOglContext::GetModelViewMatrix(XMatrix4* out) {
  if (!out) return ZEL_E_POINTER;
  // Writes sixteen floats from m11 on, in the same layout SetModelViewMatrix loads, so a matrix
  // read here can be passed back unchanged.
  Xgl().GetFloatv(GL_MODELVIEW_MATRIX, &out->m11);
  return ZEL_OK;
}
