/*
 * Plays the program through an InProcessShell, by keys or by mouse: from the title or the main
 * menu to a set-up screen, into a match and back. The helpers that walk the windows hand out raw
 * pointers and are called inside WithLogic callbacks; the functions that take a shell copy what
 * they find into plain values before the callback ends. A step looks, runs frames until a screen,
 * pop-up or state shows or its limit is used up, then presses and checks. OpenTheSetUpScreen,
 * BringUpTheMatch, QuitTheMatch and LeaveForTheMainMenu follow one another in that order, each
 * starting from the screen the one before it waited for.
 */
#include "RoadHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XRandom.h"

namespace RoadTest {

namespace {

// Null before the front end's manager exists as well as when it has no screen; TreesOf() turns
// either into an empty list, so the searches below simply find nothing.
BaseScreen* CurrentScreen() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? man->GetCurrentScreen() : nullptr;
}

// A screen's root window, then its panels (pop-ups included), each a tree of its own.
std::vector<BaseWindow*> TreesOf(BaseScreen* screen) {
  std::vector<BaseWindow*> trees;
  if (!screen) return trees;
  if (BaseWindow* root = screen->GetRootWindow()) trees.push_back(root);
  // Panel slots count up from kFirstPanelIndex and may be empty, so each is asked for and the gaps
  // are skipped. The root stays first in the list, which makes the searches below prefer the
  // screen itself to a panel over it.
  for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i)
    if (BasePanel* panel = screen->GetPanel(BaseScreen::kFirstPanelIndex + static_cast<int32_t>(i)))
      trees.push_back(panel);
  return trees;
}

std::vector<BaseWindow*> CurrentTrees() { return TreesOf(CurrentScreen()); }

// The match's prompt screen while it shows a pop-up that waits for a press (it stands outside
// the screen stack).
BaseScreen* BusyPrompt() {
  GenericScreen* prompt = GenericScreen::GetInstance();
  return prompt && prompt->IsBusy() ? prompt : nullptr;
}

// The first match in root-then-panels order wins, so a name used both on the screen and in a
// pop-up gives the screen's window. Visibility is not asked about here: a hidden window is found
// too, and a caller that cares must check, as LookAtWindow() does.
BaseWindow* FindInCurrentScreen(const char* name) {
  for (BaseWindow* tree : CurrentTrees()) {
    if (tree->GetName() == name) return tree;
    if (BaseWindow* w = tree->FindChild(name)) return w;
  }
  return nullptr;
}

// A hidden window ends the walk for its whole subtree, since children that are visible in
// themselves are not drawn under a hidden parent. Texts come out parent before children, and empty
// ones are dropped.
void CollectTexts(BaseWindow* w, std::vector<std::string>& texts) {
  if (!w || !w->IsVisible()) return;
  if (const Q7_StaticText* text = Q7_StaticText::Cast(w); text && !text->GetText().IsEmpty())
    texts.emplace_back(text->GetText().c_str());
  for (uint32_t i = 0; i < w->GetChildCount(); ++i) CollectTexts(w->GetChild(i), texts);
}

// The visible text control of that text under w, depth first.
BaseWindow* FindText(BaseWindow* w, const std::string& text) {
  if (!w || !w->IsVisible()) return nullptr;
  // The whole text must be equal, not a part of it: "No" does not find "Not now".
  if (const Q7_StaticText* t = Q7_StaticText::Cast(w); t && text == t->GetText().c_str()) return w;
  for (uint32_t i = 0; i < w->GetChildCount(); ++i)
    if (BaseWindow* found = FindText(w->GetChild(i), text)) return found;
  return nullptr;
}

BaseWindow* FindFocused(BaseWindow* w) {
  if (!w || !w->IsVisible()) return nullptr;
  // A focused window without a name is passed over and its children are searched, because callers
  // know the focus by its name and an empty one would read as no focus.
  if (w->IsFocused() && !w->GetName().IsEmpty()) return w;
  for (uint32_t i = 0; i < w->GetChildCount(); ++i)
    if (BaseWindow* found = FindFocused(w->GetChild(i))) return found;
  return nullptr;
}

}  // namespace

