/*
 * Gives a thrown projectile its mesh, its throw sound, a silent explosion, an impact sound and a
 * skip off water. Initialize sets up what lasts for the pooled object's life, while ResetRound
 * renews the explosion effect for each launch.
 */
#include "VunksVUD/Weapons/PetrolBombRound.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(PetrolBombRound, "PetrolBombRound", CLSID_PetrolBombRound, &g_VunksVUDUnit, 0);
XEntityClass PetrolBombRound::s_Class(&s_PetrolBombRound_Record, ProjectileRound::StaticClass(),
                                      &ZelFactory<PetrolBombRound>);

namespace {
constexpr uint32_t kMiscDefaultThrow = 170;
constexpr uint32_t kMiscPetrolBombImpact = 97;
}  // namespace

PetrolBombRound::PetrolBombRound() = default;
PetrolBombRound::~PetrolBombRound() = default;

void PetrolBombRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponPetrolBomb);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  SetSilentExplosion(true);
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, kMiscDefaultThrow, audio ? audio->FindBank("Misc") : 0, false, this);
  SetFlightSound(sound);
  // Gives up the local reference once the sound has been handed over; Create may have left the
  // pointer null.
  if (sound) sound->Release();
}

void PetrolBombRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                 bool isSubround) {
  ResetExplosionEffect("Explosion");
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
}

void PetrolBombRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  // A simulated flight makes no impact sound but still goes through the base collision.
  if (!HasFlag(kSimulated))
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kMiscPetrolBombImpact);
  ProjectileRound::OnCollision(other, velocity);
}

void PetrolBombRound::HitWater(float waterLevel) {
  Round::HitWater(waterLevel);
  // Read after the base has handled the splash, so the test uses the velocity that this leaves.
  // With (30, -10), 30 exceeds 1.5 * 10 and vy becomes 10; with (10, -10), 10 does not exceed 15
  // and the bomb keeps going down.
  XVector3 v = m_Velocity;
  // A shallow hit skips off the surface; a vertical one (vy 0 with vx 0) does not.
  if (std::fabs(v.x) > kSkipSlope * std::fabs(v.y)) v.y = -v.y;
  SetVelocity(v.x, v.y, v.z);
}
