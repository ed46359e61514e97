// A shot of the computer player: planned by the shot planner from its test shots, then played
// by the computer player's shot sequence (where to stand, which way to face, the aim, power,
// fuse, target and seed of the test that scored best, and how long its round flew), with what
// its test round did and the terms its score was made of.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class Vunk;

struct Shot {
  uint32_t uShotId = 0;
  int32_t eWeapon = -1;
  uint32_t uNodeId = 0;      // position scorer's node to shoot from; 0 is where the Vunk stands
  uint32_t Direction = 1;    // 1 right, 0 left
  float fAimAngle = 0.0f;    // degrees
  float fPower = 0.0f;       // 0-1
  XVector3 vStart{0.0f, 0.0f, 0.0f};
  XVector3 vTarget{0.0f, 0.0f, 0.0f};
  Vunk* pTargetVunk = nullptr;
  uint32_t uFuse = 3;        // seconds
  uint8_t bFollowVictim = 0;
  uint32_t rRandSeed = 0;    // the seed its test gave the round
  uint32_t uMagnetMode = 0;
  XVector3 vLaunchVelocity{0.0f, 0.0f, 0.0f};
  XVector3 vEndPos{0.0f, 0.0f, 0.0f};  // where the test round ended
  uint32_t uFlightTime = 0;  // ms the test round flew
  float fPathLength = 0.0f;  // sum of |dx| + |dy| of the test round's steps
  uint32_t uBounces = 0;
  float fScore = 0.0f;
  float fHitValue = 0.0f;
  float fModifierSum = 0.0f;
  float fVictimValue = 0.0f;
  float fDangerSum = 0.0f;
  float fScoreError = 0.0f;
  uint32_t uDestFlags = 0;   // crate kind bits or the node's flags of a relocation destination
  uint32_t uRouteSteps = 0;
};
