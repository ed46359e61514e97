// The mine, one of the weapon manager's 64: dropped by a Vunk or placed on the land at the start
// of a match. It arms 3 s after it is laid, then watches for Vunks within the detection radius;
// one that comes near starts it ticking for its fuse, after which it explodes (a dud only
// fizzles and stays). A Vunk that touches it, or 901 ticks in a row without rest, set it off at
// once, once its arm sound has finished. While it moves it holds the turn, and once still it tilts
// to the ground beneath it.
//
// Snapshot block (221 bytes): state u32, placed u8, dud u8, 2 padding bytes, laid time u32,
// moving activity i32, unsettled ticks u32, reserved u8 and 3 padding bytes, moving ticks u32,
// fuse seconds f32, force trigger u8, settling u8, 2 padding bytes (the padding carries the
// task fill byte), then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"

class Vunk;

class MineRound : public Round {
  ZEL_DECLARE_CLASS(MineRound, XEntityClass)

 public:
  enum State : uint32_t { kStateIdle = 0, kStateArming = 1, kStateArmed = 2, kStateTicking = 3, kStateDud = 4 };
  static constexpr uint32_t kArmingMs = 3000;
  // Ticks in a row without rest after which a mine blows up.
  static constexpr uint32_t kMaxMovingTicks = 901;
  // The tilt's step towards the ground's angle, radians a tick.
  static constexpr float kTiltStep = 0.09424778f;
  static constexpr uint32_t kBlockSize = 36;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;

  MineRound();
  ~MineRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A state outside 0-4 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void HitWater(float waterLevel) override;
  bool SimulationUpdate(uint32_t simTime) override;
  void FuseExpired(uint32_t now) override;
  // A mine that ends while it moves (set off mid-roll, sunk, a test's mine blown up on a touch)
  // gives its moving activity back, or the turn would wait for it for ever.
  void Finish() override;

  // A Vunk touched it: it blows up once the arm sound (played when asked) has finished.
  void TriggerOnContact(bool playSound);
  // An armed mine triggers at its next detection pass whatever is near.
  void ForceTrigger();
  // The restore of a received turn: a launch without sound or slide, a state, a removal.
  void LaunchForRestore(uint32_t now, const XVector3& position, int32_t classIndex, bool ignoreFirer);
  // False (logged, nothing changed) for a state outside 0-4.
  bool SetState(uint32_t state);
  void Remove();

  // What the placers set after the launch.
  void SetPlaced(bool on) { m_Placed = on ? 1 : 0; }
  void SetDud(bool on) { m_Dud = on ? 1 : 0; }
  void SetFuseSeconds(float seconds) { m_FuseSeconds = seconds; }

  uint32_t GetState() const { return m_SubclassState; }
  bool IsPlaced() const { return m_Placed != 0; }
  bool IsDud() const { return m_Dud != 0; }
  uint32_t GetLaidTime() const { return m_LaidTime; }
  int32_t GetMovingActivity() const { return m_MovingActivity; }
  uint32_t GetUnsettledTicks() const { return m_UnsettledTicks; }
  uint32_t GetMovingTicks() const { return m_MovingTicks; }
  float GetFuseSeconds() const { return m_FuseSeconds; }
  bool IsForceTriggerPending() const { return m_ForceTrigger != 0; }
  bool IsSettling() const { return m_Settling != 0; }
  bool IsBlowUpPending() const { return m_BlowUpPending != 0; }
  BaseSound* GetArmSound() const { return m_ArmSound.Get(); }
  BaseParticleEffect* GetDudEffect() const { return m_DudEffect.Get(); }

  // The scheme's mine fuse in whole seconds; negative means a random fuse. False without a
  // game set-up or scheme.
  static bool GetSchemeFuse(int32_t& seconds);

 private:
  // The launch's fields (both launches).
  void ResetFields(uint32_t now);
  // The fuse seconds a launch starts with.
  void ResetFuseSeconds(bool dropped);
  // A mine dropped straight onto land slides towards the current Vunk until clear.
  void SlideClear(const Vunk* towards);
  void UpdateState(uint32_t now);
  void Detect(uint32_t now);
  void Tilt();
  void BlowUp();
  void PlayOwnSound(BaseSound* sound);
  void RemoveMovingActivity();

  // --- The snapshot block (the state is the round's subclass word) ---
  uint8_t m_Placed;
  uint8_t m_Dud;
  uint32_t m_LaidTime;
  int32_t m_MovingActivity;
  uint32_t m_UnsettledTicks;
  uint8_t m_Reserved;
  uint32_t m_MovingTicks;
  float m_FuseSeconds;
  uint8_t m_ForceTrigger;
  uint8_t m_Settling;
  // --- Not saved ---
  ZelPtr<BaseSound> m_TickSound;
  ZelPtr<BaseSound> m_ArmSound;
  ZelPtr<BaseSound> m_DudSound;
  ZelPtr<BaseParticleEffect> m_DudEffect;
  uint8_t m_BlowUpPending;
};
