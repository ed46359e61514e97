// A render-effect shape for a focus blur. Handled by every action as a plain shape.
// No fields of its own.
#pragma once
#include "XS/XShape.h"

class XFocusBlurShape : public XShape {
  ZEL_DECLARE_CLASS(XFocusBlurShape, XContainerClass)

 public:
};
