/*
 * Registers XIndexedLineSet as a container class derived from XIndexedGeoSet; with no fields to
 * describe, its class object takes the stock XContainerClass::Initialize.
 */
#include "XS/XIndexedLineSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XIndexedLineSet, "XIndexedLineSet", CLSID_XIndexedLineSet, &g_XSUnit, 0);
XContainerClass XIndexedLineSet::s_Class(&s_XIndexedLineSet_Record, XIndexedGeoSet::StaticClass(),
                                         &ZelFactory<XIndexedLineSet>, kZelCategoryContainer,
                                         &XContainerClass::Initialize);
