// The player's roads through the set-up screens, played in this process over the game's real
// start-up, headless (SDL's dummy driver), keys only, pushed through SDL's queue, on a fresh save
// folder of the run's own, the engine's clock following the frames and the presentation draws
// seeded: from the main menu through the play menu to a set-up screen (its first visit's pop-up
// closed with Return), the choice made and Go; the landscape screen (left with Return on its
// start button where the land may be shaped) and the match with the set-up's logic type and
// theme; Escape, the pause screen's quit and Yes; the front end rebuilt from the set-up's return
// screen: the main menu with the set-up screen above it, on the same choice; Escape back to the
// main menu. Each road ends once the match is up and left again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RoadHarness.h"
#include "Landscape/ThemeMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Screens/SetupScreens/Q7_BodyCountScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

using namespace RoadTest;

template <class Screen>
Screen* Current() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<Screen*>(man->GetCurrentScreen()) : nullptr;
}

int32_t CampaignEntry(InProcessShell& shell) {
  int32_t entry = -1;
  shell.WithLogic([&entry] {
    if (const Q7_CampaignScreen* screen = Current<Q7_CampaignScreen>()) entry = screen->GetSelectedEntry();
  });
  return entry;
}

int32_t SurvivalLevel(InProcessShell& shell) {
  int32_t level = -1;
  shell.WithLogic([&level] {
    if (const Q7_BodyCountScreen* screen = Current<Q7_BodyCountScreen>())
      level = static_cast<int32_t>(screen->GetSelectedLevel());
  });
  return level;
}

// The name line of a mission as the mission panel shows it.
std::string MissionNameLine(InProcessShell& shell, int32_t entry) {
  const std::string key = "FEText.CampaignJW." + std::to_string(entry + 1);
  return Q7_CampaignScreen::FormatLabel("  %d. %s", entry + 1, LookUpText(shell, key.c_str()).c_str());
}

std::string FirstMissionsTheme(InProcessShell& shell) {
  std::string theme;
  shell.WithLogic([&theme] {
    if (const CommonGameData* data = CommonGameData::GetInstance()) theme = data->GetChallengeInfo().entries[0].Theme.c_str();
  });
  return theme;
}

std::string ThemeName(InProcessShell& shell, uint32_t index) {
  std::string name;
  shell.WithLogic([&name, index] {
    const ThemeMan* themes = ThemeMan::GetInstance();
    if (themes && index < themes->GetNumThemes()) name = themes->GetThemeName(index);
  });
  return name;
}

// The name of the set-up screen's Go button.
std::string GoName(InProcessShell& shell) {
  std::string name;
  shell.WithLogic([&name] {
    const Q7_GenericGameScreen* screen = Current<Q7_GenericGameScreen>();
    if (const BaseWindow* go = screen ? screen->GetGoButton() : nullptr) name = go->GetName().c_str();
  });
  return name;
}

void ExpectGoFocused(InProcessShell& shell) {
  const std::string name = GoName(shell);
  ASSERT_FALSE(name.empty());
  const WindowLook go = LookAtWindow(shell, name.c_str());
  EXPECT_TRUE(go.visible && go.enabled);
  EXPECT_EQ(shell.FocusedName(), name) << "Go";
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "Menu.Option.Go")));
}

