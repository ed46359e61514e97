/*
 * Registers XIndexedTriangleSet under XIndexedGeoSet; everything it describes is inherited, so the
 * class object gets XContainerClass::Initialize instead of an initializer of its own.
 */
#include "XS/XIndexedTriangleSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedTriangleSet, "XIndexedTriangleSet", CLSID_XIndexedTriangleSet, &g_XSUnit, 0);
XContainerClass XIndexedTriangleSet::s_Class(&s_XIndexedTriangleSet_Record, XIndexedGeoSet::StaticClass(),
                                             &ZelFactory<XIndexedTriangleSet>, kZelCategoryContainer,
                                             &XContainerClass::Initialize);
