// A bomb of the air strike, dropped by the strike plane: a projectile that bursts on contact.
// One that hits the water sinks slowly out of the wind and never explodes.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class AirStrikeRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(AirStrikeRound, XEntityClass)

 public:
  AirStrikeRound();
  ~AirStrikeRound() override;

  void Initialize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void HitWater(float waterLevel) override;
  void Detonate() override;
};
