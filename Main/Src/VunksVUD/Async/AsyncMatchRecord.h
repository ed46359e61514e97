// What an asynchronous match hands to the game set-up: the match's seed, theme name, scheme
// key, war-zone and cards flags and one team record per team.
#pragma once
#include <cstdint>

// One team of the match, as the match record stores it (texts zero-terminated within their
// fields; a field that is not terminated is read up to its size).
struct AsyncMatchTeamRecord {
  char teamName[32];
  char teamNameKey[38];
  char vunkNames[4][32];
  char speechBank[32];
  char hat[16];
  char glasses[16];
  char moustache[16];
  char graveStone[16];
  char skinColour[16];
  char victoryDance[16];
  int8_t vunkClasses[4];
  int8_t alliedGroup;
  int8_t extras[5];
  uint8_t affiliation;
};
static_assert(sizeof(AsyncMatchTeamRecord) == 337, "team record is 337 bytes");

struct AsyncMatchRecord {
  static constexpr uint32_t kMaxTeams = 4;
  uint32_t randomSeed = 0;
  char themeName[32] = {};
  char schemeKey[64] = {};
  uint8_t warZone = 0;
  uint8_t cards = 0;
  uint32_t numTeams = 0;
  AsyncMatchTeamRecord teams[kMaxTeams] = {};
};
