// The set-wind card's picker on the front end's harness: the step table and the wind arrows
// each step shows, the wrap at both ends, the panel's slide and the first focus at 480 x 320,
// OK closing it, and the step kept when a covering screen has made it again.
#include "CardScreensWorld.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/SetWindPicker.h"

namespace {

SetWindScreen* OpenSetWind(Cards& c) {
  SetWindPicker::ScreenStackPush();
  c.ui.Frames(10);
  return dynamic_cast<SetWindScreen*>(c.Current());
}

std::vector<uint32_t> ShownArrows(const SetWindScreen& screen) {
  std::vector<uint32_t> shown;
  for (uint32_t i = 0; i < SetWindScreen::kNumWindArrows; ++i)
    if (BaseWindow* arrow = screen.GetPanelData().windArrows[i].Get(); arrow && arrow->IsShown()) shown.push_back(i);
  return shown;
}

TEST(SetWindScreenTest, EachStepShowsItsArrowsAndTheStepsWrapAtBothEnds) {
  EXPECT_EQ(std::vector<float>(SetWindPicker::kSteps, SetWindPicker::kSteps + 9),
            (std::vector<float>{-1.0f, -0.749f, -0.499f, -0.249f, 0.0f, 0.249f, 0.499f, 0.749f, 1.0f}));
  const std::vector<uint32_t> arrows[9] = {{0, 1, 2, 3}, {1, 2, 3}, {2, 3}, {3}, {}, {4}, {4, 5}, {4, 5, 6}, {4, 5, 6, 7}};
  WithFrontEnd([&](World& w) {
    Cards c(w);
    SetWindScreen* screen = OpenSetWind(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SetWindPicker::GetInstance(), screen);
    // It opens calm, with no arrow.
    EXPECT_EQ(screen->GetStep(), SetWindPicker::kCalmStep);
    EXPECT_TRUE(ShownArrows(*screen).empty());
    // Four right presses from calm: full right wind, the four right-pointing arrows; one more
    // wraps to full left wind.
    for (int i = 0; i < 4; ++i) screen->StepWindRight();
    EXPECT_EQ(screen->GetStep(), 8u);
    EXPECT_EQ(ShownArrows(*screen), arrows[8]);
    screen->StepWindRight();
    EXPECT_EQ(screen->GetStep(), 0u);
    screen->StepWindLeft();
    EXPECT_EQ(screen->GetStep(), 8u);
    for (uint32_t step = 0; step < 9; ++step) {
      while (screen->GetStep() != step) screen->StepWindRight();
      EXPECT_EQ(ShownArrows(*screen), arrows[step]) << "step " << step;
    }
    // The four slots share 66% of the cloud's width, centred on it.
    const float cloud = Cards::Edge("CloudEdge_Right") - Cards::Edge("CloudEdge_Left");
    EXPECT_NEAR(Cards::Edge("WindArrow1_Left") - Cards::Edge("CloudEdge_Left"), 0.17f * cloud, 0.01f);
    EXPECT_NEAR(Cards::Edge("WindArrow4_Right") - Cards::Edge("WindArrow1_Left"), 0.66f * cloud, 0.01f);
  });
}

// The pictures: the cloud (138), the left and right buttons (139, 140) beside it, and each wind
// arrow pointing its way in its slot over the cloud: step 3's single arrow points left in slot 4,
// step 5's points right in slot 1.
TEST(SetWindScreenTest, TheArrowsPointTheirWayInTheirSlotsOverTheCloud) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SetWindScreen* screen = OpenSetWind(c);
    ASSERT_NE(screen, nullptr);
    const SetWindScreen::SetWindPanelData_t& data = screen->GetPanelData();
    const auto frames = [](BaseWindow* window) {
      auto* graphic = dynamic_cast<Q7_StaticGraphic*>(window);
      return graphic ? graphic->GetFrames() : std::vector<int32_t>{};
    };
    EXPECT_EQ(frames(data.cloud.Get()), std::vector<int32_t>{138});
    EXPECT_EQ(frames(data.leftArrow.Get()), std::vector<int32_t>{139});
    EXPECT_EQ(frames(data.rightArrow.Get()), std::vector<int32_t>{140});
    const auto box = &FrontEndHarness::UiWorld::Info;
    const WindowInfo cloud = box(data.cloud.Get()), left = box(data.leftArrow.Get()), right = box(data.rightArrow.Get());
    ASSERT_GT(cloud.right - cloud.left, 10.0f);
    EXPECT_LT(left.right, cloud.left);
    EXPECT_GT(right.left, cloud.right);
    for (uint32_t i = 0; i < SetWindScreen::kNumWindArrows; ++i) {
      SCOPED_TRACE(i);
      auto* arrow = dynamic_cast<Q7_StaticGraphic*>(data.windArrows[i].Get());
      ASSERT_NE(arrow, nullptr);
      EXPECT_EQ(arrow->GetFrames(), (std::vector<int32_t>{139, 140}));
      EXPECT_EQ(arrow->GetFrame(), i < 4 ? 0u : 1u);
      // In its slot, within the cloud.
      const XVector3 at = arrow->GetAbsolutePosition();
      const std::string slot = "WindArrow" + std::to_string(i % 4 + 1);
      EXPECT_NEAR(at.x, (Cards::Edge((slot + "_Left").c_str()) + Cards::Edge((slot + "_Right").c_str())) / 2, 0.5f);
      EXPECT_GT(at.x, cloud.left);
      EXPECT_LT(at.x, cloud.right);
      EXPECT_GT(at.y, cloud.bottom);
      EXPECT_LT(at.y, cloud.top);
    }
    const auto shownIn = [&] {
      std::vector<std::pair<uint32_t, uint32_t>> out;  // (frame, slot) of each arrow shown
      for (uint32_t i = 0; i < SetWindScreen::kNumWindArrows; ++i)
        if (auto* arrow = dynamic_cast<Q7_StaticGraphic*>(data.windArrows[i].Get()); arrow && arrow->IsShown())
          out.emplace_back(arrow->GetFrame(), i % 4 + 1);
      return out;
    };
    screen->StepWindLeft();
    EXPECT_EQ(shownIn(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 4}}));
    screen->StepWindRight();
    screen->StepWindRight();
    EXPECT_EQ(shownIn(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}}));
  });
}

