/*
 * Registers BaseEntity under TaskObject and gives the default answers to the two update queries,
 * which derived entities may override.
 */
#include "VunksVUD/Framework/BaseEntity.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(BaseEntity, "BaseEntity", CLSID_BaseEntity, &g_VunksVUDUnit, 0);
XEntityClass BaseEntity::s_Class(&s_BaseEntity_Record, TaskObject::StaticClass(), &ZelFactory<BaseEntity>);

uint32_t BaseEntity::LogicUpdate(uint32_t) { return 1; }
uint32_t BaseEntity::GetUpdateType() { return 2; }
