/*
 * Registers the utility crate's class record as a child of the crate base, made through the
 * generic factory.
 */
#include "VunksVUD/World/CrateUtility.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(CrateUtility, "CrateUtility", CLSID_CrateUtility, &g_VunksVUDUnit, 0);
XEntityClass CrateUtility::s_Class(&s_CrateUtility_Record, Crate::StaticClass(), &ZelFactory<CrateUtility>);
