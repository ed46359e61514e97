// The gravestones of a match: the gravestone style and the stone of each creature.
// Stand-in: the current style; no stone exists yet (GetGravestone answers null), behind the
// global pointer.
#pragma once
#include <cstdint>

class Vunk;
class Gravestone;

class GravestoneMan {
 public:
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
  // The creature's stone, or null.
  Gravestone* GetGravestone(const Vunk* vunk) const {
    (void)vunk;
    return nullptr;
  }

 private:
  static inline GravestoneMan* s_Instance = nullptr;
  uint32_t m_Style = 0;
};
