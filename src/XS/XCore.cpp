/*
 * Registers XCore directly below XContainer, with the plain XContainerClass::Initialize because
 * there are no fields.
 */
#include "XS/XCore.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCore, "XCore", CLSID_XCore, &g_XSUnit, 0);
XContainerClass XCore::s_Class(&s_XCore_Record, XContainer::StaticClass(), &ZelFactory<XCore>,
                               kZelCategoryContainer, &XContainerClass::Initialize);
