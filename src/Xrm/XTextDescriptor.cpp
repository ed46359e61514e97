#include "Xrm/XTextDescriptor.h"

#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XTextDescriptor, "XTextDescriptor", CLSID_XTextDescriptor, &g_XrmUnit, 0);
ZelClass XTextDescriptor::s_Class(&s_XTextDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                  &ZelFactory<XTextDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);
