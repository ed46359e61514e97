// The cluster bomb and its bomblets (one class: a bomblet is a cluster round launched as a
// sub-round). The bomb bounces to its fuse and then scatters its bomblets upward from where it
// is before it bursts itself; a bomblet passes through everything on its first two ticks and
// bursts on impact with the sub-round values. In the water neither explodes, but the bomb's
// fuse still releases the bomblets.
//
// Snapshot block (193 bytes): grace ticks u32, then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class ClusterRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(ClusterRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 4;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  // Ticks a new bomblet ignores its collisions.
  static constexpr uint32_t kGraceTicks = 2;
  static constexpr float kBombletMeshScale = 2.6f;

  ClusterRound();
  ~ClusterRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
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

 private:
  uint32_t m_GraceTicks;
};
