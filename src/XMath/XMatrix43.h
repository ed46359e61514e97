// A 3x3 matrix plus a translation row (m41, m42, m43), stored row by row: the affine 4x4
// matrix whose last column is (0, 0, 0, 1). Points are row vectors: p' = p * M3 + t.
#pragma once
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

struct XMatrix4;

struct XMatrix43 {
  float m11, m12, m13;
  float m21, m22, m23;
  float m31, m32, m33;
  float m41, m42, m43;

  // 3x3 identity, zero translation.
  static const XMatrix43 Identity;

  void FromScale(float x, float y, float z);
  void FromAxisAngle(float x, float y, float z, float angle);  // through XMath::SinCos
  void FromAxisAngle(const XVector3& axis, float angle);
  void FromTranslation(float x, float y, float z);
  // Rows 0-3, columns 0-2.
  void FromMatrix4(const XMatrix4& m);
  // this = a * b as affine matrices (either may be this).
  void Multiply(const XMatrix43& a, const XMatrix43& b);
  // General affine inverse; passes on the 3x3 inversion's result.
  ZelResult Invert(const XMatrix43& source);
  // Inverse of a rotation-and-translation matrix: the 3x3 part transposed.
  void InvertRigid();
  void InvertRigid(const XMatrix43& source);
  // Columns 0-2 of every row, translation included, times sx, sy, sz.
  void ScalePost(float sx, float sy, float sz);
  void TranslatePost(float tx, float ty, float tz);
  // Rows 0-2 times sx, sy, sz.
  void ScalePre(float sx, float sy, float sz);
  // Translation += tx * row 0 + ty * row 1 + tz * row 2.
  void TranslatePre(float tx, float ty, float tz);
  bool IsEqual(const XMatrix43& other, float tolerance) const;
  bool IsIdentity(float tolerance) const;
};
static_assert(sizeof(XMatrix43) == 48);
