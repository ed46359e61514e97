/*
 * Sets a napalm strike bomb up with its weapon, mesh and trail, and handles water and the blast by
 * calling Round directly, so whatever ProjectileRound does in HitWater or Detonate is passed over.
 */
#include "VunksVUD/Weapons/NapalmStrikeRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(NapalmStrikeRound, "NapalmStrikeRound", CLSID_NapalmStrikeRound, &g_VunksVUDUnit, 0);
XEntityClass NapalmStrikeRound::s_Class(&s_NapalmStrikeRound_Record, ProjectileRound::StaticClass(),
                                        &ZelFactory<NapalmStrikeRound>);

NapalmStrikeRound::NapalmStrikeRound() = default;
NapalmStrikeRound::~NapalmStrikeRound() = default;

void NapalmStrikeRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponNapalmStrike);
  // The mesh and the parameters are both tested, so a round lacking either simply keeps the mesh
  // name it had.
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_TrailEffect) m_TrailEffect->SetEffect("BazookaTrail");
  m_Flags |= kTrailOn;
}

void NapalmStrikeRound::HitWater(float waterLevel) { Round::HitWater(waterLevel); }

void NapalmStrikeRound::Detonate() {
  // The force flag stops a started effect at once; ResetExplosionEffect does it unless
  // simulated, and a simulated round shows no effect anyway.
  ResetExplosionEffect("Explosion");
  Round::Detonate();
}
