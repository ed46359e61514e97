/*
 * Builds, combines and inverts 4x4 matrices for row-vector points, with the translation in row 3.
 * Most operations load the matrix into a local array, compute there and store once at the end, so
 * source and output may be the same object. The Post forms act after the existing transform and so
 * also change the translation; the Pre forms act before it, in the matrix's own axes. Invert
 * handles general matrices through cofactors, while InvertAffine relies on a fixed last column and
 * inverts only the 3x3 part.
 */
#include "XMath/XMatrix4.h"

#include <cmath>
#include <cstring>

#include "XMath/XMath.h"
#include "XMath/XMatrix43.h"
#include "XMath/XQuat.h"

const XMatrix4 XMatrix4::Identity = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

namespace {

// The sixteen elements as a[r][c]: copies avoid aliasing trouble when the output is an input.
struct M4 {
  // Exchanged with the named fields by memcpy, so it depends on those being sixteen packed floats
  // in row order.
  float a[4][4];
};
M4 Load(const XMatrix4& m) {
  M4 r;
  std::memcpy(r.a, &m, sizeof(r.a));
  return r;
}
void Store(XMatrix4& m, const M4& r) { std::memcpy(&m, r.a, sizeof(r.a)); }

void SinCosLib(float& s, float& c, float angle) {
  s = static_cast<float>(std::sin(static_cast<double>(angle)));
  c = static_cast<float>(std::cos(static_cast<double>(angle)));
}

// Determinant of the 3x3 minor of a without row r and column c.
float Minor(const M4& m, int r, int c) {
  // The nine elements left after skipping row r and column c are gathered in row order, which
  // keeps the sign of the determinant right. The checkerboard sign of a cofactor is left to the
  // callers.
  float e[9];
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0; j < 4; ++j)
      if (j != c) e[n++] = m.a[i][j];
  }
  return XMath::Determinant3(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
}

}  // namespace

void XMatrix4::SetIdentity() { FromScale(1.0f, 1.0f, 1.0f); }

void XMatrix4::FromTranslation(float x, float y, float z) {
  // The identity has to come first, since it clears the last row that the next lines fill.
  SetIdentity();
  m41 = x;
  m42 = y;
  m43 = z;
}

void XMatrix4::FromScale(float x, float y, float z) {
  *this = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1.0f};
}

// The axis must have length 1, as nothing here normalises it. A quarter turn about z gives m12 = 1
// and m21 = -1.
void XMatrix4::FromAxisAngle(float a, float b, float c, float angle) {
  float s, co;
  SinCosLib(s, co, angle);
  const float k = 1.0f - co;
  *this = {k * a * a + co,    k * a * b + s * c, k * a * c - s * b, 0.0f,  //
           k * a * b - s * c, k * b * b + co,    k * b * c + s * a, 0.0f,  //
           k * a * c + s * b, k * b * c - s * a, k * c * c + co,    0.0f,  //
           0.0f,              0.0f,              0.0f,              1.0f};
}

void XMatrix4::FromAxisAngle(const XVector3& axis, float angle) {
  FromAxisAngle(axis.x, axis.y, axis.z, angle);
}

void XMatrix4::FromQuat(const XQuat& q) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Dividing by the squared length makes normalising needless. For (0, 0, 2, 2), n is 8 and f is
  // 0.25, so m11 = 1 - 0.25 * 4 = 0 and m12 = 0.25 * 4 = 1, a quarter turn about z. With f = 0
  // only the ones on the diagonal remain.
  const float f = n > 0.0f ? 2.0f / n : 0.0f;
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  *this = {1.0f - f * (y * y + z * z), f * (x * y + w * z),        f * (x * z - w * y),        0.0f,
           f * (x * y - w * z),        1.0f - f * (z * z + x * x), f * (y * z + w * x),        0.0f,
           f * (x * z + w * y),        f * (y * z - w * x),        1.0f - f * (x * x + y * y), 0.0f,
           0.0f,                       0.0f,                       0.0f,                       1.0f};
}

