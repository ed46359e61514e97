/*
 * Fires a single instant shot and then keeps the round alive for a set delay before finishing it.
 * ResetRound clears the fired marks and readies the effects, the first LogicUpdate calls Blast,
 * and later ticks wait for the finish time that Blast sets. A simulated shot only scores its
 * explosion and shows no effects. The fired mark and the finish time go into the snapshot, so a
 * restored round neither shoots twice nor loses its delay.
 */
#include "VunksVUD/Weapons/ShotgunRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(ShotgunRound, "ShotgunRound", CLSID_ShotgunRound, &g_VunksVUDUnit, 0);
XEntityClass ShotgunRound::s_Class(&s_ShotgunRound_Record, DirectFireRound::StaticClass(), &ZelFactory<ShotgunRound>);

namespace {
constexpr uint32_t kMiscShotgunFire = 48;
constexpr uint32_t kMiscShotgunReload = 49;
constexpr float kHalfPi = 1.57079633f;
}  // namespace

ShotgunRound::ShotgunRound() : m_Fired(0), m_JustFired(0), m_FinishTime(0) {}
ShotgunRound::~ShotgunRound() = default;

void ShotgunRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponShotgun);
  m_Fired = m_JustFired = 0;
  m_FinishTime = 0;
  m_HitEffect = MakeEffect("ShotgunHit", "hit effect");
  m_MuzzleEffect = MakeEffect("ShotgunShoot", "muzzle effect");
  // The two effects keep their emitters between the shots.
  for (BaseParticleEffect* e : {m_HitEffect.Get(), m_MuzzleEffect.Get()})
    if (e) e->SetFlags(e->GetFlags() & ~BaseParticleEffect::kFlagRelease);
  SetFlightSound(MakeMiscSound(kMiscShotgunFire, false).Get());
  m_ReloadSound = MakeMiscSound(kMiscShotgunReload, false);
}

void ShotgunRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                              bool isSubround) {
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  // A mark left over from an earlier launch would make LogicUpdate skip the blast.
  m_Fired = m_JustFired = 0;
  m_FinishTime = 0;
  if (HasFlag(kSimulated)) return;
  // The emitters exist from the launch on and wait to be armed.
  for (BaseParticleEffect* e : {m_HitEffect.Get(), m_MuzzleEffect.Get()})
    if (e) {
      e->SetCurrentTime(now);
      e->Start(false, false);
    }
}

uint32_t ShotgunRound::LogicUpdate(uint32_t timeMs) {
  DirectFireRound::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  // The shot falls on the first active tick after the launch, and m_Fired keeps later ticks from
  // repeating it.
  if (!m_Fired) {
    Blast(timeMs);
    return 20;
  }
  // Stays set from the blast until the next tick, so it marks just that one interval.
  m_JustFired = 0;
  if (timeMs < m_FinishTime) return 20;
  if (!HasFlag(kSimulated)) {
    for (BaseParticleEffect* e : {m_HitEffect.Get(), m_MuzzleEffect.Get()})
      if (e) e->Stop(false, false);
    const WeaponMan* weapons = WeaponMan::GetInstance();
    const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
    const Vunk* firer = CurrentVunk();
    const bool hurt = firer && (firer->GetFlagsA() & Vunk::kFlagEndTurn);
    // The reload is heard only if the held weapon has shots left and the current Vunk is not
    // flagged to end its turn. Any count other than zero passes.
    if (held && held->GetShotsLeft() != 0 && !hurt && m_ReloadSound) m_ReloadSound->Play();
  }
  Finish();
  return 20;
}

