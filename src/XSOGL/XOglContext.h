// The GL context the draw action issues its calls on: an SDL GL context with its own shadow of
// the GL state, the window or surface it draws into, and the viewport it was given. Attaching a
// native context makes it current, fills the GL table, probes the extensions once and sets the
// renderer's default GL state.
#pragma once
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XS/IXRenderContext.h"
#include "XSOGL/XOglPlatform.h"
#include "XSOGL/XSOglIds.h"
#include "XSOGL/Xgl.h"

class IXOglRenderSurface;
class IXOglWindow;

class IXOglRenderContext : public IXRenderContext {
 public:
  // Keeps the native context and makes it current, then sets the default GL state; 0x80000008
  // (no GL call made) without one, or when it cannot be made current.
  virtual ZelResult AttachNativeContext(SDL_GLContext context) = 0;
  virtual SDL_GLContext GetNativeContext() = 0;
  // The context's own shadow of the GL state.
  virtual XglState* GetShadowState() = 0;
};

class XOglContext : public ZelObject<IXOglRenderContext, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XOglContext)
  ZEL_DECLARE_CLASS(XOglContext, ZelClass)

 public:
  XOglContext();
  // With a native context: every GL name the handle manager tracks is deleted first.
  ~XOglContext() override;

  ZelResult AttachTarget(IXRenderTarget* target) override;
  // SDL_GL_MakeCurrent with the window target's window (or the window SDL has current when
  // there is no window target); the GL table and the extension flags are read on the first
  // call, and the context's shadow state becomes the one in use.
  ZelResult MakeCurrent() override;
  ZelResult ReleaseCurrent() override;
  ZelResult SetSwapBuffers(bool) override { return ZEL_OK; }
  IXRenderTarget* GetTarget() override;
  ZelResult BeginFrame() override { return ZEL_OK; }
  ZelResult EndFrame() override { return ZEL_OK; }
  bool IsContextLost() override { return false; }
  ZelResult Clear(uint32_t mask) override;
  ZelResult SetClearColor(const XColor4f* color) override;
  ZelResult GetClearColor(XColor4f* out) override;
  ZelResult SetClearDepth(float depth) override;
  float GetClearDepth() override;
  ZelResult SetClearStencil(int32_t value) override;
  int32_t GetClearStencil() override;
  ZelResult SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
  ZelResult GetViewport(int32_t* x, int32_t* y, int32_t* width, int32_t* height) override;
  ZelResult SetProjectionMatrix(const XMatrix4* matrix) override;
  ZelResult GetProjectionMatrix(XMatrix4* out) override;
  ZelResult SetModelViewMatrix(const XMatrix4* matrix) override;
  ZelResult GetModelViewMatrix(XMatrix4* out) override;
  ZelResult GetFrameBuffer() override { return ZEL_OK; }
  ZelResult Reset() override { return ZEL_OK; }
  ZelResult AttachNativeContext(SDL_GLContext context) override;
  SDL_GLContext GetNativeContext() override { return m_Native; }
  XglState* GetShadowState() override { return &m_Shadow; }

 private:
  // Depth testing, a colour and depth clear, MakeCurrent and the default GL state: the end of
  // both attach operations.
  ZelResult FinishAttach();
  void SetDefaultState();

  ZelPtr<IXOglWindow> m_WindowTarget;
  ZelPtr<IXOglRenderSurface> m_SurfaceTarget;
  SDL_GLContext m_Native = nullptr;
  int32_t m_Viewport[4] = {0, 0, 0, 0};
  XglState m_Shadow;
  bool m_TargetIsSurface = false;
  bool m_ExtensionsRead = false;
};
