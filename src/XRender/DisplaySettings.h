// The display mode the application hands the render manager: size, refresh, depth buffer
// bits and the full-screen and vertical-sync switches.
#pragma once
#include <cstdint>

namespace XRender {

struct DisplaySettings {
  uint32_t width;
  uint32_t height;
  uint32_t refresh;
  uint32_t refresh2;
  uint32_t depthBitsA;
  uint32_t depthBitsB;
  uint8_t fullScreen;
  uint8_t option;
  uint8_t reserved;  // always 0
  uint8_t verticalSync;
};

}  // namespace XRender
