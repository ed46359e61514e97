// What the homing missile and the homing pigeon share: a projectile that flies freely for a
// lead-in time, then steers towards the target point taken from the weapon manager at launch
// until its fuse time, and then falls under full gravity until an impact explodes it. The fuse
// ends the homing instead of detonating the round; a round that entered the water never
// explodes and is finished by the floor level.
//
// Snapshot block (213 bytes): homing start time u32, heading f32, target 3 x f32, homing u8,
// take heading u8, homing over u8, one byte of task fill (0xFA), then the ProjectileRound block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"
#include "XBase/ZelPtr.h"

class BaseSound;

class HomingRoundBase : public ProjectileRound {
 public:
  static constexpr uint32_t kBlockSize = 24;
  static constexpr uint32_t kDataSize = kBlockSize + ProjectileRound::kDataSize;
  // "weaponhoming" of the "Misc" table.
  static constexpr uint32_t kMiscLockOn = 69;

  HomingRoundBase();
  ~HomingRoundBase() override;

  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // The homing time is over: the round falls with gravity factor 1.0 until it hits something.
  // The fuse time stays set, so this runs again on every later tick without further effect.
  void FuseExpired(uint32_t now) override;
  // Nothing once the round has entered the water.
  void Detonate() override;

  uint32_t GetHomingStartTime() const { return m_HomingStart; }
  float GetHeading() const { return m_Heading; }
  void SetHeading(float radians) { m_Heading = radians; }
  const XVector3& GetHomingTarget() const { return m_HomingTarget; }
  void SetHomingTarget(const XVector3& target) { m_HomingTarget = target; }
  bool IsHoming() const { return m_Homing != 0; }
  bool IsHomingOver() const { return m_HomingOver != 0; }
  BaseSound* GetLockOnSound() const { return m_LockOnSound.Get(); }

 protected:
  // The shared part of Initialize, after the weapon is set: the trail is named but off, the
  // homing state cleared, the lock-on sound made.
  void InitializeHoming();
  // The shared part of a launch: the fuse and the homing start lead-in ms from now, the
  // target taken from the weapon manager and its target bit cleared.
  void LaunchHoming(uint32_t now, uint32_t fuseMs, uint32_t leadInMs);

  // --- The snapshot block ---
  uint32_t m_HomingStart;  // game ms; 0 once homing has begun
  float m_Heading;         // radians in (-pi, pi]
  XVector3 m_HomingTarget;
  uint8_t m_Homing;
  uint8_t m_TakeHeading;
  uint8_t m_HomingOver;
  // --- Not in the block ---
  ZelPtr<BaseSound> m_LockOnSound;
};
