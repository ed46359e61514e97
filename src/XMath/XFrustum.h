// A view volume along +z: Left, Right, Top and Bottom are the side extents on the near plane,
// Front and Back the near and far distances; Parallel selects an orthographic volume.
#pragma once
#include <cstddef>

struct XFrustum {
  float Left, Right, Top, Bottom, Front, Back;
  bool Parallel;

  // The six bounding planes (a, b, c, d each, see XMath::PlaneFromPoints).
  void GetPlanes(float left[4], float right[4], float top[4], float bottom[4], float nearPlane[4],
                 float farPlane[4]) const;
  // Centred on the z axis within 0.01 both ways.
  bool IsSymmetric() const;
};
static_assert(sizeof(XFrustum) == 28);
static_assert(offsetof(XFrustum, Parallel) == 24);
