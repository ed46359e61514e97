// What the list of the player's online games tells the menus. Stand-in until the online games
// list exists: its new-turn flag, set when a game in which it is the signed-in player's turn
// arrives that the previous list did not hold, and cleared when no such game remains. Nothing
// sets it yet.
#pragma once
#include <cstdint>

inline uint8_t g_NewTurnInGamesList = 0;
