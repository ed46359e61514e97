// The messages the input service sends to its observers (types 4096-4105).
#pragma once
#include <cstdint>

#include "XApp/Message.h"

enum : uint16_t {
  kMsgKeyboard = 4096,
  kMsgJoystickButton = 4098,
  kMsgJoystickAxis = 4099,
  kMsgMouseEvent = 4100,
  kMsgJoystickPov = 4103,
  kMsgPointerEvent = 4104,
  kMsgAccelerometerEvent = 4105,
};

// MouseEventMessage events.
enum : uint32_t {
  kMouseMotion = 0,
  kMouseButtonDown = 2,
  kMouseButtonUp = 3,
  kMouseWheel = 4,
};
// One past the highest button index, 7, so it cannot be mistaken for a real button.
inline constexpr uint32_t kMouseNoButton = 8;

class KeyboardMessage : public Message {
 public:
  KeyboardMessage(uint32_t code, uint32_t v, uint8_t down)
      : Message(kMsgKeyboard), keyCode(code), value(v), pressed(down) {}
  uint32_t keyCode;
  uint32_t value;
  uint8_t pressed;
};

class JoystickButtonMessage : public Message {
 public:
  JoystickButtonMessage(uint32_t b, uint8_t pad, uint8_t down)
      : Message(kMsgJoystickButton), button(b), padIndex(pad), pressed(down) {}
  uint32_t button;
  // The input service fills this from the event's binding, cut to 8 bits.
  uint8_t padIndex;
  uint8_t pressed;
};

class JoystickAxisMessage : public Message {
 public:
  // Takes the type as a parameter so that the POV message can reuse the layout; the shorter
  // constructor fills in the axis type.
  JoystickAxisMessage(uint16_t t, uint32_t a, uint8_t pad, float v)
      : Message(t), axis(a), padIndex(pad), value(v) {}
  JoystickAxisMessage(uint32_t a, uint8_t pad, float v) : JoystickAxisMessage(kMsgJoystickAxis, a, pad, v) {}
  uint32_t axis;
  uint8_t padIndex;
  float value;  // the device event's value, unchanged
};

// Same fields as an axis message. Only the type, 4103 instead of 4099, tells a receiver which one
// it has.
class JoystickPovMessage : public JoystickAxisMessage {
 public:
  JoystickPovMessage(uint32_t a, uint8_t pad, float v) : JoystickAxisMessage(kMsgJoystickPov, a, pad, v) {}
};

// The defaults describe a motion without a button, so a sender sets only what differs.
class MouseEventMessage : public Message {
 public:
  MouseEventMessage() : Message(kMsgMouseEvent) {}
  uint32_t event = kMouseMotion;
  uint32_t button = kMouseNoButton;
  // The input service fills one delta per message, as each device event moves one axis; the other
  // stays 0.
  int16_t deltaX = 0;
  // Keeps the device's sign, while pointerY moves the other way: at the default scale a deltaY of
  // 24 lowers pointerY by about 0.1.
  int16_t deltaY = 0;
  uint8_t reserved = 0;
  float pointerX = 0;  // [-1, 1]
  float pointerY = 0;
  // The wheel count after scaling: at the default scale of 0.01 a count of 120 gives 1.2.
  float wheel = 0;
};

class PointerEventMessage : public Message {
 public:
  PointerEventMessage() : Message(kMsgPointerEvent) {}
  float values[4] = {0, 0, 0, 0};  // position and movement of one pointer
  uint32_t pointerIndex = 0;
};

class AccelerometerEventMessage : public Message {
 public:
  AccelerometerEventMessage() : Message(kMsgAccelerometerEvent) {}
  float x = 0, y = 0, z = 0;
  uint8_t flags[2] = {0, 0};
};
