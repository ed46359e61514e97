// The fire punch: hits what stands in front of its Vunk and makes the Vunk rise, until the Vunk
// ends the punch.
// Stand-in: a pooled Round of weapon 9 that the Vunk ends (back to the pool; the punch effect
// comes with the round's own class).
#pragma once

#include "VunksVUD/Weapons/PendingRound.h"

class FirePunchRound : public PendingRound {
  ZEL_DECLARE_CLASS(FirePunchRound, XEntityClass)

 public:
  FirePunchRound() : PendingRound(kWeaponFirePunch) {}

  // The Vunk's rise has ended (or it was blasted, or it drowned).
  void End() { Finish(); }
};
