/*
 * Registers XCoordSet; having no fields to describe, it passes XContainerClass::Initialize where
 * its subclasses pass their InitClass.
 */
#include "XS/XCoordSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCoordSet, "XCoordSet", CLSID_XCoordSet, &g_XSUnit, 0);
XContainerClass XCoordSet::s_Class(&s_XCoordSet_Record, XVertexDataSet::StaticClass(), &ZelFactory<XCoordSet>,
                                   kZelCategoryContainer, &XContainerClass::Initialize);