bool PopUpShowing(InProcessShell& shell) {
  bool showing = false;
  shell.WithLogic([&showing] { showing = FrontendMan::GetInstance() && FrontendMan::GetInstance()->IsPopUpShowing(); });
  return showing;
}

// 0 also stands for no GameFlow yet, so a 0 alone does not tell which of the two it is.
uint32_t FlowState(InProcessShell& shell) {
  uint32_t state = 0;
  shell.WithLogic([&state] { state = GameFlow::GetInstance() ? GameFlow::GetInstance()->GetState() : 0; });
  return state;
}

// The state is asked before each frame, so no frame runs when it already holds. The limit counts
// frames, and the last line asks once more because the final frame may be the one that brings the
// state.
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
    // A null game makes the loop condition false at once and the list stays empty. An element that
    // is no TeamData is left out, so the list can be shorter than the team count.
    for (uint32_t i = 0; game && i < game->m_Team.GetCount(); ++i)
      if (const TeamData* team = DataElement<TeamData>(game->m_Team, i)) controls.push_back(team->GetControl());
  });
  return controls;
}

// The middle of the rectangle of four named edges, about the display's centre, y up.
bool CentreOfEdges(InProcessShell& shell, const char* leftEdge, const char* rightEdge, const char* topEdge,
                   const char* bottomEdge, float& x, float& y) {
  // All four edges must exist for true. x and y are written even when one is missing, so they mean
  // something only after a true result. With edges at -100 and 60, x is -20.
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
  // Unlike CentreOfEdges(), this leaves x and y as they were when the window is not found. A
  // hidden window still gives its position.
  bool found = false;
  shell.WithLogic([&] {
    BaseWindow* w = FindInCurrentScreen(name);
    if (!w) return;
    found = true;
    const XVector3 at = w->GetAbsolutePosition();
    x = at.x;
    y = at.y;
  });
  return found;
}

// Up on a fresh save: past the title screen to the main menu, its first question answered No.
void StartOnTheMainMenu(InProcessShell& shell) {
  // An ASSERT that fails returns from this function and not from the test, so a caller that must
  // not go on has to check for a fatal failure itself. The same holds for the other void steps
  // here.
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  EXPECT_EQ(shell.CurrentScreenClass(), "AttractScreen") << "the front end opens on the title screen";
  ASSERT_TRUE(shell.PassTitleScreen()) << shell.CurrentScreenClass();
  ASSERT_TRUE(shell.RunUntilScreen("Q7_MainMenuScreen")) << shell.CurrentScreenClass();
  shell.Frames(5);
  EXPECT_TRUE(PopUpShowing(shell)) << "the first visit's question";
  shell.Key(SDL_SCANCODE_ESCAPE, 6);  // "Do you want to create a team?": No
  EXPECT_EQ(shell.CurrentScreenClass(), "Q7_MainMenuScreen");
  // The title screen must be gone from the stack, not just covered: the main menu is its single
  // entry.
  EXPECT_EQ(shell.ScreenStackNames(), std::vector<std::string>{"Q7_MainMenuScreen"});
  EXPECT_EQ(shell.FocusedName(), "LocalButton");
}

// All the fields are read in one WithLogic call, so they describe the same moment. Without a turn
// logic the callback returns early, and everything but results keeps its default.
TurnNow LookAtTheTurn(InProcessShell& shell) {
  TurnNow now;
  shell.WithLogic([&now] {
    FrontendMan* man = FrontendMan::GetInstance();
    // An existing results screen is not enough: it must also be the current one. The cast brings
    // both pointers to the same type for the comparison.
    now.results = man && Q7_PostRoundScreen::GetInstance() &&
                  man->GetCurrentScreen() == static_cast<BaseScreen*>(Q7_PostRoundScreen::GetInstance());
    BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    if (!logic) return;
    now.turnLogic = true;
    now.state = logic->GetMainState();
    now.turn = logic->GetTurnNumber();
    const TeamLogic* teams = TeamLogic::GetInstance();
    now.team = teams ? teams->GetCurrentTeam() : 0;
    // The checksum stands for the land as the turn's snapshot holds it, so two looks can be
    // compared by one number. Until the snapshot is complete landCrc keeps its default, which must
    // not be read as a land's checksum.
    if (const TurnLogic* match = TurnLogic::GetInstance(); match && match->GetTurnStartSnapshot().IsComplete()) {
      const std::vector<uint8_t>& land = match->GetTurnStartSnapshot().GetLandData();
      now.landCrc = DataSnapshot::Crc32(land.data(), land.size());
    }
  });
  return now;
}

