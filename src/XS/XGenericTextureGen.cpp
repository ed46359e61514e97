/*
 * Registers a texture matrix class that adds no fields, so the class object names the base
 * Initialize directly and has no InitClass of its own.
 */
#include "XS/XGenericTextureGen.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XGenericTextureGen, "XGenericTextureGen", CLSID_XGenericTextureGen, &g_XSUnit, 0);
XContainerClass XGenericTextureGen::s_Class(&s_XGenericTextureGen_Record, XTextureMatrix::StaticClass(),
                                            &ZelFactory<XGenericTextureGen>, kZelCategoryContainer,
                                            &XContainerClass::Initialize);
