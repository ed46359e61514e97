/*
 * Registers the class as a container derived from XGeoSet, using the stock container initialiser
 * because it adds no fields.
 */
#include "XS/XPointSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XPointSet, "XPointSet", CLSID_XPointSet, &g_XSUnit, 0);
XContainerClass XPointSet::s_Class(&s_XPointSet_Record, XGeoSet::StaticClass(), &ZelFactory<XPointSet>,
                                   kZelCategoryContainer, &XContainerClass::Initialize);
