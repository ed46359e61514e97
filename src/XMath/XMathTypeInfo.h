// The type information of the XMath value types: one static object per type, through which
// the archives write, read and print values field by field. Each is reached through its
// Instance(); the objects are built in the order below (the first use of any builds it early).
#pragma once
#include "XBase/ValueTypeInfo.h"

// Every value type, in the order their objects are built.
#define XMATH_VALUE_TYPES(X) \
  X(Color1f) \
  X(Color2f) \
  X(Color3f) \
  X(Color4f) \
  X(Color1ub) \
  X(Color2ub) \
  X(Color3ub) \
  X(Color4ub) \
  X(Color4444) \
  X(Color1555) \
  X(Coord1f) \
  X(Coord2f) \
  X(Coord3f) \
  X(Coord4f) \
  X(Coord1s) \
  X(Coord2s) \
  X(Coord3s) \
  X(Coord4s) \
  X(Coord1b) \
  X(Coord2b) \
  X(Coord3b) \
  X(Coord4b) \
  X(Normal2f) \
  X(Normal3f) \
  X(Normal4f) \
  X(Normal2s) \
  X(Normal3s) \
  X(Normal4s) \
  X(Normal2b) \
  X(Normal3b) \
  X(Normal4b) \
  X(Vector2f) \
  X(Vector3f) \
  X(Vector4f) \
  X(Vector2s) \
  X(Vector3s) \
  X(Vector4s) \
  X(Vector2b) \
  X(Vector3b) \
  X(Vector4b) \
  X(Matrix3f) \
  X(Matrix43f) \
  X(Matrix4f) \
  X(BoundSphere) \
  X(BoundBox) \
  X(Frustum) \
  X(Ray) \
  X(Quat)

namespace XMath {

#define XMATH_VALUE_TYPE_INFO(Name)            \
  class X##Name##TypeInfo : public XBase::ValueTypeInfo { \
   public:                                     \
    X##Name##TypeInfo();                       \
    static X##Name##TypeInfo* Instance();      \
  };

XMATH_VALUE_TYPES(XMATH_VALUE_TYPE_INFO)

#undef XMATH_VALUE_TYPE_INFO

}  // namespace XMath
