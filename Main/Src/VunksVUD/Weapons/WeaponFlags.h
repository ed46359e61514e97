// The behaviour flags of the 48 weapons.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/WeaponIds.h"

enum : uint32_t {
  kWeaponFlagTargeted = 0x1,  // aimed at a point picked on the map
  kWeaponFlagAimed = 0x2,     // aimed with the crosshair
  kWeaponFlagUtility = 0x200, // rope, jet pack and parachute
};

inline constexpr uint32_t kWeaponBehaviourFlags[kNumWeaponIds] = {
    /* Bazooka */ 2, /* HomingMissile */ 3, /* Grenade */ 2, /* ClusterBomb */ 2, /* BananaBomb */ 2,
    /* Dynamite */ 0, /* AirStrike */ 1, /* Shotgun */ 2, /* Uzi */ 2, /* FirePunch */ 0,
    /* DragonBall */ 0, /* Prod */ 0, /* BlowTorch */ 2, /* Mine */ 0, /* Sheep */ 0, /* Kamikaze */ 2,
    /* ConcreteDonkey */ 1, /* BunkerBuster */ 1, /* HolyHandGrenade */ 2, /* GasPump */ 2,
    /* GasStrike */ 1, /* Earthquake */ 0, /* SentryGun */ 0, /* Boomerang */ 2, /* BaseballBat */ 2,
    /* SuperSheep */ 0, /* PetrolBomb */ 2, /* BuffaloOfLies */ 0, /* Armageddon */ 0,
    /* NapalmStrike */ 1, /* OldWoman */ 0, /* BlackHole */ 2, /* PipeBomb */ 2, /* NorasVirus */ 0,
    /* BoggyB */ 0, /* HomingPigeon */ 3, /* Electromagnet */ 0, /* Rope */ 0x200, /* Girder */ 0,
    /* JetPack */ 0x200, /* Teleport */ 1, /* Parachute */ 0x200, /* SkipGo */ 0, /* Surrender */ 0,
    /* PneumaticDrill */ 0, /* LightningStrike */ 1, /* BridgeKit */ 0, /* EmergencyTeleport */ 0};

// False for -1 and any id outside the table; else whether the weapon has any bit of mask.
inline bool WeaponHasFlag(int32_t weapon, uint32_t mask) {
  if (weapon < 0 || weapon >= static_cast<int32_t>(kNumWeaponIds)) return false;
  return (kWeaponBehaviourFlags[weapon] & mask) != 0;
}
