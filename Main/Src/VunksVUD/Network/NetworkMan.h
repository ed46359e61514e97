// Network play: the session, its players and the network state machine.
// Stand-in: the status flags, the requests that set flag 1, the clean-up request and its
// update, a session that callers fill with the players' team records (read as copies and
// stored back), the turn owner with its begin and end of turn, and a
// data pipe of pad datagrams (what is sent is kept; what is received is queued by the caller
// with the id of the player who sent it), behind the global pointer.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "XBase/ZelPtr.h"
#include "XBase/XLog.h"

class NetworkMan {
 public:
  // Status flags.
  static constexpr uint32_t kFlagCleanedUp = 0;
  static constexpr uint32_t kFlagRequestPending = 1;
  static constexpr uint32_t kFlagGameRunning = 7;
  static constexpr uint32_t kFlagLobby = 8;  // the players are gathering: departed players are deleted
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
  // Every team but one has lost: remote players then stay however long they are silent.
  bool IsMatchOver() const { return m_MatchOver; }
  void SetMatchOver(bool over) { m_MatchOver = over; }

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

  // ---- Turns -------------------------------------------------------------------------------
  // The start of every turn, with the current team's player id: the previous owner is kept; in
  // a network game the id becomes the turn owner's (255 when the session has no such player),
  // the turn begins and the resynchroniser is asked for a snapshot; otherwise a note.
  void BeginTurn(uint8_t playerId) {
    m_PreviousOwner = m_TurnOwner;
    if (!IsFlagSet(kFlagGameRunning)) {
      ZelLogDebugLine("NetworkMan::BeginTurn: no network game\n");
      return;
    }
    m_TurnOwner = FindPlayer(playerId, false) ? playerId : tNetPlayer::kNoId;
    m_InTurn = true;
    ++m_SnapshotRequests;
    ZelLogDebugLine("InTurn = True\n");
  }
  // In a network game: the turn is over (and the end-of-turn message is sent).
  void EndTurn() {
    if (!IsFlagSet(kFlagGameRunning)) return;
    m_InTurn = false;
    ++m_EndTurnMessages;
    ZelLogDebugLine("InTurn = FALSE\n");
  }
  // False in a network game whose session has no turn holder.
  // In a network game sends the end-of-round messages (counted).
  void EndRound() {
    if (!IsFlagSet(kFlagGameRunning)) return;
    ++m_EndRoundMessages;
  }
  uint32_t GetEndRoundMessageCount() const { return m_EndRoundMessages; }
  bool HasTurnHolder() const { return !IsFlagSet(kFlagGameRunning) || m_HasTurnHolder; }
  void SetHasTurnHolder(bool on) { m_HasTurnHolder = on; }
  // The player who owns the running turn; null unless a network game runs inside a turn.
  tNetPlayer* GetTurnOwner() const {
    return IsFlagSet(kFlagGameRunning) && m_InTurn ? FindPlayer(m_TurnOwner, true) : nullptr;
  }
  uint8_t GetTurnOwnerId() const { return m_TurnOwner; }
  uint8_t GetPreviousTurnOwnerId() const { return m_PreviousOwner; }
  bool IsInTurn() const { return m_InTurn; }
  void SetInTurn(bool on) { m_InTurn = on; }
  uint32_t GetSnapshotRequestCount() const { return m_SnapshotRequests; }
  uint32_t GetEndTurnMessageCount() const { return m_EndTurnMessages; }
  // Milliseconds of the network frame.
  uint32_t GetFrameTime() const { return m_FrameTime; }
  void SetFrameTime(uint32_t ms) { m_FrameTime = ms; }

