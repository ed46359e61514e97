// The weapon a creature holds.
// Stand-in: its id, class and fire state word (0 idle; 2 and 4 waiting), set by whoever drives
// it; the fire button it was last given (and whether through the mid-jump operation); where it
// is held, its facing and its aim angle, limited to -90 to 90 degrees, with the aim fraction
// of that range; whether it is shown; and the last fire button given from a flying utility.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class Weapon {
 public:
  static constexpr uint32_t kFireIdle = 0;
  static constexpr uint32_t kFireAiming = 1;
  static constexpr float kMinAim = -90.0f;
  static constexpr float kMaxAim = 90.0f;

  int32_t GetId() const { return m_Id; }
  void SetId(int32_t id) { m_Id = id; }
  uint32_t GetClassIndex() const { return m_Class; }
  // Selects a weapon (-1 none) for a creature class: the weapon aims (state 1), or is idle
  // without a weapon.
  void SetWeapon(int32_t id, uint32_t classIndex) {
    m_Id = id;
    m_Class = classIndex;
    m_FireState = id >= 0 ? kFireAiming : kFireIdle;
    m_InJump = 0;
  }
  uint32_t GetFireState() const { return m_FireState; }
  void SetFireState(uint32_t state) { m_FireState = state; }
  // A press starts a shot (or the second action of a flying round); a release ends a power-up.
  void SetFireButton(bool pressed) {
    m_FireButton = pressed ? 1 : 0;
    if (pressed) ++m_Presses;
  }
  // The fire input in mid-jump: the shot is marked as made in a jump, then the button as above.
  void SetFireButtonInJump(bool pressed) {
    m_InJump = 1;
    SetFireButton(pressed);
  }
  bool IsFireButtonDown() const { return m_FireButton != 0; }
  uint32_t GetPressCount() const { return m_Presses; }
  bool IsShotInJump() const { return m_InJump != 0; }

  // Where the holder holds it, and its facing (1 right, 0 left).
  void SetPosition(const XVector3& position) { m_Position = position; }
  const XVector3& GetPosition() const { return m_Position; }
  void SetFacing(uint32_t right) { m_Facing = right; }
  uint32_t GetFacing() const { return m_Facing; }
  // Degrees, kept within the weapon's aim limits.
  void SetAimAngle(float degrees) {
    m_Aim = degrees < kMinAim ? kMinAim : (degrees > kMaxAim ? kMaxAim : degrees);
  }
  float GetAimAngle() const { return m_Aim; }
  // Where the aim stands between the limits, 0 to 1 (the holder's pose follows it).
  float GetAimFraction() const { return (m_Aim - kMinAim) / (kMaxAim - kMinAim); }
  // Drawn and put away by the holder.
  void Show() { m_Shown = 1; }
  void Hide() { m_Shown = 0; }
  bool IsShown() const { return m_Shown != 0; }

  // The fire button given while the creature flies a utility (the jet pack 39, the rope 37,
  // the parachute 41): a press starts a shot from there.
  void FireFromUtility(int32_t utility, bool pressed) {
    m_FiredFrom = utility;
    SetFireButton(pressed);
  }
  int32_t GetFiredFromUtility() const { return m_FiredFrom; }

 private:
  int32_t m_Id = -1;
  uint32_t m_Class = 4;
  uint32_t m_FireState = kFireIdle;
  uint8_t m_FireButton = 0;
  uint8_t m_InJump = 0;
  uint32_t m_Presses = 0;
  XVector3 m_Position{0.0f, 0.0f, 0.0f};
  uint32_t m_Facing = 0;
  float m_Aim = 0.0f;
  uint8_t m_Shown = 0;
  int32_t m_FiredFrom = -1;
};
