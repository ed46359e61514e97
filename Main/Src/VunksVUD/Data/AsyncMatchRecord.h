// What an asynchronous match hands to the game set-up: the match's seed, theme name, scheme
// name, war-zone and cards flags and the block of each of its two teams. The turn record of the
// match embeds it; a record read from a turn has no war zone (0).
#pragma once
#include <cstdint>

// One team of the match (texts zero-terminated within their fields; a field that is not
// terminated is read up to its size). 337 bytes.
struct AsyncTeamBlock {
  char teamName[32];
  char teamNameId[38];
  char vunkNames[4][32];
  char speechBank[32];
  char hat[16];
  char glasses[16];
  char moustache[16];
  char graveStone[16];
  char skinColour[16];
  char victoryDance[16];
  int8_t vunkClasses[4];
  int8_t allianceGroup;  // 1 for team 0, 2 for team 1
  int8_t vunksKilled;
  int8_t vunksLost;
  int8_t roundsPlayed;
  int8_t roundsWon;
  int8_t roundsDrawn;
  uint8_t country;
};
static_assert(sizeof(AsyncTeamBlock) == 337, "team block is 337 bytes");

struct AsyncMatchRecord {
  static constexpr uint32_t kMaxTeams = 2;
  uint32_t seed = 0;
  char themeName[32] = {};
  char schemeName[32] = {};  // the game style of the match, empty for the default
  uint8_t warZone = 0;
  uint8_t cardsEnabled = 0;
  AsyncTeamBlock teamBlocks[kMaxTeams] = {};
};
