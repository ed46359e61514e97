// The procedural landscape generator.
// Stand-in: its option flags, of which bit 0x4 tells the creature placement of a fort game
// that the first team's fort stands on the right, behind the global pointer.
#pragma once
#include <cstdint>

class RandomLandscape {
 public:
  static constexpr uint32_t kOptionFortSideSwapped = 0x4;

  RandomLandscape() { s_Instance = this; }
  ~RandomLandscape() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  RandomLandscape(const RandomLandscape&) = delete;
  RandomLandscape& operator=(const RandomLandscape&) = delete;

  // Null while no generator exists.
  static RandomLandscape* GetInstance() { return s_Instance; }

  uint32_t GetOptionFlags() const { return m_Options; }
  void SetOptionFlags(uint32_t flags) { m_Options = flags; }

 private:
  static inline RandomLandscape* s_Instance = nullptr;
  uint32_t m_Options = 0;
};
