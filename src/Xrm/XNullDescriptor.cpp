/*
 * Defines the runtime class of the null descriptor: its record, its base class and the factory
 * that creates it.
 */
#include "Xrm/XNullDescriptor.h"

#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XNullDescriptor, "XNullDescriptor", CLSID_XNullDescriptor, &g_XrmUnit, 0);
ZelClass XNullDescriptor::s_Class(&s_XNullDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                  &ZelFactory<XNullDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);
