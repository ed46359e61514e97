// The service that runs a real-time network game. It owns every object of the session layer
// (the session, the player set, the game set-up mirror, the barrier, the turn datagram pipe,
// the pacing throttle and the snapshot resynchroniser), drives them through one state machine,
// routes received datagrams to them, shows the network prompts and offers the game logic the
// operations it calls at fixed points of a match (game ready, level loaded, turn begins, turn
// ends, round ends) with the per-tick exchange of pad input. It is made once at start-up and
// sits idle (status bit 0) between network games.
//
// While bit 7 (a network game runs) is set the view advances the game by a fixed 42 ms per
// logic update, so that every machine simulates with the same step. The turn logic, the player
// manager, the HUD, the camera and the game logic ask IsFlagSet and GetTurnPlayer what the
// local machine may do.
//
// Everything runs on the logic thread, inside LogicUpdate; what the transport receives is read
// by polling.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Network/tNetContainerStream.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetDebugSpooler.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/Network/tNetStateObject.h"
#include "XApp/Service.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class NetiPhoneAbstract;
class tNetAddress;
class tNetDataPipe;
class tNetMirror;
class tNetPlayerSet;
class tNetResyncher;
class tNetSearchResult;
class tNetSequencer;
class tNetSession;
class tNetSnapshotSource;
class tNetThrottle;

class NetworkMan : public Service, public tNetStateObject<NetworkMan, 17> {
  ZEL_DECLARE_CLASS(NetworkMan, XServiceClass)

 public:
  using tNetStateObject<NetworkMan, 17>::IsFlagSet;
  using tNetStateObject<NetworkMan, 17>::SetFlags;

  // Status bits (kFlagIdle 0 and kFlagBusy 1 come with the state object).
  static constexpr uint32_t kFlagSearchResults = 2;   // a search runs, its results are available
  static constexpr uint32_t kFlagSearchFrozen = 4;    // the search results are frozen
  static constexpr uint32_t kFlagHosting = 5;         // this machine hosts the game
  static constexpr uint32_t kFlagGameRunning = 7;     // a network game runs (42 ms logic step)
  static constexpr uint32_t kFlagLobby = 8;           // players may still join
  static constexpr uint32_t kFlagLoading = 9;         // the level is loading
  static constexpr uint32_t kFlagLevelLoaded = 10;    // the level is loaded, rounds are in play
  static constexpr uint32_t kFlagWaitingReady = 11;   // waiting for the game logic to be ready
  static constexpr uint32_t kFlagBetweenPhases = 12;  // waiting at a barrier
  static constexpr uint32_t kFlagOutOfStep = 13;      // the data pipe or the resynchroniser faulted
  static constexpr uint32_t kFlagErrorExit = 14;      // the last network game ended by a failure

  // Request codes (posting one also sets bit 1).
  static constexpr uint32_t kRequestSearch = 2;
  static constexpr uint32_t kRequestStop = 3;  // StopSearch; EndTurn
  static constexpr uint32_t kRequestJoin = 4;
  static constexpr uint32_t kRequestHost = 5;
  static constexpr uint32_t kRequestGameReady = 6;
  static constexpr uint32_t kRequestLevelLoaded = 7;
  static constexpr uint32_t kRequestBeginTurn = 8;
  static constexpr uint32_t kRequestEndRound = 9;
  static constexpr uint32_t kRequestCleanUp = 10;
  static constexpr uint32_t kRequestStartGame = 11;

  // Prompt codes of ShowMessage (the table is kMessages in the messages file).
  static constexpr uint32_t kMessageNone = 0;
  static constexpr uint32_t kMessageAllPlayersLeft = 3;
  static constexpr uint32_t kMessageSearching = 5;
  static constexpr uint32_t kMessageConnecting = 6;
  static constexpr uint32_t kMessageDisconnecting = 7;
  static constexpr uint32_t kMessageWaitingLoad = 8;
  static constexpr uint32_t kMessageWaitingResynch = 9;
  static constexpr uint32_t kMessageFailedToConnect = 10;
  static constexpr uint32_t kMessageDeclinedHost = 11;
  static constexpr uint32_t kMessageDeclinedJoin = 12;
  static constexpr uint32_t kMessageGameFull = 21;
  static constexpr uint32_t kMessageRemoved = 23;
  static constexpr uint32_t kMessageConnectionLost = 24;
  static constexpr uint32_t kMessageServerNewer = 27;
  static constexpr uint32_t kMessageBattery = 28;
  static constexpr uint32_t kMessageCodes = 29;  // 29 and above show an empty text
  // The name the prompts go under on the prompt screen.
  static constexpr const char* kPromptName = "Net";

