// The base of the per-shape parameter blocks a shape lists in its Parameters field. No
// fields of its own.
#pragma once
#include "XCtr/XContainer.h"

class XParameterChunk : public XContainer {
  ZEL_DECLARE_CLASS(XParameterChunk, XContainerClass)

 public:
};
