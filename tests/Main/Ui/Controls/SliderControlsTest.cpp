// The scroll bar and the scroll button on a front end with one screen, the task tree run with
// the test's clock and the pointer scripted through the screen's pointer pass: the track a drag
// maps onto the range (also for a slider placed inside another window), showing and fading with
// the range, the values taken from and sent to a linked peer, the keys, wheel and axes, the
// mouse slowed for a fine drag without touching the player's stored sensitivity, and the
// scroll button's steps and hold repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ControlsFixture.h"
#include "Support/EdgeFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/SliderControl.h"
#include "VunksVUD/Ui/StaticSlider.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

namespace {

using Link = SliderConnection;

// A linked peer that records what reaches it.
struct Recorder : SliderConnection {
  std::vector<float> positions;
  uint32_t others = 0;
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override {
    if (type == kValuePosition)
      positions.push_back(value);
    else
      ++others;
  }
};

struct Counter {
  int calls = 0;
  void Run() { ++calls; }
};

// What the settings store was asked to keep, by a store the test installs for the mouse.
std::vector<double> g_Stored;
bool StoreGet(double*) { return false; }
void StoreSet(double value) { g_Stored.push_back(value); }

class Sliders : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    m_Edges = std::make_unique<EdgeTest::EdgeTable>(1024.0f, 768.0f);
    m_World.Start();
    m_Screen = m_World.screen.Get();
    m_Root = m_Screen->GetRootWindow();
    OSXMouse* mouse = OSXMouse::GetInstance();
    m_Sensitivity = mouse->GetSensitivity();
    mouse->SetSensitivity(0.7f);
    g_Stored.clear();
    OSXMouse::SetSensitivityStore(&StoreGet, &StoreSet);
    Pointer(0, 0, false);  // the pointer up once after the screen came up
  }
  void TearDown() override {
    OSXMouse* mouse = OSXMouse::GetInstance();
    OSXMouse::SetSensitivityStore(nullptr, nullptr);
    mouse->ClearTemporarySensitivity();
    mouse->SetSensitivity(m_Sensitivity);
    ControlsTest::Pad() = PadState();
    m_World.Stop();
    m_Edges.reset();
    Controls::TearDown();
  }

  ZelPtr<BaseWindow> Add(BaseScreenControlStruct& desc, BaseWindow* parent = nullptr) {
    ZelPtr<BaseWindow> made = (parent ? parent : m_Root)->AddControl(desc, m_Screen);
    EXPECT_TRUE(made);
    return made;
  }
  SliderControl* MakeSlider(float w, float h, const char* fadeEdge = nullptr, BaseWindow* parent = nullptr) {
    ScreenControlStruct_SliderControl desc;
    desc.name = "Bar";
    desc.width = w;
    desc.height = h;
    desc.referenceEdge = fadeEdge;
    m_Held.push_back(Add(desc, parent));
    auto* slider = static_cast<SliderControl*>(BaseSliderControl::Cast(m_Held.back().Get()));
    EXPECT_NE(slider, nullptr);
    return slider;
  }
  // One frame: the edges, then the tree's graphic pass and a logic tick at the test's clock.
  void Frame(uint32_t n = 1) { ControlsTest::RunFrames(m_Time, n); }
  // A pointer pass at display x (a multiple of 4) and y (of 3), then a frame.
  void Pointer(float x, float y, bool down) {
    ControlsTest::SetPointer(x, y);
    m_World.Input(m_Time + 10, down);
    Frame();
  }

  std::unique_ptr<EdgeTest::EdgeTable> m_Edges;
  ControlsTest::ScreenWorld m_World;
  BaseScreen* m_Screen = nullptr;
  BaseWindow* m_Root = nullptr;
  std::vector<ZelPtr<BaseWindow>> m_Held;
  uint32_t m_Time = 0;
  float m_Sensitivity = 0;
};

