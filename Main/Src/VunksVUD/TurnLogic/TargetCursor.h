// The cursor with which the player picks the target of a targeted weapon.
// Stand-in: its active flag, behind the global pointer.
#pragma once
#include <cstdint>

class TargetCursor {
 public:
  TargetCursor() { s_Instance = this; }
  ~TargetCursor() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  TargetCursor(const TargetCursor&) = delete;
  TargetCursor& operator=(const TargetCursor&) = delete;

  // Null while no target cursor exists.
  static TargetCursor* GetInstance() { return s_Instance; }
  bool IsActive() const { return m_Active != 0; }
  void SetActive(bool on) { m_Active = on ? 1 : 0; }

 private:
  static inline TargetCursor* s_Instance = nullptr;
  uint8_t m_Active = 0;
};
