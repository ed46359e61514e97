// What the computer player's scorers ask of a creature: whether it is an enemy of the computer's
// Vunk, whether it is left out of scoring, and the character the computer's team plays with.
#pragma once
#include <cstdint>

#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"

namespace AIVunkQueries {

// Enemies by the teams' alliances; without the team logic, creatures of different teams.
inline bool AreEnemies(const Vunk* a, const Vunk* b) {
  if (!a || !b) return false;
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->AreEnemies(a, b) : a->GetTeam() != b->GetTeam();
}

// A creature that has left the game takes no part in a match's targets.
inline bool HasLeftGame(const Vunk* v) { return v && (v->GetFlagsB() & Vunk::kFlagBLeftGame) != 0; }

// A creature that has surrendered or left the game takes no part in a shot's score.
inline bool IsFlagged(const Vunk* v) { return v && ((v->GetFlagsA() & Vunk::kFlagSurrendered) != 0 || HasLeftGame(v)); }

// The Control value of the computer Vunk's team (0 without the computer player).
inline uint32_t Character() {
  const AIMan* ai = AIMan::GetInstance();
  return ai ? ai->GetCPUCharacter() : 0;
}

}  // namespace AIVunkQueries
