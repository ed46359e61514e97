/*
 * Builds, combines, inverts and takes apart 3x3 rotation and scale matrices for row-vector points,
 * p' = p * M. Products, inversion and rotations work on local copies and write the result back
 * last, so input and output may be the same object. The rotations share one sign rule: a quarter
 * turn about z takes (1, 0, 0) to (0, 1, 0). ToAxisAngle is the way back from FromAxisAngle for
 * angles of 0 to pi.
 */
#include "XMath/XMatrix3.h"

#include <cmath>
#include <cstring>

#include "XMath/XMath.h"
#include "XMath/XMatrix43.h"

namespace {

// The nine elements as a[r][c]: copies avoid aliasing trouble when the output is an input.
struct M3 {
  // Filled and emptied by memcpy, so a[r][c] matches the named fields only while those stay nine
  // packed floats in row order.
  float a[3][3];
};
M3 Load(const XMatrix3& m) {
  M3 r;
  std::memcpy(r.a, &m, sizeof(r.a));
  return r;
}
void Store(XMatrix3& m, const M3& r) { std::memcpy(&m, r.a, sizeof(r.a)); }

// sqrt((d + 1) / 2) of a diagonal element; rounding below -1 reads as -1, not as NaN.
float HalfTurnComponent(float d) {
  // In a half turn about a unit axis, the diagonal element for component v is 2 * v * v - 1.
  // Solved for v, -0.28 gives sqrt(0.36) = 0.6; the sign of v is lost.
  const float h = (d + 1.0f) * 0.5f;
  return h > 0.0f ? std::sqrt(h) : 0.0f;
}

}  // namespace

void XMatrix3::SetIdentity() { FromScale(1.0f, 1.0f, 1.0f); }

void XMatrix3::FromScale(float x, float y, float z) {
  *this = {x, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, z};
}

void XMatrix3::FromScale(const XVector3& s) { FromScale(s.x, s.y, s.z); }

// The k terms form the symmetric part and the s terms the antisymmetric part, which ToAxisAngle
// later separates. The axis is not normalised here, so any other length than 1 gives a matrix that
// is no pure rotation.
void XMatrix3::FromAxisAngle(float a, float b, float c, float angle) {
  float s, co;
  XMath::SinCos(s, co, angle);
  const float k = 1.0f - co;
  *this = {k * a * a + co,     k * a * b + s * c, k * a * c - s * b,  //
           k * a * b - s * c,  k * b * b + co,    k * b * c + s * a,  //
           k * a * c + s * b,  k * b * c - s * a, k * c * c + co};
}

void XMatrix3::FromAxisAngle(const XVector3& axis, float angle) {
  FromAxisAngle(axis.x, axis.y, axis.z, angle);
}

// With row vectors the product applies a to a point first, then b.
void XMatrix3::Multiply(const XMatrix3& a, const XMatrix3& b) {
  const M3 x = Load(a), y = Load(b);
  M3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.a[i][j] = x.a[i][0] * y.a[0][j] + x.a[i][1] * y.a[1][j] + x.a[i][2] * y.a[2][j];
  Store(*this, r);
}

void XMatrix3::Transpose(const XMatrix3& source) {
  const M3 s = Load(source);
  M3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.a[i][j] = s.a[j][i];
  Store(*this, r);
}

void XMatrix3::Transpose(const XMatrix43& s) {
  *this = {s.m11, s.m21, s.m31, s.m12, s.m22, s.m32, s.m13, s.m23, s.m33};
}

