// Slides the multiplier of one layout edge between an in value and an out value over a set
// time, so that everything defined on the edge glides with it; a movement reversed part-way
// turns back from where it is and takes the matching part of the time.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseEdge.h"

class EdgeAnimator {
 public:
  EdgeAnimator() = default;
  // On the named edge (looked up now) or on a counted copy of the id.
  explicit EdgeAnimator(const char* edgeName);
  explicit EdgeAnimator(const EdgeId& edge);

  // Each of the three setters first finishes a running movement.
  void SetEdge(const EdgeId& edge);
  void SetRange(float inValue, float outValue);
  void SetDuration(uint32_t ms);
  // Towards the out value (ignored while already out) or the in value (ignored while in).
  void AnimateOut();
  void AnimateIn();
  // A movement of ms from one multiplier to another (at once when ms is 0).
  void Start(uint32_t ms, float from, float to);
  // Advances a running movement to the time now (ms); the first update after a start only
  // takes the time stamp.
  void Update(uint32_t nowMs);
  // How far the edge's multiplier stands from the start to the target: 0 without an edge.
  float GetProgress() const;
  void Finish();
  void Pause();

  const EdgeId& GetEdge() const { return m_Edge; }
  bool IsRunning() const { return m_Animating; }
  bool IsPaused() const { return m_Paused; }
  bool IsOut() const { return m_IsOut; }
  uint32_t GetDuration() const { return m_Duration; }
  // The time the running (or last) movement takes: shorter than the duration after a reversal.
  uint32_t GetMovementTime() const { return m_MovementTime; }
  float GetInValue() const { return m_InValue; }
  float GetOutValue() const { return m_OutValue; }
  float GetTargetValue() const { return m_TargetValue; }
  // The edge's multiplier now (1 without an edge).
  float GetValue() const;

 private:
  void SetMultiplier(float m) const;

  EdgeId m_Edge;
  float m_InValue = 0.0f;
  float m_OutValue = 1.0f;
  float m_StartValue = 0.0f;
  float m_TargetValue = 1.0f;
  float m_Rate = 1.0f;  // multiplier per ms, signed
  // The configured time of a whole movement; a reversal's shortened time serves only the
  // movement it was computed for, so later slides keep their full length.
  uint32_t m_Duration = 0;
  uint32_t m_MovementTime = 0;
  uint32_t m_LastTime = 0;
  bool m_Animating = false;
  bool m_Paused = false;
  bool m_Restart = false;
  bool m_IsOut = false;
};
