// The HUD adjustment over a match: the pause, the elements and the translator's adjust mode
// while it is up, finishing by Return or a click, no HUD at all, nothing written to a settings
// dictionary, and the front end torn down under the screen.
#include <gtest/gtest.h>

#include "Main/Screens/Older/OlderFixture.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"

namespace {

using namespace OlderTest;

// Each test builds the fixture first, then the HUD and the translator where it wants them, pushes
// the screen and runs two frames before it looks. The screen is handed neither object, so the
// checks read its effects from the HUD, the translator and the counters in g_Game. These element
// numbers are expected to be shown while the screen is up and hidden once it has gone.
constexpr uint32_t kAdjusted[] = {12, 13, 14, 22, 23, 24};

TEST(HudAdjustScreen, FinishByReturnOrClickHidesTheButtonsEndsTheModeAndReturns) {
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "click" : "Return");
    WithFrontEnd([&](World& w) {
      Older o(w);
      g_Game.state = 5;
      // A count other than zero, so that a screen which clears the prompts and does not put them
      // back fails the last check on them.
      g_Game.prompts = 2;  // two prompts queued before
      HudMan hud;
      RawInputTranslator input;
      HudAdjustScreen::ScreenStackPush();
      o.ui.Frames(2);
      ASSERT_NE(o.Screen<HudAdjustScreen>(), nullptr);
      EXPECT_EQ(g_Game.pauseCount, 1u);
      EXPECT_EQ(input.GetHudAdjustMode(), 1);
      for (uint32_t e : kAdjusted) EXPECT_TRUE(hud.IsElementShown(e)) << e;
      ListBox* box = o.Screen<HudAdjustScreen>()->GetBox();
      ASSERT_NE(box, nullptr);
      EXPECT_FLOAT_EQ(box->GetSize().x, 256);
      EXPECT_EQ(box->GetColour(), 0u) << "fully transparent";
      ASSERT_EQ(box->GetMenu()->GetItemCount(), 1u);
      EXPECT_STREQ(box->GetMenu()->GetItem(0)->GetName().c_str(), "FinishButton");
      if (click) {
        ASSERT_TRUE(o.ui.Click(o.Root(), "FinishButton"));
      } else {
        // The key is raised on the scripted pad and needs frames to reach the menu, hence the
        // three that follow.
        FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect);
        o.ui.Frames(3);
      }
      EXPECT_EQ(o.Top(), "TestScreenA");
      EXPECT_EQ(input.GetHudAdjustMode(), 0);
      for (uint32_t e : kAdjusted) EXPECT_FALSE(hud.IsElementShown(e)) << e;
      EXPECT_EQ(g_Game.pauseCount, 0u);
      EXPECT_EQ(g_Game.prompts, 2u);
      EXPECT_EQ(SaveDictionaryStore::FindInstance(), nullptr) << "the pad's place is kept for the run only";
    });
  }
}

TEST(HudAdjustScreen, WithoutAHudOnlyTheMenuAndTheModeChange) {
  WithFrontEnd([](World& w) {
    Older o(w);
    RawInputTranslator input;
    // The state stays at the fixture's 3 and no HudMan exists, yet the pause and the adjust mode
    // are still expected.
    HudAdjustScreen::ScreenStackPush();
    o.ui.Frames(2);
    EXPECT_EQ(input.GetHudAdjustMode(), 1);
    EXPECT_EQ(g_Game.pauseCount, 1u);
    ASSERT_TRUE(o.ui.Click(o.Root(), "FinishButton"));
    EXPECT_EQ(input.GetHudAdjustMode(), 0);
    EXPECT_EQ(o.Top(), "TestScreenA");
    EXPECT_EQ(g_Game.pauseCount, 0u);
  });
}

TEST(HudAdjustScreen, TheFrontEndTornDownUnderItEndsTheAdjustment) {
  WithFrontEnd([](World& w) {
    Older o(w);
    g_Game.state = 5;
    HudMan hud;
    RawInputTranslator input;
    HudAdjustScreen::ScreenStackPush();
    o.ui.Frames(2);
    // No frame runs after this call, so the teardown itself has to end the mode, hide the elements
    // and release the pause.
    w.frontEnd->DestroyCurrentScreen();
    EXPECT_EQ(input.GetHudAdjustMode(), 0) << "later clicks on the pad no longer move it";
    for (uint32_t e : kAdjusted) EXPECT_FALSE(hud.IsElementShown(e)) << e;
    EXPECT_EQ(g_Game.pauseCount, 0u);
  });
}

}  // namespace
