// A scene marker that the gather-scene action reports with the matrix path above it.
// No fields of its own.
#pragma once
#include "XS/XNode.h"

class XProxy : public XNode {
  ZEL_DECLARE_CLASS(XProxy, XContainerClass)

 public:
};
