// A bomb of the napalm strike: it bursts on contact with the napalm record's explosion and
// flames.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class NapalmStrikeRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(NapalmStrikeRound, XEntityClass)

 public:
  NapalmStrikeRound();
  ~NapalmStrikeRound() override;

  void Initialize() override;
  // Round's splash only: the bomb keeps falling.
  void HitWater(float waterLevel) override;
  void Detonate() override;
};
