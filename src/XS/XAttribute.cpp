#include "XS/XAttribute.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XAttribute, "XAttribute", CLSID_XAttribute, &g_XSUnit, 0);
XContainerClass XAttribute::s_Class(&s_XAttribute_Record, XContainer::StaticClass(), &ZelFactory<XAttribute>,
                                    kZelCategoryAttribute, &XContainerClass::Initialize);
