// The weapons' property tables, consulted instead of testing ids: where a weapon may be used
// (context flags), how it is operated and shown (behaviour flags), which weapons end a
// creature's invisibility, and the control-hint text key for the player's input method.
// Constant data compiled in; lower libraries (the input translator) read it inline.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XString.h"

// Context flags: the weapon may be used in that situation.
enum : uint32_t {
  kWeaponContextCavern = 0x1,  // on a cavern (roofed) level
  kWeaponContextJump = 0x4,
  kWeaponContextJetPack = 0x8,
  kWeaponContextRope = 0x10,
  kWeaponContextParachute = 0x20,
};

// Behaviour flags.
enum : uint32_t {
  kWeaponFlagTargeted = 0x1,          // a target point is picked with a cursor before firing
  kWeaponFlagAimed = 0x2,             // fired along an aim angle
  kWeaponFlagCharged = 0x4,           // launch power charged by holding fire
  kWeaponFlagStrikeDirection = 0x8,   // an air strike with a direction
  kWeaponFlagUtility = 0x10,          // counts as a utility
  kWeaponFlagNotRemembered = 0x20,    // never the remembered or replacement weapon
  kWeaponFlagFuseSetting = 0x40,      // the setting button cycles the fuse
  kWeaponFlagMagnetMode = 0x80,       // the setting button toggles attract and repel
  kWeaponFlagRotatable = 0x100,       // placed with a rotation
  kWeaponFlagMovementUtility = 0x200, // rope, jet pack, parachute
  kWeaponFlagOffscreenPointer = 0x400,
  kWeaponFlagHidesHat = 0x800,
  kWeaponFlagHoming = 0x1000,
};

namespace WeaponTable {
inline constexpr uint32_t C = kWeaponContextCavern, J = kWeaponContextJump, JP = kWeaponContextJetPack,
                          R = kWeaponContextRope, P = kWeaponContextParachute;
inline constexpr uint32_t Tg = kWeaponFlagTargeted, Am = kWeaponFlagAimed, Ch = kWeaponFlagCharged,
                          SD = kWeaponFlagStrikeDirection, Ut = kWeaponFlagUtility, NR = kWeaponFlagNotRemembered,
                          Fu = kWeaponFlagFuseSetting, MM = kWeaponFlagMagnetMode, Ro = kWeaponFlagRotatable,
                          MU = kWeaponFlagMovementUtility, OP = kWeaponFlagOffscreenPointer,
                          HH = kWeaponFlagHidesHat, Ho = kWeaponFlagHoming;
}  // namespace WeaponTable

inline constexpr uint32_t kWeaponContextFlags[kNumWeaponIds] = {
    /* Bazooka */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* HomingMissile */ WeaponTable::C,
    /* Grenade */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* ClusterBomb */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* BananaBomb */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* Dynamite */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* AirStrike */ 0,
    /* Shotgun */ WeaponTable::C,
    /* Uzi */ WeaponTable::C,
    /* FirePunch */ WeaponTable::C | WeaponTable::J,
    /* DragonBall */ WeaponTable::C | WeaponTable::J,
    /* Prod */ WeaponTable::C,
    /* BlowTorch */ WeaponTable::C,
    /* Mine */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* Sheep */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* Kamikaze */ WeaponTable::C | WeaponTable::J,
    /* ConcreteDonkey */ 0,
    /* BunkerBuster */ 0,
    /* HolyHandGrenade */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* GasPump */ WeaponTable::C,
    /* GasStrike */ 0,
    /* Earthquake */ WeaponTable::C,
    /* SentryGun */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* Boomerang */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* BaseballBat */ WeaponTable::C,
    /* SuperSheep */ WeaponTable::C | WeaponTable::J,
    /* PetrolBomb */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* BuffaloOfLies */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* Armageddon */ 0,
    /* NapalmStrike */ 0,
    /* OldWoman */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* BlackHole */ WeaponTable::C | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* PipeBomb */ WeaponTable::C,
    /* NorasVirus */ WeaponTable::C,
    /* BoggyB */ WeaponTable::C,
    /* HomingPigeon */ WeaponTable::C,
    /* Electromagnet */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* Rope */ WeaponTable::C | WeaponTable::J,
    /* Girder */ WeaponTable::C,
    /* JetPack */ WeaponTable::C | WeaponTable::J,
    /* Teleport */ WeaponTable::C,
    /* Parachute */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R,
    /* SkipGo */ WeaponTable::C,
    /* Surrender */ WeaponTable::C,
    /* PneumaticDrill */ WeaponTable::C | WeaponTable::J | WeaponTable::JP | WeaponTable::R | WeaponTable::P,
    /* LightningStrike */ 0,
    /* BridgeKit */ WeaponTable::C,
    /* EmergencyTeleport */ WeaponTable::C};

