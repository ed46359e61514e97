// Asynchronous (turn-by-turn online) matches: the one match of the program, an entity class
// ("TurnBasedMatchHelper") made by class id, with the two turn records of the match (the one
// this device sends and the one it received) in one block held for the object's life, the turn
// state tree and the turn blob.
// Still to move onto the real rules: the match-running flag, the local teams and side, the
// stored names of the two players, the match set-up flag, the snapshot folder, a count of the refreshes of the current games, whose turn it is, the state
// of the opening placement, and the received turn's pad record played back a tick at a time;
// the sends of turns with the status a case sets, the local team's placement points, and the
// cards of the received turn, held back until they are checked; the request for a friendly
// match against a chosen friend, handed to the web service through a hook.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnRecord.h"
#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"

class DataStructTree;

class TurnBasedMatchHelper : public BaseEntity, public IAsyncMatch {
  ZEL_DECLARE_CLASS(TurnBasedMatchHelper, XEntityClass)

 public:
  // The one instance while it lives (made by the online service manager through the class's
  // factory, or by a test).
  TurnBasedMatchHelper();
  ~TurnBasedMatchHelper() override;
  TurnBasedMatchHelper(const TurnBasedMatchHelper&) = delete;
  TurnBasedMatchHelper& operator=(const TurnBasedMatchHelper&) = delete;

  // Null while none exists.
  static TurnBasedMatchHelper* GetInstance() { return s_Instance; }

  // No match yet: match id -1, active, an empty turn state tree.
  void Initialize() override;
  // Frees the turn blob and the tree.
  void CleanUp() override;

  int32_t GetMatchId() const { return m_MatchId; }
  bool IsActive() const { return m_IsActive; }
  // The turn this device builds and sends, and the one last read from the other player.
  AsyncTurnRecord& GetLocalRecord() { return m_Records->localRecord; }
  AsyncTurnRecord& GetReceivedRecord() { return m_Records->receivedRecord; }
  const AsyncTurnRecord& GetReceivedRecord() const { return m_Records->receivedRecord; }
  // The turn state tree (null after CleanUp until Initialize) and the turn blob.
  DataStructTree* GetStateTree() { return m_Tree.get(); }
  TurnBlob& GetBlob() { return m_Blob; }

  bool IsMatchRunning() const { return m_MatchRunning != 0; }

  // The texts the match shows: a turn whose data cannot be read, and one sent by a newer game.
  static constexpr const char* kMatchDataErrorTextKey = "FEText.AsyncMatchDataError";
  static constexpr const char* kAppIsOldTextKey = "FEText.AsyncAppIsOld";
  static void CollectTextKeys(std::vector<std::string>& keys) {
    keys.push_back(kMatchDataErrorTextKey);
    keys.push_back(kAppIsOldTextKey);
    keys.push_back("FEText.Ok");
  }

  // --- The match as the data and online libraries see it
  // Made by class id, the owner's hold is a reference: the last release frees it.
  void Destroy() override { Release(); }
  void Initialise() override { Initialize(); }
  void RefreshGames() override { UpdateGames(true); }
  void SetSentBlobSize(uint32_t size) override { m_SentBlobSize = size; }
  uint32_t GetSentBlobSize() const { return m_SentBlobSize; }
  bool IsInAsyncMatch() const override { return IsMatchRunning(); }

  // The current match's set-up flag (0 by default); the creature box shows a team's country
  // flag only while it is 0.
  uint32_t GetMatchSetupFlag() const { return m_MatchSetupFlag; }
  void SetMatchSetupFlag(uint32_t flag) { m_MatchSetupFlag = flag; }