  // ---- The data pipe -------------------------------------------------------------------------
  // Queues the datagram: the pipe carries the bytes of its kind (a pad state: 23).
  void SendDatagram(const tNetDataGramPadState& datagram) {
    std::vector<uint8_t> bytes(tNetDataGramPadState::kWireSize);
    std::memcpy(bytes.data(), datagram.GetBytes(), bytes.size());
    m_Sent.push_back(std::move(bytes));
  }
  const std::vector<std::vector<uint8_t>>& GetSentDatagrams() const { return m_Sent; }
  // The kind of the next datagram that is ready; 0 none.
  uint8_t PeekDatagramKind() const { return m_Incoming.empty() || m_Incoming.front().bytes.empty() ? 0 : m_Incoming.front().bytes[0]; }
  // The next datagram and the id of the player who sent it; null when none is ready or it
  // cannot be read. The record stays valid until the next call.
  const tNetDataGramPadState* Recv(uint8_t& sender) {
    sender = tNetPlayer::kNoId;
    if (m_Incoming.empty()) {
      ZelLogDebugLine("NetworkMan::Recv datapipe recv==null\n");
      return nullptr;
    }
    const Incoming next = std::move(m_Incoming.front());
    m_Incoming.pop_front();
    if (!m_Received.FromWire(next.bytes.data(), static_cast<uint32_t>(next.bytes.size()))) {
      ZelLogDebugLine("NetworkMan::Recv NET_DATAGRAM_COMMAND_NULL\n");
      return nullptr;
    }
    sender = next.sender;
    return &m_Received;
  }
  // Stand-in: bytes received from the player with the id.
  void QueueIncoming(std::vector<uint8_t> bytes, uint8_t sender) { m_Incoming.push_back({std::move(bytes), sender}); }
  size_t GetIncomingCount() const { return m_Incoming.size(); }

  // The team record of the player with that number as a copy of its own, or null when the
  // player sent none; and the store that replaces the player's record with a team's fields.
  ZelPtr<TeamData> ReadPlayerTeamRecord(uint16_t playerNumber) const {
    TeamData* stored = GetPlayerTeamData(playerNumber);
    XContainer* copy = stored ? stored->Clone() : nullptr;
    return ZelPtr<TeamData>(copy ? static_cast<TeamData*>(copy) : nullptr);
  }
  void StorePlayerTeamRecord(uint16_t playerNumber, TeamData* team) {
    if (TeamData* stored = GetPlayerTeamData(playerNumber); stored && team && stored != team) {
      XContainer::CopyFields(stored, team);
      ++m_TeamRecordsStored;
    }
  }
  uint32_t GetTeamRecordsStored() const { return m_TeamRecordsStored; }

  // ---- The finished game's results ----------------------------------------------------------
  // What each of the first four players of the last network game did. The names and counts
  // come from the peers.
  static constexpr uint32_t kMaxResultPlayers = 4;
  struct PlayerResult {
    std::string name;
    int32_t unused = 0;
    int32_t vunksKilled = 0;
    int32_t vunksLost = 0;
  };
  // The number of players of the finished game, as the session reported it.
  int32_t GetResultPlayerCount() const { return m_ResultPlayerCount; }
  // The record of player index (0 to 3), or null beyond.
  const PlayerResult* GetPlayerResult(uint32_t index) const {
    return index < kMaxResultPlayers ? &m_PlayerResults[index] : nullptr;
  }
  // Stand-in: the results the network game leaves behind.
  void SetResultPlayerCount(int32_t count) { m_ResultPlayerCount = count; }
  void SetPlayerResult(uint32_t index, const PlayerResult& result) {
    if (index < kMaxResultPlayers) m_PlayerResults[index] = result;
  }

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
  bool m_MatchOver = false;
  uint32_t m_LastRequest = 0;
  bool m_CleanUpRequested = false;
  uint32_t m_Updates = 0;
  GameData* m_SessionGameData = nullptr;
  std::vector<tNetPlayer*> m_Players;
  std::vector<TeamData*> m_Teams;
  tNetPlayer* m_LocalPlayer = nullptr;
  uint8_t m_TurnOwner = tNetPlayer::kNoId;
  uint8_t m_PreviousOwner = tNetPlayer::kNoId;
  bool m_InTurn = false;
  bool m_HasTurnHolder = true;
  uint32_t m_SnapshotRequests = 0;
  uint32_t m_EndRoundMessages = 0;
  uint32_t m_EndTurnMessages = 0;
  uint32_t m_FrameTime = 20;
  uint32_t m_TeamRecordsStored = 0;
  struct Incoming {
    std::vector<uint8_t> bytes;
    uint8_t sender;
  };
  std::deque<Incoming> m_Incoming;
  std::vector<std::vector<uint8_t>> m_Sent;
  tNetDataGramPadState m_Received;
  int32_t m_ResultPlayerCount = 0;
  PlayerResult m_PlayerResults[kMaxResultPlayers];
};

// True while a network game is running.
inline bool InNetworkGame() {
  NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}
