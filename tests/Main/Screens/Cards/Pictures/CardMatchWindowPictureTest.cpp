// The card screens of a match in a real window: the program on an X server of the test's own,
// unpaced, playing the card match of the off-screen match pictures (CardMatchPictures.h: the
// match runner's fixed set-up with /CARDMODE, whose hands and card choices the runner leaves to
// the player) with the keys and clicks of an /INPUT script that takes the off-screen run's steps
// at the same game ticks, its frames saved after game ticks of the match (/SHOT) and compared
// with the pictures beside this file:
// - in card mode 2 over the hand's fixture collection: team 0's hand selection with five cards
//   taken with the keyboard, each deck cell's detail opened with Return and its add taken with
//   Return (SelectHand.png); the last put back and the hand of four accepted, the choose-a-card
//   row of turn 1's hot seat with the dismiss box focused (ChooseCard.png); the set-wind card
//   clicked and its play clicked, its picker's left arrow (the focus) pressed seven times with
//   Return: step 6 (SetWind.png); OK clicked, two more cards clicked and played, "C" opens the
//   cards in play of the three (CardsInPlay.png), and a click on the second, the running card of
//   the team in play, opens its scrap screen (ScrapCard.png);
// - in card mode 1: team 0's random hand once every card has turned, nothing pressed
//   (RandomHand.png).
// The random hand and the row are compared whole, the hand selection whole but for the two deck
// cells whose focus highlight differs. The hand selection takes keys, not the mouse: there the
// pointer's motion pans the match's camera behind the screen (and so does an arrow key the screen
// does not take), which the off-screen run's steps never do, and the camera stays panned into the
// turn; the row, once up, holds the players' input, so its clicks leave the camera alone. From
// the set-wind picker on, the pictures are compared over each screen's own panel: the window's
// wind streaks (which the off-screen frames hide) cross the land there, grey over the dark
// ground, where the white that WindowOnlyPixel leaves out does not find them. Left out as well are the window's pointer where the script rests it, and the two parts
// the window draws otherwise than the off-screen frame: the overlay's focused first cell, with
// its focus highlight, and the scrap screen's action button, in a lighter grey.
//
// The script's events are written in game ticks of the match and played at the program's logic
// updates (kFirstTickUpdate).
// VUNKS_CARD_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "CardMatchPictures.h"
#include "Support/GamePicture.h"
#include "Support/TempFolder.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kWidth;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_CARD_PICTURES_REWRITE", "VUNKS_CARD_PICTURES_DUMP"};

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

// Updates a run goes on past the one of its last shot's tick at most, so that a match that never
// gets there (a screen waiting for a press the script gave too soon) ends it.
constexpr uint32_t kSpareUpdates = 500;

// The program playing the card match in card mode `cardMode` (the mode and its collection, as
// /CARDMODE takes them) with the script's events, and its frames of game ticks `ticks` (rising).
ShellTest::WindowShots PlayInAWindow(const std::string& cardMode, const Script& script, const std::vector<uint32_t>& ticks) {
  const VunksTest::TempFolder folder("vunks-card-match-input");
  const std::string path = folder.Path() + "/Input.txt";
  if (!script.Write(path)) return {"cannot write " + path, "", {}};
  std::vector<std::string> switches = CardPictures::CardMatchArguments(cardMode);
  switches.push_back("/INPUT:" + path);
  const uint32_t last = ticks.empty() ? 0 : ticks.back();
  return ShellTest::ShootProgramWindowAt(switches, ticks, kWidth, kHeight, {}, kFirstTickUpdate + last + kSpareUpdates);
}

// ---- The card match of built hands --------------------------------------------------------------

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

