// External controllers in the slots a test connects (slot n is input method n + 2), each a
// controller of one vendor with no buttons held; installed with
// ExternalControllerInterface::SetInstance.
#pragma once
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"

namespace VunksTest {

class ScriptedControllers : public ExternalControllerInterface {
 public:
  bool IsSupported() override { return true; }
  bool Poll() override { return true; }
  bool ReadSlot(uint32_t slot, ExternalControllerReading& reading) override {
    if (slot >= 5 || !connected[slot]) return false;
    reading.vendor.AssignText("Pads Inc");
    return true;
  }
  int32_t GetBuiltInControllerIndex() override { return 0; }
  bool connected[5] = {};
};

// One controller in the first slot with its button 2 (the back button's shortcut), pressed or not.
class BackButtonPad : public ExternalControllerInterface {
 public:
  bool IsSupported() override { return true; }
  bool Poll() override { return true; }
  bool ReadSlot(uint32_t slot, ExternalControllerReading& reading) override {
    if (slot != 0) return false;
    reading.buttons[2].present = 1;
    reading.buttons[2].pressed = pressed ? 1 : 0;
    return true;
  }
  int32_t GetBuiltInControllerIndex() override { return 0; }
  bool pressed = false;
};

}  // namespace VunksTest
