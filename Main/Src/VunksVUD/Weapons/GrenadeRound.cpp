/*
 * Specialises a projectile with a throw sound and an explosion effect, and makes water disarm it.
 * HitWater starts the sinking, and Detonate later does nothing if the water flag is set, so the
 * two belong together.
 */
#include "VunksVUD/Weapons/GrenadeRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(GrenadeRound, "GrenadeRound", CLSID_GrenadeRound, &g_VunksVUDUnit, 0);
XEntityClass GrenadeRound::s_Class(&s_GrenadeRound_Record, ProjectileRound::StaticClass(), &ZelFactory<GrenadeRound>);

namespace {
constexpr uint32_t kMiscDefaultThrow = 170;
}  // namespace

GrenadeRound::GrenadeRound() = default;
GrenadeRound::~GrenadeRound() = default;

void GrenadeRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponGrenade);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* sound = nullptr;
  // A missing audio manager gives bank 0 here instead of a null access.
  BaseSound::Create(&sound, kMiscDefaultThrow, audio ? audio->FindBank("Misc") : 0, false, this);
  SetFlightSound(sound);
  // Gives back the reference from Create once SetFlightSound has had the pointer; the local must
  // not be used afterwards.
  if (sound) sound->Release();
}

void GrenadeRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                              bool isSubround) {
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  // Named again for each flight, after the base reset.
  ResetExplosionEffect("Explosion");
}

void GrenadeRound::HitWater(float waterLevel) { SinkInWater(waterLevel); }

void GrenadeRound::Detonate() {
  // A grenade in the water vanishes silently at its fuse.
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
}
