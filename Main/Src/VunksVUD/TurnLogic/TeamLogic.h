// The teams of one match: which Vunks play for which team, which teams are allied, whose turn
// it is and who comes next in every game mode, each team's health and ammunition, the leader,
// the winner and the order in which teams were eliminated. The match turn logic makes one;
// tutorials have none. Behind the global pointer.
//
// Snapshot block (1112 bytes): the four 248-byte team records, the four 20-byte alliance
// groups and the ten match-wide words (little-endian); then the task's paused byte. Within a
// team record: Vunk ids 0, number of Vunks 16, current Vunk 20, state 24, player id 28,
// alliance group 32, health 36, enemy health 40, turns taken 44, computer flag 48, reserved
// 49, two bytes of padding 50, ammunition 52-243, victory dance 244. Bytes never written (the
// padding, unused Vunk ids and group members, records past the number of teams) keep the
// task allocator's fill and travel as they are.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"

class SnapshotReader;
class SnapshotWriter;
class Vunk;

class TeamLogic : public BaseEntity {
  ZEL_DECLARE_CLASS(TeamLogic, XEntityClass)

 public:
  static constexpr uint32_t kMaxTeams = 4;
  static constexpr uint32_t kMaxGroups = 4;
  static constexpr uint32_t kMaxGroupMembers = 3;
  static constexpr uint32_t kMaxVunksPerTeam = 4;
  static constexpr uint32_t kNumWeapons = 48;
  static constexpr uint32_t kTeamRecordSize = 248;
  static constexpr uint32_t kGroupSize = 20;
  static constexpr uint32_t kBlockSize = kMaxTeams * kTeamRecordSize + kMaxGroups * kGroupSize + 10 * 4;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Team states.
  static constexpr uint32_t kInPlay = 0;
  static constexpr uint32_t kEliminated = 1;
  static constexpr int32_t kUnlimitedAmmo = -1;
  static constexpr int32_t kMaxAmmo = 9;
  static constexpr uint8_t kNoTeam = 255;

  struct TeamRecord {
    uint32_t vunkIds[kMaxVunksPerTeam];  // VunkMan indices
    uint32_t numVunks;
    int32_t currentVunk;  // position in vunkIds of the Vunk chosen last; -1 before the first
    uint32_t state;
    uint32_t playerId;
    uint32_t allianceGroup;
    uint32_t health;       // of the team's living Vunks, every tick
    uint32_t enemyHealth;  // of the teams of other groups, every tick
    uint32_t turnsTaken;
    uint8_t computer;
    uint8_t reserved;
    uint8_t padding[2];  // never written
    int32_t ammo[kNumWeapons];  // -1 unlimited
    int32_t victoryDance;
  };
  struct AllianceGroup {
    uint32_t memberCount;
    uint32_t members[kMaxGroupMembers];  // team indices, ascending
    uint32_t cursor;  // position in members of the team that played last
  };

  // The session id of the network player who plays team, as the game host keeps it (the low
  // byte counts); false when the host knows none. Installed from above.
  using NetworkIdFn = bool (*)(uint32_t team, uint32_t* id);
  static void SetNetworkIdHook(NetworkIdFn fn) { s_NetworkId = fn; }
  // The hook's answer; false (id unchanged) without it.
  static bool FindNetworkId(uint32_t team, uint32_t* id) { return s_NetworkId && s_NetworkId(team, id); }

  TeamLogic();
  ~TeamLogic() override;

  // Null while the match has no team logic.
  static TeamLogic* GetInstance();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // Refused (0 read, nothing changed) when a count or index of the block is out of range.
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // --- The match ------------------------------------------------------------------------------
  // Builds the teams of the current game set-up (after its Vunks and players exist).
  void InitialiseTeams();
  // States, health, leader, winner and the elimination order, from the Vunks.
  void UpdateTeams();
  // The Vunk (VunkMan index) that plays next, after moving to the next team when advance;
  // -1 when no Vunk can play.
  int32_t NextVunk(bool advanceTeam);
  bool AdvanceToNextTeam();
  // A recorded turn position put back: the current group, its current member the team, and the
  // game data's current team; false (nothing changed) when the team is no member of the group.
  bool SetTurnPosition(uint32_t group, uint32_t team);
  // The team's current Vunk (its position in the team's list; -1 before the first). Refused
  // (logged) for a team outside 0-3 or a position outside -1 to 3.
  void SetCurrentVunk(uint32_t team, int32_t position);

