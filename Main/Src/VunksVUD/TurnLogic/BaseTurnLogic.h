// The rules engine of one match: a state machine of turns (a main state with a sub-state, one
// virtual entry and one virtual update per main state, dispatched on the 20 ms tick) that
// prepares each turn (wind, crates, sudden death), hands the turn to its player, watches the
// shot and its aftermath, applies damage and deaths one Vunk at a time, and hands the turn
// over. It routes the pad of the turn's player to the weapon, Vunk, camera and statistics
// managers. The match logic and the tutorials derive from it and replace single states.
// One per match, behind the global pointer; it makes the target markers as its child.
//
// Operations of the class are spread over two sources: BaseTurnLogic.cpp (the machine, its
// timers, pad routing and snapshot) and BaseTurnLogicRules.cpp (wind, crates, sudden death,
// the end of a turn, black holes, the default weapon).
//
// Snapshot block (80 bytes, little-endian): main state 0, sub-state 4, damage step 8, last
// tick time 12, 0 16, wind 20 (f32), round time 24 (f32 ms), turn damage A 28 and B 32, turn
// timer 36, pad player 40, current Vunk 44, dying Vunk 48 (i32), turn number 52, end-of-turn
// phase 56, idle time 60, idle speech time 64, input set mask 68 (u16), input keep mask 70
// (u16), analogue keep mask 72 (u16), 0 74 (u16), flags 76; then the task's paused byte.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/TurnLogic/BoolSet.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class RandomSound;
class SoundInstance;
class Vunk;

class BaseTurnLogic : public BaseManager {
  ZEL_DECLARE_CLASS(BaseTurnLogic, XEntityClass)

 public:
  enum MainState : uint32_t {
    kStateNone = 0,
    kStateInitialised = 1,
    kStateMatchStart = 2,
    kStateTeleportIn = 3,
    kStatePreTurn = 4,
    kStateHotSeat = 5,
    kStateInTurn = 6,
    kStateTargeting = 7,
    kStateWeaponFired = 8,
    kStateRetreatTime = 9,
    kStateApplyingWeapon = 10,
    kStateEndingTurn = 11,
    kStateReplay = 12,
    kStatePostTurnCards = 13,
    kStatePostTurn = 14,
    kStateTurnHandingOver = 15,
    kStateRoundOver = 16,
    kStateMatchOver = 17,
    kStateSelectHand = 18,
    kStateAsyncObserve = 19,
  };
  // Bits of the turn's flags.
  enum Flag : uint32_t {
    kFlagWeaponPanelOpen = 0,
    kFlagRetreatMoved = 1,    // the Vunk moved in the retreat time: the camera follows it
    kFlagHelloSaid = 2,       // the 10-second idle speech
    kFlagTimeWarningSaid = 3, // the 15-second turn-time warning
    kFlagIdleHintShown = 4,   // the 2-second idle hint
    kFlagSuddenDeath = 5,
    kFlagGoTargeting = 6,     // to Targeting at the next InTurn tick
    kFlagRecordingShot = 7,
    kFlagGoldenDonkeySelected = 8,
    kFlagGoldenDonkeyUsed = 9,
  };
  // Sub-states of the end of a turn.
  enum EndingSubState : uint32_t {
    kEndingWaitIdle = 3,
    kEndingWaitWater = 4,
    kEndingDamage = 5,
    kEndingBlackHoles = 6,
    kEndingPhaseDone = 10,
  };
  // Steps of the damage-and-death machine.
  enum DamageStep : uint32_t { kDamageWait = 3, kDamageApply = 5, kDamageDeath = 7 };
  static constexpr uint32_t kBlockSize = 80;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  static constexpr uint32_t kCrateWeapon = 0, kCrateUtility = 1, kCrateHealth = 2, kNoCrate = 5;
  static constexpr uint32_t kMaxCratesPerDrop = 20;
  // Drop sites: tries per crate, the spacing of two crates and how many sites it is kept from.
  static constexpr uint32_t kSiteTries = 10;
  static constexpr float kCrateSpacing = 18.0f;
  static constexpr uint32_t kSpacedSites = 16;
  // Ticks each black hole is shown for at the end of a turn.
  static constexpr uint32_t kBlackHoleTicks = 50;
  static constexpr float kSuddenDeathWaterRise = 10.0f;
  static constexpr const char* kSuddenDeathSchemeName = "FEText.SuddenDeath";
  // The pad's analogue byte of the weapon chosen on the panel: 0-47 a weapon, 48 close.
  static constexpr uint32_t kPanelChoiceByte = 17;
  static constexpr uint32_t kPanelClose = 48;
  // The text keys of the broadcasts these states show.
  static constexpr const char* kTheirTurnTextKey = "FeText.TheirTurn";
  static constexpr const char* kTeleportInTextKey = "Comm.TeleportIn.1";
  // The text keys the turn logic looks up (the data test of the string tables checks them).
  static void CollectTextKeys(std::vector<std::string>& keys) {
    keys.emplace_back(kTheirTurnTextKey);
    keys.emplace_back(kTeleportInTextKey);
  }

