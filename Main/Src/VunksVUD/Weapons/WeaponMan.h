// The weapons of a match.
// Stand-in: the electromagnet force, which is zero while no electromagnet round exists; the
// current weapon (set by whoever drives it) and its use state; the fuse and option words the
// current creature hands over; the weapon-in-use flag; the Uzi's remaining bullets; the 30
// pooled flames; and the count of blow torch rounds ended.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Weapon.h"
#include "XMath/XValueTypes.h"

class WeaponMan {
 public:
  static constexpr uint32_t kNumFlames = 30;
  // A pooled flame: burning, and where.
  struct FlameState {
    bool burning = false;
    XVector3 position{0.0f, 0.0f, 0.0f};
  };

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

  // The held weapon, null for none (not owned).
  Weapon* GetCurrentWeapon() const { return m_Current; }
  void SetCurrentWeapon(Weapon* weapon) { m_Current = weapon; }
  // The fuse (1-5) and option words of the current creature.
  uint32_t GetFuse() const { return m_Fuse; }
  uint32_t GetOption() const { return m_Option; }
  void SetFuseAndOption(uint32_t fuse, uint32_t option) {
    m_Fuse = fuse;
    m_Option = option;
  }
  bool IsWeaponInUse() const { return m_InUse != 0; }
  void SetWeaponInUse(bool on) { m_InUse = on ? 1 : 0; }
  void ClearWeaponInUse() { m_InUse = 0; }
  // Bullets left in the Uzi's burst.
  uint32_t GetUziBulletsLeft() const { return m_UziBullets; }
  void SetUziBulletsLeft(uint32_t n) { m_UziBullets = n; }
  // Ends the blow torch round (it is parked with its sound and effect stopped).
  void EndBlowTorch() { ++m_BlowTorchEnds; }
  uint32_t GetBlowTorchEndCount() const { return m_BlowTorchEnds; }
  FlameState& GetFlame(uint32_t i) { return m_Flames[i % kNumFlames]; }
  const FlameState& GetFlame(uint32_t i) const { return m_Flames[i % kNumFlames]; }

 private:
  static inline WeaponMan* s_Instance = nullptr;
  XVector3 m_MagnetForce{0.0f, 0.0f, 0.0f};
  uint32_t m_UseState = 0;
  uint8_t m_FiredFromUtility = 0;
  Weapon* m_Current = nullptr;
  uint32_t m_Fuse = 3;
  uint32_t m_Option = 0;
  uint8_t m_InUse = 0;
  uint32_t m_UziBullets = 0;
  uint32_t m_BlowTorchEnds = 0;
  FlameState m_Flames[kNumFlames];
};
