/*
 * Burns a tunnel at a point that is handed to it from outside. ResetRound launches the torch
 * without cutting; SetCutPosition then sets m_Cutting, and only from there on does LogicUpdate
 * carve the land, push the bodies near the tip and hurt them at intervals held by
 * m_DamageCooldown. Stop silences the sound and ends the round. m_Cutting and m_DamageCooldown are
 * the state this class adds to the snapshot, ahead of the Round block.
 */
#include "VunksVUD/Weapons/BlowTorchRound.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(BlowTorchRound, "BlowTorchRound", CLSID_BlowTorchRound, &g_VunksVUDUnit, 0);
XEntityClass BlowTorchRound::s_Class(&s_BlowTorchRound_Record, DirectFireRound::StaticClass(),
                                     &ZelFactory<BlowTorchRound>);

namespace {
constexpr uint32_t kMiscTorch = 2;
}  // namespace

BlowTorchRound::BlowTorchRound() : m_Cutting(0), m_DamageCooldown(0) {}
BlowTorchRound::~BlowTorchRound() = default;

void BlowTorchRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponBlowTorch);
  m_Cutting = 0;
  m_DamageCooldown = 0;
  m_TorchSound = MakeMiscSound(kMiscTorch, true);
  if (m_TorchSound) m_TorchSound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
}

void BlowTorchRound::CleanUp() {
  m_TorchSound = nullptr;
  DirectFireRound::CleanUp();
}

void BlowTorchRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                bool isSubround) {
  m_DamageCooldown = 0;
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  // A computer player's trial changes neither the Vunk's state nor the match's tallies.
  if (!HasFlag(kSimulated)) {
    if (Vunk* vunk = CurrentVunk()) vunk->StartBlowTorch();
    if (m_TorchSound) m_TorchSound->Play();
    if (StatsMan* stats = StatsMan::GetInstance()) {
      stats->AddUtilityPoints(kUtilityPoints);
      stats->AddPassivePoints(kPassivePoints);
    }
  }
  // A fresh launch does not cut: LogicUpdate returns early until SetCutPosition has supplied a tip
  // position, so no land is carved at the start position.
  m_Cutting = 0;
}

void BlowTorchRound::SetCutPosition(const XVector3& position) {
  m_Cutting = 1;
  SetPosition(position, true);
}

void BlowTorchRound::Stop() {
  if (m_TorchSound && m_TorchSound->IsPlaying()) m_TorchSound->Stop();
  Finish();
}

float BlowTorchRound::GetCutRadius() const {
  return CurrentVunk() ? VunkClassMan::GetCurrentVunkClassParam(VunkClassMan::kBlowTourchCutOutRadius) : 0.0f;
}

uint32_t BlowTorchRound::LogicUpdate(uint32_t timeMs) {
  // The Vunk moves the torch; it does not follow the held weapon.
  Round::LogicUpdate(timeMs);
  if (!IsActive() || !m_Cutting || !m_Params) return 20;

  if (BaseLandscape* land = CollisionMan::GetLand()) land->Explode(m_Position.x, m_Position.y, GetCutRadius(), false);
  CollisionMan* collisions = CollisionMan::GetInstance();
  uint32_t count = 0;
  CollidableEntity** touched =
      collisions ? collisions->FindEntitiesInRadius(m_Position, this, count, 0, kTouchRadius) : nullptr;

  int32_t damage = static_cast<int32_t>(m_Params->Round.fMaxDamage);
  int32_t cap = m_Params->iMaxDamageCap;
  if (CardsMan* cards = CardsMan::GetInstance()) {
    // Damage and cap go through the cards in two separate passes, both before the loop, so the
    // bodies touched in one tick share the same figures.
    cards->ForEachInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(-1)) card.ApplyExcavateDamageMod(damage);
    });
    cards->ForEachInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(-1)) card.ApplyExcavateDamageMod(cap);
    });
  }

  // Read once before the loop, because the first body hurt sets m_DamageCooldown again; testing
  // the field inside would spare the others touched in the same tick. With a delay of 5 the field
  // is set to 5 and lowered to 4 in this tick, reaches 0 four ticks later, and the torch hurts
  // again on the fifth.
  const bool hurts = m_DamageCooldown == 0;
  const Vunk* current = CurrentVunk();
  for (uint32_t k = 0; k < count; ++k) {
    CollidableEntity* e = touched[k];
    if (!e || e == current) continue;
    if (e->GetCollisionType() == CollisionRecord::kTypeCrate) {
      e->SetAtRest(false);  // woken only
      continue;
    }
    const XVector3 d{e->m_Position.x - m_Position.x, e->m_Position.y - m_Position.y, e->m_Position.z - m_Position.z};
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A body right on the tip has no direction to be pushed in.
    const float scale = distance > DirectFireRound::kMinDistance ? m_Params->Round.fMaxPush / distance : 0.0f;
    // The push has the length fMaxPush at any distance above the minimum: with fMaxPush 3 and a
    // body 1.5 above the tip, scale is 2 and the push is (0, 3, 0).
    const XVector3 push{d.x * scale, d.y * scale, d.z * scale};
    if (HasFlag(kSimulated)) {
      // A trial only notes the hit, with the damage before the cap; the bound on k keeps the
      // writes inside the record's arrays.
      if (m_TestShot && k < ShotTestRecord::kMaxHits) {
        m_TestShot->hits[k] = e;
        m_TestShot->pushes[k] = push;
        m_TestShot->damages[k] = static_cast<float>(damage);
      }
      continue;
    }
    Vunk* vunk = e->GetCollisionType() == CollisionRecord::kTypeVunk ? dynamic_cast<Vunk*>(e) : nullptr;
    if (vunk)
      vunk->Blast(push, true);
    else
      e->ApplyImpulse(push);
    if (hurts) {
      m_DamageCooldown = m_Params->iDamageDelay;
      const int32_t given = CappedDamage(e->GetPendingDamage(), damage, cap);
      // A capped result of 0 or less is passed on only if it equals the damage itself, that is,
      // when the cap took nothing away.
      if (given > 0 || given == damage) e->AddPendingDamage(given);
    }
  }
  if (m_DamageCooldown > 0) --m_DamageCooldown;
  return 20;
}

uint32_t BlowTorchRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U8(m_Cutting);
  w.Zeros(3);
  w.I32(m_DamageCooldown);
  // The base block is Round's and not DirectFireRound's, which is also what kDataSize counts;
  // RestoreFrom has to read the same one.
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t BlowTorchRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint8_t cutting = r.U8();
  r.Skip(3);
  const int32_t cooldown = r.I32();
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (!r.Ok() || base == 0) return 0;
  // The two fields are taken over only once both this block and the Round block have been read.
  m_Cutting = cutting;
  m_DamageCooldown = cooldown;
  return kBlockSize + base;
}

void BlowTorchRound::CustomSnapshot() {}
void BlowTorchRound::CustomRestore() {}
uint32_t BlowTorchRound::GetDataSize() { return kDataSize; }
