// The pass-and-play hand-over HUD: the new-turn prompt with the teams' health boxes.
// Stand-in: whether the prompt is up and dismissed, and the count of resets, behind the global
// pointer; the HUD's requests (band slide-in, hand-over begun and ended) counted.
#pragma once
#include <cstdint>

class Q7_HotSeatManager {
 public:
  Q7_HotSeatManager() { s_Instance = this; }
  ~Q7_HotSeatManager() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  Q7_HotSeatManager(const Q7_HotSeatManager&) = delete;
  Q7_HotSeatManager& operator=(const Q7_HotSeatManager&) = delete;

  // Null outside a match.
  static Q7_HotSeatManager* GetInstance() { return s_Instance; }

  // Shows the new-turn prompt.
  void ShowTurnPrompt() {
    m_PromptActive = true;
    m_Dismissed = false;
  }
  bool IsPromptActive() const { return m_PromptActive; }
  // Takes the prompt down with its health boxes and restores the screen dimmer.
  void Reset() {
    m_PromptActive = false;
    ++m_Resets;
  }
  void MarkDismissed() { m_Dismissed = true; }
  bool IsDismissed() const { return m_Dismissed; }
  uint32_t GetResetCount() const { return m_Resets; }
  void RequestSlideIn() { ++m_SlideIns; }
  void BeginHandOver() { ++m_HandOversBegun; }
  void EndHandOver() { ++m_HandOversEnded; }
  uint32_t GetSlideInCount() const { return m_SlideIns; }
  uint32_t GetHandOversBegun() const { return m_HandOversBegun; }
  uint32_t GetHandOversEnded() const { return m_HandOversEnded; }

 private:
  static inline Q7_HotSeatManager* s_Instance = nullptr;
  bool m_PromptActive = false;
  bool m_Dismissed = false;
  uint32_t m_Resets = 0;
  uint32_t m_SlideIns = 0;
  uint32_t m_HandOversBegun = 0;
  uint32_t m_HandOversEnded = 0;
};