  // Whether team index of the match belongs to the signed-in player (bit n: team n).
  bool IsTeamLocal(uint32_t team) const override { return team < 32 && ((m_LocalTeams >> team) & 1u) != 0; }
  void SetLocalTeams(uint32_t mask) { m_LocalTeams = mask; }
  void SetMatchRunning(bool running) { m_MatchRunning = running ? 1 : 0; }
  // --- The rounds' data version
  // The data version of the asynchronous match being played; 20 (the current one) when none
  // is played. Rounds keep the results of matches recorded with older data.
  static constexpr uint32_t kCurrentDataVersion = 20;
  uint32_t GetMatchDataVersion() const override { return m_MatchRunning ? m_MatchDataVersion : kCurrentDataVersion; }
  void SetMatchDataVersion(uint32_t version) { m_MatchDataVersion = version; }
  // The version the running match asks for, also without the asynchronous-match object.
  static uint32_t CurrentMatchDataVersion() {
    const TurnBasedMatchHelper* helper = GetInstance();
    return helper ? helper->GetMatchDataVersion() : kCurrentDataVersion;
  }
  // --- End of the rounds' data version
  // The team (0 or 1) of the match that the signed-in player plays, -1 when it is not known.
  int32_t GetLocalTeamIndex() const override { return m_LocalSide; }
  void SetLocalSide(int32_t side) { m_LocalSide = side; }
  // The received record's block of team 0 or 1; null for any other index.
  const AsyncTeamBlock* GetTeamBlock(uint32_t index) const override {
    return index < AsyncMatchRecord::kMaxTeams ? &m_Records->receivedRecord.setup.teamBlocks[index] : nullptr;
  }
  // Stand-in: the team name of a received block, cut to its field.
  void SetPlayerName(uint32_t index, const char* name) {
    if (index >= AsyncMatchRecord::kMaxTeams) return;
    char* field = m_Records->receivedRecord.setup.teamBlocks[index].teamName;
    constexpr size_t kField = sizeof m_Records->receivedRecord.setup.teamBlocks[index].teamName;
    std::memset(field, 0, kField);
    std::strncpy(field, name ? name : "", kField - 1);
  }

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

