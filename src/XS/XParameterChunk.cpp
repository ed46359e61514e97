/*
 * Registers the class as a container that can be created by its factory; with no fields to
 * describe, it passes XContainerClass::Initialize directly instead of an InitClass of its own.
 */
#include "XS/XParameterChunk.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XParameterChunk, "XParameterChunk", CLSID_XParameterChunk, &g_XSUnit, 0);
XContainerClass XParameterChunk::s_Class(&s_XParameterChunk_Record, XContainer::StaticClass(),
                                         &ZelFactory<XParameterChunk>, kZelCategoryContainer,
                                         &XContainerClass::Initialize);
