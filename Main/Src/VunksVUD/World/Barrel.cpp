/*
 * Ties Barrel to its class record, its base class Crate and its factory.
 */
#include "VunksVUD/World/Barrel.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(Barrel, "Barrel", CLSID_Barrel, &g_VunksVUDUnit, 0);
XEntityClass Barrel::s_Class(&s_Barrel_Record, Crate::StaticClass(), &ZelFactory<Barrel>);
