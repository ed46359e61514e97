// The base of the coordinate sets. No fields of its own.
#pragma once
#include "XS/XVertexDataSet.h"

class XCoordSet : public XVertexDataSet {
  ZEL_DECLARE_CLASS(XCoordSet, XContainerClass)

 public:
};
