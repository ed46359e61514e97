// The petrol bomb: a thrown round that shatters on impact without a bang and spreads burning
// petrol (its explosion's flames, lifespans 2, 5, 5, ... turns). Hitting the water at a shallow
// angle it skips off once.
//
// Snapshot block (189 bytes): the ProjectileRound block.
#pragma once

#include "VunksVUD/Weapons/ProjectileRound.h"

class PetrolBombRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(PetrolBombRound, XEntityClass)

 public:
  // A hit this much flatter than steep (|vx / vy|) skips off the water.
  static constexpr float kSkipSlope = 1.5f;

  PetrolBombRound();
  ~PetrolBombRound() override;

  void Initialize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void HitWater(float waterLevel) override;
};
