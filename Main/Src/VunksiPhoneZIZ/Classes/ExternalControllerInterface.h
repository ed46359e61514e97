// The platform's game-controller operations. This platform reports controllers as not
// supported; a platform with controllers (or a test) installs its own implementation.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

// One controller's reading, filled by ReadSlot.
struct ExternalControllerReading {
  static constexpr uint32_t kButtons = 13;
  static constexpr uint32_t kAxes = 6;
  struct Button {
    uint8_t present = 0;   // the controller has the button
    uint8_t analogue = 0;  // it reports a pressure
    uint8_t pressed = 0;   // digital state
    float value = 0;       // pressure of an analogue button
  };
  struct Axis {
    uint8_t present = 0;
    uint8_t analogue = 0;
    float value = 0;
  };
  XString vendor;
  int32_t platformIndex = 0;
  uint8_t platformBytes[2] = {0, 0};
  Button buttons[kButtons];
  Axis axes[kAxes];
};

class ExternalControllerInterface {
 public:
  virtual ~ExternalControllerInterface() = default;
  // The installed interface (the unsupported one unless another was installed).
  static ExternalControllerInterface* GetInstance();
  // Null restores the unsupported one. Not owned.
  static void SetInstance(ExternalControllerInterface* controllers);

  virtual bool IsSupported() { return false; }
  // True when there is something new to read.
  virtual bool Poll() { return false; }
  virtual void BeginRead() {}
  // Fills the reading of the slot; true when a controller is connected there.
  virtual bool ReadSlot(uint32_t slot, ExternalControllerReading& reading) {
    (void)slot;
    (void)reading;
    return false;
  }
  virtual int32_t GetBuiltInControllerIndex() { return 0; }
};
