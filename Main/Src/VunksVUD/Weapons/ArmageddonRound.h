// A meteor of the Armageddon shower: a projectile of the weapon manager's pool of 21, launched
// by the manager from above the landscape, trailing fire and bursting on contact with the big
// explosion.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/ProjectileRound.h"

class ArmageddonRound : public ProjectileRound {
  ZEL_DECLARE_CLASS(ArmageddonRound, XEntityClass)

 public:
  ArmageddonRound();
  ~ArmageddonRound() override;

  void Initialize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;

 private:
  int32_t m_MeteorAnim;  // "meteors" of the mesh, -1 missing
};
