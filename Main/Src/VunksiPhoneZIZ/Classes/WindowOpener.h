// Opens the program's window: SDL's video and events, a resizable, high-density-aware OpenGL
// window (hidden until the launch shows it) and a compatibility-profile context of GL 2.1 or
// later with 24-bit depth and 8-bit stencil. Where none can be opened (no DISPLAY or
// WAYLAND_DISPLAY, SDL_VIDEODRIVER=dummy, no GL) one line says so and the program runs
// headless, with SDL's events only. SDL_VIDEODRIVER=offscreen gives a context without a
// display: the program draws as into a window nobody sees.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

class WindowOpener {
 public:
  static constexpr int kInitialWidth = 640;
  static constexpr int kInitialHeight = 480;
  static constexpr const char* kHeadlessLine = "No display could be opened: running headless";

  WindowOpener() = default;
  // Deletes the context and the window and shuts SDL down.
  ~WindowOpener();
  WindowOpener(const WindowOpener&) = delete;
  WindowOpener& operator=(const WindowOpener&) = delete;

  // forceHeadless: no window even where a display exists. True with a window; without one the
  // headless line is printed.
  bool Open(bool forceHeadless);

  SDL_Window* GetWindow() const { return m_Window; }
  SDL_GLContext GetContext() const { return m_Context; }
  int32_t GetDisplay() const { return m_Display; }

  // Whether the environment offers a display SDL could open (a driver named, or an X or
  // Wayland display).
  static bool DisplayAvailable();
  // The GL version of the current context as major * 10 + minor (0 when unknown).
  static int CurrentGlVersion();

 private:
  void CloseWindow();
  SDL_Window* m_Window = nullptr;
  SDL_GLContext m_Context = nullptr;
  int32_t m_Display = 0;
  bool m_SdlUp = false;
};
