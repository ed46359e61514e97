// One body's entry in the collision manager: what it is, what it collides with, and its box
// (half sizes around the world position) with the bounding circle.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

struct CollisionRecord {
  // Bits of the state byte.
  static constexpr uint8_t kEnabled = 0x04;
  static constexpr uint8_t kDeactivated = 0x08;
  // Either low bit: the record is a box (half width and height); neither: a circle (radius).
  static constexpr uint8_t kShapeBox = 0x03;
  // Body types (one bit each) and the collision-flag bits.
  static constexpr uint32_t kCollideLand = 0x1;
  static constexpr uint32_t kCollideBodies = 0xDFFE;
  static constexpr uint32_t kTypeVunk = 0x2;
  static constexpr uint32_t kTypeRound = 0x4;
  static constexpr uint32_t kTypeCrate = 0x8;
  static constexpr uint32_t kTypeBarrel = 0x10;
  static constexpr uint32_t kTypeGravestone = 0x20;
  static constexpr uint32_t kTypePhantomVunk = 0x40;
  static constexpr uint32_t kTypeMine = 0x80;
  static constexpr uint32_t kTypeConcreteDonkey = 0x100;
  static constexpr uint32_t kTypeSentryGun = 0x200;
  static constexpr uint32_t kTypeVunkToken = 0x800;
  static constexpr uint32_t kTypeFlame = 0x1000;
  static constexpr uint32_t kTypeElectromagnet = 0x4000;
  static constexpr uint32_t kTypeStrikePlane = 0x8000;
  // Bytes of one record in a snapshot (the fields, then three zero bytes).
  static constexpr uint32_t kSnapshotSize = 52;

  bool IsEnabled() const { return (state & kEnabled) != 0; }
  bool IsDeactivated() const { return (state & kDeactivated) != 0; }
  bool IsBox() const { return (state & kShapeBox) != 0; }
  // Enabled and not deactivated: the record belongs to the active partition.
  bool IsActive() const { return IsEnabled() && !IsDeactivated(); }

  uint32_t slot = 0xFFFFFFFFu;  // owner's entry in the entity table; all ones when unused
  uint32_t type = 0;
  uint32_t flags = 0;  // the types this body collides with; bit 0 is the land
  XVector3 worldPos{0.0f, 0.0f, 0.0f};  // body position plus offset
  XVector3 offset{0.0f, 0.0f, 0.0f};
  float radius = 0.0f;  // sqrt(halfWidth^2 + halfHeight^2), set when the record is added
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  uint8_t state = 0;
};
