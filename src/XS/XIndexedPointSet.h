// PrimitiveCount points, taking their vertex numbers from the index set.
// No fields of its own.
#pragma once
#include "XS/XIndexedGeoSet.h"

class XIndexedPointSet : public XIndexedGeoSet {
  ZEL_DECLARE_CLASS(XIndexedPointSet, XContainerClass)

 public:
};
