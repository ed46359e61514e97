/*
 * Turns a launch into a single bat stroke. ResetRound clears the swung mark and sets the finish
 * time, the first active LogicUpdate calls Swing, and later updates wait for that time to call
 * Finish. Swing either pushes and damages what it finds or, in a simulated round, just writes it
 * to the test shot.
 */
#include "VunksVUD/Weapons/BaseballBatRound.h"

#include <cmath>

#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/World/BaseSound.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(BaseballBatRound, "BaseballBatRound", CLSID_BaseballBatRound, &g_VunksVUDUnit, 0);
XEntityClass BaseballBatRound::s_Class(&s_BaseballBatRound_Record, DirectFireRound::StaticClass(),
                                       &ZelFactory<BaseballBatRound>);

namespace {
constexpr uint32_t kMiscBatImpact = 81;
constexpr float kPi = 3.14159265f;
}  // namespace

BaseballBatRound::BaseballBatRound() : m_Swung(0), m_FinishTime(0) {}
BaseballBatRound::~BaseballBatRound() = default;

void BaseballBatRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponBaseballBat);
  m_Swung = 0;
  m_FinishTime = 0;
  SetFlightSound(MakeMiscSound(kMiscBatImpact, false).Get());
}

void BaseballBatRound::CleanUp() {
  DirectFireRound::CleanUp();
  SetFlightSound(nullptr);
}

void BaseballBatRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                  bool isSubround) {
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_Swung = 0;
  m_FinishTime = now + kSwingTime;
}

uint32_t BaseballBatRound::LogicUpdate(uint32_t timeMs) {
  DirectFireRound::LogicUpdate(timeMs);
  if (IsActive() && !m_Swung) Swing();
  // A round that ended before swinging leaves here. One that has swung goes on to the timer even
  // when it is no longer active.
  if (!IsActive() && !m_Swung) return 20;
  if (m_FinishTime != 0 && timeMs >= m_FinishTime) {
    Finish();
    // Zero means no finish is pending, so Finish is called once per launch. Launched at 5000, the
    // round finishes on the first update at or after 6000.
    m_FinishTime = 0;
  }
  return 20;
}

void BaseballBatRound::Swing() {
  // Marked before the early returns below, so a swing without a batter or parameters is not tried
  // again on the next update.
  m_Swung = 1;
  CollisionMan* collisions = CollisionMan::GetInstance();
  Vunk* batter = CurrentVunk();
  if (!collisions || !batter || !m_Params) return;
  uint32_t count = 0;
  CollidableEntity** near = collisions->FindEntitiesInRadius(m_Position, this, count, 0, m_Params->fMaxRange);
  const float b = batter->GetAim() * kPi / 180.0f;
  // The negated cosine and sine below turn this into the aim direction, mirrored in x when facing
  // left. With an aim of 30 degrees and a push of 10, the impulse is (8.66, 5, 0) facing right and
  // (-8.66, 5, 0) facing left.
  const float swing = batter->IsFacingRight() ? b + kPi : -b;
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, swing);
  const float push = m_Params->Round.fMaxPush;
  const XVector3 impulse{-c * push, -s * push, 0.0f};
  const int32_t damage = static_cast<int32_t>(m_Params->Round.fMaxDamage);
  for (uint32_t i = 0; i < count; ++i) {
    CollidableEntity* e = near[i];
    if (!e || e == batter || !IsInFrontOf(*batter, e->m_Position)) continue;
    if (!(e->GetCollisionType() & kHitTypes) || std::fabs(e->m_Position.y - batter->m_Position.y) > kHeightReach)
      continue;
    // A simulated swing records its hits for the test shot and moves or damages nobody.
    if (HasFlag(kSimulated)) {
      if (m_TestShot && i < ShotTestRecord::kMaxHits) {
        m_TestShot->hits[i] = e;
        m_TestShot->pushes[i] = impulse;
        m_TestShot->damages[i] = m_Params->Round.fMaxDamage;
      }
      continue;
    }
    if (Vunk* vunk = dynamic_cast<Vunk*>(e))
      vunk->Blast(impulse, true);
    else
      e->ApplyImpulse(impulse);
    e->AddPendingDamage(damage);
  }
}

uint32_t BaseballBatRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U8(m_Swung);
  w.Zeros(3);
  w.U32(m_FinishTime);
  // Continues with Round's block directly, in keeping with kDataSize. RestoreFrom must read the
  // same order and sizes.
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t BaseballBatRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint8_t swung = r.U8();
  r.Skip(3);
  const uint32_t finish = r.U32();
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  // The own fields are assigned only after both blocks were accepted, so a refusal returns 0 and
  // leaves them unchanged.
  if (!r.Ok() || base == 0) return 0;
  m_Swung = swung;
  m_FinishTime = finish;
  return kBlockSize + base;
}

void BaseballBatRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  Round::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void BaseballBatRound::CustomSnapshot() {}
void BaseballBatRound::CustomRestore() {}
uint32_t BaseballBatRound::GetDataSize() { return kDataSize; }
