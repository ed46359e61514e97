/*
 * Flies a rocket whose behaviour after touching water hangs on one byte, m_Skimmed. ResetRound
 * clears it, HitWater sets it for a flat entry and clears it for a steep one, and Detonate reads
 * it together with the water flag to tell a live rocket from a dud. The byte travels in the
 * snapshot ahead of the projectile's block, so a restored rocket keeps its fate.
 */
#include "VunksVUD/Weapons/BazookaRound.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(BazookaRound, "BazookaRound", CLSID_BazookaRound, &g_VunksVUDUnit, 0);
XEntityClass BazookaRound::s_Class(&s_BazookaRound_Record, ProjectileRound::StaticClass(), &ZelFactory<BazookaRound>);

namespace {
constexpr uint32_t kMiscRocketRelease = 44;
}  // namespace

BazookaRound::BazookaRound() : m_Skimmed(0) {}
BazookaRound::~BazookaRound() = default;

void BazookaRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponBazooka);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_TrailEffect) m_TrailEffect->SetEffect("BazookaTrail");
  m_Flags |= kTrailOn;
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, kMiscRocketRelease, audio ? audio->FindBank("Misc") : 0, false, this);
  SetFlightSound(sound);
  // Gives up the local reference from Create once the sound has been handed over. Create may leave
  // the pointer null, hence the test.
  if (sound) sound->Release();
  m_Skimmed = 0;
}

void BazookaRound::CleanUp() {
  SetFlightSound(nullptr);
  ProjectileRound::CleanUp();
}

void BazookaRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                              bool isSubround) {
  // The rocket says no "runaway" line, so its flags stay as they are; its flight is measured.
  Round::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  StartFlightTime(now);
  ResetExplosionEffect("Explosion");
  m_Skimmed = 0;
}

void BazookaRound::HitWater(float waterLevel) {
  Round::HitWater(waterLevel);
  const XVector3 v = m_Velocity;
  // The signs do not matter, only the slope. An entry at (30, -10) passes, as 30 > 15, and leaves
  // at (30, 10); one at (10, -10) fails, as 10 < 15, and sinks at (2, -0.2).
  if (std::fabs(v.x) > kSkimRatio * std::fabs(v.y)) {
    SetVelocity(v.x, -v.y, v.z);
    m_Skimmed = 1;
  } else {
    // Sinks slowly, out of the wind.
    if (!HasFlag(kSimulated) && m_TrailEffect) m_TrailEffect->DisarmLayerStarts();
    SetVelocity(0.2f * v.x, 0.02f * v.y, v.z);
    m_GravityFactor = 0.5f;
    m_WindFactor = 0.0f;
    m_Skimmed = 0;
  }
}

void BazookaRound::Detonate() {
  // A sunk rocket is a dud.
  if (HasFlag(kWaterHit) && !m_Skimmed) return;
  Round::Detonate();
}

uint32_t BazookaRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U8(m_Skimmed);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t BazookaRound::RestoreFrom(const uint8_t* in) {
  const uint8_t skimmed = in[0];
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  // m_Skimmed is written only after the base block was accepted, so a refused restore leaves it as
  // it was.
  if (base == 0) return 0;
  m_Skimmed = skimmed;
  return kBlockSize + base;
}

void BazookaRound::CustomSnapshot() {}
void BazookaRound::CustomRestore() {}
uint32_t BazookaRound::GetDataSize() { return kDataSize; }
