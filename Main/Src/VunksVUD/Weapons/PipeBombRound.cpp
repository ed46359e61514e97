/*
 * Adds a second explosion effect and one launch flag byte to the bouncing projectile. Initialize
 * creates the effect once and Detonate restarts it at the place of the burst, so the pooled object
 * reuses it from launch to launch. The flag travels in front of the base snapshot block.
 */
#include "VunksVUD/Weapons/PipeBombRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(PipeBombRound, "PipeBombRound", CLSID_PipeBombRound, &g_VunksVUDUnit, 0);
XEntityClass PipeBombRound::s_Class(&s_PipeBombRound_Record, ProjectileRound::StaticClass(), &ZelFactory<PipeBombRound>);

namespace {
// "SpamLauncherFire" of the "Misc" table.
constexpr uint32_t kMiscLauncherFire = 147;
}  // namespace

PipeBombRound::PipeBombRound() : m_LaunchFlag(0) {}
PipeBombRound::~PipeBombRound() = default;

void PipeBombRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponPipeBomb);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  m_Flags &= ~kTrailOn;
  SetFlightSound(MakeMiscSound(this, kMiscLauncherFire, false).Get());
  m_SecondEffect = MakeEffect(this, "PipeExplode", "second explosion effect");
  // Swaps the owner flag for the release flag and keeps the effect's other flags as they were.
  if (BaseParticleEffect* effect = m_SecondEffect.Get())
    effect->SetFlags((effect->GetFlags() & ~BaseParticleEffect::kFlagOwner) | BaseParticleEffect::kFlagRelease);
  m_LaunchFlag = 0;
}

void PipeBombRound::CleanUp() {
  SetFlightSound(nullptr);
  ProjectileRound::CleanUp();
}

void PipeBombRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                               bool isSubround) {
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_LaunchFlag = 0;
  ResetExplosionEffect("PipeExplode");
}

// Does not go through SinkInWater, so the bomb is not stopped and its gravity is not halved here.
void PipeBombRound::HitWater(float waterLevel) { Round::HitWater(waterLevel); }

void PipeBombRound::Detonate() {
  // FuseExpired in the base still calls Finish after this return, so a bomb that hit water ends
  // its flight without a burst.
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
  if (!HasFlag(kSimulated) && m_SecondEffect) {
    m_SecondEffect->SetPosition(m_Position);
    m_SecondEffect->Start(true, false);
  }
}

uint32_t PipeBombRound::SnapshotTo(uint8_t* out) {
  out[0] = m_LaunchFlag;
  return kBlockSize + ProjectileRound::SnapshotTo(out + kBlockSize);
}

uint32_t PipeBombRound::RestoreFrom(const uint8_t* in) {
  // Kept in a local until the base accepts its block: when the base returns 0, m_LaunchFlag stays
  // unchanged and the 0 is passed on. On success the result is 1 + 189 = 190 bytes.
  const uint8_t flag = in[0];
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_LaunchFlag = flag;
  return kBlockSize + base;
}

void PipeBombRound::CustomSnapshot() {}
void PipeBombRound::CustomRestore() {}
uint32_t PipeBombRound::GetDataSize() { return kDataSize; }
