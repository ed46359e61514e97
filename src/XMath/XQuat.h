// A quaternion (x, y, z, w): w is the scalar part. Rotation quaternions are unit length; the
// operations write their result into this quaternion (which may be one of the inputs).
#pragma once
#include "XMath/XValueTypes.h"

struct XMatrix4;

struct XQuat {
  float x, y, z, w;

  void Add(const XQuat& a, const XQuat& b);
  void Subtract(const XQuat& a, const XQuat& b);
  void Scale(const XQuat& q, float s);
  void Negate(const XQuat& q);
  void Conjugate(const XQuat& q);
  static float Dot(const XQuat& a, const XQuat& b);
  // The Hamilton product a (x) b.
  void Multiply(const XQuat& a, const XQuat& b);
  // Rotation by angle radians about (x, y, z), which need not be unit length.
  void FromAxisAngle(float ax, float ay, float az, float angle);
  // Unit axis and angle; no rotation part gives angle 0 about (1, 0, 0).
  void ToAxisAngle(XVector3& axis, float& angle) const;
  void FromEuler(float a, float b, float c);
  // From the rotation part of a 4x4 matrix.
  void FromMatrix(const XMatrix4& m);
  // Exponential of the pure quaternion (x, y, z) (w ignored), and the logarithm of a unit one.
  void Exp(const XQuat& q);
  void Log(const XQuat& q);
  // Spherical interpolation along the shorter arc; nearly equal inputs give a.
  void Slerp(const XQuat& a, const XQuat& b, float t);
  // The two inner control points around current for a squad spline through previous,
  // current and next.
  static void SquadControlPoints(XQuat& first, XQuat& second, const XQuat& previous,
                                 const XQuat& current, const XQuat& next);
  void Squad(const XQuat& p, const XQuat& a, const XQuat& b, const XQuat& q, float t);
};
static_assert(sizeof(XQuat) == 16);
