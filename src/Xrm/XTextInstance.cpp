#include "Xrm/XTextInstance.h"

#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XTextInstance, "XTextInstance", CLSID_XTextInstance, &g_XrmUnit, 0);
ZelClass XTextInstance::s_Class(&s_XTextInstance_Record, XResourceInstance::StaticClass(),
                                &ZelFactory<XTextInstance>, kZelCategoryPlain, nullptr);
