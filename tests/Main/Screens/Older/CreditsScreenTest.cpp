// The older credits: the box and its hidden spacer, the text block's text with this build's
// line, and the seconds reported on leaving, counted on the game clock (which a paused task
// tree stops).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "OlderMenusFixture.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"

namespace {

using namespace OlderMenus;

TEST(CreditsScreen, TheBoxTheHiddenSpacerAndTheTextWithTheBuildLine) {
  const std::string line = CreditsScreen::MakeBuildLine().c_str();
  EXPECT_TRUE(std::regex_match(line, std::regex("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}:F")))
      << line;
  // Without a text for it the key shows itself.
  EXPECT_EQ(std::string(CreditsScreen::MakeText().c_str()), "FEXText.Credits" + line);
  WithFrontEnd([&](World& w) {
    Older o(w);
    ASSERT_TRUE(o.loaded);
    Texts texts;
    Texts::Add("FEXText.Credits", "Made by the Vunks team. ");
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("BaseScreen", CLSID_BaseScreen));
    w.frontEnd->ShowTopScreen();
    w.frontEnd->ShowCredits();
    o.ui.Frames(3);
    auto* screen = dynamic_cast<CreditsScreen*>(o.Current());
    ASSERT_TRUE(screen);
    ListBox* box = screen->GetBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetName(), "Credits");
    EXPECT_FLOAT_EQ(box->GetSize().x, CreditsScreen::kBoxWidth);
    // Not of fixed height: the box follows its one row, the spacer, and its margins.
    EXPECT_FLOAT_EQ(box->GetSize().y, 180 + 2 * ListBox::kMarginY);
    ASSERT_TRUE(screen->GetSpacer());
    EXPECT_EQ(box->GetMenu()->GetItemCount(), 1u);
    // The block's lines put together again give the text.
    const TextBlock& block = screen->GetTextBlock();
    std::string shown;
    for (uint32_t i = 0; i < block.GetTotalLines(); ++i) shown += std::string(block.GetLineText(i).c_str()) + " ";
    EXPECT_NE(shown.find("Made by the Vunks team."), std::string::npos) << shown;
    EXPECT_NE(shown.find(":F"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("USE Q7_MultilineText"), std::string::npos) << shown;
  });
}

TEST(CreditsScreen, LeavingReportsTheWholeSecondsOfGameClock) {
  for (const auto& [elapsed, reported] : {std::pair{999u, "0"}, std::pair{1000u, "1"}, std::pair{4321u, "4"}}) {
    SCOPED_TRACE(elapsed);
    WithFrontEnd([&](World& w) {
      Older o(w);
      auto* screen = o.Open<CreditsScreen>();
      ASSERT_TRUE(screen);
      w.tasks->SetGameTime(screen->GetStartTime() + elapsed);
      g_Statistics.clear();
      screen->OnBack();
      EXPECT_EQ(g_Statistics, std::vector<std::string>{std::string("Options/TimeInCredits/") + reported});
      EXPECT_EQ(o.Stack(), std::vector<std::string>{"BaseScreen"});
    });
  }
}

TEST(CreditsScreen, TheCountStandsStillWhileTheTaskTreeIsPaused) {
  WithFrontEnd([](World& w) {
    Older o(w);
    auto* screen = o.Open<CreditsScreen>();
    ASSERT_TRUE(screen);
    const uint32_t start = screen->GetStartTime();
    w.tasks->Pause();
    o.ui.Frames(100);  // two seconds paused
    w.tasks->Resume();
    o.ui.Frames(10);
    EXPECT_LT(TaskMan::CurrentGameTime() - start, 1000u);
    g_Statistics.clear();
    o.Back();
    EXPECT_EQ(g_Statistics, std::vector<std::string>{"Options/TimeInCredits/0"});
    EXPECT_EQ(o.Stack(), std::vector<std::string>{"BaseScreen"});
  });
}

}  // namespace
