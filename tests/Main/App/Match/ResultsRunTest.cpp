// A headless match that ends on the results screen (the runner's showResults, the program's
// /RESULTS): the screen stays up and the run goes on; the front end's keys work it; Retry plays
// the match again in place from the same land with no front end between, and Quit goes through
// the auto-save screen to the main menu, where the run ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatchChild.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {

using MatchTest::LinesStartingWith;
using Strings = std::vector<std::string>;

// The front-end keys (the navigation's order): left and select.
constexpr uint32_t kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

// A short match of two computer teams on sudden death, shown to its results.
MatchSetUp ResultsSetUp() {
  MatchSetUp s;
  s.scheme = "SuddenDeath";
  s.landSeed = 1234;
  s.control[0] = 5;
  s.control[1] = 5;
  s.vunks = 1;
  s.turns = MatchSetUp::kComputerTurnLimit;
  s.showResults = true;
  return s;
}

// Plays the set-up; at the n-th showing of the results screen presses the keys keys[n] and
// then Return, noting what the front end shows once the game is left. everyTick runs after
// every tick (may be null).
using Keys = std::vector<std::vector<uint32_t>>;
MatchTest::ChildRun PlayToResults(const MatchSetUp& setUp, const Keys& keys,
                                  const std::function<void(std::string& out)>& everyTick = nullptr) {
  return MatchTest::RunInChild([&](const std::string& saves, std::string& out) {
    MatchRunner runner(setUp, [&](const std::string& line) { out += line + "\n"; });
    runner.RemoveSaveFolderAtEnd(saves);
    VunksVUDApp* app = VunksVUDApp::GetInstance();
    size_t shown = 0;
    uint32_t wait = 0;
    bool frontEndSeen = false;
    for (uint32_t tick = 0; app && tick < MatchTest::kTickLimit && !runner.IsOver(); ++tick) {
      app->AppLogicUpdate(20);
      app->AppRenderPass1(20);
      app->AppRenderPass2(20);
      runner.OnLogicUpdate();
      if (everyTick) everyTick(out);
      Q7_PostRoundScreen* screen = Q7_PostRoundScreen::GetInstance();
      const GameFlow* flow = GameFlow::GetInstance();
      if (flow && flow->GetState() == GameFlow::kStateFrontEnd && shown > 0 && !frontEndSeen) {
        frontEndSeen = true;
        const FrontendMan* man = FrontendMan::GetInstance();
        BaseScreen* current = man ? man->GetCurrentScreen() : nullptr;
        out += std::string("note front end ") + (current ? current->ZelGetObjectClass()->GetName() : "none") + "\n";
      }
      // Each result line is a match decided: a few updates after it, the keys of that showing.
      size_t results = 0;
      for (size_t at = out.find("result "); at != std::string::npos; at = out.find("result ", at + 1))
        results += at == 0 || out[at - 1] == '\n' ? 1 : 0;
      if (results != shown) {
        shown = results;
        wait = 0;
      }
      if (!screen || shown == 0 || shown > keys.size() || ++wait != 5) continue;
      out += "note results shown, focus " + std::string(screen->GetNavigation().GetSelected().c_str()) + "\n";
      if (const BaseWindow* victory = screen->GetRootWindow()->FindChild("victoryText"))
        if (const auto* text = dynamic_cast<const Q7_StaticText*>(victory))
          out += "note victory " + std::string(text->GetText().c_str()) + "\n";
      if (const BaseWindow* coins = screen->GetRootWindow()->FindChild("tutorialCoinText"))
        if (const auto* text = dynamic_cast<const Q7_StaticText*>(coins))
          out += "note coins " + std::string(text->GetText().c_str()) + "\n";
      for (const uint32_t key : keys[shown - 1]) {
        OSXKeyboard::SetFrontEndKey(key);
        app->AppLogicUpdate(20);
        runner.OnLogicUpdate();
      }
      OSXKeyboard::SetFrontEndKey(kKeySelect);
    }
    out += runner.IsOver() ? "note over\n" : "note not over\n";
    if (const CommonGameData* common = CommonGameData::GetInstance(); common && common->GetGameData())
      out += "note mission " + std::to_string(common->GetGameData()->GetCurrentChallenge()) + "\n";
    out += "note exit " + std::to_string(runner.GetExitCode()) + "\n";
    DestroyGameApplication();
  });
}

