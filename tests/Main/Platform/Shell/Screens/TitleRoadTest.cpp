// The way in, played in this process over the game's real start-up with a fresh save folder,
// headless (SDL's dummy driver), keys and the mouse pushed through SDL's queue: the program
// opens on the title screen, which the back key leaves alone; once the save has loaded, one
// released key (Return, Space, Escape too) or click shows the main menu with the sign-in screen over it (a fresh
// save has no account: it waits), whose back key or cross clicked brings the main menu up with its focus, and a
// second release pushes nothing more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"

namespace {

using ShellTest::InProcessShell;

uint32_t TitleState(InProcessShell& shell) {
  uint32_t state = 0;
  shell.WithLogic([&state] {
    FrontendMan* man = FrontendMan::GetInstance();
    if (auto* title = man ? dynamic_cast<AttractScreen*>(man->GetCurrentScreen()) : nullptr) state = title->GetState();
  });
  return state;
}

uint32_t TitleScreens(InProcessShell& shell) {
  uint32_t count = 0;
  shell.WithLogic([&count] { count = AttractScreen::StaticClass()->GetInstanceCount(); });
  return count;
}

// Up on the title screen with its save loaded.
void StartOnTheTitle(InProcessShell& shell) {
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  EXPECT_EQ(shell.CurrentScreenClass(), "AttractScreen");
  EXPECT_EQ(shell.ScreenStackNames(), std::vector<std::string>{"AttractScreen"});
  for (int i = 0; i < 50 && TitleState(shell) != AttractScreen::kStateWaiting; ++i) shell.Frame();
  ASSERT_EQ(TitleState(shell), AttractScreen::kStateWaiting);
  shell.Frames(2);
}

// After the release: the sign-in screen over the main menu, the title screen gone.
void ExpectTheSignInOverTheMainMenu(InProcessShell& shell) {
  EXPECT_EQ(shell.CurrentScreenClass(), "Q7_AccountLoginScreen2");
  EXPECT_EQ(shell.ScreenStackNames(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_AccountLoginScreen2"}));
  EXPECT_EQ(TitleScreens(shell), 0u);
}

TEST(TitleRoad, EscapeAsksNoBackAndItsReleaseLeadsToTheMainMenuUnderTheSignInOnce) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheTitle(shell);
  // Escape: no back asked for, neither on the title (no exit prompt) nor on what follows it;
  // its release leads on as any key's does.
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  EXPECT_FALSE(shell.IsPromptOpen());
  ExpectTheSignInOverTheMainMenu(shell);
  // A second release (a key the sign-in screen has no use for) pushes no second main menu.
  shell.Key(SDL_SCANCODE_A, 6);
  ExpectTheSignInOverTheMainMenu(shell);
  // The sign-in screen's Escape: the main menu, with its focus.
  shell.Key(SDL_SCANCODE_ESCAPE, 4);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_MainMenuScreen", 20)) << shell.CurrentScreenClass();
  EXPECT_EQ(shell.ScreenStackNames(), std::vector<std::string>{"Q7_MainMenuScreen"});
  shell.Frames(5);
  // The first visit's question answered No; the focus on Local.
  shell.Key(SDL_SCANCODE_ESCAPE, 6);
  EXPECT_EQ(shell.CurrentScreenClass(), "Q7_MainMenuScreen");
  EXPECT_EQ(shell.FocusedName(), "LocalButton");
}

// Return leads on in the main road's start (InProcessShell::PassTitleScreen); Space here.
TEST(TitleRoad, SpaceLeadsOn) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheTitle(shell);
  shell.Key(SDL_SCANCODE_SPACE, 6);
  ExpectTheSignInOverTheMainMenu(shell);
}

TEST(TitleRoad, AClickLeadsOnAndAClickOnTheSignInBringsTheMainMenu) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  StartOnTheTitle(shell);
  shell.Click(0, -150);
  shell.Frames(2);
  ExpectTheSignInOverTheMainMenu(shell);
  // A click on its cross.
  float x = 0, y = 0;
  bool found = false;
  shell.WithLogic([&] {
    FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
    RootWindow* root = screen ? screen->GetRootWindow() : nullptr;
    if (BaseWindow* close = root ? root->FindChild(Q7_AccountLoginScreen2::kCloseName) : nullptr) {
      const XVector3 at = close->GetAbsolutePosition();
      x = at.x;
      y = at.y;
      found = true;
    }
  });
  ASSERT_TRUE(found);
  shell.Click(x, y);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_MainMenuScreen", 20)) << shell.CurrentScreenClass();
  EXPECT_EQ(shell.ScreenStackNames(), std::vector<std::string>{"Q7_MainMenuScreen"});
}

}  // namespace
