#include "XCtr/XAction.h"

#include "XCtr/XCtrUnit.h"

ZEL_CLASS_RECORD(XAction, "XAction", CLSID_XAction, &g_XCtrUnit, 0);
// Its own base: the root of every action class.
XActionClass XAction::s_Class(&s_XAction_Record, nullptr, &ZelFactory<XAction>);

ZEL_BEGIN_INTERFACE_MAP(XAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()
