// The blow torch: the round a Vunk carries at its torch tip while it burns a tunnel. Once the
// Vunk has placed the tip, every tick it carves the land, pushes whatever touches it and, every
// "DamageDelay" ticks, hurts it. The torch hisses from launch to the end of the use.
//
// Snapshot block (193 bytes): cutting u8 and 3 padding bytes, damage cooldown i32, then the
// Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/DirectFireRound.h"

class BlowTorchRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(BlowTorchRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 8;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  // Bodies within this distance of the tip are touched by the flame.
  static constexpr float kTouchRadius = 2.0f;
  // What a launch adds to the turn's two action tallies.
  static constexpr uint32_t kUtilityPoints = 5;
  static constexpr uint32_t kPassivePoints = 3;

  BlowTorchRound();
  ~BlowTorchRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

  // The Vunk places the tip here every tick of its torch state; from the first call on the
  // torch cuts.
  void SetCutPosition(const XVector3& position);
  // The use is over (or the Vunk was blasted): the hiss stops and the round goes back.
  void Stop();
  // The current Vunk's class's tunnel radius (0 without a current Vunk).
  float GetCutRadius() const;

  bool IsCutting() const { return m_Cutting != 0; }
  int32_t GetDamageCooldown() const { return m_DamageCooldown; }
  BaseSound* GetTorchSound() const { return m_TorchSound.Get(); }

 private:
  uint8_t m_Cutting;
  int32_t m_DamageCooldown;  // ticks until the torch may hurt again
  ZelPtr<BaseSound> m_TorchSound;
};
