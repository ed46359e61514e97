// The touch recogniser driven by scripted finger events: each step queues its events, runs
// one update and checks the joystick's buttons and axes (and the fingers) afterwards.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputDeviceManagerIPhone.h"
#include "XInput/XInputUnit.h"
#include "XInput/XJoystickDeviceIPhone.h"

namespace {

using PTL = PlatformTouchList;

// The values are indices into the joystick's button array, so they also serve as the keys of a
// step's expected buttons.
enum Button { kTap = 0, kTouching = 1, kPan = 3, kPinch = 4, kSpread = 5, kStill = 8 };

struct Act {
  // The finger a step acts on is named by its id, not by its slot in the touch list, and 'u'
  // ignores x and y because an ending touch is queued by id alone.
  char what;  // 'd' down, 'm' move, 'u' up
  uint32_t id;
  float x = 0, y = 0;
};

// Rows are filled by position, so {{}, {{kStill, 1}}, {}, 1, 6} queues nothing, expects button 8
// set, names no axes, expects one finger and runs six updates. Buttons and axes left out of the
// maps are not checked.
struct Step {
  std::vector<Act> acts;
  std::map<int, int> buttons;  // expected after the update
  std::map<int, float> axes;
  int fingers = -1;  // expected active fingers (-1: not checked)
  int repeat = 1;    // updates run (the acts before the first)
};

// The touch joystick's arrays as it hands them over.
struct TouchJoystickArrays {
  // Handed to the recogniser on each update and kept between updates, so a sequence has to start
  // from zeroed arrays or it would see the values of the one before.
  uint8_t buttons[PlatformTouchList::kButtons] = {};
  float axes[PlatformTouchList::kAxes] = {};
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

class TouchRecogniserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The touch list is static and shared by all tests, so fingers or queued events left over
    // would leak into the next test.
    PTL::Clear();
    PTL::SetMatchRunningQuery(nullptr);
    // The pan lock is a share of the width: at 480, 5 hundredths are 24 units, so the scripts' 30
    // unit pan locks and their 20 unit pan does not.
    SetDisplayWidth(480);
  }
  void TearDown() override {
    PTL::Clear();
    PTL::SetMatchRunningQuery(nullptr);
  }

  static void Queue(const Act& a) {
    if (a.what == 'd') PTL::TouchBegan(a.id, a.x, a.y);
    if (a.what == 'm') PTL::TouchMoved(a.id, a.x, a.y);
    if (a.what == 'u') PTL::TouchEnded(a.id);
  }
  void Update() { PTL::Recognise(m_Joystick.buttons, m_Joystick.axes); }

  // Steps build on each other, since fingers, queue and arrays carry over from one to the next.
  // The checks are non-fatal, so later steps still run after a mismatch, and the traces name the
  // sequence and the step, counted from 1.
  void Run(const Sequence& s) {
    SCOPED_TRACE(s.name);
    for (size_t i = 0; i < s.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Step& step = s.steps[i];
      for (const Act& a : step.acts) Queue(a);
      // Only the first of these updates finds the step's new events. The expectations are compared
      // once, after the last update, so a value that is wrong in between goes unnoticed.
      for (int r = 0; r < step.repeat; ++r) Update();
      for (const auto& [b, v] : step.buttons) EXPECT_EQ(m_Joystick.buttons[b], v) << "button " << b;
      for (const auto& [a, v] : step.axes) EXPECT_NEAR(m_Joystick.axes[a], v, 1e-3f) << "axis " << a;
      // The test for -1 has to come before the cast, which would turn it into a huge unsigned
      // count.
      if (step.fingers >= 0) {
        EXPECT_EQ(PTL::GetActiveTouchCount(), static_cast<uint32_t>(step.fingers));
      }
    }
  }

  TouchJoystickArrays m_Joystick;
};

// Distances of the pinch measure: (D0 - D1) x K x 125.
float PinchAmount(float d0, float d1) { return static_cast<float>((d0 - d1) * PTL::kPinchScale * 125.0); }

