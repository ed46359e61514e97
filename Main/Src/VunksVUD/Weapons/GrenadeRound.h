// The grenade: bounces until its fuse (the player's fuse) runs out, then bursts. One that fell
// into the water sinks slowly and vanishes at its fuse without exploding.
//
// Snapshot block: the ProjectileRound block (189 bytes).
#pragma once

#include "VunksVUD/Weapons/ProjectileRound.h"

class GrenadeRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(GrenadeRound, XEntityClass)

 public:
  GrenadeRound();
  ~GrenadeRound() override;

  void Initialize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void HitWater(float waterLevel) override;
  void Detonate() override;
};
