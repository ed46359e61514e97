// The shotgun's blast: on its first update after launch it hurts and pushes what stands in its
// cone, blows a small hole where its centre ray meets land or a body, and 1000 ms later goes
// back to the pool, with the reload sound when the turn's second shot remains.
//
// Snapshot block (193 bytes): fired u8, just fired u8, 2 padding bytes, finish time u32, then
// the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/DirectFireRound.h"

class ShotgunRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(ShotgunRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 8;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  // The blast's extra upward push, as a share of each push.
  static constexpr float kLift = 0.75f;
  // The centre ray and the muzzle reach only this share of their length in x.
  static constexpr float kHorizontalReach = 0.85f;
  // Kinds the centre ray passes through: rounds, gravestones, phantom Vunks and mines.
  static constexpr uint32_t kRayMask = 228;
  // The explosion at the hit point.
  static constexpr float kHitMaxDamage = 5.0f, kHitMinDamage = 1.0f;
  static constexpr int32_t kHitDamageCap = 5;
  // ms from the blast to the round's finish.
  static constexpr uint32_t kFinishDelay = 1000;
  static constexpr float kMuzzleDistance = 8.0f;

  ShotgunRound();
  ~ShotgunRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

  // The small explosion the blast makes where its centre ray strikes.
  ExplosionData MakeHitExplosion(const XVector3& hit) const;

  bool HasFired() const { return m_Fired != 0; }
  // Set during the tick of the blast only: the held weapon's firing pose reads it.
  bool HasJustFired() const { return m_JustFired != 0; }
  uint32_t GetFinishTime() const { return m_FinishTime; }
  BaseParticleEffect* GetHitEffect() const { return m_HitEffect.Get(); }
  BaseParticleEffect* GetMuzzleEffect() const { return m_MuzzleEffect.Get(); }
  BaseSound* GetReloadSound() const { return m_ReloadSound.Get(); }

 private:
  void Blast(uint32_t now);

  uint8_t m_Fired;
  uint8_t m_JustFired;
  uint32_t m_FinishTime;  // game ms
  ZelPtr<BaseParticleEffect> m_HitEffect;
  ZelPtr<BaseParticleEffect> m_MuzzleEffect;
  ZelPtr<BaseSound> m_ReloadSound;
};
