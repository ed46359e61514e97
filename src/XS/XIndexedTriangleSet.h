// PrimitiveCount separate triangles, three indices each from the index set.
// No fields of its own.
#pragma once
#include "XS/XIndexedGeoSet.h"

class XIndexedTriangleSet : public XIndexedGeoSet {
  ZEL_DECLARE_CLASS(XIndexedTriangleSet, XContainerClass)

 public:
};
