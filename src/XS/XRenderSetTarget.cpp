/*
 * Defines the class record and class object that tie XRenderSetTarget's id to its XShape parent,
 * its factory and the container class initialiser.
 */
#include "XS/XRenderSetTarget.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XRenderSetTarget, "XRenderSetTarget", CLSID_XRenderSetTarget, &g_XSUnit, 0);
XContainerClass XRenderSetTarget::s_Class(&s_XRenderSetTarget_Record, XShape::StaticClass(),
                                          &ZelFactory<XRenderSetTarget>, kZelCategoryContainer,
                                          &XContainerClass::Initialize);
