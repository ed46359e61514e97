// A texture matrix the renderer treats as a generic coordinate generator. No fields of its
// own.
#pragma once
#include "XS/XTextureMatrix.h"

class XGenericTextureGen : public XTextureMatrix {
  ZEL_DECLARE_CLASS(XGenericTextureGen, XContainerClass)

 public:
};
