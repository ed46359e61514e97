// The player's roads through the set-up screens, played in this process over the game's real
// start-up, headless (SDL's dummy driver), the events pushed through SDL's queue, on a fresh save
// folder of the run's own, the engine's clock following the frames and the presentation draws
// seeded: from the main menu through the play menu to a set-up screen (its first visit's pop-up
// closed), the choice made and Go; the landscape screen (left on its start button where the land
// may be shaped) and the match with the set-up's logic type and theme, or the pass-and-play
// teams and style; the pause screen's quit and Yes; the front end rebuilt from the set-up's
// return screen: the main menu with the set-up screen above it, on the same choice; back to the
// main menu. By keys only (Return, Escape, the arrows) through the campaign's first mission,
// survival's level 1 and pass and play; by the pointer only (clicks at the controls' centres,
// the wheel over a list) through pass and play. Each road ends once the match is up and left.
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
#include "VunksVUD/Screens/SetupScreens/Q7_HotSeatScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_PracticeScreen.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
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
  OpenTheSetUpScreen(shell, By::kKeys, kRowCampaign, "Q7_CampaignScreen");
  const std::vector<std::string> stack = shell.ScreenStackNames();
  ASSERT_GE(stack.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(stack.end() - 3, stack.end()),
            (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_PlayScreen", "Q7_CampaignScreen"}));
  CloseThePopUp(shell, By::kKeys, "FEText.Campaign.Intro1");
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
  const MatchUp match = BringUpTheMatch(shell, By::kKeys);
  ASSERT_TRUE(match.up) << shell.CurrentScreenClass();
  EXPECT_TRUE(match.landscapeSeen);
  EXPECT_FALSE(match.landShaped) << "a mission's land is its own";
  EXPECT_TRUE(match.ClosedAPopUpWith(LookUpText(shell, "FEText.Beach.Intro2"))) << "the campaign's introduction";
  EXPECT_EQ(match.logicType, static_cast<uint32_t>(kLogicTypeChallenge));
  EXPECT_EQ(match.theme, theme);

  QuitTheMatch(shell, By::kKeys, "Q7_CampaignScreen");
  ExpectTheMainMenuUnder(shell, "Q7_CampaignScreen");
  EXPECT_EQ(CampaignEntry(shell), 3) << "the same entry";
  EXPECT_TRUE(ShowsText(shell, MissionNameLine(shell, 3)));
  ExpectGoFocused(shell);
  LeaveForTheMainMenu(shell, By::kKeys);
}

TEST(SetUpRoad, TheKeyboardPlaysSurvivalOnLevelOneAndComesBackToIt) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false, 0, 0, true);
  StartTheRoad(shell);
  OpenTheSetUpScreen(shell, By::kKeys, kRowSurvival, "Q7_BodyCountScreen");
  CloseThePopUp(shell, By::kKeys, "FEText.BodycountIntro");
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
  const MatchUp match = BringUpTheMatch(shell, By::kKeys);
  ASSERT_TRUE(match.up) << shell.CurrentScreenClass();
  EXPECT_TRUE(match.landscapeSeen);
  EXPECT_FALSE(match.landShaped) << "a survival level's land is its theme's";
  EXPECT_EQ(match.logicType, static_cast<uint32_t>(kLogicTypeSurvival));
  EXPECT_EQ(match.theme, theme);

  QuitTheMatch(shell, By::kKeys, "Q7_BodyCountScreen");
  ExpectTheMainMenuUnder(shell, "Q7_BodyCountScreen");
  EXPECT_EQ(SurvivalLevel(shell), 1) << "the same level";
  ExpectGoFocused(shell);
  LeaveForTheMainMenu(shell, By::kKeys);
}

// ---- Practice -----------------------------------------------------------------------------------

