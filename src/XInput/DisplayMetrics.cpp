#include "XInput/DisplayMetrics.h"

#include <cstdio>

namespace {

constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;

// One axis of the display: its size, half size, the values before the last set and the change.
struct DisplayAxis {
  float size = 0;
  float half = 0;
  float previous = 0;
  float previousHalf = 0;
  float change = 0;
  float translation = 0;
  float scale = 1.0f;
};

struct TouchAxis {
  float size = 0;
  float previous = 0;
  float change = 0;
};

struct Metrics {
  DisplayAxis x{0, 0, 0, 0, 0, kDesignWidth, 1.0f};
  DisplayAxis y{0, 0, 0, 0, 0, kDesignHeight, 1.0f};
  TouchAxis touchX;
  TouchAxis touchY;
  bool displayChanged = false;
  bool touchChanged = false;
  bool touchChangedPending = false;
  bool fullScreen = false;
};

Metrics g_Metrics;

void SetDisplayAxis(DisplayAxis& axis, float value) {
  axis.previous = axis.size;
  axis.previousHalf = axis.half;
  axis.size = value;
  axis.change = value - axis.previous;
  axis.half = 0.5f * value;
  g_Metrics.displayChanged = true;
  if (axis.translation != 0 && value != 0) axis.scale = value / axis.translation;
}

void SetTouchAxis(TouchAxis& axis, float value) {
  axis.previous = axis.size;
  axis.size = value;
  axis.change = value - axis.previous;
  g_Metrics.touchChanged = true;
  g_Metrics.touchChangedPending = true;
}

}  // namespace

void SetDisplayWidth(float w) {
  std::printf("SetDisplayWidth = %f\n", static_cast<double>(w));
  SetDisplayAxis(g_Metrics.x, w);
}

void SetDisplayHeight(float h) {
  std::printf("SetDisplayHeight = %f\n", static_cast<double>(h));
  SetDisplayAxis(g_Metrics.y, h);
}

void SetTouchWidth(float w) {
  std::printf("SetTouchWidth = %f\n", static_cast<double>(w));
  SetTouchAxis(g_Metrics.touchX, w);
}

void SetTouchHeight(float h) {
  std::printf("SetTouchHeight = %f\n", static_cast<double>(h));
  SetTouchAxis(g_Metrics.touchY, h);
}

// A new design size rescales its axis only while the other display axis is set.
void SetTranslationSizeX(float x) {
  std::printf("SetTranslationSizeX = %f\n", static_cast<double>(x));
  g_Metrics.x.translation = x;
  if (x != 0 && g_Metrics.y.size != 0) g_Metrics.x.scale = g_Metrics.x.size / x;
}

void SetTranslationSizeY(float y) {
  std::printf("SetTranslationSizeY = %f\n", static_cast<double>(y));
  g_Metrics.y.translation = y;
  if (y != 0 && g_Metrics.x.size != 0) g_Metrics.y.scale = g_Metrics.y.size / y;
}

void SetDisplayFullscreen(bool on) { g_Metrics.fullScreen = on; }
bool IsDisplayFullscreen() { return g_Metrics.fullScreen; }

float GetDisplayWidth() { return g_Metrics.x.size == 0 ? 480.0f : g_Metrics.x.size; }
float GetDisplayHeight() { return g_Metrics.y.size; }
float GetHalfDisplayWidth() { return g_Metrics.x.half == 0 ? 240.0f : g_Metrics.x.half; }
float GetHalfDisplayHeight() { return g_Metrics.y.half == 0 ? 136.0f : g_Metrics.y.half; }
float GetTouchWidth() { return g_Metrics.touchX.size; }
float GetTouchHeight() { return g_Metrics.touchY.size; }

float GetPreviousDisplayWidth() { return g_Metrics.x.previous; }
float GetPreviousDisplayHeight() { return g_Metrics.y.previous; }
float GetPreviousHalfDisplayWidth() { return g_Metrics.x.previousHalf; }
float GetPreviousHalfDisplayHeight() { return g_Metrics.y.previousHalf; }
float GetPreviousTouchWidth() { return g_Metrics.touchX.previous; }
float GetPreviousTouchHeight() { return g_Metrics.touchY.previous; }
float GetDisplayWidthChange() { return g_Metrics.x.change; }
float GetDisplayHeightChange() { return g_Metrics.y.change; }
float GetTouchWidthChange() { return g_Metrics.touchX.change; }
float GetTouchHeightChange() { return g_Metrics.touchY.change; }

bool HasDisplaySizeChanged() { return g_Metrics.displayChanged; }
bool HasTouchSizeChanged() { return g_Metrics.touchChanged; }
bool ConsumeTouchSizeChanged() {
  const bool pending = g_Metrics.touchChangedPending;
  g_Metrics.touchChangedPending = false;
  return pending;
}
void ClearDisplaySizeChanged() { g_Metrics.displayChanged = false; }
void ClearTouchSizeChanged() { g_Metrics.touchChanged = false; }

float ScaleToDisplayX(float x) { return x * g_Metrics.x.scale; }
float ScaleToDisplayY(float y) { return y * g_Metrics.y.scale; }
XVector2f ScaleToDisplayPoint(const XVector2f& p) { return {p.x * g_Metrics.x.scale, p.y * g_Metrics.y.scale}; }
XVector3 ScaleToDisplayPoint3(const XVector3& p) {
  return {p.x * g_Metrics.x.scale, p.y * g_Metrics.y.scale, p.z};
}
