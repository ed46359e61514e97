/*
 * Registers XWaterFront as an XShape that adds no fields, so the plain container initialiser
 * serves and there are no descriptors to create.
 */
#include "VunksVUD/Data/XWaterFront.h"

#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(XWaterFront, "XWaterFront", CLSID_XWaterFront, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass XWaterFront::s_Class(&s_XWaterFront_Record, XShape::StaticClass(), &ZelFactory<XWaterFront>,
                                     kZelCategoryContainer, &XContainerClass::Initialize);
