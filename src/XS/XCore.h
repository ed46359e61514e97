// The base of the group behaviours (transforms, switches, selectors, detail levels) that an
// XGroup carries in its Core field. No fields of its own.
#pragma once
#include "XCtr/XContainer.h"

class XCore : public XContainer {
  ZEL_DECLARE_CLASS(XCore, XContainerClass)

 public:
};
