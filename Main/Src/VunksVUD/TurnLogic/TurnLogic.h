// The turn logic of every real match (turn, challenge, firing-range, survival and war-zone
// games): the base machine with what a match adds and a tutorial does not: the team logic,
// the network sync log, the replay decision, the card phases of a card game, ammunition, the
// Zozodo Vavozu, the recorded girders and drawn shapes that a restore redraws, the match clock,
// the hand-over with the turn of an asynchronous match, the survival waves and the round
// results. One per match, behind the global pointer (the base's too).
//
// Operations of the class are spread by topic: TurnLogic.cpp (construction, the block, the
// shapes, the tick with its sync log, the world put to rest), TurnLogicEntries.cpp (the state
// entries), TurnLogicUpdates.cpp (the state updates, timers, pad input), TurnLogicRules.cpp
// (ammunition, the Zozodo Vavozu, whether the match goes on, the start of the next turn),
// TurnLogicHandOver.cpp (the hand-over and the asynchronous turn) and TurnLogicSurvival.cpp
// (survival waves and round results).
//
// Snapshot block (589 bytes, little-endian): the match clock 0 (f32 ms), the shapes' x 4
// (f32[50]), y 204 (f32[50]), shape index 404 (u8[50]), kind 454 (u8[50]: 0 girder, 1 drawn
// shape, 2 unused), count 504, three padding bytes 505 (as they stand in the object); then
// the base's 80-byte block and the task's paused byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "XBase/XString.h"

class Vunk;

class TurnLogic : public BaseTurnLogic {
  ZEL_DECLARE_CLASS(TurnLogic, XEntityClass)

 public:
  static constexpr uint32_t kMaxShapes = 50;
  static constexpr uint32_t kShapeBlockSize = 508;
  static constexpr uint32_t kDataSize = kShapeBlockSize + BaseTurnLogic::kDataSize;
  static constexpr uint8_t kShapeGirder = 0, kShapeDrawn = 1, kShapeUnused = 2;
  // The card that scraps the turn and plays it again from its start.
  static constexpr int32_t kScrapTurnCard = 39;
  // Bits of the network manager's status word the turn logic reads: a network game runs, the
  // session ends the turn, the auto-save screen is up and no state runs.
  static constexpr uint32_t kNetGameRunning = 7, kNetEndsTurn = 13, kNetAutoSave = 14;
  static constexpr const char* kAutoSaveScreen = "AutoSaveScreen";
  // The settings keys of the Zozodo Vavozu.
  static constexpr const char* kLastDonkeyUseKey = "LastGoldenDonkeyUse";
  static constexpr const char* kDonkeyNumAIKey = "PreGoldenDonkeyNumAI";
  static constexpr const char* kSeenDonkeyTouchKey = "SeenGoldenDonkeyUsageFulltTouch";
  static constexpr const char* kSeenDonkeyDPadKey = "SeenGoldenDonkeyUsageVirtualDPad";
  static constexpr const char* kSeenDonkeyControllerKey = "SeenGoldenDonkeyUsageController";
  static constexpr const char* kDonkeyRechargeTextKey = "FEText.GoldenDonkeyRecharge";
  static constexpr const char* kLaunchGameTextKey = "FEText.LaunchGame";
  // A cooldown the web service gives as 0 or less, or not finite, counts as this.
  static constexpr double kFallbackDonkeyCooldown = 3600.0;

  TurnLogic();
  ~TurnLogic() override;

  // Null outside a match.
  static TurnLogic* GetInstance();

  // --- Task operations ----------------------------------------------------------------------
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void Initialize() override;
  // A game clock still held for the received turn's pop-up is let go with the match.
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  // The reticle in the current team's colour; the recorded shapes drawn into the land again.
  void PostRestoreSnapshot() override;
  uint32_t GetDataSize() override;

  // --- What the match gives the base's operations ----------------------------------------------
  void ResetMatchClock() override;
  void SetAmmo(uint32_t team, uint32_t weapon, int32_t count) override;
  void AddAmmo(uint32_t team, uint32_t weapon, int32_t count) override;
  // --- The late specials' calls
  void PassTurnOn() override { PassTurnAfterVunkLost(); }
  // --- End of the late specials' calls
  void UseAmmo(uint32_t team, uint32_t weapon, int32_t count) override;
  void UseGoldenDonkey() override;
  // Ignored once 50 shapes are recorded.
  void RecordGirder(float x, float y, uint8_t shape) override;
  void RecordBoomerangShape(float x, float y, uint8_t shape) override;
  float GetMatchClock() override;
  int32_t GetAmmo(uint32_t team, uint32_t weapon) override;
  bool IsGoldenDonkeySelected() override;
  bool WasGoldenDonkeyUsed() override;
  // The cooldown from the web service, 0 or less or not finite counting as an hour; a stored
  // last use that is not finite counts as 0.
  bool IsGoldenDonkeyCharged(double* fraction) override;
  // A match masks no input.
  void ApplyInputMask(PadState& pad) override;
  bool WasTurnRestarted() override;