void XMatrix4::Multiply(const XMatrix4& a, const XMatrix4& b) {
  const M4 x = Load(a), y = Load(b);
  M4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.a[i][j] = x.a[i][0] * y.a[0][j] + x.a[i][1] * y.a[1][j] + x.a[i][2] * y.a[2][j] +
                  x.a[i][3] * y.a[3][j];
  Store(*this, r);
}

void XMatrix4::MultiplyAffine(const XMatrix43& a, const XMatrix4& b) {
  // The column that XMatrix43 leaves out is filled in as (0, 0, 0, 1); the rest is the full
  // product, so b may also be a projection.
  const float x[4][4] = {{a.m11, a.m12, a.m13, 0.0f},
                         {a.m21, a.m22, a.m23, 0.0f},
                         {a.m31, a.m32, a.m33, 0.0f},
                         {a.m41, a.m42, a.m43, 1.0f}};
  const M4 y = Load(b);
  M4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.a[i][j] = x[i][0] * y.a[0][j] + x[i][1] * y.a[1][j] + x[i][2] * y.a[2][j] +
                  x[i][3] * y.a[3][j];
  Store(*this, r);
}

void XMatrix4::Transpose(const XMatrix4& source) {
  const M4 s = Load(source);
  M4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.a[i][j] = s.a[j][i];
  Store(*this, r);
}

// The signs alternate along row 0, starting with plus.
float XMatrix4::Determinant() const {
  const M4 m = Load(*this);
  return m.a[0][0] * Minor(m, 0, 0) - m.a[0][1] * Minor(m, 0, 1) + m.a[0][2] * Minor(m, 0, 2) -
         m.a[0][3] * Minor(m, 0, 3);
}

void XMatrix4::Adjugate(const XMatrix4& source) {
  const M4 s = Load(source);
  M4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Row and column are swapped in the call, which does the transposing: r.a[0][1] is minus the
      // minor without row 1 and column 0.
      const float cofactor = Minor(s, j, i);
      r.a[i][j] = ((i + j) & 1) ? -cofactor : cofactor;
    }
  Store(*this, r);
}

ZelResult XMatrix4::Invert(const XMatrix4& source) {
  // Must be taken before Adjugate, which overwrites source when that is *this.
  const float det = source.Determinant();
  Adjugate(source);
  // The limit is absolute, not relative to the size of the elements: a uniform scale of 0.01 has a
  // determinant of 1e-06 and is refused.
  if (std::fabs(det) < 1e-05f) return ZEL_E_FAIL;
  M4 r = Load(*this);
  for (auto& row : r.a)
    for (float& e : row) e /= det;
  Store(*this, r);
  return ZEL_OK;
}

