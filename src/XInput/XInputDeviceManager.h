// The default input device manager: it has no devices and answers every operation with
// "not implemented".
#pragma once
#include "XBase/ZelClass.h"
#include "XInput/IXInputDeviceManager.h"

// Behaves as a manager whose device list is empty: lookups give null or -1 and the other
// operations refuse. It has no fields of its own, so its calls need no order and leave nothing
// behind.
class XInputDeviceManager : public ZelObject<IXInputDeviceManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XInputDeviceManager)
  ZEL_DECLARE_CLASS(XInputDeviceManager, ZelClass)

 public:
  XInputDeviceManager() = default;

  ZelResult Update() override { return ZEL_E_NOTIMPL; }
  ZelResult RefreshDevices() override { return ZEL_E_NOTIMPL; }
  IXInputDevice* const* GetDevices(uint32_t* count) override;
  ZelResult RegisterControlCallback(XInputEventCallback, const XInputEvent&) override { return ZEL_E_NOTIMPL; }
  ZelResult UnregisterControlCallback(XInputEventCallback, const XInputEvent&) override { return ZEL_E_NOTIMPL; }
  ZelResult AddCallback(XInputEventCallback, uint32_t) override { return ZEL_E_NOTIMPL; }
  ZelResult RemoveCallback(XInputEventCallback, uint32_t) override { return ZEL_E_NOTIMPL; }
  ZelResult GetDeviceState(uint32_t, uint32_t, IXDeviceState** state) override;
  ZelResult GetControlName(uint32_t, uint32_t, uint32_t, uint32_t, XString&) override { return ZEL_E_NOTIMPL; }
  // Null for position 0 too, so callers can't count on a keyboard being there.
  IXInputDevice* GetDevice(uint32_t) override { return nullptr; }
  // Means that no index is bound; 0 would claim that player 0 has a device.
  int32_t GetLastBoundIndex() override { return -1; }
};
