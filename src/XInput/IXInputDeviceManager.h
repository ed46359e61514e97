// The manager of the engine's input devices: it owns the devices, updates them once per frame
// and routes registrations to them by controller type and binding.
#pragma once
#include <cstdint>

#include "XInput/IXInputDevice.h"

class IXInputDeviceManager : public IXTypedObject {
 public:
  // Refreshes the device list, then updates every active device; the last negative result,
  // else 0. A negative result means the manager is broken and should be replaced.
  virtual ZelResult Update() = 0;
  virtual ZelResult RefreshDevices() = 0;
  // The active list (entries may be null) and its length; null while it is empty.
  virtual IXInputDevice* const* GetDevices(uint32_t* count) = 0;
  // Forwarded to the device the filter's controller type and binding choose.
  virtual ZelResult RegisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) = 0;
  virtual ZelResult UnregisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) = 0;
  // Types 0-2: the first device of that type; 5: every device; other types fail.
  virtual ZelResult AddCallback(XInputEventCallback callback, uint32_t controllerType) = 0;
  virtual ZelResult RemoveCallback(XInputEventCallback callback, uint32_t controllerType) = 0;
  virtual ZelResult GetDeviceState(uint32_t controllerType, uint32_t index, IXDeviceState** state) = 0;
  virtual ZelResult GetControlName(uint32_t controllerType, uint32_t index, uint32_t value, uint32_t control,
                                   XString& name) = 0;
  // The active list's entry at a position (0 keyboard, 1 mouse, 2 touch joystick), or null;
  // no reference is added.
  virtual IXInputDevice* GetDevice(uint32_t position) = 0;
  // The highest player index up to which every index is bound by some device, or -1.
  virtual int32_t GetLastBoundIndex() = 0;
};
