// The optimise-textures action: walks a graph with the default traversal and changes nothing.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/IXGraphFilterAction.h"
#include "XS/XSIds.h"

struct XComponentData;

class IXOptimizeTexturesAction : public IXGraphFilterAction {
 public:
  // Does nothing: 0x80000001.
  virtual ZelResult Unimplemented() = 0;
};

class XOptimizeTexturesAction : public ZelGraphFilterActionImpl<IXOptimizeTexturesAction> {
  ZEL_DECLARE_OBJECT(XOptimizeTexturesAction)
  ZEL_DECLARE_CLASS(XOptimizeTexturesAction, XActionClass)

 public:
  XOptimizeTexturesAction() = default;
  ~XOptimizeTexturesAction() override = default;

  ZelResult Unimplemented() override { return ZEL_E_NOTIMPL; }

  // "XOptimizeTexturesAction_Methods", which has no entries.
  static XComponentData* MethodsRecord();

 private:
};