// Sends one half of a key press, so that a test can hold a key over as many frames as it likes.
// Each press needs its own release from the caller. The key is given by its scancode; no keycode
// is set.
void PushKey(InProcessShell& shell, SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  shell.Push(e, 1);
}


// From the main menu, Return opens the play menu; Down that many times and Return start its row.
bool StartThePlayMenusRow(InProcessShell& shell, int downs) {
  // True means that the row's Return was sent, not that its screen opened: the caller waits for
  // that. With downs at 0 the row that has the focus when the menu opens is started.
  shell.Key(SDL_SCANCODE_RETURN, 4);
  if (!shell.RunUntilScreen("Q7_PlayScreen", 20)) return false;
  shell.Frames(3);
  for (int i = 0; i < downs; ++i) shell.Key(SDL_SCANCODE_DOWN, 3);
  shell.Key(SDL_SCANCODE_RETURN, 4);
  return true;
}

void OpenTheMainMenuByName(InProcessShell& shell) {
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  // The seed goes in before the screen is opened, so that what the screen draws at random as it is
  // built comes out the same on each run. Seeding after OpenScreen would be too late for those
  // draws.
  shell.WithLogic([] { ZelLocalRandSeed(kRoadSeed); });
  ASSERT_TRUE(shell.OpenScreen(CLSID_Q7_MainMenuScreen, "Q7_MainMenuScreen"));
  // Stops with the question still up and unanswered, which leaves the answer to the caller;
  // StartTheRoad() says No.
  for (int i = 0; i < 400 && !PopUpShowing(shell); ++i) shell.Frame();
  ASSERT_TRUE(PopUpShowing(shell)) << "the first visit's question";
  shell.Frames(10);
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "FEText.DoYouWantToCreateTeam")));
}

void StartThroughTheTitle(InProcessShell& shell) {
  // Seeded ahead of the run up to the front end, so the title screen's draws follow the seed as
  // well as the main menu's.
  shell.WithLogic([] { ZelLocalRandSeed(kRoadSeed); });
  StartOnTheMainMenu(shell);
}

void StartTheRoad(InProcessShell& shell) {
  OpenTheMainMenuByName(shell);
  shell.Key(SDL_SCANCODE_ESCAPE, 6);  // "Do you want to create a team?": No
  // The pop-up needs frames to slide out before the menu has its focus back, so the checks below
  // wait for it.
  shell.Frames(15);
  EXPECT_FALSE(PopUpShowing(shell));
  EXPECT_EQ(TopEntry(shell), "Q7_MainMenuScreen");
  EXPECT_EQ(shell.FocusedName(), "LocalButton");
  ExpectNoMissingText(shell);
}

// ---- What the current screen shows -------------------------------------------------------------


std::vector<std::string> ShownTexts(InProcessShell& shell) {
  // While a pop-up is up, the texts of the screen behind it are in the list too, ahead of the
  // pop-up's own. Finding a text here shows that it is on display, not which of the two holds it.
  std::vector<std::string> texts;
  shell.WithLogic([&texts] {
    for (BaseWindow* tree : CurrentTrees()) CollectTexts(tree, texts);
  });
  return texts;
}

