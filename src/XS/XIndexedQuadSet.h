// PrimitiveCount indexed quads. The renderer binds its sets and draws no primitive.
// No fields of its own.
#pragma once
#include "XS/XIndexedGeoSet.h"

class XIndexedQuadSet : public XIndexedGeoSet {
  ZEL_DECLARE_CLASS(XIndexedQuadSet, XContainerClass)

 public:
};