TEST(SetWindScreenTest, ThePanelSlidesDownFromAboveAndTheFocusStartsOnTheLeftArrow) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SetWindPicker::ScreenStackPush();
    c.ui.Frame();
    EXPECT_NEAR(Cards::Edge("SetWindPanel_Bottom"), 164.0f, 0.5f);
    c.ui.Frames(15);
    auto* screen = dynamic_cast<SetWindScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    EXPECT_NEAR(Cards::Edge("SetWindPanel_Bottom"), -106.3f, 0.01f);
    EXPECT_NEAR(Cards::Edge("SetWindPanel_Top"), 116.3f, 0.01f);
    BasePanel* panel = screen->GetPanel(screen->GetPanelData().panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(c.Focus(panel->GetNavigation()), "LeftArrow");
  });
}

TEST(SetWindScreenTest, OkClosesItAndAScreenMadeAgainKeepsTheStepChosen) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    SetWindScreen* screen = OpenSetWind(c);
    ASSERT_NE(screen, nullptr);
    screen->StepWindRight();
    screen->StepWindRight();
    // Covered (the pause screen on focus loss), then shown again: the same step.
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    c.ui.Frame();
    EXPECT_EQ(SetWindPicker::GetInstance(), nullptr);
    w.frontEnd->PopScreenStack();
    w.frontEnd->ShowTopScreen();
    c.ui.Frames(10);
    screen = dynamic_cast<SetWindScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetStep(), 6u);
    EXPECT_EQ(ShownArrows(*screen), (std::vector<uint32_t>{4, 5}));
    // OK: the screen and its entry go, and the next picker opens calm.
    screen->OnOk();
    c.ui.Frames(2);
    EXPECT_EQ(SetWindPicker::GetInstance(), nullptr);
    EXPECT_EQ(c.Current(), nullptr);
    EXPECT_FALSE(w.frontEnd->IsScreenOnStack(SetWindPicker::kName));
    screen = OpenSetWind(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetStep(), SetWindPicker::kCalmStep);
    screen->OnOk();
    c.ui.Frames(2);
  });
}

TEST(SetWindScreenTest, MadeAgainAfterItsCardHasTakenTheWindItClosesAtOnce) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    RegisterCardsClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    CardsMan cards;
    cards.Initialize();
    SetWindScreen* screen = OpenSetWind(c);
    ASSERT_NE(screen, nullptr);
    screen->StepWindLeft();
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    c.ui.Frame();
    // The card saw no picker and recorded the wind while the covering screen stood.
    cards.SetCardFinished(kCardSetWind, 0, true);
    w.frontEnd->PopScreenStack();
    w.frontEnd->ShowTopScreen();
    c.ui.Frames(3);
    EXPECT_EQ(SetWindPicker::GetInstance(), nullptr);
    EXPECT_EQ(c.Current(), nullptr);
    EXPECT_FALSE(w.frontEnd->IsScreenOnStack(SetWindPicker::kName));
    // Forgotten: the next picker opens calm.
    cards.SetCardFinished(kCardSetWind, 0, false);
    screen = OpenSetWind(c);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetStep(), SetWindPicker::kCalmStep);
    screen->OnOk();
    c.ui.Frames(2);
    cards.CleanUp();
  });
}

}  // namespace