TEST_F(TouchRecogniserTest, ScriptedSequencesGiveTheirButtonsAndAxes) {
  // For two fingers, axes 14 and 15 hold how far their midpoint has moved. From x 200 and 280
  // (midpoint 240) to 400 and 680 (midpoint 540), axis 14 is 300. Axis 16 compares the distances
  // between them, so it is negative once they have spread, and it stays 0 when 100 and 200 move to
  // 130 and 230.
  const Sequence sequences[] = {
      {"a click: the down in one update, the up (one event per id) and the tap in the next",
       {{{{'d', 1, 100, 50}, {'u', 1}}, {{kTap, 0}, {kTouching, 1}}, {}, 1},
        {{}, {{kTap, 1}, {kTouching, 0}}, {}, 0},
        {{}, {{kTap, 0}}, {}, 0}}},
      {"a press held for two updates is still a tap",
       {{{{'d', 1, 100, 50}}, {{kTouching, 1}, {kTap, 0}}, {}, 1, 2}, {{{'u', 1}}, {{kTap, 1}}, {}, 0}}},
      {"a press held for three updates sets no tap",
       {{{{'d', 1, 100, 50}}, {{kTouching, 1}}, {}, 1, 3}, {{{'u', 1}}, {{kTap, 0}, {kTouching, 0}}, {}, 0}}},
      {"a drag: axes 0 and 1 from the second update, 14 and 15 from the down point, button 8 while fresh and still",
       {{{{'d', 1, 100, 100}, {'m', 1, 110, 100}}, {{kStill, 0}}, {{0, 100}, {1, 100}, {14, 10}, {15, 0}}, 1},
        {{}, {{kStill, 0}}, {{0, 110}, {1, 100}, {6, 10}}},
        {{{'m', 1, 111, 99}}, {{kStill, 1}, {kTouching, 1}}, {{0, 111}, {1, 99}, {14, 11}, {15, -1}}},
        {{}, {{kStill, 1}}, {}, 1, 6},   // age 9
        {{}, {{kStill, 0}}, {}, 1, 1}}},  // age 10
      {"two fingers moving apart set the pinch and lock it; a pan after it stays a pinch until all are up",
       {{{{'d', 1, 200, 160}, {'d', 2, 280, 160}}, {}, {{16, 0}}, 2},
        {{{'m', 1, 100, 160}, {'m', 2, 380, 160}}, {{kPan, 0}, {kPinch, 1}}, {{16, PinchAmount(80, 280)}, {14, 0}}},
        {{{'m', 1, 400, 160}, {'m', 2, 680, 160}}, {{kPan, 0}, {kPinch, 1}}, {{14, 300}}},
        {{{'u', 1}, {'u', 2}}, {{kPan, 0}, {kPinch, 0}}, {{16, 0}}, 0},
        {{{'d', 3, 0, 160}, {'d', 4, 80, 160}}, {}, {}, 2},
        {{{'m', 3, 300, 160}, {'m', 4, 380, 160}}, {{kPan, 1}, {kPinch, 0}}, {{14, 300}}}}},
      {"two fingers moving together past 5 hundredths of the width lock a pan; spreading them then stays a pan",
       {{{{'d', 3, 100, 100}, {'d', 4, 200, 100}}, {}, {}, 2},
        {{{'m', 3, 130, 100}, {'m', 4, 230, 100}}, {{kPan, 1}, {kPinch, 0}}, {{14, 30}, {16, 0}}},
        {{{'m', 3, 30, 100}, {'m', 4, 330, 100}}, {{kPan, 1}, {kPinch, 0}}, {{16, PinchAmount(100, 300)}}}}},
      {"a pan of 4 hundredths is not locked: spreading the fingers then turns it into a pinch",
       {{{{'d', 3, 100, 100}, {'d', 4, 200, 100}}, {}, {}, 2},
        {{{'m', 3, 120, 100}, {'m', 4, 220, 100}}, {{kPan, 1}, {kPinch, 0}}, {{14, 20}}},
        {{{'m', 3, 20, 100}, {'m', 4, 320, 100}}, {{kPan, 0}, {kPinch, 1}}, {}}}},
      {"fingers spread past the threshold set button 5 and measure again from where they are",
       {{{{'d', 1, 100, 100}, {'d', 2, 120, 100}}, {}, {}, 2},
        {{{'m', 1, 0, 100}, {'m', 2, 700, 100}}, {{kSpread, 1}}, {{16, PinchAmount(20, 700)}}},
        {{}, {{kSpread, 0}}, {{16, 0}, {14, 0}}}}},
  };
  for (const Sequence& s : sequences) {
    PTL::Clear();
    m_Joystick = TouchJoystickArrays{};
    Run(s);
  }
}