// The game ticks of the off-screen run's steps (CardScreensPictureTests prints them as "card
// match: <step> after game tick <n>"). A step it takes after game tick n is the script's click
// released at tick n, or its key pressed at tick n - 1: each acts in the update of tick n + 1,
// as the step does. A click's move and press come a tick before its release, so the clicks that
// follow a shot come a few ticks late.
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
// scrap screen: the off-screen run's steps played by the player's keys and clicks.
Script BuiltHandsScript() {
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

// A rectangle of the display in pixels from its top left: left, top, right, bottom (exclusive).
struct Area {
  int left, top, right, bottom;
};

// A frame the program saved against name.png over the areas given, less those left out, the
// window's pointer resting at (x, y) (display pixels from the bottom left, as the script places
// it) and what WindowOnlyPixel leaves out.
void ExpectAreas(const ShellTest::WindowShots& shots, size_t index, const char* name, std::initializer_list<Area> areas,
                 std::initializer_list<Area> leftOut, int x, int y) {
  const VunksTest::Frame& frame = shots.frames[index];
  const std::string dumpName = std::string("Window") + name;
  VunksTest::DumpPicture(frame, kPictures.dump, dumpName);
  const std::string picture = kPictures.folder + "/" + name + ".png";
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(picture, expected)) << "cannot read " << picture;
  ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height) << name;
  std::vector<bool> mask(static_cast<size_t>(frame.width) * frame.height, false);
  int compared = 0;
  for (const Area& a : areas)
    for (int top = a.top; top < a.bottom; ++top)
      for (int col = a.left; col < a.right; ++col) {
        const int row = frame.height - 1 - top;  // frames count rows from the bottom
        // The pointer's arrow, its tip at (x, y), down and to the right of it.
        const bool pointer = col >= x - 4 && col <= x + 24 && row >= y - 32 && row <= y + 4;
        bool out = pointer || VunksTest::WindowOnlyPixel(frame, expected, col, row);
        for (const Area& o : leftOut) out = out || (col >= o.left && col < o.right && top >= o.top && top < o.bottom);
        if (out) continue;
        mask[static_cast<size_t>(row) * frame.width + col] = true;
        ++compared;
      }
  EXPECT_GT(compared, 5000) << name << ": the screen's pixels";
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, &mask, &VunksTest::NearLevel), "")
      << "the program's " << name << " against " << picture;
}

TEST(CardMatchWindowPictureTest, TheCardMatchPlayedWithClicksAndKeysShowsTheSameHandRowPickerCardsInPlayAndScrap) {
  const ShellTest::WindowShots shots =
      PlayInAWindow(CardPictures::BuiltHandsMode(), BuiltHandsScript(),
                    {kSelectHandShot, kChooseCardShot, kSetWindShot, kCardsInPlayShot, kScrapShot});
  ASSERT_EQ(shots.error, "");
  ASSERT_EQ(shots.frames.size(), 5u);
  // The script's game ticks stand where the off-screen run's steps are.
  EXPECT_NE(shots.output.find("the front end is up after " + std::to_string(kFrontEndUpdates) + " ticks"),
            std::string::npos)
      << "the script's updates assume the front end up after " << kFrontEndUpdates << " updates";
  // The three cards played through the cards manager, in the order of their cells.
  size_t at = 0;
  for (const int32_t card : {int32_t{kCardSetWind}, CardPictures::kPlayedAfterSetWind[0], CardPictures::kPlayedAfterSetWind[1]}) {
    const std::string name = PlayingCardTable[card].name;
    at = shots.output.find("Playing Card: FEText." + name + "Name (Team 0)", at);
    EXPECT_NE(at, std::string::npos) << name << " played after the cards before it: " << shots.output;
  }
  // The hand selection whole but for the first and the last deck cells, whose focus highlight
  // the keys moved along from the first to the last card taken (the off-screen run's steps
  // leave it on the first); the row whole.
  ExpectAreas(shots, 0, "SelectHand", {{0, 0, kWidth, kHeight}}, {{46, 62, 94, 110}, {274, 62, 322, 110}}, kWidth / 2,
              kHeight / 2);
  VunksTest::ExpectWindowPicture(kPictures, shots.frames[1], "ChooseCard", "WindowChooseCard",
                                 "the program's choose-a-card row");
  // Then the match behind is not compared, which the window's wind streaks cross: the picker's
  // panel; the overlay's panel, less its first cell, which the window draws with the focus
  // highlight that the off-screen frame has not; the scrap screen's panel, less its action
  // button, drawn in a lighter grey in the window than off-screen.
  ExpectAreas(shots, 2, "SetWind", {{54, 42, 428, 276}}, {}, kPlayX, kPlayY);
  ExpectAreas(shots, 3, "CardsInPlay", {{60, 60, 422, 258}}, {{90, 110, 160, 216}}, kPlayX, kPlayY);
  ExpectAreas(shots, 4, "ScrapCard", {{60, 78, 412, 250}}, {{194, 210, 388, 250}},
              kInPlayCellX[CardPictures::kScrappedCell], kInPlayCellY);
}

// ---- The card match of random hands -------------------------------------------------------------

// Team 0's random hand, dealt before the first turn, turns its cards by itself (the last at
// 5,000 ms): shot after that and before the hand is ready (6,250 ms), when the turn logic takes
// it and closes the screen. Nothing is pressed: the pointer rests at the centre.
constexpr uint32_t kRandomHandShot = 294;

TEST(CardMatchWindowPictureTest, TheFirstTeamsRandomHandOnceEveryCardHasTurnedMatchesItsPicture) {
  const ShellTest::WindowShots shots = PlayInAWindow("1", Script(), {kRandomHandShot});
  ASSERT_EQ(shots.error, "");
  VunksTest::ExpectWindowPicture(kPictures, shots.frames[0], "RandomHand", "WindowRandomHand",
                                 "the program's random hand");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
