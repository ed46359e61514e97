/*
 * Runs a two-stage ending on top of the projectile: a countdown that begins at rest, then a star
 * animation that must play out before the round finishes. LogicUpdate moves through these stages
 * with m_CountdownEnd and m_Exploded, both of which are saved in the snapshot. Detonate freezes
 * and hides the grenade and starts the star, while LogicUpdate watches for the clip's end.
 * Simulated and sunken rounds load no star and so skip the second stage.
 */
#include "VunksVUD/Weapons/HolyHandGrenadeRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(HolyHandGrenadeRound, "HolyHandGrenadeRound", CLSID_HolyHandGrenadeRound, &g_VunksVUDUnit, 0);
XEntityClass HolyHandGrenadeRound::s_Class(&s_HolyHandGrenadeRound_Record, ProjectileRound::StaticClass(),
                                           &ZelFactory<HolyHandGrenadeRound>);

namespace {
// "holyhandhal" and "DefaultThrow" of the "Misc" table.
constexpr uint32_t kMiscChoir = 77;
constexpr uint32_t kMiscDefaultThrow = 170;
}  // namespace

HolyHandGrenadeRound::HolyHandGrenadeRound() : m_CountdownEnd(0), m_Exploded(0) {}
HolyHandGrenadeRound::~HolyHandGrenadeRound() = default;

void HolyHandGrenadeRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponHolyHandGrenade);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  m_StarMesh = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "star mesh", "Round"));
  if (m_StarMesh) m_StarMesh->SetMeshName("BigExpStar");
  m_ChoirSound = MakeMiscSound(this, kMiscChoir, false);
  // The temporary pointer lives until the end of this statement, so the sound is still held while
  // SetFlightSound takes it.
  SetFlightSound(MakeMiscSound(this, kMiscDefaultThrow, false).Get());
  if (m_TrailEffect) m_TrailEffect->SetEffect("BazookaTrail");
  m_Flags |= kTrailOn;
  m_CountdownEnd = 0;
  m_Exploded = 0;
}

void HolyHandGrenadeRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                      bool) {
  // The caller's sub-round flag is ignored and false is passed on.
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, false);
  m_CountdownEnd = 0;
  m_Exploded = 0;
}

uint32_t HolyHandGrenadeRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  // The count starts once, at the first rest; a push afterwards does not restart it.
  if (IsAtRest() && m_CountdownEnd == 0 && !m_Exploded) {
    if (!HasFlag(kSimulated) && !HasFlag(kWaterHit)) {
      if (m_ChoirSound) m_ChoirSound->Play();
      if (m_TrailEffect) m_TrailEffect->DisarmLayerStarts();
    }
    // Simulated and sunken rounds count as well; only the choir and the trail change are held
    // back. A first rest at 5000 sets 7000, and the first update at or after 7000 detonates.
    m_CountdownEnd = timeMs + kCountdownMs;
  }
  if (m_CountdownEnd != 0 && m_CountdownEnd <= timeMs) {
    // Cleared first, so the detonation is triggered once. Zero means that no count is running.
    m_CountdownEnd = 0;
    Detonate();
    // Set even when Detonate returned early because of the water; with no star loaded the round
    // then finishes in this same tick. It also keeps the rest forced by Detonate from starting a
    // new count.
    m_Exploded = 1;
  }
  if (m_Exploded) {
    // Hidden and at rest until the star clip has run out.
    if (!m_StarMesh || !m_StarMesh->IsLoaded()) {
      Finish();
    } else if (m_StarMesh->GetCurrentAnimation() == BaseMesh::kNoClip) {
      Finish();
      // Unloading makes IsLoaded false again, ready for the next flight.
      m_StarMesh->UnloadMesh();
    }
  }
  return 20;
}

void HolyHandGrenadeRound::HitWater(float waterLevel) { Round::HitWater(waterLevel); }

void HolyHandGrenadeRound::Detonate() {
  if (HasFlag(kWaterHit)) return;
  ResetExplosionEffect("BigExplosion");
  Round::Detonate();
  // The base detonation above also runs for a trial; the hiding, the stop and the star are for
  // real rounds only.
  if (HasFlag(kSimulated)) return;
  if (m_MainMesh)
    if (XMeshInstance* instance = m_MainMesh->GetMeshInstance()) instance->SetVisible(false);
  // The grenade must stay put while the star plays, because the round remains active until the
  // clip ends.
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetAtRest(true);
  if (BaseMesh* star = m_StarMesh.Get()) {
    // A star left loaded by a fuse detonation is loaded afresh.
    if (star->IsLoaded()) star->UnloadMesh();
    star->LoadMesh(kStarSceneBin);
    if (XMeshInstance* instance = star->GetMeshInstance())
      instance->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
    star->PlayAnimation(star->FindAnimation("bigexpstarclip"), false, 1.0f, 0.0f);
  }
}

uint32_t HolyHandGrenadeRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_CountdownEnd);
  w.U8(m_Exploded);
  // Never written: what the task allocator left there.
  for (int i = 0; i < 3; ++i) w.U8(kTaskFillByte);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t HolyHandGrenadeRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t end = r.U32();
  const uint8_t exploded = r.U8();
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  // Assigned only after the base has accepted its block, so a refused restore leaves both fields
  // unchanged.
  m_CountdownEnd = end;
  m_Exploded = exploded;
  return kBlockSize + base;
}

void HolyHandGrenadeRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  Round::CompareSnapshot(blockA + kDataSize, blockB + kDataSize);
}

void HolyHandGrenadeRound::CustomSnapshot() {}
void HolyHandGrenadeRound::CustomRestore() {}
uint32_t HolyHandGrenadeRound::GetDataSize() { return kDataSize; }