TEST_F(TouchRecogniserTest, TheCamerasReAnchorRestartsThePairsMeasure) {
  for (const bool reAnchor : {false, true}) {
    SCOPED_TRACE(reAnchor ? "re-anchored" : "not re-anchored");
    PTL::Clear();
    m_Joystick = TouchJoystickArrays{};
    PTL::TouchBegan(1, 100, 100);
    PTL::TouchBegan(2, 200, 100);
    Update();
    // The midpoint goes from y 100 to 110, which gives axis 15 its 10, while the distance grows
    // from 100 to 200.
    PTL::TouchMoved(1, 60, 110);
    PTL::TouchMoved(2, 260, 110);
    Update();
    EXPECT_NEAR(m_Joystick.axes[15], 10, 1e-3f);
    if (reAnchor) PTL::RequestReAnchor();
    // No event is queued for this update, so a change in the axes can only come from the request.
    // Without it the pair is still measured from its first positions and keeps its 10.
    Update();
    EXPECT_NEAR(m_Joystick.axes[15], reAnchor ? 0 : 10, 1e-3f);
    EXPECT_NEAR(m_Joystick.axes[16], reAnchor ? 0 : PinchAmount(100, 200), 1e-3f);
    // Measured from the new start afterwards.
    PTL::TouchMoved(1, 60, 115);
    // The midpoint is now at y 115: 5 from the new start at 110, or 15 from the first one at 100.
    PTL::TouchMoved(2, 260, 115);
    Update();
    EXPECT_NEAR(m_Joystick.axes[15], reAnchor ? 5 : 15, 1e-3f);
  }
}

TEST_F(TouchRecogniserTest, TheSixtyFourthQueuedEventEmptiesTheQueueAndReleasesEveryFinger) {
  PTL::TouchBegan(1, 10, 10);
  PTL::TouchBegan(2, 50, 10);
  Update();
  ASSERT_EQ(PTL::GetActiveTouchCount(), 2u);
  // Queued events wait for an update, so 63 moves of a single finger all stay in the queue and
  // both fingers remain down.
  for (int i = 0; i < 63; ++i) PTL::TouchMoved(1, 10.0f + static_cast<float>(i), 10);
  EXPECT_EQ(PTL::GetQueuedEventCount(), 63u);
  EXPECT_EQ(PTL::GetActiveTouchCount(), 2u);
  // The 64th event takes effect inside the call: the queue and the fingers are already gone before
  // the next update runs.
  PTL::TouchMoved(2, 60, 10);
  EXPECT_EQ(PTL::GetQueuedEventCount(), 0u);
  EXPECT_EQ(PTL::GetActiveTouchCount(), 0u);
  Update();
  EXPECT_EQ(m_Joystick.buttons[kTouching], 0);
  EXPECT_EQ(m_Joystick.buttons[kPinch], 0);
  // The next touch is taken as usual.
  PTL::TouchBegan(3, 5, 5);
  Update();
  EXPECT_EQ(PTL::GetActiveTouchCount(), 1u);
}

