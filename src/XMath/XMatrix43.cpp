/*
 * Affine transforms held as a 3x3 part and a translation row, with the fourth column (0, 0, 0, 1)
 * implied rather than stored. Rotation, product and inversion of the 3x3 part are handed to
 * XMatrix3, and the translation is then worked out here. Results are gathered in locals or passed
 * by value before *this is written, so a source may be the output.
 */
#include "XMath/XMatrix43.h"

#include <cmath>

#include "XMath/XMatrix3.h"
#include "XMath/XMatrix4.h"

const XMatrix43 XMatrix43::Identity = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                                       0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};

namespace {

// Returns a copy, so later writes to the matrix cannot reach it.
XMatrix3 Part3(const XMatrix43& m) {
  return {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
}

// this = (3x3 part r, translation -(t * r)).
void SetInverse(XMatrix43& out, const XMatrix3& r, float tx, float ty, float tz) {
  // The offsets come in by value, so out may be the matrix they were read from.
  out = {r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.m31, r.m32, r.m33,
         -(tx * r.m11 + ty * r.m21 + tz * r.m31),
         -(tx * r.m12 + ty * r.m22 + tz * r.m32),
         -(tx * r.m13 + ty * r.m23 + tz * r.m33)};
}

}  // namespace

void XMatrix43::FromScale(float x, float y, float z) {
  *this = {x, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f};
}

void XMatrix43::FromAxisAngle(float x, float y, float z, float angle) {
  XMatrix3 r;
  r.FromAxisAngle(x, y, z, angle);
  *this = {r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.m31, r.m32, r.m33, 0.0f, 0.0f, 0.0f};
}

void XMatrix43::FromAxisAngle(const XVector3& axis, float angle) {
  FromAxisAngle(axis.x, axis.y, axis.z, angle);
}

void XMatrix43::FromTranslation(float x, float y, float z) {
  *this = Identity;
  m41 = x;
  m42 = y;
  m43 = z;
}

// Column 3 is dropped without dividing by m44, so the result matches only for an affine source.
void XMatrix43::FromMatrix4(const XMatrix4& m) {
  *this = {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33, m.m41, m.m42, m.m43};
}

void XMatrix43::Multiply(const XMatrix43& a, const XMatrix43& b) {
  XMatrix3 r;
  const XMatrix3 b3 = Part3(b);
  r.Multiply(Part3(a), b3);
  // The translation of a goes through the 3x3 part of b before that of b is added. With a moving
  // by 1 in x, and b scaling by 2 and moving by 5, tx = 1 * 2 + 5 = 7.
  const float tx = a.m41 * b3.m11 + a.m42 * b3.m21 + a.m43 * b3.m31 + b.m41;
  const float ty = a.m41 * b3.m12 + a.m42 * b3.m22 + a.m43 * b3.m32 + b.m42;
  const float tz = a.m41 * b3.m13 + a.m42 * b3.m23 + a.m43 * b3.m33 + b.m43;
  *this = {r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.m31, r.m32, r.m33, tx, ty, tz};
}

ZelResult XMatrix43::Invert(const XMatrix43& source) {
  XMatrix3 r;
  const ZelResult result = r.Invert(Part3(source));
  // Checked before SetInverse, so a failure code would leave *this as it was.
  if (ZelFailed(result)) return result;
  SetInverse(*this, r, source.m41, source.m42, source.m43);
  return result;
}

void XMatrix43::InvertRigid() { InvertRigid(*this); }

// Transposing inverts a pure rotation only; with scale or shear in the matrix, Invert is needed.
// For a quarter turn about z with translation (1, 0, 0), the new translation is (0, 1, 0).
void XMatrix43::InvertRigid(const XMatrix43& source) {
  XMatrix3 r;
  r.Transpose(source);
  SetInverse(*this, r, source.m41, source.m42, source.m43);
}

void XMatrix43::ScalePost(float sx, float sy, float sz) {
  m11 *= sx; m12 *= sy; m13 *= sz;
  m21 *= sx; m22 *= sy; m23 *= sz;
  m31 *= sx; m32 *= sy; m33 *= sz;
  m41 *= sx; m42 *= sy; m43 *= sz;
}

// Plain addition is enough because of the implied last column.
void XMatrix43::TranslatePost(float tx, float ty, float tz) {
  m41 += tx;
  m42 += ty;
  m43 += tz;
}

void XMatrix43::ScalePre(float sx, float sy, float sz) {
  m11 *= sx; m12 *= sx; m13 *= sx;
  m21 *= sy; m22 *= sy; m23 *= sy;
  m31 *= sz; m32 *= sz; m33 *= sz;
}

// The offset goes through the 3x3 part first, so it runs along the matrix's own axes.
void XMatrix43::TranslatePre(float tx, float ty, float tz) {
  m41 += tx * m11 + ty * m21 + tz * m31;
  m42 += tx * m12 + ty * m22 + tz * m32;
  m43 += tx * m13 + ty * m23 + tz * m33;
}

bool XMatrix43::IsEqual(const XMatrix43& o, float tolerance) const {
  const float a[12] = {m11, m12, m13, m21, m22, m23, m31, m32, m33, m41, m42, m43};
  const float b[12] = {o.m11, o.m12, o.m13, o.m21, o.m22, o.m23, o.m31, o.m32, o.m33, o.m41, o.m42, o.m43};
  for (int i = 0; i < 12; ++i)
    if (std::fabs(a[i] - b[i]) > tolerance) return false;
  return true;
}

bool XMatrix43::IsIdentity(float tolerance) const { return IsEqual(Identity, tolerance); }