  // The folder of the running match's snapshots below the save folder,
  // "AsyncSnapshots/<signed-in user>/<match id>" (the save data creates it with its first
  // file). The names come from the web service, so each part of the folder must be letters,
  // digits, '_' and '-' only: a folder with any other part is refused (logged) and the bare
  // matches' folder given instead, in which the save data opens no file.
  XString MakeSnapshotFolder() override {
    ++m_SnapshotFolderRequests;
    if (IsSafeFolderPath(m_SnapshotFolder.c_str())) return m_SnapshotFolder;
    ZelLogText(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: refusing the snapshot folder of the match\n");
    return XString(kAsyncSnapshotsFolder);
  }
  // The match's folder from the signed-in user's id and the match id, each a single safe
  // part (else the bare matches' folder, logged).
  void SetSnapshotFolderNames(const char* user, const char* matchId) {
    if (!user || !matchId || !IsSafeFolderPart(user, std::strlen(user)) ||
        !IsSafeFolderPart(matchId, std::strlen(matchId))) {
      ZelLogText(kZelLogUnit, kZelLogError, "TurnBasedMatchHelper: refusing the snapshot folder of the match\n");
      m_SnapshotFolder.AssignText(kAsyncSnapshotsFolder);
      return;
    }
    m_SnapshotFolder.Format("%s/%s/%s", kAsyncSnapshotsFolder, user, matchId);
  }
  void SetSnapshotFolder(const char* folder) { m_SnapshotFolder.AssignText(folder); }
  static constexpr const char* kAsyncSnapshotsFolder = "AsyncSnapshots";
  // A part of a folder name: not empty, at most 64 of letters, digits, '_' and '-'.
  static bool IsSafeFolderPart(const char* part, size_t length) {
    if (length == 0 || length > 64) return false;
    for (size_t i = 0; i < length; ++i) {
      const char c = part[i];
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
        return false;
    }
    return true;
  }
  // Every '/'-separated part safe ("" is no folder: the save folder itself).
  static bool IsSafeFolderPath(const char* path) {
    if (!path || !*path) return true;
    for (const char* part = path;;) {
      const char* slash = std::strchr(part, '/');
      const size_t length = slash ? static_cast<size_t>(slash - part) : std::strlen(part);
      if (!IsSafeFolderPart(part, length)) return false;
      if (!slash) return true;
      part = slash + 1;
    }
  }
  uint32_t GetSnapshotFolderRequestCount() const { return m_SnapshotFolderRequests; }

  // ---- The kind of match (round results) -----------------------------------------------------
  // A friendly match counts in the teams' friendly records, a ranked one in their ranked ones.
  bool IsFriendlyMatch() const { return m_FriendlyMatch; }
  void SetFriendlyMatch(bool on) { m_FriendlyMatch = on; }
  // The ranked match's id that the leaderboards record its result under.
  const char* GetRankedMatchId() const { return m_RankedMatchId.c_str(); }
  void SetRankedMatchId(const char* id) { m_RankedMatchId.AssignText(id ? id : ""); }

  // ---- A friendly match against a chosen friend ----------------------------------------------
  // Asks the web service to start a friendly game against the opponent; false when it cannot
  // be asked (then nothing is sent). Installed by the online client; without it every request
  // ends without a game.
  using FriendlyMatchRequester = bool (*)(const char* opponent);
  static void SetFriendlyMatchRequester(FriendlyMatchRequester requester) { s_FriendlyRequester = requester; }
  static constexpr uint32_t kRequestNone = 0, kRequestStartMatch = 1, kRequestSent = 2;
  // The next updates ask for a friendly game against opponent (empty for null): the match
  // number is cleared and the opponent kept in a text of its own length.
  void RequestFriendlyMatch(const char* opponent) {
    m_MatchNumber = 0;
    m_Opponent.AssignText(opponent ? opponent : "");
    m_FriendlyMatch = true;
    m_RequestState = kRequestStartMatch;
    ++m_FriendlyStarts;
  }
  // One step of a pending request: handed to the web service, or dropped when none can take it.
  void StepRequest() {
    if (m_RequestState != kRequestStartMatch) return;
    if (s_FriendlyRequester && s_FriendlyRequester(m_Opponent.c_str())) {
      m_RequestState = kRequestSent;
      return;
    }
    ZelLogText(kZelLogUnit, kZelLogInfo, "TurnBasedMatchHelper: no web service for a friendly match\n");
    m_RequestState = kRequestNone;
  }
  uint32_t GetRequestState() const { return m_RequestState; }
  uint32_t GetMatchNumber() const { return m_MatchNumber; }
  void SetMatchNumber(uint32_t number) { m_MatchNumber = number; }
  const char* GetOpponent() const { return m_Opponent.c_str(); }
  uint32_t GetFriendlyStartCount() const { return m_FriendlyStarts; }

  // ---- Opening a listed game, and a ranked match against anyone (recorded until built) ----------
  void OpenMatch(int32_t gameId) { m_OpenedMatches.push_back(gameId); }
  const std::vector<int32_t>& GetOpenedMatches() const { return m_OpenedMatches; }
  void RequestRankedMatch() { ++m_RankedRequests; }
  uint32_t GetRankedRequestCount() const { return m_RankedRequests; }

 private:
  std::vector<int32_t> m_OpenedMatches;
  uint32_t m_RankedRequests = 0;

 public:

  // ---- Whose turn --------------------------------------------------------------------------
  // True unless a match runs and the team in play belongs to the opponent.
  bool IsLocalTeamTurn() const override { return !IsMatchRunning() || m_LocalTurn; }
  void SetLocalTeamTurn(bool on) { m_LocalTurn = on; }
  // 1 the local user is to play, 2 the opponent, 0 unknown.
  uint32_t GetMatchState() const { return m_MatchState; }
  void SetMatchState(uint32_t state) { m_MatchState = state; }
  // The match goes on receiving the opponent's turn.
  void ContinueReceiving() { ++m_ReceiveRequests; }
  uint32_t GetReceiveRequestCount() const { return m_ReceiveRequests; }

  // ---- The opening placement ---------------------------------------------------------------
  // Whether the team positions have settled (then nothing is left to place).
  bool IsPlacementSettled() const { return m_PlacementSettled; }
  void SetPlacementSettled(bool on) { m_PlacementSettled = on; }
  // Past the match's first two turns, or both sides have placed their teams.
  bool IsPastOpening() const { return m_PastOpening; }
  void SetPastOpening(bool on) { m_PastOpening = on; }

  // ---- The received pad record ---------------------------------------------------------------
  // The next tick's entry: entries whose run length is 0 are skipped, the current one's run
  // length goes down by 1; past the last entry the last one is given again; null when the
  // record has no entries.
  const tNetDataGramPadState* NextRecordedPad() {
    if (m_Received.empty()) return nullptr;
    while (m_Playback < m_Received.size() && m_Received[m_Playback].GetRunLength() == 0) ++m_Playback;
    if (m_Playback >= m_Received.size()) return &m_Received.back();
    m_Received[m_Playback].DecreaseRunLength();
    return &m_Received[m_Playback];
  }
  void SetReceivedPads(std::vector<tNetDataGramPadState> entries) {
    m_Received = std::move(entries);
    m_Playback = 0;
  }

  // ---- The hand-over of a turn ----------------------------------------------------------------
  // Sends the turn just played (matchOver: the match ends with it); the status is pending
  // until the server answers. Stand-in: counted with the flag kept; the answer is the status a
  // case sets.
  void SendTurn(bool matchOver) {
    ++m_Sends;
    m_LastSendMatchOver = matchOver;
    m_SendStatus = kSendPending;
  }
  uint32_t GetSendCount() const { return m_Sends; }
  bool WasLastSendMatchOver() const { return m_LastSendMatchOver; }
  // The last send: 0 pending, 1 sent, 2 failed, 3 another outcome that the server reports.
  static constexpr uint32_t kSendPending = 0;
  static constexpr uint32_t kSendDone = 1;
  static constexpr uint32_t kSendFailed = 2;
  static constexpr uint32_t kSendOther = 3;
  uint32_t GetSendStatus() const { return m_SendStatus; }
  void SetSendStatus(uint32_t status) { m_SendStatus = status; }
  // Reports the match as finished (usage events and the web service). Stand-in: counted.
  void FinishMatch() { ++m_Finishes; }
  uint32_t GetFinishCount() const { return m_Finishes; }
  // A turn the player went on from without its send succeeding stays marked for sending, so
  // that a later opening of the match sends it; the mark goes when a send succeeds.
  void KeepUnsentTurn() { m_UnsentTurn = true; }
  void ClearUnsentTurn() { m_UnsentTurn = false; }
  bool HasUnsentTurn() const { return m_UnsentTurn; }

  // ---- The opening placement of the local team ---------------------------------------------------
  static constexpr uint32_t kPlacementVunks = 4;
  void BeginPlacement() {
    ++m_PlacementBegins;
    m_Placed.clear();
  }
  // Stores the point for the local team's next Vunk and counts it while fewer than its Vunks
  // are placed; false once they all are. Stand-in: the point is kept, the caller moves the Vunk.
  bool PlaceNextVunk(float x, float y) {
    if (IsPlacementComplete()) return false;
    m_Placed.push_back({x, y});
    return true;
  }
  // Takes back the last placed Vunk (nothing when none is placed).
  void UndoLastPlacement() {
    ++m_PlacementUndos;
    if (!m_Placed.empty()) m_Placed.pop_back();
  }
  // Every Vunk of the local team is placed.
  bool IsPlacementComplete() const { return m_Placed.size() >= m_PlacementNeeded; }
  // The Vunks go to their settled (or random) positions. Stand-in: counted.
  void ApplySettledPlacement() { ++m_SettledPlacements; }
  const std::vector<Position>& GetPlacedPoints() const { return m_Placed; }
  uint32_t GetNumPlaced() const { return static_cast<uint32_t>(m_Placed.size()); }
  // Stand-in: how many Vunks the local team places (4 unless a case sets it).
  void SetPlacementNeeded(uint32_t n) { m_PlacementNeeded = n; }
  uint32_t GetPlacementBeginCount() const { return m_PlacementBegins; }
  uint32_t GetPlacementUndoCount() const { return m_PlacementUndos; }
  uint32_t GetSettledPlacementCount() const { return m_SettledPlacements; }

  // ---- The cards of the received turn -------------------------------------------------------------
  // What the opponent's turn did with cards: the cards played (with the phase, 0 before and 1
  // after the turn, and the 64-byte parameter block), the cards taken out of play and the hands
  // chosen. Outside data: it is held back until the turn logic has checked it against the game
  // (AcceptReceivedTurn), and a turn that fails the check is discarded whole, pads included.
  static constexpr uint32_t kCardParameterBytes = 64;
  static constexpr uint32_t kHandSize = 10;
  struct ReceivedCardPlay {
    int32_t card = -1;
    int32_t team = -1;
    int32_t phase = 0;
    uint8_t parameters[kCardParameterBytes] = {};
  };
  struct ReceivedCardRemoval {
    int32_t card = -1;
    int32_t team = -1;
  };
  struct ReceivedHand {
    int32_t team = -1;
    int32_t cards[kHandSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  };
  struct ReceivedTurnCards {
    std::vector<ReceivedCardPlay> played;
    std::vector<ReceivedCardRemoval> removed;
    std::vector<ReceivedHand> hands;
  };
  // A received turn's cards, waiting for the check.
  void SetReceivedTurnCards(ReceivedTurnCards cards) {
    m_ReceivedCards = std::move(cards);
    m_ReceivedCardState = kReceivedUnchecked;
    m_NextPlayed = m_NextRemoved = 0;
  }
  bool IsReceivedTurnUnchecked() const { return m_ReceivedCardState == kReceivedUnchecked; }
  bool IsReceivedTurnAccepted() const { return m_ReceivedCardState == kReceivedAccepted; }
  const ReceivedTurnCards& GetReceivedTurnCards() const { return m_ReceivedCards; }
  void AcceptReceivedTurn() {
    if (m_ReceivedCardState == kReceivedUnchecked) m_ReceivedCardState = kReceivedAccepted;
  }
  // Nothing of the turn is left to apply: no cards, no hands, no pads.
  void DiscardReceivedTurn() {
    m_ReceivedCards = ReceivedTurnCards();
    m_ReceivedCardState = kReceivedNone;
    m_NextPlayed = m_NextRemoved = 0;
    m_Received.clear();
    m_Playback = 0;
  }
  // The next card the opponent took out of play (its team in team), -1 when none is left.
  int32_t TakeRemovedCard(int32_t* team = nullptr) {
    if (!IsReceivedTurnAccepted() || m_NextRemoved >= m_ReceivedCards.removed.size()) return -1;
    const ReceivedCardRemoval& r = m_ReceivedCards.removed[m_NextRemoved++];
    if (team) *team = r.team;
    return r.card;
  }
  // The next card the opponent played in phase, with its team and its 64-byte parameter block
  // (either may be null); -1 when none is left or the next one belongs to the other phase.
  int32_t TakeReceivedCard(int32_t phase, uint8_t* parameters = nullptr, int32_t* team = nullptr) {
    if (!IsReceivedTurnAccepted() || m_NextPlayed >= m_ReceivedCards.played.size()) return -1;
    const ReceivedCardPlay& p = m_ReceivedCards.played[m_NextPlayed];
    if (p.phase != phase) return -1;
    ++m_NextPlayed;
    if (parameters) std::memcpy(parameters, p.parameters, kCardParameterBytes);
    if (team) *team = p.team;
    return p.card;
  }
  // The hand the opponent chose for team; false when it chose none.
  bool TakeReceivedHand(uint32_t team, int32_t (&hand)[kHandSize]) const {
    if (!IsReceivedTurnAccepted()) return false;
    for (const ReceivedHand& h : m_ReceivedCards.hands) {
      if (h.team != static_cast<int32_t>(team)) continue;
      std::memcpy(hand, h.cards, sizeof(hand));
      return true;
    }
    return false;
  }

 private:
  // Both turn records: about 1.2 MB, too large for the object itself.
  struct TurnRecords {
    AsyncTurnRecord localRecord;
    AsyncTurnRecord receivedRecord;
  };
  static std::unique_ptr<TurnRecords> NewTurnRecords();

  static inline TurnBasedMatchHelper* s_Instance = nullptr;
  int32_t m_MatchId = -1;
  bool m_IsActive = false;
  std::unique_ptr<TurnRecords> m_Records;
  std::unique_ptr<DataStructTree> m_Tree;
  TurnBlob m_Blob;
  static inline FriendlyMatchRequester s_FriendlyRequester = nullptr;
  uint32_t m_MatchNumber = 0;
  XString m_Opponent;
  uint32_t m_RequestState = kRequestNone;
  uint32_t m_FriendlyStarts = 0;
  uint8_t m_MatchRunning = 0;
  uint32_t m_MatchSetupFlag = 0;
  uint32_t m_MatchDataVersion = kCurrentDataVersion;
  uint32_t m_LocalTeams = 1;
  int32_t m_LocalSide = -1;
  uint32_t m_SentBlobSize = 0;
  uint32_t m_GameUpdates = 0;
  XString m_SnapshotFolder;
  std::vector<Position> m_Positions;
  mutable uint32_t m_SnapshotFolderRequests = 0;
  bool m_FriendlyMatch = false;
  XString m_RankedMatchId;
  bool m_LocalTurn = true;
  uint32_t m_MatchState = 0;
  uint32_t m_ReceiveRequests = 0;
  bool m_PlacementSettled = false;
  bool m_PastOpening = false;
  std::vector<tNetDataGramPadState> m_Received;
  size_t m_Playback = 0;
  uint32_t m_Sends = 0;
  bool m_LastSendMatchOver = false;
  uint32_t m_SendStatus = kSendPending;
  uint32_t m_Finishes = 0;
  bool m_UnsentTurn = false;
  std::vector<Position> m_Placed;
  uint32_t m_PlacementNeeded = kPlacementVunks;
  uint32_t m_PlacementBegins = 0;
  uint32_t m_PlacementUndos = 0;
  uint32_t m_SettledPlacements = 0;
  static constexpr uint8_t kReceivedNone = 0, kReceivedUnchecked = 1, kReceivedAccepted = 2;
  ReceivedTurnCards m_ReceivedCards;
  uint8_t m_ReceivedCardState = kReceivedNone;
  size_t m_NextPlayed = 0;
  size_t m_NextRemoved = 0;
};