// Whether a finger with that id is down.
bool IsDown(uint32_t id) {
  // Searches by id because a finger's slot can change when another finger is released.
  for (uint32_t i = 0; i < PTL::kTouches; ++i)
    if (PTL::GetTouch(i).active && PTL::GetTouch(i).id == id) return true;
  return false;
}

TEST_F(TouchRecogniserTest, AStillFingerIsReleasedOnlyWhileManyOthersComeAndGo) {
  PTL::SetMatchRunningQuery([] { return true; });
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "four other fingers tapping" : "no other fingers");
    PTL::Clear();
    PTL::SetMatchRunningQuery([] { return true; });
    PTL::TouchBegan(1, 100, 100);
    for (int update = 1; update <= 62; ++update) {
      // Four downs or four ups an update: more than 20 a statistics window.
      if (busy)
        for (uint32_t id = 2; id <= 5; ++id) {
          // Odd updates put fingers 2 to 5 down and even ones lift them. Finger 1 gets no event
          // after its down, so it grows idle in both passes.
          if (update % 2 == 1)
            PTL::TouchBegan(id, 10.0f * static_cast<float>(id), 200);
          else
            PTL::TouchEnded(id);
        }
      Update();
      // Idle past 60 after update 61: its release is queued then and taken in update 62.
      if (update == 61) {
        EXPECT_TRUE(IsDown(1));
      }
    }
    EXPECT_EQ(IsDown(1), !busy);
  }
}

