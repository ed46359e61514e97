// The player's main road, played in this process over the game's real start-up, headless (SDL's
// dummy driver) with keys and the mouse pushed through SDL's queue: the front end opens on the
// title screen, Return leads to the main menu under the sign-in screen, whose Escape shows the
// main menu (the first visit's question answered No with Escape), Local opens the play menu,
// its Practice row starts a quick game of one team of the player's against a computer team, the
// match is played (the computer team by the computer player, each of the player's turns ended
// by a shot of the default weapon) to the results screen, whose Quit goes through the auto-save
// screen back to the main menu alone, focused on Local, with the save written; its Retry plays
// the match again in place, on the same land, with no front end between. Escape on the play
// menu goes back to the main menu; on the main menu it asks whether to leave the game, and a
// second Escape closes the question. The firing range's match, ended, leaves its results screen at
// once through the auto-save screen for the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RoadHarness.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"

namespace {

using namespace RoadTest;

// Frames without a look at the game are many: a whole match is played.
constexpr int kMatchFrameLimit = 200000;

// Plays the match until the results screen is up: at each of the player's turns (team 0) the
// fire key held and let go, the default weapon fired at full power, which ends the turn soon.
// The land checksum of turn 1's start comes back in firstLand. False if no results within the
// limit, or if the game was left meanwhile.
bool PlayToTheResults(InProcessShell& shell, uint32_t& firstLand) {
  uint32_t firedTurn = 0;
  int holding = 0;
  firstLand = 0;
  for (int i = 0; i < kMatchFrameLimit; ++i) {
    const TurnNow now = LookAtTheTurn(shell);
    if (now.results) return true;
    if (FlowState(shell) != GameFlow::kStateInGame) return false;
    if (now.turn == 1 && now.landCrc != 0 && firstLand == 0) firstLand = now.landCrc;
    if (holding > 0) {
      if (--holding == 0) PushKey(shell, SDL_SCANCODE_SPACE, false);
      continue;
    }
    if (now.state == BaseTurnLogic::kStateInTurn && now.team == 0 && now.turn != firedTurn) {
      firedTurn = now.turn;
      holding = 60;
      PushKey(shell, SDL_SCANCODE_SPACE, true);
      continue;
    }
    shell.Frame();
  }
  return false;
}

// The results screen as the match left it: the stack's top entry, the focus on Quit.
void ExpectTheResults(InProcessShell& shell) {
  shell.Frames(5);
  const std::vector<std::string> stack = shell.ScreenStackNames();
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.back(), "ResultsScreen");
  EXPECT_EQ(shell.FocusedName(), "quitButton");
  float x = 0, y = 0;
  for (const char* name : {"retryButton", "quitButton", "victoryText", "Vunk1", "missionStats"})
    EXPECT_TRUE(CentreOfWindow(shell, name, x, y)) << name;
}

// From the results' Quit: the auto-save screen, then the front end on the main menu alone,
// focused on Local, and the save that the auto-save wrote since `since`.
// eachFrame, if given, looks at the game before each of those frames.
void ExpectTheWayBackToTheMainMenu(InProcessShell& shell, std::filesystem::file_time_type since,
                                   const std::function<void()>& eachFrame = {}) {
  bool autoSaveSeen = false;
  for (int i = 0; i < 2000 && FlowState(shell) != GameFlow::kStateFrontEnd; ++i) {
    if (eachFrame) eachFrame();
    autoSaveSeen |= shell.CurrentScreenClass() == "AutoSaveScreen";
    shell.Frame();
  }
  EXPECT_TRUE(autoSaveSeen) << "the auto-save screen stood between";
  ASSERT_EQ(FlowState(shell), GameFlow::kStateFrontEnd);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_MainMenuScreen")) << shell.CurrentScreenClass();
  shell.Frames(5);
  EXPECT_EQ(shell.ScreenStackNames(), std::vector<std::string>{"Q7_MainMenuScreen"});
  EXPECT_EQ(shell.FocusedName(), "LocalButton");
  bool saved = false;
  const char* home = std::getenv("XDG_DATA_HOME");
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(home ? home : "/nonexistent", ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().filename() == "savegame" && it->last_write_time(ec) >= since) saved = true;
  EXPECT_TRUE(saved) << "the auto-save wrote the save";
}

