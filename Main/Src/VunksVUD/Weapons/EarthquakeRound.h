// The earthquake: a round that never flies. From its launch it shakes the whole level on every
// 20 ms tick for five seconds (250 shakes of strength 65) while the camera shows its widest
// view, and holds an activity without owner that it renews every tick, so that the turn waits
// for the quake. At the end the camera goes back to the zoom level it had before.
//
// Snapshot block (197 bytes): quaking u8 and 3 padding bytes, quake end u32 (game ms, 0 before
// a launch), activity i32 (-1 none), then the Round block. The saved zoom level is not in it.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"

class EarthquakeRound : public Round {
  ZEL_DECLARE_CLASS(EarthquakeRound, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 12;
  static constexpr uint32_t kDataSize = kBlockSize + Round::kDataSize;
  static constexpr uint32_t kQuakeMs = 5000;
  static constexpr float kStrength = 65.0f;
  // The camera's widest view.
  static constexpr uint32_t kWideZoom = 2;
  // No zoom level saved (a quake restored into a fresh round ends at the camera's level).
  static constexpr uint32_t kNoZoom = 0xFFFFFFFFu;

  EarthquakeRound();
  ~EarthquakeRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;
  // The quake is not moved by what it touches.
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

  bool IsQuaking() const { return m_Quaking != 0; }
  uint32_t GetQuakeEnd() const { return m_QuakeEnd; }
  int32_t GetQuakeActivity() const { return m_QuakeActivity; }
  uint32_t GetSavedZoom() const { return m_SavedZoom; }

 private:
  void RemoveQuakeActivity();

  uint8_t m_Quaking;
  uint32_t m_QuakeEnd;
  int32_t m_QuakeActivity;
  uint32_t m_SavedZoom;
};
