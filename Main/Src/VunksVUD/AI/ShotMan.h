// The computer player's shot planner: tests the weapons of the priority list with simulated
// shots, keeps the best shot, and holds the shot weights of the six characters. One object,
// made on first use and kept for the program's run.
// Stand-in: the character weights and their loader are whole; the planning calls the computer
// player makes are scripted (a test sets the shot that the tests of its weapon find, how many
// steps they take and how many targets there are) and counted; the skip-go test finds the
// skip go when no better shot was found.
#pragma once
#include <cstdint>

#include "VunksVUD/AI/AICharacters.h"
#include "VunksVUD/AI/Shot.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/AI/ShotWeights.h"

class Vunk;

class ShotMan {
 public:
  // The planner, made (and its weights loaded) on first use.
  static ShotMan* GetInstance();

  // For characters 0 to 5 in order: the shot defaults (and the lightning strike weight 40),
  // the 30 keys registered, the character's file parsed.
  void LoadWeights();
  // The weights of a character; one above 5 gets the defaults (logged).
  const ShotWeights& GetWeights(uint32_t character) const;

  // --- The planning calls of the computer player ---------------------------------------------------
  void ResetBestShot();
  Shot& GetBestShot() { return m_Best; }
  // The enemy targets of the current Vunk; the count.
  uint32_t BuildTargetList();
  // Begins the tests of a weapon; true when there is nothing to test.
  bool BeginWeaponTests(int32_t weapon);
  // One test step; true when the tests of the weapon are over.
  bool StepWeaponTests();
  // The character's aim error added to the best shot.
  void AddAimError() { ++m_Counts.aimErrors; }
  // The best shot aimed straight from its start at its target again.
  void AimDirectly() { ++m_Counts.aimDirectly; }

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

  // --- The script ---------------------------------------------------------------------------------
  struct Script {
    Shot shot;                  // found by the tests of shot.eWeapon
    uint32_t testSteps = 1;     // steps the tests of that weapon take
    int32_t targets = -1;       // -1: the living enemies of the current Vunk
  };
  struct Counts {
    uint32_t resets = 0, targetLists = 0, aimErrors = 0, aimDirectly = 0, steps = 0;
  };
  void SetScript(const Script& script) { m_Script = script; }
  Script& GetScript() { return m_Script; }
  const Counts& GetCounts() const { return m_Counts; }
  // The weapons whose tests began, in order.
  const int32_t* GetTestedWeapons(uint32_t& count) const {
    count = m_NumTested;
    return m_Tested;
  }
  // The script, the counts and the best shot as made.
  void ResetScript();

 private:
  ShotMan();

  ShotWeights m_Weights[AICharacters::kNumCharacters];
  ShotWeights m_Defaults;
  Shot m_Best;
  Script m_Script;
  Counts m_Counts;
  int32_t m_Testing = -1;
  uint32_t m_StepsLeft = 0;
  int32_t m_Tested[64] = {};
  uint32_t m_NumTested = 0;
};
