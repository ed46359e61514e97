/*
 * Registers the action with the XS unit under its class ID, as a child class of XAction with a
 * factory for new instances. The interface map answers for its own interface and for the more
 * general action interfaces, and MethodsRecord hands out an empty method table.
 */
#include "XS/XOptimizeTexturesAction.h"

#include "XS/XActionHandlers.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XOptimizeTexturesAction, "XOptimizeTexturesAction", CLSID_XOptimizeTexturesAction, &g_XSUnit, 0);
XActionClass XOptimizeTexturesAction::s_Class(&s_XOptimizeTexturesAction_Record, XAction::StaticClass(),
                                              &ZelFactory<XOptimizeTexturesAction>);

ZEL_BEGIN_INTERFACE_MAP(XOptimizeTexturesAction)
ZEL_INTERFACE_ENTRY(IXOptimizeTexturesAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XComponentData* XOptimizeTexturesAction::MethodsRecord() {
  // C++ allows no array of zero length, so one all-null entry stands for the empty table.
  static const XActionBindingRecordEntry kEntries[] = {{nullptr, nullptr, 0, 0}};
  // Both objects are function statics, built on the first call; each call returns the same
  // address, which callers must not free.
  static XComponentData record =
      XS_METHODS_RECORD("XOptimizeTexturesAction_Methods", CLSID_XOptimizeTexturesAction, kEntries);
  return &record;
}
