// Moves the multiplier of a named layout edge between an in value and an out value over a
// duration, in steps of the elapsed time it is given.
// Stand-in until the edge table exists: the edge is the named edge of EdgeRelativeOffset.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "VunksVUD/Ui/EdgeRelativeOffset.h"

class EdgeAnimator {
 public:
  void SetEdge(const char* name) { m_Edge = name ? name : ""; }
  void SetRange(float inValue, float outValue) {
    m_In = inValue;
    m_Out = outValue;
  }
  void SetDuration(uint32_t ms) { m_Duration = ms; }
  // Towards the out value (AnimateOut) or the in value (AnimateIn), from where it stands.
  void AnimateOut() { Start(1.0f); }
  void AnimateIn() { Start(0.0f); }
  // Moves by elapsed ms; the edge's multiplier follows. Nothing while not running.
  void Update(uint32_t elapsedMs) {
    if (!m_Running) return;
    const float step = m_Duration == 0 ? 1.0f : static_cast<float>(elapsedMs) / static_cast<float>(m_Duration);
    m_Position = m_Target > m_Position ? std::min(m_Target, m_Position + step) : std::max(m_Target, m_Position - step);
    if (m_Position == m_Target) m_Running = false;
    EdgeRelativeOffset::SetMultiplier(m_Edge, GetValue());
  }
  bool IsRunning() const { return m_Running; }
  // The multiplier now: the in value at 0, the out value at 1.
  float GetValue() const { return m_In + (m_Out - m_In) * m_Position; }
  const std::string& GetEdge() const { return m_Edge; }

 private:
  void Start(float target) {
    m_Target = target;
    m_Running = m_Position != target;
  }

  std::string m_Edge;
  float m_In = 0.0f, m_Out = 1.0f;
  uint32_t m_Duration = 0;
  float m_Position = 0.0f;  // 0 in, 1 out
  float m_Target = 0.0f;
  bool m_Running = false;
};
