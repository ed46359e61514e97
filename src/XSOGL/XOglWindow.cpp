/*
 * Drives an SDL window as a render target, on handles that SetNativeHandles supplies. m_Window
 * serves size, position and flags; m_View serves GetSize and the GL context. SetSize and
 * ToggleFullScreen wrap their native work in jobs for Post, so with a poster installed the window
 * may change after they return, while position calls act directly. Create goes through those two
 * methods, so the handles have to be set before it for the native window to follow.
 */
#include "XSOGL/XOglWindow.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "XBase/XLog.h"
#include "XS/XImage.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglQuery.h"
#include "XSOGL/XOglScreen.h"
#include "XSOGL/XSOglUnit.h"
#include "XSOGL/XglTable.h"

ZEL_CLASS_RECORD(XOglWindow, "XOglWindow", CLSID_XOglWindow, &g_XSOglUnit, 0);
ZelClass XOglWindow::s_Class(&s_XOglWindow_Record, nullptr, &ZelFactory<XOglWindow>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XOglWindow)
ZEL_INTERFACE_ENTRY(IXOglWindow)
ZEL_INTERFACE_ENTRY(IXWindowSurface)
ZEL_INTERFACE_ENTRY(IXRenderTarget)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
XOglWindow::MainThreadPoster g_Poster;

