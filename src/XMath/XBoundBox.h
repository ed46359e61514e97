// An axis-aligned bounding box. The empty box has every minimum at the largest float and
// every maximum at its negation, so that any point widens it.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

struct XBoundSphere;

struct XBoundBox {
  float min_x, min_y, min_z, max_x, max_y, max_z;

  void SetEmpty();
  bool IsEmpty() const { return min_x > max_x; }
  // The box around the sphere; an empty sphere gives the empty box.
  void FromBoundSphere(const XBoundSphere& sphere);
  // count points, each three floats at the start of a stride-byte element.
  void FromPoints(const float* first, uint32_t count, uint32_t stride);
  void FromVectors(const XVector3* points, uint32_t count);
  // 16-bit points scaled per axis by scale / 32768.
  void FromPackedPoints(const XVector3s* points, uint32_t count, const XVector3& scale);
  // 16-bit points scaled by 1 / 2^(shift & 31).
  void FromShiftedPoints(const XVector3s* points, uint32_t count, uint32_t shift);
};
static_assert(sizeof(XBoundBox) == 24);
