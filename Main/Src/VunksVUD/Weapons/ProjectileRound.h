// The round that flies freely under gravity, wind and drag and bounces off land and bodies:
// the base of the thrown and fired rounds. On top of Round it plays the bounce sounds, lets
// the Vunk nearest to a round that has come to rest say "runaway", detonates at its fuse,
// counts the path and bounces of a simulated flight, and launches the bomblets of the
// cluster-type rounds.
//
// Snapshot block (189 bytes): projectile flags u32, then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"

class RandomSound;

class ProjectileRound : public Round {
  ZEL_DECLARE_CLASS(ProjectileRound, XEntityClass)

 public:
  // Projectile flags: the "runaway" line was said (or skipped) in this flight; the flight's
  // first collision has turned the statistics' launch time into its flight time.
  static constexpr uint32_t kRunawayDone = 0x1;
  static constexpr uint32_t kFlightMeasured = 0x2;
  static constexpr uint32_t kBlockSize = 4;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  // A bounce plays a sound only above this squared speed.
  static constexpr float kBounceSoundSpeed2 = 1000.0f;
  // A simulated flight counts a bounce only after this much path since the last one.
  static constexpr float kBounceSpacing = 50.0f;
  // The most bounce sounds a round chooses from.
  static constexpr uint32_t kMaxBounceSounds = 5;

  ProjectileRound();
  ~ProjectileRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  bool SimulationUpdate(uint32_t simTime) override;
  void FuseExpired(uint32_t now) override;
  // The round's own slot, after Round's.
  virtual void PlayBounceSound();

  // Launches sub upward from this round at a random speed and angle (60 to 120 degrees); false,
  // and no draw, when the round has no sub-rounds or sub is null.
  bool SetUpSubround(uint32_t now, Round* sub);

  uint32_t GetProjectileFlags() const { return m_ProjectileFlags; }
  RandomSound* GetBounceSound() const { return m_BounceSound.Get(); }

 protected:
  // A new measured flight: unless simulated, the statistics' flight-time field takes the launch
  // time, which the flight's first collision turns into the time flown.
  void StartFlightTime(uint32_t now);
  // The thrown rounds' water hit: the splash, then (unless simulated) the round stops and sinks
  // slowly.
  void SinkInWater(float waterLevel);
  // Replaces the bounce sound by a random one of the "Misc" sounds (all in the "Misc" bank).
  void SetBounceSounds(uint32_t count, const int32_t* miscIndices);

  ZelPtr<RandomSound> m_BounceSound;
  uint32_t m_ProjectileFlags;
};
