/*
 * Registers the health crate's class record and factory under Crate; all behaviour is inherited.
 */
#include "VunksVUD/World/CrateHealth.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(CrateHealth, "CrateHealth", CLSID_CrateHealth, &g_VunksVUDUnit, 0);
XEntityClass CrateHealth::s_Class(&s_CrateHealth_Record, Crate::StaticClass(), &ZelFactory<CrateHealth>);
