/*
 * Registers the bloom shape under the shape class; with no fields to describe, it uses the
 * container class's own initialiser.
 */
#include "XS/XBloomShape.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XBloomShape, "XBloomShape", CLSID_XBloomShape, &g_XSUnit, 0);
XContainerClass XBloomShape::s_Class(&s_XBloomShape_Record, XShape::StaticClass(), &ZelFactory<XBloomShape>,
                                     kZelCategoryContainer, &XContainerClass::Initialize);