  static constexpr uint32_t kUpdateMs = 20;
  static constexpr uint32_t kPacketBytes = 568;
  static constexpr uint32_t kMaxPeers = 4;
  static constexpr uint32_t kLoadingWaitMs = 3000;
  static constexpr uint32_t kDisconnectingMs = 1000;
  static constexpr uint32_t kAdvanceMs = 42;
  static constexpr uint32_t kMaxAdvance = 255;  // an advance datagram carries 8 bits
  static constexpr float kLowBattery = 0.21f;
  static constexpr uint8_t kNoPlayer = tNetPlayer::kNoId;
  // The game set-up mirror's name.
  static constexpr const char* kMirrorName = "network manager";

  // One player of the name table (sorted by one-byte id, highest first). The name comes from
  // another machine: it is shown as it stands, never as a text key or a format.
  static constexpr uint32_t kNameTableSize = 4;
  static constexpr uint32_t kNameBytes = tNetPlayer::kNameBytes;
  struct NameEntry {
    XString name;
    uint32_t hudWord = 0;
    int32_t statsTotal = 0;  // the statistics value of the team's Vunks
    int32_t deadCount = 0;   // the team's Vunks whose health is 0
  };

  // What the service asks of the game above the network layer, which the application
  // installs at start-up. Without them: no game logic, no results screen, a full battery and a
  // game flow outside the match.
  struct GameQueries {
    bool (*gameLogicExists)();
    // The most rounds a team of the match has won.
    uint32_t (*mostRoundsWon)();
    // The game flow's state and its pending transition.
    uint32_t (*flowState)();
    uint32_t (*flowTransition)();
    // The battery's charge, 0 to 1.
    float (*batteryLevel)();
  };
  static void SetGameQueries(const GameQueries& queries);
  static const GameQueries& GetGameQueries() { return s_Queries; }
  // Told the text key of every prompt the service puts up (the program prints them).
  using PromptSink = void (*)(const char* key);
  static void SetPromptSink(PromptSink sink) { s_PromptSink = sink; }
  // Makes the next network games fail to create their objects, as when memory runs out (tests).
  static void SetCreationFails(bool fails) { s_FailCreation = fails; }

  NetworkMan();
  ~NetworkMan() override;
  NetworkMan(const NetworkMan&) = delete;
  NetworkMan& operator=(const NetworkMan&) = delete;

  // The service, or null.
  static NetworkMan* GetInstance() { return s_Instance; }

  uint32_t GetUpdateType() override { return kTaskWantsLogic; }
  // 64: the base handling (0x80000008 when it fails), then the throttle is taken. 66: the
  // departure is announced when the match is not over, request 10 is posted. Others: the base.
  int32_t HandleMessage(const Message* msg) override;
  // One update (see the messages file for its steps); returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;

