// What the cluster bomb and the banana bomb share: a bouncing bomb whose fuse throws a bunch of
// sub-rounds of its own class upward from where it is before it explodes itself; a sub-round
// passes through everything on its first two ticks (the bunch starts at one point and flies
// apart first) and explodes on impact with the sub-round values. In the water neither
// explodes (they sink slowly), but the bomb's fuse still throws the bunch.
//
// Snapshot block (193 bytes): collision grace ticks u32, then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class WeaponMan;

class BunchBombRound : public ProjectileRound {
 public:
  static constexpr uint32_t kBlockSize = 4;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  // Ticks a new sub-round ignores its collisions; a restored grace above it is cut to it (it
  // only ever counts down from there).
  static constexpr uint32_t kGraceTicks = 2;

  // The pool's first free round of the class, where the bunch comes from.
  using TakeFree = Round* (WeaponMan::*)() const;
  explicit BunchBombRound(TakeFree takeFree);
  ~BunchBombRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void FuseExpired(uint32_t now) override;
  void HitWater(float waterLevel) override;
  void Detonate() override;

  uint32_t GetGraceTicks() const { return m_GraceTicks; }

 protected:
  // The projectile's set-up for the weapon: its round and sub-round meshes from the record,
  // the "Cluster" explosion and the throw sound.
  void InitializeBunch(int32_t weaponId);

 private:
  TakeFree m_TakeFree;
  uint32_t m_GraceTicks;
};
