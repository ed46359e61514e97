// The homing missile's round: a ballistic rocket for its first 1000 ms, tumbling against its
// horizontal travel; then, until 10000 ms after launch, it turns its drawn heading towards the
// target at a limited rate and pushes itself straight at the target, capped at speed 200; then
// it falls under full gravity, tumbling again, until an impact explodes it.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/HomingRoundBase.h"

class HomingRound : public HomingRoundBase {
  ZEL_DECLARE_CLASS(HomingRound, XEntityClass)

 public:
  // Radians per tick: the heading's turn limit while homing and the tumble outside it.
  static constexpr float kMaxTurn = 0.18849556f;
  static constexpr float kTumble = 0.25132743f;
  static constexpr float kThrust = 10.0f;
  static constexpr float kTopSpeed = 200.0f;
  static constexpr uint32_t kLeadInMs = 1000;
  static constexpr uint32_t kHomingMs = 10000;

  HomingRound();
  ~HomingRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

 private:
  void Steer();
  void Tumble(uint32_t now);
};
