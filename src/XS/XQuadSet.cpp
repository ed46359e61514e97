/*
 * Registers the quad set as a container derived from XGeoSet; it has no descriptors of its own to
 * create.
 */
#include "XS/XQuadSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XQuadSet, "XQuadSet", CLSID_XQuadSet, &g_XSUnit, 0);
XContainerClass XQuadSet::s_Class(&s_XQuadSet_Record, XGeoSet::StaticClass(), &ZelFactory<XQuadSet>,
                                  kZelCategoryContainer, &XContainerClass::Initialize);
