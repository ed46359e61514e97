/*
 * Checks how the platform device manager routes calls to its three devices by type and index, how
 * it counts bindings, and which states and key names it hands out. The callback tests register
 * first, then call Update and look at what arrived in the static list behind Recorded(), which the
 * fixture clears around each test. The joystick gets no pushed events: it reports through the
 * touch recogniser, which a test must install before Update and TearDown removes.
 */
#include <cmath>

#include "InputDeviceFixture.h"
#include "XInput/XKeyboardDeviceIPhone.h"

namespace {

using XInputDeviceManagerIPhoneTest = InputDeviceFixture;

// A recogniser that presses the touching button, so that the joystick has something to report.
void PressTouching(XTouchJoystickArrays& current) { current.buttons[1] = 1; }

// Fields not set here stay zero, the value in extra.raw among them. For the manager, binding
// carries the device index that goes with the type.
XInputEvent Filter(uint32_t type, int32_t binding, uint32_t kind, uint32_t control) {
  XInputEvent f = {};
  f.deviceKind = type;
  f.binding = binding;
  f.eventKind = kind;
  f.code = control;
  return f;
}

// A device's position in the list equals its controller type. GetDevice gives the same pointers as
// the list, and null one past the end.
TEST_F(XInputDeviceManagerIPhoneTest, TheActiveListIsKeyboardMouseJoystick) {
  uint32_t count = 0;
  IXInputDevice* const* devices = manager->GetDevices(&count);
  ASSERT_EQ(count, 3u);
  for (uint32_t i = 0; i < count; ++i) {
    ASSERT_NE(devices[i], nullptr);
    EXPECT_EQ(devices[i]->GetControllerType(), i);
    EXPECT_EQ(devices[i], manager->GetDevice(i));
    EXPECT_EQ(devices[i]->GetManager(), manager.Get());
    EXPECT_FALSE(devices[i]->IsConnected());
  }
  EXPECT_EQ(manager->GetDevice(3), nullptr);
  EXPECT_EQ(manager->Update(), ZEL_OK);
}

TEST_F(XInputDeviceManagerIPhoneTest, AddCallbackRoutesByControllerType) {
  SetTouchRecogniser(&PressTouching, nullptr);
  EXPECT_EQ(manager->AddCallback(&Record, 3), ZEL_E_FAIL);
  EXPECT_EQ(manager->AddCallback(&Record, 4), ZEL_E_FAIL);
  EXPECT_EQ(manager->AddCallback(&Record, kXInputAnyDevice), ZEL_OK);
  EXPECT_EQ(manager->AddCallback(&RecordToo, kXInputMouse), ZEL_OK);
  // Only the keyboard and the mouse get a pushed event; the joystick's comes from the recogniser.
  // Devices report in list order, so the expected callers are keyboard, mouse twice for its two
  // callbacks, then joystick.
  Keyboard()->PushEvent(12, true);
  Mouse()->PushEvent(MouseData{0, 1, 0, 0});
  ASSERT_EQ(manager->Update(), ZEL_OK);
  std::vector<uint32_t> callers;
  for (const RecordedEvent& r : Recorded()) callers.push_back(r.caller);
  // Every device reached the first callback; the mouse also the second.
  EXPECT_EQ(callers, (std::vector<uint32_t>{kXInputKeyboard, kXInputMouse, kXInputMouse, kXInputJoystick}));

  EXPECT_EQ(manager->RemoveCallback(&RecordToo, kXInputMouse), ZEL_OK);
  EXPECT_EQ(manager->RemoveCallback(&RecordToo, kXInputMouse), ZEL_E_FAIL);
  EXPECT_EQ(manager->RemoveCallback(&Record, kXInputAnyDevice), ZEL_OK);
  EXPECT_EQ(manager->RemoveCallback(&Record, kXInputAnyDevice), ZEL_E_FAIL);
  EXPECT_EQ(manager->RemoveCallback(&Record, 3), ZEL_E_FAIL);
}

// The count starts at player 0 and stops at the first number that no device holds, whatever the
// order of the devices: {2, 0, 1} gives 2, {0, 2} gives 0 because 1 is missing, and {1} alone
// gives -1. In {33, 0}, 33 modulo 32 is 1, so players 0 and 1 are bound.
TEST_F(XInputDeviceManagerIPhoneTest, TheLastBoundIndexCountsTheBoundPlayersFromZero) {
  struct Case {
    int32_t bindings[3];
    int32_t expected;
  };
  const Case cases[] = {
      {{kXInputUnbound, kXInputUnbound, kXInputUnbound}, -1},
      {{0, 1, kXInputUnbound}, 1},
      {{1, kXInputUnbound, kXInputUnbound}, -1},
      {{kXInputRequestingBinding, 0, kXInputUnbound}, 0},
      {{0, 2, kXInputUnbound}, 0},
      {{2, 0, 1}, 2},
      {{33, 0, kXInputUnbound}, 1},  // bindings count modulo 32
  };
  for (const Case& c : cases) {
    for (uint32_t i = 0; i < 3; ++i) manager->GetDevice(i)->SetBinding(c.bindings[i]);
    EXPECT_EQ(manager->GetLastBoundIndex(), c.expected)
        << c.bindings[0] << " " << c.bindings[1] << " " << c.bindings[2];
  }
}

// Keyboard and mouse ignore the index, and the joystick takes 0 but refuses 1. "Any" uses the
// index as the list position, so 2 finds the joystick and 3 is past the end.
TEST_F(XInputDeviceManagerIPhoneTest, ResolveDeviceIndexFollowsItsTable) {
  struct Case {
    uint32_t type, index;
    int32_t position;
  };
  const Case cases[] = {
      {kXInputKeyboard, 0, 0}, {kXInputKeyboard, 7, 0}, {kXInputMouse, 0, 1},    {kXInputMouse, 9, 1},
      {kXInputJoystick, 0, 2}, {kXInputJoystick, 1, -1}, {kXInputJoystick, 0xFFFFFFFFu, -1},
      {kXInputAnyDevice, 0, 0}, {kXInputAnyDevice, 2, 2}, {kXInputAnyDevice, 3, -1},
      {3, 0, -1},              {4, 0, -1},               {6, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform->ResolveDeviceIndex(c.type, c.index), c.position) << c.type << "/" << c.index;
}

TEST_F(XInputDeviceManagerIPhoneTest, AFilteredRegistrationReachesTheChosenDeviceWithItsPosition) {
  SetTouchRecogniser(&PressTouching, nullptr);
  // Neither filter resolves to a device: there is no second joystick, and type 3 has no device.
  EXPECT_EQ(manager->RegisterControlCallback(&Record, Filter(kXInputJoystick, 1, kXJoystickButton, 1)), ZEL_E_FAIL);
  EXPECT_EQ(manager->RegisterControlCallback(&Record, Filter(3, 0, kXJoystickButton, 1)), ZEL_E_FAIL);
  // "Any" with index 2 chooses the joystick too; the device stores its own type.
  ASSERT_EQ(manager->RegisterControlCallback(&Record, Filter(kXInputAnyDevice, 2, kXJoystickButton, 1)), ZEL_OK);
  ASSERT_EQ(manager->Update(), ZEL_OK);
  ASSERT_EQ(Recorded().size(), 1u);
  const XInputEvent& e = Recorded()[0].event;
  EXPECT_EQ(e.deviceKind, kXInputJoystick);
  // The resolved list position, not a player number. Unregistering below passes joystick index 0,
  // which resolves to the same 2 and so matches.
  EXPECT_EQ(e.binding, 2);
  EXPECT_EQ(e.code, 1u);
  EXPECT_EQ(e.extra.raw, 1u);

  // Unregistering matches the stored filter, which holds the resolved position.
  EXPECT_EQ(manager->UnregisterControlCallback(&Record, Filter(kXInputJoystick, 0, kXJoystickButton, 2)), ZEL_E_FAIL);
  EXPECT_EQ(manager->UnregisterControlCallback(&Record, Filter(kXInputJoystick, 0, kXJoystickButton, 1)), ZEL_OK);
  EXPECT_EQ(manager->UnregisterControlCallback(&Record, Filter(kXInputJoystick, 0, kXJoystickButton, 1)), ZEL_E_FAIL);
}

TEST_F(XInputDeviceManagerIPhoneTest, DeviceStatesAreTheDevicesArrays) {
  struct Case {
    uint32_t type;
    uint32_t buttons, axes;
  };
  for (Case c : {Case{kXInputKeyboard, 256, 0}, Case{kXInputMouse, 0, 0}, Case{kXInputJoystick, 10, 22}}) {
    IXDeviceState* state = nullptr;
    ASSERT_EQ(manager->GetDeviceState(c.type, 0, &state), ZEL_OK);
    ASSERT_NE(state, nullptr);
    uint32_t n = 99;
    const uint8_t* buttons = state->GetButtons(&n);
    EXPECT_EQ(n, c.buttons) << c.type;
    EXPECT_EQ(buttons == nullptr, c.buttons == 0);
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(buttons[i], 0);
    EXPECT_EQ(state->GetAxes(&n) == nullptr, c.axes == 0);
    EXPECT_EQ(n, c.axes);
    EXPECT_EQ(state->GetSecondAxes(&n), nullptr);
    EXPECT_EQ(state->GetThirdAxes(&n), nullptr);
    EXPECT_EQ(n, 0u);
  }
  // The pointer starts non-null, holding its own address, so the null check below proves that the
  // failed call cleared it.
  IXDeviceState* state = reinterpret_cast<IXDeviceState*>(&state);
  EXPECT_EQ(manager->GetDeviceState(kXInputJoystick, 1, &state), ZEL_E_FAIL);
  EXPECT_EQ(state, nullptr);
}

TEST_F(XInputDeviceManagerIPhoneTest, TheKeyboardNamesKeyCodesUpTo126) {
  struct Case {
    uint32_t code;
    const char* name;
  };
  // Code 10 lies inside the accepted range, so it succeeds with the text "unknown", whereas the
  // codes from 127 on tested below fail.
  for (Case c : {Case{0, "A"}, Case{36, "RETURN"}, Case{42, "\\"}, Case{53, "ESC"}, Case{49, "SPACE"},
                 Case{10, "unknown"}, Case{122, "F1"}, Case{126, "UP"}}) {
    XString name;
    EXPECT_EQ(manager->GetControlName(kXInputKeyboard, 0, 0, c.code, name), ZEL_OK);
    EXPECT_STREQ(name.c_str(), c.name) << c.code;
  }
  // Codes without a name are refused and leave the text alone.
  for (uint32_t code : {127u, 255u, 0xFFFFFFFFu}) {
    XString name("kept");
    EXPECT_EQ(manager->GetControlName(kXInputKeyboard, 0, 0, code, name), ZEL_E_FAIL);
    EXPECT_STREQ(name.c_str(), "kept");
    EXPECT_EQ(XKeyboardDeviceIPhone::GetKeyName(code), nullptr);
  }
  // The mouse and the joystick have no names; an index that does not resolve fails.
  XString name("kept");
  // ZEL_OK does not mean that a name was written: mouse and joystick leave the text alone, so one
  // string serves all three calls and is checked at the end.
  EXPECT_EQ(manager->GetControlName(kXInputMouse, 0, 0, 1, name), ZEL_OK);
  EXPECT_EQ(manager->GetControlName(kXInputJoystick, 0, 0, 1, name), ZEL_OK);
  EXPECT_EQ(manager->GetControlName(kXInputJoystick, 1, 0, 1, name), ZEL_E_FAIL);
  EXPECT_STREQ(name.c_str(), "kept");
}

}  // namespace
