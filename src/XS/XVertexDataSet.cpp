/*
 * Registers the vertex data set class as a container under XContainer, with the stock initialiser
 * because it adds no fields.
 */
#include "XS/XVertexDataSet.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XVertexDataSet, "XVertexDataSet", CLSID_XVertexDataSet, &g_XSUnit, 0);
XContainerClass XVertexDataSet::s_Class(&s_XVertexDataSet_Record, XContainer::StaticClass(),
                                        &ZelFactory<XVertexDataSet>, kZelCategoryContainer,
                                        &XContainerClass::Initialize);
