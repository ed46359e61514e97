// Network play: the session, its players and the network state machine.
// Stand-in: the status flags, the requests that set flag 1, the clean-up request and its
// update, and a session that callers fill, behind the global pointer.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Network/tNetPlayer.h"

class NetworkMan {
 public:
  // Status flags.
  static constexpr uint32_t kFlagCleanedUp = 0;
  static constexpr uint32_t kFlagRequestPending = 1;
  static constexpr uint32_t kFlagGameRunning = 7;
  static constexpr uint32_t kFlagReadyToReset = 9;
  // Request codes.
  static constexpr uint32_t kRequestNewGame = 6;
  static constexpr uint32_t kRequestGameStart = 7;
  static constexpr uint32_t kRequestRestart = 11;

  NetworkMan() { s_Instance = this; }
  ~NetworkMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  NetworkMan(const NetworkMan&) = delete;
  NetworkMan& operator=(const NetworkMan&) = delete;

  static NetworkMan* GetInstance() { return s_Instance; }

  bool IsFlagSet(uint32_t bit) const { return bit < 32 && ((m_Flags >> bit) & 1u) != 0; }
  void SetFlag(uint32_t bit, bool on) {
    if (bit >= 32) return;
    m_Flags = on ? (m_Flags | (1u << bit)) : (m_Flags & ~(1u << bit));
  }

  void RequestNewGame() {
    SetFlag(11, false);
    Post(kRequestNewGame);
  }
  void RequestGameStart() { Post(kRequestGameStart); }
  void RequestRestart() { Post(kRequestRestart); }
  void RequestCleanUp() { m_CleanUpRequested = true; }
  uint32_t GetLastRequest() const { return m_LastRequest; }
  bool IsCleanUpRequested() const { return m_CleanUpRequested; }

  // One update of the network state machine. Stand-in: counted; a requested clean-up is done
  // (flag 0) at the first update without a network game running.
  uint32_t LogicUpdate(uint32_t timeMs) {
    (void)timeMs;
    ++m_Updates;
    if (m_CleanUpRequested && !IsFlagSet(kFlagGameRunning)) SetFlag(kFlagCleanedUp, true);
    return 20;
  }
  uint32_t GetUpdateCount() const { return m_Updates; }

  GameData* GetSessionGameData() const { return m_SessionGameData; }
  uint32_t GetPlayerCount() const { return static_cast<uint32_t>(m_Players.size()); }
  tNetPlayer* GetPlayer(uint32_t index) const { return index < m_Players.size() ? m_Players[index] : nullptr; }
  TeamData* GetPlayerTeamData(uint16_t playerNumber) const {
    for (size_t i = 0; i < m_Players.size(); ++i)
      if (m_Players[i] && m_Players[i]->m_PlayerNumber == playerNumber) return i < m_Teams.size() ? m_Teams[i] : nullptr;
    return nullptr;
  }
  tNetPlayer* FindPlayer(uint8_t id, bool includeDeparted) const {
    for (tNetPlayer* p : m_Players)
      if (p && p->GetId() == id && (includeDeparted || !p->m_Departed)) return p;
    return nullptr;
  }

  // The player of this machine in the session, or null (not owned).
  tNetPlayer* GetLocalPlayer() const { return m_LocalPlayer; }
  void SetLocalPlayer(tNetPlayer* player) { m_LocalPlayer = player; }

  // Stand-in: the session. Players and teams are not owned; team i is what player i sent.
  void SetSession(GameData* data, std::vector<tNetPlayer*> players, std::vector<TeamData*> teams) {
    m_SessionGameData = data;
    m_Players = std::move(players);
    m_Teams = std::move(teams);
  }

 private:
  // Only while a network game is running.
  void Post(uint32_t code) {
    if (!IsFlagSet(kFlagGameRunning)) return;
    m_LastRequest = code;
    SetFlag(kFlagRequestPending, true);
  }

  static inline NetworkMan* s_Instance = nullptr;
  uint32_t m_Flags = 0;
  uint32_t m_LastRequest = 0;
  bool m_CleanUpRequested = false;
  uint32_t m_Updates = 0;
  GameData* m_SessionGameData = nullptr;
  std::vector<tNetPlayer*> m_Players;
  std::vector<TeamData*> m_Teams;
  tNetPlayer* m_LocalPlayer = nullptr;
};

// True while a network game is running.
inline bool InNetworkGame() {
  NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}
