/*
 * Defines the XApp unit record and hands the unit's set-up entries and class objects to the XBase
 * registries. The record is shared: the three entries here point to it, as the unit's class
 * records do.
 */
#include "XApp/XAppUnit.h"

#include "XApp/BaseTask.h"
#include "XApp/Entity.h"
#include "XApp/InputMapper.h"
#include "XApp/InputService.h"
#include "XApp/LogicEntity.h"
#include "XApp/MessageRegistrationService.h"
#include "XApp/Service.h"
#include "XApp/TaskManager.h"
#include "XApp/TimerService.h"
#include "XApp/XEntityClass.h"
#include "XApp/XLogicEntityClass.h"
#include "XApp/XMessageRelayService.h"
#include "XApp/XServiceClass.h"
#include "XBase/XBaseIds.h"

XUnit g_XAppUnit = {"XApp", nullptr, nullptr, &GUID_XApp, 0, 0, false};

namespace {
// The class kinds need no set-up: their entries mark where the kinds start and stop.
ZelResult NoOp() { return ZEL_OK; }
XAutoInit g_EntityClassEntry = {nullptr, "XEntityClass", &NoOp, &NoOp, 0, &g_XAppUnit, false};
XAutoInit g_LogicEntityClassEntry = {nullptr, "XLogicEntityClass", &NoOp, &NoOp, 0, &g_XAppUnit, false};
XAutoInit g_ServiceClassEntry = {nullptr, "XServiceClass", &NoOp, &NoOp, 0, &g_XAppUnit, false};
}  // namespace

// Puts the unit in before the three entries that point to it.
void RegisterXAppUnit() {
  ZelRegisterUnit(&g_XAppUnit);
  XAutoInit::Register(&g_EntityClassEntry);
  XAutoInit::Register(&g_LogicEntityClassEntry);
  XAutoInit::Register(&g_ServiceClassEntry);
}

// Passes the static class objects by pointer, the class kinds among them. The list is not in
// base-first order: TimerService comes before Service, which is the base its class object was
// built with, so a place in this list says nothing about inheritance.
void RegisterXAppClasses() {
  ZelRegisterClass(TaskManager::StaticClass());
  ZelRegisterClass(BaseTask::StaticClass());
  ZelRegisterClass(XServiceClass::StaticClass());
  ZelRegisterClass(XLogicEntityClass::StaticClass());
  ZelRegisterClass(XEntityClass::StaticClass());
  ZelRegisterClass(TimerService::StaticClass());
  ZelRegisterClass(Service::StaticClass());
  ZelRegisterClass(MessageRegistrationService::StaticClass());
  ZelRegisterClass(InputService::StaticClass());
  ZelRegisterClass(LogicEntity::StaticClass());
  ZelRegisterClass(InputMapper::StaticClass());
  ZelRegisterClass(Entity::StaticClass());
  ZelRegisterClass(XMessageRelayService::StaticClass());
}
