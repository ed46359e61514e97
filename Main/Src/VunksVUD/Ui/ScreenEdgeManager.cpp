#include "VunksVUD/Ui/ScreenEdgeManager.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(ScreenEdgeManager, "ScreenEdgeManager", CLSID_ScreenEdgeManager, &g_VunksVUDUnit, 0);
XServiceClass ScreenEdgeManager::s_Class(&s_ScreenEdgeManager_Record, Service::StaticClass(),
                                         &ZelFactory<ScreenEdgeManager>);
ZEL_CLASS_RECORD(ScreenEdgeManageriPhone, "ScreenEdgeManageriPhone", CLSID_ScreenEdgeManageriPhone,
                 &g_VunksVUDUnit, 0);
XEntityClass ScreenEdgeManageriPhone::s_Class(&s_ScreenEdgeManageriPhone_Record,
                                              ScreenEdgeManager::StaticClass(),
                                              &ZelFactory<ScreenEdgeManageriPhone>);

namespace {
ScreenEdgeManager* g_ScreenEdgeManager = nullptr;
}

ScreenEdgeManager::ScreenEdgeManager() { g_ScreenEdgeManager = this; }
ScreenEdgeManager::~ScreenEdgeManager() {
  if (g_ScreenEdgeManager == this) g_ScreenEdgeManager = nullptr;
}
ScreenEdgeManager* ScreenEdgeManager::GetInstance() { return g_ScreenEdgeManager; }

void ScreenEdgeManager::InitEdgeTable(uint32_t capacity) {
  if (m_Capacity != 0) return;
  m_Capacity = capacity;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "ScreenEdgeManager: room for %u edges\n", capacity);
}

void RegisterScreenEdgeClasses() {
  ZelRegisterClass(ScreenEdgeManager::StaticClass());
  ZelRegisterClass(ScreenEdgeManageriPhone::StaticClass());
}
