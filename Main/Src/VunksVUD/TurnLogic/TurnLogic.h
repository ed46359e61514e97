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

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "XBase/XString.h"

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
  void UpdateMain_TurnHandingOver(uint32_t timeMs) override;
  void StartMain_TeleportIn() override;
  void UpdateMain_TeleportIn(uint32_t timeMs) override;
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
  int32_t TakeReceivedCard(uint8_t* parameters);
  int32_t TakeRemovedCard();
  bool TakeReceivedHand(int32_t (&hand)[10]);
  // Program-wide: the turn just played is to be sent; the match is over; failed sends of the
  // current turn.
  static inline bool s_AsyncTurnToSend = false;
  static inline bool s_AsyncMatchFinished = false;
  static inline uint32_t s_AsyncSendFails = 0;
  // End of the hand-over and the asynchronous turn.

  // --- Survival waves and round results -------------------------------------------------------
  // The survival bookkeeping of a PreTurn whose computer Vunks lie dead; the wave rule of one
  // dead computer Vunk; the round results at RoundOver.
  void UpdateSurvivalKills();
  void RespawnSurvivalVunk(Vunk* vunk);
  void RecordRoundResults();
  // End of survival waves and round results.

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
};
