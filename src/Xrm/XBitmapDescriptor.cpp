#include "Xrm/XBitmapDescriptor.h"

#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XBitmapDescriptor, "XBitmapDescriptor", CLSID_XBitmapDescriptor, &g_XrmUnit, 0);
ZelClass XBitmapDescriptor::s_Class(&s_XBitmapDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                    &ZelFactory<XBitmapDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);
