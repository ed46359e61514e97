// Random member names for new teams, drawn with the C library generator (not the game-state
// generator, so they never change a match). Stand-in: a short fixed list.
#pragma once
#include <cstdlib>

#include "XBase/XString.h"

inline XString GetRandomVunkName() {
  static const char* const kNames[] = {"Boggy", "Spadge", "Nobby", "Clive", "Dizzy", "Chuck", "Tiny", "Ziggy"};
  return XString(kNames[static_cast<unsigned>(std::rand()) % (sizeof kNames / sizeof kNames[0])]);
}
