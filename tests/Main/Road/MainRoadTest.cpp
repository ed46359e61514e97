// The player's main road, played in this process over the game's real start-up, headless (SDL's
// dummy driver) with keys and the mouse pushed through SDL's queue: the front end opens on the
// main menu (the first visit's question answered No with Escape), Local opens the play menu,
// its Practice row starts a quick game of one team of the player's against a computer team, and
// when the match is left the front end comes back on the main menu alone, focused on Local.
// Escape on the play menu goes back to the main menu; on the main menu it asks whether to leave
// the game, and a second Escape closes the question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using ShellTest::InProcessShell;

std::string Focused(InProcessShell& shell) {
  std::string name;
  shell.WithLogic([&name] {
    FrontendMan* man = FrontendMan::GetInstance();
    if (BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr) name = screen->GetNavigation().GetSelected().c_str();
  });
  return name;
}

std::vector<std::string> Stack(InProcessShell& shell) {
  std::vector<std::string> names;
  shell.WithLogic([&names] {
    if (FrontendMan* man = FrontendMan::GetInstance())
      for (uint32_t i = 0; i < man->GetScreenStackDepth(); ++i)
        names.emplace_back(man->GetScreenStackEntry(i)->GetName().c_str());
  });
  return names;
}

bool PopUpShowing(InProcessShell& shell) {
  bool showing = false;
  shell.WithLogic([&showing] { showing = FrontendMan::GetInstance() && FrontendMan::GetInstance()->IsPopUpShowing(); });
  return showing;
}

// The exit prompt.
bool PromptOpen(InProcessShell& shell) {
  bool open = false;
  shell.WithLogic([&open] { open = FrontendMan::GetInstance() && FrontendMan::GetInstance()->IsPromptOpen(); });
  return open;
}

uint32_t FlowState(InProcessShell& shell) {
  uint32_t state = 0;
  shell.WithLogic([&state] { state = GameFlow::GetInstance() ? GameFlow::GetInstance()->GetState() : 0; });
  return state;
}

// Frames until the current screen is of that class (false if not within limit frames).
bool RunUntilScreen(InProcessShell& shell, const std::string& name, int limit = 200) {
  for (int i = 0; i < limit; ++i) {
    if (shell.CurrentScreenClass() == name) return true;
    shell.Frame();
  }
  return shell.CurrentScreenClass() == name;
}

bool RunUntilState(InProcessShell& shell, uint32_t state, int limit) {
  for (int i = 0; i < limit && FlowState(shell) != state; ++i) shell.Frame();
  return FlowState(shell) == state;
}

// The match's teams' controls, in play order.
std::vector<uint32_t> TeamControls(InProcessShell& shell) {
  std::vector<uint32_t> controls;
  shell.WithLogic([&controls] {
    const CommonGameData* data = CommonGameData::GetInstance();
    const GameData* game = data ? data->GetGameData() : nullptr;
    for (uint32_t i = 0; game && i < game->m_Team.GetCount(); ++i)
      if (const TeamData* team = DataElement<TeamData>(game->m_Team, i)) controls.push_back(team->GetControl());
  });
  return controls;
}

// The middle of the rectangle of four named edges, about the display's centre, y up.
bool CentreOfEdges(InProcessShell& shell, const char* leftEdge, const char* rightEdge, const char* topEdge,
                   const char* bottomEdge, float& x, float& y) {
  bool found = true;
  shell.WithLogic([&] {
    bool f[4] = {};
    const float left = ScreenEdgeManager::FindEdgePosition(leftEdge, &f[0]);
    const float right = ScreenEdgeManager::FindEdgePosition(rightEdge, &f[1]);
    const float top = ScreenEdgeManager::FindEdgePosition(topEdge, &f[2]);
    const float bottom = ScreenEdgeManager::FindEdgePosition(bottomEdge, &f[3]);
    found = f[0] && f[1] && f[2] && f[3];
    x = (left + right) / 2;
    y = (top + bottom) / 2;
  });
  return found;
}

