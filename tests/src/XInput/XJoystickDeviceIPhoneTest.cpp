/*
 * Drives the touch joystick through the device manager with a scripted recogniser and checks which
 * events reach the callbacks. A scripted test fills the shared script, calls Update on the manager
 * and then reads what Record stored in the fixture's list. An update reports differences from the
 * state the previous update left, so the order of updates within a test matters. The list has to
 * be drained between updates if a check is to see only the newest changes.
 */
#include <cmath>
#include <limits>

#include "InputDeviceFixture.h"

namespace {

using XJoystickDeviceIPhoneTest = InputDeviceFixture;

// A recogniser that writes a scripted set of values and keeps what it found on entry.
struct Script {
  // Index and value pairs. Only the listed entries are written, so an entry left out keeps what
  // the device passed in.
  std::vector<std::pair<uint32_t, uint8_t>> buttons;
  std::vector<std::pair<uint32_t, float>> axes;
  XTouchJoystickArrays seen = {};
  uint32_t resets = 0;
};
// The recogniser hooks are plain functions with no context argument, so they and the test bodies
// share this one static object.
Script& TheScript() {
  static Script s;
  return s;
}
void Recognise(XTouchJoystickArrays& current) {
  // The copy comes first because the writes below change the same arrays.
  TheScript().seen = current;
  for (auto [b, v] : TheScript().buttons) current.buttons[b] = v;
  for (auto [a, v] : TheScript().axes) current.axes[a] = v;
}
void Reset() { ++TheScript().resets; }

struct Change {
  uint32_t kind, control;
  float value;  // buttons: 0 or 1
};

// Drains the fixture's list. The event kind decides which member of extra holds the value: a float
// for an axis, an integer for a button.
std::vector<Change> Take() {
  std::vector<RecordedEvent>& recorded = InputDeviceFixture::Recorded();
  std::vector<Change> out;
  for (const RecordedEvent& r : recorded) {
    EXPECT_EQ(r.event.deviceKind, kXInputJoystick);
    EXPECT_EQ(r.event.binding, 0);
    const float v = r.event.eventKind == kXJoystickAxis ? r.event.extra.axisValue
                                                        : static_cast<float>(r.event.extra.raw);
    out.push_back({r.event.eventKind, r.event.code, v});
  }
  recorded.clear();
  return out;
}

// One string lets a single comparison cover order, count and values. NaN is spelled out because it
// never compares equal to itself; other values get six decimals, so 12.5 reads 12.500000.
std::string Text(const std::vector<Change>& changes) {
  std::string s;
  for (const Change& c : changes)
    s += (c.kind == kXJoystickAxis ? "axis " : "button ") + std::to_string(c.control) + "=" +
         (std::isnan(c.value) ? std::string("nan") : std::to_string(c.value)) + "; ";
  return s;
}

class XJoystickDeviceIPhoneScriptTest : public XJoystickDeviceIPhoneTest {
 protected:
  void SetUp() override {
    XJoystickDeviceIPhoneTest::SetUp();
    // The static script outlives each test, so leftovers from the test before are dropped here.
    TheScript() = Script{};
    SetTouchRecogniser(&Recognise, &Reset);
  }
};

TEST_F(XJoystickDeviceIPhoneScriptTest, EachUpdateReportsTheChangedAxesThenTheChangedButtons) {
  ASSERT_EQ(manager->AddCallback(&Record, kXInputJoystick), ZEL_OK);
  TheScript().buttons = {{1, 1}, {3, 1}, {7, 1}};
  TheScript().axes = {{0, 12.5f}, {21, -1.0f}};
  ASSERT_EQ(manager->Update(), ZEL_OK);
  // The axes come out first although the recogniser wrote the buttons first.
  EXPECT_EQ(Text(Take()), "axis 0=12.500000; axis 21=-1.000000; button 1=1.000000; button 3=1.000000; "
                          "button 7=1.000000; ");

  // Buttons 0, 1 and 7 are cleared before the recogniser runs; the others keep their values.
  TheScript().buttons = {};
  TheScript().axes = {{0, 12.5f}, {5, std::numeric_limits<float>::quiet_NaN()}};
  ASSERT_EQ(manager->Update(), ZEL_OK);
  EXPECT_EQ(TheScript().seen.buttons[1], 0);
  EXPECT_EQ(TheScript().seen.buttons[7], 0);
  EXPECT_EQ(TheScript().seen.buttons[3], 1);
  EXPECT_EQ(TheScript().seen.axes[21], -1.0f);
  // Axis 0 was written again with the same 12.5, and axis 21 and button 3 were carried over, so
  // none of them is reported.
  EXPECT_EQ(Text(Take()), "axis 5=nan; button 1=0.000000; button 7=0.000000; ");

  // A not-a-number axis counts as changed every update; nothing else moved.
  ASSERT_EQ(manager->Update(), ZEL_OK);
  EXPECT_EQ(Text(Take()), "axis 5=nan; ");
}

TEST_F(XJoystickDeviceIPhoneScriptTest, FilteredCallbacksHearTheirButtonWhenItChanges) {
  XInputEvent filter = {};
  filter.deviceKind = kXInputKeyboard;
  EXPECT_EQ(Joystick()->RegisterControlCallback(&Record, filter), ZEL_E_FAIL);
  filter.deviceKind = kXInputAnyDevice;
  filter.eventKind = kXJoystickButton;
  filter.code = 4;
  ASSERT_EQ(Joystick()->RegisterControlCallback(&Record, filter), ZEL_OK);
  // Registration still succeeds for a control that can never fire.
  filter.code = 12;  // no such button
  ASSERT_EQ(Joystick()->RegisterControlCallback(&Record, filter), ZEL_OK);
  filter.eventKind = kXJoystickAxis;
  filter.code = 4;  // axes have no filtered callbacks
  ASSERT_EQ(Joystick()->RegisterControlCallback(&Record, filter), ZEL_OK);

  TheScript().buttons = {{4, 1}};
  TheScript().axes = {{4, 3.0f}};
  ASSERT_EQ(manager->Update(), ZEL_OK);
  // Axis 4 moved as well, yet only the registration for button 4 produces an event.
  ASSERT_EQ(Recorded().size(), 1u);
  EXPECT_EQ(Recorded()[0].event.deviceKind, kXInputJoystick);  // stored with the device's own type
  EXPECT_EQ(Recorded()[0].event.code, 4u);
  EXPECT_EQ(Recorded()[0].event.extra.raw, 1u);
  Recorded().clear();
  ASSERT_EQ(manager->Update(), ZEL_OK);  // unchanged
  EXPECT_TRUE(Recorded().empty());
  // Button 4 is not among those cleared before the recogniser runs, so its release has to be
  // written explicitly.
  TheScript().buttons = {{4, 0}};
  ASSERT_EQ(manager->Update(), ZEL_OK);
  ASSERT_EQ(Recorded().size(), 1u);
  EXPECT_EQ(Recorded()[0].event.extra.raw, 0u);
}

TEST_F(XJoystickDeviceIPhoneScriptTest, ResetTouchStateZeroesTheArraysAndForgetsTheTouches) {
  ASSERT_EQ(manager->AddCallback(&Record, kXInputJoystick), ZEL_OK);
  TheScript().buttons = {{2, 1}};
  TheScript().axes = {{10, 5.0f}};
  ASSERT_EQ(manager->Update(), ZEL_OK);
  Recorded().clear();

  platform->ResetTouchState();
  EXPECT_EQ(TheScript().resets, 1u);
  IXDeviceState* state = nullptr;
  ASSERT_EQ(manager->GetDeviceState(kXInputJoystick, 0, &state), ZEL_OK);
  uint32_t n = 0;
  EXPECT_EQ(state->GetButtons(&n)[2], 0);
  EXPECT_EQ(state->GetAxes(&n)[10], 0.0f);
  // The previous copies are zero too: a recogniser that finds nothing reports nothing.
  TheScript() = Script{};
  // Had the old values 1 and 5.0 survived as previous copies, their fall to zero would be reported
  // here.
  ASSERT_EQ(manager->Update(), ZEL_OK);
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(XJoystickDeviceIPhoneTest, WithoutARecogniserNothingIsReported) {
  ASSERT_EQ(manager->AddCallback(&Record, kXInputJoystick), ZEL_OK);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(manager->Update(), ZEL_OK);
  EXPECT_TRUE(Recorded().empty());
  EXPECT_EQ(Joystick()->PushEvent(1, true), ZEL_E_NOTIMPL);
}

}  // namespace