// The content panel's theme grid: its cells' texts in order, and the selected cell.
struct ThemeGrid {
  bool shown = false;
  std::vector<std::string> cells;
  uint32_t selected = 0;
};
ThemeGrid LookAtTheThemeGrid(InProcessShell& shell) {
  ThemeGrid seen;
  shell.WithLogic([&seen] {
    const Q7_PracticeScreen* screen = Current<Q7_PracticeScreen>();
    GridList* grid = screen ? screen->GetContentGrid() : nullptr;
    if (!grid) return;
    seen.shown = grid->IsVisible();
    seen.selected = grid->GetSelectedIndex();
    for (uint32_t i = 0; i < grid->GetItemCount(); ++i) {
      std::string text;
      if (const BaseGridItem* cell = grid->GetItem(i))
        for (uint32_t k = 0; k < cell->GetChildCount() && text.empty(); ++k)
          if (const Q7_StaticText* t = Q7_StaticText::Cast(cell->GetChild(k))) text = t->GetText().c_str();
      seen.cells.push_back(text);
    }
  });
  return seen;
}

// The practice screen as it opens: the title, the theme list open over it with its title, each
// theme by name and Random; Go disabled.
void ExpectThePracticeScreensThemeList(InProcessShell& shell) {
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "FEText.FiringRange")));
  EXPECT_TRUE(ShowsText(shell, Q7_PracticeScreen::kSelectThemeText));
  const ThemeGrid grid = LookAtTheThemeGrid(shell);
  EXPECT_TRUE(grid.shown) << "the theme list opens with the screen";
  std::vector<std::string> expected;
  for (uint32_t i = 0; i < 6; ++i) expected.push_back(ThemeName(shell, i));
  expected.emplace_back(Q7_PracticeScreen::kRandomText);
  EXPECT_EQ(grid.cells, expected);
  const WindowLook go = LookAtWindow(shell, GoName(shell).c_str());
  EXPECT_TRUE(go.found && !go.enabled) << "Go waits for a theme";
}

TEST(SetUpRoad, TheKeyboardPlaysPracticeOnTheThirdThemeAndComesBackToThePracticeScreen) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false, 0, 0, true);
  StartTheRoad(shell);
  // The screen is reached by name alone, as the program's screen switch shows it.
  ASSERT_TRUE(shell.OpenScreen(CLSID_Q7_PracticeScreen, "Q7_PracticeScreen"));
  EXPECT_EQ(TopEntry(shell), "Q7_PracticeScreen");
  shell.Frames(20);  // the theme list slides in
  ExpectNoMissingText(shell);
  ExpectThePracticeScreensThemeList(shell);

  // The list takes the keys: Down twice to the third theme, Return picks it, the list closes,
  // the right-hand row names the theme and Go is enabled and focused.
  const std::string theme = ThemeName(shell, 2);
  for (int i = 0; i < 4 && LookAtTheThemeGrid(shell).selected != 2; ++i) shell.Key(SDL_SCANCODE_DOWN, 3);
  ASSERT_EQ(LookAtTheThemeGrid(shell).selected, 2u);
  shell.Key(SDL_SCANCODE_RETURN, 4);
  shell.Frames(20);  // the list slides out
  EXPECT_FALSE(LookAtTheThemeGrid(shell).shown);
  EXPECT_EQ(TextOf(shell, Q7_PracticeScreen::kSelectRowName), theme);
  ExpectGoFocused(shell);

  shell.Key(SDL_SCANCODE_RETURN, 4);  // Go
  const MatchUp match = BringUpTheMatch(shell, By::kKeys);
  ASSERT_TRUE(match.up) << shell.CurrentScreenClass();
  EXPECT_TRUE(match.landscapeSeen);
  EXPECT_TRUE(match.ClosedAPopUpWith(LookUpText(shell, "FEText.PracticeText"))) << "the range's introduction";
  EXPECT_EQ(match.logicType, static_cast<uint32_t>(kLogicTypeFireingRange));
  EXPECT_EQ(match.theme, theme);

  QuitTheMatch(shell, By::kKeys, "Q7_PracticeScreen");
  ExpectTheMainMenuUnder(shell, "Q7_PracticeScreen");
  shell.Frames(20);
  ExpectThePracticeScreensThemeList(shell);
  // Escape closes the theme list first, then leaves the screen.
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  shell.Frames(20);
  EXPECT_FALSE(LookAtTheThemeGrid(shell).shown);
  EXPECT_EQ(TopEntry(shell), "Q7_PracticeScreen");
  LeaveForTheMainMenu(shell, By::kKeys);
}

