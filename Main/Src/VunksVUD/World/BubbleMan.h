// The air bubbles rising through the water: fixed sources on the floor of the level and the
// bubbles that bodies under water give off. The water manager creates it for water levels.
// Stand-in: the sources added (at most 24) and a count of the bubbles added (at most 256
// alive), behind the global pointer. The physics below this library adds bubbles through
// PhysicsWater, which the manager sets while it lives.
#pragma once
#include <cstdint>

#include "VunksVUD/World/CustomDraw.h"

class BubbleMan : public CustomDraw {
  ZEL_DECLARE_CLASS(BubbleMan, XEntityClass)

 public:
  static constexpr uint32_t kMaxBubbles = 256;
  static constexpr uint32_t kMaxSources = 24;
  struct Source {
    float x, y;
    int32_t shortest, longest;  // ms
    int32_t countdown;          // ms
  };

  BubbleMan();
  ~BubbleMan() override;

  static BubbleMan* GetInstance() { return s_Instance; }

  uint32_t GetUpdateType() override;

  // Nothing when 256 bubbles are alive.
  void AddBubble(float x, float y) {
    if (m_Count >= kMaxBubbles) return;
    ++m_Count;
    m_LastX = x;
    m_LastY = y;
  }
  // A source that releases a bubble every shortest to longest ms; ignored when 24 exist.
  void AddBubbleSource(int32_t shortest, int32_t longest, float x, float y) {
    if (m_SourceCount >= kMaxSources) return;
    m_Sources[m_SourceCount++] = Source{x, y, shortest, longest, 0};
  }
  uint32_t GetBubbleCount() const { return m_Count; }
  float GetLastX() const { return m_LastX; }
  float GetLastY() const { return m_LastY; }
  uint32_t GetSourceCount() const { return m_SourceCount; }
  const Source& GetSource(uint32_t i) const { return m_Sources[i < kMaxSources ? i : 0]; }

 private:
  static inline BubbleMan* s_Instance = nullptr;
  uint32_t m_Count = 0;
  float m_LastX = 0.0f, m_LastY = 0.0f;
  Source m_Sources[kMaxSources] = {};
  uint32_t m_SourceCount = 0;
};