bool ShowsText(InProcessShell& shell, const std::string& text) {
  const std::vector<std::string> texts = ShownTexts(shell);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Takes a shown text with "Error: <" in it as a look-up that failed. The check is not fatal, so
// every such text on the screen is reported in one run.
void ExpectNoMissingText(InProcessShell& shell) {
  for (const std::string& text : ShownTexts(shell))
    EXPECT_EQ(text.find("Error: <"), std::string::npos) << text << " on " << shell.CurrentScreenClass();
}

// Tests compare with the text looked up by key and not with words written out, so they hold in
// whatever language is loaded. The result is copied into a std::string inside the callback.
std::string LookUpText(InProcessShell& shell, const char* key) {
  std::string text;
  shell.WithLogic([&text, key] { text = BaseGridItem::LookUpText(key, true).c_str(); });
  return text;
}

std::string FocusedWindow(InProcessShell& shell) {
  std::string name;
  shell.WithLogic([&name] {
    // The first named focus is kept, so one in the root window wins over one in a panel. Empty
    // when nothing named has the focus.
    for (BaseWindow* tree : CurrentTrees())
      if (BaseWindow* w = FindFocused(tree); w && name.empty()) name = w->GetName().c_str();
  });
  return name;
}

WindowLook LookAtWindow(InProcessShell& shell, const char* name) {
  // A window that is not found keeps the defaults of WindowLook; found is what tells it from a
  // window that is there but hidden.
  WindowLook look;
  shell.WithLogic([&look, name] {
    BaseWindow* w = FindInCurrentScreen(name);
    if (!w) return;
    look.found = true;
    look.visible = w->IsVisible();
    look.enabled = !w->HasFlag(BaseWindow::kFlagDisabled, true);
  });
  return look;
}

std::string TextOf(InProcessShell& shell, const char* name) {
  std::string text;
  shell.WithLogic([&text, name] {
    BaseWindow* w = FindInCurrentScreen(name);
    // A window that is itself a text control answers with its own text, even an empty one, and its
    // children are not looked at.
    if (const Q7_StaticText* t = Q7_StaticText::Cast(w)) {
      text = t->GetText().c_str();
      return;
    }
    // For a button, the label is a child: the first direct child with a text that is not empty is
    // taken. Grandchildren are not searched, and an unknown name gives an empty string.
    for (uint32_t i = 0; w && i < w->GetChildCount() && text.empty(); ++i)
      if (const Q7_StaticText* t = Q7_StaticText::Cast(w->GetChild(i))) text = t->GetText().c_str();
  });
  return text;
}

std::string TopEntry(InProcessShell& shell) {
  const std::vector<std::string> stack = shell.ScreenStackNames();
  return stack.empty() ? std::string() : stack.back();
}

// ---- Clicks ----------------------------------------------------------------------------------------

bool CentreOfText(InProcessShell& shell, const std::string& text, float& x, float& y) {
  bool found = false;
  shell.WithLogic([&] {
    // If the same text stands in several places, the first in root-then-panels order is taken and
    // later ones do not overwrite it.
    for (BaseWindow* tree : CurrentTrees())
      if (BaseWindow* w = FindText(tree, text); w && !found) {
        found = true;
        const XVector3 at = w->GetAbsolutePosition();
        x = at.x;
        y = at.y;
      }
  });
  return found;
}

namespace {

// Frames until the centre that find gives stands still (a panel or pop-up slides in), then a
// click there; false when find finds nothing.
bool ClickWhenStill(InProcessShell& shell, const std::function<bool(float&, float&)>& find) {
  float x = 0, y = 0;
  if (!find(x, y)) return false;
  // Still means the same centre on two looks one frame apart. With y at 40, then 20, 0 and 0, the
  // click comes after the third frame, at 0. A window that has not begun to move also counts as
  // still, so CloseThePopUp() and QuitTheMatch() run some frames before they click. After 60
  // frames the click goes to the last place seen.
  for (int i = 0; i < 60; ++i) {
    shell.Frame();
    float nx = 0, ny = 0;
    if (!find(nx, ny)) return false;
    const bool still = nx == x && ny == y;
    x = nx;
    y = ny;
    if (still) break;
  }
  shell.Click(x, y);
  return true;
}

}  // namespace

// Finds hidden windows too, since CentreOfWindow() does not ask about visibility; ClickText()
// below finds visible text alone. A true result says that a click was sent, not that anything took
// it.
bool ClickWindow(InProcessShell& shell, const char* name) {
  return ClickWhenStill(shell, [&](float& x, float& y) { return CentreOfWindow(shell, name, x, y); });
}

bool ClickText(InProcessShell& shell, const std::string& text) {
  return ClickWhenStill(shell, [&](float& x, float& y) { return CentreOfText(shell, text, x, y); });
}

void Wheel(InProcessShell& shell, float x, float y, int32_t notches) {
  // The pointer moves first because the wheel event is given no place of its own: the window under
  // the pointer is the one meant to scroll. In SDL a positive count turns the wheel away from the
  // user.
  shell.MoveTo(x, y);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  shell.Push(e, 3);
}

void StartThroughTheTitleByMouse(InProcessShell& shell) {
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  shell.WithLogic([] { ZelLocalRandSeed(kRoadSeed); });
  ASSERT_TRUE(shell.RunUntilScreen("AttractScreen", 400));
  // The save loads first: a touch before that does nothing.
  bool waiting = false;
  for (int i = 0; i < 400 && !waiting; ++i) {
    shell.WithLogic([&waiting] {
      // The cast gives null while any other screen is current, so waiting stays false until the
      // title itself is up, in its waiting state and taking input.
      auto* title = dynamic_cast<AttractScreen*>(CurrentScreen());
      waiting = title && title->GetState() == AttractScreen::kStateWaiting && title->IsInputEnabled();
    });
    // No frame runs once the title is seen waiting, so the click below meets it in the state just
    // checked.
    if (!waiting) shell.Frame();
  }
  ASSERT_TRUE(waiting);
  shell.Click(0, 0);
  ASSERT_TRUE(shell.RunUntilScreen("Q7_AccountLoginScreen2", 400)) << shell.CurrentScreenClass();
  shell.Frames(20);
  // A fresh save has no account: the sign-in screen waits, and its cross closes it.
  ASSERT_TRUE(ClickWindow(shell, "Close Button"));
  ASSERT_TRUE(shell.RunUntilScreen("Q7_MainMenuScreen", 400)) << shell.CurrentScreenClass();
  CloseThePopUp(shell, By::kMouse, "FEText.DoYouWantToCreateTeam", "FEText.No");
  EXPECT_EQ(shell.ScreenStackNames(), std::vector<std::string>{"Q7_MainMenuScreen"});
  ExpectNoMissingText(shell);
}

// ---- The steps of a road through a set-up screen -----------------------------------------------

namespace {

bool PromptBusy(InProcessShell& shell) {
  bool busy = false;
  shell.WithLogic([&busy] { busy = BusyPrompt() != nullptr; });
  return busy;
}

// The texts of the pop-up up: the busy prompt's, else the current screen's.
std::vector<std::string> PopUpTexts(InProcessShell& shell) {
  // The match's prompt stands outside the screen stack, so CurrentTrees() would miss it. While it
  // is busy its trees alone are read, which keeps the texts of the current screen out of the list.
  std::vector<std::string> texts;
  shell.WithLogic([&texts] {
    BaseScreen* prompt = BusyPrompt();
    for (BaseWindow* tree : prompt ? TreesOf(prompt) : CurrentTrees()) CollectTexts(tree, texts);
  });
  return texts;
}

// The turn states in which the hand-over waits for the player's press.
bool HeldForAPress(uint32_t state) {
  return state == BaseTurnLogic::kStatePreTurn || state == BaseTurnLogic::kStateHotSeat;
}

// A press that the screen takes as a whole: Return, or a touch on the middle of the display.
void Press(InProcessShell& shell, By by) {
  if (by == By::kKeys)
    shell.Key(SDL_SCANCODE_RETURN, 4);
  else
    shell.Click(0, 0);
}

}  // namespace

// Expects the main menu on top, and for the keys the focus on LocalButton, as the starts and
// LeaveForTheMainMenu() leave it. The mouse finds the Local button by its layout edges: its sides
// from the TextButton pair, its top and bottom from its own.
void OpenTheSetUpScreen(InProcessShell& shell, By by, PlayMenuRow row, const char* screen) {
  if (by == By::kKeys) {
    ASSERT_EQ(shell.FocusedName(), "LocalButton");
    shell.Key(SDL_SCANCODE_RETURN, 4);
  } else {
    float x = 0, y = 0;
    ASSERT_TRUE(CentreOfEdges(shell, "TextButton_Left", "TextButton_Right", "LocalButton_Top", "LocalButton_Bottom", x, y));
    shell.Click(x, y);
  }
  ASSERT_TRUE(shell.RunUntilScreen("Q7_PlayScreen", 20)) << shell.CurrentScreenClass();
  shell.Frames(5);
  EXPECT_EQ(TopEntry(shell), "Q7_PlayScreen");
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "Menu.Title.Local")));
  for (const char* key : {"Menu.Option.Campaign", "Menu.Option.Practice", "FEText.FiringRange", "Menu.Option.BodyCount",
                          "Menu.Option.Hotseat"})
    EXPECT_TRUE(ShowsText(shell, LookUpText(shell, key))) << key;
  // The row's number serves both ways: row 3 is three Downs from the top row, or a click on the
  // window named "Option3". Reordering PlayMenuRow would therefore send both to the wrong rows.
  if (by == By::kKeys) {
    for (int i = 0; i < row; ++i) shell.Key(SDL_SCANCODE_DOWN, 3);
    shell.Key(SDL_SCANCODE_RETURN, 4);
  } else {
    ASSERT_TRUE(ClickWindow(shell, ("Option" + std::to_string(static_cast<int>(row))).c_str()));
  }
  ASSERT_TRUE(shell.RunUntilScreen(screen, 40)) << shell.CurrentScreenClass();
  EXPECT_EQ(TopEntry(shell), screen);
  shell.Frames(10);
  ExpectNoMissingText(shell);
}

