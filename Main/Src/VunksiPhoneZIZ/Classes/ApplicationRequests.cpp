/*
 * Passes the game's requests on to the main loop or the view, sharing the window origin and the
 * resize handler between threads through atomics.
 */
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"

#include <SDL.h>

#include <atomic>

#include "XBase/XLog.h"
#include "ZelHelp/IXApplication.h"

namespace {
// One word, so a reader never sees the x of one move and the y of another.
std::atomic<uint64_t> g_WindowOrigin{0};
std::atomic<ContentResizeHandler> g_ResizeHandler{nullptr};
}  // namespace

void QuitApplication() {
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    // SDL answers 1 only when the event was queued; 0 (filtered out) or a negative value (error)
    // falls through to the direct quit.
    if (SDL_PushEvent(&event) == 1) return;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "QuitApplication: SDL_QUIT not posted (%s)\n", SDL_GetError());
  }
  if (IXApplication* app = ZelGetApp()) app->Quit();
}

void SetCachedWindowOrigin(int32_t x, int32_t y) {
  // Going through uint32_t stops y's sign from spreading into the upper half: x = 1, y = -1 gives
  // 0x00000001FFFFFFFF, which reads back as 1 and -1.
  g_WindowOrigin = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

void GetCachedWindowOrigin(int32_t& x, int32_t& y) {
  const uint64_t origin = g_WindowOrigin;
  x = static_cast<int32_t>(static_cast<uint32_t>(origin >> 32));
  y = static_cast<int32_t>(static_cast<uint32_t>(origin));
}

void SetContentResizeHandler(ContentResizeHandler handler) { g_ResizeHandler = handler; }

void RequestGameResolution(uint32_t width, uint32_t height) {
  ContentResizeRect frame;
  int32_t x = 0, y = 0;
  GetCachedWindowOrigin(x, y);
  frame.x = x;
  frame.y = y;
  frame.width = width;
  frame.height = height;
  if (ContentResizeHandler handler = g_ResizeHandler)
    handler(frame);
  else
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "RequestGameResolution %ux%u: no view to resize\n", width, height);
}
