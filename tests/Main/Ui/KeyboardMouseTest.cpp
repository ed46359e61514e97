// Keyboard and mouse on one screen of grid lists, frames of 20 ms on an injected clock: a grid
// of ten text cells with its slider beside it, and below it a row list holding a toggle and a
// selector. The direction keys
// and select come through the front-end keys the screen's navigation reads, the wheel through
// the mouse, clicks through the screen's pointer pass. Each action must queue what it should,
// once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/SliderControl.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"

namespace {

using FrontEndHarness::ScriptedPad;
using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Numbered = GenericCallback::OneParam<Recorder, int32_t>;
using Zero = GenericCallback::ZeroParam<Recorder>;

constexpr uint32_t kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

// The screen: "Grid" (three rows of two cells, ten cells "Cell0".."Cell9", each calling back
// with its number) with "Bar", its slider, at its right, over "Rows" (a toggle "Toggle" and a
// number selector "Selector" 0..3).
struct KeyboardMouseScreen {
  explicit KeyboardMouseScreen(UiWorld& u) : ui(u) {
    EXPECT_TRUE(resources.loaded);
    OSXKeyboard::ClearFrontEndKeys();
    // The system cursor moves one point a unit over the display.
    SetTranslationSizeX(480);
    SetTranslationSizeY(320);
    SetTouchWidth(480);
    SetTouchHeight(320);
    OSXMouse* mouse = OSXMouse::GetInstance();
    mouse->TakeTouchArea();
    m_Sensitivity = mouse->GetSensitivity();
    mouse->SetSensitivity(1.0f - OSXMouse::kSpeedBase);
    mouse->ShowCursor();
    (void)mouse->TakeWheelTotal();
    screen = ui.OpenScreen(BaseScreen::StaticClass());
    grid = AddList("Grid", 3, 2, 40, 180);
    for (int32_t i = 0; i < 10; ++i) {
      const std::string name = "Cell" + std::to_string(i);
      GridItemStruct_Text cell;
      cell.name = name.c_str();
      cell.text = name.c_str();
      cell.lookUp = 0;
      cell.tapCallback = Numbered::Make(&Recorder::One, &recorder, i);
      EXPECT_TRUE(grid && grid->CreateItem(&cell)) << name;
    }
    ScreenControlStruct_SliderControl bar;
    bar.name = "Bar";
    bar.x = kBarX;
    bar.y = 40;
    bar.width = 20;
    bar.height = 180;
    bar.introType = 0;
    const ZelPtr<BaseWindow> madeBar = screen->AddControl(&bar);
    slider = static_cast<SliderControl*>(BaseSliderControl::Cast(madeBar.Get()));
    if (slider && grid) {
      grid->Connect(slider, true);
      grid->SendSliderValues();
    }
    rows = AddList("Rows", 2, 1, -100, 100);
    GridItemStruct_Toggle toggle;
    toggle.name = "Toggle";
    toggle.title = "Sound";
    toggle.onText = "On";
    toggle.offText = "Off";
    toggle.tapCallback = Zero::Make(&Recorder::Zero, &recorder);
    EXPECT_TRUE(rows && rows->CreateItem(&toggle));
    GridItemStruct_Selector selector;
    selector.name = "Selector";
    selector.nameText = "FEText.CrateShower";
    selector.minimum = 0;
    selector.maximum = 3;
    selector.valueChangedCallback = Numbered::Make(&Recorder::One, &recorder, 100);
    EXPECT_TRUE(rows && rows->CreateItem(&selector));
    ControlNavigationMap& navigation = screen->GetNavigation();
    navigation.AddEntry("Grid");
    navigation.AddEntry("Rows");
    navigation.SetLinks("Grid", "D", "Rows");
    navigation.SetLinks("Rows", "U", "Grid");
    navigation.SetSelected("Grid");
    ui.Frames(3);
  }
  ~KeyboardMouseScreen() {
    OSXKeyboard::ClearFrontEndKeys();
    OSXMouse* mouse = OSXMouse::GetInstance();
    (void)mouse->TakeWheelTotal();
    mouse->HideCursor();
    mouse->SetSensitivity(m_Sensitivity);
    if (screen) screen->CleanUp();
  }
  static constexpr float kBarX = 170;