  void StartMain_MatchStart() override;
  void StartMain_PreTurn() override;
  void StartMain_HotSeat() override;
  void StartMain_InTurn() override;
  void StartMain_WeaponFired() override;
  void StartMain_RetreatTime() override;
  void StartMain_ApplyingWeapon() override;
  void StartMain_EndingTurn() override;
  void StartMain_Replay() override;
  void StartMain_PostTurnCards() override;
  void StartMain_PostTurn() override;
  void StartMain_TurnHandingOver() override;
  void StartMain_RoundOver() override;
  void StartMain_MatchOver() override;
  void StartMain_SelectHand() override;
  void StartMain_AsyncObserve() override;

  void UpdateMain_MatchStart(uint32_t timeMs) override;
  void UpdateMain_PreTurn(uint32_t timeMs) override;
  void UpdateMain_HotSeat(uint32_t timeMs) override;
  void UpdateMain_InTurn(uint32_t timeMs) override;
  void UpdateMain_WeaponFired(uint32_t timeMs) override;
  void UpdateMain_RetreatTime(uint32_t timeMs) override;
  void UpdateMain_EndingTurn(uint32_t timeMs) override;
  void UpdateMain_Replay(uint32_t timeMs) override;
  void UpdateMain_PostTurnCards(uint32_t timeMs) override;
  void UpdateMain_PostTurn(uint32_t timeMs) override;
  void UpdateMain_RoundOver(uint32_t timeMs) override;
  void UpdateMain_MatchOver(uint32_t timeMs) override;
  void UpdateMain_SelectHand(uint32_t timeMs) override;
  void CheckEndOfTurn() override;
  void UpdateTimers() override;
  bool IsMatchContinuing() override;

  // --- The match's own operations ------------------------------------------------------------
  // Sets up the turn of currentVunk (false), or starts no turn and ends the match (true).
  bool StartNextTurn();
  // The current Vunk was lost before its turn began: the next Vunk of its team (or of the next
  // team) plays.
  void PassTurnAfterVunkLost();
  // Every Vunk and every placed mine, electromagnet, sentry gun and flame put to rest, and the
  // game clock kept; ResumeWorld wakes the same objects and sets the clock back, so that the
  // waiting does not count. A second SuspendWorld before ResumeWorld changes nothing.
  void SuspendWorld();
  void ResumeWorld();
  bool IsWorldSuspended() const { return m_WorldSuspended; }
  // While the received turn's pop-up waits for OK the game clock stands still (the task
  // manager's pause): what the wait leaves running (the crates', barrels' and HUD's animations,
  // anything timed by the clock) then sees no time pass, so that the world after the wait is
  // the world before it, however long the player took. Setting the clock back afterwards
  // alone would leave them ahead of it by the wait. A second hold changes nothing.
  void HoldGameClock();
  void ReleaseGameClock();
  bool IsGameClockHeld() const { return m_ClockHeld; }

  // Over the Vunks of team: the summed enemy kills, the summed damage dealt less the damage
  // they did themselves (0 when that is more), the largest kills and the largest damage of one
  // turn. All 0 without a Vunk manager.
  struct TeamStats {
    uint32_t kills = 0;
    uint32_t netDamage = 0;
    uint32_t bestTurnKills = 0;
    uint32_t bestTurnDamage = 0;
  };
  TeamStats GetTeamStats(uint32_t team) const;

  // ---- The turn hand-over, the sending of asynchronous turns and the team placement ----------
  // TurnLogicHandOver.cpp (the machines) and TurnLogicReceivedTurn.cpp (the received turn's check).
 public:
  // Sub-states of TurnHandingOver: 3 entered, 10 done (a local game waits there for its saved
  // files; an asynchronous turn ends there), and the sending of an asynchronous turn: 12 the
  // wait before the send, 11 the send, 13 its status, 14 sent, 15 the sending screen's answer,
  // 16 the results screen of a finished match.
  enum HandOverSubState : uint32_t {
    kHandOverStart = 3,
    kHandOverDone = 10,
    kHandOverSend = 11,
    kHandOverSendWait = 12,
    kHandOverSendStatus = 13,
    kHandOverSent = 14,
    kHandOverSendAnswer = 15,
    kHandOverResults = 16,
  };
  // Sub-states of TeleportIn: the local team being placed, and the positions already settled.
  enum TeleportInSubState : uint32_t { kTeleportPlacing = 8, kTeleportSettled = 9 };
  // Sub-state 12 moves on in its 21st tick, when its count passes this; the send follows in
  // the next tick.
  static constexpr uint32_t kSendWaitTicks = 20;
  static constexpr const char* kAutoSaveScreenName = "AutoSaveScreen";

