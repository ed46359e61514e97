// The dynamite stick: dropped lit in front of the Vunk, it stops dead where it first touches
// land or a body and goes off when its fuse runs out. In the water it never explodes.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class DynamiteRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(DynamiteRound, XEntityClass)

 public:
  // The stick starts this far further out than the held weapon's launch point.
  static constexpr float kDropShift = 2.0f;
  // The collision flags a lit stick drops.
  static constexpr uint32_t kDroppedCollisionFlags = 0x42;

  DynamiteRound();
  ~DynamiteRound() override;

  void Initialize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Detonate() override;

  int32_t GetFuseAnimation() const { return m_FuseAnim; }

 private:
  int32_t m_FuseAnim;  // "DynaFuse" in the round mesh, -1 missing
};
