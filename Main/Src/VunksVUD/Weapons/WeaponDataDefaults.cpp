// The built-in defaults of the weapon parameter records: for each field the value most
// weapons get and the weapons that get another. The utilities without defaults keep zero in
// every field but their id and damage cap.
#include <initializer_list>

#include "VunksVUD/Weapons/WeaponData.h"

namespace {

// One exception to a field's usual value.
template <class T>
struct Other {
  // Held as T, so a bare integer literal such as 30 converts to float at compile time, while a
  // literal that does not fit T, such as 300 for a uint8_t field, fails to compile inside the
  // braces.
  T value;
  // This only refers to a backing array that lasts for the statement calling Pick. An Other may be
  // read during that call but not stored for later.
  std::initializer_list<WeaponId> weapons;
};

// Returns the value of the first group that names id, or usual when no group does. Callers spell
// out T because a usual value written as 10 would deduce int, and a group value such as 0.5f would
// then be a narrowing error. With Pick<float>(id, 10, ...) on the outer damage radius, the mine
// matches {15, ...} and gets 15, while the grenade is in no group and gets 10.
template <class T>
T Pick(int32_t id, T usual, std::initializer_list<Other<T>> others = {}) {
  // The groups are searched in written order and the search stops at the first hit, so an id put
  // into two groups of one field silently takes the earlier value. When moving a weapon to another
  // value, take it out of its old group.
  for (const Other<T>& o : others)
    for (WeaponId w : o.weapons)
      if (w == id) return o.value;
  // An id that no group names is not an error. A newly added weapon takes the usual value of every
  // field until it is listed, so each field needs checking for it.
  return usual;
}

// The table rows below fill this by position, so the order of these members is part of the table's
// format. Swapping two of them would still compile, since they share one type, and would exchange
// meshes or animations.
struct Resources {
  // Also picks the text file: LoadRecord joins it to the class folder, so "Bazooka" for class 0
  // gives "Weapons/Soldier/Bazooka.txt". Renaming an entry cuts the weapon off from its files, and
  // it then runs on these defaults alone.
  const char* name;
  const char* held;
  const char* round;
  // Filled for the cluster bomb and the banana bomb, the same two weapons that get a sub-round
  // count in SetDefaults.
  const char* subround;
  const char* draw;
  const char* aim;
  const char* hold;
  const char* fire;
};

// Ids 0-36 and 41 (the parachute); the other utilities have none.
constexpr Resources kResources[kNumCrateWeapons] = {
    {"Bazooka", "BazookaHeld", "BazookaShell", "", "Draw", "", "", ""},
    {"HomingMissile", "HomingHeld", "HomingShell", "", "Draw", "Aim", "", ""},
    {"Grenade", "GrenadeHeld", "Grenade", "", "Draw", "", "", ""},
    {"ClusterBomb", "ClusterHeld", "Cluster", "ClusterFrag", "Draw", "", "", ""},
    {"BananaBomb", "BananaHeld", "Banana", "Banana", "Draw", "Aim", "", ""},
    {"Dynamite", "DynamiteHeld", "Dynamite", "", "DrawDynamite", "", "HoldDynamite", ""},
    {"AirStrike", "AirStrikeHeld", "AirstrikeShell", "", "DrawAirstrike", "", "HoldAirstrike", ""},
    {"Shotgun", "ShotgunHeld", "", "", "Draw", "Aim", "", ""},
    {"Uzi", "UziHeld", "", "", "Draw", "Aim", "", ""},
    {"FirePunch", "FirepunchHeld", "FirePunchRound", "", "DrawFirepunch", "", "HoldFirepunch", "FireFirepunch"},
    {"DragonBall", "DragonballHeld", "DragonBall", "", "DrawDragonball", "", "HoldDragonball", "FireDragonball"},
    {"Prod", "", "", "", "DrawProd", "", "HoldProd", "FireProd"},
    {"BlowTorch", "BlowtorchHeld", "", "", "DrawBlowtorch", "", "", "FireBlowtorch"},
    {"Mine", "LandmineHeld", "Landmine", "", "DrawLandmine", "", "HoldLandmine", ""},
    {"Sheep", "SheepHeld", "SheepHeld", "", "DrawSheep", "", "HoldSheep", ""},
    {"Kamikaze", "KamikazeHeld", "", "", "DrawKamikaze", "", "HoldKamikaze", ""},
    {"ConcreteDonkey", "AirStrikeHeld", "ConcreteDonkey", "", "DrawAirstrike", "", "", ""},
    {"BunkerBuster", "AirStrikeHeld", "bunkerbomb", "", "DrawAirstrike", "", "HoldAirstrike", ""},
    {"HolyHandGrenade", "HolyHandGrenadeHeld", "HolyHandGrenade", "", "Draw", "", "", ""},
    {"GasPump", "GasPumpHeld", "", "", "Draw", "Aim", "", ""},
    {"GasStrike", "AirStrikeHeld", "AirstrikeShell", "", "DrawAirstrike", "", "HoldAirstrike", ""},
    {"Earthquake", "AirStrikeHeld", "", "", "DrawAirstrike", "", "HoldAirstrike", ""},
    {"SentryGun", "SentryGunBase", "", "", "DrawSentry", "", "HoldSentry", "FireSentry"},
    {"Boomerang", "BoomerangHeld", "Boomerang", "", "Draw", "Aim", "", ""},
    {"BaseballBat", "BaseballBatHeld", "", "", "DrawBaseballBat", "Aim", "", "FireBaseballBat"},
    {"SuperSheep", "SheepHeld", "Sheep", "", "DrawSheep", "", "HoldSheep", ""},
    {"PetrolBomb", "PetrolbombHeld", "Petrolbomb", "", "Draw", "Aim", "", ""},
    {"BuffaloOfLies", "BuffaloHeld", "BuffaloHeld", "", "DrawBuffalo", "", "HoldBuffalo", "FireBuffalo"},
    {"Armageddon", "AirStrikeHeld", "Meteor", "", "DrawAirstrike", "", "HoldAirstrike", ""},
    {"NapalmStrike", "AirStrikeHeld", "AirstrikeShell", "", "DrawAirstrike", "", "HoldAirstrike", ""},
    {"OldWoman", "OldWoman", "OldWoman", "", "DrawOldLady", "", "HoldOldLady", ""},
    {"BlackHole", "BlackHoleHeld", "BlackHoleRound", "", "Draw", "", "", ""},
    {"PipeBomb", "GrenadeLauncherHeld", "GrenadeLauncherRound", "", "Draw", "", "", ""},
    {"NorasVirus", "", "", "", "DrawSneezeWeapon", "", "HoldSneezeWeapon", "FireSneezeWeapon"},
    {"BoggyB", "AirStrikeHeld", "Grenade", "", "DrawAirstrike", "", "HoldAirstrike", ""},
    {"HomingPigeon", "HomingPidgeonHeld", "Pidgeon", "", "Draw", "Aim", "", ""},
    {"Electromagnet", "RedMagnetHeld", "Magnet", "", "DrawMagnet", "", "HoldMagnet", "FireMagnet"},
};
// Kept apart from kResources because that table is indexed by weapon id and the parachute's id
// lies past its end. The name lets LoadRecord look for a parachute file, which it does not do for
// utilities whose name stays empty. The draw and hold animations are those of the prod.
constexpr Resources kParachuteResources = {"Parachute", "", "", "", "DrawProd", "", "HoldProd", ""};

// Carries a table row over to the record member by member. A member added to Resources has to be
// added here as well, or the record keeps its empty string for it.
void SetResources(WeaponData::WeaponResourcesData_t& out, const Resources& in) {
  out.sName = in.name;
  out.sHeldMesh = in.held;
  out.sRoundMesh = in.round;
  out.sSubroundMesh = in.subround;
  out.sDrawAnim = in.draw;
  out.sAimAnim = in.aim;
  out.sHoldAnim = in.hold;
  out.sFireAnim = in.fire;
}

// The weapons with their own defaults: the crate weapons and the parachute.
bool HasDefaults(int32_t id) {
  // Guards the kResources[id] lookup in SetDefaults: the upper bound is the table's own size, so
  // an id that passes is either a valid row or the parachute. An id of -1 fails the first test,
  // and the cast keeps the second comparison signed.
  return (id >= 0 && id < static_cast<int32_t>(kNumCrateWeapons)) || id == kWeaponParachute;
}

// Assigns every field of the round, so nothing depends on what r held before. Impact mode,
// collision radius, mass, orientation mode and flame kind have no file key, which makes the values
// here final for all four classes. The other fields can be overridden by a "Round ..." key.
void SetRoundDefaults(WeaponData::RoundData_t& r, int32_t id) {
  // The eight weapons given 0 here are also the ones given a zero collision radius and a zero mass
  // below. Keep the three lists in step when a weapon changes from a direct hit to a flying round.
  r.fOuterRadiusDamage = Pick<float>(id, 10, {{20, {kWeaponSheep, kWeaponKamikaze, kWeaponConcreteDonkey,
                                                     kWeaponBunkerBuster, kWeaponSuperSheep, kWeaponBuffaloOfLies,
                                                     kWeaponNorasVirus, kWeaponBoggyB, kWeaponParachute}},
                                                {0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponProd,
                                                     kWeaponBlowTorch, kWeaponGasPump, kWeaponSentryGun,
                                                     kWeaponBaseballBat}},
                                                {15, {kWeaponMine}},
                                                {16, {kWeaponElectromagnet}},
                                                {5, {kWeaponDragonBall}},
                                                {65, {kWeaponOldWoman}}});
  r.fInnerRadiusDamage = Pick<float>(id, 2, {{0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponDragonBall,
                                                   kWeaponProd, kWeaponBlowTorch, kWeaponGasPump, kWeaponSentryGun,
                                                   kWeaponBaseballBat, kWeaponOldWoman}},
                                              {10, {kWeaponSheep, kWeaponGasStrike, kWeaponSuperSheep, kWeaponParachute}},
                                              {6, {kWeaponConcreteDonkey, kWeaponBunkerBuster, kWeaponNorasVirus,
                                                   kWeaponBoggyB}},
                                              {7, {kWeaponDynamite, kWeaponMine, kWeaponElectromagnet}},
                                              {5, {kWeaponBuffaloOfLies}},
                                              {50, {kWeaponKamikaze}}});
  // Read together with the minimum below, which must not exceed it. The uzi spans 4 to 8 and the
  // shotgun 1 to 10, while the baseball bat has 40 for both and so a fixed damage. The prod has 0
  // for both and acts through its push alone.
  r.fMaxDamage = Pick<float>(id, 30, {{60, {kWeaponConcreteDonkey, kWeaponBunkerBuster, kWeaponNorasVirus, kWeaponBoggyB}},
                                      {75, {kWeaponSheep, kWeaponSuperSheep, kWeaponOldWoman, kWeaponParachute}},
                                      {0, {kWeaponProd, kWeaponSentryGun}},
                                      {1, {kWeaponBlowTorch, kWeaponGasPump}},
                                      {10, {kWeaponShotgun, kWeaponGasStrike}},
                                      {70, {kWeaponDynamite, kWeaponMine}},
                                      {25, {kWeaponBuffaloOfLies}},
                                      {40, {kWeaponBaseballBat}},
                                      {45, {kWeaponElectromagnet}},
                                      {50, {kWeaponBananaBomb}},
                                      {8, {kWeaponUzi}}});
  // The fire punch and the dragon ball are listed at 30, which equals the usual maximum they take
  // above. Lowering that usual value without touching this list would put their minimum above
  // their maximum.
  r.fMinDamage = Pick<float>(id, 0, {{1, {kWeaponShotgun, kWeaponOldWoman}},
                                     {10, {kWeaponGasStrike, kWeaponBuffaloOfLies}},
                                     {30, {kWeaponFirePunch, kWeaponDragonBall}},
                                     {25, {kWeaponElectromagnet}},
                                     {4, {kWeaponUzi}},
                                     {40, {kWeaponBaseballBat}}});
  // The push area is separate from the damage area and need not match it: the dragon ball damages
  // out to 5 but pushes out to 2, and the gas strike has a damage radius of 10 and no push radius
  // at all.
  r.fOuterRadiusPush = Pick<float>(id, 10, {{0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponProd,
                                                  kWeaponBlowTorch, kWeaponGasPump, kWeaponGasStrike, kWeaponSentryGun,
                                                  kWeaponBaseballBat}},
                                             {20, {kWeaponSheep, kWeaponKamikaze, kWeaponConcreteDonkey,
                                                   kWeaponBunkerBuster, kWeaponSuperSheep, kWeaponNorasVirus,
                                                   kWeaponBoggyB, kWeaponParachute}},
                                             {15, {kWeaponMine}},
                                             {16, {kWeaponElectromagnet}},
                                             {2, {kWeaponDragonBall}},
                                             {60, {kWeaponOldWoman}}});
  // Follows the inner damage radius weapon for weapon except for the gas strike, which has 10
  // there and 0 here because it does not push.
  r.fInnerRadiusPush = Pick<float>(id, 2, {{0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponDragonBall,
                                                 kWeaponProd, kWeaponBlowTorch, kWeaponGasPump, kWeaponGasStrike,
                                                 kWeaponSentryGun, kWeaponBaseballBat, kWeaponOldWoman}},
                                            {6, {kWeaponConcreteDonkey, kWeaponBunkerBuster, kWeaponNorasVirus,
                                                 kWeaponBoggyB}},
                                            {10, {kWeaponSheep, kWeaponSuperSheep, kWeaponParachute}},
                                            {7, {kWeaponDynamite, kWeaponMine, kWeaponElectromagnet}},
                                            {5, {kWeaponBuffaloOfLies}},
                                            {50, {kWeaponKamikaze}}});
  // Pairs with the minimum below in the same way as the damage values. Dynamite runs from 50 to
  // 140, and the prod, the fire punch and the baseball bat have equal ends (30, 100 and 200), so
  // their push is constant.
  r.fMaxPush = Pick<float>(id, 10, {{20, {kWeaponConcreteDonkey, kWeaponBunkerBuster, kWeaponNorasVirus, kWeaponBoggyB}},
                                    {80, {kWeaponBananaBomb, kWeaponSheep, kWeaponSuperSheep, kWeaponParachute}},
                                    {0, {kWeaponGasStrike, kWeaponSentryGun}},
                                    {100, {kWeaponFirePunch, kWeaponElectromagnet}},
                                    {140, {kWeaponDynamite, kWeaponDragonBall}},
                                    {200, {kWeaponBaseballBat, kWeaponOldWoman}},
                                    {4, {kWeaponBlowTorch, kWeaponGasPump}},
                                    {40, {kWeaponHomingMissile, kWeaponHomingPigeon}},
                                    {134, {kWeaponBuffaloOfLies}},
                                    {150, {kWeaponShotgun}},
                                    {160, {kWeaponMine}},
                                    {30, {kWeaponProd}},
                                    {50, {kWeaponKamikaze}},
                                    {8, {kWeaponUzi}}});
  // Weapons left at 0 can have their push fade to nothing. Those listed keep at least this much,
  // so a value here has to stay at or below the weapon's maximum push.
  r.fMinPush = Pick<float>(id, 0, {{30, {kWeaponProd, kWeaponOldWoman}},
                                   {100, {kWeaponFirePunch}},
                                   {200, {kWeaponBaseballBat}},
                                   {4, {kWeaponUzi}},
                                   {50, {kWeaponDynamite}},
                                   {60, {kWeaponDragonBall}},
                                   {70, {kWeaponElectromagnet}},
                                   {80, {kWeaponMine}},
                                   {82, {kWeaponBuffaloOfLies}}});
  // The usual 0 means no hole, so even the bazooka cuts no land by default. A weapon outside this
  // list digs only if its class file gives "Round Radius LandscapeCut".
  r.fRadiusLandscapeCut = Pick<float>(id, 0, {{10, {kWeaponBlackHole}},
                                              {14, {kWeaponNapalmStrike}},
                                              {16, {kWeaponElectromagnet}},
                                              {20, {kWeaponBuffaloOfLies}},
                                              {27, {kWeaponBoggyB}},
                                              {46, {kWeaponOldWoman}}});
  // The usual 0 makes a round bounce, so a new weapon that should burst on contact must be listed
  // under 1. The earthquake is under -1 although it keeps a collision radius and a mass, unlike
  // the other weapons in that group.
  r.iImpactMode = Pick<int32_t>(id, 0, {{1, {kWeaponBazooka, kWeaponHomingMissile, kWeaponAirStrike, kWeaponDragonBall,
                                             kWeaponKamikaze, kWeaponGasStrike, kWeaponPetrolBomb, kWeaponArmageddon,
                                             kWeaponNapalmStrike, kWeaponHomingPigeon}},
                                        {-1, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponProd, kWeaponBlowTorch,
                                              kWeaponGasPump, kWeaponEarthquake, kWeaponBaseballBat}}});
  // Zero is no fuse rather than an instant one. A contact round can have a fuse as well: the
  // bazooka shell detonates on impact and also carries 3 seconds.
  r.fFuseTime = Pick<float>(id, 0, {{3, {kWeaponBazooka, kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb,
                                         kWeaponDynamite, kWeaponMine, kWeaponPipeBomb}},
                                    {20, {kWeaponSheep, kWeaponSuperSheep, kWeaponBuffaloOfLies, kWeaponParachute}},
                                    {10, {kWeaponHomingMissile, kWeaponHomingPigeon}},
                                    {5, {kWeaponOldWoman, kWeaponNorasVirus}},
                                    {0.5f, {kWeaponDragonBall}},
                                    {0.6f, {kWeaponKamikaze}},
                                    {1, {kWeaponNapalmStrike}},
                                    {1.5f, {kWeaponUzi}}});
  // The radius has no file key, so a change of round mesh that needs another body size has to be
  // made here.
  r.fCollisionRadius = Pick<float>(id, 2, {{0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponProd,
                                                 kWeaponBlowTorch, kWeaponGasPump, kWeaponSentryGun, kWeaponBaseballBat}},
                                            {2.5f, {kWeaponClusterBomb, kWeaponBananaBomb, kWeaponAirStrike,
                                                    kWeaponConcreteDonkey, kWeaponHolyHandGrenade, kWeaponGasStrike,
                                                    kWeaponNapalmStrike}},
                                            {0.25f, {kWeaponBazooka, kWeaponHomingMissile, kWeaponPipeBomb,
                                                     kWeaponHomingPigeon}},
                                            {1, {kWeaponGrenade, kWeaponMine, kWeaponBlackHole}},
                                            {3, {kWeaponDragonBall, kWeaponKamikaze, kWeaponOldWoman}},
                                            {8, {kWeaponBunkerBuster, kWeaponNorasVirus, kWeaponBoggyB}},
                                            {0.5f, {kWeaponBoomerang, kWeaponPetrolBomb}}});
  // Zero marks the weapons without a flying body. Code that divides by the mass must rule them out
  // first.
  r.fMass = Pick<float>(id, 1, {{2, {kWeaponBazooka, kWeaponHomingMissile, kWeaponAirStrike, kWeaponKamikaze,
                                     kWeaponGasStrike, kWeaponEarthquake, kWeaponArmageddon, kWeaponNapalmStrike,
                                     kWeaponPipeBomb, kWeaponHomingPigeon}},
                                {0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponProd, kWeaponBlowTorch,
                                     kWeaponGasPump, kWeaponSentryGun, kWeaponBaseballBat}},
                                {10, {kWeaponBunkerBuster, kWeaponNorasVirus, kWeaponBoggyB}},
                                {100, {kWeaponConcreteDonkey}},
                                {50, {kWeaponElectromagnet}}});
  // The usual 0.5 also goes to contact rounds such as the bazooka's, which do not bounce. The
  // banana bomb's 1 is the highest value here, and its sub-rounds get the same.
  r.fRestitution = Pick<float>(id, 0.5f, {{0.8f, {kWeaponGrenade, kWeaponClusterBomb, kWeaponMine, kWeaponConcreteDonkey,
                                                  kWeaponBunkerBuster, kWeaponHolyHandGrenade, kWeaponBoomerang,
                                                  kWeaponPetrolBomb, kWeaponBlackHole, kWeaponNorasVirus, kWeaponBoggyB,
                                                  kWeaponElectromagnet}},
                                          {0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponDragonBall,
                                               kWeaponProd, kWeaponBlowTorch, kWeaponKamikaze, kWeaponGasPump,
                                               kWeaponSentryGun, kWeaponBaseballBat}},
                                          {1, {kWeaponBananaBomb}}});
  // The usual 3 suits shells that point where they fly. Thrown objects roll with 2, and walking or
  // placed ones such as the sheep and dynamite stay upright with 0, so a new weapon of those kinds
  // must be listed.
  r.iOrientationMode = Pick<int32_t>(id, 3, {{0, {kWeaponDynamite, kWeaponShotgun, kWeaponUzi, kWeaponFirePunch,
                                                  kWeaponProd, kWeaponBlowTorch, kWeaponSheep, kWeaponConcreteDonkey,
                                                  kWeaponGasPump, kWeaponBaseballBat, kWeaponSuperSheep,
                                                  kWeaponBuffaloOfLies, kWeaponOldWoman, kWeaponParachute}},
                                             {2, {kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb, kWeaponMine,
                                                  kWeaponHolyHandGrenade, kWeaponBoomerang, kWeaponPetrolBomb,
                                                  kWeaponBlackHole, kWeaponElectromagnet}},
                                             {1, {kWeaponKamikaze}}});
  // "Round Num Fires" in a class file overrides this, so a weapon that is not listed can still
  // leave fires.
  r.iNumFires = Pick<int32_t>(id, 0, {{3, {kWeaponNapalmStrike}}, {6, {kWeaponPetrolBomb}}});
  // The file key "Round Fire Lifespan" is matched but not stored, so this is the only source of
  // the value. A weapon that gets fires through its file but is not listed here keeps 0, which
  // stands for kind 3.
  r.bFireLifespan = Pick<uint8_t>(id, 0, {{1, {kWeaponNapalmStrike}}, {105, {kWeaponPetrolBomb}}});
}

