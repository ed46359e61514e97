// The buffalo of lies: dropped in front of the firing Vunk, it lands and charges along the
// ground in the firer's facing direction, snorting. Whenever it runs into land or a body while
// walking it explodes, bounces back and up, lands and charges on; its sixth explosion ends it.
// Its fuse ends it with an explosion, the water without. Blasts never push it.
//
// Snapshot block (44 bytes): state u32, facing u32, launch point 3 x f32, last step 3 x f32,
// charges left u32, next charge time u32 (game ms), flags u32; then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"
#include "XBase/ZelPtr.h"

class BaseSound;

class BuffaloRound : public Round {
  ZEL_DECLARE_CLASS(BuffaloRound, XEntityClass)

 public:
  enum State : uint32_t { kStateInactive = 0, kStateWalking = 1, kStateAirborne = 2, kStateSinking = 3 };
  static constexpr uint32_t kOnGround = 0x1;
  static constexpr uint32_t kNearLauncher = 0x4;
  static constexpr uint32_t kCharges = 6;
  // Game ms between two charges.
  static constexpr uint32_t kChargeInterval = 1000;
  static constexpr uint32_t kBlockSize = 44;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;

  BuffaloRound();
  ~BuffaloRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A state above 3, more than 6 charges or a facing other than 0 or 1 is refused (0 read).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // Blasts do not push the buffalo; its own bounce adds its impulse directly.
  void ApplyImpulse(const XVector3& change) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;
  bool SimulationUpdate(uint32_t simTime) override;
  void FuseExpired(uint32_t now) override;

  // Explodes and bounces back (or ends at the last charge); at most once a second.
  void Charge();

  uint32_t GetState() const { return m_State; }
  uint32_t GetFacing() const { return m_Facing; }
  uint32_t GetChargesLeft() const { return m_ChargesLeft; }
  uint32_t GetNextChargeTime() const { return m_NextChargeTime; }
  uint32_t GetWalkFlags() const { return m_WalkFlags; }

 private:
  uint32_t ProbeMask() const;
  void Walk();
  void FlyOrLand();
  bool IsHeadroomBlocked();

  // --- The snapshot block ---
  uint32_t m_State;
  uint32_t m_Facing;
  XVector3 m_LaunchPoint;
  XVector3 m_LastStep;
  uint32_t m_ChargesLeft;
  uint32_t m_NextChargeTime;  // game ms
  uint32_t m_WalkFlags;
  // --- Not saved ---
  enum Anim : uint32_t { kRun, kSink, kSinkEnd, kNumAnims };
  int32_t m_Anims[kNumAnims];  // -1 when missing
  ZelPtr<BaseSound> m_Snorts[3];
  uint32_t m_NextSnort;  // game ms
  // The time of the update in progress (game or simulated ms), which the charges count by.
  uint32_t m_Now;
};
