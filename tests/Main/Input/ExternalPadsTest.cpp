/*
 * Feeds scripted controller readings and hand-picked millisecond times to ExternalPads, then
 * checks the connections, button events, ramps and axis values that come out. Readings changed by
 * a test reach the pads only through a later Update, so the cases follow a set, update, check
 * rhythm. The fixture and the service test both install their scripted controllers through a
 * static pointer and clear it at the end. Queries take an input method, where 2 to 5 stand for
 * slots 0 to 3, while GetSlot takes the slot itself. The last case leaves the pads aside and
 * checks screen navigation through hooks.
 */
#include "VunksVUD/Framework/ExternalPads.h"

#include <gtest/gtest.h>

#include <vector>

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/Q7_ExternalControlsManager.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "XApp/BaseTask.h"

namespace {

// Controllers whose readings the test sets slot by slot.
class ScriptedControllers : public ExternalControllerInterface {
 public:
  bool IsSupported() override {
    ++supportQueries;
    return supported;
  }
  bool Poll() override {
    ++polls;
    return somethingNew;
  }
  // A false return leaves the caller's reading untouched. The range check has to come first,
  // because it guards the index into connected.
  bool ReadSlot(uint32_t slot, ExternalControllerReading& reading) override {
    if (slot >= 5 || !connected[slot]) return false;
    // The caller's platformIndex is kept across the copy. Otherwise the scripted reading's own
    // index would overwrite it, and the mapping test could not see 7 on slot 0 and 1 on slot 2.
    const int32_t index = reading.platformIndex;
    reading = readings[slot];
    reading.platformIndex = index;
    return true;
  }
  int32_t GetBuiltInControllerIndex() override { return 7; }

  bool supported = true;
  bool somethingNew = true;
  uint32_t supportQueries = 0;
  uint32_t polls = 0;
  bool connected[5] = {};
  ExternalControllerReading readings[5];
};

class ExternalPadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controllers go in before Start, since starting asks them whether they are supported.
    ExternalControllerInterface::SetInstance(&controllers);
    pads.Start();
  }
  // Runs before the fixture's members are destroyed, so the static pointer is cleared while the
  // controllers still exist.
  void TearDown() override { ExternalControllerInterface::SetInstance(nullptr); }

  void Connect(uint32_t slot) {
    controllers.connected[slot] = true;
    auto& r = controllers.readings[slot];
    r.vendor.AssignText("Pads Inc");
    r.platformBytes[0] = 3;
    r.platformBytes[1] = 4;
    for (auto& b : r.buttons) b.present = 1;
    // Axis 0 stays digital and so ramps, while axis 1 is marked analogue and has its value copied
    // straight through.
    r.axes[0].present = 1;
    r.axes[1].present = 1;
    r.axes[1].analogue = 1;
  }
  void Press(uint32_t slot, uint32_t button, bool on) { controllers.readings[slot].buttons[button].pressed = on; }
  // Runs updates every 20 ms up to the time; returns the number of button events seen.
  uint32_t RunTo(uint32_t until, uint32_t slot, uint32_t button, uint32_t* lastEventAt = nullptr) {
    uint32_t events = 0;
    // The time is absolute and now carries over between calls, so a call with a time already
    // reached runs no update. The event flag must be read after each step because the next update
    // drops it. lastEventAt stays unwritten if no event is seen.
    for (; now < until; ) {
      now += 20;
      pads.Update(now);
      if (pads.GetSlot(slot)->buttons[button].event) {
        ++events;
        if (lastEventAt) *lastEventAt = now;
      }
    }
    return events;
  }

  ScriptedControllers controllers;
  ExternalPads pads;
  uint32_t now = 1000;
};

TEST_F(ExternalPadsTest, WithoutSupportNothingHappens) {
  controllers.supported = false;
  // SetUp already started the pads with support on, so they start again to ask anew.
  pads.Start();
  Connect(0);
  pads.Update(1020);
  EXPECT_FALSE(pads.IsConnected(2));
  EXPECT_FALSE(pads.HasChanged());
}

