// The water of a match.
// Stand-in: the water level and a count of the splashes asked for, behind the global pointer.
#pragma once
#include <cstdint>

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
  // A splash on the surface where something fell in.
  void AddSplash(const XVector3& position) {
    (void)position;
    ++m_Splashes;
  }
  uint32_t GetSplashCount() const { return m_Splashes; }

 private:
  static inline WaterMan* s_Instance = nullptr;
  float m_WaterLevel = 0.0f;
  uint32_t m_Splashes = 0;
};
