// The uzi's burst: 25 bullets from one launch, one every "DamageDelay" ticks, each turned at
// random within the weapon's spread. A bullet hurts and knocks back what stands in its cone,
// cuts a small hole where its centre ray meets land or a body and ricochets back onto a firer
// standing within 4 units of that point. Any Vunk but the phantom taking damage ends the burst.
//
// Snapshot block (193 bytes): bullets left i32, tick counter u8, 3 padding bytes, then the
// Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/DirectFireRound.h"

class UziRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(UziRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 8;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  static constexpr int32_t kBulletsPerBurst = 25;
  // Each bullet's extra upward push, as a share of its push.
  static constexpr float kLift = 3.0f;
  static constexpr float kHoleRadius = 2.0f;
  // A hit this near the firer (squared distance) ricochets onto it.
  static constexpr float kRicochetReach2 = 16.0f;
  // The ticks between bullets are a one-byte count: "DamageDelay" is taken within these.
  static constexpr int32_t kMinDelay = 1, kMaxDelay = 255;

  UziRound();
  ~UziRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Activate() override;
  void Deactivate() override;

  // The burst stops at the next bullet time.
  void EndBurst() { m_BulletsLeft = 0; }
  int32_t GetBulletsLeft() const { return m_BulletsLeft; }
  uint8_t GetTickCounter() const { return m_TickCounter; }
  // Ticks between bullets: "DamageDelay" within 1-255 (logged when outside with log set).
  int32_t GetBulletDelay(bool log) const;
  BaseParticleEffect* GetHitEffect() const { return m_HitEffect.Get(); }
  BaseParticleEffect* GetMuzzleEffect() const { return m_MuzzleEffect.Get(); }

 private:
  void FireBullet();
  float SimulatedCreatureDamage() const;
  // Whether a trial's last bullet was fired from here along this line with the round kept
  // switched on since (see m_TrialSight).
  bool SeesAsLastTrialBullet(const XVector3& from, float angle) const;

  // What a computer player's trial bullet found: its targets (the target list itself stays
  // filled) and where its centre ray struck. A trial's bullets fly from one place along one
  // line (no spread), and while the test-shot stepper keeps the round switched on from step to
  // step nothing else in the world moves, so the next bullet finds the same; switching the
  // round on or off, a new launch or a restored snapshot forgets it.
  struct TrialSight {
    bool valid = false;
    bool struck = false;
    XVector3 from{0.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    uint32_t targets = 0;
    XVector3 hit{0.0f, 0.0f, 0.0f};
  };

  int32_t m_BulletsLeft;
  uint8_t m_TickCounter;  // ticks since the last bullet
  ZelPtr<BaseParticleEffect> m_HitEffect;
  ZelPtr<BaseParticleEffect> m_MuzzleEffect;
  TrialSight m_TrialSight;
};
