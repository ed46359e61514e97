/*
 * Registers XIndexedQuadSet under XIndexedGeoSet in the container category; no InitClass is needed
 * because there are no field descriptors to create.
 */
#include "XS/XIndexedQuadSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedQuadSet, "XIndexedQuadSet", CLSID_XIndexedQuadSet, &g_XSUnit, 0);
XContainerClass XIndexedQuadSet::s_Class(&s_XIndexedQuadSet_Record, XIndexedGeoSet::StaticClass(),
                                         &ZelFactory<XIndexedQuadSet>, kZelCategoryContainer,
                                         &XContainerClass::Initialize);
