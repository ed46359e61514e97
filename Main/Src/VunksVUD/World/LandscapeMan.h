// The landscape of a match and the surface values the collision response reads.
// Stand-in: the current land, the flag word and the surface values, behind the global
// pointer.
#pragma once
#include <cstdint>

class BaseLandscape;

class LandscapeMan {
 public:
  // Bits of the flag word.
  static constexpr uint32_t kFlagIndestructible = 1;

  LandscapeMan() { s_Instance = this; }
  ~LandscapeMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  LandscapeMan(const LandscapeMan&) = delete;
  LandscapeMan& operator=(const LandscapeMan&) = delete;

  // Null outside a match.
  static LandscapeMan* GetInstance() { return s_Instance; }

  // Null when no land is loaded. The land is not owned.
  BaseLandscape* GetLandscape() const { return m_Landscape; }
  void SetLandscape(BaseLandscape* land) { m_Landscape = land; }

  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t flags) { m_Flags = flags; }

  float GetLandscapeRestitution() const { return m_Restitution; }
  float GetLandscapeFriction() const { return m_Friction; }
  void SetLandscapeRestitution(float value) { m_Restitution = value; }

 private:
  static inline LandscapeMan* s_Instance = nullptr;
  BaseLandscape* m_Landscape = nullptr;
  uint32_t m_Flags = 0;
  float m_Restitution = 1.0f;
  float m_Friction = 0.02f;
};
