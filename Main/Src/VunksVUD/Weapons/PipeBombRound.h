// The pipe bomb: a bouncing bomb fired from a launcher, several to a shot, each going off on
// its own fuse with a second "PipeExplode" effect where it bursts. In the water it never
// explodes.
//
// Snapshot block (190 bytes): launch flag u8, then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseParticleEffect;

class PipeBombRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(PipeBombRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 1;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;

  PipeBombRound();
  ~PipeBombRound() override;

  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  // Round's splash only.
  void HitWater(float waterLevel) override;
  void Detonate() override;

  BaseParticleEffect* GetSecondEffect() const { return m_SecondEffect.Get(); }

 private:
  uint8_t m_LaunchFlag;  // cleared by every launch
  ZelPtr<BaseParticleEffect> m_SecondEffect;
};
