// The touch joystick: a virtual joystick of 10 buttons and 22 axes that the platform's touch
// recogniser derives from the touches once per update (taps, drags, pans, pinches). The device
// keeps the arrays and their previous copies and reports every change to its callbacks; the
// recogniser lives in the platform layer above the engine and installs itself here.
#pragma once
#include "XInput/XPlatformInputDevice.h"

inline constexpr uint32_t kTouchJoystickButtons = 10;
inline constexpr uint32_t kTouchJoystickAxes = 22;

// The touch joystick's current arrays, handed to the recogniser once per update.
struct XTouchJoystickArrays {
  uint8_t buttons[kTouchJoystickButtons];
  float axes[kTouchJoystickAxes];
};

// Turns the touches queued since the last update into the new arrays; on entry they hold the
// previous update's values with buttons 0, 1 and 7 cleared. Runs on the logic thread.
using XTouchRecogniseFn = void (*)(XTouchJoystickArrays& current);
// Forgets every finger and queued touch.
using XTouchResetFn = void (*)();
// Installs the recogniser; a null function installs one that does nothing (no touches: the
// arrays keep their values and nothing is reported).
void SetTouchRecogniser(XTouchRecogniseFn recognise, XTouchResetFn reset);

class XJoystickDeviceIPhone : public XPlatformInputDevice {
  ZEL_DECLARE_OBJECT(XJoystickDeviceIPhone)
  ZEL_DECLARE_CLASS(XJoystickDeviceIPhone, ZelClass)

 public:
  XJoystickDeviceIPhone();

  // Runs the recogniser, then reports to the filtered button callbacks and to every callback
  // function each axis and button that differs from the previous update.
  ZelResult Update(IXDeviceState** state) override;
  // Sizes the arrays and their previous copies (all 0).
  ZelResult Initialize(uint32_t deviceNumber) override;
  // Zeroes the arrays and their previous copies, and has the recogniser forget every finger
  // and queued touch (when the application becomes active again).
  void ResetTouchState();

 private:
  XTouchJoystickArrays m_Previous = {};
};
