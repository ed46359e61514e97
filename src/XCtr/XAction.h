// The root of every action class. A bare XAction answers every container with the default
// handler; derived action classes bind handlers through binding records of their class id.
#pragma once
#include "XCtr/ZelActionImpl.h"

class XAction : public ZelActionImpl<IXAction> {
  ZEL_DECLARE_OBJECT(XAction)
  ZEL_DECLARE_CLASS(XAction, XActionClass)

 public:
  XAction() = default;
  ~XAction() override = default;
};