// The keys do not use buttonKey: Return presses whichever button has the focus, so a caller on the
// keys must want that one. The mouse clicks the button with that text.
void CloseThePopUp(InProcessShell& shell, By by, const char* messageKey, const char* buttonKey, int limit) {
  const std::string message = LookUpText(shell, messageKey);
  bool shown = false;
  for (int i = 0; i < limit && !shown; ++i) {
    // Both must hold, so a different pop-up that is up first does not pass for the one expected.
    // The text is searched for once a pop-up is showing.
    shown = PopUpShowing(shell) && ShowsText(shell, message);
    if (!shown) shell.Frame();
  }
  if (!shown) {
    // The failure lists every text on display, each in brackets, which tells a wrong pop-up from
    // none at all.
    std::string texts;
    for (const std::string& t : ShownTexts(shell)) texts += " [" + t + "]";
    FAIL() << "no pop-up with " << messageKey << " (" << message << ") on " << shell.CurrentScreenClass() << ":" << texts;
  }
  shell.Frames(10);  // the pop-up slides in
  if (by == By::kKeys)
    shell.Key(SDL_SCANCODE_RETURN, 4);
  else
    ASSERT_TRUE(ClickText(shell, LookUpText(shell, buttonKey))) << buttonKey;
  for (int i = 0; i < 40 && PopUpShowing(shell); ++i) shell.Frame();
  EXPECT_FALSE(PopUpShowing(shell)) << messageKey;
  shell.Frames(15);  // the pop-up slides out; the screen's keys are live again after it
}

