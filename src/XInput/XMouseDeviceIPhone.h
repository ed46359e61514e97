// The platform's mouse device: button, movement and wheel events pushed from the thread that
// delivers input wait in a queue under the device's lock word until the logic thread's
// update hands them to the callbacks. A wheel step reads as one update of movement followed
// by an update with a wheel movement of 0.
#pragma once
#include <vector>

#include "XInput/XLockWord.h"
#include "XInput/XPlatformInputDevice.h"

class XMouseDeviceIPhone : public XPlatformInputDevice {
  ZEL_DECLARE_OBJECT(XMouseDeviceIPhone)
  ZEL_DECLARE_CLASS(XMouseDeviceIPhone, ZelClass)

 public:
  static constexpr uint32_t kWheelAxis = 2;

  XMouseDeviceIPhone();

  ZelResult Update(IXDeviceState** state) override;
  ZelResult Initialize(uint32_t deviceNumber) override;
  using XPlatformInputDevice::PushEvent;
  ZelResult PushEvent(const MouseData& event) override;

 private:
  XLockWord m_Lock;
  std::vector<MouseData> m_Queue;  // guarded by m_Lock
  std::vector<MouseData> m_Taken;  // the events the running update hands out (logic thread only)
  bool m_WheelMoved = false;       // the previous update reported a wheel movement
};
