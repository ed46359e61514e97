// The roads' harness over the shell run in this process (InProcessShell.h): the player's way from
// the title screen to the main menu, looks at the game flow, the match and the current screen
// (its stack entries, the texts it shows, its focused control, where its controls lie), and the
// steps every road through a set-up screen takes: the play menu's row, a pop-up closed, the
// landscape screen passed, the match brought up and left through the pause screen's quit.
#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "InProcessShell.h"

namespace RoadTest {

using ShellTest::InProcessShell;

// The seed of the front end's presentation draws (the local generator) on every road.
constexpr uint32_t kRoadSeed = 0x5E7B0AD5u;

bool PopUpShowing(InProcessShell& shell);
uint32_t FlowState(InProcessShell& shell);
bool RunUntilState(InProcessShell& shell, uint32_t state, int limit);
// The match's teams' controls, in play order.
std::vector<uint32_t> TeamControls(InProcessShell& shell);

// The middle of the rectangle of four named edges, about the display's centre, y up.
bool CentreOfEdges(InProcessShell& shell, const char* leftEdge, const char* rightEdge, const char* topEdge,
                   const char* bottomEdge, float& x, float& y);
// The middle of the current screen's window of that name, where it is drawn.
bool CentreOfWindow(InProcessShell& shell, const char* name, float& x, float& y);

// Up on a fresh save: past the title screen to the main menu, its first question answered No.
void StartOnTheMainMenu(InProcessShell& shell);
// The front end up, the presentation draws seeded (so that each run of a road is the same) and
// the main menu opened by name over the title screen, as the program's /SCREEN does; its first
// visit's question up.
void OpenTheMainMenuByName(InProcessShell& shell);
// The same, the question answered No with Escape: the main menu focused on Local.
void StartTheRoad(InProcessShell& shell);
// The presentation draws seeded, then the main menu reached as a player reaches it, through the
// title screen (StartOnTheMainMenu).
void StartThroughTheTitle(InProcessShell& shell);

// The current turn and its state, the team in play and the land's checksum of the turn's start.
struct TurnNow {
  bool turnLogic = false;
  uint32_t state = 0, turn = 0, team = 0, landCrc = 0;
  bool results = false;  // the results screen is the current screen
};
TurnNow LookAtTheTurn(InProcessShell& shell);

void PushKey(InProcessShell& shell, SDL_Scancode code, bool down);

// From the main menu, Return opens the play menu; Down that many times and Return start its row.
bool StartThePlayMenusRow(InProcessShell& shell, int downs);

// ---- What the current screen shows -------------------------------------------------------------

// The texts of the current screen's visible text controls (its pop-ups' included), tree order.
std::vector<std::string> ShownTexts(InProcessShell& shell);
bool ShowsText(InProcessShell& shell, const std::string& text);
// No text shown reads as a key the game's texts lack ("Error: <key> Missing").
void ExpectNoMissingText(InProcessShell& shell);
// The game's text of a key.
std::string LookUpText(InProcessShell& shell, const char* key);
// The name of the current screen's focused window, searched through its whole tree (a panel's
// or a pop-up's own navigation included); "" for none.
std::string FocusedWindow(InProcessShell& shell);
// A window of the current screen by name: whether it is there, drawn, enabled.
struct WindowLook {
  bool found = false, visible = false, enabled = false;
};
WindowLook LookAtWindow(InProcessShell& shell, const char* name);
// The text a text control of the current screen holds, or a control's first text child (a
// button's label); "" for none.
std::string TextOf(InProcessShell& shell, const char* name);
// The top entry of the front end's screen stack ("" for none).
std::string TopEntry(InProcessShell& shell);

// ---- Clicks: the pointer moved to a control's centre, the left button pressed and let go there ----

// The middle of the current screen's visible text control of that text.
bool CentreOfText(InProcessShell& shell, const std::string& text, float& x, float& y);
// A click on the current screen's window of that name, or on its text control of that text, once
// it stands still (false when there is none).
bool ClickWindow(InProcessShell& shell, const char* name);
bool ClickText(InProcessShell& shell, const std::string& text);
// The pointer moved to the point and the wheel turned by notches (positive away from the player).
void Wheel(InProcessShell& shell, float x, float y, int32_t notches);
// StartThroughTheTitle by the pointer: a touch on the title screen, a click on the sign-in
// screen's cross and on the question's No.
void StartThroughTheTitleByMouse(InProcessShell& shell);

// ---- The steps of a road through a set-up screen, by keys (Return, Escape, the arrows) or by the
// mouse (clicks) ------------------------------------------------------------------------------------

enum class By { kKeys, kMouse };

// The play menu's rows, top to bottom.
enum PlayMenuRow : int { kRowCampaign = 0, kRowPractice, kRowFiringRange, kRowSurvival, kRowPassAndPlay };

// From the main menu: Return on Local, or a click on it: the play menu on top of it; Down to the
// row and Return, or a click on the row: the set-up screen of that class on top.
void OpenTheSetUpScreen(InProcessShell& shell, By by, PlayMenuRow row, const char* screen);
// Frames until a pop-up shows the text of messageKey (within limit), then Return or a click on
// its button of buttonKey: it is closed.
void CloseThePopUp(InProcessShell& shell, By by, const char* messageKey, const char* buttonKey = "FEText.Ok",
                   int limit = 400);

// What the match came up with.
struct MatchUp {
  bool up = false;            // in a turn of the match
  bool landShaped = false;    // the landscape screen offered the land's shaping and was left on its start button
  bool landscapeSeen = false;  // the landscape screen current and the stack's top entry
  std::vector<std::string> popUps;  // the texts of the pop-ups closed on the way
  uint32_t logicType = 0;
  std::string theme;

  bool ClosedAPopUpWith(const std::string& text) const {
    return std::find(popUps.begin(), popUps.end(), text) != popUps.end();
  }
};
// From Go to the first turn: the landscape screen passed (its start button "Button6" pressed
// where the land may be shaped), each pop-up on the way closed (the match's prompt by a press)
// and the hand-over's turn started by a press. The game's logic type and theme as set up.
MatchUp BringUpTheMatch(InProcessShell& shell, By by, int limit = 6000);
// In a match: the pause screen (Escape, or the window's focus going and coming back), its quit
// (Down to it and Return, or a click) and the question's Yes ("Prompt.Quit"; Right to it and
// Return, or a click), then frames until the front end is up with the screen of that class on top.
void QuitTheMatch(InProcessShell& shell, By by, const char* backOn);
// The front end rebuilt after a match: the main menu with the screen of that class above it.
void ExpectTheMainMenuUnder(InProcessShell& shell, const char* screen);
// Escape on a set-up screen, or a click on its back button: the main menu alone, focused on Local.
void LeaveForTheMainMenu(InProcessShell& shell, By by);

}  // namespace RoadTest
