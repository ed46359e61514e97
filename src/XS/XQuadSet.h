// PrimitiveCount quads. The renderer binds its sets and draws no primitive.
// No fields of its own.
#pragma once
#include "XS/XGeoSet.h"

class XQuadSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XQuadSet, XContainerClass)

 public:
};