TEST(SetUpRoad, TheKeyboardPlaysTheFirstCampaignMissionAndComesBackToItsEntry) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false, 0, 0, true);
  StartTheRoad(shell);
  OpenTheSetUpScreenByKeys(shell, kRowCampaign, "Q7_CampaignScreen");
  EXPECT_EQ(shell.ScreenStackNames(),
            (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_PlayScreen", "Q7_CampaignScreen"}));
  CloseThePopUpWithReturn(shell, "FEText.Campaign.Intro1");
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "FEText.Campaign")));
  EXPECT_EQ(CampaignEntry(shell), 0) << "a fresh save starts on the first tutorial";
  ExpectGoFocused(shell);

  // Up shows the focus on Go, Up again takes it to the list; Down three times and Return choose
  // the first mission, whose panel shows its name; the focus goes back to Go.
  shell.Key(SDL_SCANCODE_UP, 3);
  shell.Key(SDL_SCANCODE_UP, 3);
  ASSERT_EQ(shell.FocusedName(), "GnrcScrnRightPanel");
  for (int i = 0; i < 3; ++i) shell.Key(SDL_SCANCODE_DOWN, 3);
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ASSERT_EQ(CampaignEntry(shell), 3);
  EXPECT_TRUE(ShowsText(shell, MissionNameLine(shell, 3)));
  ExpectGoFocused(shell);

  const std::string theme = FirstMissionsTheme(shell);
  ASSERT_FALSE(theme.empty());
  shell.Key(SDL_SCANCODE_RETURN, 4);  // Go
  const MatchUp match = BringUpTheMatchByKeys(shell);
  ASSERT_TRUE(match.up) << shell.CurrentScreenClass();
  EXPECT_TRUE(match.landscapeSeen);
  EXPECT_FALSE(match.landShaped) << "a mission's land is its own";
  EXPECT_NE(std::find(match.popUps.begin(), match.popUps.end(), LookUpText(shell, "FEText.Beach.Intro2")),
            match.popUps.end())
      << "the campaign's introduction";
  EXPECT_EQ(match.logicType, static_cast<uint32_t>(kLogicTypeChallenge));
  EXPECT_EQ(match.theme, theme);

  QuitTheMatchByKeys(shell, "Q7_CampaignScreen");
  ExpectTheMainMenuUnder(shell, "Q7_CampaignScreen");
  EXPECT_EQ(CampaignEntry(shell), 3) << "the same entry";
  EXPECT_TRUE(ShowsText(shell, MissionNameLine(shell, 3)));
  ExpectGoFocused(shell);
  EscapeToTheMainMenu(shell);
}

TEST(SetUpRoad, TheKeyboardPlaysSurvivalOnLevelOneAndComesBackToIt) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false, 0, 0, true);
  StartTheRoad(shell);
  OpenTheSetUpScreenByKeys(shell, kRowSurvival, "Q7_BodyCountScreen");
  CloseThePopUpWithReturn(shell, "FEText.BodycountIntro");
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "FEText.Survival")));
  EXPECT_EQ(SurvivalLevel(shell), 0) << "a fresh save starts on the first level";
  ExpectGoFocused(shell);

  const std::string theme = ThemeName(shell, 1);
  ASSERT_FALSE(theme.empty());
  shell.Key(SDL_SCANCODE_UP, 3);
  shell.Key(SDL_SCANCODE_UP, 3);
  ASSERT_EQ(shell.FocusedName(), "GnrcScrnRightPanel");
  shell.Key(SDL_SCANCODE_DOWN, 3);
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ASSERT_EQ(SurvivalLevel(shell), 1);
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, ("Text." + theme).c_str())));
  ExpectGoFocused(shell);

  shell.Key(SDL_SCANCODE_RETURN, 4);  // Go
  const MatchUp match = BringUpTheMatchByKeys(shell);
  ASSERT_TRUE(match.up) << shell.CurrentScreenClass();
  EXPECT_TRUE(match.landscapeSeen);
  EXPECT_FALSE(match.landShaped) << "a survival level's land is its theme's";
  EXPECT_EQ(match.logicType, static_cast<uint32_t>(kLogicTypeSurvival));
  EXPECT_EQ(match.theme, theme);

  QuitTheMatchByKeys(shell, "Q7_BodyCountScreen");
  ExpectTheMainMenuUnder(shell, "Q7_BodyCountScreen");
  EXPECT_EQ(SurvivalLevel(shell), 1) << "the same level";
  ExpectGoFocused(shell);
  EscapeToTheMainMenu(shell);
}

}  // namespace
