// The display and touch metrics: how large the game's display (the off-screen frame buffer)
// is, how large the area is in which pointer positions arrive, and how positions laid out for
// the 480 x 320 design screen scale to the display. Sizes are pixels, origin bottom left.
//
// The view sets them when it creates its frame buffer and when the window's content is
// resized; layout, HUD, mouse and input translation read them. The two changed flags stay
// set for exactly one application logic update, which clears them at its end; the pending
// touch flag stays set until ConsumeTouchSizeChanged reads it. No locks: every setter and
// reader runs under the view's logic lock.
#pragma once
#include "XMath/XValueTypes.h"

// Each setter prints "<Name> = <value>" on standard output and records the previous value
// and the change. A display width or height of 0 leaves the scale as it was.
void SetDisplayWidth(float w);
void SetDisplayHeight(float h);
void SetTouchWidth(float w);
void SetTouchHeight(float h);
// The design screen's size, which the translation sizes start at.
inline constexpr float kDesignScreenWidth = 480.0f;
inline constexpr float kDesignScreenHeight = 320.0f;
// The design size (480 x 320 unless set); nothing in the program changes it.
void SetTranslationSizeX(float x);
void SetTranslationSizeY(float y);

void SetDisplayFullscreen(bool on);
bool IsDisplayFullscreen();

// 480 while the width is exactly 0.
float GetDisplayWidth();
// 0 until set: there is no default height.
float GetDisplayHeight();
// 240 and 136 while exactly 0.
float GetHalfDisplayWidth();
float GetHalfDisplayHeight();
float GetTouchWidth();
float GetTouchHeight();

float GetPreviousDisplayWidth();
float GetPreviousDisplayHeight();
float GetPreviousHalfDisplayWidth();
float GetPreviousHalfDisplayHeight();
float GetPreviousTouchWidth();
float GetPreviousTouchHeight();
float GetDisplayWidthChange();
float GetDisplayHeightChange();
float GetTouchWidthChange();
float GetTouchHeightChange();

bool HasDisplaySizeChanged();
bool HasTouchSizeChanged();
// The pending touch flag, cleared by the read: true once after a touch setter.
bool ConsumeTouchSizeChanged();
void ClearDisplaySizeChanged();
void ClearTouchSizeChanged();

// Design units to display pixels (display size / design size per axis; z is kept).
float ScaleToDisplayX(float x);
float ScaleToDisplayY(float y);
XVector2f ScaleToDisplayPoint(const XVector2f& p);
XVector3 ScaleToDisplayPoint3(const XVector3& p);
