// What a computer-player character values in a standing position: the 18 position weights of
// its character file, in the order the keys are registered (also the order of the per-term
// parts of a position score).
#pragma once
#include <cstdint>

class ParserMan;

struct PositionWeights {
  static constexpr uint32_t kNumKeys = 18;

  float SuddenDeathRiskScore = -50.0f;
  float OverheadCoverScore = 1.0f;
  float DangerOfDrowningScore = -10.0f;
  float DangerOfFallingScore = -5.0f;
  float CloseToBarrelScore = -10.0f;
  float CloseToMineScore = -1000.0f;
  float CloseToTeammateScore = -5.0f;
  float CloseToFlameScore = -1000.0f;
  float CloseToSentryGunScore = -1000.0f;
  float CloseToMagnetScore = -50.0f;
  float ExplosionRiskScore = -1000.0f;
  float HealthCrateScore = 20.0f;
  float WeaponCrateScore = 20.0f;
  float UtilityCrateScore = 20.0f;
  float LowAmmoPenalty = -20.0f;
  float NewVisibleTargetScore = 1.0f;
  float DarksidingScore = 0.0f;
  float ArmageddonScore = 0.0f;

  // Registers the 18 keys with the parser, in their order, onto these fields.
  void Register(ParserMan& parser);
};
