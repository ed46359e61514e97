// The baseball bat: on its first update after launch it knocks every Vunk, barrel, mine and
// sentry gun in front of the batter (within 7 units of its height) away along the aim with the
// full push and the full damage; the round goes back to the pool 1000 ms after the swing began.
//
// Snapshot block (193 bytes): swung u8, 3 padding bytes, finish time u32, then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/DirectFireRound.h"

class BaseballBatRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(BaseballBatRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 8;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  static constexpr float kHeightReach = 7.0f;
  // The kinds that are hit: Vunks, barrels, phantom Vunks, mines, sentry guns.
  static constexpr uint32_t kHitTypes = 2 | 16 | 64 | 128 | 512;
  // ms from the launch to the finish.
  static constexpr uint32_t kSwingTime = 1000;

  BaseballBatRound();
  ~BaseballBatRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

  bool HasSwung() const { return m_Swung != 0; }
  uint32_t GetFinishTime() const { return m_FinishTime; }

 private:
  void Swing();

  uint8_t m_Swung;
  uint32_t m_FinishTime;  // game ms; 0 none
};
