#include "VunksiPhoneZIZ/Classes/PlatformDisplay.h"

namespace {
float g_Width = 480;
float g_Height = 272;
bool g_FullScreen = false;
}  // namespace

float GetDisplayWidth() { return g_Width; }
float GetDisplayHeight() { return g_Height; }
bool IsDisplayFullscreen() { return g_FullScreen; }
void SetDisplaySize(float width, float height) {
  g_Width = width;
  g_Height = height;
}
void SetDisplayFullscreen(bool on) { g_FullScreen = on; }