// The usual values describe no sub-round at all: zero sizes and an impact mode of -1. Raising "Num
// Subrounds" in the file of another weapon is therefore not enough to give it working fragments,
// because impact mode, collision radius and mass have no file key and must be set here.
void SetSubroundDefaults(WeaponData::RoundData_t& s, int32_t id) {
  // The gas strike gets radii although its sub-round damage, push strength and sub-round count all
  // stay 0, so its 40 describes an area and not a blast.
  s.fOuterRadiusDamage = Pick<float>(id, 0, {{40, {kWeaponGasStrike}}, {5, {kWeaponBananaBomb}}, {6, {kWeaponClusterBomb}}});
  s.fInnerRadiusDamage = Pick<float>(id, 0, {{1, {kWeaponBananaBomb}}, {2, {kWeaponClusterBomb}}, {40, {kWeaponGasStrike}}});
  s.fMaxDamage = Pick<float>(id, 0, {{10, {kWeaponClusterBomb}}, {20, {kWeaponBananaBomb}}});
  // No weapon has a floor here, so a cluster fragment ranges from 10 down to 0 unless "Subround
  // Min Damage" sets one.
  s.fMinDamage = 0;
  s.fOuterRadiusPush = Pick<float>(id, 0, {{40, {kWeaponGasStrike}}, {5, {kWeaponBananaBomb}}, {6, {kWeaponClusterBomb}}});
  s.fInnerRadiusPush = Pick<float>(id, 0, {{1, {kWeaponBananaBomb}}, {2, {kWeaponClusterBomb}}});
  s.fMaxPush = Pick<float>(id, 0, {{10, {kWeaponClusterBomb}}, {20, {kWeaponBananaBomb}}});
  s.fMinPush = 0;
  s.fRadiusLandscapeCut = 0;
  // Opposite to the parent rounds, which bounce with 0: the fragments of both bombs detonate on
  // contact.
  s.iImpactMode = Pick<int32_t>(id, -1, {{1, {kWeaponClusterBomb, kWeaponBananaBomb}}});
  // Cluster fragments have a 3 second fuse besides their contact trigger. Banana fragments have
  // none and rely on contact.
  s.fFuseTime = Pick<float>(id, 0, {{3, {kWeaponClusterBomb}}});
  s.fCollisionRadius = Pick<float>(id, 0, {{2, {kWeaponClusterBomb, kWeaponBananaBomb}}});
  s.fMass = Pick<float>(id, 0, {{1, {kWeaponClusterBomb, kWeaponBananaBomb}}});
  // Matches the restitution of the parent rounds, 0.8 for the cluster bomb and 1 for the banana
  // bomb.
  s.fRestitution = Pick<float>(id, 0, {{0.8f, {kWeaponClusterBomb}}, {1, {kWeaponBananaBomb}}});
  s.iOrientationMode = Pick<int32_t>(id, 0, {{2, {kWeaponClusterBomb, kWeaponBananaBomb}}});
  s.iNumFires = 0;
  s.bFireLifespan = 0;
}

}  // namespace

