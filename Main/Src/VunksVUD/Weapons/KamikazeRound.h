// The kamikaze's invisible round: the firing Vunk rides it (in its kamikaze state it places
// itself on the round every tick). It flies straight through land and bodies, cutting a tunnel
// at three points of every step and knocking over the idle Vunks it passes, until its fuse
// blows it and the rider up.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class KamikazeRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(KamikazeRound, XEntityClass)

 public:
  // Cuts per step, and how far above the line of flight they are made.
  static constexpr uint32_t kCutsPerStep = 3;
  static constexpr float kCutRaise = 1.0f;
  // The tunnel is this much wider than the round's collision radius.
  static constexpr float kTunnelMargin = 0.5f;
  // The knock-over angle: up and forward at 70 degrees.
  static constexpr float kPushAngle = 1.2217305f;

  KamikazeRound();
  ~KamikazeRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  // The round passes through everything and nothing pushes it.
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ApplyImpulse(const XVector3& change) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Detonate() override;

 private:
  // The Vunks and bodies around the middle cut of a step.
  void HitAround(const XVector3& point, float radius);
};
