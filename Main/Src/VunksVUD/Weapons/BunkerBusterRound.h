// The bunker buster: dropped nose first above the target, it falls without bouncing; on
// destructible land it drills, cutting a hole of radius 4 every tick and moving on through the
// land at the drilling speed along its nose (which electromagnets bend by at most pi/250 a
// tick). Out of the land it falls again and drills the next land it meets with the ticks it
// has left. It explodes on anything else, when its drilling ticks are used up, or 16 s after
// its launch.
//
// Snapshot block (233 bytes): stage u32 (0 none, 1 falling, 2 drilling), drill ticks left i32,
// timeout u32 (game ms), drill direction 3 x f32, 12 reserved bytes, a reserved u8 and 3
// padding bytes, a reserved u32, then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseParticleEffect;
class BaseSound;

class BunkerBusterRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(BunkerBusterRound, XEntityClass)

 public:
  enum Stage : uint32_t { kStageNone = 0, kStageFalling = 1, kStageDrilling = 2 };
  static constexpr uint32_t kBlockSize = 44;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  static constexpr uint32_t kTimeoutMs = 16000;
  static constexpr float kHoleRadius = 4.0f;
  // The most the nose turns in a tick of drilling.
  static constexpr float kMaxTurn = 0.012566371f;
  // How far ahead of the round the drill effect stands.
  static constexpr float kEffectLead = 6.0f;
  // Half the height of the box below the round that must be clear for it to come out.
  static constexpr float kExitHalfHeight = 2.5f;

  BunkerBusterRound();
  ~BunkerBusterRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A stage outside 0..2 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  void Detonate() override;

  uint32_t GetStage() const { return m_Stage; }
  int32_t GetDrillTicksLeft() const { return m_DrillTicksLeft; }
  uint32_t GetTimeout() const { return m_Timeout; }
  const XVector3& GetDrillDirection() const { return m_DrillDirection; }
  BaseParticleEffect* GetDrillEffect() const { return m_DrillEffect.Get(); }
  BaseSound* GetFallSound() const { return m_FallSound.Get(); }
  BaseSound* GetDrillSound() const { return m_DrillSound.Get(); }

 private:
  void DrillStep();
  void CheckDrillExit();
  void PointDrillAlong(float angle);

  uint32_t m_Stage;
  int32_t m_DrillTicksLeft;
  uint32_t m_Timeout;
  XVector3 m_DrillDirection;
  XVector3 m_Reserved;
  uint8_t m_ReservedByte;
  uint32_t m_ReservedWord;
  ZelPtr<BaseParticleEffect> m_DrillEffect;
  ZelPtr<BaseSound> m_FallSound;
  ZelPtr<BaseSound> m_DrillSound;
};