  GridList* AddList(const char* name, float rows, float columns, float y, float height) {
    ScreenControlStruct_GridBox desc;
    desc.name = name;
    desc.x = 0;
    desc.y = y;
    desc.width = 300;
    desc.height = height;
    desc.rowsOrAspect = rows;
    desc.columns = columns;
    desc.scrollDirection = 1;
    desc.boxStyle = 0;
    desc.introType = 0;
    ZelPtr<BaseWindow> made = screen->AddControl(&desc);
    return GridList::Cast(made.Get());
  }
  void Key(uint32_t key) {
    ScriptedPad::RaiseKey(key);
    ui.Frames(2);
  }
  // The system cursor over (x, y) about the display's centre, y up.
  static void MouseTo(float x, float y) {
    OSXMouse* mouse = OSXMouse::GetInstance();
    mouse->MoveMouseX(static_cast<int32_t>(x + GetHalfDisplayWidth()) - mouse->GetCursorX());
    mouse->MoveMouseY(mouse->GetCursorY() - static_cast<int32_t>(y + GetHalfDisplayHeight()));
  }
  // A click of the pointer at (x, y), then the frame that runs what it queued.
  void Click(float x, float y) {
    ui.Pad().PointAt(x, y);
    ui.Frame();
    ui.Pad().Press();
    ui.Frame();
    ui.Pad().Release();
    ui.Frames(2);
  }
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(recorder.calls);
    return calls;
  }

  FrontEndTest::LegacyResources resources{"KeyboardMouseTest"};
  UiWorld& ui;
  Recorder recorder;
  ZelPtr<BaseScreen> screen;
  GridList* grid = nullptr;
  GridList* rows = nullptr;
  SliderControl* slider = nullptr;
  float m_Sensitivity = 0;
};

using Calls = std::vector<std::string>;

TEST(KeyboardMouse, TheDirectionKeysMoveTheSelectionIntoViewAndSelectActivatesIt) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    KeyboardMouseScreen s(ui);
    ASSERT_TRUE(s.grid && s.rows);
    ASSERT_EQ(s.grid->GetItemCount(), 10u);
    ASSERT_EQ(s.grid->GetSelectedIndex(), 0u);
    ASSERT_TRUE(s.grid->IsFocused());
    const struct {
      uint32_t key;
      uint32_t selection;
      float target;
    } steps[] = {
        {kKeyDown, 2, 0}, {kKeyDown, 4, 0}, {kKeyDown, 6, 1},   // the fourth line scrolls into view
        {kKeyRight, 7, 1}, {kKeyDown, 9, 2}, {kKeyUp, 7, 2},     // the last line, then back up
        {kKeyUp, 5, 2},   {kKeyUp, 3, 1},   {kKeyLeft, 2, 1},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.selection);
      s.Key(step.key);
      EXPECT_EQ(s.grid->GetSelectedIndex(), step.selection);
      EXPECT_FLOAT_EQ(s.grid->GetScrollTarget(), step.target);
    }
    EXPECT_TRUE(s.TakeCalls().empty()) << "moving queues nothing";
    s.Key(kKeySelect);
    EXPECT_EQ(s.TakeCalls(), Calls{"one 2"});
    // Down past the last line leaves the grid for the rows below it.
    for (int i = 0; i < 4; ++i) s.Key(kKeyDown);
    EXPECT_TRUE(s.rows->IsFocused());
    EXPECT_FALSE(s.grid->IsFocused());
    EXPECT_EQ(s.grid->GetSelectedIndex(), 8u);
    EXPECT_TRUE(s.TakeCalls().empty());
  });
}

TEST(KeyboardMouse, TheWheelOverTheGridScrollsItAndNothingElse) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    KeyboardMouseScreen s(ui);
    ASSERT_TRUE(s.grid && s.rows);
    KeyboardMouseScreen::MouseTo(-75, 40);
    // A notch away from the player (up) at the top stays there; towards the player (down)
    // scrolls on, as the slider's thumb goes down.
    OSXMouse::GetInstance()->AddWheelDelta(1);
    ui.Frames(2);
    EXPECT_FLOAT_EQ(s.grid->GetScrollTarget(), 0);
    OSXMouse::GetInstance()->AddWheelDelta(-1);
    ui.Frames(2);
    EXPECT_FLOAT_EQ(s.grid->GetScrollTarget(), 1);
    OSXMouse::GetInstance()->AddWheelDelta(-5);
    ui.Frames(2);
    EXPECT_FLOAT_EQ(s.grid->GetScrollTarget(), 2) << "limited to the lines below the view";
    ui.Frames(60);
    EXPECT_NEAR(s.grid->GetScrollOffset(), 2, 0.01f);
    // Over the rows (which all fit) the wheel reaches the rows, which stay put.
    KeyboardMouseScreen::MouseTo(0, -100);
    OSXMouse::GetInstance()->AddWheelDelta(-1);
    ui.Frames(2);
    EXPECT_FLOAT_EQ(s.rows->GetScrollTarget(), 0);
    EXPECT_TRUE(s.TakeCalls().empty());
  });
}