TEST_F(Sliders, AHorizontalDragMapsTheTrackOntoTheRangeAndStopsAtBothEnds) {
  SliderControl* slider = MakeSlider(200, 20);
  Recorder peer;
  slider->Connect(&peer, true);
  peer.SendValue(Link::kValueRange, 50.0f);
  Frame(2);
  EXPECT_TRUE(slider->IsHorizontal());
  EXPECT_FLOAT_EQ(slider->GetTrackStart(), -80.0f);
  EXPECT_FLOAT_EQ(slider->GetTrackEnd(), 80.0f);
  ASSERT_NE(slider->GetBox(), nullptr);
  EXPECT_FLOAT_EQ(slider->GetBox()->GetRotation(), 1.5707964f);
  EXPECT_FLOAT_EQ(slider->GetBox()->GetSize().x, 20.0f);
  EXPECT_FLOAT_EQ(slider->GetBox()->GetSize().y, 200.0f);

  Pointer(0, 0, true);
  EXPECT_EQ(slider->GetDragState(), BaseSliderControl::kDragging);
  Pointer(0, 0, true);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 25.0f);
  ASSERT_FALSE(peer.positions.empty());
  EXPECT_FLOAT_EQ(peer.positions.back(), 25.0f);
  Pointer(120, 0, true);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 50.0f);
  Pointer(-120, 0, true);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 0.0f);
  Pointer(-120, 0, false);
  EXPECT_EQ(slider->GetDragState(), BaseSliderControl::kDragIdle);
  // The box's thumb follows: 0 of the range.
  EXPECT_TRUE(slider->GetBox()->IsVisible());
}

TEST_F(Sliders, AVerticalSliderStartsAtItsTopAndGrowsDownwards) {
  SliderControl* slider = MakeSlider(20, 200);
  slider->RecieveRemoteValue(Link::kValueRange, 100.0f);
  Frame(2);
  ASSERT_FALSE(slider->IsHorizontal());
  EXPECT_FLOAT_EQ(slider->GetBox()->GetRotation(), 0.0f);
  struct Case {
    float y, position;
  };
  Pointer(0, 0, true);
  // Above the centre is nearer 0: t = window y - touch y, from -80 to 80.
  const Case cases[] = {{0, 50}, {78, 100.0f * 2 / 160}, {90, 0}, {-81, 100}, {-39, 100.0f * 119 / 160}};
  for (const Case& c : cases) {
    Pointer(0, c.y, true);
    EXPECT_FLOAT_EQ(slider->GetSliderPosition(), c.position) << c.y;
  }
  Pointer(0, 0, false);
}

TEST_F(Sliders, ASliderInsideAnotherWindowMapsTheTouchFromWhereItIsOnTheDisplay) {
  ScreenControlStruct_Box holder;
  holder.name = "Holder";
  holder.x = 200;
  holder.width = 300;
  holder.height = 100;
  ZelPtr<BaseWindow> box = Add(holder);
  SliderControl* slider = MakeSlider(200, 20, nullptr, box.Get());
  slider->RecieveRemoteValue(Link::kValueRange, 50.0f);
  Frame(2);
  ASSERT_FLOAT_EQ(slider->GetAbsolutePosition().x, 200.0f);
  Pointer(200, 0, true);
  Pointer(200, 0, true);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 25.0f);
  Pointer(240, 0, true);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 50.0f * 120.0f / 160.0f);
  Pointer(240, 0, false);
}

