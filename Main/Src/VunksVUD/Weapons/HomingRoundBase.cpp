/*
 * Keeps the homing state that derived rounds act on: the start time, the target, the heading and
 * three flags. InitializeHoming clears it, LaunchHoming arms it for a flight, and FuseExpired ends
 * the homing without exploding the round. The same state is saved and restored ahead of the
 * projectile's own block.
 */
#include "VunksVUD/Weapons/HomingRoundBase.h"

#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

HomingRoundBase::HomingRoundBase()
    : m_HomingStart(0),
      m_Heading(0.0f),
      m_HomingTarget{0.0f, 0.0f, 0.0f},
      m_Homing(0),
      m_TakeHeading(1),
      m_HomingOver(0) {}

HomingRoundBase::~HomingRoundBase() = default;

void HomingRoundBase::InitializeHoming() {
  if (m_TrailEffect) m_TrailEffect->SetEffect("BazookaTrail");
  m_Flags &= ~kTrailOn;
  m_HomingStart = 0;
  m_Homing = 0;
  m_TakeHeading = 1;
  m_HomingOver = 0;
  m_Heading = 0.0f;
  m_LockOnSound = MakeMiscSound(this, kMiscLockOn, false);
  if (m_LockOnSound) m_LockOnSound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
}

void HomingRoundBase::LaunchHoming(uint32_t now, uint32_t fuseMs, uint32_t leadInMs) {
  m_FuseTime = now + fuseMs;
  m_HomingStart = now + leadInMs;
  m_Homing = 0;
  m_TakeHeading = 1;
  m_HomingOver = 0;
  // The target is copied before it is cleared, so this round keeps its point after the manager has
  // let go of it. Without a manager the previous target stays in place.
  if (WeaponMan* weapons = WeaponMan::GetInstance()) {
    m_HomingTarget = weapons->GetTarget();
    weapons->ClearTarget();
  }
}

void HomingRoundBase::FuseExpired(uint32_t) {
  m_Homing = 0;
  // Clearing m_Homing is not enough: this flag keeps a round whose start time has long passed from
  // beginning to home again.
  m_HomingOver = 1;
  m_GravityFactor = 1.0f;
  m_Flags &= ~kTrailOn;
  if (m_TrailEffect) {
    m_TrailEffect->SetPosition(XVector3{0.0f, 0.0f, 0.0f});
    if (!HasFlag(kSimulated)) m_TrailEffect->Stop(false, false);
  }
  if (m_LockOnSound) m_LockOnSound->Stop();
}

void HomingRoundBase::Detonate() {
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
}

uint32_t HomingRoundBase::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  // Order and widths must match RestoreFrom: 4 + 4 + 12 + 4 single bytes make the 24 of
  // kBlockSize.
  w.U32(m_HomingStart);
  w.F32(m_Heading);
  w.F32(m_HomingTarget.x);
  w.F32(m_HomingTarget.y);
  w.F32(m_HomingTarget.z);
  w.U8(m_Homing);
  w.U8(m_TakeHeading);
  w.U8(m_HomingOver);
  w.U8(kTaskFillByte);  // never written: what the task allocator left there
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t HomingRoundBase::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t start = r.U32();
  const float heading = r.F32();
  const XVector3 target{r.F32(), r.F32(), r.F32()};
  const uint8_t homing = r.U8(), take = r.U8(), over = r.U8();
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  // The values wait in locals until the base has accepted its part, so a refused snapshot leaves
  // the homing fields as they were.
  if (base == 0) return 0;
  m_HomingStart = start;
  m_Heading = heading;
  m_HomingTarget = target;
  m_Homing = homing;
  m_TakeHeading = take;
  m_HomingOver = over;
  return kBlockSize + base;
}

void HomingRoundBase::CustomSnapshot() {}
void HomingRoundBase::CustomRestore() {}
uint32_t HomingRoundBase::GetDataSize() { return kDataSize; }
