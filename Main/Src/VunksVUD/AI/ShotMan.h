// The computer player's shot planner: for each weapon the computer player proposes it makes a
// family-specific series of test shots from the position scorer's nodes, simulates the
// projectile ones with a real round of the weapon manager flown by the phantom Vunk standing at
// the node, scores placement and relocation moves at once, and keeps the best shot of the turn
// across all weapons; it adds the character's aim error to the shot that is taken. Every random
// number is a tagged draw of the game's generator or a draw of the computer player's own one,
// so a replayed turn plans the same shot. One object, made on first use (its six characters'
// shot weights loaded then) and kept for the program's run; it keeps nothing in snapshots.
//
// ShotMan.cpp: the weights, the target list, the test cycle, the simulation, the route tests
// and the best-shot rule. ShotAiming.cpp: the ballistic solver, direct aim, the random aim
// angle and the aim error. ShotFamilies.cpp: the family starters.
#pragma once
#include <cstdint>

#include "VunksVUD/AI/AICharacters.h"
#include "VunksVUD/AI/Shot.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/AI/ShotWeights.h"
#include "VunksVUD/Weapons/WeaponIds.h"

class Vunk;
class Crate;
struct WeaponData;

// A target creature and its position with 5 added to y.
struct ShotTarget {
  Vunk* pVunk = nullptr;
  float x = 0.0f;
  float y = 0.0f;
};

class Vunk;

class ShotMan {
 public:
  static constexpr uint32_t kMaxTargets = 26;
  // Tries of a bazooka or boomerang test for an angle the solver accepts.
  static constexpr uint32_t kSolverTries = 51;
  // Node flags of the position scorer the families read.
  static constexpr uint32_t kNodeBarrelNear = 0x10, kNodeVunkNear = 0x20;

  // The planner, made (and its weights loaded) on first use.
  static ShotMan* GetInstance();

  // For characters 0 to 5 in order: the shot defaults (and the lightning strike weight 40),
  // the 30 keys registered, the character's file parsed.
  void LoadWeights();
  // The weights of a character; one above 5 gets the defaults (logged).
  const ShotWeights& GetWeights(uint32_t character) const;
  // A character's weights to change in place (0 to 5; the defaults for another).
  ShotWeights& EditWeights(uint32_t character) {
    return character < AICharacters::kNumCharacters ? m_Weights[character] : m_Defaults;
  }

  // --- The planning calls of the computer player ---------------------------------------------------
  // The best shot emptied (a fresh seed drawn): at the turn start and when the tests restart.
  void ResetBestShot();
  // The enemies of the computer's Vunk that can be shot at (at most 26); true when there is one.
  // Each creature's AreEnemies line is printed.
  bool BuildTargetList(Vunk* aiVunk);
  // Begins the tests of a weapon; true when the weapon has no test at all.
  bool BeginWeaponTests(int32_t weapon);
  // One step of the weapon's tests; true when they are over.
  bool StepWeaponTests(int32_t weapon);
  // Up to the given number of steps, as many single steps one after the other would run them;
  // true when the tests are over.
  bool StepWeaponTests(int32_t weapon, uint32_t steps);
  // The best shot; with a target creature its "Target Vunk" line is printed.
  Shot& GetBestShot();
  // The best shot as it stands, nothing printed (the computer player's reads every tick).
  Shot& BestShot() { return m_Best; }
  // The character's aim error added to the shot's aim angle, kept inside the weapon's limits.
  void AddAimError(Shot& shot);
  // Facing and aim straight from the shot's start to its target; true when the angle lies
  // within the weapon's aim limits.
  bool AimDirectly(Shot& shot) const;
  // True when the straight segment from (x, y) to some target (in list order) is free of land;
  // distance is that of the first free segment.
  bool HasLineOfSightToTarget(float x, float y, float* distance = nullptr) const;

  // --- Parts of the planning, open to the scorers and the tests --------------------------------------
  // Launch power and velocity for the shot's angle to hit its target; false when the angle can
  // not reach it within the weapon's shot powers. May flip the facing and negate the angle.
  bool SolveBallisticPower(Shot& shot) const;
  // A random angle within the weapon's aim limits (the two tagged draws).
  float GetRandomAimAngle(int32_t weapon) const;
  // A position-scored move: the destination scored, then kept by the position rule.
  void ScoreRelocation();
  // The best-shot rule after a weapon score: above 0 and above the best.
  void KeepIfBetter();
  // The best-shot rule after a position score: above the best, or the first skip go while
  // there is no best shot.
  void KeepPositionShot();

