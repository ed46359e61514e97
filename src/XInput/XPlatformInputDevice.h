// What the platform's keyboard, mouse and touch-joystick devices share: their controller
// type, their state arrays, the filtered callbacks and the plain callback functions.
#pragma once
#include <vector>

#include "XInput/XDeviceState.h"
#include "XInput/XInputDevice.h"

class XPlatformInputDevice : public XInputDevice, public XDeviceState {
 public:
  explicit XPlatformInputDevice(uint32_t controllerType) : m_ControllerType(controllerType) {}

  // Filters of the device's own type or of "any" are stored with the device's own type;
  // others fail with 0x80000008.
  ZelResult RegisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) override;
  // Removes the first entry whose function, type, kind, binding, control and value match.
  ZelResult UnregisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) override;
  ZelResult AddCallback(XInputEventCallback callback) override;
  // Removes the first equal entry, else 0x80000008.
  ZelResult RemoveCallback(XInputEventCallback callback) override;
  IXDeviceState* GetState() override { return this; }
  uint32_t GetControllerType() override { return m_ControllerType; }
  ZelResult GetControlName(uint32_t value, uint32_t control, XString& name) override;

 protected:
  struct CallbackData {
    XInputEventCallback callback;
    XInputEvent filter;
  };

  // Calls every callback function with the event. A callback may remove callbacks.
  void Dispatch(const XInputEvent& event);
  // An event of the device's type with a control kind, control index and value.
  XInputEvent MakeEvent(uint32_t kind, uint32_t control, uint32_t value) const;

  std::vector<CallbackData> m_Filtered;
  std::vector<XInputEventCallback> m_Callbacks;

 private:
  bool AcceptsFilter(const XInputEvent& filter) const {
    return filter.deviceKind == m_ControllerType || filter.deviceKind == kXInputAnyDevice;
  }

  uint32_t m_ControllerType;
};
