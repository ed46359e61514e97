/*
 * Throws a bunch of sub-rounds when the bomb's fuse runs out, then lets the bomb end as an
 * ordinary projectile. Bomb and sub-rounds are of one class and are told apart by kSubround, which
 * decides who may throw a bunch. ResetRound gives a sub-round its grace ticks, LogicUpdate counts
 * them down, and OnCollision drops contacts until they are gone.
 */
#include "VunksVUD/Weapons/BunchBombRound.h"

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

// The derived class hands in the WeaponMan method that finds a free round of its own kind, so the
// fuse code here needs no knowledge of the class.
BunchBombRound::BunchBombRound(TakeFree takeFree) : m_TakeFree(takeFree), m_GraceTicks(0) {}
BunchBombRound::~BunchBombRound() = default;

namespace {
// "DefaultThrow" of the "Misc" table.
constexpr uint32_t kMiscDefaultThrow = 170;
}  // namespace

void BunchBombRound::InitializeBunch(int32_t weaponId) {
  ProjectileRound::Initialize();
  SetWeapon(weaponId);
  if (m_Params) {
    if (m_MainMesh) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
    if (m_SubroundMesh) m_SubroundMesh->SetMeshName(m_Params->Resources.sSubroundMesh.c_str());
  }
  SetFlightSound(MakeMiscSound(this, kMiscDefaultThrow, false).Get());
  if (m_ExplosionEffect) m_ExplosionEffect->SetEffect("Cluster");
  m_GraceTicks = 0;
}

void BunchBombRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                bool isSubround) {
  m_GraceTicks = isSubround ? kGraceTicks : 0;
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  ResetExplosionEffect("Cluster");
}

uint32_t BunchBombRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  // Lowered after the base update, so a new sub-round has 2 and then 1 during its first two
  // updates, and collides again from the third.
  if (m_GraceTicks > 0) --m_GraceTicks;
  return 20;
}

void BunchBombRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  // A new sub-round passes through everything, the Vunk it started in too.
  if (m_GraceTicks != 0) return;
  ProjectileRound::OnCollision(other, velocity);
}

void BunchBombRound::FuseExpired(uint32_t now) {
  WeaponMan* weapons = WeaponMan::GetInstance();
  // Sub-rounds must not throw again, or each bunch would start further ones; test shots launch
  // none either.
  if (!HasFlag(kSubround) && !HasFlag(kSimulated) && m_Params && weapons) {
    // The cards in play change this count one after another, each working on the result of the one
    // before.
    uint32_t n = static_cast<uint32_t>(m_Params->iNumSubrounds);
    if (CardsMan* cards = CardsMan::GetInstance())
      cards->ForEachInPlay([&](BaseCard& card) {
        if (card.IsTeamModReceiver(-1)) card.ApplyNumSubRoundsMod(n);
      });
    // Cards may ask for more than the pool holds: a sub-round without a free round is not
    // launched, and not counted as out.
    for (uint32_t i = 0; i < n; ++i) {
      // The pool is asked again for each sub-round, since the round just launched is no longer
      // free.
      if (SetUpSubround(now, (weapons->*m_TakeFree)()))
        if (Weapon* held = weapons->GetCurrentWeapon()) held->AddRoundOut();
    }
  }
  ProjectileRound::FuseExpired(now);
}

void BunchBombRound::HitWater(float waterLevel) { SinkInWater(waterLevel); }

void BunchBombRound::Detonate() {
  // A bomb or sub-round that has hit the water does not explode, though FuseExpired still throws
  // the bunch.
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
}

uint32_t BunchBombRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_GraceTicks);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t BunchBombRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t grace = r.U32();
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  // A grace above the limit is cut instead of refused: 7 becomes 2.
  m_GraceTicks = grace > kGraceTicks ? kGraceTicks : grace;
  return kBlockSize + base;
}

void BunchBombRound::CustomSnapshot() {}
void BunchBombRound::CustomRestore() {}
uint32_t BunchBombRound::GetDataSize() { return kDataSize; }
