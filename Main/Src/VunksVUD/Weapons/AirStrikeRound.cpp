/*
 * Gives the shared projectile the look and the ending of a falling bomb. Initialize picks weapon,
 * mesh and trail once, ResetRound prepares each launch, and HitWater and Detonate settle how the
 * bomb ends: once the water flag is set, Detonate returns before the base class can explode it.
 */
#include "VunksVUD/Weapons/AirStrikeRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(AirStrikeRound, "AirStrikeRound", CLSID_AirStrikeRound, &g_VunksVUDUnit, 0);
XEntityClass AirStrikeRound::s_Class(&s_AirStrikeRound_Record, ProjectileRound::StaticClass(),
                                     &ZelFactory<AirStrikeRound>);

AirStrikeRound::AirStrikeRound() = default;
AirStrikeRound::~AirStrikeRound() = default;

void AirStrikeRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponAirStrike);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_TrailEffect) m_TrailEffect->SetEffect("BazookaTrail");
  m_Flags |= kTrailOn;
}

void AirStrikeRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                bool isSubround) {
  // A dropped bomb: Round's launch, without the bouncing projectile's flight statistics.
  Round::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  ResetExplosionEffect("Explosion");
}

void AirStrikeRound::HitWater(float waterLevel) {
  Round::HitWater(waterLevel);
  // The velocity is read after the base call, so the scaling works on whatever that call left. A
  // bomb entering at (10, -50, 0) sinks on at (2, -1, 0).
  const XVector3 v = m_Velocity;
  SetVelocity(0.2f * v.x, 0.02f * v.y, v.z);
  if (!HasFlag(kSimulated) && m_TrailEffect) m_TrailEffect->DisarmLayerStarts();
  m_GravityFactor = 0.5f;
  m_WindFactor = 0.0f;
}

void AirStrikeRound::Detonate() {
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
}
