/*
 * Compares two level state blocks in a fixed order and words the first difference found. A single
 * Differ is handed by reference from FirstDifference through CompareList and the Compare
 * overloads, which add to the path on the way down and end in Differ::Field. Once the Differ holds
 * a text, later Field calls leave it alone, so the order of the calls decides which of several
 * differences is reported. The Compare overloads list members by hand, so a member without a line
 * there goes unnoticed.
 */
#include "LevelStateDiff.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "VunksVUD/Async/TurnRecord.h"

namespace AsyncTurns {

namespace {

// Walks two blocks side by side and keeps the first difference.
class Differ {
 public:
  // The text doubles as the flag: a recorded difference holds at least ": " and both values, so it
  // is not empty even for an empty path.
  bool Found() const { return !m_First.empty(); }
  const std::string& First() const { return m_First; }

  // Compares one value. T is deduced from both sides, so they must have the same type, and a type
  // other than float must have == and convert to long long.
  template <class T>
  void Field(const std::string& path, const T& a, const T& b) {
    // Keeps the first difference: without this return a later field would overwrite it.
    if (Found()) return;
    if constexpr (std::is_same_v<T, float>) {
      if (std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b)) return;
      char text[96];
      // Nine significant digits tell any two different finite floats apart, and the hex shows what
      // decimals may hide, such as two NaNs with different bits. The longest number takes 15
      // characters ("-1.23456789e-38"), so the text needs at most 66 bytes with its terminator and
      // fits the 96.
      std::snprintf(text, sizeof text, "%.9g (%08x) here, %.9g (%08x) there", static_cast<double>(a),
                    std::bit_cast<uint32_t>(a), static_cast<double>(b), std::bit_cast<uint32_t>(b));
      m_First = path + ": " + text;
    } else {
      if (a == b) return;
      // The cast gives bools, enums and integers of any width one to_string overload, so a flag
      // reads "1 here, 0 there". The comparison above is made on the uncast values.
      m_First = path + ": " + std::to_string(static_cast<long long>(a)) + " here, " +
                std::to_string(static_cast<long long>(b)) + " there";
    }
  }
  // Overload resolution prefers this form for arrays, as it is more specialised than the one
  // above. An array of arrays recurses, adding one index per level, as in "[1][2]". Both arrays
  // must have the same length N.
  template <class T, size_t N>
  void Field(const std::string& path, const T (&a)[N], const T (&b)[N]) {
    // Field would ignore the remaining elements anyway; testing Found() here also saves building a
    // path for each of them.
    for (size_t i = 0; i < N && !Found(); ++i) Field(path + "[" + std::to_string(i) + "]", a[i], b[i]);
  }

