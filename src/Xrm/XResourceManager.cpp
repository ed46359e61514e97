/*
 * Declares the resource registry's class as a singleton under g_XrmUnit, made through ZelFactory,
 * with IXTypedObject as its one listed interface.
 */
#include "Xrm/XResourceManager.h"

#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XResourceManager, "XResourceManager", CLSID_XResourceManager, &g_XrmUnit, 0);
ZelSingletonClass XResourceManager::s_Class(&s_XResourceManager_Record, nullptr,
                                            &ZelFactory<XResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()
