/*
 * Gives the parser one float key per position weight, pairing every key name with a member pointer
 * so that a parsed value lands in the matching field of the object Register is called on.
 */
#include "VunksVUD/AI/PositionWeights.h"

#include "VunksVUD/Framework/ParserMan.h"

void PositionWeights::Register(ParserMan& parser) {
  struct Key {
    const char* name;
    float PositionWeights::*field;
  };
  // The order here is the registration order. A row beyond kNumKeys does not compile, while a
  // missing one leaves a null name for the loop, so change both together.
  static const Key kKeys[kNumKeys] = {
      {"SuddenDeathRiskScore", &PositionWeights::SuddenDeathRiskScore},
      {"OverheadCoverScore", &PositionWeights::OverheadCoverScore},
      {"DangerOfDrowningScore", &PositionWeights::DangerOfDrowningScore},
      {"DangerOfFallingScore", &PositionWeights::DangerOfFallingScore},
      {"CloseToBarrelScore", &PositionWeights::CloseToBarrelScore},
      {"CloseToMineScore", &PositionWeights::CloseToMineScore},
      {"CloseToTeammateScore", &PositionWeights::CloseToTeammateScore},
      {"CloseToFlameScore", &PositionWeights::CloseToFlameScore},
      {"CloseToSentryGunScore", &PositionWeights::CloseToSentryGunScore},
      {"CloseToMagnetScore", &PositionWeights::CloseToMagnetScore},
      {"ExplosionRiskScore", &PositionWeights::ExplosionRiskScore},
      {"HealthCrateScore", &PositionWeights::HealthCrateScore},
      {"WeaponCrateScore", &PositionWeights::WeaponCrateScore},
      {"UtilityCrateScore", &PositionWeights::UtilityCrateScore},
      {"LowAmmoPenalty", &PositionWeights::LowAmmoPenalty},
      {"NewVisibleTargetScore", &PositionWeights::NewVisibleTargetScore},
      {"DarksidingScore", &PositionWeights::DarksidingScore},
      {"ArmageddonScore", &PositionWeights::ArmageddonScore},
  };
  // The parser receives raw addresses inside this object, so a second PositionWeights needs its
  // own Register call.
  for (const Key& k : kKeys) parser.AddFloat(k.name, &(this->*k.field), 1);
}
