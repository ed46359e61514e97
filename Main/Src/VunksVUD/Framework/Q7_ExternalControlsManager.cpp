/*
 * Defines a service class with a factory, whose logic tick reaches ExternalPads only while the
 * service is enabled; GetInstance returns the instance constructed last, until that one is
 * destroyed.
 */
#include "VunksVUD/Framework/Q7_ExternalControlsManager.h"

#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(Q7_ExternalControlsManager, "Q7_ExternalControlsManager", CLSID_Q7_ExternalControlsManager,
                 &g_VunksVUDUnit, 0);
XServiceClass Q7_ExternalControlsManager::s_Class(&s_Q7_ExternalControlsManager_Record, Service::StaticClass(),
                                                  &ZelFactory<Q7_ExternalControlsManager>);

namespace {
Q7_ExternalControlsManager* g_Instance = nullptr;
}  // namespace

Q7_ExternalControlsManager::Q7_ExternalControlsManager() { g_Instance = this; }

Q7_ExternalControlsManager::~Q7_ExternalControlsManager() {
  // A second instance may have taken the pointer over, so destroying an older one must not clear
  // it.
  if (g_Instance == this) g_Instance = nullptr;
}

Q7_ExternalControlsManager* Q7_ExternalControlsManager::GetInstance() { return g_Instance; }

uint32_t Q7_ExternalControlsManager::LogicUpdate(uint32_t timeMs) {
  Service::LogicUpdate(timeMs);
  if (m_Enabled) ExternalPads::GetInstance()->Update(timeMs);
  return kUpdateMs;
}
