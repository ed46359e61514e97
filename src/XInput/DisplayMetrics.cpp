/*
 * Keeps one record of display and touch sizes for the whole program. A size setter moves the
 * current size to previous, derives the change (for the display also the half size and the scale)
 * and raises the changed flags. The getters and scaling functions read these stored results, so a
 * value is as recent as the last setter that touched it.
 */
#include "XInput/DisplayMetrics.h"

#include <cstdio>
#include "XBase/XLog.h"

namespace {

constexpr float kDesignWidth = kDesignScreenWidth;
constexpr float kDesignHeight = kDesignScreenHeight;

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
  // The values follow the field order of DisplayAxis: five zeros, the design size, then the scale.
  DisplayAxis x{0, 0, 0, 0, 0, kDesignWidth, 1.0f};
  DisplayAxis y{0, 0, 0, 0, 0, kDesignHeight, 1.0f};
  TouchAxis touchX;
  TouchAxis touchY;
  bool displayChanged = false;
  bool touchChanged = false;
  // Raised together with touchChanged but lowered only by its own reader, so the two can be
  // consumed at different times.
  bool touchChangedPending = false;
  bool fullScreen = false;
};

Metrics g_Metrics;

// Every setter prints "<name> = <value>".
void Print(const char* setter, float value) { ZelLogDebugLine("%s = %f\n", setter, static_cast<double>(value)); }

void SetDisplayAxis(const char* setter, DisplayAxis& axis, float value) {
  Print(setter, value);
  // The old size has to be saved before it is overwritten. Going from 480 to 960 leaves previous
  // 480, change 480, half 480 and, with a design size of 480, scale 2.
  axis.previous = axis.size;
  axis.previousHalf = axis.half;
  axis.size = value;
  axis.change = value - axis.previous;
  axis.half = 0.5f * value;
  // Raised even when the value equals the old one; change is then 0.
  g_Metrics.displayChanged = true;
  // The test on translation keeps a zero design size from becoming a divisor.
  if (axis.translation != 0 && value != 0) axis.scale = value / axis.translation;
}

void SetTouchAxis(const char* setter, TouchAxis& axis, float value) {
  Print(setter, value);
  axis.previous = axis.size;
  axis.size = value;
  axis.change = value - axis.previous;
  g_Metrics.touchChanged = true;
  g_Metrics.touchChangedPending = true;
}

// A new design size rescales its axis only while the other display axis is set.
void SetTranslationAxis(const char* setter, DisplayAxis& axis, const DisplayAxis& other, float value) {
  Print(setter, value);
  // Stored even when the scale is not recomputed: the next size set on this axis divides by it.
  axis.translation = value;
  if (value != 0 && other.size != 0) axis.scale = axis.size / value;
}

}  // namespace

void SetDisplayWidth(float w) { SetDisplayAxis("SetDisplayWidth", g_Metrics.x, w); }
void SetDisplayHeight(float h) { SetDisplayAxis("SetDisplayHeight", g_Metrics.y, h); }
void SetTouchWidth(float w) { SetTouchAxis("SetTouchWidth", g_Metrics.touchX, w); }
void SetTouchHeight(float h) { SetTouchAxis("SetTouchHeight", g_Metrics.touchY, h); }
void SetTranslationSizeX(float x) { SetTranslationAxis("SetTranslationSizeX", g_Metrics.x, g_Metrics.y, x); }
void SetTranslationSizeY(float y) { SetTranslationAxis("SetTranslationSizeY", g_Metrics.y, g_Metrics.x, y); }

void SetDisplayFullscreen(bool on) { g_Metrics.fullScreen = on; }
bool IsDisplayFullscreen() { return g_Metrics.fullScreen; }

float GetDisplayWidth() { return g_Metrics.x.size == 0 ? 480.0f : g_Metrics.x.size; }
float GetDisplayHeight() { return g_Metrics.y.size; }
float GetHalfDisplayWidth() { return g_Metrics.x.half == 0 ? 240.0f : g_Metrics.x.half; }
// Unlike the 240 above, which is half the default width of 480, this default has no full
// counterpart: GetDisplayHeight gives 0 in the same state.
float GetHalfDisplayHeight() { return g_Metrics.y.half == 0 ? 136.0f : g_Metrics.y.half; }
float GetTouchWidth() { return g_Metrics.touchX.size; }
float GetTouchHeight() { return g_Metrics.touchY.size; }

// These come back without defaults: after the first SetDisplayWidth this is 0, not 480.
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
// Lowers the flag only; the previous size and the change stay until the next setter.
void ClearDisplaySizeChanged() { g_Metrics.displayChanged = false; }
void ClearTouchSizeChanged() { g_Metrics.touchChanged = false; }

// Until a setter changes it the scale is 1, so positions pass through as they are.
float ScaleToDisplayX(float x) { return x * g_Metrics.x.scale; }
float ScaleToDisplayY(float y) { return y * g_Metrics.y.scale; }
XVector2f ScaleToDisplayPoint(const XVector2f& p) { return {p.x * g_Metrics.x.scale, p.y * g_Metrics.y.scale}; }
XVector3 ScaleToDisplayPoint3(const XVector3& p) {
  return {p.x * g_Metrics.x.scale, p.y * g_Metrics.y.scale, p.z};
}
