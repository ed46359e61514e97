/*
 * Quaternion arithmetic, conversions and smooth interpolation, where unit quaternions stand for
 * rotations. Multiply(a, b) turns a point by b first and then by a, the reverse of the matrix
 * classes' order. SquadControlPoints uses Log and Exp to derive inner points from three
 * neighbouring keys, and Squad blends such points with the keys through three Slerp calls.
 */
#include "XMath/XQuat.h"

#include <cmath>

#include "XMath/XMatrix4.h"

namespace {
float SinF(double v) { return static_cast<float>(std::sin(v)); }
float CosF(double v) { return static_cast<float>(std::cos(v)); }
}  // namespace

void XQuat::Add(const XQuat& a, const XQuat& b) { *this = {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

void XQuat::Subtract(const XQuat& a, const XQuat& b) {
  *this = {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

void XQuat::Scale(const XQuat& q, float s) { *this = {q.x * s, q.y * s, q.z * s, q.w * s}; }

void XQuat::Negate(const XQuat& q) { *this = {-q.x, -q.y, -q.z, -q.w}; }

void XQuat::Conjugate(const XQuat& q) { *this = {-q.x, -q.y, -q.z, q.w}; }

float XQuat::Dot(const XQuat& a, const XQuat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The right side is complete before the assignment, so a or b may be *this.
void XQuat::Multiply(const XQuat& a, const XQuat& b) {
  *this = {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,  //
           a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,  //
           a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,  //
           a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void XQuat::FromAxisAngle(float ax, float ay, float az, float angle) {
  const float half = angle * 0.5f;
  // Dividing by the length lets the axis have any length but zero.
  const float s = SinF(half) / std::sqrt(ax * ax + ay * ay + az * az);
  *this = {ax * s, ay * s, az * s, CosF(half)};
}

// Expects a unit quaternion. The angle runs from 0 to 2 * pi: w = 0 gives pi, and a negative w
// gives more.
void XQuat::ToAxisAngle(XVector3& axis, float& angle) const {
  const float n = x * x + y * y + z * z;
  if (n > 0.0f) {
    // Rounding can leave w a hair outside [-1, 1]; acos would then answer NaN.
    const float c = w > 1.0f ? 1.0f : (w < -1.0f ? -1.0f : w);
    angle = 2.0f * static_cast<float>(std::acos(static_cast<double>(c)));
    const float k = 1.0f / std::sqrt(n);
    axis = {x * k, y * k, z * k};
  } else {
    angle = 0.0f;
    axis = {1.0f, 0.0f, 0.0f};
  }
}

// Here a turns about z, b about y and c about x, unlike XMatrix3::RotateEuler. A point is turned
// about x first, then y, then z.
void XQuat::FromEuler(float a, float b, float c) {
  const float sa = SinF(a * 0.5f), ca = CosF(a * 0.5f);
  const float sb = SinF(b * 0.5f), cb = CosF(b * 0.5f);
  const float sc = SinF(c * 0.5f), cc = CosF(c * 0.5f);
  *this = {cb * sc * ca - sb * cc * sa,  //
           sb * cc * ca + cb * sc * sa,  //
           sa * cb * cc - ca * sb * sc,  //
           cb * cc * ca + sb * sc * sa};
}

void XQuat::FromMatrix(const XMatrix4& matrix) {
  const float m[3][3] = {{matrix.m11, matrix.m12, matrix.m13},
                         {matrix.m21, matrix.m22, matrix.m23},
                         {matrix.m31, matrix.m32, matrix.m33}};
  const float trace = m[0][0] + m[1][1] + m[2][2];
  // The trace is 4 * w * w - 1, so the root is 2 * |w| and 0.5 / s is 1 / (4 * w).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f);
    w = s * 0.5f;
    s = 0.5f / s;
    x = (m[1][2] - m[2][1]) * s;
    y = (m[2][0] - m[0][2]) * s;
    z = (m[0][1] - m[1][0]) * s;
    return;
  }
  // Build from the largest diagonal element, which keeps the square root away from zero.
  int i = 0;
  if (m[1][1] > m[0][0]) i = 1;
  if (m[2][2] > m[i][i]) i = 2;
  // The cyclic order keeps the sign of w right in the last difference. For diag(-1, -1, 1), i is
  // 2, s is 2, z becomes 1 and w 0.
  static constexpr int kNext[3] = {1, 2, 0};
  const int j = kNext[i];
  const int k = kNext[j];
  float q[3];
  float s = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0f);
  q[i] = s * 0.5f;
  s = 0.5f / s;
  q[j] = (m[i][j] + m[j][i]) * s;
  q[k] = (m[i][k] + m[k][i]) * s;
  w = (m[j][k] - m[k][j]) * s;
  x = q[0];
  y = q[1];
  z = q[2];
}

void XQuat::Exp(const XQuat& q) {
  const double theta = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                                 static_cast<double>(q.z) * q.z);
  const double s = std::sin(theta);
  XQuat r = {q.x, q.y, q.z, static_cast<float>(std::cos(theta))};
  // Near zero sin(theta) / theta is close to 1, so the vector part stays as it is and 0 / 0 is
  // avoided.
  if (std::fabs(s) >= 0.001) {
    const float k = static_cast<float>(s / theta);
    r.x *= k;
    r.y *= k;
    r.z *= k;
  }
  *this = r;
}

void XQuat::Log(const XQuat& q) {
  XQuat r = {q.x, q.y, q.z, 0.0f};
  // Keeps acos inside its range. Log undoes Exp: (0, 0, 1, 0) gives (0, 0, pi / 2, 0).
  if (std::fabs(q.w) < 1.0f) {
    const double theta = std::acos(static_cast<double>(q.w));
    const double s = std::sin(theta);
    if (std::fabs(s) >= 0.001) {
      const float k = static_cast<float>(theta / s);
      r.x *= k;
      r.y *= k;
      r.z *= k;
    }
  }
  *this = r;
}

void XQuat::Slerp(const XQuat& a, const XQuat& b, float t) {
  const float d = Dot(a, b);
  const float s = std::sqrt(std::fabs(1.0f - d * d));
  // s divides the weights below, so nearly equal rotations answer a for any t.
  if (std::fabs(s) < 0.001f) {
    *this = a;
    return;
  }
  const float omega = std::atan2(s, std::fabs(d));
  const float wa = static_cast<float>(std::sin(static_cast<double>((1.0f - t) * omega))) / s;
  float wb = static_cast<float>(std::sin(static_cast<double>(t * omega))) / s;
  if (d < 0.0f) wb = -wb;  // the shorter arc
  *this = {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

void XQuat::SquadControlPoints(XQuat& first, XQuat& second, const XQuat& previous,
                               const XQuat& current, const XQuat& next) {
  XQuat c, l1, l2;
  // For unit quaternions the conjugate is the inverse, so l1 and l2 are the logarithms of the
  // steps into and out of current. Equal steps cancel, and both points become current.
  c.Conjugate(previous);
  l1.Multiply(c, current);
  l1.Log(l1);
  c.Conjugate(current);
  l2.Multiply(c, next);
  l2.Log(l2);
  XQuat v;
  v.Subtract(l1, l2);
  v.Scale(v, 0.25f);
  XQuat e;
  e.Exp(v);
  // The copy keeps the second product right when first is the same object as current.
  XQuat q = current;
  first.Multiply(q, e);
  v.Negate(v);
  e.Exp(v);
  second.Multiply(q, e);
}

void XQuat::Squad(const XQuat& p, const XQuat& a, const XQuat& b, const XQuat& q, float t) {
  XQuat outer, inner;
  outer.Slerp(p, q, t);
  inner.Slerp(a, b, t);
  // The weight is 0 at t = 0 and t = 1 and peaks at 0.5 halfway, so the curve starts at p and ends
  // at q, while a and b only bend it.
  Slerp(outer, inner, 2.0f * t * (1.0f - t));
}
