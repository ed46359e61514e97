// The gas pump: sprays up to 200 small poison clouds from the nozzle, one a tick, each 4 units
// on from an earlier cloud in open space, never within 3 of another nor in land. Every Vunk a
// new cloud touches, but the firer, is poisoned. Then the clouds swell and fade; two
// activities, owned by the corners of the box round the clouds, keep the turn (and the camera)
// on the gas until it is gone. The clouds are the 200 sprites of one sprite set.
//
// Snapshot block (5053 bytes): puffs left i32, countdown i32, cloud count u32, spread f32, 200
// cloud points and 200 drifts (3 x f32 each), the second position record (id u32 and its 16
// bytes, as a body writes its own), the two activities i32, the box's minimum and maximum
// (3 x f32 each), then the Round block.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Weapons/DirectFireRound.h"

class XSpriteSetInstance;

class GasPumpRound : public DirectFireRound {
  ZEL_DECLARE_CLASS(GasPumpRound, XEntityClass)

 public:
  static constexpr uint32_t kMaxClouds = 200;
  static constexpr uint32_t kBlockSize = 4868;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  // The first cloud's tries around the aim, and the later clouds' tries per tick.
  static constexpr uint32_t kFirstCloudTries = 30;
  static constexpr uint32_t kCloudTries = 100;
  // The angle step of the first cloud's tries (6 degrees).
  static constexpr float kTryStep = 0.10471976f;
  // A new cloud stands this far from its parent, and never nearer than 3 to any cloud.
  static constexpr float kCloudStep = 4.0f;
  static constexpr float kCloudGap2 = 9.0f;
  // After a tick without room the drift weighs this much less.
  static constexpr float kSpreadShrink = 0.7f;
  static constexpr float kDriftKeep = 0.9f;
  // A Vunk within this of a new cloud is poisoned.
  static constexpr float kPoisonReach = 5.0f;
  // The clouds' full width, and the alpha below which a fading cloud is gone.
  static constexpr float kFullWidth = 8.0f;
  static constexpr uint32_t kGoneAlpha = 6;

  GasPumpRound();
  ~GasPumpRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A cloud count above 200 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // The round makes no contact of its own.
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

  // No more clouds are made.
  void StopPuffing() { m_PuffsLeft = 0; }
  // Up to 100 tries for a new cloud grown from a random earlier one; true when one was made.
  // Without room the drift's weight shrinks.
  bool SeekCloud();

  int32_t GetPuffsLeft() const { return m_PuffsLeft; }
  uint32_t GetCloudCount() const { return m_CloudCount; }
  float GetSpread() const { return m_Spread; }
  const XVector3& GetCloudPoint(uint32_t i) const { return m_Points[i < kMaxClouds ? i : 0]; }
  const XVector3& GetCloudDrift(uint32_t i) const { return m_Drifts[i < kMaxClouds ? i : 0]; }
  const XVector3& GetBoxMin() const { return m_BoxMin; }
  const XVector3& GetBoxMax() const { return m_BoxMax; }
  int32_t GetActivity(uint32_t i) const { return i < 2 ? m_Activities[i] : -1; }
  const EntityIdRecord& GetSecondRecord() const { return m_SecondRecord; }
  XSpriteSetInstance* GetClouds() const { return m_Clouds.Get(); }

 private:
  // Makes cloud i: its sprite, and the poison for every Vunk it touches but the firer.
  void AddCloud(uint32_t i);
  void FirstCloud();
  void FadeClouds();
  void GrowClouds();
  void RemoveActivities();
  void Done();

  int32_t m_PuffsLeft;
  int32_t m_PuffCountdown;
  uint32_t m_CloudCount;
  float m_Spread;
  XVector3 m_Points[kMaxClouds];
  XVector3 m_Drifts[kMaxClouds];
  EntityIdRecord m_SecondRecord;
  int32_t m_Activities[2];
  XVector3 m_BoxMin;
  XVector3 m_BoxMax;
  ZelPtr<XSpriteSetInstance> m_Clouds;
};
