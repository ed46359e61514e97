// A sprite set whose quads face the viewer: each position is taken into eye space first.
// No fields of its own.
#pragma once
#include "XS/XSpriteSet.h"

class XBillboardSpriteSet : public XSpriteSet {
  ZEL_DECLARE_CLASS(XBillboardSpriteSet, XContainerClass)

 public:
};