 private:
  std::string m_First;
};

// Gives a block inside an array the same zero-based index form that Field gives a plain array
// element.
std::string At(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// A member added to VunkTurnRecord needs a line here, or two records that differ only in it
// compare as equal. The order matters as well: a Vunk that differs in both health and position is
// reported by its health.
void Compare(Differ& d, const std::string& p, const VunkTurnRecord& a, const VunkTurnRecord& b) {
  d.Field(p + ".stats", a.stats, b.stats);
  d.Field(p + ".health", a.health, b.health);
  d.Field(p + ".flagsA", a.flagsA, b.flagsA);
  d.Field(p + ".flagsB", a.flagsB, b.flagsB);
  d.Field(p + ".state", a.state, b.state);
  d.Field(p + ".previousState", a.previousState, b.previousState);
  d.Field(p + ".phase", a.phase, b.phase);
  d.Field(p + ".groundSpeed", a.groundSpeed, b.groundSpeed);
  d.Field(p + ".aim", a.aim, b.aim);
  d.Field(p + ".aimingByTouch", a.aimingByTouch, b.aimingByTouch);
  d.Field(p + ".shownAim", a.shownAim, b.shownAim);
  d.Field(p + ".ropeAimBlend", a.ropeAimBlend, b.ropeAimBlend);
  d.Field(p + ".gameTime", a.gameTime, b.gameTime);
  d.Field(p + ".deadline", a.deadline, b.deadline);
  d.Field(p + ".weapon", a.weapon, b.weapon);
  d.Field(p + ".previousWeapon", a.previousWeapon, b.previousWeapon);
  d.Field(p + ".utility", a.utility, b.utility);
  d.Field(p + ".lastWeapon", a.lastWeapon, b.lastWeapon);
  d.Field(p + ".fuse", a.fuse, b.fuse);
  d.Field(p + ".weaponOption", a.weaponOption, b.weaponOption);
  d.Field(p + ".spareFloat", a.spareFloat, b.spareFloat);
  d.Field(p + ".scratch", a.scratch, b.scratch);
  d.Field(p + ".girderAngleStep", a.girderAngleStep, b.girderAngleStep);
  d.Field(p + ".heldRotation", a.heldRotation, b.heldRotation);
  d.Field(p + ".fallStartHeight", a.fallStartHeight, b.fallStartHeight);
  d.Field(p + ".phantomCompanion", a.phantomCompanion, b.phantomCompanion);
  d.Field(p + ".idleWords", a.idleWords, b.idleWords);
  d.Field(p + ".idleBehaviour", a.idleBehaviour, b.idleBehaviour);
  d.Field(p + ".lastBusyTime", a.lastBusyTime, b.lastBusyTime);
  d.Field(p + ".lookValue", a.lookValue, b.lookValue);
  d.Field(p + ".tiltWords", a.tiltWords, b.tiltWords);
  d.Field(p + ".heldPoseAnim", a.heldPoseAnim, b.heldPoseAnim);
  d.Field(p + ".turnFlipDone", a.turnFlipDone, b.turnFlipDone);
  d.Field(p + ".sizeScale", a.sizeScale, b.sizeScale);
  d.Field(p + ".jetPackFuel", a.jetPackFuel, b.jetPackFuel);
  d.Field(p + ".reference", a.reference, b.reference);
  d.Field(p + ".rotation", a.rotation, b.rotation);
  d.Field(p + ".velocity", a.velocity, b.velocity);
  d.Field(p + ".position", a.position, b.position);
  d.Field(p + ".startPosition", a.startPosition, b.startPosition);
  d.Field(p + ".classIndex", a.classIndex, b.classIndex);
  d.Field(p + ".markedForDeath", a.markedForDeath, b.markedForDeath);
  d.Field(p + ".poisoned", a.poisoned, b.poisoned);
  d.Field(p + ".facingRight", a.facingRight, b.facingRight);
  d.Field(p + ".outOfPlay", a.outOfPlay, b.outOfPlay);
  d.Field(p + ".invisible", a.invisible, b.invisible);
}

// The Vunks come before the team's own values, so a changed Vunk hides a changed ammo count. With
// p "teams[1]" the third Vunk gets the path "teams[1].vunks[2]". The loop need not stop early,
// since Field does nothing once a difference is held.
void Compare(Differ& d, const std::string& p, const AsyncTeamState& a, const AsyncTeamState& b) {
  for (uint32_t i = 0; i < AsyncTeamState::kVunks; ++i) Compare(d, At(p + ".vunks", i), a.vunks[i], b.vunks[i]);
  d.Field(p + ".ammo", a.ammo, b.ammo);
  d.Field(p + ".currentVunk", a.currentVunk, b.currentVunk);
  d.Field(p + ".allianceGroup", a.allianceGroup, b.allianceGroup);
  d.Field(p + ".turnsTaken", a.turnsTaken, b.turnsTaken);
  d.Field(p + ".placementDone", a.placementDone, b.placementDone);
  d.Field(p + ".placing", a.placing, b.placing);
}

// The coordinates lead, so a mine that has both moved and changed its state is reported by where
// it lies.
void Compare(Differ& d, const std::string& p, const AsyncMineState& a, const AsyncMineState& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".z", a.z, b.z);
  d.Field(p + ".fuseTime", a.fuseTime, b.fuseTime);
  d.Field(p + ".vunkClass", a.vunkClass, b.vunkClass);
  d.Field(p + ".mineState", a.mineState, b.mineState);
  d.Field(p + ".dud", a.dud, b.dud);
}

void Compare(Differ& d, const std::string& p, const AsyncMagnetState& a, const AsyncMagnetState& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".z", a.z, b.z);
  d.Field(p + ".rotation", a.rotation, b.rotation);
  d.Field(p + ".strength", a.strength, b.strength);
  d.Field(p + ".vunkClass", a.vunkClass, b.vunkClass);
  d.Field(p + ".mode", a.mode, b.mode);
  d.Field(p + ".health", a.health, b.health);
  d.Field(p + ".turnPlaced", a.turnPlaced, b.turnPlaced);
  d.Field(p + ".enhanced", a.enhanced, b.enhanced);
}

void Compare(Differ& d, const std::string& p, const AsyncSentryGunState& a, const AsyncSentryGunState& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".z", a.z, b.z);
  d.Field(p + ".rotation", a.rotation, b.rotation);
  d.Field(p + ".aimAngle", a.aimAngle, b.aimAngle);
  d.Field(p + ".team", a.team, b.team);
  d.Field(p + ".health", a.health, b.health);
  d.Field(p + ".ownerClass", a.ownerClass, b.ownerClass);
  d.Field(p + ".turnPlaced", a.turnPlaced, b.turnPlaced);
  d.Field(p + ".enhanced", a.enhanced, b.enhanced);
}

void Compare(Differ& d, const std::string& p, const AsyncFireState& a, const AsyncFireState& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".z", a.z, b.z);
  d.Field(p + ".scale", a.scale, b.scale);
  d.Field(p + ".outTurn", a.outTurn, b.outTurn);
  d.Field(p + ".charges", a.charges, b.charges);
  d.Field(p + ".spawnTime", a.spawnTime, b.spawnTime);
}

void Compare(Differ& d, const std::string& p, const AsyncCrateState& a, const AsyncCrateState& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".z", a.z, b.z);
  d.Field(p + ".type", a.type, b.type);
  d.Field(p + ".contents", a.contents, b.contents);
  d.Field(p + ".quantity", a.quantity, b.quantity);
}