void Post(std::function<void()> job) {
  if (g_Poster)
    g_Poster(std::move(job));
  else
    job();
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this mask finds both
// kinds of full screen.
bool HasFullScreenFlag(SDL_Window* window) {
  return window && (XOglPlatformCalls().GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}
}  // namespace

void XOglWindow::SetMainThreadPoster(MainThreadPoster poster) { g_Poster = std::move(poster); }

ZelResult XOglWindow::GetSize(int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  if (m_View) XOglPlatformCalls().GetDrawableSize(m_View, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
  return ZEL_OK;
}

ZelResult XOglWindow::Create(IXScreen* screen, const char*, int32_t, int32_t, int32_t width, int32_t height,
                             IXDisplayMode*, bool fullScreen, uint32_t) {
  m_Screen = screen;
  m_Width = width;
  m_Height = height;
  // Set before SetSize, which branches on it to skip the windowed sizing.
  m_FullScreen = fullScreen;
  (void)SetSize(width, height);
  const bool now = IsFullScreen();
  // ToggleFullScreen flips whatever state it finds, so calling it on a window already in the
  // requested state would undo that state.
  if (fullScreen != now) (void)ToggleFullScreen(width, height);
  return ZEL_OK;
}

ZelResult XOglWindow::SetSize(int32_t width, int32_t height) {
  m_Width = width;
  m_Height = height;
  // Copied to a local so that the jobs capture values and not this; a job that runs later does not
  // touch the XOglWindow.
  SDL_Window* window = m_Window;
  int32_t display = IXOglScreen::kNoScreen;
  if (ZelPtr<IXOglScreen> screen = XOglQuery<IXOglScreen>(m_Screen, IID_IXOglScreen))
    display = screen->GetNativeScreen();
  if (m_FullScreen) {
    // Full screen the drawable follows the display: there is nothing to size.
    Post([window] {
      if (!window) ZelLogDebugLine("Window is null\n");
    });
    return ZEL_OK;
  }
  Post([window, display, width, height] {
    if (!window || display == IXOglScreen::kNoScreen) {
      ZelLogDebugLine("Window or screen is null\n");
      return;
    }
    const XOglPlatform& sdl = XOglPlatformCalls();
    // Pixels to window units: a high-density display has more pixels than units.
    int units[2] = {0, 0}, pixels[2] = {0, 0};
    sdl.GetWindowSize(window, &units[0], &units[1]);
    sdl.GetDrawableSize(window, &pixels[0], &pixels[1]);
    int w = width, h = height;
    // Both sides must be positive, which also rules out a division by zero. For a window 800 units
    // wide with a 1600-pixel drawable, a width of 1920 becomes 1920 * 800 / 1600 = 960 units. The
    // product is taken in 64 bits because it can exceed an int.
    if (pixels[0] > 0 && pixels[1] > 0) {
      w = static_cast<int>(static_cast<int64_t>(width) * units[0] / pixels[0]);
      h = static_cast<int>(static_cast<int64_t>(height) * units[1] / pixels[1]);
    }
    sdl.SetWindowSize(window, w, h);
    SDL_Rect bounds = {0, 0, 0, 0};
    if (sdl.GetDisplayBounds(display, &bounds) == 0) {
      // Half the spare room goes on each side: 960 units on a 1920-unit display starting at 0 are
      // placed at 480. A window of 2000 units would give -40, and max holds it at the display's
      // left edge; y works the same way.
      const int x = std::max(bounds.x, bounds.x + static_cast<int>((bounds.w - w) * 0.5));
      const int y = std::max(bounds.y, bounds.y + static_cast<int>((bounds.h - h) * 0.5));
      sdl.SetWindowPosition(window, x, y);
    }
    sdl.RaiseWindow(window);
  });
  return ZEL_OK;
}

ZelResult XOglWindow::GetPosition(int32_t* x, int32_t* y) {
  int px = 0, py = 0;
  if (m_Window) XOglPlatformCalls().GetWindowPosition(m_Window, &px, &py);
  if (x) *x = px;
  if (y) *y = py;
  return ZEL_OK;
}

ZelResult XOglWindow::SetPosition(int32_t x, int32_t y) {
  if (m_Window) XOglPlatformCalls().SetWindowPosition(m_Window, x, y);
  return ZEL_OK;
}

ZelResult XOglWindow::ToggleFullScreen(int32_t width, int32_t height) {
  m_Width = width;
  m_Height = height;
  SDL_Window* window = m_Window;
  Post([window] {
    if (!window) return;
    // The direction is chosen when the job runs, from the window's state at that moment, not when
    // ToggleFullScreen is called.
    XOglPlatformCalls().SetWindowFullscreen(window, HasFullScreenFlag(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  });
  return ZEL_OK;
}

SDL_GLContext XOglWindow::GetCGLContext() {
  if (m_Context) {
    if (SDL_GLContext own = m_Context->GetNativeContext()) return own;
  }
  const XOglPlatform& sdl = XOglPlatformCalls();
  // Without the check on m_View, a null view would match when SDL has no current window.
  if (m_View && sdl.GetCurrentWindow() == m_View) return sdl.GetCurrentContext();
  return nullptr;
}

ZelResult XOglWindow::SetNativeHandles(SDL_Window* window, SDL_Window* view) {
  m_Window = window;
  m_View = view;
  return ZEL_OK;
}

bool XOglWindow::IsFullScreen() { return HasFullScreenFlag(m_Window); }

ZelResult XOglWindow::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, XImage* image) {
  if (!image) return ZEL_E_POINTER;
  // 0xFFFC is the largest multiple of 4 that fits 16 bits, so the rounded width below still fits
  // the image's uint16_t.
  if (width <= 0 || height <= 0 || width > 0xFFFC || height > 0xFFFF) return ZEL_E_INVALIDARG;
  // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8. The image takes this width and the
  // read covers it, so up to three columns beyond the requested width are included.
  const int32_t rowPixels = (width + 3) & ~3;
  image->SetWidth(static_cast<uint16_t>(rowPixels));
  image->SetHeight(static_cast<uint16_t>(height));
  image->SetFormat(kImageFormat_R8G8B8);
  image->SetMipLevels(1);
  if (image->AllocateMipLevels() < 0) return ZEL_E_FAIL;
  SDL_GLContext mine = GetCGLContext();
  // By now the image has already been resized and allocated, so a failure here leaves it changed.
  if (!mine) return ZEL_E_FAIL;

  const XOglPlatform& sdl = XOglPlatformCalls();
  SDL_Window* previousWindow = sdl.GetCurrentWindow();
  SDL_GLContext previous = sdl.GetCurrentContext();
  // Reading needs this window's context current. The same condition guards the switch back at the
  // end, so the caller's window and context are current again afterwards.
  if (previous != mine || previousWindow != m_View) sdl.MakeCurrent(m_View, mine);
  const XglTable& gl = Xgl();
  // The buffer being drawn: the back buffer before the swap, or the frame buffer bound for
  // drawing. The front buffer is undefined under compositors and with EGL surfaces.
  GLint drawBuffer = GL_BACK;
  gl.GetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  gl.ReadBuffer(static_cast<GLenum>(drawBuffer));
  // Rows are written without padding, whatever pack alignment was set before.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(x, y, rowPixels, height, GL_RGB, GL_UNSIGNED_BYTE, image->EditLevel(0));
  const GLenum error = gl.GetError();
  if (error != GL_NO_ERROR) ZelLogPrint(kZelLogEngine, kZelLogError, "glGetError(): %d\n", static_cast<int>(error));
  if (previous != mine || previousWindow != m_View) sdl.MakeCurrent(previousWindow, previous);
  return ZEL_OK;
}
