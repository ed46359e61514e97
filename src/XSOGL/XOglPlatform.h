// The calls the OpenGL classes make of SDL (window, GL context, display modes), through one
// table so that tests can answer them without a display. The table in force starts as SDL's.
#pragma once
#include <SDL2/SDL.h>

struct XOglPlatform {
  int (*MakeCurrent)(SDL_Window* window, SDL_GLContext context);
  SDL_Window* (*GetCurrentWindow)();
  SDL_GLContext (*GetCurrentContext)();
  void* (*GetProcAddress)(const char* name);
  void (*GetDrawableSize)(SDL_Window* window, int* w, int* h);
  void (*GetWindowSize)(SDL_Window* window, int* w, int* h);
  void (*SetWindowSize)(SDL_Window* window, int w, int h);
  void (*GetWindowPosition)(SDL_Window* window, int* x, int* y);
  void (*SetWindowPosition)(SDL_Window* window, int x, int y);
  Uint32 (*GetWindowFlags)(SDL_Window* window);
  int (*SetWindowFullscreen)(SDL_Window* window, Uint32 flags);
  void (*RaiseWindow)(SDL_Window* window);
  int (*GetDisplayBounds)(int display, SDL_Rect* rect);
  int (*GetNumDisplayModes)(int display);
  int (*GetDisplayMode)(int display, int index, SDL_DisplayMode* mode);
};

// SDL's own calls.
const XOglPlatform& XOglSdlPlatform();
// The table in force.
const XOglPlatform& XOglPlatformCalls();
// Puts a table in force (null: SDL's). The caller keeps it alive.
void XOglUsePlatform(const XOglPlatform* table);
