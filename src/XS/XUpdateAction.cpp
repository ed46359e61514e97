/*
 * Registers the update action, lists the interfaces it answers to and supplies the table that
 * binds node classes to handlers.
 */
#include "XS/XUpdateAction.h"

#include "XS/XActionHandlers.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XUpdateAction, "XUpdateAction", CLSID_XUpdateAction, &g_XSUnit, 0);
XActionClass XUpdateAction::s_Class(&s_XUpdateAction_Record, XAction::StaticClass(), &ZelFactory<XUpdateAction>);

ZEL_BEGIN_INTERFACE_MAP(XUpdateAction)
ZEL_INTERFACE_ENTRY(IXUpdateAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XComponentData* XUpdateAction::MethodsRecord() {
  // The all-null entry ends the table. Both statics are built on the first call, so each call
  // returns the same record.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XContainer, &XActionDefaultHandler, 1, 0},
                                                       {&CLSID_XCore, &XActionDefaultHandler, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record = XS_METHODS_RECORD("XUpdateAction_Methods", CLSID_XUpdateAction, kEntries);
  return &record;
}
