// The air bubbles rising through the water.
// Stand-in: counts the bubbles added (at most 256 alive), behind the global pointer.
#pragma once
#include <cstdint>

class BubbleMan {
 public:
  static constexpr uint32_t kMaxBubbles = 256;

  BubbleMan() { s_Instance = this; }
  ~BubbleMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  BubbleMan(const BubbleMan&) = delete;
  BubbleMan& operator=(const BubbleMan&) = delete;

  static BubbleMan* GetInstance() { return s_Instance; }

  // Nothing when 256 bubbles are alive.
  void AddBubble(float x, float y) {
    if (m_Count >= kMaxBubbles) return;
    ++m_Count;
    m_LastX = x;
    m_LastY = y;
  }
  uint32_t GetBubbleCount() const { return m_Count; }
  float GetLastX() const { return m_LastX; }
  float GetLastY() const { return m_LastY; }

 private:
  static inline BubbleMan* s_Instance = nullptr;
  uint32_t m_Count = 0;
  float m_LastX = 0.0f, m_LastY = 0.0f;
};
