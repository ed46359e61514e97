// The display size the platform layer reports to the game, in points, and the full-screen
// flag. The launch sets them from the window it opens (headless: from its own defaults).
// The touch area is the part of the window that delivers touches and pointer positions.
#pragma once
#include <cstdint>

// 480 and 272 until set.
float GetDisplayWidth();
float GetDisplayHeight();
// Half of the display size (240 and 136 until set).
float GetHalfDisplayWidth();
float GetHalfDisplayHeight();
bool IsDisplayFullscreen();
void SetDisplaySize(float width, float height);
void SetDisplayFullscreen(bool on);

// The touch area in points (480 by 272 until set).
float GetTouchWidth();
float GetTouchHeight();
// Sets the touch area and raises the changed flag.
void SetTouchSize(float width, float height);
// The changed flag, cleared by the read.
bool ConsumeTouchSizeChanged();
