// The in-game card HUD: the cards of the team in play and their elements.
// Stand-in: whether it is shown and the count of input passes it was given, behind the global
// pointer.
#pragma once
#include <cstdint>

class CardHudMan {
 public:
  CardHudMan() { s_Instance = this; }
  ~CardHudMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  CardHudMan(const CardHudMan&) = delete;
  CardHudMan& operator=(const CardHudMan&) = delete;

  // Null when the match has no card HUD.
  static CardHudMan* GetInstance() { return s_Instance; }

  void SetVisible(bool on) { m_Visible = on; }
  bool IsVisible() const { return m_Visible; }
  // The tick's pad pass (time, input flags, player).
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
    (void)timeMs;
    (void)player;
    ++m_InputPasses;
    m_LastFlags = flags;
  }
  uint32_t GetInputPassCount() const { return m_InputPasses; }
  uint32_t GetLastInputFlags() const { return m_LastFlags; }

 private:
  static inline CardHudMan* s_Instance = nullptr;
  bool m_Visible = false;
  uint32_t m_InputPasses = 0;
  uint32_t m_LastFlags = 0;
};
