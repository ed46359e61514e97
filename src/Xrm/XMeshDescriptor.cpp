#include "Xrm/XMeshDescriptor.h"

#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XMeshDescriptor, "XMeshDescriptor", CLSID_XMeshDescriptor, &g_XrmUnit, 0);
ZelClass XMeshDescriptor::s_Class(&s_XMeshDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                  &ZelFactory<XMeshDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);
