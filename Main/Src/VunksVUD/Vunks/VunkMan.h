// The Vunks of a match.
// Stand-in: the current Vunk (whose turn it is), behind the global pointer.
#pragma once
#include <cstdint>

class Vunk;

class VunkMan {
 public:
  VunkMan() { s_Instance = this; }
  ~VunkMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  VunkMan(const VunkMan&) = delete;
  VunkMan& operator=(const VunkMan&) = delete;

  // Null outside a match.
  static VunkMan* GetInstance() { return s_Instance; }

  // Null when no Vunk has the turn. Not owned.
  Vunk* GetCurrentVunk() const { return m_Current; }
  void SetCurrentVunk(Vunk* vunk) { m_Current = vunk; }
  // 0-47, or -1 without a current Vunk.
  int32_t GetCurrentVunkWeapon() const { return m_Current ? m_CurrentWeapon : -1; }
  void SetCurrentVunkWeapon(int32_t weapon) { m_CurrentWeapon = weapon; }

 private:
  static inline VunkMan* s_Instance = nullptr;
  Vunk* m_Current = nullptr;
  int32_t m_CurrentWeapon = 0;
};
