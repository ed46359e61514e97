/*
 * Registers XNormalSet under XVertexDataSet; having no fields to describe, it passes the common
 * container initialisation directly instead of an InitClass.
 */
#include "XS/XNormalSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XNormalSet, "XNormalSet", CLSID_XNormalSet, &g_XSUnit, 0);
XContainerClass XNormalSet::s_Class(&s_XNormalSet_Record, XVertexDataSet::StaticClass(),
                                    &ZelFactory<XNormalSet>, kZelCategoryContainer,
                                    &XContainerClass::Initialize);
