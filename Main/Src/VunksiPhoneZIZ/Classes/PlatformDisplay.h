// The display size the platform layer reports to the game, in points, and the full-screen
// flag. The launch sets them from the window it opens (headless: from its own defaults).
#pragma once
#include <cstdint>

// 480 and 272 until set.
float GetDisplayWidth();
float GetDisplayHeight();
bool IsDisplayFullscreen();
void SetDisplaySize(float width, float height);
void SetDisplayFullscreen(bool on);
