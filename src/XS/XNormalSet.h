// The base of the normal sets. No fields of its own.
#pragma once
#include "XS/XVertexDataSet.h"

class XNormalSet : public XVertexDataSet {
  ZEL_DECLARE_CLASS(XNormalSet, XContainerClass)

 public:
};
