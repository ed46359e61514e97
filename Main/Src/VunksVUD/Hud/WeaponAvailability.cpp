/*
 * Answers questions about a team's weapons by reading the singletons of the turn logic, team
 * logic, weapon manager, landscape and game data afresh on each call; nothing is cached here. The
 * small queries for ammunition, delay and roof are the building blocks. The panel's test joins
 * them with the weapon manager's own check, while the bonus test leaves the delay out and treats
 * unlimited stock by scheme.
 */
#include "VunksVUD/Hud/WeaponAvailability.h"

#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {

// Missiles and throws first, then the utilities of movement, close combat, the placed and
// set-off weapons, the guns, the strikes and the animals, the last resorts at the end.
constexpr int32_t kDisplayOrder[kNumWeaponIds] = {
    kWeaponBazooka,       kWeaponGrenade,        kWeaponClusterBomb,    kWeaponPetrolBomb,   kWeaponHomingMissile,
    kWeaponBoomerang,     kWeaponBlackHole,      kWeaponOldWoman,       kWeaponBananaBomb,   kWeaponJetPack,
    kWeaponRope,          kWeaponParachute,      kWeaponFirePunch,      kWeaponDragonBall,   kWeaponBaseballBat,
    kWeaponProd,          kWeaponKamikaze,       kWeaponMine,           kWeaponDynamite,     kWeaponEarthquake,
    kWeaponHolyHandGrenade, kWeaponBlowTorch,    kWeaponPneumaticDrill, kWeaponGirder,       kWeaponShotgun,
    kWeaponUzi,           kWeaponGasPump,        kWeaponPipeBomb,       kWeaponSentryGun,    kWeaponNorasVirus,
    kWeaponHomingPigeon,  kWeaponBoggyB,         kWeaponArmageddon,     kWeaponTeleport,     kWeaponElectromagnet,
    kWeaponBridgeKit,     kWeaponAirStrike,      kWeaponNapalmStrike,   kWeaponBunkerBuster, kWeaponGasStrike,
    kWeaponLightningStrike, kWeaponSheep,        kWeaponSuperSheep,     kWeaponBuffaloOfLies, kWeaponConcreteDonkey,
    kWeaponEmergencyTeleport, kWeaponSkipGo,     kWeaponSurrender};

}  // namespace

// The table has static storage, so the pointer stays valid and callers must not free it; count is
// in entries, not bytes.
const int32_t* GetWeaponDisplayOrder(uint32_t& count) {
  count = kNumWeaponIds;
  return kDisplayOrder;
}

int32_t GetWeaponAmmo(uint32_t team, int32_t weapon) {
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // The id is checked before the cast below, which would turn a negative id into a huge unsigned
  // one.
  if (!logic || !IsWeaponId(weapon)) return 0;
  return logic->GetAmmo(team, static_cast<uint32_t>(weapon));
}

int32_t GetWeaponTurnsUntilAvailable(uint32_t team, int32_t weapon) {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (!weapons || !teams) return 0;
  // Worked in 64 bits so that the subtraction can go below zero. A delay of 2 gives 3 before the
  // team's first counted turn and 0 after three; even a delay of 0 gives 1 while the count is 0.
  const int64_t turns = static_cast<int64_t>(weapons->GetTurnDelay(weapon)) + 1 - teams->GetNumTurnsTaken(team);
  return static_cast<int32_t>(turns);
}

bool IsWeaponBlockedInClosedLevel(int32_t weapon) {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  if (!lands) return false;
  const bool closed = (lands->GetLand().GetFlags() & BaseLandscape::LandClosed) != 0;
  return closed && !WeaponHasContextFlag(weapon, kWeaponContextCavern);
}

bool IsWeaponSelectableForTeam(uint32_t team, int32_t weapon) {
  if (IsWeaponBlockedInClosedLevel(weapon)) return false;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // This check takes no team: asked for another team, it still answers for the current Vunk.
  if (!weapons || !weapons->CanUseWeapon(weapon)) return false;
  // Ammunition is compared with 0, not tested as positive, because -1 means unlimited.
  return GetWeaponAmmo(team, weapon) != 0 && GetWeaponTurnsUntilAvailable(team, weapon) <= 0;
}

bool IsCurrentSchemeNamed(const char* key) {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  const StringName* name = scheme ? scheme->GetSchemeName() : nullptr;
  // A missing link anywhere in the chain, or a null key, gives false.
  return key && name && std::strcmp(name->GetName().c_str(), key) == 0;
}

bool IsWeaponEligibleForBonus(uint32_t team, int32_t weapon) {
  if (!IsWeaponId(weapon) || WeaponHasFlag(weapon, kWeaponFlagUtility) || IsWeaponBlockedInClosedLevel(weapon))
    return false;
  // The delay is not asked for, so a weapon still withheld by it can be eligible.
  const int32_t ammo = GetWeaponAmmo(team, weapon);
  if (ammo == 0) return false;
  return ammo != -1 || IsCurrentSchemeNamed(kFullVunkageScheme);
}

// Stops at the first eligible id; a team with no ammunition at all gets false.
bool HasBonusWeaponChoice(uint32_t team) {
  for (int32_t weapon = 0; weapon < static_cast<int32_t>(kNumWeaponIds); ++weapon)
    if (IsWeaponEligibleForBonus(team, weapon)) return true;
  return false;
}
