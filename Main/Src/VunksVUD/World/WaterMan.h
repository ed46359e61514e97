// The water of a match.
// Stand-in: the water level, the rises asked for (recorded, the level moved at once) and the
// splashes asked for, behind the global pointer.
#pragma once
#include <cstdint>
#include <vector>

#include "XMath/XValueTypes.h"

class WaterMan {
 public:
  WaterMan() { s_Instance = this; }
  ~WaterMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  WaterMan(const WaterMan&) = delete;
  WaterMan& operator=(const WaterMan&) = delete;

  // Null when the match has no water manager.
  static WaterMan* GetInstance() { return s_Instance; }

  // World y of the water surface.
  float GetWaterLevel() const { return m_WaterLevel; }
  void SetWaterLevel(float level) { m_WaterLevel = level; }
  // Moves the water level by amount (world units), an activity of the type while it moves.
  void RaiseWater(uint32_t activityType, float amount) {
    m_Rises.push_back({activityType, amount});
    m_WaterLevel += amount;
  }
  struct Rise {
    uint32_t activityType;
    float amount;
  };
  const std::vector<Rise>& GetRises() const { return m_Rises; }
  // A splash of the surface at the point (where something fell in).
  void AddSplash(const XVector3& point) { m_Splashes.push_back(point); }
  const std::vector<XVector3>& GetSplashes() const { return m_Splashes; }
  uint32_t GetSplashCount() const { return static_cast<uint32_t>(m_Splashes.size()); }

 private:
  static inline WaterMan* s_Instance = nullptr;
  float m_WaterLevel = 0.0f;
  std::vector<Rise> m_Rises;
  std::vector<XVector3> m_Splashes;
};
