// Asynchronous (turn-by-turn online) matches: the one match of the program, an entity class
// ("TurnBasedMatchHelper") made by class id and held by the online service manager, with the two
// turn records of the match (the one this device sends and the one it received) in one block held
// for the object's life, the turn state tree and the turn blob. Which team is the signed-in
// user's and whose move it is follow the match's entry in the current-games list (MatchRules);
// a received turn is played back through its cursors (AsyncPlayback) once the turn logic has
// checked its cards.
// A finished turn is built from the match and sent with its summary through the online service
// manager (TurnBasedMatchHelperSend.cpp); a received turn is read, checked and started, and the
// opening placement played (TurnBasedMatchHelperReceive.cpp); the world is captured into level
// states and rebuilt from them (TurnBasedMatchHelperLevels.cpp); a match is asked for, opened,
// joined or resumed through the web service's games (TurnBasedMatchHelperRequests.cpp).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "VunksVUD/Async/MatchRules.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnRecord.h"
#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"

class DataStructTree;
class Vunk;
class ServerMan;

// What a new match is set up with: the game style chosen for it (empty for the default style)
// and whether cards are played (1 by default). The online screens set them; a new match takes
// them and puts asyncCardsOn back to 1, a joined one sets asyncCardsOn from its record.
extern XString asyncStyleName;
extern uint8_t asyncCardsOn;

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

  // The match's game id on the web service: -1 none, 0 asked for and not yet given.
  int32_t GetMatchId() const { return m_MatchId; }
  void SetMatchId(int32_t id) { m_MatchId = id; }
  bool IsActive() const { return m_IsActive; }
  // The turn this device builds and sends, and the one last read from the other player.
  AsyncTurnRecord& GetLocalRecord() { return m_Records->localRecord; }
  AsyncTurnRecord& GetReceivedRecord() { return m_Records->receivedRecord; }
  const AsyncTurnRecord& GetReceivedRecord() const { return m_Records->receivedRecord; }
  // The turn state tree (null after CleanUp until Initialize) and the turn blob.
  DataStructTree* GetStateTree() { return m_Tree.get(); }
  TurnBlob& GetBlob() { return m_Blob; }

  // The texts the match shows: a turn whose data cannot be read, and one sent by a newer game.
  static constexpr const char* kMatchDataErrorTextKey = "FEText.AsyncMatchDataError";
  static constexpr const char* kAppIsOldTextKey = "FEText.AsyncAppIsOld";
  static void CollectTextKeys(std::vector<std::string>& keys) {
    keys.push_back(kMatchDataErrorTextKey);
    keys.push_back(kAppIsOldTextKey);
    keys.push_back(kTooManyGamesTextKey);
    keys.push_back(kUnableToStartTextKey);
    keys.push_back(kSnapshotMissingTextKey);
    keys.push_back("FEText.Ok");
  }
  // Shows that message (one of the keys above) with its one button on the current screen;
  // nothing without a screen.
  static void ShowMatchMessage(const char* key);

  // --- The match as the data and online libraries see it
  // Made by class id, the owner's hold is a reference: the last release frees it.
  void Destroy() override { Release(); }
  void Initialise() override { Initialize(); }
  void RefreshGames() override { UpdateGames(true); }
  void SetSentBlobSize(uint32_t size) override { m_SentBlobSize = size; }
  uint32_t GetSentBlobSize() const { return m_SentBlobSize; }

  // An asynchronous match is being played: set when one is started, joined or resumed, cleared
  // when the front end is built again after the game.
  bool IsInAsyncMatch() const override { return m_InAsyncMatch; }
  void SetInAsyncMatch(bool on) { m_InAsyncMatch = on; }

  // --- Whose match, whose team, whose move (the match's entry of the current-games list, else
  // the last start-game reply; GUIDs compared with the online service manager's user)
  // 0 or 1, the signed-in user's team; -1 when the match is not found.
  int32_t GetLocalTeamIndex() const override;
  // Whether that team (0, or any other value for team 1) is the user's; true without an entry.
  bool IsTeamLocal(uint32_t team) const override;
  // Whether the team of the Vunk in play is the user's; true while inactive or with no Vunk in
  // play. It does not ask whether a match is played: its callers do.
  bool IsLocalTeamTurn() const override;
  // 1 the user is to move, 2 the opponent, 0 the match is not found.
  int32_t GetTurnOwner() const;
  // The view of the match the rules read.
  AsyncMatchView GetMatchView() const;

  // --- The rounds' data version (class-level GetMatchDataVersion): the received record's while
  // a match is played, else the current one.
  static constexpr uint32_t kCurrentDataVersion = IAsyncMatch::kCurrentDataVersion;

  // The received record's block of team 0 or 1; null for any other index.
  const AsyncTeamBlock* GetTeamBlock(uint32_t index) const override {
    return index < AsyncMatchRecord::kMaxTeams ? &m_Records->receivedRecord.setup.teamBlocks[index] : nullptr;
  }

  // ---- The kind of match (round results) -----------------------------------------------------
  // A friendly match counts in the teams' friendly records, a ranked one in their ranked ones.
  bool IsFriendlyMatch() const { return m_Records->receivedRecord.gameType == 1; }
  // The ranked match's id that the leaderboards record its result under: the match id in decimal.
  XString GetRankedMatchId() const;

  // --- The match's folder below the save folder
  // "AsyncSnapshots/<user folder>/<match id>", made when missing; "" while inactive.
  XString MakeSnapshotFolder() override;
  bool HasSnapshotFolder(uint32_t matchId) const override;

  // ---- The match requests (TurnBasedMatchHelperRequests.cpp) ---------------------------------
  // Every request goes through the online service manager with a callback on this object; each
  // callback first reads whether its request failed (result 2 or 3) and then ends the chain
  // with the abort steps: nothing pending, this object's callbacks dropped, the request in
  // flight cancelled, nothing shown.
  // The request in progress: 0 none, 1 a start-game request waits for the next update, 4 sent
  // and its replies awaited.
  static constexpr uint32_t kPendingNone = 0, kPendingStart = 1, kPendingSent = 4;
  bool IsRequestPending() const { return m_PendingOp != kPendingNone; }
  uint32_t GetPendingOp() const { return m_PendingOp; }
  // The next update asks for a ranked match against anyone (match id 0: asked for).
  void RequestRankedMatch();
  // The next update asks for a friendly match against the opponent's GUID (at most 39
  // characters kept), or against anyone for null or an empty text.
  void RequestFriendlyMatch(const char* guidOrNull);
  // Opens a match of the current-games list: the list is fetched again and the match started,
  // accepted, joined or played on from its entry.
  void OpenMatch(int32_t gameId);
  // The screens' way out of a request (the abort steps).
  void CancelMatchRequest() { AbortRequest(); }
  // Once a game-flow tick: a push notification in the front end refreshes the list (and ends
  // the tick); a waiting start-game request goes out once the service manager is idle.
  void Update();
  // true: the current-games list is fetched, then the match folders pruned against it; false:
  // only pruned against the list held. Nothing while a game is built, played or left (or
  // asked for), while inactive, before the save is loaded, without a valid account or below
  // login state 5.
  void UpdateGames(bool refresh);
  // Sets a new match up on this device and starts the game.
  void StartNewMatch();
  // The callbacks of the chain's requests.
  void OnStartGameReply();
  void RequestJoinTurnData();
  void StartJoinedMatch();
  void OnGamesListForOpen();
  void OnConfirmGameReply();
  void ResumeMatch();
  void OnGamesListForPrune();
  // Deletes the folders of matches the current-games list held no longer holds; none without
  // a list.
  void PruneSnapshotFolders();
  // 0 ranked, 1 friendly: the kind of match asked for or opened.
  int32_t GetRequestedGameType() const { return m_RequestedGameType; }
  const char* GetOpponentGuid() const { return m_Opponent.c_str(); }
  // The pop-ups of the requests: the service refused a new match because the user plays too
  // many (game id -2) or for any other reason, and an accepted invitation that cannot be taken
  // up on this device.
  static constexpr const char* kTooManyGamesTextKey = "FEText.TooManyAsyncGames";
  static constexpr const char* kUnableToStartTextKey = "FEText.UnableToStartAsync";
  static constexpr const char* kSnapshotMissingTextKey = "FEText.AsyncSnapshotMissingNew";
  // The key of the last pop-up a request chain showed (or would have shown without a screen),
  // null since the last request began.
  const char* GetLastRequestMessage() const { return m_LastRequestMessage; }

 private:
  void AbortRequest();
  // Shows the message with its one button on the current screen; enableBack: the button also
  // re-enables that screen's back button.
  void ShowRequestMessage(const char* key, bool enableBack);
  // A callback of the chain runs only while the chain is under way.
  bool IsChainRunning() const { return m_PendingOp == kPendingSent; }
  // The online service manager for a callback of the chain under way whose request succeeded;
  // null when the chain is not under way, and null with the chain aborted when there is no
  // manager or the request failed.
  ServerMan* ChainReply();
  const char* m_LastRequestMessage = nullptr;

 public:
  // ---- Receiving a turn, starting a turn and the opening placement
  //      (TurnBasedMatchHelperReceive.cpp) ---------------------------------------------------
  // Reads the turn data the online service manager fetched into the received record: true when
  // the match may be played. Nothing without a fetched reply of some length; otherwise every
  // refusal tells the player (AsyncMatchDataError, or AsyncAppIsOld for a newer game's turn)
  // and leaves the received record and the game as they were. In order: the blob, the data
  // version, the theme, the whole record's check, the players of the listed match, its turn
  // count; then the play-back cursors go back to their first entries.
  bool ReadReceivedTurn();
  // Inflates a text chunk's compressedSize bytes into a text of uncompressedSize bytes and, when
  // that is the whole text, reads it into record; zlib's result (Z_BUF_ERROR for a size of 0 or
  // above the longest turn text, Z_DATA_ERROR for a text of another length).
  static int32_t InflateAndReadTree(const uint8_t* data, uint32_t compressedSize, uint32_t uncompressedSize,
                                    AsyncTurnRecord& record);
  // The message the last refused reading showed the player (a text key), null when none.
  const char* GetLastReadMessage() const { return m_LastReadMessage; }
  // Set by every reading of a received turn, cleared when the turn logic starts (or skips)
  // showing it.
  bool IsReceivedTurnPending() const { return m_ReceivedTurnPending; }
  void ClearReceivedTurnPending() { m_ReceivedTurnPending = false; }

  // Fills the local team's block of the received record from the player's team: the saved team
  // whose name id the block holds, else the player's current team; the alliance groups and
  // statistics of both blocks set. False without a known local team or a team to take.
  bool FillLocalTeamBlock();

  // The start of every turn of a match (a known local team): the game clock from the applied
  // record's start state, "AsyncTurnState" 2 for a local turn, the game-state generator from the
  // local record's turn seed and state, the local team placing, every Vunk's per-turn marks
  // cleared and the sentry guns back at their rest angles.
  void BeginTurn();

  // The opening placement: each side puts the four Vunks of its team down, and the positions
  // travel in the start states of the records (the local team only; nothing without one).
  static constexpr uint32_t kPlacementVunks = 4;
  // The local team is about to place: the received positions taken over, none of the local
  // team's placed yet, every Vunk idle, the team's first Vunk current.
  void ApplyReceivedPlacement();
  // The local team has placed: every Vunk of both teams goes to its recorded start, or to a
  // random free spot when a later creature's start overlaps it.
  void PlaceVunksFromRecord();
  // Whether creature index of team overlaps, by its class's collision size, a later creature of
  // its team or one at the same or a later index of the other team in the received start state.
  bool IsPlacementBlocked(uint32_t team, uint32_t index) const;
  // Places the team's next Vunk at (x, y) (and marks the team done after the fourth); what the
  // Vunk's settle gave, false with all four placed.
  bool PlaceNextVunk(float x, float y);
  // Takes the last placed Vunk back (off the map, the camera and marker on where it stood).
  void UndoLastPlacement();
  // Moves the Vunk to be placed next to (x, y); false with all four placed.
  bool MovePlacementVunk(float x, float y);
  uint32_t GetNumPlaced() const { return m_PlacedVunkCount; }
  // The local team's placementDone and placing in the received start state.
  bool HasLocalTeamPlaced() const;
  bool IsLocalTeamPlacing() const;
  // Past the placement turns, or both teams placed and the placement not yet played out.
  bool IsPlacementOver() const;
  // Whether the turn in play is a live one (the HUD's control test): the placement is over.
  bool IsTurnLive() const { return IsPlacementOver(); }
  // Every Vunk idle, and the local team's Vunks at their received start positions.
  void ShowReceivedPlacement();

  // Set once a received turn's stored state was applied to the teams and Vunks; the turn logic
  // clears it when a turn starts.
  bool WasTurnStateApplied() const { return m_TurnStateApplied; }
  void ClearTurnStateApplied() { m_TurnStateApplied = false; }

 private:
  // The local team's k-th Vunk: its roster entry in the team logic, else its k-th in the
  // creature manager's order; null when there is none.
  static Vunk* TeamVunk(uint32_t team, uint32_t k);
  // Sets "AsyncTurnState" in the settings and saves them at once.
  static void SaveAsyncTurnState(uint32_t state);
  // The record a received turn is read into before it is taken: a refused turn leaves the
  // received record as it was.
  std::unique_ptr<AsyncTurnRecord> m_ReadRecord;
  const char* m_LastReadMessage = nullptr;
  bool m_ReceivedTurnPending = false;
  uint32_t m_PlacedVunkCount = 0;
  bool m_TurnStateApplied = false;

 public:

  // ---- The received turn ---------------------------------------------------------------------
  // A turn was read into the received record: the cursors go back to its first entries, and its
  // cards wait for the turn logic's check.
  void BeginReceivedTurn();
  // The check's outcome: accepted, the cards are handed out; refused, nothing of the turn is
  // (every cursor at its end, no pad played).
  bool IsReceivedTurnUnchecked() const { return m_ReceivedTurnState == kReceivedUnchecked; }
  bool IsReceivedTurnAccepted() const { return m_ReceivedTurnState == kReceivedAccepted; }
  void AcceptReceivedTurn() {
    if (m_ReceivedTurnState == kReceivedUnchecked) m_ReceivedTurnState = kReceivedAccepted;
  }
  void DiscardReceivedTurn() {
    m_ReceivedTurnState = kReceivedNone;
    m_Playback.Discard();
  }
  // The pad entry for this tick of the received turn (see AsyncPlayback); null once the turn
  // was refused.
  const tNetDataGramPadState* GetNextReceivedPad() { return m_Playback.GetNextReceivedPad(m_Records->receivedRecord); }
  // The next card play of the accepted turn if it was made in that card phase (its 64-byte block
  // copied when block is not null), else -1 with the cursor kept; -1 after the third.
  int32_t GetNextCardPlay(int32_t phase, int8_t* block) {
    return IsReceivedTurnAccepted() ? m_Playback.GetNextCardPlay(m_Records->receivedRecord, phase, block) : -1;
  }
  // The next card scrapped in the accepted turn, -1 after the third.
  int32_t GetNextCardPlayValue() {
    return IsReceivedTurnAccepted() ? m_Playback.GetNextCardPlayValue(m_Records->receivedRecord) : -1;
  }
  // Copies that team's (0 to 3) hand of the accepted turn; false when the turn chose none for it.
  bool GetReceivedHand(uint32_t team, int32_t (&hand)[AsyncTurnRecord::kHandSize]) const;
  bool WasReceivedTurnRestarted() const { return m_Records->receivedRecord.turnRestarted != 0; }

  // ---- Level states: the world captured, recorded and rebuilt (TurnBasedMatchHelperLevels.cpp)
  // Fills block from the world (nothing without the managers it reads). Its placement fields
  // stay as the block held them, or, in the placement turns, come from the received start
  // state; list entries past their counts are zero, so that one world always gives one block.
  void CaptureLevelState(AsyncLevelState& block);
  // The level just built here recorded as the local record's start state, with the turn seed
  // drawn and the generator's state kept; nothing while inactive or without the managers.
  void AsyncRecordLevel();
  // The received match rebuilt whole: from its start state with the user to move (or the match
  // not found), from its end state with the opponent to move.
  void ApplyReceivedLevelState();
  // The recorded start state's objects put back (no land changes, teams, turn position or
  // cards).
  void ApplyRecordedLevelState();
  // The world rebuilt from the record's start or end state (full: also the land changes, the
  // teams with the turn position, and the cards); the generator ends in the local record's turn
  // state. False, nothing changed, without a record or a manager it writes.
  bool ApplyLevelState(const AsyncTurnRecord* record, bool full, bool useStartState);
  // The record whose level state was applied last (null before the first).
  const AsyncTurnRecord* GetActiveRecord() const { return m_ActiveRecord; }
  void SetActiveRecord(const AsyncTurnRecord* record) { m_ActiveRecord = record; }

  // ---- Ending a local turn and sending it (TurnBasedMatchHelperSend.cpp) ----------------------
  // Builds and hands over the local turn (matchOver: the match ends with it): "AsyncTurnState" 4
  // saved, the end state captured, the local record filled, written into the turn state tree and
  // packed into the turn blob, then the turn data, the match summary and, at the end of the
  // match, its result queued on the online service manager's channel. A retry runs it again.
  void EndTurn(bool matchOver);
  // This turn's send: 0 while its turn-data request (the turn and the acknowledgement after it)
  // is queued or runs, 1 sent, 2 not delivered (the request itself failed), 3 failed (refused by
  // the service, or nothing could be built or queued). Kept once known, so that a later request
  // of the channel cannot change it; a result of 1 clears the unsent mark.
  static constexpr uint32_t kSendPending = 0;
  static constexpr uint32_t kSendDone = 1;
  static constexpr uint32_t kSendNotDelivered = 2;
  static constexpr uint32_t kSendFailed = 3;
  uint32_t GetSendResult();
  // The turn number the service is given: the turns played plus 2 past the first turn; in the
  // placement turns 2 once the second team has placed, else 1.
  uint32_t GetSendTurnNumber() const;
  // Copies the GUID of team 0 or 1's player of that match from its current-games entry; for the
  // match just created here (not yet listed) team 0 is the signed-in user; otherwise out is left
  // as it is.
  static constexpr uint32_t kGuidBytes = AsyncTurnRecord::kGuidLength + 1;
  void GetPlayerGuid(int32_t matchId, uint32_t team, char (&out)[kGuidBytes]) const;
  // The match has ended: its usage events (while its entry is listed and not in its final turn)
  // and, while active, the web service told that the game is complete.
  void FinishMatch();
  // The summary sent beside each turn: two 168-byte team entries (name, looks, classes, name id,
  // Vunks killed and lost).
  static constexpr uint32_t kSummaryBytes = 336;
  static constexpr uint32_t kSummaryTeamBytes = 168;
  const uint8_t* GetMatchSummary() const { return m_MatchSummary; }
  // Fills summary from the record's team blocks and each team's Vunks killed and lost.
  static void BuildMatchSummary(const AsyncTurnRecord& record, const uint32_t (&killed)[2], const uint32_t (&lost)[2],
                                uint8_t (&summary)[kSummaryBytes]);
  // The last local turn did not reach the service: set when the player goes on from a send that
  // did not succeed, cleared by a result of 1. The match's end waits for it.
  void SetLastTurnUnsent() { m_LastTurnUnsent = true; }
  bool IsLastTurnUnsent() const { return m_LastTurnUnsent; }
  // Turns that were not sent because they could not be carried (too large a blob, more land
  // changes than a level state holds), each with the data-error pop-up.
  static uint32_t GetUncarriedTurnCount();

  // The check that both devices still play the same game: at the hand-over entry that ends a
  // turn, the world captured into a scratch block, the CRC-32 of that block's key text and of
  // the land's collision mask. The device that played the turn sends its values with it (key
  // EC); the device that replayed it compares its own with them. The placement turns (no turn
  // played yet) are not compared: each device holds its own placement there.
  AsyncStateCheck TakeStateCheck();
  // At the hand-over entry: turnsPlayed is the turn logic's counter, localTurn whether the turn
  // that ends is this device's own, rebuilding whether this entry rebuilds the match from the
  // received level state (nothing has been replayed yet).
  void CheckTurnState(uint32_t turnsPlayed, bool localTurn, bool rebuilding);
  // The values kept for the next sent turn (none outside a turn).
  const AsyncStateCheck& GetKeptStateCheck() const { return m_KeptCheck; }
  // Received turns whose values differed from this device's.
  uint32_t GetDesyncCount() const { return m_Desyncs; }
  // The values this device took last at a hand-over that ended a turn (its own or a replayed
  // one), the turn they were taken for, and how many were taken so far.
  const AsyncStateCheck& GetLastTakenCheck() const { return m_LastTakenCheck; }
  uint32_t GetLastCheckedTurn() const { return m_LastCheckedTurn; }
  uint32_t GetChecksTaken() const { return m_ChecksTaken; }

 private:
  // Steps 4 on of the end of a turn, once the match and its managers are known.
  void SendLocalTurn(bool matchOver, uint32_t localTeam);
  void NoteTakenCheck(const AsyncStateCheck& check, uint32_t turn) {
    m_LastTakenCheck = check;
    m_LastCheckedTurn = turn;
    ++m_ChecksTaken;
  }

 public:

 private:
  // Both turn records: about 1.2 MB, too large for the object itself.
  struct TurnRecords {
    AsyncTurnRecord localRecord;
    AsyncTurnRecord receivedRecord;
  };
  static std::unique_ptr<TurnRecords> NewTurnRecords();

  static inline TurnBasedMatchHelper* s_Instance = nullptr;
  uint32_t MatchDataVersion() const override { return m_Records->receivedRecord.dataVersion; }

  bool m_IsActive = false;
  bool m_InAsyncMatch = false;
  uint32_t m_PendingOp = kPendingNone;
  std::unique_ptr<TurnRecords> m_Records;
  std::unique_ptr<DataStructTree> m_Tree;
  TurnBlob m_Blob;
  uint32_t m_SentBlobSize = 0;
  AsyncPlayback m_Playback;
  const AsyncTurnRecord* m_ActiveRecord = nullptr;
  int32_t m_MatchId = -1;
  int32_t m_RequestedGameType = 0;
  XString m_Opponent;
  static constexpr uint8_t kReceivedNone = 0, kReceivedUnchecked = 1, kReceivedAccepted = 2;
  uint8_t m_ReceivedTurnState = kReceivedNone;

  uint32_t m_SendStatus = kSendPending;
  bool m_SendAwaited = false;  // handed to the service manager, its answer not yet read
  bool m_LastTurnUnsent = false;
  uint8_t m_MatchSummary[kSummaryBytes] = {};
  AsyncStateCheck m_KeptCheck{};
  bool m_StateCompared = false;  // the received turn's values were compared
  uint32_t m_Desyncs = 0;
  AsyncStateCheck m_LastTakenCheck{};
  uint32_t m_LastCheckedTurn = 0;
  uint32_t m_ChecksTaken = 0;
  std::unique_ptr<AsyncLevelState> m_ScratchState;
};
