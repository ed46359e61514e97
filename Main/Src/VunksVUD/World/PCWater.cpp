#include "VunksVUD/World/PCWater.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(PCWater, "PCWater", CLSID_PCWater, &g_VunksVUDUnit, 0);
XEntityClass PCWater::s_Class(&s_PCWater_Record, BaseWater::StaticClass(), &ZelFactory<PCWater>);
