// What the engine needs of the platform's input devices: a manager that delivers device
// events to callbacks per device kind, and keyboard and mouse devices that accept injected
// events.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"
#include "XInput/XInputIds.h"

enum XInputDeviceKind : uint32_t {
  kXInputKeyboard = 0,
  kXInputMouse = 1,
  kXInputJoystick = 2,
};

// Event kinds per device kind.
enum : uint32_t {
  kXKeyEvent = 0,          // keyboard: code = key, value, flag = pressed
  kXMouseButton = 0,       // mouse: code = button, flag = pressed
  kXMouseMotion = 2,       // mouse: code = axis (0 x, 1 y, other wheel), value = signed delta
  kXJoystickButton = 0,    // joystick: code = button, flag = pressed
  kXJoystickAxis = 1,      // joystick: code = axis, axis value = float
  kXJoystickPov = 3,       // joystick: as an axis
};

// One device event, as the platform delivers it (24 bytes).
struct XInputEvent {
  uint32_t deviceKind;
  uint32_t eventKind;
  uint8_t padIndex;  // joystick
  uint8_t reserved[3];
  uint32_t code;
  uint32_t value;
  union {
    uint8_t pressed;  // buttons and keys
    float axisValue;  // axes
    uint32_t raw;
  } extra;
};
static_assert(sizeof(XInputEvent) == 24, "the event record is 24 bytes");

struct XKeyboardState {
  uint8_t modifierHeld;  // the command modifier is down
};

class IXInputDevice : public ZelIUnknown {
 public:
  virtual uint32_t GetDeviceKind() = 0;
  virtual uint32_t GetDeviceIndex() = 0;
};

class IXKeyboardDevice : public IXInputDevice {
 public:
  virtual ZelResult InjectEvent(uint32_t key, bool pressed) = 0;
  virtual const XKeyboardState* GetState() = 0;
};

class IXMouseDevice : public IXInputDevice {
 public:
  // kind 0: button index pressed or released; kind 1: axis index moved by value.
  virtual ZelResult InjectEvent(uint32_t index, uint32_t kind, int32_t value, bool pressed) = 0;
};

// Called with the device and the event, on the thread that delivers device events.
using XInputEventCallback = void (*)(IXInputDevice* device, const XInputEvent* event);

class IXInputDeviceManager : public ZelIUnknown {
 public:
  virtual ZelResult Initialize(uint32_t flags) = 0;
  virtual ZelResult SetEventCallback(XInputEventCallback callback, uint32_t deviceKind) = 0;
  // Negative: the manager is broken and should be replaced.
  virtual int32_t Poll(uint32_t timeMs) = 0;
  virtual IXInputDevice* GetDevice(uint32_t kind, uint32_t index) = 0;
};
