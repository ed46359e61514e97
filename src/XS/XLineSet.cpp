/*
 * Registers XLineSet directly under XGeoSet, without an index set, and uses the stock container
 * initializer.
 */
#include "XS/XLineSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XLineSet, "XLineSet", CLSID_XLineSet, &g_XSUnit, 0);
XContainerClass XLineSet::s_Class(&s_XLineSet_Record, XGeoSet::StaticClass(), &ZelFactory<XLineSet>,
                                  kZelCategoryContainer, &XContainerClass::Initialize);
