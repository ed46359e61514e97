/*
 * Registers the common parent class of the colour sets; having no fields to describe, it uses
 * XContainerClass::Initialize directly as its initialiser.
 */
#include "XS/XColorSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XColorSet, "XColorSet", CLSID_XColorSet, &g_XSUnit, 0);
XContainerClass XColorSet::s_Class(&s_XColorSet_Record, XVertexDataSet::StaticClass(), &ZelFactory<XColorSet>,
                                   kZelCategoryContainer, &XContainerClass::Initialize);
