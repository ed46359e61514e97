/*
 * Spends a prod in a single logic update: it gathers the entities within range of the round,
 * filters them against the prodder, shoves those that pass and finishes the round. A simulated
 * prod runs the same search and filters but writes what it would hit to the test record.
 * m_Prodded, cleared at every launch and saved in the snapshot, keeps a later update from prodding
 * again.
 */
#include "VunksVUD/Weapons/ProdRound.h"

#include <cmath>

#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponMan.h"

ZEL_CLASS_RECORD(ProdRound, "ProdRound", CLSID_ProdRound, &g_VunksVUDUnit, 0);
XEntityClass ProdRound::s_Class(&s_ProdRound_Record, DirectFireRound::StaticClass(), &ZelFactory<ProdRound>);

namespace {
constexpr uint32_t kMiscProd = 80;
}  // namespace

ProdRound::ProdRound() : m_Prodded(0) {}
ProdRound::~ProdRound() = default;

void ProdRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponProd);
  m_Prodded = 0;
}

void ProdRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                           bool isSubround) {
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_Prodded = 0;
}

uint32_t ProdRound::LogicUpdate(uint32_t timeMs) {
  DirectFireRound::LogicUpdate(timeMs);
  if (!IsActive() || m_Prodded || !m_Params) return 20;
  CollisionMan* collisions = CollisionMan::GetInstance();
  Vunk* prodder = CurrentVunk();
  // Stays 0 when there is no collision manager, so the loop below does not touch the null array.
  uint32_t count = 0;
  CollidableEntity** near =
      collisions ? collisions->FindEntitiesInRadius(m_Position, this, count, 0, m_Params->fMaxRange) : nullptr;
  if (prodder) {
    prodder->SetLandingFlag(true);  // a prodder is not slid away by its own prod
    // Worked out once, so every target of this prod gets the same push.
    const XVector3 impulse = ShoveImpulse(*prodder, m_Params->Round.fMaxPush);
    bool sounded = false;
    for (uint32_t i = 0; i < count; ++i) {
      CollidableEntity* e = near[i];
      if (!e || e == prodder || !IsInFrontOf(*prodder, e->m_Position)) continue;
      const uint32_t type = e->GetCollisionType();
      // The radius search is centred on the round, but height is measured from the prodder: with
      // the prodder at y 100, a mine at 105 is shoved and one at 105.5 is not.
      if (!(type & kProddedTypes) || std::fabs(e->m_Position.y - prodder->m_Position.y) > kHeightReach) continue;
      // A trial prod must not move anything, so it records the target with zero damage and goes
      // on.
      if (HasFlag(kSimulated)) {
        if (m_TestShot) {
          m_TestShot->hits[0] = e;
          m_TestShot->pushes[0] = impulse;
          m_TestShot->damages[0] = 0.0f;
        }
        continue;
      }
      Vunk* vunk = type & (CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk) ? dynamic_cast<Vunk*>(e)
                                                                                           : nullptr;
      if (vunk)
        vunk->Blast(impulse, true);
      else
        e->ApplyImpulse(impulse);
      // One sound serves the whole prod, however many targets it shoves.
      if (!sounded)
        if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kMiscProd);
      sounded = true;
    }
  }
  // Set even when nothing was in reach or there is no current Vunk: the prod is used up either
  // way.
  m_Prodded = 1;
  Finish();
  return 20;
}

uint32_t ProdRound::SnapshotTo(uint8_t* out) {
  out[0] = m_Prodded;
  // Calls Round directly, passing over DirectFireRound, to match kDataSize: 1 + 185 = 186 bytes.
  // RestoreFrom must read the same layout.
  return kBlockSize + Round::SnapshotTo(out + kBlockSize);
}

uint32_t ProdRound::RestoreFrom(const uint8_t* in) {
  const uint8_t prodded = in[0];
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_Prodded = prodded;
  return kBlockSize + base;
}

void ProdRound::CustomSnapshot() {}
void ProdRound::CustomRestore() {}
uint32_t ProdRound::GetDataSize() { return kDataSize; }