// ---- Pass and play ------------------------------------------------------------------------------

// The pass-and-play screen's line-up (saved team indices), their alliance groups and the style.
struct LineUp {
  std::vector<std::string> teams;
  std::vector<uint32_t> groups;
  std::string style;
  bool goEnabled = false;
};
LineUp LookAtTheLineUp(InProcessShell& shell) {
  LineUp seen;
  shell.WithLogic([&seen] {
    const Q7_HotSeatScreen* screen = Current<Q7_HotSeatScreen>();
    const CommonGameData* data = CommonGameData::GetInstance();
    const SaveGameData* save = data ? data->ReadSaveGameData() : nullptr;
    if (!screen || !save) return;
    for (uint32_t index : screen->GetLineUp())
      if (const TeamData* team = DataElement<TeamData>(save->m_Team, index)) seen.teams.emplace_back(team->GetTeamName().c_str());
    seen.groups = screen->GetTeamGroups();
    seen.style = screen->GetStyleName().c_str();
    const BaseWindow* go = screen->GetGoButton();
    seen.goEnabled = go && !go->HasFlag(BaseWindow::kFlagDisabled, true);
  });
  return seen;
}

// The match's teams' names in play order and the style it plays.
struct MatchTeams {
  std::vector<std::string> teams;
  std::string style;
};
MatchTeams LookAtTheMatchsTeams(InProcessShell& shell) {
  MatchTeams seen;
  shell.WithLogic([&seen] {
    const CommonGameData* data = CommonGameData::GetInstance();
    const GameData* game = data ? data->GetGameData() : nullptr;
    if (!game) return;
    for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i)
      if (const TeamData* team = DataElement<TeamData>(game->m_Team, i)) seen.teams.emplace_back(team->GetTeamName().c_str());
    const SchemeData* scheme = game->GetScheme();
    if (const StringName* name = scheme ? scheme->GetSchemeName() : nullptr) seen.style = name->GetName().c_str();
  });
  return seen;
}

// The text of the style list's selected row ("" for none).
std::string SelectedStyleRow(InProcessShell& shell) {
  std::string text;
  shell.WithLogic([&text] {
    const Q7_HotSeatScreen* screen = Current<Q7_HotSeatScreen>();
    const GridList* list = screen ? screen->GetRightPanel() : nullptr;
    const BaseGridItem* row = list ? list->GetItem(list->GetSelectedIndex()) : nullptr;
    if (!row) return;
    for (uint32_t i = 0; i < row->GetChildCount() && text.empty(); ++i)
      if (const Q7_StaticText* t = Q7_StaticText::Cast(row->GetChild(i))) text = t->GetText().c_str();
  });
  return text;
}

const char* const kStyleKey = "FEText.SuddenDeath";

// The saved teams' names, in the save's order.
std::vector<std::string> SavedTeamNames(InProcessShell& shell) {
  std::vector<std::string> names;
  shell.WithLogic([&names] {
    const CommonGameData* data = CommonGameData::GetInstance();
    const SaveGameData* save = data ? data->ReadSaveGameData() : nullptr;
    for (uint32_t i = 0; save && i < save->m_Team.GetCount(); ++i)
      if (const TeamData* team = DataElement<TeamData>(save->m_Team, i)) names.emplace_back(team->GetTeamName().c_str());
  });
  return names;
}

// The first-visit hint closed, then on the empty line-up: four "Add Team" buttons, Go disabled,
// the focus on the first team button.
void ExpectAnEmptyLineUp(InProcessShell& shell) {
  const std::string add = LookUpText(shell, "FEText.AddTeam");
  for (uint32_t p = 0; p < Q7_HotSeatScreen::kTeamButtons; ++p)
    EXPECT_EQ(TextOf(shell, Q7_HotSeatScreen::TeamButtonName(p).c_str()), add) << p;
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "Menu.Option.Hotseat")));
  EXPECT_FALSE(LookAtTheLineUp(shell).goEnabled);
  EXPECT_EQ(shell.FocusedName(), "HotSeatTeamButton1");
}

