// An electromagnet: placed by a Vunk or the level, it pulls or pushes the metal rounds near it.
// Stand-in: a pooled Round of weapon 36 whose flight sound can be stopped once it is placed.
#pragma once

#include "VunksVUD/Weapons/PendingRound.h"
#include "VunksVUD/World/BaseSound.h"

class ElectromagnetRound : public PendingRound {
  ZEL_DECLARE_CLASS(ElectromagnetRound, XEntityClass)

 public:
  ElectromagnetRound() : PendingRound(kWeaponElectromagnet, CollisionRecord::kTypeElectromagnet) {}

  void StopFlightSound() {
    if (BaseSound* sound = GetFlightSound()) sound->Stop();
  }
};
