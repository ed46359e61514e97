// The sheep and the super sheep (one pooled round for both): a walker that hops out of the
// Vunk's hands, runs along the land in its facing direction, hops over steps and gaps, turns
// at random at walls (drawing from its own generator), sinks in the water and explodes when
// its fuse ends or on a fire press. The super sheep takes off on a press, flies at 100 units a
// second steered by the pad (or by the computer player), falls after a second press and
// explodes at the third or at its next contact.
//
// Snapshot block (108 bytes): state u32, facing u32, launch point 3 x f32, flight angle f32,
// cape node i32, cape swing counter u32, the generator (switch u8, 3 fill bytes, its 24-byte
// state), the pad record (44 bytes), flags u32; then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Weapons/Round.h"
#include "XBase/XRandom.h"
#include "XBase/ZelPtr.h"

class BaseSound;

class SheepRound : public Round {
  ZEL_DECLARE_CLASS(SheepRound, XEntityClass)

 public:
  enum State : uint32_t {
    kStateInactive = 0,
    kStateWalking = 1,
    kStateJumping = 2,
    kStateSinking = 3,
    kStateFlying = 4,
    kStateFalling = 5,
  };
  // Flags.
  static constexpr uint32_t kOnGround = 0x1;
  static constexpr uint32_t kJumpRequested = 0x2;
  static constexpr uint32_t kNearLauncher = 0x4;
  static constexpr uint32_t kSuper = 0x8;
  static constexpr uint32_t kCapeSwingUp = 0x20;
  // Pad bits that turn the flying sheep.
  static constexpr uint32_t kPadLeft = 0x20;
  static constexpr uint32_t kPadRight = 0x40;
  // Radians a tick of turning in flight (3 pi / 100).
  static constexpr float kTurnStep = 0.0942478f;
  static constexpr float kFlightSpeed = 100.0f;
  static constexpr uint32_t kBlockSize = 108;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;

  SheepRound();
  ~SheepRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A state above 5 or a facing other than 0 or 1 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  bool SimulationUpdate(uint32_t simTime) override;
  void SetRandSeed(uint32_t seed) override;
  void FuseExpired(uint32_t now) override;

  // A fire press (true) while the sheep runs; a release does nothing.
  void OnFireButton(bool pressed);

  void SetSuper(bool on) { m_WalkFlags = on ? (m_WalkFlags | kSuper) : (m_WalkFlags & ~kSuper); }
  bool IsSuper() const { return (m_WalkFlags & kSuper) != 0; }
  uint32_t GetState() const { return m_State; }
  uint32_t GetFacing() const { return m_Facing; }
  float GetFlightAngle() const { return m_FlightAngle; }
  uint32_t GetWalkFlags() const { return m_WalkFlags; }
  bool IsOnGround() const { return (m_WalkFlags & kOnGround) != 0; }
  void SetOnGround(bool on) { m_WalkFlags = on ? (m_WalkFlags | kOnGround) : (m_WalkFlags & ~kOnGround); }
  XRandom& GetRandom() { return m_Random; }
  const PadState& GetPad() const { return m_Pad; }
  // The flags of the last input pass, paused or not (not saved).
  uint32_t GetLastInputFlags() const { return m_LastInputFlags; }
  // The computer player's smoothed turn, one value for every sheep.
  static float GetSmoothedTurn() { return s_SmoothedTurn; }
  // Its own generator (seeded by the computer player for a shot it tested).
  const XRandom& GetRandom() const { return m_Random; }

 private:
  uint32_t ProbeMask() const;
  void Hop();
  void Step();
  void Walk();
  void Jump();
  void Sink(uint32_t now);
  void Fly();
  void SteerByComputer();
  void TakeOff(uint32_t now);
  void StopFlying();
  void StopTrail();
  // The sheep's own blast beside the round's: the round's stays what a Round* calls.
  using Round::Explode;
  void Explode(bool evenSinking);

  // --- The snapshot block ---
  uint32_t m_State;
  uint32_t m_Facing;
  XVector3 m_LaunchPoint;
  float m_FlightAngle;
  int32_t m_CapeNode;
  uint32_t m_CapeCounter;
  XRandom m_Random;
  PadState m_Pad;
  uint32_t m_WalkFlags;
  // --- Not saved ---
  ZelPtr<BaseSound> m_Bleat;
  ZelPtr<BaseSound> m_Fanfare;
  ZelPtr<BaseSound> m_WingFlap;
  enum Anim : uint32_t { kRun, kSink, kSinkEnd, kFly, kNumAnims };
  int32_t m_Anims[kNumAnims];  // -1 when missing
  uint32_t m_LastInputFlags;
  static inline float s_SmoothedTurn = 0.0f;
};
