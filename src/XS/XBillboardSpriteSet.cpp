/*
 * Registers the billboard sprite set as a container class under XSpriteSet, using the plain
 * factory and the standard class initialisation without field descriptors.
 */
#include "XS/XBillboardSpriteSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XBillboardSpriteSet, "XBillboardSpriteSet", CLSID_XBillboardSpriteSet, &g_XSUnit, 0);
XContainerClass XBillboardSpriteSet::s_Class(&s_XBillboardSpriteSet_Record, XSpriteSet::StaticClass(),
                                             &ZelFactory<XBillboardSpriteSet>, kZelCategoryContainer,
                                             &XContainerClass::Initialize);