  uint32_t GetNumTargets() const { return m_NumTargets; }
  // Counts the target lists built: a new one, another number.
  uint32_t GetTargetListSerial() const { return m_TargetSerial; }
  const ShotTarget& GetTarget(uint32_t i) const { return m_Targets[i < kMaxTargets ? i : 0]; }
  Shot& GetCurrentShot() { return *m_pCurrentShot; }
  ShotTestRecord& GetTestRecord() { return m_Record; }
  uint32_t GetTestCount() const { return m_TestCount; }
  // The weapon parameters of a weapon for the computer's Vunk's class (null without them).
  static const WeaponData* GetParams(int32_t weapon);

  // --- Scoring
  // Scores a test shot from what its test record caught (damage, kills, near misses, objects
  // hit), its weapon family's modifiers, the knocked victim's fate, the danger at its node and
  // the ammunition left, with the weights of the computer Vunk's character, then applies the
  // character's random score error; the shot becomes the best shot when its score is above 0
  // and above the best shot's.
  void ScoreWeapon(Shot& shot, const ShotTestRecord& record);
  // The value of doing m (damage, or a kill's or a fate's value) to creature v: for a friend the
  // character's penalty scaled by its team's enemy health over its health, for an enemy m with
  // the bonuses for human, leading, revenge and first-enemy targets.
  float ScoreVunkHit(bool friendly, const Vunk* v, const Vunk* firstEnemy, float m) const;
  // The number of 5-unit steps of the shot's path (bazooka, air strike, bunker buster, shotgun)
  // that lie in land; 0 for other weapons.
  uint32_t CountLandOnPath(const Shot& shot) const;

 private:
  ShotMan();

  // The family starter of the weapon: false with the next test set up, true when the family
  // has no more tests (ShotFamilies.cpp).
  bool StartNextTest(int32_t weapon);
  // A fresh current shot of the weapon with the next shot id.
  void NewShot(int32_t weapon);
  // The current shot's start at a node: its position with the weapon offset added to y.
  void SetStartAtNode(uint32_t node, bool withOffset);
  void StartSimulation();
  bool StepSimulation();
  bool StepRouteTest(int32_t weapon);
  bool FollowVictim();

  bool StartNextBazookaTest(int32_t weapon);
  bool StartNextHomingMissileTest();
  bool StartNextBombTest(int32_t weapon);
  bool StartNextDroppedWeaponTest(int32_t weapon);
  // One test per target from node 0: the strikes and the bunker buster share the walk.
  bool StartNextStrikeTest(int32_t weapon);
  bool StartNextAirStrikeTest() { return StartNextStrikeTest(kWeaponAirStrike); }
  bool StartNextGasStrikeTest() { return StartNextStrikeTest(kWeaponGasStrike); }
  bool StartNextNapalmStrikeTest() { return StartNextStrikeTest(kWeaponNapalmStrike); }
  bool StartNextBunkerBusterTest() { return StartNextStrikeTest(kWeaponBunkerBuster); }
  bool StartNextDirectFireTest(int32_t weapon);
  bool StartNextMeleeTest(int32_t weapon);
  bool StartNextChargeTest(int32_t weapon);
  bool TestBlowTorch();
  bool StartNextSheepTest(int32_t weapon);
  bool StartConcreteDonkeyTest();
  bool StartNextSentryGunTest();
  bool StartNextBoomerangTest();
  bool StartNextSuperSheepTest();
  bool StartNextArmageddonTest();
  bool StartNextElectromagnetTest();
  bool StartNextRelocationTest(int32_t weapon);
  bool TestGirder();
  bool TestSkipGo();
  bool StartNextDrillTest();
  bool StartNextLightningStrikeTest();
  // A crate of the first three kinds for a boomerang test to collect, or null.
  const Crate* PickCrateForBoomerang() const;
  // A relocation destination: the next qualifying crate, then a random placement; false when
  // there is none.
  bool NextRelocationDestination(XVector2f& destination, uint32_t& flags);

  ShotWeights m_Weights[AICharacters::kNumCharacters];
  ShotWeights m_Defaults;
  uint32_t m_NumTargets = 0;
  ShotTarget m_Targets[kMaxTargets];
  uint32_t m_TargetSerial = 0;
  // The starters' cursors: a node or target cursor, a second cursor or facing toggle, a node
  // cursor.
  int32_t m_Cursor1 = -1;
  int32_t m_Cursor2 = 0;
  int32_t m_Cursor3 = 0;
  Shot m_Best;
  ShotTestRecord m_Record;
  Shot m_Current;
  Shot* m_pCurrentShot = &m_Current;
  uint32_t m_TestCount = 0;
  // Within StepWeaponTests(weapon, steps): a flight step may leave the phantom swapped in and
  // the test round on for the next step (m_StepHeld), where swapping back and in again would
  // leave every collision record where it is.
  bool m_HoldSteps = false;
  bool m_StepHeld = false;
  static inline uint32_t s_NextShotId = 0;
};