// The two teams and the style as the road chose them, back on the pass-and-play screen.
void ExpectTheRoadsLineUp(InProcessShell& shell, const std::vector<std::string>& teams) {
  const LineUp seen = LookAtTheLineUp(shell);
  EXPECT_EQ(seen.teams, teams);
  EXPECT_EQ(seen.groups, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(seen.style, kStyleKey);
  EXPECT_TRUE(seen.goEnabled);
  for (const std::string& team : teams) EXPECT_TRUE(ShowsText(shell, team)) << team;
  EXPECT_EQ(SelectedStyleRow(shell), LookUpText(shell, kStyleKey));
}

// From Go: the match on land the players shape, with the line-up's teams in its order and the
// style; left through the pause screen's quit for the pass-and-play screen above the main menu,
// with the same teams in groups 1 and 2 and the same style; then back to the main menu.
void PlayThePassAndPlayMatchAndComeBack(InProcessShell& shell, By by, const std::vector<std::string>& teams) {
  const MatchUp match = BringUpTheMatch(shell, by);
  ASSERT_TRUE(match.up) << shell.CurrentScreenClass();
  EXPECT_TRUE(match.landShaped) << "the land of a pass-and-play match is the players' to shape";
  EXPECT_EQ(match.logicType, static_cast<uint32_t>(kLogicTypeTurn));
  const MatchTeams playing = LookAtTheMatchsTeams(shell);
  EXPECT_EQ(playing.teams, teams);
  EXPECT_EQ(playing.style, kStyleKey);

  QuitTheMatch(shell, by, "Q7_HotSeatScreen");
  ExpectTheMainMenuUnder(shell, "Q7_HotSeatScreen");
  ExpectTheRoadsLineUp(shell, teams);
  LeaveForTheMainMenu(shell, by);
}

// The pass-and-play roads come in through the title screen, as a player does: its way to the
// main menu empties the game's team list that the launch set up, which the main menu shown by
// name over the title screen keeps (and the pass-and-play screen would restore as a line-up).
TEST(SetUpRoad, TheKeyboardPlaysPassAndPlayWithTwoTeamsOnSuddenDeathAndComesBackToThem) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false, 0, 0, true);
  StartThroughTheTitle(shell);
  OpenTheSetUpScreen(shell, By::kKeys, kRowPassAndPlay, "Q7_HotSeatScreen");
  CloseThePopUp(shell, By::kKeys, "FEText.PassPlayTeam");
  ExpectAnEmptyLineUp(shell);

  // Return on a team button opens the team selection panel, focused on its list; Return takes
  // the list's first team. The second button's panel leaves out the team of the first.
  std::vector<std::string> teams;
  for (uint32_t p = 0; p < 2; ++p) {
    if (p > 0) shell.Key(SDL_SCANCODE_DOWN, 3);
    ASSERT_EQ(shell.FocusedName(), Q7_HotSeatScreen::TeamButtonName(p));
    shell.Key(SDL_SCANCODE_RETURN, 4);
    shell.Frames(15);  // the panel slides in
    ASSERT_EQ(FocusedWindow(shell), "TeamList");
    const std::vector<std::string> offered = ShownTexts(shell);
    for (const std::string& chosen : teams)
      EXPECT_EQ(std::count(offered.begin(), offered.end(), chosen), 1) << chosen << " is offered only on its button";
    shell.Key(SDL_SCANCODE_RETURN, 4);
    shell.Frames(15);
    const LineUp seen = LookAtTheLineUp(shell);
    ASSERT_EQ(seen.teams.size(), p + 1);
    teams.push_back(seen.teams.back());
    EXPECT_EQ(TextOf(shell, Q7_HotSeatScreen::TeamButtonName(p).c_str()), teams.back());
  }
  EXPECT_NE(teams[0], teams[1]);
  EXPECT_EQ(LookAtTheLineUp(shell).groups, (std::vector<uint32_t>{1, 2}));

  // Right to the style list, Down to the style's row, Return: the style is chosen and the focus
  // goes to Go.
  shell.Key(SDL_SCANCODE_RIGHT, 3);
  ASSERT_EQ(shell.FocusedName(), "GnrcScrnRightPanel");
  const std::string style = LookUpText(shell, kStyleKey);
  for (int i = 0; i < 20 && SelectedStyleRow(shell) != style; ++i) shell.Key(SDL_SCANCODE_DOWN, 3);
  ASSERT_EQ(SelectedStyleRow(shell), style);
  shell.Key(SDL_SCANCODE_RETURN, 4);
  EXPECT_EQ(LookAtTheLineUp(shell).style, kStyleKey);
  ASSERT_EQ(shell.FocusedName(), "HotSeatGoButton");
  EXPECT_TRUE(LookAtTheLineUp(shell).goEnabled);

  shell.Key(SDL_SCANCODE_RETURN, 4);  // Go
  PlayThePassAndPlayMatchAndComeBack(shell, By::kKeys, teams);
}

