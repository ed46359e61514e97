// The plane of the air strikes and the bunker buster: crosses the sky over the land and tells
// the held weapon when it is over the drop point.
// Stand-in: a body that is over its drop point as soon as it starts, at the flight height of
// the landscape's top + 55.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"

class StrikePlane : public CollidableEntity {
  ZEL_DECLARE_CLASS(StrikePlane, XEntityClass)

 public:
  // Flight height above the top of the land.
  static constexpr float kAltitudeAboveTop = 55.0f;

  StrikePlane() = default;

  // Starts a flight to the drop point; direction 1 flies rightwards, 0 leftwards.
  void Start(const XVector3& drop, int32_t direction) {
    m_Drop = drop;
    m_Direction = direction;
    ++m_Flights;
  }
  bool HasReleased() const { return m_Flights != 0; }
  float GetAltitude() const;
  const XVector3& GetDropPoint() const { return m_Drop; }
  int32_t GetDirection() const { return m_Direction; }
  uint32_t GetFlightCount() const { return m_Flights; }

 private:
  XVector3 m_Drop{0.0f, 0.0f, 0.0f};
  int32_t m_Direction = 0;
  uint32_t m_Flights = 0;
};
