// The base of the per-vertex data sets a geometry set takes its vertices from; each set
// class holds one array of one element type. No fields of its own.
#pragma once
#include "XCtr/XContainer.h"

class XVertexDataSet : public XContainer {
  ZEL_DECLARE_CLASS(XVertexDataSet, XContainerClass)

 public:
};
