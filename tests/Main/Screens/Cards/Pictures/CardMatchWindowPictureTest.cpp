// The card screens of a match in a real window: the program on an X server of the test's own,
// unpaced, playing the card match of the off-screen match pictures (CardMatchPictures.h: the
// match runner's fixed set-up with /CARDMODE, whose hands and card choices the runner leaves to
// the player) with the keys and clicks of the same /INPUT script the off-screen run plays
// (BuiltHandsScript), its frames saved after the same game ticks of the match (/SHOT) and
// compared with the pictures beside this file, every pixel of each:
// - in card mode 2 over the hand's fixture collection: team 0's hand selection with five cards
//   taken with the keyboard, each deck cell's detail opened with Return and its add taken with
//   Return (SelectHand.png); the last put back and the hand of four accepted, the choose-a-card
//   row of turn 1's hot seat with the dismiss box focused (ChooseCard.png); the set-wind card
//   clicked and its play clicked, its picker's left arrow (the focus) pressed seven times with
//   Return: step 6, the wind streaks blowing behind it (SetWind.png); OK clicked, two more cards
//   clicked and played, "C" opens the cards in play of the three (CardsInPlay.png), and a click
//   on the second, the running card of the team in play, opens its scrap screen (ScrapCard.png);
// - in card mode 1: team 0's random hand once every card has turned, nothing pressed
//   (RandomHand.png).
// Both runs draw the game's software pointer where the script leaves it, so nothing is left out.
// The hand selection takes keys, not the mouse (the camera behind the screen stays still under
// either), so that the picture of the hand selection is about the screen itself.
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
using namespace CardPictures;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_CARD_PICTURES_REWRITE", "VUNKS_CARD_PICTURES_DUMP"};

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

// A frame the program saved against name.png, every pixel of it: the off-screen run that took
// the picture played the same events, and draws the same software pointer where they leave it.
void ExpectWholeFrame(const ShellTest::WindowShots& shots, size_t index, const char* name) {
  const VunksTest::Frame& frame = shots.frames[index];
  VunksTest::DumpPicture(frame, kPictures.dump, std::string("Window") + name);
  const std::string picture = kPictures.folder + "/" + name + ".png";
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(picture, expected)) << "cannot read " << picture;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "")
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
  size_t index = 0;
  for (const char* name : {"SelectHand", "ChooseCard", "SetWind", "CardsInPlay", "ScrapCard"})
    ExpectWholeFrame(shots, index++, name);
}

// ---- The card match of random hands -------------------------------------------------------------

TEST(CardMatchWindowPictureTest, TheFirstTeamsRandomHandOnceEveryCardHasTurnedMatchesItsPicture) {
  const ShellTest::WindowShots shots = PlayInAWindow("1", Script(), {kRandomHandShot});
  ASSERT_EQ(shots.error, "");
  ExpectWholeFrame(shots, 0, "RandomHand");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
