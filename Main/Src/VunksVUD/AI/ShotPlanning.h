// The shot planner's views of the match: the computer's Vunk, its character's weights, the
// weapon parameters for its class, the nodes, the land and the computer player's own generator.
// Used by the planner's own files only.
#pragma once
#include <cstdint>

#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XMath/XValueTypes.h"

namespace ShotPlanning {

inline AIPositionMan& Positions() { return *AIPositionMan::GetInstance(); }

// Node position (z 0), node 0 for an id outside the nodes.
inline XVector2f NodePosition(uint32_t node) {
  const XVector3 p = Positions().GetNodePosition(node);
  return XVector2f{p.x, p.y};
}

inline BaseLandscape* Land() {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  return lands ? lands->GetLandscape() : nullptr;
}

inline bool IsLandAt(float x, float y) {
  const BaseLandscape* land = Land();
  return land && land->IsLandAt(x, y);
}

// The computer player's own generator; 1 when it is switched off or there is none.
inline uint32_t AIRand() {
  AIMan* ai = AIMan::GetInstance();
  return ai ? ai->GetRandom().Rand() : 1u;
}

// The Control value of the computer's team (its character), 0 without a computer player.
inline uint32_t Character() {
  const AIMan* ai = AIMan::GetInstance();
  return ai ? ai->GetCPUCharacter() : 0u;
}

}  // namespace ShotPlanning