// Makes the record depend on id alone. LoadRecord relies on that twice: it clears whatever a
// record held from an earlier load, and it builds a second record from which unusable file values
// are replaced. The reset comes first because iCameraAutoZoomLevel is not assigned below and would
// otherwise keep its old value.
void WeaponData::SetDefaults(int32_t id) {
  *this = WeaponData();
  // Stored without a range check, so an id of -1 becomes 4294967295. Such an id then leaves at the
  // HasDefaults test.
  uWeaponId = static_cast<uint32_t>(id);
  // Set before the early return so that the utilities get it too; left at the reset value, their
  // damage cap would be 0. kNoDamageCap is the largest int32_t, so limiting a damage value to it
  // changes nothing.
  iMaxDamageCap = id == kWeaponPneumaticDrill ? 50 : kNoDamageCap;
  // These records also keep an empty name, which makes LoadRecord return before it looks for a
  // file. Their shot and round counts stay 0, since the check for counts below 1 runs only after a
  // file was parsed.
  if (!HasDefaults(id)) return;  // the utilities: zero but for the id and the cap

  // The parachute has to be tested before the lookup, because its id would read past the end of
  // kResources. Every other id that gets here is a row of the table.
  SetResources(Resources, id == kWeaponParachute ? kParachuteResources : kResources[id]);
  // The usual value is -1 and not 0, because -1 is what stands for no speech.
  iFireSpeech = Pick<int32_t>(id, -1, {{13, {kWeaponBazooka, kWeaponHomingMissile, kWeaponClusterBomb, kWeaponBananaBomb,
                                             kWeaponAirStrike, kWeaponShotgun, kWeaponUzi, kWeaponGasStrike,
                                             kWeaponEarthquake, kWeaponArmageddon, kWeaponNapalmStrike, kWeaponPipeBomb,
                                             kWeaponHomingPigeon}},
                                       {18, {kWeaponGrenade, kWeaponHolyHandGrenade, kWeaponPetrolBomb, kWeaponBlackHole}},
                                       {14, {kWeaponFirePunch}},
                                       {27, {kWeaponKamikaze}},
                                       {9, {kWeaponDragonBall}}});
  // The held weapon of these three takes the firer's class mesh.
  bClassHeldMesh = Pick<uint8_t>(id, 0, {{1, {kWeaponFirePunch, kWeaponDragonBall, kWeaponKamikaze}}});
  // Where this equals the maximum below, power has no effect on the launch speed: dynamite is 15
  // and 15, the fire punch 30 and 30, the dragon ball 100 and 100.
  fMinShotPower = Pick<float>(id, 0, {{10, {kWeaponBazooka, kWeaponHomingMissile, kWeaponGrenade, kWeaponClusterBomb,
                                            kWeaponBananaBomb, kWeaponHolyHandGrenade, kWeaponBoomerang,
                                            kWeaponPetrolBomb, kWeaponBlackHole, kWeaponPipeBomb}},
                                      {100, {kWeaponDragonBall, kWeaponHomingPigeon}},
                                      {15, {kWeaponDynamite}},
                                      {150, {kWeaponKamikaze}},
                                      {30, {kWeaponFirePunch}}});
  // Must not be below the minimum. The bazooka ranges from 10 to 200 and the petrol bomb from 10
  // to 120. The shotgun and the uzi start from the usual minimum of 0.
  fMaxShotPower = Pick<float>(id, 0, {{150, {kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb, kWeaponKamikaze,
                                             kWeaponHolyHandGrenade, kWeaponBoomerang, kWeaponBlackHole}},
                                      {200, {kWeaponBazooka, kWeaponHomingMissile, kWeaponPipeBomb}},
                                      {10, {kWeaponShotgun, kWeaponUzi}},
                                      {100, {kWeaponDragonBall, kWeaponHomingPigeon}},
                                      {120, {kWeaponPetrolBomb}},
                                      {15, {kWeaponDynamite}},
                                      {30, {kWeaponFirePunch}}});
  // Weapon::SetAimAngle keeps the aim between this and the maximum. A weapon in neither list has 0
  // for both, which fixes its aim at 0 degrees, as for the air strike and dynamite.
  fMinAimAngle = Pick<float>(id, 0, {{-130, {kWeaponBazooka, kWeaponHomingMissile, kWeaponShotgun, kWeaponUzi,
                                             kWeaponKamikaze, kWeaponGasPump, kWeaponBoomerang, kWeaponPetrolBomb,
                                             kWeaponPipeBomb, kWeaponHomingPigeon}},
                                     {-45, {kWeaponBlowTorch, kWeaponBaseballBat}}});
  // The grenade, cluster bomb, banana bomb, holy hand grenade and black hole are listed here but
  // not in the minimum, so they aim from 0 to 130 and not below the horizontal.
  fMaxAimAngle = Pick<float>(id, 0, {{130, {kWeaponBazooka, kWeaponHomingMissile, kWeaponGrenade, kWeaponClusterBomb,
                                            kWeaponBananaBomb, kWeaponShotgun, kWeaponUzi, kWeaponKamikaze,
                                            kWeaponHolyHandGrenade, kWeaponGasPump, kWeaponBoomerang, kWeaponPetrolBomb,
                                            kWeaponBlackHole, kWeaponPipeBomb, kWeaponHomingPigeon}},
                                     {45, {kWeaponBlowTorch, kWeaponBaseballBat}}});
  // A start angle has to lie within the two limits above. The grenade's 30 fits 0 to 130, and the
  // homing pigeon's 45 fits -130 to 130.
  fInitialAimAngle = Pick<float>(id, 0, {{30, {kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb,
                                               kWeaponHolyHandGrenade, kWeaponBoomerang, kWeaponPetrolBomb,
                                               kWeaponBlackHole}},
                                         {45, {kWeaponHomingPigeon}}});
  fRecoil = Pick<float>(id, 0, {{15, {kWeaponPipeBomb}}});
  // The weapons listed are charged for one second, and each has different minimum and maximum
  // speeds for the charge to choose between. The pipe bomb has such a range too but no charging
  // time, so it shows no power bar.
  fPowerUpTime = Pick<float>(id, 0, {{1, {kWeaponBazooka, kWeaponHomingMissile, kWeaponGrenade, kWeaponClusterBomb,
                                          kWeaponBananaBomb, kWeaponHolyHandGrenade, kWeaponBoomerang, kWeaponPetrolBomb,
                                          kWeaponBlackHole}}});
  // No file key reaches this delay, so it is the same for every class. The prod's value is written
  // as a fraction, one sixth of a second or about 0.167.
  fFireDelay = Pick<float>(id, 0, {{0.25f, {kWeaponSentryGun, kWeaponElectromagnet}},
                                   {0.1f, {kWeaponFirePunch}},
                                   {0.125f, {kWeaponBaseballBat}},
                                   {0.5f, {kWeaponShotgun}},
                                   {1.25f, {kWeaponDragonBall}},
                                   {1.0f / 6.0f, {kWeaponProd}}});
  // Counts only between rounds of one shot. The air strike's 5 rounds have four gaps of 0.05, so
  // 0.2 seconds from first to last; the pipe bomb's 5 rounds take 2 seconds. The earthquake and
  // Armageddon fire one round by default, so theirs matters only once a file raises the count.
  fRoundDelay = Pick<float>(id, 0, {{0.05f, {kWeaponAirStrike, kWeaponEarthquake, kWeaponArmageddon, kWeaponNapalmStrike}},
                                    {0.015f, {kWeaponGasStrike}},
                                    {0.5f, {kWeaponPipeBomb}}});
  bPlayerFuse = Pick<uint8_t>(id, 0, {{1, {kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb}}});
  // Has to be at least 1, as does the round count below: LoadRecord falls back to these values
  // when a file gives a count under 1.
  iNumShotsPerTurn = Pick<int32_t>(id, 1, {{2, {kWeaponShotgun}}});
  iNumRoundsPerShot = Pick<int32_t>(id, 1, {{5, {kWeaponAirStrike, kWeaponGasStrike, kWeaponNapalmStrike, kWeaponPipeBomb}}});
  // The shotgun, the one weapon with two shots by default, takes the usual 1 second. There is no
  // file key, so a file that raises "NumShotsPerTurn" still gets the interval set here.
  fShotInterval = Pick<float>(id, 1, {{2, {kWeaponBazooka, kWeaponHomingMissile, kWeaponAirStrike, kWeaponKamikaze,
                                           kWeaponGasStrike, kWeaponEarthquake, kWeaponArmageddon, kWeaponNapalmStrike,
                                           kWeaponPipeBomb, kWeaponHomingPigeon}},
                                      {0, {kWeaponDynamite, kWeaponFirePunch, kWeaponDragonBall, kWeaponBlowTorch,
                                           kWeaponMine, kWeaponGasPump, kWeaponElectromagnet}},
                                      {0.2f, {kWeaponSentryGun}}});
  // Zero for every weapon; only "Round Drop Offset" in a class file changes it.
  fRoundDropOffset = 0;
  iDamageDelay = Pick<int32_t>(id, 0, {{4, {kWeaponUzi}}, {6, {kWeaponBlowTorch}}});
  // By default wind moves the bazooka shell alone. Any other weapon needs "Wind Factor" in its
  // class file.
  fWindFactor = Pick<float>(id, 0, {{1, {kWeaponBazooka}}});
  // The air, gas and napalm strikes, the earthquake and Armageddon get exactly 0, so no drag bends
  // the fall of their rounds.
  fAirResistance = Pick<float>(id, 0.001f, {{0.0001f, {kWeaponDynamite, kWeaponShotgun, kWeaponUzi, kWeaponFirePunch,
                                                       kWeaponDragonBall, kWeaponProd, kWeaponBlowTorch, kWeaponMine,
                                                       kWeaponGasPump, kWeaponBaseballBat, kWeaponElectromagnet}},
                                            {0, {kWeaponAirStrike, kWeaponGasStrike, kWeaponEarthquake,
                                                 kWeaponArmageddon, kWeaponNapalmStrike}}});
  // A factor on gravity: 0 lets a round keep its line, as for the dragon ball and kamikaze, and
  // 0.5 makes the homing weapons and three of the strikes fall at half strength.
  fGravityFactor = Pick<float>(id, 1, {{0, {kWeaponUzi, kWeaponDragonBall, kWeaponProd, kWeaponBlowTorch,
                                            kWeaponKamikaze, kWeaponGasPump, kWeaponNorasVirus}},
                                       {0.5f, {kWeaponHomingMissile, kWeaponAirStrike, kWeaponGasStrike,
                                               kWeaponNapalmStrike, kWeaponHomingPigeon}}});
  fFriction = Pick<float>(id, 0.02f, {{0.85f, {kWeaponOldWoman}}});
  // The usual value is 1, so a new weapon reacts to magnets unless it is listed. The electromagnet
  // itself is listed, which keeps it from being drawn by others.
  fAffectedByMagnets = Pick<float>(id, 1, {{0, {kWeaponShotgun, kWeaponUzi, kWeaponFirePunch, kWeaponDragonBall,
                                                kWeaponProd, kWeaponBlowTorch, kWeaponKamikaze, kWeaponConcreteDonkey,
                                                kWeaponGasPump, kWeaponSentryGun, kWeaponBoomerang, kWeaponBaseballBat,
                                                kWeaponPetrolBomb, kWeaponBuffaloOfLies, kWeaponOldWoman,
                                                kWeaponNorasVirus, kWeaponElectromagnet}}});
  // Stays 0 for weapons that launch a round, whose reach comes from their flight. A new
  // direct-fire weapon left out of this list would have no reach.
  fMaxRange = Pick<float>(id, 0, {{10, {kWeaponFirePunch, kWeaponProd, kWeaponBaseballBat, kWeaponNorasVirus}},
                                  {50, {kWeaponShotgun}},
                                  {500, {kWeaponUzi}}});
  fSpreadAngle = Pick<float>(id, 0, {{60, {kWeaponProd, kWeaponBaseballBat, kWeaponNorasVirus}},
                                     {15, {kWeaponUzi}},
                                     {180, {kWeaponFirePunch}},
                                     {90, {kWeaponShotgun}}});
  // Fills Round from the same id once the weapon's own fields are set. Neither helper reads
  // another field of the record, so the order of the calls does not matter.
  SetRoundDefaults(Round, id);
  // The count goes with the speeds below and with SetSubroundDefaults. A weapon added here needs
  // entries in those too, or its sub-rounds start at speed 0 with an impact mode that does not
  // fly.
  iNumSubrounds = Pick<int32_t>(id, 0, {{5, {kWeaponClusterBomb, kWeaponBananaBomb}}});
  // Lower end of the launch speed range, which must not exceed the upper end in the next line:
  // cluster fragments get 50 to 100 and banana fragments 30 to 60.
  fSubroundMinInitialSpeed = Pick<float>(id, 0, {{30, {kWeaponBananaBomb}}, {50, {kWeaponClusterBomb}}});
  fSubroundMaxInitialSpeed = Pick<float>(id, 0, {{100, {kWeaponClusterBomb}}, {60, {kWeaponBananaBomb}}});
  SetSubroundDefaults(Subround, id);
  // The Boggy B's ammunition is taken when it is placed, not again at the end of its shot.
  bSkipAmmoUse = Pick<uint8_t>(id, 0, {{1, {kWeaponBoggyB}}});
}