// The cofactors are written with rows and columns already swapped, so no transpose follows. The
// determinant divides every element and must not be zero.
ZelResult XMatrix3::Invert(const XMatrix3& source) {
  const M3 s = Load(source);
  const auto& a = s.a;
  const float det = source.Determinant();
  M3 r;
  r.a[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
  r.a[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
  r.a[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
  r.a[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
  r.a[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
  r.a[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
  r.a[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
  r.a[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
  r.a[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
  Store(*this, r);
  return ZEL_OK;
}

float XMatrix3::Determinant() const {
  return XMath::Determinant3(m11, m12, m13, m21, m22, m23, m31, m32, m33);
}

// Multiplying on the right mixes two columns inside each row. Both old values are saved first,
// since the second result still needs the value that the first one replaces.
void XMatrix3::RotateXPost(float angle) {
  float s, c;
  XMath::SinCos(s, c, angle);
  M3 m = Load(*this);
  for (auto& row : m.a) {
    const float m1 = row[1], m2 = row[2];
    row[1] = c * m1 - s * m2;
    row[2] = s * m1 + c * m2;
  }
  Store(*this, m);
}

void XMatrix3::RotateYPost(float angle) {
  float s, c;
  XMath::SinCos(s, c, angle);
  M3 m = Load(*this);
  for (auto& row : m.a) {
    const float m0 = row[0], m2 = row[2];
    row[0] = c * m0 + s * m2;
    row[2] = c * m2 - s * m0;
  }
  Store(*this, m);
}

void XMatrix3::RotateZPost(float angle) {
  float s, c;
  XMath::SinCos(s, c, angle);
  M3 m = Load(*this);
  for (auto& row : m.a) {
    const float m0 = row[0], m1 = row[1];
    row[0] = c * m0 - s * m1;
    row[1] = s * m0 + c * m1;
  }
  Store(*this, m);
}

// Multiplying on the left mixes two whole rows instead, column by column, so the new turn acts on
// a point before the existing matrix does.
void XMatrix3::RotateXPre(float angle) {
  float s, c;
  XMath::SinCos(s, c, angle);
  M3 m = Load(*this);
  for (int j = 0; j < 3; ++j) {
    const float r1 = m.a[1][j], r2 = m.a[2][j];
    m.a[1][j] = c * r1 + s * r2;
    m.a[2][j] = c * r2 - s * r1;
  }
  Store(*this, m);
}

void XMatrix3::RotateYPre(float angle) {
  float s, c;
  XMath::SinCos(s, c, angle);
  M3 m = Load(*this);
  for (int j = 0; j < 3; ++j) {
    const float r0 = m.a[0][j], r2 = m.a[2][j];
    m.a[0][j] = c * r0 - s * r2;
    m.a[2][j] = s * r0 + c * r2;
  }
  Store(*this, m);
}

void XMatrix3::RotateZPre(float angle) {
  float s, c;
  XMath::SinCos(s, c, angle);
  M3 m = Load(*this);
  for (int j = 0; j < 3; ++j) {
    const float r0 = m.a[0][j], r1 = m.a[1][j];
    m.a[0][j] = c * r0 + s * r1;
    m.a[1][j] = c * r1 - s * r0;
  }
  Store(*this, m);
}

// The order is part of the result. With three quarter turns, (1, 0, 0) goes to (0, 1, 0) by Z, to
// (0, 0, 1) by X and back to (1, 0, 0) by Y.
void XMatrix3::RotateEuler(float a, float b, float c) {
  RotateZPost(c);
  RotateXPost(a);
  RotateYPost(b);
}

// Same as this * S: the scale acts after the matrix, along the output axes.
void XMatrix3::ScaleColumns(float sx, float sy, float sz) {
  m11 *= sx;
  m21 *= sx;
  m31 *= sx;
  m12 *= sy;
  m22 *= sy;
  m32 *= sy;
  m13 *= sz;
  m23 *= sz;
  m33 *= sz;
}

// Same as S * this: the scale acts before the matrix, along the input axes.
void XMatrix3::ScaleRows(float sx, float sy, float sz) {
  m11 *= sx;
  m12 *= sx;
  m13 *= sx;
  m21 *= sy;
  m22 *= sy;
  m23 *= sy;
  m31 *= sz;
  m32 *= sz;
  m33 *= sz;
}

bool XMatrix3::IsEqual(const XMatrix3& other, float tolerance) const {
  const M3 a = Load(*this), b = Load(other);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(a.a[i][j] - b.a[i][j]) > tolerance) return false;
  return true;
}

// The sign of the determinant is not looked at, so a mirror such as diag(1, 1, -1) passes too.
bool XMatrix3::IsOrthonormal() const {
  const M3 m = Load(*this);
  auto dot = [&](int i, int j) {
    return m.a[i][0] * m.a[j][0] + m.a[i][1] * m.a[j][1] + m.a[i][2] * m.a[j][2];
  };
  for (int i = 0; i < 3; ++i)
    if (std::fabs(dot(i, i) - 1.0f) > 1e-05f) return false;
  return std::fabs(dot(0, 1)) <= 1e-05f && std::fabs(dot(0, 2)) <= 1e-05f &&
         std::fabs(dot(1, 2)) <= 1e-05f;
}

void XMatrix3::ToAxisAngle(XVector3& axis, float& angle) const {
  const M3 m = Load(*this);
  const auto& a = m.a;
  // The trace of a rotation is 1 + 2 * cos(angle). Rounding can push x past either end, where acos
  // would give NaN, so both ends are handled apart.
  const float x = (a[0][0] + a[1][1] + a[2][2] - 1.0f) * 0.5f;
  if (!(x > -1.0f))
    angle = 3.1415927f;  // also for a value that is not a number
  else if (x < 1.0f)
    angle = static_cast<float>(std::acos(static_cast<double>(x)));
  else
    angle = 0.0f;

  // These differences cancel the symmetric part and leave 2 * sin(angle) * axis. For a quarter
  // turn about z they are (0, 0, 2), with len 2 and axis (0, 0, 1).
  const float ax = a[1][2] - a[2][1], ay = a[2][0] - a[0][2], az = a[0][1] - a[1][0];
  const double len = std::sqrt(static_cast<double>(ax) * ax + static_cast<double>(ay) * ay +
                               static_cast<double>(az) * az);
  if (len > 1e-06) {
    axis = {static_cast<float>(ax / len), static_cast<float>(ay / len), static_cast<float>(az / len)};
    return;
  }
  // The sine vanishes at both 0 and pi; any limit well between the two tells them apart.
  if (angle > 1.0f) {
    // A half turn: the matrix is symmetric and the axis is read off the diagonal up to the
    // signs, which are found by testing which candidate the matrix leaves in place.
    const float X = HalfTurnComponent(a[0][0]);
    const float Y = HalfTurnComponent(a[1][1]);
    const float Z = HalfTurnComponent(a[2][2]);
    // An axis and its opposite describe the same half turn, so four sign patterns suffice: these
    // three and the fallback after the loop.
    const XVector3 candidates[3] = {{X, Y, Z}, {X, -Y, Z}, {X, -Y, -Z}};
    for (const XVector3& v : candidates) {
      // The error is v * M - v, which is zero for the true axis. For the axis (0.6, -0.8, 0) the
      // first candidate gives ex = -1.536, the second 0.
      const float ex = v.x * a[0][0] + v.y * a[1][0] + v.z * a[2][0] - v.x;
      const float ey = v.x * a[0][1] + v.y * a[1][1] + v.z * a[2][1] - v.y;
      const float ez = v.x * a[0][2] + v.y * a[1][2] + v.z * a[2][2] - v.z;
      if (ex * ex + ey * ey + ez * ez < 1e-06f) {
        axis = v;
        return;
      }
    }
    axis = {X, Y, -Z};
    return;
  }
  // With no turn every axis is right; a fixed unit one keeps the output usable.
  axis = {1.0f, 0.0f, 0.0f};
}
