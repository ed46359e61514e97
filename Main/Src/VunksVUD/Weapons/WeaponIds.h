// The weapon ids 0-47 (-1 none) with their identifiers, text keys and icons: constant data
// compiled in. Ids 0-36 are the weapons that weapon crates can hold, 37-47 the utilities and
// special actions. Scheme files, level-object scripts and log lines name a weapon by its
// identifier.
#pragma once
#include <cstdint>
#include <cstring>

inline constexpr uint32_t kNumWeaponIds = 48;
// Ids below this are the crate weapons.
inline constexpr uint32_t kNumCrateWeapons = 37;

enum WeaponId : int32_t {
  kWeaponNone = -1,
  kWeaponBazooka = 0,
  kWeaponHomingMissile,
  kWeaponGrenade,
  kWeaponClusterBomb,
  kWeaponBananaBomb,
  kWeaponDynamite,
  kWeaponAirStrike,
  kWeaponShotgun,
  kWeaponUzi,
  kWeaponFirePunch,
  kWeaponDragonBall,
  kWeaponProd,
  kWeaponBlowTorch,
  kWeaponMine,
  kWeaponSheep,
  kWeaponKamikaze,
  kWeaponConcreteDonkey,
  kWeaponBunkerBuster,
  kWeaponHolyHandGrenade,
  kWeaponGasPump,
  kWeaponGasStrike,
  kWeaponEarthquake,
  kWeaponSentryGun,
  kWeaponBoomerang,
  kWeaponBaseballBat,
  kWeaponSuperSheep,
  kWeaponPetrolBomb,
  kWeaponBuffaloOfLies,
  kWeaponArmageddon,
  kWeaponNapalmStrike,
  kWeaponOldWoman,
  kWeaponBlackHole,
  kWeaponPipeBomb,
  kWeaponNorasVirus,
  kWeaponBoggyB,
  kWeaponHomingPigeon,
  kWeaponElectromagnet,
  kWeaponRope,
  kWeaponGirder,
  kWeaponJetPack,
  kWeaponTeleport,
  kWeaponParachute,
  kWeaponSkipGo,
  kWeaponSurrender,
  kWeaponPneumaticDrill,
  kWeaponLightningStrike,
  kWeaponBridgeKit,
  kWeaponEmergencyTeleport,
};

inline constexpr const char* kWeaponIdentifiers[kNumWeaponIds] = {
    "Bazooka",      "HomingMissile", "Grenade",        "ClusterBomb",     "BananaBomb",     "Dynamite",
    "AirStrike",    "Shotgun",       "Uzi",            "FirePunch",       "DragonBall",     "Prod",
    "BlowTorch",    "Mine",          "Sheep",          "Kamikaze",        "ConcreteDonkey", "BunkerBuster",
    "HolyHandGrenade", "GasPump",    "GasStrike",      "Earthquake",      "SentryGun",      "Boomerang",
    "BaseballBat",  "SuperSheep",    "PetrolBomb",     "BuffaloOfLies",   "Armageddon",     "NapalmStrike",
    "OldWoman",     "BlackHole",     "PipeBomb",       "NorasVirus",      "BoggyB",         "HomingPigeon",
    "Electromagnet", "Rope",         "Girder",         "JetPack",         "Teleport",       "Parachute",
    "SkipGo",       "Surrender",     "PneumaticDrill", "LightningStrike", "BridgeKit",      "EmergencyTeleport"};

// "Text." and the identifier, but for the gas strike.
inline constexpr const char* kWeaponTextKeys[kNumWeaponIds] = {
    "Text.Bazooka",        "Text.HomingMissile",  "Text.Grenade",       "Text.ClusterBomb",
    "Text.BananaBomb",     "Text.Dynamite",       "Text.AirStrike",     "Text.Shotgun",
    "Text.Uzi",            "Text.FirePunch",      "Text.DragonBall",    "Text.Prod",
    "Text.BlowTorch",      "Text.Mine",           "Text.Sheep",         "Text.Kamikaze",
    "Text.ConcreteDonkey", "Text.BunkerBuster",   "Text.HolyHandGrenade", "Text.GasPump",
    "Text.PoisonStrike",   "Text.Earthquake",     "Text.SentryGun",     "Text.Boomerang",
    "Text.BaseballBat",    "Text.SuperSheep",     "Text.PetrolBomb",    "Text.BuffaloOfLies",
    "Text.Armageddon",     "Text.NapalmStrike",   "Text.OldWoman",      "Text.BlackHole",
    "Text.PipeBomb",       "Text.NorasVirus",     "Text.BoggyB",        "Text.HomingPigeon",
    "Text.Electromagnet",  "Text.Rope",           "Text.Girder",        "Text.JetPack",
    "Text.Teleport",       "Text.Parachute",      "Text.SkipGo",        "Text.Surrender",
    "Text.PneumaticDrill", "Text.LightningStrike", "Text.BridgeKit",    "Text.EmergencyTeleport"};

// The front-end graphic id of each weapon's icon (58-106).
inline constexpr uint32_t kWeaponIconIds[kNumWeaponIds] = {
    62, 83, 80, 70, 60, 73, 58,  101, 106, 76, 72, 98, 64, 90, 100, 86, 71, 69, 82, 77, 78, 74, 99,  66,
    61, 103, 96, 68, 59, 91, 94, 63,  81,  93, 65, 84, 89, 92, 79, 85, 105, 95, 102, 104, 97, 87, 67, 75};

// Whether id names a weapon of the table.
inline constexpr bool IsWeaponId(int32_t id) { return id >= 0 && id < static_cast<int32_t>(kNumWeaponIds); }

// The identifier, or "" for an id outside the table.
inline const char* GetWeaponName(int32_t id) { return IsWeaponId(id) ? kWeaponIdentifiers[id] : ""; }
// The text key, or "" for an id outside the table.
inline const char* GetWeaponTextKey(int32_t id) { return IsWeaponId(id) ? kWeaponTextKeys[id] : ""; }
// The icon's graphic id, or 0 for an id outside the table.
inline uint32_t GetWeaponIconId(int32_t id) { return IsWeaponId(id) ? kWeaponIconIds[id] : 0; }

// The weapon id whose identifier equals name exactly (case matters), or -1.
inline int32_t FindWeaponIdByName(const char* name) {
  if (!name) return -1;
  for (uint32_t i = 0; i < kNumWeaponIds; ++i)
    if (std::strcmp(kWeaponIdentifiers[i], name) == 0) return static_cast<int32_t>(i);
  return -1;
}
