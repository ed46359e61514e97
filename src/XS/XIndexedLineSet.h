// PrimitiveCount separate lines, two indices each from the index set.
// No fields of its own.
#pragma once
#include "XS/XIndexedGeoSet.h"

class XIndexedLineSet : public XIndexedGeoSet {
  ZEL_DECLARE_CLASS(XIndexedLineSet, XContainerClass)

 public:
};
