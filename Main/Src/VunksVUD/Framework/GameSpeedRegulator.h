// Keeps a network game's clock in step with its peers by scaling the game speed against a
// target game time that the network code sets. Stand-in until network play exists: no
// target is ever set, so the factor stays 1 and the game runs at its own speed.
#pragma once
#include <cstdint>

class GameSpeedRegulator {
 public:
  // stepMs: 20 from the logic tick, 0 from the graphics pass.
  static void Update(uint32_t stepMs);
  static float GetFactor();
  static uint32_t GetUpdateCount();
};