// The middle of the current screen's window of that name, where it is drawn.
bool CentreOfWindow(InProcessShell& shell, const char* name, float& x, float& y) {
  bool found = false;
  shell.WithLogic([&] {
    FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
    BaseWindow* root = screen ? screen->GetRootWindow() : nullptr;
    BaseWindow* w = root ? root->FindChild(name) : nullptr;
    if (!w) return;
    found = true;
    const XVector3 at = w->GetAbsolutePosition();
    x = at.x;
    y = at.y;
  });
  return found;
}

// Up on a fresh save: the main menu shown, its first question answered No.
void StartOnTheMainMenu(InProcessShell& shell) {
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_TRUE(RunUntilScreen(shell, "Q7_MainMenuScreen")) << shell.CurrentScreenClass();
  shell.Frames(5);
  EXPECT_TRUE(PopUpShowing(shell)) << "the first visit's question";
  shell.Key(SDL_SCANCODE_ESCAPE, 6);  // "Do you want to create a team?": No
  EXPECT_EQ(shell.CurrentScreenClass(), "Q7_MainMenuScreen");
  EXPECT_EQ(Stack(shell), std::vector<std::string>{"Q7_MainMenuScreen"});
  EXPECT_EQ(Focused(shell), "LocalButton");
}

// The match left as its end leaves it while no results screen exists, and the front end back.
void LeaveTheMatch(InProcessShell& shell) {
  shell.WithLogic([] { GameFlow::GetInstance()->RequestTransition(1); });
  ASSERT_TRUE(RunUntilState(shell, GameFlow::kStateFrontEnd, 600)) << FlowState(shell);
  ASSERT_TRUE(RunUntilScreen(shell, "Q7_MainMenuScreen")) << shell.CurrentScreenClass();
  shell.Frames(5);
  EXPECT_EQ(Stack(shell), std::vector<std::string>{"Q7_MainMenuScreen"});
  EXPECT_EQ(Focused(shell), "LocalButton");
}

void ExpectAQuickGameAgainstTheComputer(InProcessShell& shell) {
  ASSERT_TRUE(RunUntilState(shell, GameFlow::kStateInGame, 600)) << FlowState(shell);
  const std::vector<uint32_t> controls = TeamControls(shell);
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0], 0u) << "the player's team";
  EXPECT_NE(controls[1], 0u) << "a computer team";
}

TEST(MainMenuRoad, TheKeyboardPlaysFromTheMainMenuToAQuickGameAndBack) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheMainMenu(shell);

  // Escape on the main menu asks whether to leave; a second Escape closes the question.
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  EXPECT_TRUE(PromptOpen(shell));
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  EXPECT_FALSE(PromptOpen(shell));
  EXPECT_EQ(shell.CurrentScreenClass(), "Q7_MainMenuScreen");

  // Return: the play menu; Escape: a new main menu; Return again.
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ASSERT_TRUE(RunUntilScreen(shell, "Q7_PlayScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(3);
  EXPECT_EQ(Focused(shell), "GnrcScrnRightPanel");
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  ASSERT_TRUE(RunUntilScreen(shell, "Q7_MainMenuScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(3);
  EXPECT_EQ(Focused(shell), "LocalButton");
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ASSERT_TRUE(RunUntilScreen(shell, "Q7_PlayScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(3);

  // Down selects Practice; Return starts the quick game.
  shell.Key(SDL_SCANCODE_DOWN, 3);
  shell.Key(SDL_SCANCODE_RETURN, 4);
  ExpectAQuickGameAgainstTheComputer(shell);
  LeaveTheMatch(shell);
}

TEST(MainMenuRoad, TheMouseClicksFromTheMainMenuToAQuickGame) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheMainMenu(shell);
  float x = 0, y = 0;
  ASSERT_TRUE(CentreOfEdges(shell, "TextButton_Left", "TextButton_Right", "LocalButton_Top", "LocalButton_Bottom", x, y));
  shell.Click(x, y);
  ASSERT_TRUE(RunUntilScreen(shell, "Q7_PlayScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(5);
  ASSERT_TRUE(CentreOfWindow(shell, "Option1", x, y));
  shell.Click(x, y);
  ExpectAQuickGameAgainstTheComputer(shell);
}

}  // namespace
