/*
 * Builds axis-aligned boxes from a sphere, from float points or from 16-bit points. Float points
 * widen an empty box one by one; packed points are first bounded as integers, and only the six
 * results are converted and scaled. Input without points gives the empty box in each case.
 */
#include "XMath/XBoundBox.h"

#include <cmath>

#include "XMath/XBoundSphere.h"

namespace {
constexpr float kLargest = 3.4028235e38f;

// Bounds of the 16-bit components; count must be at least 1.
void PackedBounds(const XVector3s* points, uint32_t count, int16_t lo[3], int16_t hi[3]) {
  // Starting from the first point means no sentinel values are needed, but it is also why callers
  // must rule out a count of 0.
  lo[0] = hi[0] = points[0].x;
  lo[1] = hi[1] = points[0].y;
  lo[2] = hi[2] = points[0].z;
  for (uint32_t i = 1; i < count; ++i) {
    const int16_t v[3] = {points[i].x, points[i].y, points[i].z};
    for (int a = 0; a < 3; ++a) {
      if (v[a] < lo[a]) lo[a] = v[a];
      if (v[a] > hi[a]) hi[a] = v[a];
    }
  }
}
}  // namespace

void XBoundBox::SetEmpty() {
  min_x = min_y = min_z = kLargest;
  max_x = max_y = max_z = -kLargest;
}

void XBoundBox::FromBoundSphere(const XBoundSphere& s) {
  // A negative radius marks an empty sphere. A radius of 0 is not empty and gives a box of one
  // point.
  if (s.Radius < 0.0f) {
    SetEmpty();
    return;
  }
  min_x = s.x - s.Radius;
  min_y = s.y - s.Radius;
  min_z = s.z - s.Radius;
  max_x = s.x + s.Radius;
  max_y = s.y + s.Radius;
  max_z = s.z + s.Radius;
}

void XBoundBox::FromPoints(const float* first, uint32_t count, uint32_t stride) {
  SetEmpty();
  const auto* element = reinterpret_cast<const unsigned char*>(first);
  for (uint32_t i = 0; i < count; ++i, element += stride) {
    const auto* p = reinterpret_cast<const float*>(element);
    // Minimum and maximum are tested independently, not with an else, because the first point must
    // replace both inverted limits. A not-a-number coordinate fails both tests and leaves the box
    // as it was.
    if (p[0] < min_x) min_x = p[0];
    if (p[0] > max_x) max_x = p[0];
    if (p[1] < min_y) min_y = p[1];
    if (p[1] > max_y) max_y = p[1];
    if (p[2] < min_z) min_z = p[2];
    if (p[2] > max_z) max_z = p[2];
  }
}

void XBoundBox::FromVectors(const XVector3* points, uint32_t count) {
  FromPoints(points ? &points->x : nullptr, count, sizeof(XVector3));
}

void XBoundBox::FromPackedPoints(const XVector3s* points, uint32_t count, const XVector3& scale) {
  if (count == 0 || !points) {
    SetEmpty();
    return;
  }
  int16_t lo[3], hi[3];
  PackedBounds(points, count, lo, hi);
  // With a scale of 2, the component -16384 becomes -16384 * 2 / 32768 = -1. Scales must not be
  // negative, or the minimum would land above the maximum.
  const float unit = 1.0f / 32768.0f;
  min_x = static_cast<float>(lo[0]) * scale.x * unit;
  min_y = static_cast<float>(lo[1]) * scale.y * unit;
  min_z = static_cast<float>(lo[2]) * scale.z * unit;
  max_x = static_cast<float>(hi[0]) * scale.x * unit;
  max_y = static_cast<float>(hi[1]) * scale.y * unit;
  max_z = static_cast<float>(hi[2]) * scale.z * unit;
}

void XBoundBox::FromShiftedPoints(const XVector3s* points, uint32_t count, uint32_t shift) {
  if (count == 0 || !points) {
    SetEmpty();
    return;
  }
  int16_t lo[3], hi[3];
  PackedBounds(points, count, lo, hi);
  // Shift 8 gives 1/256, so a component of 256 becomes 1.0; shift 32 is masked to 0 and leaves the
  // values unscaled. A 16-bit integer times such a power of two is exact in a float.
  const float unit = std::ldexp(1.0f, -static_cast<int>(shift & 31));
  min_x = static_cast<float>(lo[0]) * unit;
  min_y = static_cast<float>(lo[1]) * unit;
  min_z = static_cast<float>(lo[2]) * unit;
  max_x = static_cast<float>(hi[0]) * unit;
  max_y = static_cast<float>(hi[1]) * unit;
  max_z = static_cast<float>(hi[2]) * unit;
}
