// The holy hand grenade: thrown with a trail, it bounces until it comes to rest, sings, and
// detonates 2000 ms after it first came to rest (wherever it has been pushed since) with a big
// explosion and a star burst; the round finishes when the star clip has run out. A non-zero
// "Round Fuse Time" detonates it at once when it runs out. In the water it never detonates.
//
// Snapshot block (197 bytes): countdown end u32, exploded u8, three bytes of task fill (0xFA),
// then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class BaseSound;

class HolyHandGrenadeRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(HolyHandGrenadeRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 8;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  // Game ms from coming to rest to the detonation.
  static constexpr uint32_t kCountdownMs = 2000;
  static constexpr int32_t kStarSceneBin = 11;

  HolyHandGrenadeRound();
  ~HolyHandGrenadeRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // Never a sub-round.
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  // Round's splash only.
  void HitWater(float waterLevel) override;
  void Detonate() override;

  uint32_t GetCountdownEnd() const { return m_CountdownEnd; }
  bool HasExploded() const { return m_Exploded != 0; }
  BaseMesh* GetStarMesh() const { return m_StarMesh.Get(); }
  BaseSound* GetChoirSound() const { return m_ChoirSound.Get(); }

 private:
  uint32_t m_CountdownEnd;  // game ms; 0 none
  uint8_t m_Exploded;
  ZelPtr<BaseMesh> m_StarMesh;
  ZelPtr<BaseSound> m_ChoirSound;
};
