/*
 * Registers XWaterBack as an XShape; having no fields of its own, it uses
 * XContainerClass::Initialize directly in place of an InitClass.
 */
#include "VunksVUD/Data/XWaterBack.h"

#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(XWaterBack, "XWaterBack", CLSID_XWaterBack, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass XWaterBack::s_Class(&s_XWaterBack_Record, XShape::StaticClass(), &ZelFactory<XWaterBack>,
                                    kZelCategoryContainer, &XContainerClass::Initialize);