TEST_F(Sliders, WithoutARangeItHidesAndARangeShowsItAndFadesItsEdgeIn) {
  EdgeFixed fade;
  EdgeId made = fade.Create("BarFade", kEdgeAxis_Vertical, false, 100.0f, 1.0f);
  SliderControl* slider = MakeSlider(200, 20, "BarFade");
  Frame();
  EXPECT_EQ(slider->GetShownState(), BaseSliderControl::kShownHidden);
  EXPECT_FALSE(slider->CanTakeFocus());
  EXPECT_FALSE(slider->GetFingerPoints(BaseWindow::kZoneDrag)->enabled);
  Frame();
  EXPECT_FLOAT_EQ(ScreenEdgeManager::GetEdgeMultiplier(made.Get()), 0.0f);

  slider->RecieveRemoteValue(Link::kValueRange, 10.0f);
  Frame();  // the logic tick decides; the fade starts at the next frame
  EXPECT_EQ(slider->GetShownState(), BaseSliderControl::kShownUsable);
  EXPECT_TRUE(slider->CanTakeFocus());
  EXPECT_TRUE(slider->GetFingerPoints(BaseWindow::kZoneDrag)->enabled);
  Frame(6);
  const float halfway = ScreenEdgeManager::GetEdgeMultiplier(made.Get());
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.7f);
  Frame(7);  // 13 frames of 20 ms: 250 ms and a little
  EXPECT_FLOAT_EQ(ScreenEdgeManager::GetEdgeMultiplier(made.Get()), 1.0f);
  EXPECT_FALSE(slider->GetChangeBits() & BaseSliderControl::kFadeInProgress);

  // Disabled it cannot be used but does not fade out.
  slider->SetFlag(BaseWindow::kFlagDisabled, true);
  Frame(2);
  EXPECT_EQ(slider->GetShownState(), BaseSliderControl::kShownHidden);
  EXPECT_FLOAT_EQ(ScreenEdgeManager::GetEdgeMultiplier(made.Get()), 1.0f);
  EXPECT_TRUE(slider->GetBox()->GetFlags() & MenuBox::kDisabledLook);
}

TEST_F(Sliders, ReceivedValuesAreHeldAndNeverSentBack) {
  SliderControl* slider = MakeSlider(200, 20);
  Recorder peer;
  slider->Connect(&peer, true);
  struct Case {
    Link::enumSliderConnectionValueType type;
    float value;
    float range, position, visible;
  };
  const Case cases[] = {
      {Link::kValueRange, 50, 50, 0, 20},      {Link::kValuePosition, 80, 50, 50, 20},
      {Link::kValueVisibleSize, 0, 50, 50, 20}, {Link::kValueVisibleSize, -3, 50, 50, 20},
      {Link::kValueVisibleSize, 5, 50, 50, 5},  {Link::kValueRange, -4, 0, 50, 5},
  };
  for (const Case& c : cases) {
    peer.SendValue(c.type, c.value);
    EXPECT_FLOAT_EQ(slider->GetRange(), c.range) << c.type << " " << c.value;
    EXPECT_FLOAT_EQ(slider->GetSliderPosition(), c.position) << c.type << " " << c.value;
    EXPECT_FLOAT_EQ(slider->GetVisibleSize(), c.visible) << c.type << " " << c.value;
  }
  Frame(2);
  EXPECT_TRUE(peer.positions.empty());
  EXPECT_EQ(peer.others, 0u);
}

TEST_F(Sliders, KeysWheelAndAxesStepByRangeOverVisibleSizeOnTheirAxis) {
  SliderControl* slider = MakeSlider(20, 200);
  Recorder peer;
  slider->Connect(&peer, true);
  slider->RecieveRemoteValue(Link::kValueRange, 100.0f);
  Frame();
  ASSERT_FALSE(slider->IsHorizontal());
  EXPECT_TRUE(slider->OnNavigate(BaseWindow::kUp));  // at 0: nothing to take, focus may move
  EXPECT_FALSE(slider->OnNavigate(BaseWindow::kDown));
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 5.0f);
  EXPECT_TRUE(slider->OnNavigate(BaseWindow::kRight));  // not this slider's axis
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 5.0f);
  slider->OnScroll(-2.0f);  // the wheel towards the player scrolls on
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 15.0f);
  slider->OnAxisInput(0, false, 1.0f);  // an even axis moves horizontal sliders only
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 15.0f);
  slider->OnAxisInput(3, false, 0.5f);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 17.5f);
  slider->OnAxisInput(6, false, 1.0f);
  slider->ScrollBy(0.5f);
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 20.0f);
  EXPECT_EQ(peer.positions, (std::vector<float>{5, 15, 17.5f, 20}));
  slider->SetPosition(100.0f);
  EXPECT_TRUE(slider->OnNavigate(BaseWindow::kDown));  // at the end
  EXPECT_FLOAT_EQ(slider->GetSliderPosition(), 100.0f);
  EXPECT_EQ(peer.positions.size(), 4u);  // SetPosition sends nothing
}

