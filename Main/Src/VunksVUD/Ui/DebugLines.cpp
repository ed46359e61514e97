/*
 * Passes a debug line to the recorder when one is set, otherwise to the render manager, and drops
 * it when there is neither. Recorder and context are one pair shared by the whole program.
 */
#include "VunksVUD/Ui/DebugLines.h"

#if VUNKS_DEVELOPER
#include "XMath/XValueTypes.h"
#include "XRender/IXRenderManager.h"

namespace {
DebugLineRecorder g_Recorder = nullptr;
void* g_RecorderContext = nullptr;
}  // namespace

void DrawDebugLine(uint32_t layer, float x0, float y0, float z0, float x1, float y1, float z1, uint8_t red,
                   uint8_t green, uint8_t blue, uint32_t last) {
  // The record has no field for last, so a recorder cannot see that argument.
  if (g_Recorder) {
    g_Recorder({layer, x0, y0, z0, x1, y1, z1, red, green, blue}, g_RecorderContext);
    return;
  }
  if (IXRenderManager* rm = GetRenderManager())
    rm->DrawDebugLine(static_cast<uint8_t>(layer), XVector3{x0, y0, z0}, XVector3{x1, y1, z1}, red, green, blue,
                      last != 0);
}

void SetDebugLineRecorder(DebugLineRecorder recorder, void* context) {
  g_Recorder = recorder;
  g_RecorderContext = context;
}
#endif
