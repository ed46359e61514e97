// The Zozodo Vavozu's first-use picture over a match, on the front end's harness (480 x 320)
// over a scripted game flow: opened as the turn logic opens it, the match paused once and
// dimmed, the picture by input method inset in its box, and the back key closing it through
// the front end's close with nothing shown in its place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Shop/GoldenDonkeyUseScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::ScreenLog;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Screen = GoldenDonkeyUseScreen;

uint32_t g_Pauses = 0;

struct Overlay {
  explicit Overlay(World& world) : w(world), ui(world) {
    g_Pauses = 0;
    FrontEndTest::ReplaceClass(CLSID_GoldenDonkeyUseScreen, Screen::StaticClass());
    UiHooks hooks = GetUiHooks();
    hooks.getGameFlowState = [] { return 5u; };
    hooks.getPauseCount = [] { return g_Pauses; };
    hooks.pauseGame = [] { ++g_Pauses; };
    hooks.resumeGame = [] {
      if (g_Pauses > 0) --g_Pauses;
    };
    SetUiHooks(hooks);
    // The match's own screen under the overlay.
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
    ScreenLog().clear();
  }
  ~Overlay() { CommonGameData::ResetInputMethodOverrides(); }

  Screen* Open() {
    w.frontEnd->OpenGoldenDonkeyUseScreen();
    ui.Frames(10);
    return dynamic_cast<Screen*>(w.frontEnd->GetCurrentScreen());
  }

  World& w;
  UiWorld ui;
  CommonGameData common;
  ScreenGloomMan gloom;
};

TEST(GoldenDonkeyUseScreen, ThePictureFollowsTheInputMethod) {
  const struct {
    int32_t method, graphic;
  } cases[] = {{1, 272}, {2, 331}, {3, 331}, {6, 331}, {0, 210}, {7, 210}, {-1, 210}};
  for (const auto& c : cases) EXPECT_EQ(Screen::UsageGraphicFor(c.method), c.graphic) << c.method;
  // The pad's method as the screen reads it: this platform's answer, then a test's choice.
  for (const auto& [method, graphic] : {std::pair{-1, 272}, std::pair{4, 331}}) {
    WithFrontEnd([&, method = method, graphic = graphic](World& world) {
      SCOPED_TRACE(method);
      Overlay t(world);
      CommonGameData::SetInputMethodOverrideForTests(t.common.GetActivePad(), method);
      Screen* s = t.Open();
      ASSERT_NE(s, nullptr);
      auto* picture = Q7_StaticGraphic::Cast(s->GetPicture());
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->GetFrames(), std::vector<int32_t>{graphic});
    });
  }
}

TEST(GoldenDonkeyUseScreen, ItPausesAndDimsTheMatchAndTheBackKeyClosesItWithNothingInItsPlace) {
  WithFrontEnd([](World& world) {
    Overlay t(world);
    Screen* s = t.Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g_Pauses, 1u) << "the match stands still";
    EXPECT_EQ(t.gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
    // The picture inside the box by a tenth of the box's height on every side.
    const FrontEndHarness::WindowInfo box = UiWorld::Find(s->GetRootWindow(), "PopUpBox");
    const FrontEndHarness::WindowInfo picture = UiWorld::Find(s->GetRootWindow(), "UsageGraphic");
    ASSERT_NE(box.window, nullptr);
    ASSERT_NE(picture.window, nullptr);
    const float inset = 0.1f * std::fabs(box.top - box.bottom);
    ASSERT_GT(inset, 0);
    EXPECT_NEAR(box.top - picture.top, inset, 0.01f);
    EXPECT_NEAR(picture.bottom - box.bottom, inset, 0.01f);
    EXPECT_NEAR(picture.left - box.left, inset, 0.01f);
    EXPECT_NEAR(box.right - picture.right, inset, 0.01f);
    EXPECT_NE(UiWorld::Find(s->GetRootWindow(), "BackButton").window, nullptr);
    EXPECT_TRUE(t.w.frontEnd->IsScreenOnStack(Screen::kName));

    t.gloom.RequestFade(ScreenGloomMan::kNoRequest);
    t.w.frontEnd->RequestBack();
    t.ui.Frames(3);
    EXPECT_EQ(t.w.frontEnd->GetCurrentScreen(), nullptr) << "no screen in its place";
    EXPECT_FALSE(t.w.frontEnd->IsScreenOnStack(Screen::kName));
    EXPECT_EQ(g_Pauses, 0u) << "the match runs on";
    EXPECT_EQ(t.gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
    for (const std::string& line : ScreenLog()) EXPECT_NE(line, "init:TestScreenA");
  });
}

}  // namespace