TEST_F(Sliders, AFineDragSlowsTheMouseOnlyForTheDragAndNeverStoresIt) {
  OSXMouse* mouse = OSXMouse::GetInstance();
  SliderControl* slider = MakeSlider(200, 20);
  slider->RecieveRemoteValue(Link::kValueRange, 2000.0f);
  Frame(2);
  // Twice: each release gives the player's sensitivity back, also when the range shrank during
  // the drag.
  for (int drag = 0; drag < 2; ++drag) {
    Pointer(0, 0, true);
    EXPECT_FLOAT_EQ(mouse->GetAppliedSensitivity(), 0.2f) << drag;
    EXPECT_FLOAT_EQ(mouse->GetSensitivity(), 0.7f) << drag;
    Pointer(40, 0, true);
    if (drag == 1) slider->RecieveRemoteValue(Link::kValueRange, 500.0f);
    Pointer(40, 0, false);
    EXPECT_FALSE(mouse->HasTemporarySensitivity()) << drag;
    EXPECT_FLOAT_EQ(mouse->GetAppliedSensitivity(), 0.7f) << drag;
  }
  // A slider cleaned up in the middle of a drag gives it back too.
  slider->RecieveRemoteValue(Link::kValueRange, 2000.0f);
  Frame();
  Pointer(0, 0, true);
  ASSERT_TRUE(mouse->HasTemporarySensitivity());
  m_Root->RemoveChild(slider);
  EXPECT_FALSE(mouse->HasTemporarySensitivity());
  EXPECT_FLOAT_EQ(mouse->GetAppliedSensitivity(), 0.7f);
  ControlsTest::Pad() = PadState();
  // A short range drags at the player's own speed.
  SliderControl* plain = MakeSlider(200, 20);
  plain->RecieveRemoteValue(Link::kValueRange, 1000.0f);
  Frame(2);
  Pointer(0, 0, true);
  EXPECT_FALSE(mouse->HasTemporarySensitivity());
  Pointer(0, 0, false);
  EXPECT_TRUE(g_Stored.empty());  // the store never heard of the drags
}

// ---- The scroll button -------------------------------------------------------------------------

class ScrollButtons : public Sliders {
 protected:
  StaticSlider* MakeButton(float step, Counter* counter = nullptr) {
    static const int32_t kIds[] = {26};
    ScreenControlStruct_StaticGraphic desc;
    desc.typeCode = kControl_StaticSlider;
    desc.name = "Step";
    desc.width = 60;
    desc.height = 60;
    desc.graphicIds = kIds;
    desc.graphicCount = 1;
    desc.step = step;
    if (counter) desc.callback = GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, counter);
    m_Held.push_back(Add(desc));
    auto* button = dynamic_cast<StaticSlider*>(m_Held.back().Get());
    EXPECT_NE(button, nullptr);
    // The record keeps its own callback.
    if (counter) {
      EXPECT_TRUE(desc.callback);
    }
    return button;
  }
  // A tap at the display centre, with the frames the queued steps need to run.
  void Tap() {
    Pointer(0, 0, true);
    Pointer(0, 0, false);
    Frame(3);
  }
};

