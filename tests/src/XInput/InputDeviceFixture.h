// A fresh platform device manager per test and a callback that records every event it gets,
// with the controller type of the device that called it.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputDeviceManagerIPhone.h"
#include "XInput/XJoystickDeviceIPhone.h"

struct RecordedEvent {
  uint32_t caller;  // the calling device's controller type
  XInputEvent event;
};

class InputDeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    IXInputDeviceManager* raw = nullptr;
    ASSERT_GE(ZelCreateInstance(CLSID_XInputDeviceManagerIPhone, IID_IXInputDeviceManager,
                                reinterpret_cast<void**>(&raw)),
              0);
    manager.Attach(raw);
    platform = XInputDeviceManagerIPhone::From(raw);
    ASSERT_NE(platform, nullptr);
    Recorded().clear();
  }
  void TearDown() override {
    SetTouchRecogniser(nullptr, nullptr);
    manager.Reset();
    Recorded().clear();
  }


 public:
  static std::vector<RecordedEvent>& Recorded() {
    static std::vector<RecordedEvent> events;
    return events;
  }
  static int32_t Record(IXInputDevice* device, const XInputEvent* event) {
    Recorded().push_back({device ? device->GetControllerType() : 99u, *event});
    return 0;
  }
  // A second recorder, so that a test can tell two registrations apart.
  static int32_t RecordToo(IXInputDevice* device, const XInputEvent* event) { return Record(device, event); }

 protected:

  IXInputDevice* Keyboard() { return manager->GetDevice(0); }
  IXInputDevice* Mouse() { return manager->GetDevice(1); }
  IXInputDevice* Joystick() { return manager->GetDevice(2); }

  ZelPtr<IXInputDeviceManager> manager;
  XInputDeviceManagerIPhone* platform = nullptr;
};