  // ---- State -------------------------------------------------------------------------------
  uint32_t GetDataVersion() const { return m_DataVersion; }
  // The next update increments the data version.
  void ForceNewDataVersion() { m_bForceANewDataVersion = true; }
  bool IsShowingMessage() const { return m_MessageCode != kMessageNone; }
  uint32_t GetMessageCode() const { return m_MessageCode; }
  // Whether the screen now shows what was asked (code 0: removes the prompt once its minimum
  // time has passed).
  bool ShowMessage(uint32_t code, uint32_t minimumMs);
  // The text a prompt of that code shows (the key itself for a missing text; the button line
  // for the codes that ask for an answer).
  static XString MessageText(uint32_t code);
  static const char* MessageKey(uint32_t code);
  // Whether a prompt of that code asks for a button (its text ends with the button line).
  static bool AsksForButton(uint32_t code);
  // The keys of the prompts' texts, for the data check.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // ---- The front end's side ----------------------------------------------------------------
  // Makes the player set if there is none and adds count local players with the names.
  void CreatePlayers(uint32_t count, const char* const* names);
  void Search();
  void StopSearch();
  void Host(const char* playerName);
  void Join(const char* gameName);
  uint32_t GetNumSearchResults() const;
  tNetSearchResult* GetSearchResult(uint32_t index) const;
  uint32_t GetNumPlayers() const;
  tNetPlayer* GetPlayer(uint32_t index) const;
  tNetPlayer* GetHostPlayer() const;
  tNetPlayer* GetPlayerBySlot(uint16_t slot) const;
  tNetPlayer* FindPlayer(uint8_t id, bool alsoDeparted) const;
  // The player set's last local player, or null.
  tNetPlayer* GetLocalPlayer() const;
  // Null while a prompt is shown.
  tNetPlayer* GetPendingJoiner() const;
  void AcceptPlayer(uint16_t slot);
  void RejectPlayer(uint16_t slot);
  // A block through the player's own mirror (only this machine's players publish).
  bool SetPlayerData(uint16_t slot, const void* data, uint16_t length);
  bool SetPlayerContainer(uint16_t slot, XContainer* container);
  bool GetPlayerData(uint16_t slot, const uint8_t*& data, uint16_t& length) const;
  // The player's team record, read as a team record only; null when its mirror holds none.
  ZelPtr<TeamData> ReadPlayerContainer(uint16_t slot);
  // Only while hosting: the game set-up through the game set-up mirror. The container form
  // marks it a network game (WarzoneGame, lock flag 10) before it is published.
  bool SetGameSetupData(const void* record, uint16_t length);
  bool SetGameSetupContainer(GameData* record);
  bool GetGameSetupData(const uint8_t*& data, uint16_t& length) const;
  // The game set-up, read as a game set-up only and checked; null when the mirror holds none.
  // A set-up that fails the check leaves the game with message 3.
  ZelPtr<GameData> ReadGameSetup();
  // Whether a match can be built from the set-up: 2-4 teams of at most 4 Vunks, every index,
  // class and scheme value within its range, every name ended within its field.
  static bool IsGameSetupSound(const GameData& setup);
  void CloseLobby();
  void ReopenLobby();
  void KillSession();
  void Leave(bool errorExit);
  void ReportConnectionLost();

  // ---- The game's side ---------------------------------------------------------------------
  void GameReady();
  void LevelLoaded();
  void StartGame();
  void EndRound();
  void EndTurn();
  void BeginTurn(uint8_t playerId);
  bool HasTurnPlayer() const;
  // The live player whose turn runs, or null; the turn is local when its flag 2 is set.
  tNetPlayer* GetTurnPlayer() const;
  bool IsMatchOver() const;
  void RequestCleanUp();
  void Abort(uint32_t code);
  // Milliseconds of one logic update while a network game runs.
  uint32_t GetFrameTime() const { return kAdvanceMs; }

  // ---- Per-tick pad datagrams (the player manager's side) -----------------------------------
  void Send(const void* datagram);
  // The kind of the datagram due at the current game time, or 0.
  uint8_t PeekRecv();
  // The due datagram (valid until the next read), or null.
  const uint8_t* Recv();

  // ---- The name table (the results screen's player review) ---------------------------------
  uint32_t GetPlayerCount() const { return m_PlayerCount; }
  // Null beyond the table.
  const NameEntry* GetNameEntry(uint32_t index) const {
    return index < kNameTableSize ? &m_NameTable[index] : nullptr;
  }

  // ---- What the service works over ---------------------------------------------------------
  // The transport of the next network game (null: the process's own, asked afresh).
  void SetTransport(NetiPhoneAbstract* transport) { m_TransportOverride = transport; }
  NetiPhoneAbstract* GetTransport() const;
  // Where the resynchroniser of the next network game takes its snapshots (null: this match).
  void SetSnapshotSource(tNetSnapshotSource* source) { m_SnapshotSource = source; }
  tNetSession* GetSession() const { return m_Session; }
  tNetPlayerSet* GetPlayerSet() const { return m_PlayerSet; }
  tNetMirror* GetMirror() const { return m_pMirror; }
  tNetSequencer* GetSequencer() const { return m_Sequencer; }
  tNetDataPipe* GetDataPipe() const { return m_DataPipe; }
  tNetResyncher* GetResyncher() const { return m_Resyncher; }
  tNetThrottle* GetThrottle() const { return m_Throttle; }
  tNetContainerStream& GetContainerStream() { return m_Stream; }
  bool IsInTurn() const { return m_bInTurn; }
  bool IsLocalTurn() const { return m_bLocalTurn; }
  uint8_t GetTurnPlayerId() const { return m_TurnPlayerId; }
  uint8_t GetPreviousTurnPlayerId() const { return m_PreviousTurnPlayerId; }
  bool IsCleaningUp() const { return m_bCleaningUp; }
  bool HasJoinedGame() const { return m_bJoinedGame; }

