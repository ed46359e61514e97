#include "VunksVUD/Weapons/WeaponsClasses.h"

#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/ClusterRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/PendingRound.h"
#include "VunksVUD/Weapons/ProjectileRound.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"

void RegisterWeaponsClasses() {
  ZelRegisterClass(WeaponMan::StaticClass());
  ZelRegisterClass(Weapon::StaticClass());
  ZelRegisterClass(Round::StaticClass());
  ZelRegisterClass(ProjectileRound::StaticClass());
  ZelRegisterClass(BazookaRound::StaticClass());
  ZelRegisterClass(GrenadeRound::StaticClass());
  ZelRegisterClass(ClusterRound::StaticClass());
  RegisterPendingRoundClasses();
}