  // What the turn logic asks of the application above the match: whether a world point is on
  // screen (false without it) and the game flow's return to the front end.
  struct AppHooks {
    bool (*isOnScreen)(const XVector3& world);
    void (*returnToFrontEnd)();
  };
  static void SetAppHooks(const AppHooks& hooks) { s_Hooks = hooks; }
  // The game flow's return to the front end (nothing without the application).
  static void ReturnToFrontEnd() {
    if (s_Hooks.returnToFrontEnd) s_Hooks.returnToFrontEnd();
  }

  BaseTurnLogic();
  ~BaseTurnLogic() override;

  // Null outside a match.
  static BaseTurnLogic* GetInstance() { return s_Instance; }

  // --- Task operations ----------------------------------------------------------------------
  // Runs the update of the main state; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) override;
  // The black hole being resolved is forgotten: its state is not in the block.
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // --- Operations the match and the tutorials replace -----------------------------------------
  virtual void ResetMatchClock();
  virtual void SetAmmo(uint32_t team, uint32_t weapon, int32_t count);
  virtual void AddAmmo(uint32_t team, uint32_t weapon, int32_t count);
  virtual void UseAmmo(uint32_t team, uint32_t weapon, int32_t count);
  virtual void UseGoldenDonkey();
  // The network game is being torn down.
  virtual void OnNetworkGameEnded();
  virtual void RecordGirder(float x, float y, uint8_t shape);
  virtual void RecordBoomerangShape(float x, float y, uint8_t shape);
  // --- The late specials' calls
  // A black hole took the current Vunk before it acted: the turn goes on to the next team.
  virtual void PassTurnOn();
  // The Boggy B hovers beside the target marker: the turn goes to targeting.
  void MarkBoggyBHovering() { m_Flags.Set(kFlagGoTargeting); }
  // --- End of the late specials' calls
  // Milliseconds.
  virtual float GetMatchClock();
  // -1 unlimited.
  virtual int32_t GetAmmo(uint32_t team, uint32_t weapon);
  virtual bool GetJetPackFuelOverride(float& fuel);
  virtual bool IsGoldenDonkeySelected();
  virtual bool WasGoldenDonkeyUsed();
  virtual bool IsGoldenDonkeyCharged(double* fraction);
  // Buttons through the keep mask and forced on by the set mask, clicked bits through the
  // keep mask, analogue bytes outside the analogue keep mask to 0; bytes 16 and 17 always
  // cleared (17 to 255, no weapon chosen).
  virtual void ApplyInputMask(PadState& pad);
  virtual bool WasTurnRestarted();

