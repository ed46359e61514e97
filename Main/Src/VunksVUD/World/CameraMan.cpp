/*
 * Creates the game camera as a child task in Initialize and passes pad input and the engine camera
 * on to it. Until that child exists both calls do nothing, so an engine camera handed over earlier
 * is not remembered.
 */
#include "VunksVUD/World/CameraMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(CameraMan, "CameraMan", CLSID_CameraMan, &g_VunksVUDUnit, 0);
XEntityClass CameraMan::s_Class(&s_CameraMan_Record, BaseManager::StaticClass(), &ZelFactory<CameraMan>);

CameraMan::CameraMan() { s_Instance = this; }
CameraMan::~CameraMan() {
  // An instance that is no longer the current one leaves the pointer alone.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t CameraMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  return 20;
}

void CameraMan::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  if (m_Camera) m_Camera->InputUpdate(timeMs, flags, player);
}

void CameraMan::Initialize() {
  m_Camera = static_cast<Camera*>(TaskMan::CreateChildTask(this, CLSID_Camera, "Camera", "CameraMan"));
}

void CameraMan::CleanUp() {}

void CameraMan::SetCamera(XCamera* camera) {
  if (m_Camera) m_Camera->SetEngineCamera(camera);
}