TEST_F(ExternalPadsTest, InputMethodsMapToSlots) {
  EXPECT_TRUE(pads.IsInputMethodAvailable(0));
  EXPECT_TRUE(pads.IsInputMethodAvailable(1));
  EXPECT_FALSE(pads.IsInputMethodAvailable(4));
  Connect(2);
  pads.Update(now);
  EXPECT_TRUE(pads.IsInputMethodAvailable(4));
  EXPECT_FALSE(pads.IsInputMethodAvailable(3));
  EXPECT_FALSE(pads.IsInputMethodAvailable(7));
  // Method 9 reaches all slots in button queries, yet it does not count as available here even
  // with slot 2 connected.
  EXPECT_FALSE(pads.IsInputMethodAvailable(9));
  EXPECT_EQ(pads.GetSlot(2)->connectionEvent, ExternalPads::kConnected);
  EXPECT_STREQ(pads.GetSlot(2)->vendor.c_str(), "Pads Inc");
  EXPECT_EQ(pads.GetSlot(2)->platformBytes[1], 4);
  EXPECT_EQ(pads.GetSlot(0)->platformIndex, 7);
  EXPECT_EQ(pads.GetSlot(2)->platformIndex, 1);
  EXPECT_TRUE(pads.HasChanged());
  pads.Update(now + 20);
  EXPECT_EQ(pads.GetSlot(2)->connectionEvent, ExternalPads::kNoEvent);
  // Bad queries answer nothing.
  EXPECT_FALSE(pads.IsButtonHeld(4, 13, false));
  EXPECT_FALSE(pads.HasAxis(4, 6));
  EXPECT_EQ(pads.GetAxisValue(8, 0), 0.0f);
}

TEST_F(ExternalPadsTest, DigitalValueRampsOverTwoSeconds) {
  Connect(0);
  pads.Update(now);
  Press(0, 1, true);
  RunTo(2000, 0, 1);  // held for one second
  // The value grows by 0.5 a second: 50 updates of 20 ms add 0.01 each.
  EXPECT_FLOAT_EQ(pads.GetSlot(0)->buttons[1].value, 0.5f);
  {
    // The same from a first update at time 0: the next update still measures its 20 ms.
    ExternalPads fromZero;
    // The button is still pressed in the shared controllers. If time 0 were mistaken for no
    // earlier update, the first 20 ms would be lost and the value would end at 0.49.
    fromZero.Start();
    fromZero.Update(0);
    for (uint32_t t = 20; t <= 1000; t += 20) fromZero.Update(t);
    EXPECT_FLOAT_EQ(fromZero.GetSlot(0)->buttons[1].value, 0.5f);
  }
  EXPECT_TRUE(pads.IsButtonHeld(2, 1, false));
  RunTo(4000, 0, 1);
  EXPECT_FLOAT_EQ(pads.GetSlot(0)->buttons[1].value, 1.0f);
  EXPECT_TRUE(pads.IsButtonHeld(2, 1, true));
  // With false the query matches only a press still short of the full value; with true it matches
  // the full one.
  EXPECT_FALSE(pads.IsButtonHeld(2, 1, false));
}

TEST_F(ExternalPadsTest, AShortPressGivesOneEventAtRelease) {
  Connect(0);
  pads.Update(now);
  Press(0, 0, true);
  // 400 ms is under the half second that starts repeats, so the click is held back until release.
  EXPECT_EQ(RunTo(1400, 0, 0), 0u);
  Press(0, 0, false);
  EXPECT_EQ(RunTo(1420, 0, 0), 1u);
  EXPECT_TRUE(pads.TakeButton(2, 0, false));
  EXPECT_TRUE(pads.TakeButton(2, 0, true));
  // Taking with true consumes the release, so a second take within the same update finds nothing.
  EXPECT_FALSE(pads.TakeButton(2, 0, true));
  RunTo(1440, 0, 0);
  EXPECT_FALSE(pads.TakeButton(2, 0, false));  // the flag lives for one update
}

