// The card match the card screens' match pictures are taken over, for the tests that play it
// (off-screen in the test's process, or the program in a window): the match runner's fixed
// set-up (the determinism list's "# set-up:" line, VUNKS_DETERMINISM_LIST: its land, teams,
// Vunks and seed) with its pad script left out, played as a card match left to the player
// (/CARDMODE), and the cards the pictures' steps take and play.
#pragma once
#include <cstdint>
#include <fstream>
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

}  // namespace CardPictures
