// The prod: on its first update after launch it shoves, without damage, every Vunk, round, mine
// and sentry gun in front of the prodder and level with it (within 5 units of its height), and
// goes back to the pool. The prodder itself cannot be slid meanwhile.
//
// Snapshot block (186 bytes): prodded u8, then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/DirectFireRound.h"

class ProdRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(ProdRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 1;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  // How far above or below the prodder something is still prodded.
  static constexpr float kHeightReach = 5.0f;
  // The kinds that are prodded: Vunks, rounds, phantom Vunks, mines, sentry guns.
  static constexpr uint32_t kProddedTypes = 2 | 4 | 64 | 128 | 512;

  ProdRound();
  ~ProdRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

  bool HasProdded() const { return m_Prodded != 0; }

 private:
  uint8_t m_Prodded;
};
