/*
 * Registers the common parent of the texture-coordinate sets; having no fields to describe, it
 * passes XContainerClass::Initialize directly as its initialiser.
 */
#include "XS/XTexCoordSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexCoordSet, "XTexCoordSet", CLSID_XTexCoordSet, &g_XSUnit, 0);
XContainerClass XTexCoordSet::s_Class(&s_XTexCoordSet_Record, XVertexDataSet::StaticClass(),
                                      &ZelFactory<XTexCoordSet>, kZelCategoryContainer,
                                      &XContainerClass::Initialize);