void ExpectAQuickGameAgainstTheComputer(InProcessShell& shell) {
  ASSERT_TRUE(RunUntilState(shell, GameFlow::kStateInGame, 600)) << FlowState(shell);
  const std::vector<uint32_t> controls = TeamControls(shell);
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0], 0u) << "the player's team";
  EXPECT_NE(controls[1], 0u) << "a computer team";
}


TEST(MainRoad, TheKeyboardPlaysFromTheMainMenuThroughAQuickGameAndItsResultsBack) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheMainMenu(shell);

  // Escape on the main menu asks whether to leave; a second Escape closes the question.
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  EXPECT_TRUE(shell.IsPromptOpen());
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  EXPECT_FALSE(shell.IsPromptOpen());
  EXPECT_EQ(shell.CurrentScreenClass(), "Q7_MainMenuScreen");

  // Return: the play menu; Escape: a new main menu; Return again.
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_PlayScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(3);
  EXPECT_EQ(shell.FocusedName(), "GnrcScrnRightPanel");
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_MainMenuScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(3);
  EXPECT_EQ(shell.FocusedName(), "LocalButton");
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_PlayScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(3);

  // Down selects Practice; Return starts the quick game.
  shell.Key(SDL_SCANCODE_DOWN, 3);
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ExpectAQuickGameAgainstTheComputer(shell);
  const auto started = std::filesystem::file_time_type::clock::now();
  uint32_t land = 0;
  ASSERT_TRUE(PlayToTheResults(shell, land));
  ExpectTheResults(shell);
  shell.Key(SDL_SCANCODE_RETURN, 4);  // Quit
  ExpectTheWayBackToTheMainMenu(shell, started);
}

TEST(MainRoad, TheMouseClicksFromTheMainMenuThroughAQuickGameAndItsResultsBack) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheMainMenu(shell);
  float x = 0, y = 0;
  ASSERT_TRUE(CentreOfEdges(shell, "TextButton_Left", "TextButton_Right", "LocalButton_Top", "LocalButton_Bottom", x, y));
  shell.Click(x, y);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_PlayScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(5);
  ASSERT_TRUE(CentreOfWindow(shell, "Option1", x, y));
  shell.Click(x, y);
  ExpectAQuickGameAgainstTheComputer(shell);
  const auto started = std::filesystem::file_time_type::clock::now();
  uint32_t land = 0;
  ASSERT_TRUE(PlayToTheResults(shell, land));
  ExpectTheResults(shell);
  ASSERT_TRUE(CentreOfWindow(shell, "quitButton", x, y));
  shell.Click(x, y);
  ExpectTheWayBackToTheMainMenu(shell, started);
}

TEST(MainRoad, RetryOnTheResultsPlaysTheMatchAgainInPlaceOnTheSameLand) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheMainMenu(shell);
  ASSERT_TRUE(StartThePlayMenusRow(shell, 1)) << shell.CurrentScreenClass();  // Practice
  ExpectAQuickGameAgainstTheComputer(shell);
  uint32_t firstLand = 0;
  ASSERT_TRUE(PlayToTheResults(shell, firstLand));
  ExpectTheResults(shell);
  ASSERT_NE(firstLand, 0u);
  shell.Key(SDL_SCANCODE_LEFT, 3);
  EXPECT_EQ(shell.FocusedName(), "retryButton");
  shell.Key(SDL_SCANCODE_RETURN, 4);
  // Turn 1 again with the land of the first start, the game never left.
  uint32_t againLand = 0;
  for (int i = 0; i < 20000 && againLand == 0; ++i) {
    ASSERT_EQ(FlowState(shell), GameFlow::kStateInGame) << "no front end between";
    const TurnNow now = LookAtTheTurn(shell);
    if (now.turnLogic && now.turn == 1 && now.state != BaseTurnLogic::kStateMatchOver) againLand = now.landCrc;
    shell.Frame();
  }
  EXPECT_EQ(againLand, firstLand);
  EXPECT_EQ(Q7_PostRoundScreen::GetInstance(), nullptr);
}

