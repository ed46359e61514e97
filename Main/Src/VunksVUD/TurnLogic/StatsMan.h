// The statistics of one match: the current turn's counters (a VunkStats record that the
// Vunk, weapon, crate and turn code add to during the turn), moved into the record of the
// Vunk that played the turn when the turn ends. One instance per game, behind the global
// pointer.
//
// Snapshot block (92 bytes): the current turn's 22 counters, first damage done u8 and 3 spare
// bytes; then the task's paused byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/TurnLogic/VunkStats.h"
#include "VunksVUD/Ui/FrontendMan.h"

class Vunk;

class StatsMan : public BaseManager {
  ZEL_DECLARE_CLASS(StatsMan, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = VunkStats::kSize + 4;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // The speech line of the first turn of a match that deals damage ("firstblood").
  static constexpr uint32_t kFirstDamageSpeech = 15;
  static constexpr uint32_t kNoHumanTeam = 0xFFFFFFFFu;

  StatsMan();
  ~StatsMan() override;

  // Null outside a match.
  static StatsMan* GetInstance();
  // A Vunk's own statistics record.
  static VunkStats RecordOf(const Vunk& v);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // Every counter of the current turn to 0 (at every turn start).
  void ResetTurnStats() { m_TurnStats.Clear(); }
  // The end of a turn: the current turn's counters into the current Vunk's record.
  void EndTurn();
  // Seconds played by the first human team of the game set-up: the summed turnSeconds of its
  // Vunks; kNoHumanTeam without one.
  uint32_t GetHumanTeamTime() const;
  // ---- The end of a match (StatsManResults.cpp) ---------------------------------------------
  // The results lines of the match handed to the front end's post-round screen, whose
  // callback ends the match (at once without a front end); the calls are counted.
  void ShowResults();
  uint32_t GetShowResultsCount() const { return m_ShowResults; }
  // Decides the result, updates the stored best scores and times, awards coins, reports the
  // leaderboards and achievements, and appends the results lines in order.
  void ProcessStats(std::vector<FrontendMan::Stat>& stats);
  // 3, 2 or 1 by the mission's star times, else 1 when the mission was completed before, else
  // 0 (unsigned comparisons).
  static uint32_t GetStarsForTime(uint32_t mission, uint32_t seconds);
  // The challenge score of a won mission; 0 seconds count as 1.
  static uint32_t GetChallengeScore(uint32_t seconds, uint32_t collectors, uint32_t crateHealth);
  // The text keys the results read (the data test of the string tables checks them).
  static void CollectTextKeys(std::vector<std::string>& keys);

  VunkStats& GetTurnStats() { return m_TurnStats; }
  const VunkStats& GetTurnStats() const { return m_TurnStats; }
  bool IsFirstDamageDone() const { return m_FirstDamageDone; }

  // The writers' counters of the current turn.
  void AddDamageEvent() { ++m_TurnStats.hitCount; }
  uint32_t GetDamageEventCount() const { return m_TurnStats.hitCount; }
  void AddTotalDamage(uint32_t amount) { m_TurnStats.damageDealt += amount; }
  uint32_t GetTotalDamage() const { return m_TurnStats.damageDealt; }
  void AddSelfDamage(uint32_t amount) { m_TurnStats.selfDamage += amount; }
  uint32_t GetSelfDamage() const { return m_TurnStats.selfDamage; }
  void AddKill() { ++m_TurnStats.enemyKills; }
  uint32_t GetKills() const { return m_TurnStats.enemyKills; }
  void AddSelfKill() { ++m_TurnStats.ownDeaths; }
  uint32_t GetSelfKills() const { return m_TurnStats.ownDeaths; }
  // An enemy kill's count in hitCount.
  void AddEvent() { ++m_TurnStats.hitCount; }
  uint32_t GetEventCount() const { return m_TurnStats.hitCount; }
  // The rope taken for a swing in this turn.
  void AddRopeUsed() { ++m_TurnStats.ropesUsed; }
  uint32_t GetRopesUsed() const { return m_TurnStats.ropesUsed; }
  // A kill by drowning: an enemy kill, which also counts in hitCount.
  void AddDrowningKill() {
    AddKill();
    AddEvent();
  }
  // What the turn's crates gave: rounds of weapon crates and health of health crates.
  void AddCrateAmmo(uint32_t amount) { m_TurnStats.crateAmmo += amount; }
  uint32_t GetCrateAmmo() const { return m_TurnStats.crateAmmo; }
  void AddCrateHealth(uint32_t amount) { m_TurnStats.crateHealth += amount; }
  uint32_t GetCrateHealth() const { return m_TurnStats.crateHealth; }
  // The turn's rounds fired.
  void AddShotFired() { ++m_TurnStats.shotsFired; }
  uint32_t GetShotsFired() const { return m_TurnStats.shotsFired; }
  // A projectile's launch stores the launch time here; its first collision replaces it by
  // the ms since.
  uint32_t GetFlightTime() const { return m_TurnStats.flightTime; }
  void SetFlightTime(uint32_t ms) { m_TurnStats.flightTime = ms; }
  // A teleport of the turn (either form) counts as utility use; a skipped go counts 7 towards
  // the passive turns.
  void AddTeleport() { ++m_TurnStats.utilityPoints; }
  uint32_t GetUtilityPoints() const { return m_TurnStats.utilityPoints; }
  void AddSkipGo() { m_TurnStats.passivePoints += 7; }
  uint32_t GetPassivePoints() const { return m_TurnStats.passivePoints; }
  // The two action tallies of the turn (counters 5 and 6) that a blow torch's start raises.
  void AddUtilityPoints(uint32_t n) { m_TurnStats.utilityPoints += n; }
  void AddPassivePoints(uint32_t n) { m_TurnStats.passivePoints += n; }

 private:
  VunkStats m_TurnStats;
  bool m_FirstDamageDone = false;
  uint32_t m_ShowResults = 0;
};
