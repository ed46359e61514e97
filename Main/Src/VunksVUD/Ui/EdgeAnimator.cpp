/*
 * Moves an edge's multiplier at a constant rate, one step per Update, until it reaches the target.
 * AnimateOut and AnimateIn turn the present progress into a starting value and a time and hand
 * both to Start, which works out the rate. Update then has to be called with a running millisecond
 * clock. Finish lands on the target at once; Start and the setters go through it, so no movement
 * is left half done.
 */
#include "VunksVUD/Ui/EdgeAnimator.h"

#include <cmath>

#include "VunksVUD/Ui/ScreenEdgeManager.h"

using Edges = ScreenEdgeManager;

namespace {
constexpr float kTiny = 1e-8f;
}

EdgeAnimator::EdgeAnimator(const char* edgeName) : EdgeAnimator(EdgeId(Edges::FindEdge(edgeName))) {}

EdgeAnimator::EdgeAnimator(const EdgeId& edge) : m_Edge(edge) {
  if (!m_Edge.IsNone()) m_TargetValue = Edges::GetEdgeMultiplier(m_Edge);
}

float EdgeAnimator::GetValue() const { return m_Edge.IsNone() ? 1.0f : Edges::GetEdgeMultiplier(m_Edge); }

void EdgeAnimator::SetMultiplier(float m) const { Edges::SetEdgeMultiplier(m_Edge, m); }

void EdgeAnimator::SetEdge(const EdgeId& edge) {
  if (m_Animating) Finish();
  if (&edge != &m_Edge) m_Edge = edge;
  if (Edges::GetEdge(m_Edge)) {
    // Start 0 and a target at the present multiplier give a progress of 1, so the next slide takes
    // the whole duration.
    m_StartValue = 0.0f;
    m_TargetValue = Edges::GetEdgeMultiplier(m_Edge);
  }
}

void EdgeAnimator::SetRange(float inValue, float outValue) {
  if (m_Animating) Finish();
  m_InValue = inValue;
  m_OutValue = outValue;
}

void EdgeAnimator::SetDuration(uint32_t ms) {
  if (m_Animating) Finish();
  m_Duration = ms;
}

float EdgeAnimator::GetProgress() const {
  if (m_Edge.IsNone()) return 0.0f;
  if (std::fabs(m_TargetValue - m_StartValue) <= kTiny) return 1.0f;
  return (Edges::GetEdgeMultiplier(m_Edge) - m_StartValue) / (m_TargetValue - m_StartValue);
}

void EdgeAnimator::Finish() {
  if (!m_Animating) return;
  m_Animating = false;
  m_Paused = false;
  SetMultiplier(m_TargetValue);
}

void EdgeAnimator::Pause() {
  if (m_Animating) m_Paused = true;
}

void EdgeAnimator::Start(uint32_t ms, float from, float to) {
  if (m_Animating) Finish();
  if (m_Edge.IsNone()) return;
  if (std::fabs(to - from) > kTiny) {
    m_StartValue = from;
    m_TargetValue = to;
    m_MovementTime = ms;
    if (ms != 0) {
      m_Rate = (to - from) / static_cast<float>(ms);
      SetMultiplier(from);
      m_Animating = true;
      m_Paused = false;
      m_Restart = true;
    } else {
      m_Rate = to - from;
      SetMultiplier(to);
    }
  } else {
    SetMultiplier(to);
  }
}

void EdgeAnimator::AnimateOut() {
  if (m_IsOut) return;
  if (m_Edge.IsNone()) return;
  // Read before Start, whose Finish would jump the edge to the old target. With range 0 to 1 and
  // duration 400, a slide in caught at 0.75 has progress 0.25, so the slide out takes 100 ms from
  // 1 - 1 x 0.25 = 0.75.
  const float p = GetProgress();
  Start(static_cast<uint32_t>(static_cast<float>(m_Duration) * p), m_OutValue - (m_OutValue - m_InValue) * p,
        m_OutValue);
  m_IsOut = true;
}

void EdgeAnimator::AnimateIn() {
  if (!m_IsOut) return;
  if (m_Edge.IsNone()) return;
  const float p = GetProgress();
  Start(static_cast<uint32_t>(static_cast<float>(m_Duration) * p), m_InValue + (m_OutValue - m_InValue) * p,
        m_InValue);
  m_IsOut = false;
}

void EdgeAnimator::Update(uint32_t nowMs) {
  // Makes the first step zero long, so time passed before this update does not make the slide
  // jump.
  if (m_Restart) m_LastTime = nowMs;
  if (!m_Animating || m_Paused) {
    // Keeps the paused time out of the next step.
    if (m_Paused) m_LastTime = nowMs;
    return;
  }
  const float c = GetValue();
  if (nowMs == m_LastTime && !m_Restart) {
    Finish();
    return;
  }
  const uint32_t elapsed = nowMs - m_LastTime;
  const float step = static_cast<float>(elapsed) * m_Rate;
  if (m_Rate >= 0.0f && m_TargetValue > c) {
    m_LastTime = nowMs;
    const float v = c + step;
    if (v >= m_TargetValue)
      Finish();
    else
      SetMultiplier(v);
  } else if (m_Rate < 0.0f && c > m_TargetValue) {
    m_LastTime = nowMs;
    const float v = c + step;
    if (v <= m_TargetValue)
      Finish();
    else
      SetMultiplier(v);
  } else {
    Finish();
  }
  m_Restart = false;
}