TEST_F(TouchRecogniserTest, InTheFrontEndEveryFingerIdleForMoreThanThreeHundredUpdatesIsDropped) {
  struct Case {
    const char* name;
    // Null leaves no query installed, which counts as being in the front end.
    bool (*matchRunning)();
    bool dropped;
  } cases[] = {{"front end", nullptr, true}, {"match", [] { return true; }, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PTL::Clear();
    PTL::SetMatchRunningQuery(c.matchRunning);
    PTL::TouchBegan(1, 100, 100);
    PTL::TouchBegan(2, 200, 100);
    // These updates bring no events. After 300 the fingers are idle for exactly the limit and
    // still down; the one after the loop takes them past it.
    for (int i = 0; i < 300; ++i) Update();
    EXPECT_EQ(PTL::GetActiveTouchCount(), 2u);
    Update();
    EXPECT_EQ(PTL::GetActiveTouchCount(), c.dropped ? 0u : 2u);
  }
}

TEST_F(TouchRecogniserTest, ReleasingAFingerKeepsTheActiveSlotsContiguous) {
  for (uint32_t id = 1; id <= 3; ++id) PTL::TouchBegan(id, 10.0f * static_cast<float>(id), 0);
  Update();
  // Ending the finger in slot 0 forces the others to move: id 2 goes to slot 0 and id 3 to slot 1,
  // in their old order. A slot pointer obtained before a release may therefore show another finger
  // afterwards.
  PTL::TouchEnded(1);
  Update();
  ASSERT_EQ(PTL::GetActiveTouchCount(), 2u);
  EXPECT_EQ(PTL::GetTouch(0).id, 2u);
  EXPECT_EQ(PTL::GetTouch(1).id, 3u);
  EXPECT_TRUE(PTL::GetTouch(0).active && PTL::GetTouch(1).active && !PTL::GetTouch(2).active);
  EXPECT_EQ(PTL::FindFinger(3), &PTL::GetTouch(1));
  EXPECT_EQ(PTL::FindFinger(7), nullptr);
  // The update tells the translator it ran.
  EXPECT_EQ(PTL::s_TouchesHandled, 1);
}

TEST_F(TouchRecogniserTest, WithATouchOnAButtonTwoFingersAreOnePointerTheYoungerOne) {
  PTL::TouchBegan(1, 10, 10);
  Update();
  PTL::TouchBegan(2, 300, 200);
  // Has to be set before the update, which reads it to decide whether two fingers form a gesture
  // or a single pointer.
  PTL::s_TouchOnButton = 1;
  Update();
  // This is a slot, not an id: finger 2 sits in slot 1, and axis 0 follows its x of 300.
  EXPECT_EQ(PTL::GetPrimaryFinger(), 1);
  EXPECT_EQ(m_Joystick.buttons[kPinch], 0);
  EXPECT_NEAR(m_Joystick.axes[0], 300, 1e-3f);
  const PlatformTouch *a = nullptr, *b = nullptr;
  EXPECT_FALSE(PTL::GetGesturePair(a, b));
  // The lone finger left afterwards is held back for one update (no tap, no touching).
  PTL::s_TouchOnButton = 0;
  PTL::TouchEnded(2);
  Update();
  EXPECT_EQ(m_Joystick.buttons[kTouching], 0);
  Update();
  EXPECT_EQ(m_Joystick.buttons[kTouching], 1);
}

TEST_F(TouchRecogniserTest, ResetTouchStateEmptiesTheQueueAndTheFingers) {
  PTL::TouchBegan(1, 10, 10);
  Update();
  // This move and the new finger are still queued at the reset. The update at the end shows that
  // neither comes through later.
  PTL::TouchMoved(1, 20, 20);
  PTL::TouchBegan(2, 30, 30);
  PTL::ResetTouchState();
  EXPECT_EQ(PTL::GetQueuedEventCount(), 0u);
  EXPECT_EQ(PTL::GetActiveTouchCount(), 0u);
  Update();
  EXPECT_EQ(PTL::GetActiveTouchCount(), 0u);
}

// Installed as the engine touch joystick's recogniser, a click on the screen reaches the
// joystick's callbacks as the tap button in the second update.
std::vector<std::pair<uint32_t, uint32_t>>& JoystickButtons() {
  // The recording callback has no argument for the test's own data, so the list is reached through
  // this function. It grows until cleared, hence the clearing before each update that is examined.
  static std::vector<std::pair<uint32_t, uint32_t>> pressed;
  return pressed;
}
int32_t RecordButton(IXInputDevice*, const XInputEvent* event) {
  // Releases arrive with a raw value of 0 and are left out. Only the button's code matters; the
  // second number of the pair is filler.
  if (event->eventKind == kXJoystickButton && event->extra.raw != 0) JoystickButtons().push_back({event->code, 0});
  return 0;
}

TEST(TouchJoystickRecogniserTest, AClickReachesTheEngineTouchJoystickAsItsTapButton) {
  VunksTest::InFreshProcess([] {
    // The units and classes have to be registered before the device manager can be created from
    // its class id.
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXInputUnit, &RegisterXInputClasses});
    IXInputDeviceManager* raw = nullptr;
    ASSERT_GE(ZelCreateInstance(CLSID_XInputDeviceManagerIPhone, IID_IXInputDeviceManager,
                                reinterpret_cast<void**>(&raw)),
              0);
    ZelPtr<IXInputDeviceManager> manager;
    manager.Attach(raw);
    PTL::Clear();
    SetDisplayWidth(480);
    PTL::InstallAsTouchJoystickRecogniser();
    ASSERT_EQ(manager->AddCallback(&RecordButton, kXInputJoystick), ZEL_OK);
    JoystickButtons().clear();
    PTL::TouchBegan(1, 100, 50);
    // Down and up are queued together, but the up waits for the second update, so the first must
    // not report a tap.
    PTL::TouchEnded(1);
    ASSERT_EQ(manager->Update(), ZEL_OK);
    for (const auto& [button, unused] : JoystickButtons()) EXPECT_NE(button, static_cast<uint32_t>(kTap));
    JoystickButtons().clear();
    ASSERT_EQ(manager->Update(), ZEL_OK);
    bool tapped = false;
    for (const auto& [button, unused] : JoystickButtons()) tapped = tapped || button == static_cast<uint32_t>(kTap);
    EXPECT_TRUE(tapped);
    // The joystick is detached from the recogniser first, and then the touch list is emptied.
    SetTouchRecogniser(nullptr, nullptr);
    PTL::Clear();
  });
}

}  // namespace
