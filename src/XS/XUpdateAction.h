// The update action: does nothing to a graph beyond bringing a transform at its root up to date
// (the strong transform handlers of the default traversal); the scene keeps one to refresh the
// matrices on a camera's path.
#pragma once
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

struct XComponentData;

class IXUpdateAction : public IXAction {};

class XUpdateAction : public ZelActionImpl<IXUpdateAction> {
  ZEL_DECLARE_OBJECT(XUpdateAction)
  ZEL_DECLARE_CLASS(XUpdateAction, XActionClass)

 public:
  XUpdateAction() = default;
  ~XUpdateAction() override = default;

  // "XUpdateAction_Methods": XContainer and XCore take the do-nothing handler.
  static XComponentData* MethodsRecord();
};
