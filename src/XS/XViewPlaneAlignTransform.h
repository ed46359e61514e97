// A transform whose subtree keeps its transformed position but faces the view plane
// unrotated, scaled by Scale. No fields of its own.
#pragma once
#include "XS/XTransform.h"

class XViewPlaneAlignTransform : public XTransform {
  ZEL_DECLARE_CLASS(XViewPlaneAlignTransform, XContainerClass)

 public:
};