TEST_F(ScrollButtons, APressStepsThePositionWithinTheRangeAndRunsTheRecordsCallback) {
  struct Case {
    float step, range, start, after;
  };
  for (const Case& c : {Case{-10, 50, 5, 0}, Case{10, 12, 5, 12}, Case{4, 50, 5, 9}}) {
    Counter counter;
    StaticSlider* button = MakeButton(c.step, &counter);
    Recorder peer;
    button->Connect(&peer, true);
    peer.SendValue(Link::kValueRange, c.range);
    peer.SendValue(Link::kValuePosition, c.start);
    Frame(2);
    Tap();
    EXPECT_FLOAT_EQ(button->GetSliderPosition(), c.after) << c.step;
    ASSERT_EQ(peer.positions.size(), 1u) << c.step;
    EXPECT_FLOAT_EQ(peer.positions[0], c.after);
    EXPECT_EQ(counter.calls, 1) << c.step;
    m_Root->RemoveChild(button);
    m_Held.clear();
  }
}

TEST_F(ScrollButtons, HeldItStepsAFifthAfter250MsThen100ThenEvery80) {
  Counter counter;
  StaticSlider* button = MakeButton(10, &counter);
  button->RecieveRemoteValue(Link::kValueRange, 1000.0f);
  Frame(2);
  std::vector<uint32_t> at;
  const uint32_t start = m_Time;
  float last = 0;
  for (int i = 0; i < 40; ++i) {
    Pointer(0, 0, true);
    if (button->GetSliderPosition() != last) {
      EXPECT_FLOAT_EQ(button->GetSliderPosition() - last, 2.0f);
      last = button->GetSliderPosition();
      at.push_back(m_Time - start);
    }
  }
  Pointer(0, 0, false);
  Frame(3);
  ASSERT_GE(at.size(), 4u);
  EXPECT_GE(at[0], 250u);
  EXPECT_LE(at[0], 310u);
  EXPECT_NEAR(static_cast<float>(at[1] - at[0]), 110.0f, 10.0f);
  for (size_t i = 3; i < at.size(); ++i) EXPECT_NEAR(static_cast<float>(at[i] - at[i - 1]), 90.0f, 10.0f) << i;
  // A hold that repeated ends without the full step or the record's callback (a repeat queued
  // in the last held frame may still run).
  EXPECT_LE(button->GetSliderPosition() - last, 2.0f);
  EXPECT_EQ(counter.calls, 0);
}

TEST_F(ScrollButtons, AButtonDestroyedWithAPressOrStepQueuedTakesItsCallsWithIt) {
  // The press (bound to the picture), the step and the repeat (bound to the button) wait in
  // the queue for the next update; the button goes first. A call queued for someone else stays.
  enum Pending { kPress, kStep, kRepeat };
  for (Pending pending : {kPress, kStep, kRepeat}) {
    Counter counter, other;
    StaticSlider* button = MakeButton(10, &counter);
    Recorder peer;
    button->Connect(&peer, true);
    peer.SendValue(Link::kValueRange, 50.0f);
    Frame(2);
    const uint32_t before = m_World.Queued();
    if (pending == kPress) button->Activate();
    if (pending == kStep) GenericCallback::ZeroParam<StaticSlider>::Make(&StaticSlider::StepForward, button)->Queue("Step", -1);
    if (pending == kRepeat)
      GenericCallback::ZeroParam<StaticSlider>::Make(&StaticSlider::StepRepeat, button)->Queue("Step", -1);
    GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, &other)->Queue("Other", -1);
    EXPECT_EQ(m_World.Queued(), before + 2) << pending;
    m_Root->RemoveChild(button);
    m_Held.clear();
    EXPECT_EQ(m_World.Queued(), before + 1) << pending;
    Frame(3);
    EXPECT_TRUE(peer.positions.empty()) << pending;
    EXPECT_EQ(counter.calls, 0) << pending;
    EXPECT_EQ(other.calls, 1) << pending;
  }
}

}  // namespace
