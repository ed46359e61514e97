// The weapon a creature holds.
// Stand-in: its id and fire state word (0 idle; 2 and 4 waiting), set by whoever drives it,
// and the fire button it was last given.
#pragma once
#include <cstdint>

class Weapon {
 public:
  static constexpr uint32_t kFireIdle = 0;

  int32_t GetId() const { return m_Id; }
  void SetId(int32_t id) { m_Id = id; }
  uint32_t GetFireState() const { return m_FireState; }
  void SetFireState(uint32_t state) { m_FireState = state; }
  // A press starts a shot (or the second action of a flying round); a release ends a power-up.
  void SetFireButton(bool pressed) {
    m_FireButton = pressed ? 1 : 0;
    if (pressed) ++m_Presses;
  }
  bool IsFireButtonDown() const { return m_FireButton != 0; }
  uint32_t GetPressCount() const { return m_Presses; }

 private:
  int32_t m_Id = -1;
  uint32_t m_FireState = kFireIdle;
  uint8_t m_FireButton = 0;
  uint32_t m_Presses = 0;
};
