// The record of one explosion, which every source of an explosion (rounds, crates and barrels,
// sentry guns, a dying Vunk) fills, lets the cards change, and hands to the explosion manager;
// and what exploded. The explosion manager knows them as ExplosionMan::ExplosionData and
// ExplosionMan::eExplosionSource.
#pragma once
#include <cstdint>

// What exploded. Only SourceGeneric explosions get the manager's pooled effect; SourceBarrel,
// SourceCrate and SourceSubround are told to the card hooks, the record then holds
// SourceGeneric or SourceRound.
enum eExplosionSource : int32_t {
  SourceGeneric = 0,
  SourceBarrel = 1,
  SourceCrate = 2,
  SourceRound = 3,
  SourceSubround = 4,
};

// Zero-filled by the caller before it is filled. Radii in world units; the centre's z is 0.
struct ExplosionData {
  float fOuterRadiusDamage = 0;  // also the live-list radius (lifetime)
  float fInnerRadiusDamage = 0;  // full damage at or inside
  float fMaxDamage = 0;
  float fMinDamage = 0;  // at the outer radius
  float fOuterRadiusPush = 0;
  float fInnerRadiusPush = 0;
  float fMaxPush = 0;
  float fMinPush = 0;
  float fPosX = 0;
  float fPosY = 0;
  float fRadiusLandscapeCut = 0;  // 0 or less: no hole
  float fPushSpeedLimit = 0;      // above 0.00001: a body at least this fast is not pushed
  int32_t iMaxDamageCap = 0;      // above 0: pending damage plus this damage stays within it
  int32_t eSource = SourceGeneric;
};