  // The hand-over machine: a local game goes on to the next turn once the game state is saved
  // for resuming; an asynchronous match sends the turn just played, shows the results of a
  // finished match, or asks the server whose turn it is.
  void UpdateMain_TurnHandingOver(uint32_t timeMs) override;
  // The team placement at the start of an asynchronous match.
  void StartMain_TeleportIn() override;
  void UpdateMain_TeleportIn(uint32_t timeMs) override;
  // Checks the cards of a received turn that has not been checked yet against the game before
  // anything of it is applied; a turn that fails is discarded whole and the reason logged.
  // False when it failed; true when it passed or there was nothing to check.
  bool CheckReceivedTurn();

  // Program-wide values of the asynchronous match, in no snapshot: the turn just played is to
  // be sent, the match is over, and the failed sends of the current turn.
  static bool IsAsyncTurnToSend() { return s_AsyncTurnToSend; }
  static void SetAsyncTurnToSend(bool on) { s_AsyncTurnToSend = on; }
  static bool IsAsyncMatchFinished() { return s_AsyncMatchFinished; }
  static void SetAsyncMatchFinished(bool on) { s_AsyncMatchFinished = on; }
  static uint32_t GetAsyncSendFails() { return s_AsyncSendFails; }
  uint32_t GetSendWaitTicks() const { return m_SendWaitTicks; }

 private:
  void UpdateLocalHandOver();
  void UpdateAsyncHandOver();
  void AskTurnOwner();
  void ReadSendStatus();
  void AnswerSendingScreen();
  void EndAsyncTurn();
  // Into the results step, the result pop-up shown over the match.
  void EnterAsyncResults();
  // PreTurn, or SelectHand for a human team of a card game that has no hand yet.
  void StartTurnOrSelectHand();
  // True once the game state is saved for resuming, or when it never will be (logged).
  bool IsGameStateSaved();
  void PlaceLocalTeamAtRandom();

 public:
  // The program-wide values themselves (the accessors above read and set them).
  static inline bool s_AsyncTurnToSend = false;
  static inline bool s_AsyncMatchFinished = false;
  static inline uint32_t s_AsyncSendFails = 0;
  // --- Queries -------------------------------------------------------------------------------
  uint32_t GetShapeCount() const { return m_ShapeCount; }
  bool IsSyncLogActive() const { return m_SyncLogActive; }
  const XString& GetSyncTag() const { return m_SyncTag; }
  uint32_t GetSyncTicks() const { return m_SyncTicks; }
  const DataSnapshot& GetSyncSnapshot() const { return m_SyncSnapshot; }
  const DataSnapshot& GetTurnStartSnapshot() const { return m_TurnStartSnapshot; }
  uint32_t GetReplayStep() const { return m_ReplayStep; }
  // The land's two match queries: the replay manager playing back, and the local turn of an
  // asynchronous match.
  static bool IsReplayPlaying();
  static bool IsLocalAsyncTurn();

  // --- The hand-over and the asynchronous turn ------------------------------------------------
  // The hand-over machine after the entry (the local wait for the saved files, the sending of
  // an asynchronous turn), the team placement of an asynchronous match, and the asynchronous
  // part of the hand-over's entry.
  void StartAsyncHandOver();
  // The asynchronous match's per-turn answers the match logic reads.
  bool WasAsyncTurnStateApplied();
  void ClearAsyncTurnStateApplied();
  void SyncAsyncTurnStart();
  bool WasReceivedTurnRestarted();
  // Before a turn of an asynchronous match: true while the screen of a received turn is to be
  // waited for (the world put to rest meanwhile).
  bool WaitForReceivedTurn();
  // The next card the opponent played (its 64-byte parameters into parameters), removed from
  // play, or the hand chosen; -1 (false) when none.
  int32_t GetNextCardPlay(uint8_t* parameters);
  int32_t GetNextCardPlayValue();
  bool GetReceivedHand(int32_t (&hand)[10]);
  // End of the hand-over and the asynchronous turn.


