// The dragon ball's fireball: thrown forward from above the hand, it knocks back and damages
// everything within its outer damage radius when it strikes something or its short fuse runs
// out. It is no explosion: it cuts no land and the cards never see it. The thrower is never
// hit and does not slide.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseSound;

class DragonBallRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(DragonBallRound, XEntityClass)

 public:
  // The ball starts this far above the launch point.
  static constexpr float kStartRaise = 3.5f;
  // The stored knock-back factor, and its horizontal and vertical shares.
  static constexpr float kPushFactor = 0.7077081f;
  static constexpr float kPushShareX = 1.0f;
  static constexpr float kPushShareY = 0.5f;
  static constexpr float kMeshScale = 0.5f;

  DragonBallRound();
  ~DragonBallRound() override;

  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  // The whole knock-back, in place of an explosion.
  void Detonate() override;

  bool IsThrownLeft() const { return m_ThrownLeft != 0; }
  BaseSound* GetImpactSound() const { return m_ImpactSound.Get(); }

 private:
  ZelPtr<BaseSound> m_ImpactSound;
  uint8_t m_ThrownLeft;
};
