// A bomb of the gas strike: it bursts on contact like the air strike's and poisons every Vunk
// within its outer damage radius (the computer player's phantom is no Vunk to it).
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class GasStrikeRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(GasStrikeRound, XEntityClass)

 public:
  GasStrikeRound();
  ~GasStrikeRound() override;

  void Initialize() override;
  void Detonate() override;
};