  // --- Queries ---------------------------------------------------------------------------------
  // The member of the current group at its cursor; kNoTeam when there is none.
  uint32_t GetCurrentTeam() const;
  // The current team's player id; -1 when the current team is not one of the teams.
  int32_t GetCurrentTeamPlayer() const;
  bool AreEnemies(const Vunk* a, const Vunk* b) const;
  // The team's alliance group; a team without a record counts as a group of its own (4 and up).
  uint32_t GetAllianceGroup(uint32_t team) const;
  // Teams of different alliance groups.
  bool AreTeamsEnemies(uint32_t a, uint32_t b) const;
  Vunk* FindEnemyVunk(const Vunk* vunk) const;
  bool IsTeamCPU(uint32_t team) const;
  uint32_t GetTeamHealth(uint32_t team) const;
  uint32_t GetEnemyHealth(uint32_t team) const;
  uint32_t GetNumVunks(uint32_t team) const;
  uint32_t GetVunkId(uint32_t team, uint32_t position) const;
  uint32_t GetNumDeadVunks(uint32_t team) const;
  uint32_t GetNumLivingCPUVunks() const;
  uint32_t GetNumTurnsTaken(uint32_t team) const;
  // Refused (logged) for a team outside 0-3.
  void SetNumTurnsTaken(uint32_t team, uint32_t turns);
  int32_t GetVictoryDance(uint32_t team) const;
  bool HasAlliances() const;
  // The team's display slot: in a running network game the slot (0-3) of the network player
  // who plays it, else (or for another slot) the team index.
  uint32_t GetTeamSlot(uint32_t team) const;
  bool IsHealthLeader(uint32_t team) const;
  void SurrenderTeam(uint32_t team);

  // --- Ammunition (-1 unlimited) ----------------------------------------------------------------
  int32_t GetAmmo(uint32_t team, uint32_t weapon) const;
  // Refused (logged) for a team outside 0-3 or a weapon outside 0-47.
  void SetAmmo(uint32_t team, uint32_t weapon, int32_t count);
  // One round used: never below 0; unlimited stays unlimited.
  void UseAmmo(uint32_t team, uint32_t weapon);
  // Rounds gained: the sum kept within 0-9; unlimited stays unlimited.
  void AddAmmo(uint32_t team, uint32_t weapon, int32_t amount);
  // A received turn's ammunition and turn counts for the first teams: refused whole (false,
  // nothing changed, logged) when a count lies outside -1 to 9.
  bool ApplyReceivedTurn(uint32_t teams, const int32_t (*ammo)[kNumWeapons], const uint32_t* turnsTaken);

  // --- Achievements -------------------------------------------------------------------------------
  // Events of the Vunks for the achievements of their teams' players.
  void ReportDamage(const Vunk* damaged, const Vunk* current, int32_t amount);
  void ReportDamageApplied(const Vunk* damaged, const Vunk* current);
  void ReportCrateCollected(const Vunk* vunk, uint32_t kind);
  void ReportCrateEvent(const Vunk* current);
  void ReportMineEvent(const Vunk* vunk);
  // A mine saw the current Vunk: reported for its team's player, as any mine event.
  void OnMineTriggered(const Vunk* vunk) { ReportMineEvent(vunk); }
  // A kill by a Vunk of killerTeam of one of victimTeam.
  void RecordKill(uint32_t killerTeam, uint32_t victimTeam);