TEST_F(ExternalPadsTest, AHeldPressRepeatsAndGivesNoEventAtRelease) {
  Connect(0);
  pads.Update(now);
  Press(0, 0, true);
  const uint32_t pressAt = now;
  uint32_t at = 0;
  EXPECT_EQ(RunTo(pressAt + 540, 0, 0, &at), 1u);  // the first repeat half a second in
  EXPECT_GE(at - pressAt, 500u);
  EXPECT_EQ(RunTo(pressAt + 1060, 0, 0, &at), 1u);  // the second half a second later
  EXPECT_EQ(RunTo(pressAt + 1300, 0, 0), 0u);
  // 250 is not a multiple of the 20 ms step, so the gap shows up as 260: from 1060 to 1320, with
  // nothing yet at 1300.
  EXPECT_EQ(RunTo(pressAt + 1320, 0, 0), 1u);  // then every quarter second
  Press(0, 0, false);
  EXPECT_EQ(RunTo(pressAt + 1340, 0, 0), 0u);  // no click after repeats
  EXPECT_TRUE(pads.TakeButton(2, 0, true));    // but still one release
  EXPECT_EQ(pads.GetSlot(0)->buttons[0].repeated, 0);
}

TEST_F(ExternalPadsTest, AnyControllerTakesFromEverySlot) {
  Connect(0);
  Connect(3);
  pads.Update(now);
  Press(0, 5, true);
  Press(3, 5, true);
  RunTo(now + 100, 0, 5);
  EXPECT_TRUE(pads.IsButtonHeld(9, 5, false));
  Press(0, 5, false);
  Press(3, 5, false);
  RunTo(now + 20, 0, 5);
  EXPECT_TRUE(pads.TakeButton(9, 5, true));
  // The take through method 9 used up the click in both slots, so methods 2 and 5 find none left.
  EXPECT_FALSE(pads.TakeButton(2, 5, false));
  EXPECT_FALSE(pads.TakeButton(5, 5, false));
}

TEST_F(ExternalPadsTest, DisconnectEmptiesTheSlotForOneUpdate) {
  Connect(1);
  pads.Update(now);
  Press(1, 2, true);
  RunTo(now + 200, 1, 2);
  controllers.connected[1] = false;
  pads.Update(now += 20);
  // The pointer is kept over the next update, which relies on slots being refreshed in place.
  const ExternalPads::Slot* slot = pads.GetSlot(1);
  EXPECT_EQ(slot->connectionEvent, ExternalPads::kDisconnected);
  EXPECT_FALSE(slot->connected);
  EXPECT_STREQ(slot->vendor.c_str(), "NoVendor");
  EXPECT_EQ(slot->platformIndex, 0);
  EXPECT_EQ(slot->buttons[2].value, 0.0f);
  EXPECT_FALSE(pads.IsInputMethodAvailable(3));
  pads.Update(now += 20);
  EXPECT_EQ(slot->connectionEvent, ExternalPads::kNoEvent);
}

TEST_F(ExternalPadsTest, AxesRampOrCopyAndNothingNewMeansNoChange) {
  Connect(0);
  pads.Update(now);
  controllers.readings[0].axes[0].value = 1;
  controllers.readings[0].axes[1].value = -0.25f;
  pads.Update(now += 1000);
  // The ramp follows elapsed time, not the number of updates: one step of 1000 ms gives 0.5.
  EXPECT_FLOAT_EQ(pads.GetAxisValue(2, 0), 0.5f);
  EXPECT_FLOAT_EQ(pads.GetAxisValue(2, 1), -0.25f);
  controllers.readings[0].axes[0].value = -1;  // a change of sign restarts the ramp
  pads.Update(now += 500);
  // Restarting from zero, 500 ms gives -0.25. Carrying on from 0.5 would have given 0.25.
  EXPECT_FLOAT_EQ(pads.GetAxisValue(2, 0), -0.25f);
  controllers.somethingNew = false;
  controllers.readings[0].axes[0].value = 0;
  // Poll now reports nothing new, so the zero just scripted is not read and the old value stands.
  pads.Update(now += 500);
  EXPECT_FLOAT_EQ(pads.GetAxisValue(2, 0), -0.25f);
  EXPECT_TRUE(pads.HasAxis(2, 0));
}

