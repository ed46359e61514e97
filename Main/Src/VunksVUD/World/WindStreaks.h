// The wind streaks of a level's backdrop: sixteen streak meshes ("wind01" to "wind05", each
// three or four times) that blow across the view while the wind is strong, one more starting
// each tick up to a number that grows with the wind, mirrored for a wind from the right.
// Cosmetic: local random draws only.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class XMeshInstance;

class WindStreaks {
 public:
  static constexpr uint32_t kStreaks = 16;
  static constexpr float kScale = 20.0f;

  WindStreaks();
  ~WindStreaks();
  WindStreaks(const WindStreaks&) = delete;
  WindStreaks& operator=(const WindStreaks&) = delete;

  // The sixteen instances (a missing one is left out), no clip started.
  void Load();
  void Release();
  // Every logic tick of the backdrop.
  void Update();

  XMeshInstance* GetStreak(uint32_t i) const { return i < kStreaks ? m_Meshes[i].Get() : nullptr; }
  int32_t GetClip(uint32_t i) const { return i < kStreaks ? m_Clips[i] : -1; }
  // Streaks whose clip has been started and is not finished.
  uint32_t CountPlaying();
  const XVector3& GetScale() const { return m_Scale; }
  float GetRangeX() const { return m_RangeX; }
  float GetRangeY() const { return m_RangeY; }

 private:
  bool IsBusy(uint32_t i);

  ZelPtr<XMeshInstance> m_Meshes[kStreaks];
  int32_t m_Clips[kStreaks];
  XVector3 m_Scale{kScale, kScale, kScale};
  float m_RangeX = 0.0f;
  float m_RangeY = 0.0f;
};
