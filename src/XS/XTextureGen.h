// The base of the texture-coordinate generators a texture stage may carry. No fields of
// its own.
#pragma once
#include "XCtr/XContainer.h"

class XTextureGen : public XContainer {
  ZEL_DECLARE_CLASS(XTextureGen, XContainerClass)

 public:
};
