// A render-effect shape that selects the render target. Handled by every action as a plain
// shape. No fields of its own.
#pragma once
#include "XS/XShape.h"

class XRenderSetTarget : public XShape {
  ZEL_DECLARE_CLASS(XRenderSetTarget, XContainerClass)

 public:
};