TEST(ExternalControlsManagerTest, TicksTheControllersOnlyOnceSwitchedOn) {
  ScriptedControllers controllers;
  controllers.connected[0] = true;
  for (auto& b : controllers.readings[0].buttons) b.present = 1;
  ExternalControllerInterface::SetInstance(&controllers);
  {
    Q7_ExternalControlsManager service;
    EXPECT_EQ(Q7_ExternalControlsManager::GetInstance(), &service);
    EXPECT_EQ(service.GetUpdateType(), kTaskWantsLogic);
    EXPECT_FALSE(service.IsEnabled());
    // Before the title screen switches it on, the tick leaves the controllers alone (their
    // state is not even created, which would ask the platform for support).
    EXPECT_EQ(service.LogicUpdate(1000), Q7_ExternalControlsManager::kUpdateMs);
    EXPECT_EQ(controllers.supportQueries, 0u);
    EXPECT_EQ(controllers.polls, 0u);

    service.SetEnabled(true);
    uint32_t now = 2000;
    EXPECT_EQ(service.LogicUpdate(now), Q7_ExternalControlsManager::kUpdateMs);
    EXPECT_EQ(controllers.supportQueries, 1u);
    EXPECT_EQ(controllers.polls, 1u);
    ExternalPads* pads = ExternalPads::GetInstance();
    EXPECT_TRUE(pads->IsConnected(2));
    // The service hands on the engine time: a button pressed for 50 ticks of 20 ms has been
    // held for one second.
    controllers.readings[0].buttons[3].pressed = 1;
    for (int i = 0; i < 50; ++i) service.LogicUpdate(now += 20);
    EXPECT_FLOAT_EQ(pads->GetSlot(0)->buttons[3].value, 0.5f);
    // One poll came from the first enabled tick and 50 from the loop.
    EXPECT_EQ(controllers.polls, 51u);
  }
  // The inner scope destroys the service while the controllers are still installed, and its
  // destruction clears the instance.
  EXPECT_EQ(Q7_ExternalControlsManager::GetInstance(), nullptr);
  ExternalControllerInterface::SetInstance(nullptr);
}

// The game's answers, as each case sets them.
bool g_GameRunning = false;
// The hooks are plain function pointers and carry no state, so each case passes its answers
// through these globals.
uint32_t g_InputMethod = 1;
bool GameRunning() { return g_GameRunning; }
uint32_t InputMethodOf(uint32_t) { return g_InputMethod; }

TEST(ScreenNavigationTest, OffOnlyInARunningMatchDrivenByAnotherController) {
  // This holds only while no hooks are installed, which is why the test ends by putting empty ones
  // back.
  EXPECT_TRUE(IsScreenNavigationEnabled());  // nothing installed: no game
  FrameworkHooks hooks{};
  hooks.isGameRunning = &GameRunning;
  hooks.getInputMethod = &InputMethodOf;
  SetFrameworkHooks(hooks);
  struct Case {
    bool running;
    uint32_t method;
    bool enabled;
  };
  // Outside a match every controller navigates; in one, only methods up to 2 do.
  const Case cases[] = {{false, 5, true}, {true, 0, true}, {true, 1, true}, {true, 2, true}, {true, 3, false},
                        {true, 6, false}};
  for (const Case& c : cases) {
    g_GameRunning = c.running;
    g_InputMethod = c.method;
    EXPECT_EQ(IsScreenNavigationEnabled(), c.enabled) << c.running << " " << c.method;
  }
  SetFrameworkHooks({});
}

}  // namespace