  virtual void StartMain_MatchStart();
  virtual void StartMain_PreTurn();
  virtual void StartMain_HotSeat();
  virtual void StartMain_InTurn();
  virtual void StartMain_Targeting();
  virtual void StartMain_WeaponFired();
  virtual void StartMain_RetreatTime();
  virtual void StartMain_ApplyingWeapon();
  virtual void StartMain_EndingTurn();
  virtual void StartMain_Replay();
  virtual void StartMain_PostTurnCards();
  virtual void StartMain_PostTurn();
  virtual void StartMain_TurnHandingOver();
  virtual void StartMain_RoundOver();
  virtual void StartMain_MatchOver();
  virtual void RestartDamagePhase();
  virtual void StartMain_SelectHand();
  virtual void StartMain_AsyncObserve();
  virtual void StartMain_TeleportIn();

  virtual void UpdateMain_Initialised(uint32_t timeMs);
  virtual void UpdateMain_MatchStart(uint32_t timeMs);
  virtual void UpdateMain_PreTurn(uint32_t timeMs);
  virtual void UpdateMain_HotSeat(uint32_t timeMs);
  virtual void UpdateMain_InTurn(uint32_t timeMs);
  virtual void UpdateMain_Targeting(uint32_t timeMs);
  virtual void UpdateMain_WeaponFired(uint32_t timeMs);
  virtual void UpdateMain_RetreatTime(uint32_t timeMs);
  virtual void UpdateMain_ApplyingWeapon(uint32_t timeMs);
  virtual void UpdateMain_EndingTurn(uint32_t timeMs);
  virtual void UpdateMain_Replay(uint32_t timeMs);
  virtual void UpdateMain_PostTurnCards(uint32_t timeMs);
  virtual void UpdateMain_PostTurn(uint32_t timeMs);
  virtual void UpdateMain_TurnHandingOver(uint32_t timeMs);
  virtual void UpdateMain_RoundOver(uint32_t timeMs);
  virtual void UpdateMain_MatchOver(uint32_t timeMs);
  virtual void UpdateMain_SelectHand(uint32_t timeMs);
  virtual void UpdateMain_AsyncObserve(uint32_t timeMs);
  // Ends the turn when it must end: the Vunk can no longer act, is lost or the time is up;
  // a Vunk asking for the retreat time gets it.
  virtual void CheckEndOfTurn();
  virtual void UpdateMain_TeleportIn(uint32_t timeMs);
  virtual void UpdateDamageAndDeaths();
  // True when every black hole is done.
  virtual bool StartNextBlackHole();
  virtual bool UpdateBlackHole();
  virtual void UpdateTimers();
  virtual bool IsMatchContinuing();
  virtual void SelectDefaultWeapon();

