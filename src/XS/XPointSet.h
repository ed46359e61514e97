// PrimitiveCount points, vertex i being point i.
// No fields of its own.
#pragma once
#include "XS/XGeoSet.h"

class XPointSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XPointSet, XContainerClass)

 public:
};
