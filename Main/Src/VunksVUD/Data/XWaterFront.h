// The scene node of a water surface's front layer. The water code draws it; the class exists
// so that scene graphs holding such nodes can be created and streamed.
#pragma once
#include "XS/XShape.h"

class XWaterFront : public XShape {
  ZEL_DECLARE_CLASS(XWaterFront, XContainerClass)
};
