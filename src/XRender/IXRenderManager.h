// What the application asks of a render manager: set-up and shut-down, the display mode,
// the scenes and their cameras, and one frame per render tick.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"
#include "XRender/DisplaySettings.h"

class XCamera;

class IXRenderManager : public ZelIUnknown {
 public:
  virtual ZelResult Initialize() = 0;
  virtual ZelResult Shutdown() = 0;
  virtual ZelResult ChangeDisplay(bool fullScreen) = 0;
  virtual ZelResult RenderFrame(uint32_t stepMs, bool flag) = 0;
  virtual ZelResult RenderFrameAlternative(uint32_t stepMs) = 0;
  // The manager copies the record.
  virtual ZelResult SetDisplaySettings(const XRender::DisplaySettings* settings) = 0;
  virtual const XRender::DisplaySettings* GetDisplaySettings() = 0;
  // The graphical resource manager service (no reference added).
  virtual ZelIUnknown* GetGraphicalResourceManager() = 0;
  virtual ZelResult SetSceneCount(int32_t count) = 0;
  virtual ZelResult SetSceneCamera(int32_t scene, XCamera* camera) = 0;
  virtual bool GetSkipRendering() = 0;
  virtual ZelResult SetOverlayEnable(bool on) = 0;
  // Frame set-up the game changes between its render passes: the buffers cleared before a
  // pass and the values they are cleared to (colour RGBA 0-1, depth 0-1).
  virtual ZelResult SetClearColorBuffer(bool on, float r, float g, float b, float a) = 0;
  virtual ZelResult SetClearDepthBuffer(bool on, float depth) = 0;
  // The centre that debug lines are drawn around (display units).
  virtual ZelResult SetDebugLineCenter(float x, float y) = 0;
  // false holds the finished frames back while long loads run.
  virtual ZelResult SetSwapBuffers(bool on) = 0;
};
