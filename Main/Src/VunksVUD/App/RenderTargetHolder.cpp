/*
 * Keeps the references in one static array that other methods reach through Slot; leaving a match
 * drops slots 1 and 2, while slot 0 stays held.
 */
#include "VunksVUD/App/RenderTargetHolder.h"

#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "XRender/IXRenderManager.h"

ZelPtr<ZelIUnknown>& RenderTargetHolder::Slot(uint32_t slot) {
  static ZelPtr<ZelIUnknown> held[kSlots];
  // An index out of range falls back to slot 0, so Get and Set check it first.
  return held[slot < kSlots ? slot : 0];
}

ZelIUnknown* RenderTargetHolder::Get(uint32_t slot) { return slot < kSlots ? Slot(slot).Get() : nullptr; }

void RenderTargetHolder::Set(uint32_t slot, ZelIUnknown* object) {
  if (slot < kSlots) Slot(slot) = object;
}

void RenderTargetHolder::OnGameFlowStart() {}

void RenderTargetHolder::OnEnterGame() { RefreshDeviceInfo(); }

void RenderTargetHolder::OnLeaveGame() {
  if (IXRenderManager* rm = GetRenderManager())
    for (uint32_t bin : kClearedSceneBins) rm->SetScenePrepCallback(bin, nullptr);
  Slot(1).Reset();
  Slot(2).Reset();
}
