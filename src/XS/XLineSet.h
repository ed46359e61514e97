// PrimitiveCount separate lines: line i uses vertices 2i and 2i + 1.
// No fields of its own.
#pragma once
#include "XS/XGeoSet.h"

class XLineSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XLineSet, XContainerClass)

 public:
};