 protected:
  // The sync log of a logged entry in a network game: it opens with the tag and the next
  // ticks log its CRC snapshot once.
  void StartSyncLog(const char* tag);
  static bool IsNetworkGame();
  static bool IsCardGame();
  static uint32_t CurrentTeam();
  // Whether the current team plays at this machine (every team outside asynchronous matches).
  static bool IsCurrentTeamLocal();
  static bool IsCurrentTeamComputer();
  void AppendShape(float x, float y, uint8_t shape, uint8_t kind);
  // The go of the hot seat: the turn starts.
  void GoFromMatchHotSeat(uint32_t timeMs);
  // The choose-a-card screen open with its list shown (a local team).
  void OfferCard();
  // The match's pad routing: no crate display in an asynchronous match; the panel button
  // ignored in the hot seat of an asynchronous match too; the weapon manager given the caller's
  // flags once the Zozodo Vavozu was used; the statistics manager unblocked at the end of the
  // round and of the match.
  bool AllowsCrateDisplay() const override;
  bool IgnoresPanelButton() const override;
  uint32_t WeaponInputFlags(uint32_t callerFlags, uint32_t objectFlags) const override;
  uint32_t StatsInputFlags(uint32_t callerFlags) const override;
  // Only for a human team; in a network game only for the team of a player at this machine.
  bool StopsPanningForMovedVunk() const override;
  // The Zozodo Vavozu made the chosen weapon (its use screens shown once per input method).
  void SelectGoldenDonkey();
  // True when the current Vunk's network player has left the session.
  bool HasNetworkPlayerLeft() const;

  // --- The shape block -------------------------------------------------------------------------
  float m_MatchClock;
  float m_ShapeX[kMaxShapes];
  float m_ShapeY[kMaxShapes];
  uint8_t m_ShapeIndex[kMaxShapes];
  uint8_t m_ShapeKind[kMaxShapes];
  uint8_t m_ShapeCount;
  uint8_t m_ShapePadding[3];  // never written by the class: the allocator's fill travels

  // --- Outside the snapshot ---------------------------------------------------------------------
  bool m_SyncLogActive;
  uint32_t m_SyncTicks;
  XString m_SyncTag;
  DataSnapshot m_SyncSnapshot;
  uint32_t m_ReplayStep;
  DataSnapshot m_EndTurnSnapshot;
  DataSnapshot m_TurnStartSnapshot;
  bool m_TurnRestarted;
  bool m_WaveAnnounced[4];
  uint32_t m_SendWaitTicks;
  // The world put to rest: the game clock then, and which objects were awake.
  bool m_WorldSuspended;
  uint32_t m_SuspendedClock;
  uint32_t m_SuspendedVunks;
  uint64_t m_SuspendedMines;
  uint32_t m_SuspendedMagnets;
  uint32_t m_SuspendedGuns;
  uint32_t m_SuspendedFlames;
  // The task manager's pause taken for the received turn's pop-up.
  bool m_ClockHeld;

 public:
  // ---- Survival waves and round results (TurnLogicSurvival.cpp, TurnLogicResults.cpp) --------
  // The per-team round record that the game host keeps across the rounds of a match: five
  // counters in this order. The host installs the hook that hands out a team's counters (null
  // for a team it keeps no record of); a team without a record counts each round on its own.
  enum RoundCounter : uint32_t {
    kRoundsPlayed = 0,
    kRoundsWon = 1,
    kRoundsDrawn = 2,
    kRoundVunksKilled = 3,
    kRoundVunksLost = 4,
    kNumRoundCounters = 5,
  };
  using RoundRecordFn = uint32_t* (*)(uint32_t team);
  static void SetRoundRecordHook(RoundRecordFn fn) { s_RoundRecord = fn; }
  static uint32_t* RoundRecord(uint32_t team) { return s_RoundRecord ? s_RoundRecord(team) : nullptr; }