  // --- Queries and commands of other parts ------------------------------------------------------
  uint32_t GetMainState() const { return m_MainState; }
  uint32_t GetSubState() const { return m_SubState; }
  uint32_t GetDamageStep() const { return m_DamageStep; }
  uint32_t GetFlags() const { return m_Flags.GetWord(); }
  bool IsFlagSet(uint32_t bit) const { return m_Flags.IsSet(bit); }
  bool IsWeaponPanelOpen() const { return m_Flags.IsSet(kFlagWeaponPanelOpen); }
  float GetWindSpeed() const { return m_WindSpeed; }
  void SetWindSpeed(float wind) { m_WindSpeed = wind; }
  float GetRoundTime() const { return m_RoundTime; }
  void SetRoundTime(float ms) { m_RoundTime = ms; }
  uint32_t GetTurnNumber() const { return m_TurnNumber; }
  // A recorded level's turn counter and sudden-death flag put back.
  void SetTurnNumber(uint32_t turn) { m_TurnNumber = turn; }
  void SetSuddenDeathFlag(bool on) { on ? m_Flags.Set(kFlagSuddenDeath) : m_Flags.Unset(kFlagSuddenDeath); }
  uint32_t GetTurnTimer() const { return m_TurnTimer; }
  uint32_t GetPadPlayer() const { return m_PadPlayer; }
  uint32_t GetCurrentVunkIndex() const { return m_CurrentVunk; }
  int32_t GetDyingVunk() const { return m_DyingVunk; }
  uint32_t GetEndTurnPhase() const { return m_EndTurnPhase; }
  uint32_t GetIdleTime() const { return m_IdleTime; }
  uint32_t GetIdleSpeechTime() const { return m_IdleSpeechTime; }
  uint32_t GetLastTickTime() const { return m_LastTickTime; }
  // The turn timer from seconds (clamped to 0 ... 4,294,967,295 ms, a value that is not
  // finite counting as 0); the round clock rounded down to a whole second.
  void SetTurnTime(float seconds);
  // The turn timer in seconds plus 1 (the number the HUD shows).
  float GetTurnTimeSeconds() const;
  bool IsTurnTimeUp() const { return m_TurnTimer == 0; }
  // The camera on the current Vunk (not the phantom, not teleporting or striking), following
  // it, and at once when resume.
  void FocusCameraOnCurrentVunk(bool resume);
  void OpenWeaponPanel();
  void CloseWeaponPanel();
  bool CanOpenWeaponPanel() const;
  // True when no activity is pending.
  bool IsActivityIdle() const;
  // Damage of the turn: the first kind (to enemies) when kind, else the second.
  void AddTurnDamage(uint32_t amount, bool kind);
  void AddDamageToEnemies(int32_t amount) { AddTurnDamage(static_cast<uint32_t>(amount), true); }
  void AddDamageToFriends(int32_t amount) { AddTurnDamage(static_cast<uint32_t>(amount), false); }
  int32_t GetDamageToEnemies() const { return static_cast<int32_t>(m_TurnDamageA); }
  int32_t GetDamageToFriends() const { return static_cast<int32_t>(m_TurnDamageB); }
  void SetCurrentVunk(uint32_t index, bool follow);
  void SelectWeaponIfUsable(uint32_t weapon);
  // The current Vunk's weapon, -1 without a Vunk manager.
  int32_t GetCurrentWeapon() const;
  void SetInputMaskBit(uint32_t bit, bool on);
  // The input mask as the Vunks' pads see it (the virtual mask of the class).
  void FilterPadInput(PadState& pad) { ApplyInputMask(pad); }
  const PadState& GetPad() const { return m_Pad; }
  const PadState& GetCombinedPad() const { return m_CombinedPad; }

  // --- Rules --------------------------------------------------------------------------------------
  // 0 weapon, 1 utility, 2 health or 5 none, by the scheme's percentages.
  uint32_t DetermineCrateContentsType();
  // At most 20 crates at spaced sites by parachute; the crates dropped.
  uint32_t DropCrates(uint32_t count);
  // The sites of a drop of count crates (at most kMaxCratesPerDrop; the count kept is returned)
  // from up to kSiteTries searches each, kept apart; (-1, -1, -1) where none was accepted.
  using DropSiteSearch = bool (*)(void* context, float& x, float& groundY, float& startY);
  static uint32_t PickDropSites(uint32_t count, DropSiteSearch search, void* context, XVector3* sites);
  uint32_t AddRandomCrates(uint32_t count, const XVector3* sites, const uint8_t* parachutes);
  uint32_t AddCratesOfTypes(uint32_t count, const uint32_t* types, const uint32_t* contents, const XVector3* sites,
                            const uint8_t* parachutes);
  void StartSuddenDeath();
  int32_t GetResolvingBlackHole() const { return m_BlackHoleIndex; }

  // The creature's utility hooks.
  // Whether the team may go on using utility id with value left (the jet pack's fuel);
  // answers what the case sets (true unless told).
  bool CheckUtility(uint32_t team, int32_t id, float value) const {
    (void)team;
    (void)id;
    (void)value;
    return m_UtilityCheck != 0;
  }
  uint8_t m_UtilityCheck = 1;
  // End of the creature's utility hooks.

 private:
  static inline BaseTurnLogic* s_Instance = nullptr;

