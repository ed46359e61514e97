// The water surface of a level, drawn by itself in the water-front scene bin; the water
// manager has it rebuild the strip of its body whenever the level moves.
// Stand-in: the body-strip rebuilds recorded (their count and the last level), behind the
// global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/World/CustomDraw.h"

class BaseWater : public CustomDraw {
  ZEL_DECLARE_CLASS(BaseWater, XEntityClass)

 public:
  BaseWater();
  ~BaseWater() override;

  // Null while there is no water surface.
  static BaseWater* GetInstance() { return s_Instance; }

  // Rebuilds the body strip for the surface at level.
  void BuildBodyStrip(float level) {
    ++m_Rebuilds;
    m_StripLevel = level;
  }
  uint32_t GetRebuildCount() const { return m_Rebuilds; }
  float GetStripLevel() const { return m_StripLevel; }

 private:
  static inline BaseWater* s_Instance = nullptr;
  uint32_t m_Rebuilds = 0;
  float m_StripLevel = 0.0f;
};
