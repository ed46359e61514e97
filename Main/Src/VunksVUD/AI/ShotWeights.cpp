/*
 * Connects the weights of a computer-player character to the parser that reads its file. A
 * constant table pairs each key's text with a pointer to the member it sets, and one loop resolves
 * those pointers against the calling object, so every character registers its own fields through
 * the same table.
 */
#include "VunksVUD/AI/ShotWeights.h"

#include "VunksVUD/Framework/ParserMan.h"

// Hands the parser addresses inside this object, so the object has to stay where it is for as long
// as the parser may write through them. A weight whose key is absent from the file has its default
// from the header to fall back on.
void ShotWeights::Register(ParserMan& parser) {
  struct Key {
    const char* name;
    float ShotWeights::*field;
  };
  // The fixed size guards one way only: a 31st row fails to compile, but a missing row leaves a
  // null name and a null member pointer that the loop would still use. Change kNumKeys together
  // with the rows.
  static const Key kKeys[kNumKeys] = {
      {"VunkDamageScore", &ShotWeights::VunkDamageScore},
      {"NearMissScore", &ShotWeights::NearMissScore},
      {"LandVolumePenalty", &ShotWeights::LandVolumePenalty},
      {"VunkDiedScore", &ShotWeights::VunkDiedScore},
      {"BarrelHitBonus", &ShotWeights::BarrelHitBonus},
      {"CrateHitBonus", &ShotWeights::CrateHitBonus},
      {"FlameBonus", &ShotWeights::FlameBonus},
      {"VunkDrownedScore", &ShotWeights::VunkDrownedScore},
      {"MinefieldScore", &ShotWeights::MinefieldScore},
      {"LowAmmoPenalty", &ShotWeights::LowAmmoPenalty},
      {"DangerPenalty", &ShotWeights::DangerPenalty},
      {"ElectromagnetScore", &ShotWeights::ElectromagnetScore},
      {"SentryGunHitBonus", &ShotWeights::SentryGunHitBonus},
      {"SentryGunScore", &ShotWeights::SentryGunScore},
      {"CrateCollectScore", &ShotWeights::CrateCollectScore},
      {"HumanVunkBonus", &ShotWeights::HumanVunkBonus},
      {"StrongestTeamBonus", &ShotWeights::StrongestTeamBonus},
      {"FriendlyVunkPenalty", &ShotWeights::FriendlyVunkPenalty},
      {"LongshotPenalty", &ShotWeights::LongshotPenalty},
      {"BouncesPenalty", &ShotWeights::BouncesPenalty},
      {"CheekyBastardPenalty", &ShotWeights::CheekyBastardPenalty},
      {"BendyPenalty", &ShotWeights::BendyPenalty},
      {"RangePenalty", &ShotWeights::RangePenalty},
      {"RevengeBonus", &ShotWeights::RevengeBonus},
      {"FriendlyRevengeBonus", &ShotWeights::FriendlyRevengeBonus},
      {"BullyBonus", &ShotWeights::BullyBonus},
      {"MaxAimError", &ShotWeights::MaxAimError},
      {"MinAimError", &ShotWeights::MinAimError},
      {"TimeOut", &ShotWeights::TimeOut},
      {"ScoreError", &ShotWeights::ScoreError},
  };
  for (const Key& k : kKeys) parser.AddFloat(k.name, &(this->*k.field), 1);
}
