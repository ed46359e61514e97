#include "VunksVUD/World/BackgroundMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(BackgroundMan, "BackgroundMan", CLSID_BackgroundMan, &g_VunksVUDUnit, 0);
XEntityClass BackgroundMan::s_Class(&s_BackgroundMan_Record, BaseManager::StaticClass(), &ZelFactory<BackgroundMan>);

BackgroundMan::BackgroundMan() { s_Instance = this; }
BackgroundMan::~BackgroundMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

void BackgroundMan::Initialize() { m_Rebuild = 1; }

uint32_t BackgroundMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  if (m_Rebuild) {
    m_Rebuild = 0;
    TaskMan::CreateChildTask(this, CLSID_WaterMan, "WaterMan", "BackgroundMan");
  }
  return 20;
}