  // Reads every waiting datagram of the session and hands each to the object of its channel.
  void DispatchPackets();
  // Whether enough players remain (or the results screen is open); otherwise the game is
  // left with "FEText.AllPlayersLeft".
  bool CheckPlayersRemain();

  // ---- The states --------------------------------------------------------------------------
  void UpdateIdle();
  void UpdateSearch1();
  void UpdateSearch2();
  void UpdateSearching();
  void UpdateStopSearch1();
  void UpdateStopSearch2();
  void UpdateStopped();
  void UpdateJoin1();
  void UpdateHost1();
  void UpdateHost2();
  void UpdateCreateGame();
  void UpdateLobby();
  void UpdateLobby2();
  void UpdateLobby3();
  void UpdateLoading1();
  void UpdateLoading2();
  void UpdateLoading3();
  void UpdateLoading4();
  void UpdateLoading5();
  void UpdateLoading6();
  void UpdateLoading7();
  void UpdateLoading8();
  void UpdateTurnWait();
  void UpdateResynch();
  void UpdateTurnSync();
  void UpdateLTurnEntry1();
  void UpdateLTurn();
  void UpdateRTurnEntry1();
  void UpdateRTurn();
  void UpdateWaitingBath();
  void UpdateWaitingBath1();
  void UpdateWaitingBath2();
  void UpdateCleanUp();
  // The name of a state function of the table; null for anything else.
  static const char* StateName(StateFunction state);

 private:
  void Post(uint32_t request) { SetRequest(request); }
  void FailurePath();
  void BeginCleanUp();
  void AbortWithMessage(uint32_t code);
  void CheckTransportStatus();
  void UpdateObjects();
  void HandPeersOn();
  void TallyNameTable();
  void FillNameTable();
  void ShowLoadingPromptWhenDue();
  bool IsPromptAnswered() const;
  void WriteAdvances(uint32_t gameTime);
  bool CreateGameObjects();
  tNetPlayer* LocalPlayerBySlot(uint16_t slot) const;

  bool IsFlowInMatch() const;
  bool HasSomethingToLeave() const;

  static inline NetworkMan* s_Instance = nullptr;
  static inline GameQueries s_Queries = {};
  static inline PromptSink s_PromptSink = nullptr;
  static inline bool s_FailCreation = false;

  tNetDebugSpooler m_Spooler;
  tNetPlayerSet* m_PlayerSet = nullptr;
  tNetSession* m_Session = nullptr;
  bool m_bForceANewDataVersion = false;
  uint32_t m_DataVersion = 0;
  uint32_t m_LastMirrorVersion = 0;
  uint32_t m_LastResultCount = 0;
  uint32_t m_LastPlayerSetChanges = 0;
  tNetMirror* m_pMirror = nullptr;
  tNetContainerStream m_Stream;
  tNetSequencer* m_Sequencer = nullptr;
  tNetThrottle* m_Throttle = nullptr;
  tNetDataPipe* m_DataPipe = nullptr;
  uint32_t m_AdvanceCursor = 0;
  uint32_t m_EndCursor = 0;
  bool m_bInTurn = false;
  uint32_t m_TimeMark = 0;
  uint32_t m_TimeConsumed = 0;
  bool m_bLocalTurn = false;
  uint8_t m_TurnPlayerId = kNoPlayer;
  uint8_t m_PreviousTurnPlayerId = kNoPlayer;
  uint32_t m_PlayerCount = 0;
  NameEntry m_NameTable[kNameTableSize];
  tNetResyncher* m_Resyncher = nullptr;
  uint32_t m_MessageCode = kMessageNone;
  uint32_t m_MessageShownUntil = 0;
  bool m_bSessionStarted = false;
  bool m_bKeepErrorPrompt = false;
  bool m_bErrorExit = false;
  bool m_bCleaningUp = false;
  uint32_t m_LoadingTimer = 0;
  // This machine joined a game (a later player-set failure is a lost connection).
  bool m_bJoinedGame = false;
  // The transport is pumped while a game runs or is cleaned up, and then until it is idle.
  bool m_bPumpTransport = false;
  NetiPhoneAbstract* m_TransportOverride = nullptr;
  tNetSnapshotSource* m_SnapshotSource = nullptr;
};

// The empty service of the network layer: its update does nothing but the base update.
class NetworkService : public Service {
  ZEL_DECLARE_CLASS(NetworkService, XServiceClass)

 public:
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // 64: 0x80000008 when the base start fails.
  int32_t HandleMessage(const Message* msg) override;
};

// True while a network game is running.
inline bool InNetworkGame() {
  NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}