void Compare(Differ& d, const std::string& p, const AsyncGravestoneState& a, const AsyncGravestoneState& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".z", a.z, b.z);
  d.Field(p + ".mass", a.mass, b.mass);
  d.Field(p + ".restitution", a.restitution, b.restitution);
  d.Field(p + ".style", a.style, b.style);
  d.Field(p + ".tilt", a.tilt, b.tilt);
  d.Field(p + ".vunkIndex", a.vunkIndex, b.vunkIndex);
}

void Compare(Differ& d, const std::string& p, const AsyncBlackHoleState& a, const AsyncBlackHoleState& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".z", a.z, b.z);
  d.Field(p + ".size", a.size, b.size);
  d.Field(p + ".vunkClass", a.vunkClass, b.vunkClass);
  d.Field(p + ".turnLaunched", a.turnLaunched, b.turnLaunched);
}

// The card and its team come first, so different cards at the same index show up as such before
// their progress is compared.
void Compare(Differ& d, const std::string& p, const AsyncCardState& a, const AsyncCardState& b) {
  d.Field(p + ".card", a.card, b.card);
  d.Field(p + ".team", a.team, b.team);
  d.Field(p + ".turnPlayed", a.turnPlayed, b.turnPlayed);
  d.Field(p + ".inPlay", a.inPlay, b.inPlay);
  d.Field(p + ".finished", a.finished, b.finished);
  d.Field(p + ".playedFromHand", a.playedFromHand, b.playedFromHand);
  d.Field(p + ".firstTurn", a.firstTurn, b.firstTurn);
}

void Compare(Differ& d, const std::string& p, const AsyncLandChange& a, const AsyncLandChange& b) {
  d.Field(p + ".x", a.x, b.x);
  d.Field(p + ".y", a.y, b.y);
  d.Field(p + ".size", a.size, b.size);
  d.Field(p + ".kind", a.kind, b.kind);
}

// A list: its count first, then its entries in use (never past the array).
template <class T, size_t N>
void CompareList(Differ& d, const std::string& name, const T (&a)[N], uint32_t countA, const T (&b)[N],
                 uint32_t countB) {
  // The name is singular because it serves twice: "mine" gives "mineCount" here and "mine[0]" for
  // the entries. An extra entry is therefore reported as a count.
  d.Field(name + "Count", countA, countB);
  // Unequal counts have already ended the search, so this bound matters when they are equal: two
  // counts of 40 on an array of 32 compare 32 entries.
  const size_t used = std::min<size_t>(std::min(countA, countB), N);
  // Entries are paired by index, so the same entries in another order count as a difference. T
  // selects the Compare overload.
  for (size_t i = 0; i < used && !d.Found(); ++i) Compare(d, At(name, i), a[i], b[i]);
}

}  // namespace

// The level's own values are compared before any list or team, so when gameTime differs nothing
// after it is reported.
std::string FirstDifference(const AsyncLevelState& a, const AsyncLevelState& b) {
  Differ d;
  d.Field("gameTime", a.gameTime, b.gameTime);
  d.Field("roundTime", a.roundTime, b.roundTime);
  d.Field("waterLevel", a.waterLevel, b.waterLevel);
  d.Field("windSpeed", a.windSpeed, b.windSpeed);
  d.Field("suddenDeath", a.suddenDeath, b.suddenDeath);
  d.Field("currentTeam", a.currentTeam, b.currentTeam);
  d.Field("currentGroup", a.currentGroup, b.currentGroup);
  d.Field("bothTeamsPlaced", a.bothTeamsPlaced, b.bothTeamsPlaced);
  // Land changes come before the teams and objects, so a difference in the land is named ahead of
  // any difference in what stands on it.
  CompareList(d, "landChange", a.landChanges, a.landChangeCount, b.landChanges, b.landChangeCount);
  // Teams have no count in use: all kTeams entries are compared.
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) Compare(d, At("teams", t), a.teams[t], b.teams[t]);
  CompareList(d, "gravestone", a.gravestones, a.gravestoneCount, b.gravestones, b.gravestoneCount);
  CompareList(d, "mine", a.mines, a.mineCount, b.mines, b.mineCount);
  CompareList(d, "magnet", a.magnets, a.magnetCount, b.magnets, b.magnetCount);
  CompareList(d, "sentryGun", a.sentryGuns, a.sentryGunCount, b.sentryGuns, b.sentryGunCount);
  CompareList(d, "fire", a.fires, a.fireCount, b.fires, b.fireCount);
  CompareList(d, "crate", a.crates, a.crateCount, b.crates, b.crateCount);
  CompareList(d, "blackHole", a.blackHoles, a.blackHoleCount, b.blackHoles, b.blackHoleCount);
  CompareList(d, "card", a.cards, a.cardCount, b.cards, b.cardCount);
  // First() refers into d, which dies here; returning by value copies the text out.
  return d.First();
}

}  // namespace AsyncTurns
