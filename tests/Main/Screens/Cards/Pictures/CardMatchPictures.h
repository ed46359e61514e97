// The card match the card screens' match pictures are taken over, for the tests that play it
// (off-screen in the test's process, or the program in a window): the match runner's fixed
// set-up (the determinism list's "# set-up:" line, VUNKS_DETERMINISM_LIST: its land, teams,
// Vunks and seed) with its pad script left out, played as a card match left to the player
// (/CARDMODE), the cards the pictures' steps take and play, and the player's keys and clicks
// that take them, as an /INPUT script both runs play.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "VunksVUD/Cards/CardTable.h"

#ifndef VUNKS_DETERMINISM_LIST
#error "VUNKS_DETERMINISM_LIST names the determinism list, whose set-up the card match plays"
#endif

namespace CardPictures {

// The hand's fixture collection: one copy of a bronze card, three of another bronze card, one
// silver card and two gold ones.
constexpr int32_t kHandCollection[] = {kCardSetWind,    kCardHealthBoost, kCardHealthBoost,    kCardHealthBoost,
                                       kCardLowGravity, kCardGaleForce,   kCardAdrenalineBoost};
// Team 0's five takes on the hand selection screen, each a deck cell and its detail panel's add;
// the last (hand slot 4) is put back before the hand of four is accepted.
constexpr int32_t kFiveTaken[] = {kCardHealthBoost, kCardSetWind, kCardLowGravity, kCardGaleForce,
                                  kCardAdrenalineBoost};
constexpr uint32_t kPutBackSlot = 4;
// At the hot seat of turn 1: the set-wind card played first, its picker's left arrow pressed
// seven times from calm (step 4, round through full left wind at step 0 to full right wind at
// step 8): step 6, two arrows to the right; then these two, so that three are in play. The
// cards-in-play overlay's cell of the running card whose scrap screen is shot (LowGravity).
constexpr uint32_t kSetWindPresses = 7;
constexpr int32_t kPlayedAfterSetWind[] = {kCardLowGravity, kCardGaleForce};
constexpr uint32_t kScrappedCell = 1;

// The fixed set-up's program arguments as a card match in that /CARDMODE value ("1", or "2,..."
// with the collection).
inline std::vector<std::string> CardMatchArguments(const std::string& cardMode) {
  std::ifstream list(VUNKS_DETERMINISM_LIST);
  std::vector<std::string> args;
  for (std::string l; std::getline(list, l);) {
    if (l.rfind("# set-up: ", 0) != 0) continue;
    std::istringstream words(l.substr(10));
    for (std::string a; words >> a;)
      if (a.rfind("/PADS:", 0) != 0) args.push_back(a);
  }
  args.push_back("/CARDMODE:" + cardMode);
  return args;
}

// "2,SetWind,HealthBoost,...": card mode 2 over the hand's fixture collection.
inline std::string BuiltHandsMode() {
  std::string mode = "2";
  for (int32_t card : kHandCollection) mode += std::string(",") + PlayingCardTable[card].name;
  return mode;
}

// ---- The player's events, as an /INPUT script --------------------------------------------------

// The program's logic update (counted from its start, as /INPUT counts them in a match) at
// which the match runs its first game tick: the front end comes up after kFrontEndUpdates
// updates (the program's log says so) and the match's game is built in the next six.
constexpr uint32_t kFrontEndUpdates = 275;
constexpr uint32_t kFirstTickUpdate = kFrontEndUpdates + 6;

// An /INPUT script in game ticks of the match. Points are the 480 x 320 display's, from its
// bottom left.
class Script {
 public:
  void Move(uint32_t tick, int x, int y) { Line(tick, "move " + std::to_string(x) + " " + std::to_string(y)); }
  // The pointer moved there and the left button pressed, let go on the next tick (where a
  // click acts).
  void Click(uint32_t tick, int x, int y) {
    Move(tick - 1, x, y);
    Line(tick - 1, "button down left");
    Line(tick, "button up left");
  }
  // A key pressed and let go on the next tick, by SDL's scancode name.
  void Key(uint32_t tick, const std::string& name) {
    Line(tick, "key down " + name);
    Line(tick + 1, "key up " + name);
  }
  const std::string& GetText() const { return m_Text; }
  // The script written to path; false when it cannot be.
  bool Write(const std::string& path) const {
    std::ofstream out(path);
    out << m_Text;
    return static_cast<bool>(out);
  }