TEST(ResultsRunTest, RetryPlaysTheMatchAgainInPlaceAndQuitEndsOnTheMainMenu) {
  // Retry (one left of Quit), then Quit.
  const MatchTest::ChildRun run = PlayToResults(ResultsSetUp(), {{kKeyLeft}, {}});
  ASSERT_TRUE(run.finished);
  const Strings left = LinesStartingWith(run.lines, "results left by ");
  EXPECT_EQ(left, (Strings{"results left by retry", "results left by quit"}));
  const Strings notes = LinesStartingWith(run.lines, "note ");
  EXPECT_EQ(LinesStartingWith(notes, "note results shown"),
            (Strings{"note results shown, focus quitButton", "note results shown, focus quitButton"}));
  // A local match's results carry the match header beside their headline, which the victory
  // text shows: the first match drawn, the one played again won by the second team.
  EXPECT_EQ(LinesStartingWith(notes, "note victory"), (Strings{"note victory A draw", "note victory Red Rovers"}));
  // The match again from its first turn on the same land, no front end between.
  const Strings turns = LinesStartingWith(run.lines, "turn 1 ");
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns[0].substr(turns[0].find(" land ")), turns[1].substr(turns[1].find(" land ")));
  const Strings results = LinesStartingWith(run.lines, "result ");
  EXPECT_EQ(results.size(), 2u);
  // After the quit the front end opens on the main menu, and the run ends there with exit 0.
  EXPECT_EQ(LinesStartingWith(notes, "note front end "), (Strings{"note front end Q7_MainMenuScreen"}));
  EXPECT_EQ(LinesStartingWith(notes, "note over"), (Strings{"note over"}));
  EXPECT_EQ(LinesStartingWith(notes, "note exit "), (Strings{"note exit 0"}));
}

// The first tutorial, its lessons' pop-ups answered with the back key and the lessons cut short
// by the tutorial's own finish:
// its results show its coins and Next Mission, which goes through the auto-save screen straight
// into the second tutorial (return screen 12), with no screen of the front end between.
TEST(ResultsRunTest, NextMissionAfterTheFirstTutorialStartsTheSecond) {
  MatchSetUp s;
  s.tutorial = 1;
  s.showResults = true;
  bool finished = false;
  uint32_t ticks = 0;
  const MatchTest::ChildRun run = PlayToResults(s, {{kKeyRight}}, [&finished, &ticks](std::string& out) {
    BaseTutorial* tutorial = BaseTutorial::GetInstance();
    if (!tutorial || Q7_PostRoundScreen::GetInstance()) return;
    // The lessons' pop-ups wait for an answer: the back key gives it.
    if (++ticks % 50 == 0)
      if (FrontendMan* man = FrontendMan::GetInstance()) man->RequestBack();
    if (!finished && ticks == 300) {
      finished = true;
      tutorial->FinishTutorial();
      out += "note finished\n";
    }
  });
  ASSERT_TRUE(run.finished);
  const Strings notes = LinesStartingWith(run.lines, "note ");
  EXPECT_EQ(LinesStartingWith(notes, "note finished"), (Strings{"note finished"}));
  const Strings coins = LinesStartingWith(notes, "note coins ");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_NE(coins[0].find("25"), std::string::npos) << coins[0];
  EXPECT_EQ(LinesStartingWith(run.lines, "results left by "), (Strings{"results left by next mission"}));
  EXPECT_EQ(LinesStartingWith(notes, "note front end "), Strings{}) << "no front-end screen between";
  EXPECT_EQ(LinesStartingWith(notes, "note exit "), (Strings{"note exit 0"}));
  EXPECT_EQ(LinesStartingWith(notes, "note mission "), (Strings{"note mission 1"})) << "the second tutorial";
}

}  // namespace
