// The older single-player menu: its box and nine rows, where each row leads (with and without
// a team of the player's own), back, and the front-end manager's shortcut that pushes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OlderMenusFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"

namespace {

using namespace OlderMenus;

TEST(SinglePlayerScreen, TheBoxAndItsNineRowsInOrder) {
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_TRUE(o.loaded);
    // The bottom entry is pushed by hand because this test goes through the manager's own
    // shortcut, where the other tests use the fixture's Open.
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("BaseScreen", CLSID_BaseScreen));
    w.frontEnd->ShowTopScreen();
    w.frontEnd->ShowSinglePlayer();
    o.ui.Frames(2);
    auto* screen = dynamic_cast<SinglePlayerScreen*>(o.Current());
    ASSERT_TRUE(screen);
    ListBox* box = screen->GetBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetName(), "SinglePlayer");
    EXPECT_EQ(box->GetColour(), 0xBEFD9C32u);  // (50, 156, 253, 190)
    EXPECT_FALSE(box->HasFixedHeight());
    ScrolledMenu* menu = box->GetMenu();
    ASSERT_TRUE(menu);
    const struct {
      const char* name;
      float height;
      bool text;
    } rows[] = {{"Pad", 7, false},       {"Quick Game", 24, true}, {"Pad", 4, false},
                {"Tutorials", 24, true}, {"Pad", 4, false},        {"Survival", 24, true},
                {"Pad", 4, false},       {"Campaign", 24, true},   {"Pad", 2, false}};
    // The count is a fatal check, since the loop below reads nine items by index.
    ASSERT_EQ(menu->GetItemCount(), 9u);
    // Scaling 1 gives the factor for all the heights, so a row of 24 is expected at 24 times this
    // value on whatever display the test runs.
    const float scale = ScaleToDisplayY(1.0f);
    for (uint32_t i = 0; i < 9; ++i) {
      BaseMenuItem* item = menu->GetItem(i);
      EXPECT_EQ(item->GetName(), rows[i].name) << i;
      EXPECT_NEAR(item->GetTextSize(), rows[i].height * scale, 0.01f) << i;
      auto* text = dynamic_cast<TextMenuItem*>(item);
      // The cast tells the two kinds of row apart: a pad must not be a TextMenuItem, and the width
      // is checked on the text rows alone.
      ASSERT_EQ(text != nullptr, rows[i].text) << i;
      if (text) {
        EXPECT_FLOAT_EQ(text->GetRowWidth(), SinglePlayerScreen::kItemWidth) << i;
      }
    }
    EXPECT_TRUE(screen->GetBackCallback());
  });
}

TEST(SinglePlayerScreen, EachRowTakesItsRoad) {
  const struct {
    const char* row;
    bool ownTeam;
    std::vector<std::string> stack;
    bool prompt;
  } cases[] = {
      {"Quick Game", false, {"BaseScreen", "SinglePlayerScreen", "QuickStartScreen"}, false},
      {"Tutorials", false, {"BaseScreen", "SinglePlayerScreen", "Q7_PracticeScreen"}, false},
      {"Survival", true, {"BaseScreen", "SinglePlayerScreen", "Q7_BodyCountScreen"}, false},
      {"Campaign", true, {"BaseScreen", "SinglePlayerScreen", "Q7_CampaignScreen"}, false},
      {"Survival", false, {"BaseScreen", "SinglePlayerScreen"}, true},
      {"Campaign", false, {"BaseScreen", "SinglePlayerScreen"}, true},
  };
  // Quick Game and Tutorials are tried without a team and must open regardless. Survival and
  // Campaign are tried both ways: with a team they push their screen, without one they leave the
  // stack alone and ask.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + (c.ownTeam ? " with a team" : " with default teams only"));
    WithFrontEnd([&](World& w) {
      Older o(w);
      o.AddTeam("Defaults", 0, true);
      // The teams are in place before the screen is opened, so the menu has the case's teams from
      // its start.
      if (c.ownTeam) o.AddTeam("Mine", 0);
      ASSERT_TRUE(o.Open<SinglePlayerScreen>());
      // Capturing from here on keeps what the opening logged out of the prompt's count.
      VunksTest::LogCapture log;
      EXPECT_TRUE(o.Click(c.row));
      o.ui.Frames(2);
      EXPECT_EQ(o.Stack(), c.stack);
      EXPECT_EQ(log.Count("shown: \"FEText.CreateUserTeamNow\""), c.prompt ? 1u : 0u) << log.Text();
    });
  }
}

TEST(SinglePlayerScreen, BackReturnsBelowAndCleanUpLeavesNoBackEntry) {
  WithFrontEnd([](World& w) {
    Older o(w);
    ASSERT_TRUE(o.Open<SinglePlayerScreen>());
    o.Back();
    EXPECT_EQ(o.Stack(), std::vector<std::string>{"BaseScreen"});
    EXPECT_EQ(o.CurrentName(), "BaseScreen");
    // Leaving the screen must also take its entry off the manager's back stack; one left behind
    // would keep a later back press tied to a screen that is gone.
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 0u);
  });
}

TEST(SinglePlayerScreen, WithoutItsBoxNoRowAndNoBackCallback) {
  WithFrontEnd([](World& w) {
    Older o(w);
    // The class is removed before the opening, so the screen itself is still made but its box
    // cannot be.
    Older::RemoveListBoxClass();
    auto* screen = o.Open<SinglePlayerScreen>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->GetBox());
    EXPECT_FALSE(o.Find("Quick Game").window);
    // Unlike the older options menu, which keeps its way back without boxes, this screen sets up
    // no back handling when the box is missing, and the handler id stays at -1.
    EXPECT_FALSE(screen->GetBackCallback());
    EXPECT_EQ(screen->GetBackHandlerId(), -1);
  });
}

}  // namespace
