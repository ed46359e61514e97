/*
 * Registers the Entity class under BaseTask and forwards its random draws to the local generator.
 */
#include "XApp/Entity.h"

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Entity, "Entity", CLSID_Entity, &g_XAppUnit, 0);
XEntityClass Entity::s_Class(&s_Entity_Record, BaseTask::StaticClass(), &ZelFactory<Entity>);

uint32_t Entity::Rand() { return ZelLocalRand(); }
float Entity::RandFloat() { return ZelLocalRandFloat(); }
