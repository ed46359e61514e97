// The gravestones of a match: the gravestone style each creature takes and the 17 pooled
// stones.
// Stand-in: the current style and 17 stones by index (a stone is shown once its grave is
// set), behind the global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/World/Gravestone.h"

class GravestoneMan {
 public:
  static constexpr uint32_t kNumGravestones = 17;

  GravestoneMan() { s_Instance = this; }
  ~GravestoneMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  GravestoneMan(const GravestoneMan&) = delete;
  GravestoneMan& operator=(const GravestoneMan&) = delete;

  // Null outside a match.
  static GravestoneMan* GetInstance() { return s_Instance; }

  uint32_t GetCurrentStyle() const { return m_Style; }
  void SetCurrentStyle(uint32_t style) { m_Style = style; }
  // The stone of a style (the creature's gravestone), or null for one outside the pool.
  Gravestone* GetGravestone(uint32_t style) { return style < kNumGravestones ? &m_Stones[style] : nullptr; }
  const Gravestone* GetGravestone(uint32_t style) const {
    return style < kNumGravestones ? &m_Stones[style] : nullptr;
  }

 private:
  static inline GravestoneMan* s_Instance = nullptr;
  uint32_t m_Style = 0;
  Gravestone m_Stones[kNumGravestones];
};
