// The window the renderer draws into: an SDL window (which is also its view) and the GL
// context made for it. Sizing and full-screen switching touch the native window only, through
// a hook the platform layer installs to run them on its main thread; by default they run at
// once.
#pragma once
#include <functional>

#include "XBase/ZelClass.h"
#include "XSOGL/IXRenderTarget.h"
#include "XSOGL/XOglPlatform.h"

class IXOglRenderContext;

class IXOglWindow : public IXWindowSurface {
 public:
  // The GL context to make current for drawing into this window: that of the window's context
  // object, else the one SDL has current on this window; null when there is none.
  virtual SDL_GLContext GetCGLContext() = 0;
  virtual ZelResult SetNativeHandles(SDL_Window* window, SDL_Window* view) = 0;
  // Not counted.
  virtual ZelResult SetContext(IXOglRenderContext* context) = 0;
  // Whether the native window is full screen (false without one).
  virtual bool IsFullScreen() = 0;
  virtual int32_t GetWidth() = 0;
  virtual int32_t GetHeight() = 0;
  virtual SDL_Window* GetNativeWindow() = 0;
};

class XOglWindow : public ZelObject<IXOglWindow, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XOglWindow)
  ZEL_DECLARE_CLASS(XOglWindow, ZelClass)

 public:
  using MainThreadPoster = std::function<void(std::function<void()> job)>;
  // The platform layer's hook: runs a job on its main thread. Empty: jobs run at once.
  static void SetMainThreadPoster(MainThreadPoster poster);

  XOglWindow() = default;
  ~XOglWindow() override = default;

  IXScreen* GetScreen() override { return m_Screen; }
  ZelResult TargetReservedA() override { return ZEL_OK; }
  // The drawable size in pixels ((0, 0) without a view).
  ZelResult GetSize(int32_t* width, int32_t* height) override;
  ZelResult TargetReservedB() override { return ZEL_E_NOTIMPL; }
  // Reads the buffer being drawn (the back buffer before the swap, or the bound frame buffer);
  // 0x80000008 without a GL context for the window.
  ZelResult ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, XImage* image) override;
  ZelResult Create(IXScreen* screen, const char* title, int32_t x, int32_t y, int32_t width, int32_t height,
                   IXDisplayMode* mode, bool fullScreen, uint32_t flag) override;
  // Stores the size; then, windowed, sizes the window (pixels to window units) centred on its
  // display and raises it. Full screen the view follows the display and nothing is sized.
  ZelResult SetSize(int32_t width, int32_t height) override;
  ZelResult GetPosition(int32_t* x, int32_t* y) override;
  ZelResult SetPosition(int32_t x, int32_t y) override;
  ZelResult Flip() override { return ZEL_OK; }
  // Stores the size and switches desktop full screen on or off.
  ZelResult ToggleFullScreen(int32_t width, int32_t height) override;
  SDL_GLContext GetCGLContext() override;
  ZelResult SetNativeHandles(SDL_Window* window, SDL_Window* view) override;
  ZelResult SetContext(IXOglRenderContext* context) override {
    m_Context = context;
    return ZEL_OK;
  }
  bool IsFullScreen() override;
  int32_t GetWidth() override { return m_Width; }
  int32_t GetHeight() override { return m_Height; }
  SDL_Window* GetNativeWindow() override { return m_Window; }

 private:
  IXScreen* m_Screen = nullptr;             // not counted
  IXOglRenderContext* m_Context = nullptr;  // not counted
  SDL_Window* m_Window = nullptr;
  SDL_Window* m_View = nullptr;
  int32_t m_Width = 0;
  int32_t m_Height = 0;
  bool m_FullScreen = true;
};
