// PrimitiveCount separate triangles: triangle i uses vertices 3i to 3i + 2.
// No fields of its own.
#pragma once
#include "XS/XGeoSet.h"

class XTriangleSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XTriangleSet, XContainerClass)

 public:
};