  // The texts of the survival commentary.
  static constexpr const char* kNextWaveTextKeys[4] = {"FEText.NextWave1", "FEText.NextWave2", "FEText.NextWave3",
                                                       "FEText.NextWave4"};
  static constexpr const char* k10KillStreakTextKey = "FEText.10KillStreak";
  static constexpr const char* k20KillStreakTextKey = "FEText.Comm.20KillStreak";
  static constexpr const char* k30KillStreakTextKey = "FEText.Comm.30KillStreak";
  static constexpr const char* kUltraDamageTextKey = "FEText.Comm.UltraDamage";
  static constexpr const char* kDoubleKillTextKey = "FEText.Comm.DoubleKill";
  static constexpr const char* kTripleKillTextKey = "FEText.Comm.TripleKill";
  static constexpr const char* kMultiKillTextKey = "FEText.Comm.MultiKill";
  static constexpr const char* kFirstBloodTextKey = "FEText.Comm.FirstBlood";
  static constexpr const char* kPunchersChanceTextKey = "FEText.Comm.PunchersChance";
  static constexpr const char* kSurvivorTextKey = "FEText.Comm.Survivor";
  static constexpr const char* kCastawayTextKey = "FEText.Comm.Castaway";
  static constexpr const char* kScoreLineFormat = "Current Score is %d";
  // Whole seconds of survival after which the survivor and the castaway lines are said.
  static constexpr uint32_t kSurvivorSeconds = 600;
  static constexpr uint32_t kCastawaySeconds = 1200;
  // The human team's net damage that earns the ultra-damage line.
  static constexpr uint32_t kUltraDamage = 1000;
  // A challenge won without a human team's time counts this many seconds.
  static constexpr uint32_t kNoHumanTeamSeconds = 59940;
  // The text keys the survival commentary looks up (the data test of the string tables
  // checks them).
  static void CollectSurvivalTextKeys(std::vector<std::string>& keys);

  // A survival game's start of a turn on which computer Vunks lie dead: each comes back by
  // the wave rule (with the kill-time bonus when a computer Vunk is about to play), then the
  // kill, first-blood, puncher's-chance and time lines (each once a match) and the score line.
  void UpdateSurvivalKills();
  // The wave rule for one dead computer Vunk: by the human team's kills, the computer team's
  // Control and the health it comes back with, and the wave's line (each once a match); then
  // the ultra-damage line once the human team's net damage reaches 1000.
  void RespawnSurvivalVunk(Vunk* vunk);
  // The end of a round: the round records of every team, the rank records of their saved
  // profiles when the match is decided or drawn, the campaign's progress in a challenge game.
  void RecordRoundResults();
  // Which of the four wave lines have been shown this match (outside the snapshot).
  bool IsWaveAnnounced(uint32_t wave) const { return wave < 4 && m_WaveAnnounced[wave]; }
  // All four wave lines unshown again (the match's Initialize).
  void ClearWaveAnnounced() {
    for (bool& shown : m_WaveAnnounced) shown = false;
  }
 private:
  static inline RoundRecordFn s_RoundRecord = nullptr;

 public:
  // End of survival waves and round results.

 public:
  // ---- The replay of an exciting shot (TurnLogicReplay.cpp) ------------------------------------
  // Steps of the replay machine: 0 none, 1 decided, 2 the end of the turn kept, 3 the shot
  // restored, 4 playing back, 5 ending, 6 the end of the turn restored.
  enum ReplayStep : uint32_t {
    kReplayNone = 0,
    kReplayDecided = 1,
    kReplayRestoring = 2,
    kReplayStarting = 3,
    kReplayPlaying = 4,
    kReplayEnding = 5,
    kReplayRestoringEnd = 6,
  };
  // The damage a shot must pass to be exciting: 100, or 150 for the big explosives; 25 more for
  // every living Vunk.
  static constexpr uint32_t kExcitingDamage = 100, kExcitingBigDamage = 150, kExcitingDamagePerVunk = 25;
  static constexpr uint32_t kExcitingHits = 29, kExcitingKills = 2;
  // A Bazooka shot that flew longer than 3000 ms and less than 5000 ms, with more than 25 net
  // damage or more kills than own deaths.
  static constexpr uint32_t kBazookaFlightFrom = 3000, kBazookaFlightTo = 5000, kBazookaNetDamage = 25;
  // The fades of the replay last 250 ms.
  static constexpr float kReplayFadeSpeed = 4.0f;
  // Ticks of touch a replay takes before it is cut short, less one.
  static constexpr uint32_t kReplayBailTicks = 3;

  // Whether the shot of this turn (recorded, flag 7) was exciting, by the statistics of the turn
  // and the held weapon.
  bool IsExcitingShot() const;
  // The replay machine, run before the state update while a replay step is set.
  void UpdateReplay();
  static uint32_t GetReplayBailCounter() { return s_ReplayBailCounter; }

 private:
  // The turn goes on after the replay state: PostTurnCards in a card game, else PostTurn.
  void LeaveReplayState();
  static inline uint32_t s_ReplayBailCounter = 0;
  // The end of the turn could not be restored: the turn goes on as it stands.
  bool m_EndTurnRestoreRefused = false;

 public:
  // End of the replay of an exciting shot.
};
