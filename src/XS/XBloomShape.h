// A render-effect shape for a bloom. Handled by every action as a plain shape.
// No fields of its own.
#pragma once
#include "XS/XShape.h"

class XBloomShape : public XShape {
  ZEL_DECLARE_CLASS(XBloomShape, XContainerClass)

 public:
};
