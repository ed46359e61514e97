#include "VunksVUD/Weapons/ClusterRound.h"

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(ClusterRound, "ClusterRound", CLSID_ClusterRound, &g_VunksVUDUnit, 0);
XEntityClass ClusterRound::s_Class(&s_ClusterRound_Record, ProjectileRound::StaticClass(), &ZelFactory<ClusterRound>);

namespace {
constexpr uint32_t kMiscDefaultThrow = 170;
}  // namespace

ClusterRound::ClusterRound() : m_GraceTicks(0) {}
ClusterRound::~ClusterRound() = default;

void ClusterRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponClusterBomb);
  if (m_Params) {
    if (m_MainMesh) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
    if (m_SubroundMesh) m_SubroundMesh->SetMeshName(m_Params->Resources.sSubroundMesh.c_str());
  }
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, kMiscDefaultThrow, audio ? audio->FindBank("Misc") : 0, false, this);
  SetFlightSound(sound);
  if (sound) sound->Release();
  if (m_ExplosionEffect) m_ExplosionEffect->SetEffect("Cluster");
  m_GraceTicks = 0;
}

void ClusterRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                              bool isSubround) {
  m_GraceTicks = isSubround ? kGraceTicks : 0;
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  ResetExplosionEffect("Cluster");
}

uint32_t ClusterRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  if (m_GraceTicks > 0) --m_GraceTicks;
  return 20;
}

uint32_t ClusterRound::GraphicUpdate(uint32_t timeMs) {
  ProjectileRound::GraphicUpdate(timeMs);
  if (m_SubroundMesh && m_SubroundMesh->IsLoaded())
    if (XMeshInstance* instance = m_SubroundMesh->GetMeshInstance())
      instance->SetScale(kBombletMeshScale, kBombletMeshScale, kBombletMeshScale, false);
  return 0;
}

void ClusterRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  // A new bomblet passes through everything, the Vunk it started in too.
  if (m_GraceTicks != 0) return;
  ProjectileRound::OnCollision(other, velocity);
}

void ClusterRound::FuseExpired(uint32_t now) {
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (!HasFlag(kSubround) && !HasFlag(kSimulated) && m_Params && weapons) {
    uint32_t n = static_cast<uint32_t>(m_Params->iNumSubrounds);
    if (CardsMan* cards = CardsMan::GetInstance())
      cards->ForEachInPlay([&](BaseCard& card) {
        if (card.IsTeamModReceiver(-1)) card.ApplyNumSubRoundsMod(n);
      });
    // Cards may ask for more bomblets than the pool holds: a bomblet without a free round is
    // not launched, and not counted as out.
    for (uint32_t i = 0; i < n; ++i) {
      if (SetUpSubround(now, weapons->GetFreeClusterRound()))
        if (Weapon* held = weapons->GetCurrentWeapon()) held->AddRoundOut();
    }
  }
  ProjectileRound::FuseExpired(now);
}

void ClusterRound::HitWater(float waterLevel) { SinkInWater(waterLevel); }

void ClusterRound::Detonate() {
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
}

uint32_t ClusterRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_GraceTicks);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t ClusterRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t grace = r.U32();
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_GraceTicks = grace;
  return kBlockSize + base;
}

void ClusterRound::CustomSnapshot() {}
void ClusterRound::CustomRestore() {}
uint32_t ClusterRound::GetDataSize() { return kDataSize; }
