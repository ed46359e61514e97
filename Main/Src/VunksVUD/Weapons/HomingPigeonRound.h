// The homing pigeon's round: it floats without gravity for 500 ms, then until 5000 ms after
// launch pulls itself towards the target, keeps each speed component within 130, and bends its
// path away from land it sees ahead; then it falls under full gravity until an impact explodes
// it. It flaps its wings, sheds feathers and is drawn facing the way it flies.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/HomingRoundBase.h"

class BaseParticleEffect;

class HomingPigeonRound : public HomingRoundBase {
  ZEL_DECLARE_CLASS(HomingPigeonRound, XEntityClass)

 public:
  static constexpr uint32_t kLeadInMs = 500;
  static constexpr uint32_t kHomingMs = 5000;
  static constexpr float kPull = 7.0f;
  static constexpr float kSpeedCap = 130.0f;
  // The speed after a swerve, and the turn per unit of look-ahead left at the obstacle (1/700).
  static constexpr float kSwerveSpeed = 97.5f;
  static constexpr float kTurnPerUnit = 0.0014285714f;
  static constexpr float kLookAhead = 300.0f;

  HomingPigeonRound();
  ~HomingPigeonRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  void Detonate() override;

  // One tick of steering (the lead-in, then the pull, the speed cap and the swerve).
  void Steer(uint32_t now);
  // A velocity with each component within the cap, the other scaled along when the first is cut.
  static XVector3 CapVelocity(const XVector3& v);

  BaseParticleEffect* GetFeathers() const { return m_Feathers.Get(); }

 private:
  void StopFeathers();

  ZelPtr<BaseParticleEffect> m_Feathers;
};