 protected:
  void SetState(uint32_t mainState, uint32_t subState) {
    m_MainState = mainState;
    m_SubState = subState;
  }
  void SetSubState(uint32_t subState) { m_SubState = subState; }
  // The current Vunk of the Vunk manager (null without one).
  static Vunk* CurrentVunk();
  static uint32_t LogicType();
  // The end-of-turn steps after the first damage pass, by the end-of-turn phase.
  void UpdateEndTurnPhase();
  // Plays a sound of the "Misc" set once.
  void PlayMiscSound(uint32_t index);
  void ResetBlackHoleState();
  // The HUD elements shown or hidden (nothing without a HUD); the movement controls as the
  // active pad's input method asks.
  static void ShowHudElements(std::initializer_list<uint32_t> elements);
  static void HideHudElements(std::initializer_list<uint32_t> elements);
  // The movement controls as the active pad's input method asks (the direction pad only when
  // wanted), or none.
  static void ShowMovementControls(bool withDpad = true);
  static void HideMovementControls();
  // The hand-over's set-up of the current Vunk's turn: Vunk currentVunk made current, the
  // active pad of its team, the held weapon set up for the current weapon.
  void SetUpTurnVunk();
  // The start of the turn from the hot seat: the recorded pads cleared, the turn time set,
  // flag 6 for a weapon that needs a target, InTurn entered and run in the same tick.
  void GoFromHotSeat(uint32_t timeMs);
  // What a derived turn logic changes of the pad routing: whether the crate display answers the
  // pad, whether the weapon-panel button counts in this state (not in a card game's hot seat),
  // and the input flags the weapon manager and the statistics manager are given (the weapon
  // manager the objects' flags, the statistics manager the caller's, blocked).
  virtual bool AllowsCrateDisplay() const { return true; }
  virtual bool IgnoresPanelButton() const;
  virtual uint32_t WeaponInputFlags(uint32_t callerFlags, uint32_t objectFlags) const {
    (void)callerFlags;
    return objectFlags;
  }
  virtual uint32_t StatsInputFlags(uint32_t callerFlags) const;
  // Whether a moved Vunk that left the screen stops the camera's panning in the turn.
  virtual bool StopsPanningForMovedVunk() const { return true; }
  // The retreat seconds of the current weapon (5 for the weapons left behind, else the
  // scheme's), and the retreat begun with a time: the timer set, the Vunk's moves forgotten,
  // its aim ended (unless it holds the rope).
  float RetreatSeconds() const;
  void BeginRetreat(float seconds);

  static inline AppHooks s_Hooks = {nullptr, nullptr};

  // --- The snapshot block -------------------------------------------------------------------------
  uint32_t m_MainState;
  uint32_t m_SubState;
  uint32_t m_DamageStep;
  uint32_t m_LastTickTime;
  float m_WindSpeed;
  float m_RoundTime;  // ms
  uint32_t m_TurnDamageA;
  uint32_t m_TurnDamageB;
  uint32_t m_TurnTimer;  // ms
  uint32_t m_PadPlayer;
  uint32_t m_CurrentVunk;
  int32_t m_DyingVunk;
  uint32_t m_TurnNumber;
  uint32_t m_EndTurnPhase;
  uint32_t m_IdleTime;
  uint32_t m_IdleSpeechTime;
  uint16_t m_InputSetMask;
  uint16_t m_InputKeepMask;
  uint16_t m_AnalogueKeepMask;
  BoolSet m_Flags;

  // --- Outside the snapshot ---------------------------------------------------------------------
  PadState m_Pad;
  PadState m_CombinedPad;
  PadState m_PlayerPads[4];
  ZelPtr<RandomSound> m_Crowd;
  ZelPtr<SoundInstance> m_OneShot;
  uint32_t m_RoundOverStart;
  // The black hole being resolved at the end of a turn (-1 none), the one current (-1 none),
  // the ticks it has been shown and whether its resolution has started. Reset whenever a
  // resolution starts and after a restore, so that every peer and replay shows the same.
  int32_t m_BlackHoleIndex;
  int32_t m_CurrentBlackHole;
  uint32_t m_BlackHoleTicks;
  bool m_BlackHoleStarted;
};
