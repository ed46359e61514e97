/*
 * Registers BaseManager under TaskObject and gives the default answers to the two update queries,
 * which a derived manager may override.
 */
#include "VunksVUD/Framework/BaseManager.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(BaseManager, "BaseManager", CLSID_BaseManager, &g_VunksVUDUnit, 0);
XEntityClass BaseManager::s_Class(&s_BaseManager_Record, TaskObject::StaticClass(), &ZelFactory<BaseManager>);

uint32_t BaseManager::LogicUpdate(uint32_t) { return 1; }
uint32_t BaseManager::GetUpdateType() { return 2; }