TEST(MainRoad, AFiringRangeMatchLeavesItsResultsAtOnceThroughTheAutoSaveForTheMainMenu) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheMainMenu(shell);
  ASSERT_TRUE(StartThePlayMenusRow(shell, 2)) << shell.CurrentScreenClass();  // the firing range
  ASSERT_TRUE(RunUntilState(shell, GameFlow::kStateInGame, 600)) << FlowState(shell);
  uint32_t type = 0;
  shell.WithLogic([&type] {
    const CommonGameData* data = CommonGameData::GetInstance();
    type = data && data->GetGameData() ? static_cast<uint32_t>(data->GetGameData()->GetLogicType()) : 0;
  });
  ASSERT_EQ(type, static_cast<uint32_t>(kLogicTypeFireingRange));
  // The range's introduction stands over the land until a press closes it; then Return on the
  // land's screen (its focus on Accept) takes the land, and Return again starts the turn the
  // hand-over holds.
  bool inTurn = false, introSeen = false;
  TurnNow now;
  for (int i = 0; i < 20000 && !inTurn; ++i) {
    now = LookAtTheTurn(shell);
    inTurn = now.state == BaseTurnLogic::kStateInTurn;
    if (inTurn) break;
    const bool intro = PopUpShowing(shell);
    introSeen |= intro;
    if (i % 20 == 0 && introSeen) shell.Key(SDL_SCANCODE_RETURN, 4);
    shell.Frame();
  }
  EXPECT_TRUE(introSeen) << "the introduction was shown";
  ASSERT_TRUE(inTurn) << shell.CurrentScreenClass() << " state " << now.state << " logic " << now.turnLogic;
  const auto started = std::filesystem::file_time_type::clock::now();
  // The range has no winner to wait for: its round ends here, and the match's own way from
  // the round's end to the results and on to the front end follows.
  shell.WithLogic([] { BaseTurnLogic::GetInstance()->StartMain_RoundOver(); });
  int resultsMade = 0;
  size_t autoSavesOnTheStack = 0;
  uint32_t shown = 0;
  bool controlBuilt = false;
  const Q7_PostRoundScreen* last = nullptr;
  ExpectTheWayBackToTheMainMenu(shell, started, [&] {
    const Q7_PostRoundScreen* now = nullptr;
    shell.WithLogic([&] {
      now = Q7_PostRoundScreen::GetInstance();
      RootWindow* root = now ? now->GetRootWindow() : nullptr;
      for (const char* name : {"quitButton", "retryButton", "BackPanel", "victoryText"})
        controlBuilt |= root && root->FindChild(name);
      if (const StatsMan* stats = StatsMan::GetInstance()) shown = std::max(shown, stats->GetShowResultsCount());
    });
    if (now && now != last) ++resultsMade;
    last = now;
    const std::vector<std::string> stack = shell.ScreenStackNames();
    autoSavesOnTheStack =
        std::max(autoSavesOnTheStack, static_cast<size_t>(std::count(stack.begin(), stack.end(), "AutoSaveScreen")));
  });
  EXPECT_EQ(resultsMade, 1) << "the results screen is made once";
  EXPECT_EQ(shown, 1u);
  EXPECT_FALSE(controlBuilt) << "the firing range's results build no control";
  EXPECT_EQ(autoSavesOnTheStack, 1u) << "the results are left once";
  EXPECT_EQ(Q7_PostRoundScreen::GetInstance(), nullptr);
}

}  // namespace
