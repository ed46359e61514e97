// A bounding sphere: centre (x, y, z) and Radius. A negative radius marks the empty sphere.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

struct XBoundBox;
struct XMatrix43;
struct XMatrix4;

struct XBoundSphere {
  float x, y, z, Radius;

  bool IsEmpty() const { return Radius < 0.0f; }
  // The extreme-points sphere around count points, grown until it holds every one. No points
  // give the empty sphere.
  void FromPoints(const XVector3* points, uint32_t count);
  // The sphere through the box's corners; an empty box gives radius -1 (centre unchanged).
  void FromBoundBox(const XBoundBox& box);
  // The smallest sphere around both (exact when one holds the other).
  void Union(const XBoundSphere& a, const XBoundSphere& b);
  // The sphere moved by a row-vector transform; the radius follows the largest row scale.
  void Transform(const XMatrix43& m, const XBoundSphere& in);
  void Transform(const XMatrix4& m, const XBoundSphere& in);
};
static_assert(sizeof(XBoundSphere) == 16);
