#include "VunksVUD/World/PCLava.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(PCLava, "PCLava", CLSID_PCLava, &g_VunksVUDUnit, 0);
XEntityClass PCLava::s_Class(&s_PCLava_Record, CustomDraw::StaticClass(), &ZelFactory<PCLava>);