inline constexpr uint32_t kWeaponBehaviourFlags[kNumWeaponIds] = {
    /* Bazooka */ WeaponTable::Am | WeaponTable::Ch | WeaponTable::OP,
    /* HomingMissile */ WeaponTable::Tg | WeaponTable::Am | WeaponTable::Ch | WeaponTable::NR | WeaponTable::OP |
        WeaponTable::Ho,
    /* Grenade */ WeaponTable::Am | WeaponTable::Ch | WeaponTable::Fu | WeaponTable::OP,
    /* ClusterBomb */ WeaponTable::Am | WeaponTable::Ch | WeaponTable::Fu | WeaponTable::OP,
    /* BananaBomb */ WeaponTable::Am | WeaponTable::Ch | WeaponTable::Fu | WeaponTable::OP,
    /* Dynamite */ 0,
    /* AirStrike */ WeaponTable::Tg | WeaponTable::SD | WeaponTable::NR,
    /* Shotgun */ WeaponTable::Am,
    /* Uzi */ WeaponTable::Am,
    /* FirePunch */ WeaponTable::HH,
    /* DragonBall */ WeaponTable::HH,
    /* Prod */ 0,
    /* BlowTorch */ WeaponTable::Am | WeaponTable::Ut,
    /* Mine */ 0,
    /* Sheep */ WeaponTable::OP,
    /* Kamikaze */ WeaponTable::Am | WeaponTable::OP | WeaponTable::HH,
    /* ConcreteDonkey */ WeaponTable::Tg | WeaponTable::NR,
    /* BunkerBuster */ WeaponTable::Tg | WeaponTable::NR,
    /* HolyHandGrenade */ WeaponTable::Am,
    /* GasPump */ WeaponTable::Am,
    /* GasStrike */ WeaponTable::Tg | WeaponTable::SD | WeaponTable::NR,
    /* Earthquake */ 0,
    /* SentryGun */ 0,
    /* Boomerang */ WeaponTable::Am,
    /* BaseballBat */ WeaponTable::Am,
    /* SuperSheep */ 0,
    /* PetrolBomb */ WeaponTable::Am | WeaponTable::Ch,
    /* BuffaloOfLies */ 0,
    /* Armageddon */ 0,
    /* NapalmStrike */ WeaponTable::Tg | WeaponTable::SD | WeaponTable::NR,
    /* OldWoman */ WeaponTable::OP,
    /* BlackHole */ WeaponTable::Am | WeaponTable::Ch | WeaponTable::OP,
    /* PipeBomb */ WeaponTable::Am,
    /* NorasVirus */ 0,
    /* BoggyB */ 0,
    /* HomingPigeon */ WeaponTable::Tg | WeaponTable::Am | WeaponTable::NR | WeaponTable::OP | WeaponTable::Ho,
    /* Electromagnet */ WeaponTable::Ut | WeaponTable::MM,
    /* Rope */ WeaponTable::Ut | WeaponTable::MU,
    /* Girder */ WeaponTable::Ut | WeaponTable::NR | WeaponTable::Ro | WeaponTable::HH,
    /* JetPack */ WeaponTable::Ut | WeaponTable::MU,
    /* Teleport */ WeaponTable::Tg | WeaponTable::Ut | WeaponTable::NR,
    /* Parachute */ WeaponTable::Ut | WeaponTable::MU,
    /* SkipGo */ WeaponTable::Ut,
    /* Surrender */ WeaponTable::Ut,
    /* PneumaticDrill */ WeaponTable::Ut,
    /* LightningStrike */ WeaponTable::Tg | WeaponTable::SD | WeaponTable::NR,
    /* BridgeKit */ WeaponTable::Ut | WeaponTable::NR | WeaponTable::Ro | WeaponTable::HH,
    /* EmergencyTeleport */ WeaponTable::Ut};

// Bit id set: using that weapon ends the creature's invisibility (ids 0-36 and 43-45).
inline constexpr uint64_t kWeaponEndsInvisibilityMask = 0x381FFFFFFFFFull;

// True when any bit of mask is set in the id's context flags; false for -1 and any id
// outside the table.
inline bool WeaponHasContextFlag(int32_t weapon, uint32_t mask) {
  return IsWeaponId(weapon) && (kWeaponContextFlags[weapon] & mask) != 0;
}
// True when any bit of mask is set in the id's behaviour flags; false for -1 and any id
// outside the table.
inline bool WeaponHasFlag(int32_t weapon, uint32_t mask) {
  return IsWeaponId(weapon) && (kWeaponBehaviourFlags[weapon] & mask) != 0;
}
// Whether using the weapon ends the creature's invisibility; false for -1.
inline bool WeaponEndsInvisibility(int32_t weapon) {
  return IsWeaponId(weapon) && ((kWeaponEndsInvisibilityMask >> weapon) & 1u) != 0;
}

// The control-hint text key of the weapon for the player's input method: 0 the touch form,
// 2-6 (external controllers) "Con2." when that controller is connected and "Con." when not,
// any other method the direction-pad form.
inline XString GetWeaponControlHintKey(int32_t weapon, uint32_t inputMethod) {
  const char* prefix = "Dpad.Weapon.";
  if (inputMethod == 0)
    prefix = "Touch.Weapon.";
  else if (inputMethod >= 2 && inputMethod <= 6)
    prefix = ExternalPads::GetInstance()->IsConnected(inputMethod) ? "Con2.Weapon." : "Con.Weapon.";
  XString key;
  key.Format("%s%s", prefix, GetWeaponName(weapon));
  return key;
}
