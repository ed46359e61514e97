/*
 * Registers XIndexedPointSet under XIndexedGeoSet with the default factory; the class adds no
 * fields, so the stock container initializer is enough.
 */
#include "XS/XIndexedPointSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedPointSet, "XIndexedPointSet", CLSID_XIndexedPointSet, &g_XSUnit, 0);
XContainerClass XIndexedPointSet::s_Class(&s_XIndexedPointSet_Record, XIndexedGeoSet::StaticClass(),
                                          &ZelFactory<XIndexedPointSet>, kZelCategoryContainer,
                                          &XContainerClass::Initialize);
