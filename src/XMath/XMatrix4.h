// A 4x4 matrix stored row by row (mRC is row R, column C, from 1). Points are row vectors
// multiplied on the left; the translation is the last row. Rotations here use the
// double-precision library sine and cosine, rounded to single.
#pragma once
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

struct XMatrix43;
struct XQuat;

struct XMatrix4 {
  float m11, m12, m13, m14;
  float m21, m22, m23, m24;
  float m31, m32, m33, m34;
  float m41, m42, m43, m44;

  // InvertAffine's answer for a matrix whose last column is not (0, 0, 0, 1).
  static constexpr ZelResult kNotAffine = static_cast<ZelResult>(0x80000003u);
  static const XMatrix4 Identity;

  void SetIdentity();
  void FromTranslation(float x, float y, float z);
  void FromScale(float x, float y, float z);
  // Rotation about a unit axis by an angle in radians.
  void FromAxisAngle(float x, float y, float z, float angle);
  void FromAxisAngle(const XVector3& axis, float angle);
  // The rotation of a quaternion of any length (a zero quaternion gives the identity).
  void FromQuat(const XQuat& q);
  // this = a * b (either may be this).
  void Multiply(const XMatrix4& a, const XMatrix4& b);
  // this = a * b with a read as a 4x4 affine matrix.
  void MultiplyAffine(const XMatrix43& a, const XMatrix4& b);
  void Transpose(const XMatrix4& source);
  // Expansion along row 0.
  float Determinant() const;
  // The classical adjugate (transposed cofactors).
  void Adjugate(const XMatrix4& source);
  // General inverse. Near-singular (|det| < 1e-05): ZEL_E_FAIL, the output holding the
  // undivided adjugate.
  ZelResult Invert(const XMatrix4& source);
  // Inverse of an affine matrix; kNotAffine (output untouched) unless the last column is
  // (0, 0, 0, 1) within 0.001.
  ZelResult InvertAffine(const XMatrix4& source);
  // this = this * R, all four rows.
  void RotateXPost(float angle);
  void RotateYPost(float angle);
  void RotateZPost(float angle);
  // this = R * this, rows 0-2.
  void RotateXPre(float angle);
  void RotateYPre(float angle);
  void RotateZPre(float angle);
  // Columns 0-2 of all four rows times sx, sy, sz.
  void ScalePost(float sx, float sy, float sz);
  // Rows 0-2, columns 0-2, times sx, sy, sz.
  void ScalePre(float sx, float sy, float sz);
  // Every row: columns 0-2 += column 3 times (tx, ty, tz).
  void TranslatePost(float tx, float ty, float tz);
  // Row 3, columns 0-2, += tx * row 0 + ty * row 1 + tz * row 2.
  void TranslatePre(float tx, float ty, float tz);
  bool IsEqual(const XMatrix4& other, float tolerance) const;
};
static_assert(sizeof(XMatrix4) == 64);
