// The camera manager of a match: it makes the game camera (its child task) and hands it the
// engine camera the world is drawn through. One instance per match, behind the global pointer.
#pragma once

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/World/Camera.h"
#include "XBase/ZelPtr.h"
#include "XS/XCamera.h"

class CameraMan : public BaseManager {
  ZEL_DECLARE_CLASS(CameraMan, XEntityClass)

 public:
  CameraMan();
  ~CameraMan() override;

  // Null outside a match.
  static CameraMan* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  // Makes the camera.
  void Initialize() override;
  void CleanUp() override;

  // Hands the engine camera to the game camera.
  void SetCamera(XCamera* camera);
  XCamera* GetEngineCamera() const { return m_Camera ? m_Camera->GetEngineCamera() : nullptr; }
  // The game camera, null before Initialize.
  Camera* GetCamera() const { return m_Camera.Get(); }

 private:
  static inline CameraMan* s_Instance = nullptr;
  ZelPtr<Camera> m_Camera;
};