// Each pass checks for a turn in play first, then does one thing: a waiting frame, an answer to
// what blocks the way, or a plain frame. The order in which pop-ups, the landscape screen and the
// hand-over come need not be known beforehand. The limit counts passes, not frames, as a pass that
// answers a pop-up runs ten frames and more.
MatchUp BringUpTheMatch(InProcessShell& shell, By by, int limit) {
  MatchUp match;
  const std::string ok = LookUpText(shell, "FEText.Ok");
  int wait = 0;
  for (int i = 0; i < limit && !match.up; ++i) {
    const TurnNow now = LookAtTheTurn(shell);
    // The flow's state alone is not enough: the game can be in its match state while the hand-over
    // still holds the turn.
    if (FlowState(shell) == GameFlow::kStateInGame && now.turnLogic && now.state == BaseTurnLogic::kStateInTurn) {
      match.up = true;
      break;
    }
    // After a press the next 20 passes just run a frame, so that the thing pressed can go away.
    // Without this, a pop-up still sliding out would be pressed again, and the extra press could
    // land on what follows it. A turn that starts meanwhile is still seen by the check above.
    if (wait > 0) {
      --wait;
      shell.Frame();
      continue;
    }
    const std::string screen = shell.CurrentScreenClass();
    if (screen == "Q7_LandscapeScreen" && !match.landscapeSeen) {
      // Stays false, and is tried again on the next pass, while the landscape screen is current
      // but not yet the stack's top entry.
      match.landscapeSeen = TopEntry(shell) == screen;  // the stack's top entry, as drawn
      ExpectNoMissingText(shell);
    }
    // A pop-up: its texts kept, then Return, or a click on its OK (a touch anywhere for the
    // match's prompt, whose pop-up has no button).
    const bool prompt = PromptBusy(shell);
    // The prompt is asked for apart from PopUpShowing(), since it is no part of the screen stack.
    // Its kind is kept in prompt because it also decides how the mouse answers.
    if (prompt || PopUpShowing(shell)) {
      shell.Frames(10);  // the pop-up slides in
      for (const std::string& text : PopUpTexts(shell)) match.popUps.push_back(text);
      if (by == By::kMouse && !prompt)
        ClickText(shell, ok);
      else
        Press(shell, by);
      wait = 20;
      continue;
    }
    // The landscape screen where the land may be shaped: its start button, once it is up.
    if (screen == "Q7_LandscapeScreen") {
      // A press before the button is ready would be lost, and for the keys Return goes to the
      // focus, so they also wait until Button6 has it. Until then the pass falls through to a
      // plain frame.
      const WindowLook start = LookAtWindow(shell, "Button6");
      if (start.visible && start.enabled && (by == By::kMouse || FocusedWindow(shell) == "Button6")) {
        // Records that the start button was there to be pressed; the land itself is not changed
        // here.
        match.landShaped = true;
        if (by == By::kKeys)
          shell.Key(SDL_SCANCODE_RETURN, 4);
        else
          ClickWindow(shell, "Button6");
        wait = 20;
        continue;
      }
    } else if (now.turnLogic && HeldForAPress(now.state) && screen.empty()) {
      // Reached with no screen current, so the press goes to the match and not to a menu over it.
      Press(shell, by);  // the hand-over holds the turn until a press
      wait = 20;
      continue;
    }
    shell.Frame();
  }
  // Read even when the limit ran out, so match.up must be checked before these fields are taken as
  // a running match's. Without game data they keep their defaults.
  shell.WithLogic([&match] {
    const CommonGameData* data = CommonGameData::GetInstance();
    const GameData* game = data ? data->GetGameData() : nullptr;
    if (!game) return;
    match.logicType = static_cast<uint32_t>(game->GetLogicType());
    match.theme = game->GetThemeName().c_str();
  });
  return match;
}

