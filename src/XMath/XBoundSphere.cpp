/*
 * Builds bounding spheres from points or boxes, merges two of them and moves them through
 * matrices. A negative radius marks the empty sphere throughout: empty input produces it, Union
 * ignores it and a transform passes it on unchanged. Both Transform overloads reduce their matrix
 * to four rows of three and share one routine.
 */
#include "XMath/XBoundSphere.h"

#include <cmath>

#include "XMath/XBoundBox.h"
#include "XMath/XMath.h"
#include "XMath/XMatrix4.h"
#include "XMath/XMatrix43.h"

namespace {

float Distance2(const XVector3& a, const XVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}

// Centre times the 3x3 part plus the translation row; the radius scaled by the longest row
// unless every row is of unit length within 1%.
// An empty sphere stays empty: a matrix of scale 0 (a node keyed to nothing) must not turn it
// into a point at the matrix's translation, which the parent's union would then take in.
void TransformSphere(XBoundSphere& out, const float rows[4][3], const XBoundSphere& in) {
  if (in.Radius < 0.0f) {
    out = in;
    return;
  }
  // The centre is copied and the results are written only at the end, so out and in may be the
  // same sphere.
  const float cx = in.x, cy = in.y, cz = in.z;
  const float nx = cx * rows[0][0] + cy * rows[1][0] + cz * rows[2][0] + rows[3][0];
  const float ny = cx * rows[0][1] + cy * rows[1][1] + cz * rows[2][1] + rows[3][1];
  const float nz = cx * rows[0][2] + cy * rows[1][2] + cz * rows[2][2] + rows[3][2];
  float s = 0.0f;
  for (int r = 0; r < 3; ++r) {
    const float len2 = rows[r][0] * rows[r][0] + rows[r][1] * rows[r][1] + rows[r][2] * rows[r][2];
    // s is the largest squared row length, so the square root is needed only when the radius is
    // really scaled. A longest row of length 2 gives s = 4 and doubles the radius.
    if (r == 0 || len2 > s) s = len2;
  }
  float radius = in.Radius;
  if (XMath::ToleranceBits(s - 1.0f) > XMath::ToleranceBits(0.009999999f)) radius *= std::sqrt(s);
  out.x = nx;
  out.y = ny;
  out.z = nz;
  out.Radius = radius;
}

}  // namespace

// Starts with a sphere across the most distant pair of axis extremes, then grows it for each point
// still outside. The result holds the points up to rounding, but is not necessarily the smallest
// such sphere and can depend on their order.
void XBoundSphere::FromPoints(const XVector3* points, uint32_t count) {
  if (count == 0 || !points) {
    // Only the radius is written for an empty result; the centre keeps its old values.
    Radius = -1.0f;
    return;
  }
  // The first point of smallest and of largest coordinate on each axis.
  uint32_t lo[3] = {0, 0, 0};
  uint32_t hi[3] = {0, 0, 0};
  for (uint32_t i = 1; i < count; ++i) {
    const XVector3& p = points[i];
    if (p.x < points[lo[0]].x) lo[0] = i;
    if (p.x > points[hi[0]].x) hi[0] = i;
    if (p.y < points[lo[1]].y) lo[1] = i;
    if (p.y > points[hi[1]].y) hi[1] = i;
    if (p.z < points[lo[2]].z) lo[2] = i;
    if (p.z > points[hi[2]].z) hi[2] = i;
  }
  const float dx = Distance2(points[lo[0]], points[hi[0]]);
  const float dy = Distance2(points[lo[1]], points[hi[1]]);
  const float dz = Distance2(points[lo[2]], points[hi[2]]);
  // On a tie the earlier axis wins: y must beat x, and z must beat both.
  int axis = 0;
  if (dy > dx) axis = 1;
  if (dz > dx && dz > dy) axis = 2;
  const XVector3& a = points[lo[axis]];
  const XVector3& b = points[hi[axis]];
  XVector3 centre = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
  float r2 = Distance2(centre, b);
  float r = std::sqrt(r2);
  for (uint32_t i = 0; i < count; ++i) {
    const XVector3& p = points[i];
    const float d2 = Distance2(centre, p);
    if (d2 > r2) {
      const float d = std::sqrt(d2);
      // The new sphere touches the outside point and the far side of the old one. With centre
      // (5,0,0), radius 5 and a point (5,8,0), d is 8, the radius becomes 6.5 and the centre moves
      // 1.5 towards the point, to (5,1.5,0). d cannot be 0 here, since d2 exceeds r2.
      const float nr = (r + d) * 0.5f;
      const float far = d - nr;
      centre.x = (p.x * far + centre.x * nr) / d;
      centre.y = (p.y * far + centre.y * nr) / d;
      centre.z = (p.z * far + centre.z * nr) / d;
      r = nr;
      r2 = nr * nr;
    }
  }
  x = centre.x;
  y = centre.y;
  z = centre.z;
  Radius = r;
}

