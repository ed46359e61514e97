// The old woman: dropped in front of the firing Vunk, she walks slowly in its facing
// direction muttering, turns round now and then at walls (drawing from her own generator),
// falls off edges and waits where she lands, sinks in the water and explodes when her fuse
// ends. She never hops.
//
// Snapshot block (108 bytes): state u32, facing u32, launch point 3 x f32, a reserved f32 and
// two reserved u32, the generator (switch u8, 3 fill bytes, its 24-byte state), the pad
// record (44 bytes), flags u32; then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Weapons/Round.h"
#include "XBase/XRandom.h"
#include "XBase/ZelPtr.h"

class RandomSound;

class OldWomanRound : public Round {
  ZEL_DECLARE_CLASS(OldWomanRound, XEntityClass)

 public:
  enum State : uint32_t { kStateInactive = 0, kStateWalking = 1, kStateSinking = 3, kStateFalling = 4 };
  static constexpr uint32_t kOnGround = 0x1;
  static constexpr uint32_t kNearLauncher = 0x4;
  // Probes ignore also Vunks, phantom Vunks and sentry guns near the drop point.
  static constexpr uint32_t kNearLauncherMask = 4846;
  static constexpr float kWalkStep = 0.16f;
  static constexpr uint32_t kBlockSize = 108;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;

  OldWomanRound();
  ~OldWomanRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A state other than 0, 1, 3 or 4 or a facing other than 0 or 1 is refused (0 read).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  bool SimulationUpdate(uint32_t simTime) override;
  void SetRandSeed(uint32_t seed) override;
  void FuseExpired(uint32_t now) override;
  // After a landing: a falling old woman walks again; a crate within 3 units of her (no
  // entity) or the crate she touched goes to the current Vunk. Nothing calls it: a fallen old
  // woman waits for her fuse where she lands.
  virtual void OnLanding(CollidableEntity* other, const XVector3& velocity);

  uint32_t GetState() const { return m_State; }
  uint32_t GetFacing() const { return m_Facing; }
  uint32_t GetWalkFlags() const { return m_WalkFlags; }
  XRandom& GetRandom() { return m_Random; }
  uint32_t GetNextMutterTime() const { return m_NextMutter; }

 private:
  uint32_t ProbeMask() const;
  void Step();
  bool SnapToGround();
  bool IsHeadroomBlocked();
  bool IsWallAhead(const XVector3& p2) const;

  // --- The snapshot block ---
  uint32_t m_State;
  uint32_t m_Facing;
  XVector3 m_LaunchPoint;
  float m_Reserved;
  uint32_t m_ReservedWords[2];  // never written: the task fill they were made with
  XRandom m_Random;
  PadState m_Pad;
  uint32_t m_WalkFlags;
  // --- Not saved ---
  ZelPtr<RandomSound> m_Mutter;
  enum Anim : uint32_t { kWalk, kSink, kSinkEnd, kFly, kNumAnims };
  int32_t m_Anims[kNumAnims];  // -1 when missing; "Fly" is not used
  uint32_t m_NextMutter;  // game ms
};
