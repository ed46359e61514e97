// The camera manager of a match: the game camera in use and the engine camera the world is
// drawn through.
// Stand-in: the active game camera and the engine camera it was handed, and a count of the
// pad passes it was given, behind the global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/World/Camera.h"
#include "XBase/ZelPtr.h"
#include "XS/XCamera.h"

class CameraMan {
 public:
  CameraMan() { s_Instance = this; }
  ~CameraMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  CameraMan(const CameraMan&) = delete;
  CameraMan& operator=(const CameraMan&) = delete;

  // Null outside a match.
  static CameraMan* GetInstance() { return s_Instance; }

  // Keeps the engine camera (the previous one is let go) and places it at the game camera,
  // looking along -z with y up.
  void SetCamera(XCamera* camera) {
    m_EngineCamera = camera;
    if (!camera) return;
    const float* p = m_Camera.GetPosition();
    const XVector3 position = {p[0], p[1], p[2]}, target = {p[0], p[1], p[2] - 1.0f}, up = {0.0f, 1.0f, 0.0f};
    camera->SetPosition(&position);
    camera->SetTarget(&target);
    camera->SetUpVector(&up);
  }
  XCamera* GetEngineCamera() const { return m_EngineCamera.Get(); }

  // The active game camera.
  Camera* GetCamera() { return &m_Camera; }

  // The tick's pad pass (time, input flags, player).
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
    (void)timeMs;
    (void)player;
    ++m_InputPasses;
    m_LastInputFlags = flags;
  }
  uint32_t GetInputPassCount() const { return m_InputPasses; }
  uint32_t GetLastInputFlags() const { return m_LastInputFlags; }

 private:
  static inline CameraMan* s_Instance = nullptr;
  Camera m_Camera;
  ZelPtr<XCamera> m_EngineCamera;
  uint32_t m_InputPasses = 0;
  uint32_t m_LastInputFlags = 0;
};
