// The renderer's view of the display: what a context draws into (a window or an off-screen
// surface), the screen a window sits on and the screen's display modes. On Linux the native
// objects behind them are SDL's: the window (and view) an SDL_Window, the screen an SDL display
// index.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"
#include "XSOGL/XSOglIds.h"

class IXDisplayMode;
class IXScreen;
class XImage;

class IXRenderTarget : public IXTypedObject {
 public:
  virtual IXScreen* GetScreen() = 0;
  virtual ZelResult TargetReservedA() = 0;
  // The size in pixels; either pointer may be null.
  virtual ZelResult GetSize(int32_t* width, int32_t* height) = 0;
  virtual ZelResult TargetReservedB() = 0;
  // The pixels of the area, bottom row first, into an R8G8B8 image of the area's width rounded
  // up to a multiple of 4.
  virtual ZelResult ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, XImage* image) = 0;
};

class IXWindowSurface : public IXRenderTarget {
 public:
  // Sizes the window and switches it to full screen or back as asked; title, position, display
  // mode and flag are not used.
  virtual ZelResult Create(IXScreen* screen, const char* title, int32_t x, int32_t y, int32_t width,
                           int32_t height, IXDisplayMode* mode, bool fullScreen, uint32_t flag) = 0;
  virtual ZelResult SetSize(int32_t width, int32_t height) = 0;
  virtual ZelResult GetPosition(int32_t* x, int32_t* y) = 0;
  virtual ZelResult SetPosition(int32_t x, int32_t y) = 0;
  virtual ZelResult Flip() = 0;
  virtual ZelResult ToggleFullScreen(int32_t width, int32_t height) = 0;
};

class IXRenderSurface : public IXRenderTarget {
 public:
  // screen answers IXOglScreen, pixelFormat IXOglPixelFormat; both are held.
  virtual ZelResult Create(ZelIUnknown* screen, int32_t width, int32_t height, ZelIUnknown* pixelFormat) = 0;
};

class IXScreen : public IXTypedObject {
 public:
  virtual ZelResult GetSize(int32_t* width, int32_t* height) = 0;
  // Nothing: count 0 and no list.
  virtual IXDisplayMode* const* GetCurrentDisplayModes(int32_t* count) = 0;
  // The modes of the display, widest first, built on the first call.
  virtual IXDisplayMode* const* GetDisplayModes(int32_t* count) = 0;
  virtual ZelResult ScreenReservedA() = 0;
  virtual ZelResult ScreenReservedB() = 0;
  virtual ZelResult RestoreDisplayMode() = 0;
  virtual ZelResult ScreenReservedC() = 0;
  virtual ZelResult ScreenReservedD() = 0;
};

class IXDisplayMode : public IXTypedObject {
 public:
  virtual ZelResult GetSize(int32_t* width, int32_t* height) = 0;
  virtual uint32_t GetBitsPerPixel() = 0;
  virtual uint32_t GetRefreshRate() = 0;
  virtual uint32_t GetKind() = 0;
};

// The pixel format an off-screen surface is made with (nothing on Linux implements it yet).
class IXOglPixelFormat : public IXTypedObject {};
