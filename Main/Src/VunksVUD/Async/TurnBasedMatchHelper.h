// Asynchronous (turn-by-turn online) matches.
// Stand-in: the state-apply flag, the match-running flag, the local teams and side, the
// snapshot folder and a count of the refreshes of the current games.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "XBase/XString.h"

// Raised while a received match state is applied to the game objects: position and
// rotation sets then always count as changes and bodies do not go to sleep or wake.
inline uint8_t AsyncStateApplyFlag = 0;

class TurnBasedMatchHelper {
 public:
  TurnBasedMatchHelper() { s_Instance = this; }
  ~TurnBasedMatchHelper() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  TurnBasedMatchHelper(const TurnBasedMatchHelper&) = delete;
  TurnBasedMatchHelper& operator=(const TurnBasedMatchHelper&) = delete;

  // Stand-in: null until something makes one.
  static TurnBasedMatchHelper* GetInstance() { return s_Instance; }

  bool IsMatchRunning() const { return m_MatchRunning != 0; }

  // Whether team index of the match belongs to the signed-in player (bit n: team n).
  bool IsTeamLocal(uint32_t team) const { return team < 32 && ((m_LocalTeams >> team) & 1u) != 0; }
  void SetLocalTeams(uint32_t mask) { m_LocalTeams = mask; }
  // True unless an asynchronous match is running and the team in play is the opponent's.
  bool IsLocalTeamTurn() const {
    const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    return !IsMatchRunning() || !logic || IsTeamLocal(logic->GetCurrentTeam());
  }
  void SetMatchRunning(bool running) { m_MatchRunning = running ? 1 : 0; }
  // The side (0 or 1) of the match that the signed-in player plays, -1 when it is not known.
  int32_t GetLocalSide() const { return m_LocalSide; }
  void SetLocalSide(int32_t side) { m_LocalSide = side; }

  // Refreshes the list of the player's current games from the server (force: even when the
  // list is fresh). Stand-in: counted.
  void UpdateGames(bool force) {
    (void)force;
    ++m_GameUpdates;
  }
  uint32_t GetGameUpdateCount() const { return m_GameUpdates; }

  // The creature positions kept for the next turn: the first n forgotten, one recorded.
  void ForgetPositions(uint32_t n) { m_Positions.resize(n < m_Positions.size() ? m_Positions.size() - n : 0); }
  void RecordPosition(float x, float y) { m_Positions.push_back({x, y}); }
  struct Position {
    float x, y;
  };
  const std::vector<Position>& GetPositions() const { return m_Positions; }

  // The folder of the running match's snapshots (below the save folder).
  void MakeSnapshotFolder(XString& out) const { out.AssignText(m_SnapshotFolder.c_str()); }
  void SetSnapshotFolder(const char* folder) { m_SnapshotFolder.AssignText(folder); }

 private:
  static inline TurnBasedMatchHelper* s_Instance = nullptr;
  uint8_t m_MatchRunning = 0;
  uint32_t m_LocalTeams = 1;
  int32_t m_LocalSide = -1;
  uint32_t m_GameUpdates = 0;
  XString m_SnapshotFolder;
  std::vector<Position> m_Positions;
};

// True while an asynchronous match is running.
inline bool IsAsyncMatchRunning() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return helper && helper->IsMatchRunning();
}
