// The debug lines of the front end's developer views: one line on a debug layer of the render
// manager, in display points with the origin at the display's centre.
#pragma once
#include <cstdint>

#if VUNKS_DEVELOPER
// Draws one line for this frame on the render manager's debug layer (nothing without one);
// last is kept at 0 by every caller (a line for one frame only).
void DrawDebugLine(uint32_t layer, float x0, float y0, float z0, float x1, float y1, float z1, uint8_t red,
                   uint8_t green, uint8_t blue, uint32_t last);

// What a recorder is given in place of the render manager (tests watch the lines with it).
struct DebugLine {
  uint32_t layer;
  float x0, y0, z0, x1, y1, z1;
  uint8_t red, green, blue;
};
using DebugLineRecorder = void (*)(const DebugLine& line, void* context);
// Sends every line to recorder instead (null: back to the render manager).
void SetDebugLineRecorder(DebugLineRecorder recorder, void* context);
#endif
