// A shot of the computer player: planned by the shot planner from its test shots, then played
// by the computer player's shot sequence (where to stand, which way to face, the aim, power,
// fuse, target and seed of the test that scored best, and how long its round flew).
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class Vunk;

struct Shot {
  int32_t eWeapon = -1;
  uint32_t uNodeId = 0;      // position scorer's node to shoot from; 0 is where the Vunk stands
  uint32_t Direction = 1;    // 1 right, 0 left
  float fAimAngle = 0.0f;    // degrees
  float fPower = 0.0f;       // 0-1
  XVector3 vStart{0.0f, 0.0f, 0.0f};
  XVector3 vTarget{0.0f, 0.0f, 0.0f};
  Vunk* pTargetVunk = nullptr;
  uint32_t uFuse = 3;        // seconds
  uint32_t rRandSeed = 0;    // the seed its test gave the round
  uint32_t uMagnetMode = 0;
  uint32_t uFlightTime = 0;  // ms the test round flew
  float fScore = 0.0f;
};
