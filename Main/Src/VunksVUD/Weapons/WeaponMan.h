// The weapons of a match.
// Stand-in: the electromagnet force, which is zero while no electromagnet round exists, and
// the current weapon's use state.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class WeaponMan {
 public:
  WeaponMan() { s_Instance = this; }
  ~WeaponMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  WeaponMan(const WeaponMan&) = delete;
  WeaponMan& operator=(const WeaponMan&) = delete;

  // Null outside a match.
  static WeaponMan* GetInstance() { return s_Instance; }

  // The summed pull of the active electromagnets at the point; (0, 0, 0) when none acts.
  void GetMagnetForce(const XVector3& point, XVector3& force) const {
    (void)point;
    force = m_MagnetForce;
  }
  // Stand-in: the force every point feels.
  void SetMagnetForce(const XVector3& force) { m_MagnetForce = force; }

  // The current weapon's use state (0 idle, 2 in use) and whether it has fired from a
  // utility (rope, jet pack, parachute). Stand-in: set by whoever drives the weapon.
  uint32_t GetCurrentWeaponUseState() const { return m_UseState; }
  void SetCurrentWeaponUseState(uint32_t state) { m_UseState = state; }
  bool HasCurrentWeaponFiredFromUtility() const { return m_FiredFromUtility != 0; }
  void SetCurrentWeaponFiredFromUtility(bool on) { m_FiredFromUtility = on ? 1 : 0; }

 private:
  static inline WeaponMan* s_Instance = nullptr;
  XVector3 m_MagnetForce{0.0f, 0.0f, 0.0f};
  uint32_t m_UseState = 0;
  uint8_t m_FiredFromUtility = 0;
};