// Radii, push and landscape cut come from the weapon's block, but the damage limits are this
// class's constants and the inner damage radius is halved: 10 in the block becomes 5 here.
ExplosionData ShotgunRound::MakeHitExplosion(const XVector3& hit) const {
  const WeaponData::RoundData_t& block = GetBlock();
  ExplosionData record;
  record.fOuterRadiusDamage = block.fOuterRadiusDamage;
  record.fInnerRadiusDamage = block.fInnerRadiusDamage * 0.5f;
  record.fMaxDamage = kHitMaxDamage;
  record.fMinDamage = kHitMinDamage;
  record.fOuterRadiusPush = block.fOuterRadiusPush;
  record.fInnerRadiusPush = block.fInnerRadiusPush;
  record.fMaxPush = block.fMaxPush;
  record.fMinPush = block.fMinPush;
  record.fRadiusLandscapeCut = block.fRadiusLandscapeCut;
  record.fPosX = hit.x;
  record.fPosY = hit.y;
  record.fPushSpeedLimit = 0.0f;
  record.iMaxDamageCap = kHitDamageCap;
  record.eSource = SourceRound;
  return record;
}

void ShotgunRound::Blast(uint32_t now) {
  // Entities in range are dealt with first and apart from the ray below, so they can be hurt even
  // when the ray strikes nothing.
  if (FindTargets(0) > 0) DamageEntitiesInRange(kLift);

  const float a = m_Rotation.z;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, a);
  const float range = m_Params ? m_Params->fMaxRange : 0.0f;
  // The far end of the ray; angle 0 points towards negative x, and the horizontal part is scaled
  // by kHorizontalReach. Without parameters the range is zero and the test below lets no explosion
  // through.
  XVector3 hit{m_Position.x - kHorizontalReach * c * range, m_Position.y - s * range, m_Position.z};
  CollisionMan* collisions = CollisionMan::GetInstance();
  const bool struck = collisions && collisions->TestSegment(m_Position, hit, CurrentVunk(), kRayMask, nullptr);
  if (struck && m_Params) {
    const ExplosionData record = MakeHitExplosion(hit);
    // A test shot must leave the world as it is, so the explosion is scored rather than added.
    if (HasFlag(kSimulated)) {
      ScoreTestExplosion(record);
    } else {
      if (ExplosionMan* explosions = ExplosionMan::GetInstance()) explosions->AddExplosion(&record, this);
      ArmEffectAt(m_HitEffect.Get(), hit);
    }
  }
  if (!HasFlag(kSimulated) && m_MuzzleEffect) {
    m_MuzzleEffect->SetDirection(XVector3{m_Rotation.x, m_Rotation.y, m_Rotation.z + kHalfPi});
    // Uses the same horizontal scale as the ray, which puts the muzzle effect on the ray's line.
    ArmEffectAt(m_MuzzleEffect.Get(), XVector3{m_Position.x - kHorizontalReach * kMuzzleDistance * c,
                                               m_Position.y - kMuzzleDistance * s, m_Position.z});
  }
  // Set whether or not anything was struck, so a miss also runs out its delay and finishes.
  m_Fired = m_JustFired = 1;
  m_FinishTime = now + kFinishDelay;
}

uint32_t ShotgunRound::SnapshotTo(uint8_t* out) {
  // Two marks, two fill bytes and the time make 8 bytes, with the Round block right behind.
  // RestoreFrom reads in the same order and steps over kBlockSize, so a new field has to be added
  // in both and in that size.
  SnapshotWriter w(out);
  w.U8(m_Fired);
  w.U8(m_JustFired);
  w.Zeros(2);
  w.U32(m_FinishTime);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t ShotgunRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint8_t fired = r.U8(), justFired = r.U8();
  r.Skip(2);
  const uint32_t finish = r.U32();
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  // This class's fields are written only once both its own block and the Round block have been
  // read successfully.
  if (!r.Ok() || base == 0) return 0;
  m_Fired = fired;
  m_JustFired = justFired;
  m_FinishTime = finish;
  return kBlockSize + base;
}

void ShotgunRound::CustomSnapshot() {}
void ShotgunRound::CustomRestore() {}
uint32_t ShotgunRound::GetDataSize() { return kDataSize; }
