#include "Xrm/XSpriteSetDescriptor.h"

#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XSpriteSetDescriptor, "XSpriteSetDescriptor", CLSID_XSpriteSetDescriptor, &g_XrmUnit, 0);
ZelClass XSpriteSetDescriptor::s_Class(&s_XSpriteSetDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                       &ZelFactory<XSpriteSetDescriptor>, kZelCategoryPlain, nullptr,
                                       kZelClassMarkArchive);