void XBoundSphere::FromBoundBox(const XBoundBox& box) {
  if (box.min_x > box.max_x) {
    Radius = -1.0f;
    return;
  }
  const float ex = box.max_x - box.min_x, ey = box.max_y - box.min_y, ez = box.max_z - box.min_z;
  x = (box.min_x + box.max_x) * 0.5f;
  y = (box.min_y + box.max_y) * 0.5f;
  z = (box.min_z + box.max_z) * 0.5f;
  // The radius is half the box's diagonal, so the corners lie on the sphere: edges of 2, 3 and 6
  // give a diagonal of 7 and a radius of 3.5.
  Radius = static_cast<float>(std::sqrt(static_cast<double>(ex * ex + ey * ey + ez * ez))) * 0.5f;
}

void XBoundSphere::Union(const XBoundSphere& a, const XBoundSphere& b) {
  if (a.Radius < 0.0f) {
    *this = b;
    return;
  }
  if (b.Radius < 0.0f) {
    *this = a;
    return;
  }
  const float vx = b.x - a.x, vy = b.y - a.y, vz = b.z - a.z;
  const float d2 = vx * vx + vy * vy + vz * vz;
  const float dr = b.Radius - a.Radius;
  // Comparing squares avoids a square root and covers either sphere being the larger. Concentric
  // spheres always leave here, because d2 is then 0.
  if (dr * dr >= d2) {
    *this = dr >= 0.0f ? b : a;  // one holds the other
    return;
  }
  const float d = std::sqrt(d2);
  const float radius = (d + a.Radius + b.Radius) * 0.5f;
  // The result is built apart from the inputs because this sphere may itself be a or b.
  XBoundSphere result = {a.x, a.y, a.z, radius};
  if (d > 1e-06f) {
    // k is the share of the way from a to b. Radii 1 and 2 at x = 0 and x = 5 give radius 4 and k
    // = 0.6, so the centre is at x = 3 and the sphere spans -1 to 7, the outer ends of both. For a
    // tiny distance the division is skipped and a's centre stays.
    const float k = (dr + d) / (2.0f * d);
    result.x = a.x + vx * k;
    result.y = a.y + vy * k;
    result.z = a.z + vz * k;
  }
  *this = result;
}

void XBoundSphere::Transform(const XMatrix43& m, const XBoundSphere& in) {
  const float rows[4][3] = {{m.m11, m.m12, m.m13}, {m.m21, m.m22, m.m23}, {m.m31, m.m32, m.m33},
                            {m.m41, m.m42, m.m43}};
  TransformSphere(*this, rows, in);
}

void XBoundSphere::Transform(const XMatrix4& m, const XBoundSphere& in) {
  // The fourth column is left out and there is no division by w, so the matrix is treated as
  // affine.
  const float rows[4][3] = {{m.m11, m.m12, m.m13}, {m.m21, m.m22, m.m23}, {m.m31, m.m32, m.m33},
                            {m.m41, m.m42, m.m43}};
  TransformSphere(*this, rows, in);
}
