// What a computer-player character values in a shot: the 30 shot weights of its character file
// (in the order the keys are registered) and the lightning strike's weight, which no file sets.
#pragma once
#include <cstdint>

class ParserMan;

struct ShotWeights {
  static constexpr uint32_t kNumKeys = 30;
  static constexpr float kLightningStrikeWeight = 40.0f;

  float VunkDamageScore = 1.0f;  // read and kept; no score term uses it
  float NearMissScore = 0.01f;
  float LandVolumePenalty = 0.01f;
  float VunkDiedScore = 150.0f;
  float BarrelHitBonus = 20.0f;
  float CrateHitBonus = 10.0f;
  float FlameBonus = 10.0f;
  float VunkDrownedScore = 150.0f;
  float MinefieldScore = 40.0f;
  float LowAmmoPenalty = -12.0f;
  float DangerPenalty = -40.0f;
  float ElectromagnetScore = 0.0f;
  float SentryGunHitBonus = 20.0f;
  float SentryGunScore = 10.0f;
  float CrateCollectScore = 20.0f;
  float HumanVunkBonus = 1.0f;
  float StrongestTeamBonus = 0.5f;
  float FriendlyVunkPenalty = -3.0f;
  float LongshotPenalty = -0.5f;
  float BouncesPenalty = -0.5f;
  float CheekyBastardPenalty = -0.5f;
  float BendyPenalty = -0.1f;
  float RangePenalty = -0.1f;
  float RevengeBonus = 0.5f;
  float FriendlyRevengeBonus = 0.0f;
  float BullyBonus = 0.0f;
  float MaxAimError = 2.0f;  // degrees
  float MinAimError = 0.0f;  // degrees
  float TimeOut = 8.0f;      // read and kept; nothing consults it
  float ScoreError = 0.1f;   // +- random fraction of every shot score
  float LightningStrikeWeight = kLightningStrikeWeight;

  // Registers the 30 keys with the parser, in their order, onto these fields.
  void Register(ParserMan& parser);
};
