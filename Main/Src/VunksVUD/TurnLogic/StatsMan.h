// The statistics of a match.
// Stand-in: the damage-event counter only, behind the global pointer.
#pragma once
#include <cstdint>

class StatsMan {
 public:
  StatsMan() { s_Instance = this; }
  ~StatsMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  StatsMan(const StatsMan&) = delete;
  StatsMan& operator=(const StatsMan&) = delete;

  // Null outside a match.
  static StatsMan* GetInstance() { return s_Instance; }

  void AddDamageEvent() { ++m_DamageEvents; }
  uint32_t GetDamageEventCount() const { return m_DamageEvents; }

 private:
  static inline StatsMan* s_Instance = nullptr;
  uint32_t m_DamageEvents = 0;
};
