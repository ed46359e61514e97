// A 3x3 matrix stored row by row (mRC is row R, column C, from 1). Points are row vectors
// multiplied on the left. Rotations here go through XMath::SinCos.
#pragma once
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

struct XMatrix43;

struct XMatrix3 {
  float m11, m12, m13;
  float m21, m22, m23;
  float m31, m32, m33;

  void SetIdentity();
  void FromScale(float x, float y, float z);
  void FromScale(const XVector3& scale);
  // Rotation about a unit axis by an angle in radians.
  void FromAxisAngle(float x, float y, float z, float angle);
  void FromAxisAngle(const XVector3& axis, float angle);
  // this = a * b (either may be this).
  void Multiply(const XMatrix3& a, const XMatrix3& b);
  void Transpose(const XMatrix3& source);
  void Transpose(const XMatrix43& source);  // its 3x3 part
  // Adjugate over determinant, unchecked: a singular matrix gives infinities. Always 0.
  ZelResult Invert(const XMatrix3& source);
  float Determinant() const;
  // this = this * R.
  void RotateXPost(float angle);
  void RotateYPost(float angle);
  void RotateZPost(float angle);
  // this = R * this.
  void RotateXPre(float angle);
  void RotateYPre(float angle);
  void RotateZPre(float angle);
  // Z by c, then X by a, then Y by b, each after the last.
  void RotateEuler(float a, float b, float c);
  void ScaleColumns(float sx, float sy, float sz);
  void ScaleRows(float sx, float sy, float sz);
  bool IsEqual(const XMatrix3& other, float tolerance) const;
  // Unit rows, pairwise orthogonal, within 1e-05.
  bool IsOrthonormal() const;
  // Unit axis and angle (0 .. pi) of a rotation matrix.
  void ToAxisAngle(XVector3& axis, float& angle) const;
};
static_assert(sizeof(XMatrix3) == 36);
