/*
 * Registers the LogicEntity class under BaseTask and takes its random draws from the game-state
 * generator, giving each call a label that names the drawing method.
 */
#include "XApp/LogicEntity.h"

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(LogicEntity, "LogicEntity", CLSID_LogicEntity, &g_XAppUnit, 0);
XLogicEntityClass LogicEntity::s_Class(&s_LogicEntity_Record, BaseTask::StaticClass(),
                                       &ZelFactory<LogicEntity>);

uint32_t LogicEntity::Rand() { return ZelRand("LogicEntity::Rand()"); }
float LogicEntity::RandFloat() { return ZelRandFloat("LogicEntity::RandFloat()"); }