  // --- The records -----------------------------------------------------------------------------------
  // The teams of a hand-built match (tests and tools; InitialiseTeams sets them from the
  // set-up): n (at most 4) teams in play, each in its own group, without Vunks or ammunition.
  void SetNumTeams(uint32_t n);
  uint32_t GetNumTeams() const { return m_NumTeams; }
  const TeamRecord& GetTeam(uint32_t team) const { return m_Teams[team < kMaxTeams ? team : 0]; }
  TeamRecord& EditTeam(uint32_t team) { return m_Teams[team < kMaxTeams ? team : 0]; }
  const AllianceGroup& GetGroup(uint32_t group) const { return m_Groups[group < kMaxGroups ? group : 0]; }
  uint32_t GetNumGroups() const { return m_NumGroups; }
  uint32_t GetCurrentGroup() const { return m_CurrentGroup; }
  uint32_t GetLivingGroups() const { return m_LivingGroups; }
  uint32_t GetLivingHumanTeams() const { return m_LivingHumanTeams; }
  int32_t GetLeadingTeam() const { return m_LeadingTeam; }
  int32_t GetWinningTeam() const { return m_WinningTeam; }
  uint32_t GetInitialComputerHealth() const { return m_InitialComputerHealth; }
  // Team indices in the order they were eliminated (kNoTeam unused) and their count.
  const uint8_t* GetEliminationOrder() const { return m_Eliminated; }
  uint32_t GetEliminationCount() const { return m_EliminatedCount; }

  // The winner of a hand-built match (UpdateTeams names it in a match).
  void SetWinningTeam(int32_t team) { m_WinningTeam = team; }
  // The alliance groups with a living Vunk, of a hand-built match (UpdateTeams counts them).
  void SetLivingGroups(uint32_t groups) { m_LivingGroups = groups; }
  // Whether a winner has said its victory line (once a match; outside the snapshot).
  bool IsVictoryLineSaid() const { return m_VictoryLineSaid != 0; }
  void SetVictoryLineSaid(bool on) { m_VictoryLineSaid = on ? 1 : 0; }

 private:
  // No teams, no winner, nothing eliminated (construction and Initialize).
  void StartAfresh();
  uint32_t LogicType() const;
  bool IsChallengeMode() const;
  // The group index of the first team without the computer flag, or the current group.
  uint32_t FirstHumanGroup() const;
  // The next member of the group (from its cursor, round) that passes the test; false when none.
  template <class Test>
  bool SearchGroup(uint32_t group, Test test);
  // The pad slot of the player of the team that has the Vunk; -1 when nothing is reported.
  int32_t ReportingPad(const Vunk* vunk) const;
  void WriteBlock(SnapshotWriter& out) const;
  static bool ReadBlock(SnapshotReader& in, TeamRecord (&teams)[kMaxTeams], AllianceGroup (&groups)[kMaxGroups],
                        uint32_t (&words)[10]);

  static inline NetworkIdFn s_NetworkId = nullptr;

  // --- The snapshot block -------------------------------------------------------------------------
  TeamRecord m_Teams[kMaxTeams];
  AllianceGroup m_Groups[kMaxGroups];
  uint32_t m_NumTeams;
  uint32_t m_LivingGroups;
  uint32_t m_LivingHumanTeams;
  uint32_t m_CurrentGroup;
  uint32_t m_NumGroups;
  uint32_t m_ComputerGroupCounter;
  uint32_t m_HumanTurnNext;
  int32_t m_LeadingTeam;
  int32_t m_WinningTeam;
  uint32_t m_InitialComputerHealth;

  // --- Outside the snapshot ----------------------------------------------------------------------
  uint8_t m_Eliminated[kMaxTeams];
  uint8_t m_EliminatedCount;
  uint8_t m_VictoryLineSaid;
};
static_assert(sizeof(TeamLogic::TeamRecord) == TeamLogic::kTeamRecordSize);
static_assert(sizeof(TeamLogic::AllianceGroup) == TeamLogic::kGroupSize);