ZelResult XMatrix4::InvertAffine(const XMatrix4& source) {
  const M4 s = Load(source);
  // Tested before anything is written, which is what leaves the output untouched on kNotAffine.
  // ZEL_OK reports this test alone; the 3x3 determinant is a divisor below and must not be zero.
  if (std::fabs(s.a[3][3] - 1.0f) > 0.001f || std::fabs(s.a[0][3]) > 0.001f ||
      std::fabs(s.a[1][3]) > 0.001f || std::fabs(s.a[2][3]) > 0.001f)
    return kNotAffine;
  const auto& a = s.a;
  const float det = XMath::Determinant3(a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2],
                                        a[2][0], a[2][1], a[2][2]);
  float inv[3][3];
  inv[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
  inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
  inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
  inv[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
  inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
  inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
  inv[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
  inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
  inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
  M4 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.a[i][j] = inv[i][j];
    r.a[i][3] = 0.0f;
  }
  // From p' = p * M + t follows p = p' * inv - t * inv, so the new translation is the old one
  // taken through the inverse and negated. It needs the finished inv.
  for (int j = 0; j < 3; ++j)
    r.a[3][j] = -(a[3][0] * inv[0][j] + a[3][1] * inv[1][j] + a[3][2] * inv[2][j]);
  r.a[3][3] = 1.0f;
  Store(*this, r);
  return ZEL_OK;
}

// Row 3 is turned as well, so the translation swings around the origin with the axes.
void XMatrix4::RotateXPost(float angle) {
  float s, c;
  SinCosLib(s, c, angle);
  M4 m = Load(*this);
  for (auto& row : m.a) {
    const float m1 = row[1], m2 = row[2];
    row[1] = c * m1 - s * m2;
    row[2] = s * m1 + c * m2;
  }
  Store(*this, m);
}

void XMatrix4::RotateYPost(float angle) {
  float s, c;
  SinCosLib(s, c, angle);
  M4 m = Load(*this);
  for (auto& row : m.a) {
    const float m0 = row[0], m2 = row[2];
    row[0] = c * m0 + s * m2;
    row[2] = c * m2 - s * m0;
  }
  Store(*this, m);
}

void XMatrix4::RotateZPost(float angle) {
  float s, c;
  SinCosLib(s, c, angle);
  M4 m = Load(*this);
  for (auto& row : m.a) {
    const float m0 = row[0], m1 = row[1];
    row[0] = c * m0 - s * m1;
    row[1] = s * m0 + c * m1;
  }
  Store(*this, m);
}

// Only rows 1 and 2 change, over all four columns. Row 3 stays, so an object turns about its own
// origin and keeps its place.
void XMatrix4::RotateXPre(float angle) {
  float s, c;
  SinCosLib(s, c, angle);
  M4 m = Load(*this);
  for (int j = 0; j < 4; ++j) {
    const float r1 = m.a[1][j], r2 = m.a[2][j];
    m.a[1][j] = c * r1 + s * r2;
    m.a[2][j] = c * r2 - s * r1;
  }
  Store(*this, m);
}

void XMatrix4::RotateYPre(float angle) {
  float s, c;
  SinCosLib(s, c, angle);
  M4 m = Load(*this);
  for (int j = 0; j < 4; ++j) {
    const float r0 = m.a[0][j], r2 = m.a[2][j];
    m.a[0][j] = c * r0 - s * r2;
    m.a[2][j] = s * r0 + c * r2;
  }
  Store(*this, m);
}

void XMatrix4::RotateZPre(float angle) {
  float s, c;
  SinCosLib(s, c, angle);
  M4 m = Load(*this);
  for (int j = 0; j < 4; ++j) {
    const float r0 = m.a[0][j], r1 = m.a[1][j];
    m.a[0][j] = c * r0 + s * r1;
    m.a[1][j] = c * r1 - s * r0;
  }
  Store(*this, m);
}

// Row 3 is included: scaling by 2 also doubles the distance from the origin.
void XMatrix4::ScalePost(float sx, float sy, float sz) {
  M4 m = Load(*this);
  for (auto& row : m.a) {
    row[0] *= sx;
    row[1] *= sy;
    row[2] *= sz;
  }
  Store(*this, m);
}

// Row 3 and column 3 are left alone, so the translation keeps its value. This equals the full
// product S * this when m14, m24 and m34 are 0.
void XMatrix4::ScalePre(float sx, float sy, float sz) {
  M4 m = Load(*this);
  const float k[3] = {sx, sy, sz};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.a[i][j] *= k[i];
  Store(*this, m);
}

void XMatrix4::TranslatePost(float tx, float ty, float tz) {
  M4 m = Load(*this);
  for (auto& row : m.a) {
    // In an affine matrix row[3] is 0 for rows 0-2 and 1 for row 3, so just the translation moves.
    // With a projection in the matrix the other rows change too.
    row[0] += row[3] * tx;
    row[1] += row[3] * ty;
    row[2] += row[3] * tz;
  }
  Store(*this, m);
}

void XMatrix4::TranslatePre(float tx, float ty, float tz) {
  M4 m = Load(*this);
  // The offset is measured along the matrix's own axes. With a scale of 2 and m41 = 5, tx = 1
  // gives 7, where TranslatePost gives 6. Column 3 is not updated.
  for (int j = 0; j < 3; ++j) m.a[3][j] += tx * m.a[0][j] + ty * m.a[1][j] + tz * m.a[2][j];
  Store(*this, m);
}

bool XMatrix4::IsEqual(const XMatrix4& other, float tolerance) const {
  const M4 a = Load(*this), b = Load(other);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(a.a[i][j] - b.a[i][j]) > tolerance) return false;
  return true;
}
