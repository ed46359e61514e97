// Opens a hidden SDL window with a fixed-function GL context on Mesa's software renderer and
// hands its handles to the OpenGL classes, as the display creation of the render manager will:
// shared by the GL tests and the benchmark. SDL's offscreen driver (EGL) is used unless the
// environment names another, and Mesa is asked for llvmpipe unless told otherwise.
#pragma once
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define VUNKS_GL_QUIET_LEAKS 1
#endif

#include "XBase/ZelPtr.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglScreen.h"
#include "XSOGL/XOglWindow.h"

namespace VunksTest {

class OffscreenGl {
 public:
  OffscreenGl() = default;
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;
  ~OffscreenGl() { Close(); }

  // True when the window, its context and the OpenGL classes are ready; else error says why.
  bool Open(int width, int height) {
#ifdef VUNKS_GL_QUIET_LEAKS
    // What the system's GL libraries keep for the life of the process is theirs, not a leak of
    // ours: the sanitizer build leaves out what is allocated on this thread while GL is open.
    if (!m_Quiet) __lsan_disable();
    m_Quiet = true;
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    m_Window = SDL_CreateWindow("Vunks test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_Window) return Fail("window");
    m_Native = SDL_GL_CreateContext(m_Window);
    if (!m_Native) return Fail("GL context");
    screen = ZelPtr<XOglScreen>(static_cast<XOglScreen*>(XOglScreen::StaticClass()->CreateInstance()));
    window = ZelPtr<XOglWindow>(static_cast<XOglWindow*>(XOglWindow::StaticClass()->CreateInstance()));
    context = ZelPtr<XOglContext>(static_cast<XOglContext*>(XOglContext::StaticClass()->CreateInstance()));
    screen->SetNativeScreen(0);
    window->SetNativeHandles(m_Window, m_Window);
    window->SetContext(context);
    if (context->AttachNativeContext(m_Native) < 0) return Fail("attaching the context");
    if (context->SetViewport(0, 0, width, height) < 0) return Fail("viewport");
    return true;
  }

  void Close() {
    if (window) window->SetContext(nullptr);
    context.Reset();
    window.Reset();
    screen.Reset();
    if (m_Native) SDL_GL_DeleteContext(m_Native);
    if (m_Window) SDL_DestroyWindow(m_Window);
    // SDL's video stays up for the rest of the process: quitting it unloads the GL libraries,
    // whose own allocations would then show as leaks of unknown code in the sanitizer build.
    m_Native = nullptr;
    m_Window = nullptr;
#ifdef VUNKS_GL_QUIET_LEAKS
    if (m_Quiet) __lsan_enable();
    m_Quiet = false;
#endif
  }

  const std::string& Error() const { return m_Error; }
  SDL_Window* NativeWindow() const { return m_Window; }
  SDL_GLContext NativeContext() const { return m_Native; }

  ZelPtr<XOglScreen> screen;
  ZelPtr<XOglWindow> window;
  ZelPtr<XOglContext> context;

 private:
  bool Fail(const char* what) {
    m_Error = what;
    m_Error += ": ";
    m_Error += SDL_GetError();
    return false;
  }

  SDL_Window* m_Window = nullptr;
  SDL_GLContext m_Native = nullptr;
  std::string m_Error;
  bool m_Quiet = false;
};

}  // namespace VunksTest
