// The weapon identifiers, in weapon-id order 0 to 47: the names under which scheme files and
// level-object scripts name a weapon.
#pragma once
#include <cstdint>
#include <cstring>

inline constexpr uint32_t kNumWeaponIds = 48;
inline constexpr const char* kWeaponIdentifiers[kNumWeaponIds] = {
    "Bazooka",      "HomingMissile", "Grenade",        "ClusterBomb",     "BananaBomb",     "Dynamite",
    "AirStrike",    "Shotgun",       "Uzi",            "FirePunch",       "DragonBall",     "Prod",
    "BlowTorch",    "Mine",          "Sheep",          "Kamikaze",        "ConcreteDonkey", "BunkerBuster",
    "HolyHandGrenade", "GasPump",    "GasStrike",      "Earthquake",      "SentryGun",      "Boomerang",
    "BaseballBat",  "SuperSheep",    "PetrolBomb",     "BuffaloOfLies",   "Armageddon",     "NapalmStrike",
    "OldWoman",     "BlackHole",     "PipeBomb",       "NorasVirus",      "BoggyB",         "HomingPigeon",
    "Electromagnet", "Rope",         "Girder",         "JetPack",         "Teleport",       "Parachute",
    "SkipGo",       "Surrender",     "PneumaticDrill", "LightningStrike", "BridgeKit",      "EmergencyTeleport"};

// The weapon id whose identifier equals name exactly, or -1.
inline int32_t FindWeaponIdByName(const char* name) {
  if (!name) return -1;
  for (uint32_t i = 0; i < kNumWeaponIds; ++i)
    if (std::strcmp(kWeaponIdentifiers[i], name) == 0) return static_cast<int32_t>(i);
  return -1;
}