TEST(KeyboardMouse, ADragOnTheSliderScrollsTheGridAndTheGridsScrollMovesTheSlider) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    KeyboardMouseScreen s(ui);
    ASSERT_TRUE(s.grid && s.slider);
    // Five lines, three in view: two lines to scroll, one line a step.
    EXPECT_FLOAT_EQ(s.slider->GetRange(), 2);
    EXPECT_TRUE(s.slider->IsVisible());
    const float x = KeyboardMouseScreen::kBarX, top = s.slider->GetTrackStart();
    const float length = s.slider->GetTrackEnd() - top;
    ASSERT_GT(length, 0);
    // Pressed at the track's top, dragged to its middle and on past its bottom end.
    ui.Pad().PointAt(x, 40 - top);
    ui.Frame();
    ui.Pad().Press();
    ui.Frames(2);
    const struct {
      float along;  // from the track's top, in track lengths
      float target;
    } steps[] = {{0.5f, 1}, {0.25f, 0.5f}, {1.5f, 2}};
    for (const auto& step : steps) {
      SCOPED_TRACE(step.along);
      ui.Pad().PointAt(x, 40 - top - step.along * length);
      ui.Frames(2);
      EXPECT_NEAR(s.slider->GetSliderPosition(), step.target, 0.03f);
      EXPECT_NEAR(s.grid->GetScrollTarget(), step.target, 0.03f);
    }
    ui.Pad().Release();
    ui.Frames(60);
    EXPECT_NEAR(s.grid->GetScrollOffset(), 2, 0.01f);
    EXPECT_TRUE(s.TakeCalls().empty()) << "the drag taps no cell";
    // The wheel away from the player over the grid moves the grid and the slider's thumb back.
    KeyboardMouseScreen::MouseTo(-75, 40);
    OSXMouse::GetInstance()->AddWheelDelta(1);
    ui.Frames(2);
    EXPECT_FLOAT_EQ(s.grid->GetScrollTarget(), 1);
    EXPECT_FLOAT_EQ(s.slider->GetSliderPosition(), 1);
  });
}

TEST(KeyboardMouse, AClickOnACellOnTheToggleAndOnTheSelectorsValueEachQueuesItsCallbackOnce) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    KeyboardMouseScreen s(ui);
    ASSERT_TRUE(s.grid && s.rows);
    const XVector3 cell = s.grid->GetItem(3)->GetAbsolutePosition();
    s.Click(cell.x, cell.y);
    EXPECT_EQ(s.TakeCalls(), Calls{"one 3"});
    Q7_ToggleGridItem* toggle = Q7_ToggleGridItem::Cast(s.rows->GetItem(0));
    ASSERT_NE(toggle, nullptr);
    const XVector3 t = toggle->GetAbsolutePosition();
    for (const float half : {-1.0f, 1.0f}) {
      s.Click(t.x + half * toggle->GetHitSize().x / 4, t.y);
      EXPECT_EQ(s.TakeCalls(), Calls{"zero"}) << half;
    }
    Q7_SelectorGridItem* selector = Q7_SelectorGridItem::Cast(s.rows->GetItem(1));
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(selector->GetValueTextControl(), nullptr);
    EXPECT_EQ(selector->GetValue(), 0);
    const XVector3 value = selector->GetValueTextControl()->GetAbsolutePosition();
    for (int32_t expected : {1, 2, 3, 0}) {
      s.Click(value.x, value.y);
      EXPECT_EQ(selector->GetValue(), expected);
      EXPECT_EQ(s.TakeCalls(), Calls{"one 100"});
    }
  });
}

}  // namespace
