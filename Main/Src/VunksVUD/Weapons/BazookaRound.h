// The bazooka's rocket: flies straight with the wind, trails smoke and bursts on impact. In
// the water it skims off a shallow entry once and still explodes; a steep one sinks slowly and
// never explodes.
//
// Snapshot block (190 bytes): skimmed u8, then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class BazookaRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(BazookaRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 1;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  // A water entry flatter than this (|vx / vy|) skims off the surface.
  static constexpr float kSkimRatio = 1.5f;

  BazookaRound();
  ~BazookaRound() override;

  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void HitWater(float waterLevel) override;
  void Detonate() override;

  bool HasSkimmed() const { return m_Skimmed != 0; }

 private:
  uint8_t m_Skimmed;
};
