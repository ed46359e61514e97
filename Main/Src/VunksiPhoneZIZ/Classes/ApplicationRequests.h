// What the game asks of the application: to quit, and to give the window's content a new
// game resolution. Both may be asked on the logic thread; neither touches the window there.
#pragma once
#include <cstdint>

// With SDL's events running, posts SDL_QUIT, which the main loop handles as termination;
// headless (no events), quits the engine application directly.
void QuitApplication();

// The content rectangle of a resize: the window's origin and the new size, in points.
struct ContentResizeRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// The window's origin, cached by the main thread whenever the window moves (0, 0 without a
// window), so that other threads never ask the window itself.
void SetCachedWindowOrigin(int32_t x, int32_t y);
void GetCachedWindowOrigin(int32_t& x, int32_t& y);

// The view's content-resize request; it stores the rectangle for its next logic update.
// Without one, a request only logs that nothing can be resized.
using ContentResizeHandler = void (*)(const ContentResizeRect& frame);
void SetContentResizeHandler(ContentResizeHandler handler);

// Hands the view the cached window origin and the given size.
void RequestGameResolution(uint32_t width, uint32_t height);
