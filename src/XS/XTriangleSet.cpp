/*
 * Registers the triangle set under XGeoSet; with no fields to describe, it uses
 * XContainerClass::Initialize directly as its initialiser.
 */
#include "XS/XTriangleSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTriangleSet, "XTriangleSet", CLSID_XTriangleSet, &g_XSUnit, 0);
XContainerClass XTriangleSet::s_Class(&s_XTriangleSet_Record, XGeoSet::StaticClass(),
                                      &ZelFactory<XTriangleSet>, kZelCategoryContainer,
                                      &XContainerClass::Initialize);
