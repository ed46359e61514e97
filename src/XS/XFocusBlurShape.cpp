/*
 * Registers a shape class that adds no fields, so the class object names the base Initialize
 * directly and has no InitClass of its own.
 */
#include "XS/XFocusBlurShape.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XFocusBlurShape, "XFocusBlurShape", CLSID_XFocusBlurShape, &g_XSUnit, 0);
XContainerClass XFocusBlurShape::s_Class(&s_XFocusBlurShape_Record, XShape::StaticClass(),
                                         &ZelFactory<XFocusBlurShape>, kZelCategoryContainer,
                                         &XContainerClass::Initialize);
