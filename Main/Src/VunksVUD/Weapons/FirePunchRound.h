// The fire punch: on its first update after launch it hits everything in its cone but crates,
// throwing each 45 degrees up in the punch's direction with the full push, and makes its Vunk
// rise; the Vunk ends the punch when its rise ends, when it is blasted or when it drowns (a
// computer player's trial ends at once).
//
// Snapshot block (186 bytes): punched u8, then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/DirectFireRound.h"

class FirePunchRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(FirePunchRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 1;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;

  FirePunchRound();
  ~FirePunchRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

  // The Vunk's rise has ended (or it was blasted, or it drowned): back to the pool.
  void End();

  bool HasPunched() const { return m_Punched != 0; }
  BaseParticleEffect* GetPunchEffect() const { return m_PunchEffect.Get(); }

 private:
  uint8_t m_Punched;
  ZelPtr<BaseParticleEffect> m_PunchEffect;
};
