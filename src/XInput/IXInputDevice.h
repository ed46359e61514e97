// An input device of the engine: it reports its controls (keys, mouse buttons and axes,
// joystick buttons and axes) to callbacks from its Update, keeps the arrays of its state, and
// is bound to a player index by the game. The keyboard and mouse also accept events pushed
// from the thread that delivers input.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelUnknown.h"
#include "XInput/XInputIds.h"

class IXInputDeviceManager;

// Controller types. "Any" is what a registration uses to mean every type, and what the
// default device reports.
enum XInputDeviceKind : uint32_t {
  kXInputKeyboard = 0,
  kXInputMouse = 1,
  kXInputJoystick = 2,
  kXInputAnyDevice = 5,
};

// Control kinds per controller type.
enum : uint32_t {
  kXKeyEvent = 0,        // keyboard: code = key code, extra = pressed
  kXMouseButton = 0,     // mouse: code = button, extra = pressed
  kXMouseMotion = 2,     // mouse (a relative axis): code = axis (0 x, 1 y, 2 wheel), extra = count
  kXJoystickButton = 0,  // joystick: code = button, extra = pressed
  kXJoystickAxis = 1,    // joystick (an absolute axis): code = axis, extra = the float
  kXJoystickPov = 3,     // a hat switch, read as an axis; no device here reports one
};

// One control event, as the devices hand it to their callbacks, and the filter of a filtered
// callback (24 bytes).
struct XInputEvent {
  uint32_t deviceKind;  // controller type
  uint32_t eventKind;   // control kind
  int32_t binding;      // 0 in device events; in a filter, the device's position in the manager
  uint32_t code;        // control index: key code, mouse button or axis, joystick button or axis
  uint32_t value;       // a further word, 0 in every event of these devices
  union {
    uint8_t pressed;  // buttons and keys: 1 pressed, 0 released (the first byte)
    int32_t count;    // mouse axes: the signed movement
    float axisValue;  // joystick axes
    uint32_t raw;
  } extra;  // the control's value
};
static_assert(sizeof(XInputEvent) == 24, "the event record is 24 bytes");

// One mouse event pushed into the mouse device.
struct MouseData {
  uint32_t control;  // button number, or axis 0 horizontal, 1 vertical, 2 wheel
  uint32_t pressed;  // buttons: only the low 8 bits count
  uint32_t kind;     // 0 button, 1 axis
  int32_t value;     // axes: the signed movement
};

class IXInputDevice;
// Called on the logic thread inside the device's Update; the result is ignored.
using XInputEventCallback = int32_t (*)(IXInputDevice* device, const XInputEvent* event);

// The state arrays of a device: buttons (bytes) and three float arrays. Each answers null
// while its array is empty.
class IXDeviceState {
 public:
  virtual const uint8_t* GetButtons(uint32_t* lengthBytes) = 0;
  virtual const float* GetAxes(uint32_t* count) = 0;
  virtual const float* GetSecondAxes(uint32_t* count) = 0;
  virtual const float* GetThirdAxes(uint32_t* count) = 0;

 protected:
  ~IXDeviceState() = default;
};

// Device bindings: unbound, requesting a binding, or 0 and above: bound to that player index.
inline constexpr int32_t kXInputUnbound = -2;
inline constexpr int32_t kXInputRequestingBinding = -1;

class IXInputDevice : public IXTypedObject {
 public:
  // Delivers what arrived since the last update to the callbacks; hands back the state
  // interface through state when one is given.
  virtual ZelResult Update(IXDeviceState** state) = 0;
  // A filtered callback: the filter's controller type must be the device's own or "any".
  virtual ZelResult RegisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) = 0;
  virtual ZelResult UnregisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) = 0;
  // A callback that receives every event of the device (duplicates allowed).
  virtual ZelResult AddCallback(XInputEventCallback callback) = 0;
  virtual ZelResult RemoveCallback(XInputEventCallback callback) = 0;
  virtual IXDeviceState* GetState() = 0;
  virtual uint32_t GetControllerType() = 0;
  virtual bool IsConnected() = 0;
  // The name of a control (the keyboard names key codes 0-126); value is not used.
  virtual ZelResult GetControlName(uint32_t value, uint32_t control, XString& name) = 0;

  virtual void SetManager(IXInputDeviceManager* manager) = 0;
  virtual IXInputDeviceManager* GetManager() = 0;
  virtual void SetBinding(int32_t binding) = 0;
  virtual int32_t GetBinding() = 0;
  virtual void Unbind() = 0;
  virtual void RequestBinding() = 0;
  virtual bool IsRequestingBinding() = 0;
  virtual bool IsBound() = 0;
  virtual void SetBinding(IXInputDeviceManager* manager, int32_t binding) = 0;

  // Sets the device up as the manager's device number.
  virtual ZelResult Initialize(uint32_t deviceNumber) = 0;
  // Queues an event for the next update; any thread. The keyboard takes a key code (0-126,
  // or 255 for a key without one) and the pressed flag, the mouse one record.
  virtual ZelResult PushEvent(uint32_t keyCode, bool pressed) = 0;
  virtual ZelResult PushEvent(const MouseData& event) = 0;
};
