// One weapon entry of a game scheme.
#pragma once
#include "VunksVUD/Data/DataFields.h"

class WeaponSchemeData : public XContainer {
  ZEL_DECLARE_CLASS(WeaponSchemeData, XContainerClass)

 public:
  uint32_t GetAmmo() const { return m_Ammo; }
  void SetAmmo(uint32_t value) { m_Ammo = value; }
  uint32_t GetTurnDelay() const { return m_TurnDelay; }
  void SetTurnDelay(uint32_t value) { m_TurnDelay = value; }
  float GetChanceInCrateWeight() const { return m_ChanceInCrateWeight; }
  void SetChanceInCrateWeight(float value) { m_ChanceInCrateWeight = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Ammo = 0;                 // ammunition at the start of a match
  uint32_t m_TurnDelay = 0;            // turns before the weapon may be used
  float m_ChanceInCrateWeight = 0.0f;  // relative weight of the weapon when a crate's content is drawn
};
