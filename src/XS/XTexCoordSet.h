// The base of the texture-coordinate sets. No fields of its own.
#pragma once
#include "XS/XVertexDataSet.h"

class XTexCoordSet : public XVertexDataSet {
  ZEL_DECLARE_CLASS(XTexCoordSet, XContainerClass)

 public:
};
