// The boomerang: thrown like a projectile, it hits every resting body it passes within 10
// units (Vunks are blasted, other bodies pushed). A second fire press while it flies out turns
// it round: gravity no longer acts on it and it homes in on the thrower's hand, passing
// through Vunks and crates (collecting the crates for the thrower), until the thrower catches
// it and gets it back. Where it meets the land, or comes to rest, a boomerang-shaped piece of
// land is drawn in and the Vunks within 10 units are cut free.
//
// Snapshot block (197 bytes): flight state u32 (0 none, 1 outward, 2 returning), steered u8
// and 3 padding bytes, then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseSound;

class BoomerangRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(BoomerangRound, XEntityClass)

 public:
  enum FlightState : uint32_t { kFlightNone = 0, kFlightOutward = 1, kFlightReturning = 2 };
  static constexpr uint32_t kBlockSize = 8;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  // Within this squared distance of the thrower's hand it is caught.
  static constexpr float kCatchDistance2 = 64.0f;
  static constexpr float kHomingImpulse = 10.0f;
  static constexpr float kTopSpeed = 200.0f;
  static constexpr uint32_t kImprintDirections = 16;
  static constexpr float kImprintStep = 0.3926991f;  // pi / 8
  // The Vunks within this distance of an imprint are cut free.
  static constexpr float kFreeRadius = 10.0f;
  static constexpr const char* kCaughtTextKey = "Com.Boomerang.Caught";

  BoomerangRound();
  ~BoomerangRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A flight state outside 0..2 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  // Never a sub-round.
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  void Finish() override;

  // The second fire press: an outward boomerang not yet turned round in this flight turns.
  void Steer();
  // While the round's task is paused: its flight and hit sounds stop.
  void StopSounds();

  uint32_t GetFlightState() const { return m_FlightState; }
  bool WasSteered() const { return m_Steered != 0; }
  BaseSound* GetLandHitSound() const { return m_LandHitSound.Get(); }
  BaseSound* GetObjectHitSound() const { return m_ObjectHitSound.Get(); }
  BaseSound* GetVunkHitSound() const { return m_VunkHitSound.Get(); }
  // The imprint of a rotation angle: one of sixteen directions of pi/8.
  static uint32_t ImprintShapeOf(float angle);

 private:
  void ScanHits();
  void ReturnToThrower();
  // The thrower's hand: the current Vunk raised by its weapon offset; false without one.
  bool ThrowerHand(XVector3& hand) const;
  void Caught();
  void ImprintShape();

  uint32_t m_FlightState;
  uint8_t m_Steered;
  ZelPtr<BaseSound> m_LandHitSound;
  ZelPtr<BaseSound> m_ObjectHitSound;
  ZelPtr<BaseSound> m_VunkHitSound;
};
