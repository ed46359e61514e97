// The base of the vertex colour sets. No fields of its own.
#pragma once
#include "XS/XVertexDataSet.h"

class XColorSet : public XVertexDataSet {
  ZEL_DECLARE_CLASS(XColorSet, XContainerClass)

 public:
};
