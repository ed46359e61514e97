/*
 * Registers the view plane alignment class under XTransform; with no fields of its own it needs no
 * InitClass and passes the stock container initialiser instead.
 */
#include "XS/XViewPlaneAlignTransform.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XViewPlaneAlignTransform, "XViewPlaneAlignTransform", CLSID_XViewPlaneAlignTransform,
                 &g_XSUnit, 0);
XContainerClass XViewPlaneAlignTransform::s_Class(&s_XViewPlaneAlignTransform_Record,
                                                  XTransform::StaticClass(),
                                                  &ZelFactory<XViewPlaneAlignTransform>,
                                                  kZelCategoryContainer, &XContainerClass::Initialize);
