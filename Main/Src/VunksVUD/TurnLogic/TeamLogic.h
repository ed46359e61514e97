// The teams of a match: their alliance groups, whether two creatures are enemies, and the
// kills recorded for the achievements of the teams' players.
// Stand-in: the team count, the alliance group, victory dance and dead creatures of each team
// (set by whoever builds the match), the turns each team has played, the winning team with the
// flag that its victory line was said, and the count of recorded kills, behind the global
// pointer.
#pragma once
#include <cstdint>

class TeamLogic {
 public:
  static constexpr uint32_t kMaxTeams = 4;

  TeamLogic() { s_Instance = this; }
  ~TeamLogic() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  TeamLogic(const TeamLogic&) = delete;
  TeamLogic& operator=(const TeamLogic&) = delete;

  // Null while the match has no team logic.
  static TeamLogic* GetInstance() { return s_Instance; }

  uint32_t GetTeamCount() const { return m_TeamCount; }
  void SetTeamCount(uint32_t n) { m_TeamCount = n < kMaxTeams ? n : kMaxTeams; }
  uint32_t GetAllianceGroup(uint32_t team) const { return team < kMaxTeams ? m_Groups[team] : team; }
  void SetAllianceGroup(uint32_t team, uint32_t group) {
    if (team < kMaxTeams) m_Groups[team] = group;
  }
  // Whether creatures of the two teams are enemies: teams of different alliance groups.
  bool AreTeamsEnemies(uint32_t a, uint32_t b) const { return GetAllianceGroup(a) != GetAllianceGroup(b); }
  // A kill for the achievements of the killer's player (no effect on this platform).
  void RecordKill(uint32_t killerTeam, uint32_t victimTeam) {
    (void)killerTeam;
    (void)victimTeam;
    ++m_Kills;
  }
  uint32_t GetRecordedKills() const { return m_Kills; }
  // The turns the team has played (a weapon with scheme delay d is usable once this exceeds d).
  uint32_t GetNumTurnsTaken(uint32_t team) const { return team < kMaxTeams ? m_TurnsTaken[team] : 0; }
  void SetNumTurnsTaken(uint32_t team, uint32_t turns) {
    if (team < kMaxTeams) m_TurnsTaken[team] = turns;
  }

  // The team that has won the round, -1 while none has.
  int32_t GetWinningTeam() const { return m_Winner; }
  void SetWinningTeam(int32_t team) { m_Winner = team; }
  // Whether a winner has said its victory line.
  bool IsVictoryLineSaid() const { return m_VictoryLineSaid != 0; }
  void SetVictoryLineSaid(bool on) { m_VictoryLineSaid = on ? 1 : 0; }
  // The team's victory dance (its index in the customisation catalogue).
  uint32_t GetVictoryDance(uint32_t team) const { return team < kMaxTeams ? m_Dances[team] : 0; }
  void SetVictoryDance(uint32_t team, uint32_t dance) {
    if (team < kMaxTeams) m_Dances[team] = dance;
  }
  // The number of the team's creatures that have died.
  uint32_t GetNumDeadVunks(uint32_t team) const { return team < kMaxTeams ? m_Dead[team] : 0; }
  void SetNumDeadVunks(uint32_t team, uint32_t n) {
    if (team < kMaxTeams) m_Dead[team] = n;
  }

 private:
  static inline TeamLogic* s_Instance = nullptr;
  uint32_t m_TeamCount = 0;
  uint32_t m_Groups[kMaxTeams] = {0, 1, 2, 3};
  uint32_t m_Kills = 0;
  int32_t m_Winner = -1;
  uint8_t m_VictoryLineSaid = 0;
  uint32_t m_Dances[kMaxTeams] = {};
  uint32_t m_Dead[kMaxTeams] = {};
  uint32_t m_TurnsTaken[kMaxTeams] = {};
};