 private:
  void Line(uint32_t tick, const std::string& event) {
    m_Text += std::to_string(kFirstTickUpdate + tick) + " " + event + "\n";
  }
  std::string m_Text;
};

// Places on the 480 x 320 display, from its bottom left: the choose-a-card row's cells along
// the bottom (the hand of four in the order taken) and its detail panel's play; the set-wind
// picker's OK.
constexpr int kRowCellX[] = {55, 117, 178, 240};
constexpr int kRowCellY = 30;
constexpr int kPlayX = 290, kPlayY = 95;
constexpr int kWindOkX = 240, kWindOkY = 65;
// The cells of the cards in play, under its title.
constexpr int kInPlayCellX[] = {125, 200};
constexpr int kInPlayCellY = 145;

// The game ticks of the player's steps and of the shots (CardScreensPictureTests prints the
// shots' as "card match: shot-<name> after game tick <n>"). A key written at tick n is pressed
// before the update of tick n + 1 and let go before the next; a click's move and press come a
// tick before its release, which acts in the update after it.
// The hand selection (shown at tick 4) with the keyboard, whose keys leave the match's camera
// where it is: the focused deck cell's detail opened with Return and its add taken with Return
// kTake ticks later, then Right to the next cell; shot; the last card put back (Down to the hand,
// Left to its slot, Return, Return on the detail's remove), Up to the deck and Right to the
// accept box, and Return accepts the hand of four.
constexpr uint32_t kFirstTake = 44, kTake = 40, kNextCell = 20;
constexpr uint32_t kSelectHandShot = 444, kAcceptHand = 484;
// The keys of the put-back and the accept after the shot, in order, with their ticks.
struct KeyStep {
  uint32_t tick;
  const char* key;
};
constexpr KeyStep kPutBackAndAccept[] = {{446, "Down"}, {450, "Left"}, {456, "Return"}, {466, "Return"},
                                         {475, "Up"},   {478, "Right"}, {kAcceptHand - 1, "Return"}};
// The choose-a-card row of the hot seat of turn 1 (up at tick 757, the dismiss box focused)
// shot once settled.
constexpr uint32_t kChooseCardShot = 797;
// The set-wind card (the row's second cell) clicked and played; its picker (up at 879, under the
// pointer resting on the play's place) stepped seven times by its left arrow with Return, four
// ticks apart; shot; OK clicked.
constexpr uint32_t kSetWindPress = 837, kSetWindPlay = 877;
constexpr uint32_t kFirstStep = 919, kStepTicks = 4, kSetWindShot = 987, kWindOk = 989;
// Two more cards clicked and played from the row, each played 40 ticks after its cell: the
// third cell (its row back at 996) and the fourth (back at 1084).
constexpr uint32_t kLowGravityPress = 1036, kGaleForcePress = 1124, kPlayAfter = 40;
// "C" over the row (back at 1172 with the three in play); the overlay shot; its second card, the
// running card of the team in play, clicked: the scrap screen; shot.
constexpr uint32_t kCardsInPlayKey = 1212, kCardsInPlayShot = 1252, kScrapOpen = 1254, kScrapShot = 1292;

// The hand selection, the choose-a-card row, the set-wind picker, the cards in play and the
// scrap screen, played by the player's keys and clicks: the off-screen run plays it in the test's
// process, the program in a window from its /INPUT file.
inline Script BuiltHandsScript() {
  Script script;
  const uint32_t takes = static_cast<uint32_t>(std::size(CardPictures::kFiveTaken));
  for (uint32_t i = 0; i < takes; ++i) {
    const uint32_t press = kFirstTake + 2 * i * kTake;
    script.Key(press - 1, "Return");
    script.Key(press + kTake - 1, "Return");
    if (i + 1 < takes) script.Key(press + kTake + kNextCell - 1, "Right");
  }
  for (const KeyStep& step : kPutBackAndAccept) script.Key(step.tick, step.key);
  script.Click(kSetWindPress, kRowCellX[1], kRowCellY);
  script.Click(kSetWindPlay, kPlayX, kPlayY);
  for (uint32_t i = 0; i < CardPictures::kSetWindPresses; ++i) script.Key(kFirstStep + i * kStepTicks - 1, "Return");
  script.Click(kWindOk, kWindOkX, kWindOkY);
  script.Click(kLowGravityPress, kRowCellX[2], kRowCellY);
  script.Click(kLowGravityPress + kPlayAfter, kPlayX, kPlayY);
  script.Click(kGaleForcePress, kRowCellX[3], kRowCellY);
  script.Click(kGaleForcePress + kPlayAfter, kPlayX, kPlayY);
  script.Key(kCardsInPlayKey - 1, "C");
  script.Click(kScrapOpen, kInPlayCellX[CardPictures::kScrappedCell], kInPlayCellY);
  return script;
}

// Team 0's random hand, dealt before the first turn, turns its cards by itself (the last at
// 5,000 ms): shot after that and before the hand is ready (6,250 ms), when the turn logic takes
// it and closes the screen. Nothing is pressed: the pointer rests at the centre.
constexpr uint32_t kRandomHandShot = 294;

}  // namespace CardPictures
