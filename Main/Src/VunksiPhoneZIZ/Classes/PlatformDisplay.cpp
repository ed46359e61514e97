/*
 * Keeps the display size, the full-screen flag and the touch area in file variables, without a
 * lock. The two sizes are independent: setting one leaves the other alone.
 */
#include "VunksiPhoneZIZ/Classes/PlatformDisplay.h"

namespace {
float g_Width = 480;
float g_Height = 272;
bool g_FullScreen = false;
float g_TouchWidth = 480;
float g_TouchHeight = 272;
bool g_TouchChanged = false;
}  // namespace

float GetDisplayWidth() { return g_Width; }
float GetDisplayHeight() { return g_Height; }
float GetHalfDisplayWidth() { return g_Width * 0.5f; }
float GetHalfDisplayHeight() { return g_Height * 0.5f; }
bool IsDisplayFullscreen() { return g_FullScreen; }
void SetDisplaySize(float width, float height) {
  g_Width = width;
  g_Height = height;
}
void SetDisplayFullscreen(bool on) { g_FullScreen = on; }

float GetTouchWidth() { return g_TouchWidth; }
float GetTouchHeight() { return g_TouchHeight; }
void SetTouchSize(float width, float height) {
  g_TouchWidth = width;
  g_TouchHeight = height;
  g_TouchChanged = true;
}
// Several size changes between two reads give a single true, so only one consumer can rely on the
// flag.
bool ConsumeTouchSizeChanged() {
  const bool changed = g_TouchChanged;
  g_TouchChanged = false;
  return changed;
}