TEST(SetUpRoad, TheMousePlaysPassAndPlayWithTwoTeamsOnSuddenDeathAndComesBackToThem) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false, 0, 0, true);
  StartThroughTheTitleByMouse(shell);
  OpenTheSetUpScreen(shell, By::kMouse, kRowPassAndPlay, "Q7_HotSeatScreen");
  CloseThePopUp(shell, By::kMouse, "FEText.PassPlayTeam", "FEText.Ok");
  ExpectAnEmptyLineUp(shell);

  // A click on a team button opens the team selection panel; a click on a team's name takes it.
  std::vector<std::string> teams;
  for (uint32_t p = 0; p < 2; ++p) {
    ASSERT_TRUE(ClickWindow(shell, Q7_HotSeatScreen::TeamButtonName(p).c_str()));
    shell.Frames(15);
    float x = 0, y = 0;
    ASSERT_TRUE(CentreOfWindow(shell, "TeamList", x, y)) << "the team selection panel";
    const std::vector<std::string> offered = ShownTexts(shell);
    const std::vector<std::string> saved = SavedTeamNames(shell);
    std::string pick;
    for (const std::string& name : saved)
      if (pick.empty() && std::find(teams.begin(), teams.end(), name) == teams.end()) pick = name;
    for (const std::string& chosen : teams)
      EXPECT_EQ(std::count(offered.begin(), offered.end(), chosen), 1) << chosen << " is offered only on its button";
    ASSERT_TRUE(ClickText(shell, pick)) << pick;
    shell.Frames(15);
    const LineUp seen = LookAtTheLineUp(shell);
    ASSERT_EQ(seen.teams.size(), p + 1);
    EXPECT_EQ(seen.teams.back(), pick);
    teams.push_back(pick);
    EXPECT_EQ(TextOf(shell, Q7_HotSeatScreen::TeamButtonName(p).c_str()), pick);
  }
  EXPECT_EQ(LookAtTheLineUp(shell).groups, (std::vector<uint32_t>{1, 2}));

  // The wheel over the style list (each notch towards the player a row on) brings the style's
  // row into view; a click on it chooses it.
  const std::string style = LookUpText(shell, kStyleKey);
  float x = 0, y = 0;
  ASSERT_TRUE(CentreOfText(shell, SelectedStyleRow(shell), x, y)) << "the style chosen first, in the list";
  for (int i = 0; i < 10 && !ShowsText(shell, style); ++i) Wheel(shell, x, y, -1);
  shell.Frames(20);  // the list comes to rest
  ASSERT_TRUE(ClickText(shell, style));
  EXPECT_EQ(LookAtTheLineUp(shell).style, kStyleKey);
  EXPECT_TRUE(LookAtTheLineUp(shell).goEnabled);

  ASSERT_TRUE(ClickWindow(shell, "HotSeatGoButton"));
  PlayThePassAndPlayMatchAndComeBack(shell, By::kMouse, teams);
}

}  // namespace
