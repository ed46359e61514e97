/*
 * Pushes raw mouse records into the device and checks the events that the next manager update
 * hands to the callback. A record lists control, pressed state, kind and movement in that order;
 * kind 1 is a movement and kind 0 a button. Draining the recorded list at each check ties the
 * comparison to the updates since the last one.
 */
#include "InputDeviceFixture.h"

namespace {

using XMouseDeviceIPhoneTest = InputDeviceFixture;

// A movement is signed but held here as its unsigned bit pattern, so -5 is stored as 0xFFFFFFFB.
// For a button the value is 0 or 1.
struct Dispatched {
  uint32_t kind, control, value;
};

std::vector<Dispatched> Take(std::vector<RecordedEvent>& recorded) {
  std::vector<Dispatched> out;
  for (const RecordedEvent& r : recorded) {
    EXPECT_EQ(r.event.deviceKind, kXInputMouse);
    EXPECT_EQ(r.event.binding, 0);
    EXPECT_EQ(r.event.value, 0u);
    out.push_back({r.event.eventKind, r.event.code, r.event.extra.raw});
  }
  recorded.clear();
  return out;
}

// The vector comparisons inside EXPECT_EQ need this operator.
bool operator==(const Dispatched& a, const Dispatched& b) {
  return a.kind == b.kind && a.control == b.control && a.value == b.value;
}

TEST_F(XMouseDeviceIPhoneTest, EventsBecomeMovementsAndButtons) {
  ASSERT_EQ(manager->AddCallback(&Record, kXInputMouse), ZEL_OK);
  struct Case {
    MouseData pushed;
    std::vector<Dispatched> dispatched;
  };
  const Case cases[] = {
      {{0, 0, 1, 7}, {{kXMouseMotion, 0, 7}}},
      {{1, 0, 1, -5}, {{kXMouseMotion, 1, static_cast<uint32_t>(-5)}}},
      {{3, 0, 1, 4}, {}},                         // no such axis
      {{0, 0, 2, 4}, {}},                         // no such kind
      {{1, 1, 0, 0}, {{kXMouseButton, 1, 1}}},
      {{1, 0, 0, 0}, {{kXMouseButton, 1, 0}}},
      {{0, 0x100, 0, 0}, {{kXMouseButton, 0, 0}}},  // only the low 8 bits of pressed count
      {{4, 0x1FF, 0, 0}, {{kXMouseButton, 4, 1}}},
  };
  // Each record gets its own update, so a rejected one shows as an empty list. For the pressed
  // state, 0x100 masks to 0 and 0x1FF to 0xFF, which is reported as 1.
  for (const Case& c : cases) {
    Mouse()->PushEvent(c.pushed);
    ASSERT_EQ(manager->Update(), ZEL_OK);
    EXPECT_EQ(Take(Recorded()), c.dispatched) << c.pushed.control << "/" << c.pushed.kind;
  }
}

TEST_F(XMouseDeviceIPhoneTest, AWheelStepIsFollowedByAWheelMovementOfZero) {
  ASSERT_EQ(manager->AddCallback(&Record, kXInputMouse), ZEL_OK);
  Mouse()->PushEvent(MouseData{2, 0, 1, -3});
  Mouse()->PushEvent(MouseData{0, 0, 1, 2});
  ASSERT_EQ(manager->Update(), ZEL_OK);
  EXPECT_EQ(Take(Recorded()),
            (std::vector<Dispatched>{{kXMouseMotion, 2, static_cast<uint32_t>(-3)}, {kXMouseMotion, 0, 2}}));
  // The zero comes first in the next update, before what was queued for it.
  Mouse()->PushEvent(MouseData{1, 0, 1, 1});
  ASSERT_EQ(manager->Update(), ZEL_OK);
  EXPECT_EQ(Take(Recorded()), (std::vector<Dispatched>{{kXMouseMotion, 2, 0}, {kXMouseMotion, 1, 1}}));
  // The closing zero is sent once and does not repeat.
  ASSERT_EQ(manager->Update(), ZEL_OK);
  EXPECT_TRUE(Take(Recorded()).empty());
}

}  // namespace
