// A shot of the computer player: one test shot of the shot planner, or the planned shot the
// computer player's shot sequence plays (where to stand, which way to face, the aim, power,
// fuse, target and seed of the test that scored best, how its round flew and how it scored).
// A plain record, copied whole when it becomes the best shot.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class Vunk;

struct Shot {
  uint32_t uShotId = 0;      // the planner's running test number
  int32_t eWeapon = -1;      // -1: no shot
  uint32_t uNodeId = 0;      // position scorer's node to shoot from; 0 is where the Vunk stands
  int32_t Direction = 0;     // 1 right, 0 left
  float fAimAngle = 0.0f;    // degrees above the horizontal on the facing side
  float fPower = 0.0f;       // 0-1
  XVector2f vStart{0.0f, 0.0f};
  XVector2f vTarget{0.0f, 0.0f};
  Vunk* pTargetVunk = nullptr;  // target of a shotgun or uzi test; not counted
  uint32_t uFuse = 0;        // seconds
  uint8_t bFollowVictim = 0;  // the knock-back of the first creature hit is simulated too
  uint32_t rRandSeed = 0;    // the seed its test gave the round
  uint32_t uMagnetMode = 0;
  XVector2f vLaunchVelocity{0.0f, 0.0f};
  XVector3 vEndPos{0.0f, 0.0f, 0.0f};
  uint32_t uFlightTime = 0;  // ms the test round flew
  float fPathLength = 0.0f;  // sum of |dx| + |dy| over the round's steps
  uint32_t uBounces = 0;
  float fScore = 0.0f;
  float fHitValue = 0.0f;
  float fModifierSum = 0.0f;
  float fVictimValue = 0.0f;
  float fDangerSum = 0.0f;
  float fScoreError = 0.0f;
  uint32_t uDestFlags = 0;   // crate kind bits (1 health, 2 weapon, 4 utility) or the node's flags
  uint32_t uRouteSteps = 0;  // route planner steps of a rope or jet-pack test

  // Every field zero, no weapon, and a fresh seed for the round (one tagged draw of the game's
  // generator).
  void Reset();
};
