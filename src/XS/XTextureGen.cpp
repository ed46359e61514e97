/*
 * Registers the common parent of the texture-coordinate generators, with
 * XContainerClass::Initialize as its initialiser because there are no fields to describe.
 */
#include "XS/XTextureGen.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTextureGen, "XTextureGen", CLSID_XTextureGen, &g_XSUnit, 0);
XContainerClass XTextureGen::s_Class(&s_XTextureGen_Record, XContainer::StaticClass(),
                                     &ZelFactory<XTextureGen>, kZelCategoryContainer,
                                     &XContainerClass::Initialize);
