// A display-list entry whose matrix is the projection for the entries that follow.
// No fields of its own.
#pragma once
#include "XS/XMatrixEntry.h"

class XProjectionMatrixEntry : public XMatrixEntry {
  ZEL_DECLARE_CLASS(XProjectionMatrixEntry, XContainerClass)

 public:
};