void QuitTheMatch(InProcessShell& shell, By by, const char* backOn) {
  if (by == By::kKeys) {
    shell.Key(SDL_SCANCODE_ESCAPE, 4);
  } else {
    // The match has no control of its own for the pause: the window losing the focus (a click
    // outside it) opens the pause screen, and getting it back lets the pointer in again.
    for (const uint8_t event : {uint8_t{SDL_WINDOWEVENT_FOCUS_LOST}, uint8_t{SDL_WINDOWEVENT_FOCUS_GAINED}}) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = event;
      shell.Push(e, 3);
    }
  }
  ASSERT_TRUE(shell.RunUntilScreen("PauseScreen", 40)) << shell.CurrentScreenClass();
  EXPECT_EQ(TopEntry(shell), "PauseScreen");
  shell.Frames(20);  // the page slides in
  for (const char* key : {"FEText.PAUSED", "FEText.Continue", "FEText.Quit"})
    EXPECT_TRUE(ShowsText(shell, LookUpText(shell, key))) << key;
  if (by == By::kKeys) {
    // Goes down until the focus is on PauseQuit, at most six times, so the number of rows above it
    // does not matter. The ASSERT below stops the step before Return could start another row.
    for (int i = 0; i < 6 && FocusedWindow(shell) != "PauseQuit"; ++i) shell.Key(SDL_SCANCODE_DOWN, 3);
    ASSERT_EQ(FocusedWindow(shell), "PauseQuit");
    shell.Key(SDL_SCANCODE_RETURN, 4);
  } else {
    ASSERT_TRUE(ClickWindow(shell, "PauseQuit"));
  }
  // Waits for the question first and tests again after, so that a question which does not come is
  // reported with the focus and the texts on display.
  for (int i = 0; i < 40 && !PopUpShowing(shell); ++i) shell.Frame();
  if (!PopUpShowing(shell)) {
    std::string texts;
    for (const std::string& t : ShownTexts(shell)) texts += " [" + t + "]";
    FAIL() << "no question on " << shell.CurrentScreenClass() << " focus " << FocusedWindow(shell) << ":" << texts;
  }
  shell.Frames(10);
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "Prompt.Quit")));
  EXPECT_TRUE(ShowsText(shell, LookUpText(shell, "FEText.No")));
  const std::string yes = LookUpText(shell, "FEText.Yes");
  EXPECT_TRUE(ShowsText(shell, yes));
  if (by == By::kKeys) {
    // The question's focus starts on its leftmost button, No; Right takes it to Yes.
    for (int i = 0; i < 4 && TextOf(shell, FocusedWindow(shell).c_str()) != yes; ++i) shell.Key(SDL_SCANCODE_RIGHT, 3);
    // The focus is known by its button's label, not by its window's name. If Right did not reach
    // Yes, the step ends here, as Return would give the other answer.
    ASSERT_EQ(TextOf(shell, FocusedWindow(shell).c_str()), yes) << FocusedWindow(shell);
    shell.Key(SDL_SCANCODE_RETURN, 4);
  } else {
    ASSERT_TRUE(ClickText(shell, yes));
  }
  // The flow's state is waited for before the screen: the match has to be left before the front
  // end can show backOn. The larger limit leaves room for the match to be taken down.
  ASSERT_TRUE(RunUntilState(shell, GameFlow::kStateFrontEnd, 2000)) << "the quit left no match";
  ASSERT_TRUE(shell.RunUntilScreen(backOn, 400)) << shell.CurrentScreenClass();
  shell.Frames(10);
}

