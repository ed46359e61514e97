// The water of a match.
// Stand-in: the water level only, behind the global pointer.
#pragma once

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

 private:
  static inline WaterMan* s_Instance = nullptr;
  float m_WaterLevel = 0.0f;
};
