// The plane of the air strikes and the bunker buster: one body of the weapon manager that
// crosses the sky at the landscape's top + 55, a third of the landscape's width a second, from
// beyond one edge to beyond the other, and tells the held weapon once it has passed its drop
// marker. It holds an activity of its own while it flies, until the held weapon has a round of
// its shot out or the plane has left.
//
// Snapshot block (161 bytes): direction i32, marker x f32, target y f32, target z f32,
// released u8 and 3 padding bytes, activity id i32, flying u8 and 3 padding bytes, then the
// CollidableEntity block.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"
#include "XBase/ZelPtr.h"

class BaseMesh;

class StrikePlane : public CollidableEntity {
  ZEL_DECLARE_CLASS(StrikePlane, XEntityClass)

 public:
  // Flight height above the top of the land.
  static constexpr float kAltitudeAboveTop = 55.0f;
  // The drop marker stands this far before the drop point along the flight.
  static constexpr float kMarkerOffset = 30.0f;
  static constexpr int32_t kFlyingLeft = 0;
  static constexpr int32_t kFlyingRight = 1;
  static constexpr int32_t kSceneBin = 13;
  static constexpr float kMeshScale = 4.5f;
  static constexpr uint32_t kBlockSize = 28;
  static constexpr uint32_t kDataSize = kBlockSize + CollidableEntity::kDataSize;

  StrikePlane();
  ~StrikePlane() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // A direction other than 0 or 1 is refused (0 read, nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // Starts a flight to the drop point; direction 1 flies rightwards, 0 leftwards.
  void Start(const XVector3& drop, int32_t direction);
  bool HasReleased() const { return m_Released != 0; }
  float GetAltitude() const;
  float GetDistanceToMarker() const;
  // The flight activity: a held one is removed first (a refused one too, once).
  void AddActivity();
  void RemoveActivity();

  bool IsFlying() const { return m_Flying != 0; }
  int32_t GetDirection() const { return m_Direction; }
  float GetMarkerX() const { return m_MarkerX; }
  int32_t GetActivityId() const { return m_ActivityId; }
  BaseMesh* GetMesh() const { return m_Mesh.Get(); }

 private:
  ZelPtr<BaseMesh> m_Mesh;
  // --- The snapshot block ---
  int32_t m_Direction;
  float m_MarkerX;
  float m_TargetY;
  float m_TargetZ;
  uint8_t m_Released;
  int32_t m_ActivityId;
  uint8_t m_Flying;
};