void ExpectTheMainMenuUnder(InProcessShell& shell, const char* screen) {
  // The stack's names run from the bottom up, so the main menu comes first and the given screen
  // last, where TopEntry() reads it. The match must have left nothing between or above them.
  EXPECT_EQ(shell.ScreenStackNames(), (std::vector<std::string>{"Q7_MainMenuScreen", screen}));
  EXPECT_EQ(TopEntry(shell), screen);
  EXPECT_EQ(shell.CurrentScreenClass(), screen);
  EXPECT_FALSE(PopUpShowing(shell)) << "a first visit's pop-up is shown once";
  ExpectNoMissingText(shell);
}

void LeaveForTheMainMenu(InProcessShell& shell, By by) {
  if (by == By::kKeys)
    shell.Key(SDL_SCANCODE_ESCAPE, 6);
  else
    ASSERT_TRUE(ClickWindow(shell, "BackButton"));
  ASSERT_TRUE(shell.RunUntilScreen("Q7_MainMenuScreen", 40)) << shell.CurrentScreenClass();
  shell.Frames(5);
  // One entry on the stack and the focus on LocalButton are what OpenTheSetUpScreen() needs, so
  // another road can start from here in the same run.
  EXPECT_EQ(shell.ScreenStackNames(), std::vector<std::string>{"Q7_MainMenuScreen"});
  EXPECT_EQ(shell.FocusedName(), "LocalButton");
}

}  // namespace RoadTest
