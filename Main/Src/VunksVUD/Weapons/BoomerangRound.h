// The boomerang: flies out, hits what it passes and comes back, steered by fire presses.
// Stand-in: a pooled Round of weapon 23 that counts its steering presses; its sounds need no
// check while it has none.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/PendingRound.h"

class BoomerangRound : public PendingRound {
  ZEL_DECLARE_CLASS(BoomerangRound, XEntityClass)

 public:
  BoomerangRound() : PendingRound(kWeaponBoomerang) {}

  void Steer() { ++m_Steers; }
  uint32_t GetSteerCount() const { return m_Steers; }
  // Stops the flight sounds of a boomerang that no longer flies.
  void StopSounds() {}

 private:
  uint32_t m_Steers = 0;
};
