// The type information of the XMath value types: one static object per type, through which
// the archives write, read and print values field by field. Each is reached through its
// Instance(); the objects are built in the order below (the first use of any builds it early).
#pragma once
#include "XBase/ValueTypeInfo.h"

namespace XMath {

#define XMATH_VALUE_TYPE_INFO(Name)            \
  class X##Name##TypeInfo : public XBase::ValueTypeInfo { \
   public:                                     \
    X##Name##TypeInfo();                       \
    static X##Name##TypeInfo* Instance();      \
  };

XMATH_VALUE_TYPE_INFO(Color1f)
XMATH_VALUE_TYPE_INFO(Color2f)
XMATH_VALUE_TYPE_INFO(Color3f)
XMATH_VALUE_TYPE_INFO(Color4f)
XMATH_VALUE_TYPE_INFO(Color1ub)
XMATH_VALUE_TYPE_INFO(Color2ub)
XMATH_VALUE_TYPE_INFO(Color3ub)
XMATH_VALUE_TYPE_INFO(Color4ub)
XMATH_VALUE_TYPE_INFO(Color4444)
XMATH_VALUE_TYPE_INFO(Color1555)
XMATH_VALUE_TYPE_INFO(Coord1f)
XMATH_VALUE_TYPE_INFO(Coord2f)
XMATH_VALUE_TYPE_INFO(Coord3f)
XMATH_VALUE_TYPE_INFO(Coord4f)
XMATH_VALUE_TYPE_INFO(Coord1s)
XMATH_VALUE_TYPE_INFO(Coord2s)
XMATH_VALUE_TYPE_INFO(Coord3s)
XMATH_VALUE_TYPE_INFO(Coord4s)
XMATH_VALUE_TYPE_INFO(Coord1b)
XMATH_VALUE_TYPE_INFO(Coord2b)
XMATH_VALUE_TYPE_INFO(Coord3b)
XMATH_VALUE_TYPE_INFO(Coord4b)
XMATH_VALUE_TYPE_INFO(Normal2f)
XMATH_VALUE_TYPE_INFO(Normal3f)
XMATH_VALUE_TYPE_INFO(Normal4f)
XMATH_VALUE_TYPE_INFO(Normal2s)
XMATH_VALUE_TYPE_INFO(Normal3s)
XMATH_VALUE_TYPE_INFO(Normal4s)
XMATH_VALUE_TYPE_INFO(Normal2b)
XMATH_VALUE_TYPE_INFO(Normal3b)
XMATH_VALUE_TYPE_INFO(Normal4b)
XMATH_VALUE_TYPE_INFO(Vector2f)
XMATH_VALUE_TYPE_INFO(Vector3f)
XMATH_VALUE_TYPE_INFO(Vector4f)
XMATH_VALUE_TYPE_INFO(Vector2s)
XMATH_VALUE_TYPE_INFO(Vector3s)
XMATH_VALUE_TYPE_INFO(Vector4s)
XMATH_VALUE_TYPE_INFO(Vector2b)
XMATH_VALUE_TYPE_INFO(Vector3b)
XMATH_VALUE_TYPE_INFO(Vector4b)
XMATH_VALUE_TYPE_INFO(Matrix3f)
XMATH_VALUE_TYPE_INFO(Matrix43f)
XMATH_VALUE_TYPE_INFO(Matrix4f)
XMATH_VALUE_TYPE_INFO(BoundSphere)
XMATH_VALUE_TYPE_INFO(BoundBox)
XMATH_VALUE_TYPE_INFO(Frustum)
XMATH_VALUE_TYPE_INFO(Ray)
XMATH_VALUE_TYPE_INFO(Quat)

#undef XMATH_VALUE_TYPE_INFO

}  // namespace XMath
