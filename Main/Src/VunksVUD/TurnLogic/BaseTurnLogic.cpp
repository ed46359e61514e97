/*
 * Runs a match's turns as a state machine. LogicUpdate calls the update of m_MainState on each
 * tick; the StartMain methods enter a state and the UpdateMain methods decide when to leave it,
 * with m_SubState counting steps inside it. A usual turn goes from handing over through pre-turn
 * and hot seat to the turn itself, then weapon fired, retreat, ending and post-turn. InputUpdate
 * reads the pads and decides what reaches the weapons and Vunks. The turn and retreat share one
 * timer, m_TurnTimer, so a state that checks it needs it set beforehand.
 */
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/TutorialScript.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/RandomSound.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"

ZEL_CLASS_RECORD(BaseTurnLogic, "BaseTurnLogic", CLSID_BaseTurnLogic, &g_VunksVUDUnit, 0);
XEntityClass BaseTurnLogic::s_Class(&s_BaseTurnLogic_Record, BaseManager::StaticClass(), &ZelFactory<BaseTurnLogic>);

namespace {

// Speech lines and "Misc" sounds of the turn.
constexpr uint32_t kSpeechComeOnThen = 7, kSpeechHello = 19, kSpeechHmm = 20, kSpeechHurry = 21,
                   kSpeechOrders = 38, kSpeechYesSir = 55;
constexpr uint32_t kSoundCrowd1 = 8, kSoundCrowd2 = 9, kSoundFeHighlight = 88, kSoundTwang3 = 62;
// Pad bits the turn reads: clicked 0 labels, 1 crate contents, 2 weapon panel, 4 target; newly
// pressed 3 fuse and 30 the fuse from analogue byte 6; held 11 the camera drag.
constexpr uint32_t kPadLabels = 0x1, kPadCrates = 0x2, kPadPanel = 0x4, kPadFuse = 0x8, kPadTarget = 0x10,
                   kPadCameraDrag = 0x800, kPadFuseValue = 0x40000000;
constexpr uint32_t kFuseValueByte = 6;
// Retreat seconds of the weapons left behind: Dynamite, Mine, SentryGun and Electromagnet.
constexpr float kLeftBehindRetreat = 5.0f;
// The fourth state of the held rope, in which its button is not shown.
constexpr int32_t kRopeHiddenButtonState = 3;
// The pieces of a new bridge.
constexpr uint32_t kBridgeKitPieces = 5;

// Null when a link of the chain is missing; the callers then use 0 for the scheme's times.
SchemeData* Scheme() {
  CommonGameData* common = CommonGameData::GetInstance();
  GameData* game = common ? common->GetGameData() : nullptr;
  return game ? game->GetScheme() : nullptr;
}

Camera* GetCamera() {
  CameraMan* cameras = CameraMan::GetInstance();
  return cameras ? cameras->GetCamera() : nullptr;
}

void ShowHud(std::initializer_list<uint32_t> elements) {
  if (HudMan* hud = HudMan::GetInstance())
    for (uint32_t e : elements) hud->ShowElement(e);
}
void HideHud(std::initializer_list<uint32_t> elements) {
  if (HudMan* hud = HudMan::GetInstance())
    for (uint32_t e : elements) hud->HideElement(e);
}
void ShowHudIf(uint32_t element, bool shown) { shown ? ShowHud({element}) : HideHud({element}); }

void ShowMoveControls(bool withDpad = true) {
  // The input method of the active pad decides which touch controls are wanted; withDpad can take
  // the D-pad away but not force it on.
  const uint32_t pad = CommonGameData::GetInstance() ? CommonGameData::GetInstance()->GetActivePad() : 0;
  if (HudMan* hud = HudMan::GetInstance())
    hud->SetMoveControlsShown(withDpad && CommonGameData::InputMethodShowsHudDpad(pad),
                              CommonGameData::InputMethodShowsHudButtons(pad));
}

void HideTargetMarkers() {
  if (TargetMan* targets = TargetMan::GetInstance()) targets->HideMarkers();
}

// Teleporting (0x800, and the second form past its start) or striking with lightning past its
// start: the weapon panel stays shut and the camera leaves the Vunk alone.
bool IsAway(const Vunk& v) {
  const uint32_t state = v.GetState();
  return state == Vunk::kStateTeleporting || (state == Vunk::kStateTeleporting2 && v.GetPhase() > 1) ||
         (state == Vunk::kStateLightningStrike && v.GetPhase() > 1);
}

bool IsLocalTurn() { return CommonGameData::IsLocalTurn(); }

// Milliseconds of a time in seconds from a scheme file or a session's set-up, within what a
// u32 holds; a negative time or one that is not finite counts as 0.
uint32_t SecondsToMs(float seconds, const char* what) {
  const float ms = seconds * 1000.0f;
  // The range is tested before the cast because converting a float that does not fit a uint32_t is
  // undefined in C++. A time of 15.5 gives 15500; -10 gives 0.
  if (!std::isfinite(ms) || ms < 0.0f) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BaseTurnLogic: %s of %g s counts as 0\n", what, static_cast<double>(seconds));
    return 0;
  }
  // 4294967296 is 2 to the power 32, which a float holds exactly, so this catches the first value
  // that no longer fits.
  if (ms >= 4294967296.0f) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BaseTurnLogic: %s of %g s is held at 4294967295 ms\n", what,
                static_cast<double>(seconds));
    return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(ms);
}

float SchemeTurnTime() {
  const SchemeData* scheme = Scheme();
  return scheme ? scheme->GetTurnTime() : 0.0f;
}
}  // namespace

BaseTurnLogic::BaseTurnLogic()
    : m_MainState(kStateNone),
      m_SubState(0),
      m_DamageStep(0),
      m_LastTickTime(0),
      m_WindSpeed(0.0f),
      m_RoundTime(300000.0f),
      m_TurnDamageA(0),
      m_TurnDamageB(0),
      m_TurnTimer(0),
      m_PadPlayer(0),
      m_CurrentVunk(0),
      m_DyingVunk(-1),
      m_TurnNumber(0),
      m_EndTurnPhase(0),
      m_IdleTime(0),
      m_IdleSpeechTime(0),
      m_InputSetMask(0),
      m_InputKeepMask(0xFFFF),
      m_AnalogueKeepMask(0xFFFF),
      m_RoundOverStart(0) {
  PadState::Clear(m_Pad);
  PadState::Clear(m_CombinedPad);
  for (PadState& p : m_PlayerPads) PadState::Clear(p);
  ResetBlackHoleState();
  s_Instance = this;
}

BaseTurnLogic::~BaseTurnLogic() {
  // Clears the instance only if it is still this object, so destroying an older turn logic after a
  // newer one was made leaves the newer one registered.
  if (s_Instance == this) s_Instance = nullptr;
}

void BaseTurnLogic::Initialize() {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_TargetMan);
  if (obj) {
    // The factory hands back the base interface, and the static casts check nothing at run time:
    // the class id above has to belong to a TargetMan.
    ZelPtr<TargetMan> targets(static_cast<TargetMan*>(static_cast<IXSerializable*>(obj)));
    targets->Initialize();
    targets->PostInitialize();
    if (TaskMan* man = TaskMan::GetInstance()) man->AddChild(this, targets.Get());
  } else {
    ZelLogText(kZelLogUnit, kZelLogWarning, "BaseTurnLogic: the target markers are not available\n");
  }
  SetState(kStateInitialised, 0);
  if (Camera* camera = GetCamera()) camera->SetMode(1);
  m_TurnTimer = 0;
  // Replaces the constructor's 300000 ms. In the modes that count down, UpdateTimers then holds
  // the round clock at 0 until something sets it.
  m_RoundTime = 0.0f;
  const int32_t crowd[2] = {kSoundCrowd1, kSoundCrowd2};
  const int32_t banks[2] = {0, 0};
  RandomSound* sound = nullptr;
  // A failed creation leaves m_Crowd empty, which StartMain_MatchOver tests before playing.
  if (RandomSound::Create(&sound, 2, crowd, banks, false, nullptr) >= 0) m_Crowd.Attach(sound);
  m_PadPlayer = 0;
  if (PlayerMan* players = PlayerMan::GetInstance()) players->SetCurrentPlayer(0);
  m_InputSetMask = 0;
  m_InputKeepMask = 0xFFFF;
  m_AnalogueKeepMask = 0xFFFF;
  ResetBlackHoleState();
}

// The observed opponent's turn message stays up until it is closed: it goes with its match.
void BaseTurnLogic::CleanUp() {
  if (Q7_BroadcastPopup* banner = Q7_BroadcastPopup::GetInstance()) banner->ResetDisplayTime();
}
void BaseTurnLogic::CustomSnapshot() {}
void BaseTurnLogic::CustomRestore() {}
uint32_t BaseTurnLogic::GetDataSize() { return kDataSize; }

Vunk* BaseTurnLogic::CurrentVunk() {
  VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

uint32_t BaseTurnLogic::LogicType() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  // Without game data the match counts as an ordinary turn game, so the callers need no null case.
  return game ? static_cast<uint32_t>(game->GetLogicType()) : kLogicTypeTurn;
}

void BaseTurnLogic::PlayMiscSound(uint32_t index) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  SoundInstance* sound = nullptr;
  if (!audio || audio->CreateSound(audio->FindBank("Misc"), BaseSound::GetMiscSoundName(index), &sound) < 0 || !sound)
    return;
  // The member holds the sound beyond this call; there is one slot, so the next sound takes the
  // place of the last.
  m_OneShot.Attach(sound);
  sound->Play();
}

// --- Dispatch -------------------------------------------------------------------------------------

uint32_t BaseTurnLogic::LogicUpdate(uint32_t timeMs) {
  m_LastTickTime = timeMs;
  // An update that enters another state normally leaves that state's first update to the next
  // tick. GoFromHotSeat is the exception: it runs the turn's update directly.
  switch (m_MainState) {
    case kStateInitialised: UpdateMain_Initialised(timeMs); break;
    case kStateMatchStart: UpdateMain_MatchStart(timeMs); break;
    case kStateTeleportIn: UpdateMain_TeleportIn(timeMs); break;
    case kStatePreTurn: UpdateMain_PreTurn(timeMs); break;
    case kStateHotSeat: UpdateMain_HotSeat(timeMs); break;
    case kStateInTurn: UpdateMain_InTurn(timeMs); break;
    case kStateTargeting: UpdateMain_Targeting(timeMs); break;
    case kStateWeaponFired: UpdateMain_WeaponFired(timeMs); break;
    case kStateRetreatTime: UpdateMain_RetreatTime(timeMs); break;
    case kStateApplyingWeapon: UpdateMain_ApplyingWeapon(timeMs); break;
    case kStateEndingTurn: UpdateMain_EndingTurn(timeMs); break;
    case kStateReplay: UpdateMain_Replay(timeMs); break;
    case kStatePostTurnCards: UpdateMain_PostTurnCards(timeMs); break;
    case kStatePostTurn: UpdateMain_PostTurn(timeMs); break;
    case kStateTurnHandingOver: UpdateMain_TurnHandingOver(timeMs); break;
    case kStateRoundOver: UpdateMain_RoundOver(timeMs); break;
    case kStateMatchOver: UpdateMain_MatchOver(timeMs); break;
    case kStateSelectHand: UpdateMain_SelectHand(timeMs); break;
    case kStateAsyncObserve: UpdateMain_AsyncObserve(timeMs); break;
    default: break;  // none, or a state no turn logic has: nothing runs
  }
  return 20;
}

// --- Operations the match and the tutorials replace --------------------------------------------------

void BaseTurnLogic::ResetMatchClock() {}
// The base keeps no ammunition: what is set, added or used is dropped here, and GetAmmo answers 0
// until a derived logic replaces them.
void BaseTurnLogic::SetAmmo(uint32_t, uint32_t, int32_t) {}
void BaseTurnLogic::AddAmmo(uint32_t, uint32_t, int32_t) {}
void BaseTurnLogic::UseAmmo(uint32_t, uint32_t, int32_t) {}
void BaseTurnLogic::UseGoldenDonkey() {}
void BaseTurnLogic::OnNetworkGameEnded() {}
void BaseTurnLogic::RecordGirder(float, float, uint8_t) {}
void BaseTurnLogic::RecordBoomerangShape(float, float, uint8_t) {}
void BaseTurnLogic::PassTurnOn() {}
float BaseTurnLogic::GetMatchClock() { return 0.0f; }
int32_t BaseTurnLogic::GetAmmo(uint32_t, uint32_t) { return 0; }
bool BaseTurnLogic::GetJetPackFuelOverride(float&) { return false; }
bool BaseTurnLogic::IsGoldenDonkeySelected() { return false; }
bool BaseTurnLogic::WasGoldenDonkeyUsed() { return false; }
bool BaseTurnLogic::IsGoldenDonkeyCharged(double*) { return false; }
bool BaseTurnLogic::WasTurnRestarted() { return false; }
bool BaseTurnLogic::IsMatchContinuing() { return false; }

void BaseTurnLogic::ApplyInputMask(PadState& pad) {
  // Keep is applied before set, so a forced button wins over a blocked one: with keep 0xFFFE and
  // set 0x0001, bit 0 of the player is dropped and then always down. The masks have 16 bits, so
  // higher bits of down and released are cleared too. Forced bits are not added to released.
  pad.down = (pad.down & m_InputKeepMask) | m_InputSetMask;
  pad.released &= m_InputKeepMask;
  for (uint32_t i = 0; i < 16; ++i)
    if (!((m_AnalogueKeepMask >> i) & 1u)) pad.analogue[i] = 0;
  // Bytes 16 and 17 never pass; 17 is the panel's weapon choice, whose "none" is 255 (0 would
  // choose the Bazooka).
  pad.analogue[16] = 0;
  pad.analogue[17] = 255;
}

// --- Entries -------------------------------------------------------------------------------------------

void BaseTurnLogic::StartMain_MatchStart() {
  SetState(kStateMatchStart, 0);
  HudMan* hud = HudMan::GetInstance();
  const VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; hud && vunks && i < vunks->GetNumVunks(); ++i)
    if (const Vunk* v = vunks->GetVunk(i)) hud->ShowVunkElement(9, vunks->GetVunkSlot(v));
}

void BaseTurnLogic::StartMain_PreTurn() {
  PadState::Clear(m_Pad);
  if (Camera* camera = GetCamera()) camera->StopPanning();
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->SetCurrentHurt(false);
  const CommonGameData* common = CommonGameData::GetInstance();
  const float wind = common ? common->GetWindOption() : -10.0f;
  // An option strictly between -1 and 1 fixes the wind. Everything else, including exactly 1 or -1
  // and the -10 used without game data, draws it at random: a draw of 0.75 gives 2 * 0.75 - 1 =
  // 0.5.
  if (wind > -1.0f && wind < 1.0f)
    m_WindSpeed = wind;
  else
    m_WindSpeed = 2.0f * ZelRandFloat("BaseTurnLogic::StartMain_PreTurn -- fWindSpeed") - 1.0f;
  ++m_TurnNumber;
  // Sub-state 3 makes UpdateMain_PreTurn wait until no activity is left before it opens the hot
  // seat.
  SetState(kStatePreTurn, 3);
  HideHud({2});
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->StopBurningFlames();
  if (StatsMan* stats = StatsMan::GetInstance()) stats->ResetTurnStats();
}

void BaseTurnLogic::StartMain_HotSeat() {
  if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) {
    // A hand-over still running is ended before the hot seat is rebuilt from the teams.
    if (hotSeat->IsHandOverActive()) hotSeat->EndHandOver();
    if (hotSeat->IsResetRequested()) hotSeat->ResetFromTeams();
  }
  // These flags describe one turn's shot and weapon use; left set, they would carry over into the
  // next player's turn.
  for (uint32_t f : {kFlagRecordingShot, kFlagGoldenDonkeySelected, kFlagGoldenDonkeyUsed}) m_Flags.Unset(f);
  SetState(kStateHotSeat, 3);
  const SchemeData* scheme = Scheme();
  // Sub-state 3 makes UpdateMain_HotSeat move on at its next run, where GoFromHotSeat replaces
  // this time with the turn time.
  SetTurnTime(scheme ? scheme->GetHotSeatTime() : 0.0f);
  if (Vunk* v = CurrentVunk()) v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagMoved);
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->ResetWeaponOptions();
  SelectDefaultWeapon();
  ShowHud({2, 7, 1, 5});
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowAll();
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->ResetIdleLooks();
}

// Does not set the turn timer, because the turn is also resumed from here after a weapon's damage,
// with the time that was left. Callers that begin a fresh turn, GoFromHotSeat and OpenWeaponPanel,
// set it themselves.
void BaseTurnLogic::StartMain_InTurn() {
  SetState(kStateInTurn, 0);
  FocusCameraOnCurrentVunk(false);
  if (Vunk* v = CurrentVunk()) {
    const uint32_t lines[2] = {kSpeechOrders, kSpeechYesSir};
    v->PlayRandomSound(lines, 2, -1, false);
  }
  m_IdleTime = 0;
  // A random idle time, scaled by the turn time, after which the Vunk hums. UpdateMain_InTurn sets
  // it to 0 once used, and 0 means no hum is due.
  m_IdleSpeechTime = ZelRandRange(SecondsToMs(SchemeTurnTime(), "the turn time"),
                                  "BaseTurnLogic::StartMain_InTurn -- m_VunkHmmmSpeechTime");
  for (uint32_t f : {kFlagHelloSaid, kFlagTimeWarningSaid, kFlagIdleHintShown}) m_Flags.Unset(f);
  ShowHud({12, 21});
}

void BaseTurnLogic::StartMain_Targeting() {
  SetState(kStateTargeting, 0);
  if (TargetMan* targets = TargetMan::GetInstance()) targets->BeginTargeting();
}

void BaseTurnLogic::StartMain_WeaponFired() {
  SetState(kStateWeaponFired, 0);
  HideHud({5});
  if (Camera* camera = GetCamera()) camera->TrackMainTarget(false);
  HideHud({12, 13, 14, 15, 21, 18});
}

void BaseTurnLogic::StartMain_RetreatTime() {
  SetState(kStateRetreatTime, 0);
  BeginRetreat(RetreatSeconds());
}

// Four weapons that are put down get a fixed 5 seconds; the others take the scheme's time. Without
// a scheme the answer is 0, and a zero timer ends the turn at the next check.
float BaseTurnLogic::RetreatSeconds() const {
  const SchemeData* scheme = Scheme();
  const int32_t weapon = GetCurrentWeapon();
  if (weapon == kWeaponDynamite || weapon == kWeaponMine || weapon == kWeaponSentryGun || weapon == kWeaponElectromagnet)
    return kLeftBehindRetreat;
  return scheme ? scheme->GetRetreatTime() : 0.0f;
}

void BaseTurnLogic::BeginRetreat(float seconds) {
  // The retreat reuses the turn timer, so whatever was left of the turn is lost here.
  SetTurnTime(seconds);
  m_Flags.Unset(kFlagRetreatMoved);
  if (Vunk* v = CurrentVunk()) {
    // A move made before the shot must not count: the camera follows in the retreat once
    // UpdateMain_RetreatTime sees this flag raised again.
    v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagMoved);
    // A Vunk on the rope is left as it is; in the other cases aiming ends with the shot.
    if (v->GetUtility() != kWeaponRope) v->EndAiming();
  }
}

void BaseTurnLogic::StartMain_ApplyingWeapon() {
  // Puts m_DamageStep back to its first step; setting just the sub-state would let the damage pass
  // resume where an earlier one stopped.
  RestartDamagePhase();
  SetState(kStateApplyingWeapon, kEndingDamage);
  HideTargetMarkers();
  HideHud({12, 13, 14, 15, 21, 18});
}

void BaseTurnLogic::StartMain_EndingTurn() {
  if (Camera* camera = GetCamera()) camera->TrackMainTarget(false);
  HideTargetMarkers();
  // With a targeted weapon, closing the panel raises kFlagGoTargeting even now. GoFromHotSeat
  // assigns that flag afresh, so it does not decide how the next turn starts.
  CloseWeaponPanel();
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (weapons) weapons->ResumeBurningFlames();
  SetState(kStateEndingTurn, kEndingWaitIdle);
  if (Vunk* v = CurrentVunk()) v->TurnTimedOut();
  HideHud({2, 12, 13, 14, 15, 21, 18, 17});
  if (HudMan* hud = HudMan::GetInstance()) hud->SetMoveControlsShown(false, false);
  if (weapons) weapons->EndBoggyBTurn();
}

void BaseTurnLogic::StartMain_Replay() { SetState(kStateReplay, 0); }

void BaseTurnLogic::StartMain_PostTurnCards() {
  // The card state is passed through within this call: StartMain_PostTurn at once sets the next
  // state. The sub-states of UpdateMain_PostTurnCards matter when the card state is entered and
  // kept.
  SetState(kStatePostTurnCards, 18);
  StartMain_PostTurn();
}

void BaseTurnLogic::StartMain_PostTurn() {
  SetState(kStatePostTurn, 0);
  if (StatsMan* stats = StatsMan::GetInstance()) stats->EndTurn();
  m_TurnDamageA = m_TurnDamageB = 0;
  const VunkMan* vunks = VunkMan::GetInstance();
  if (HudMan* hud = HudMan::GetInstance(); hud && vunks && vunks->GetCurrentVunk())
    hud->ShowVunkElement(9, vunks->GetVunkSlot(vunks->GetCurrentVunk()));
}

void BaseTurnLogic::StartMain_TurnHandingOver() {
  SetState(kStateTurnHandingOver, 3);
  HideHud({14, 15, 18});
  SetUpTurnVunk();
}

// Makes m_CurrentVunk the acting Vunk, gives its player's pad the control and readies the held
// weapon. An index of kMaxVunks or more leaves the manager's current Vunk as it is.
void BaseTurnLogic::SetUpTurnVunk() {
  VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks) return;
  if (m_CurrentVunk < VunkMan::kMaxVunks) vunks->SetCurrentVunk(static_cast<int32_t>(m_CurrentVunk));
  Vunk* v = vunks->GetCurrentVunk();
  CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  if (v && common) {
    const uint32_t team = v->GetTeam();
    const TeamData* data = game && team < game->m_Team.GetCount() ? DataElement<TeamData>(game->m_Team, team) : nullptr;
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    // Outside an asynchronous match every team counts as local. Inside one, a missing helper
    // counts as not local.
    const bool local = !IsAsyncMatchRunning() || (helper && helper->IsTeamLocal(team));
    // Three outcomes: no team data falls back to pad 0, a local human team brings its own player
    // id, and a computer or remote team leaves the active pad unchanged.
    if (!data)
      common->SetActivePad(0);
    else if (!v->IsCPUControlled() && local)
      common->SetActivePad(data->GetPlayerID());
  }
  WeaponMan* weapons = WeaponMan::GetInstance();
  Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  // Ids from kNumCrateWeapons up just have their shots reset. Lower ids are set again with the
  // Vunk's class index, and a negative id, meaning no weapon, does nothing.
  const int32_t weapon = vunks->GetCurrentVunkWeapon();
  if (held && weapon >= static_cast<int32_t>(kNumCrateWeapons))
    held->ResetShots(false);
  else if (held && weapon >= 0 && v)
    held->SetWeapon(weapon, static_cast<int32_t>(v->GetClassIndex()));
}

void BaseTurnLogic::StartMain_RoundOver() {
  SetState(kStateRoundOver, 0);
  if (HudMan* hud = HudMan::GetInstance()) hud->HideAll();
  HideHud({13});
  m_RoundOverStart = TaskMan::CurrentGameTime();
  if (Camera* camera = GetCamera()) {
    camera->SetZoomLevel(2);
    camera->TrackMainTarget(false);
  }
  // The winners' side celebrates (unless the Zozodo Vavozu ended the match); every other
  // living Vunk in play grieves.
  const TeamLogic* teams = TeamLogic::GetInstance();
  const int32_t winner = teams ? teams->GetWinningTeam() : -1;
  // A missing TeamLogic gives a winner of -1, so celebrate is false and the loop below never uses
  // the null pointer. It also keeps a negative winner out of the unsigned cast.
  const bool celebrate = winner >= 0 && !WasGoldenDonkeyUsed();
  VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i) {
    Vunk* v = vunks->GetVunk(i);
    if (!v || !v->IsInPlay() || v->GetHealth() <= 0) continue;
    if (celebrate && teams->GetAllianceGroup(v->GetTeam()) == teams->GetAllianceGroup(static_cast<uint32_t>(winner)))
      v->StartVictoryIdle();
    else
      v->StartGriefIdle();
  }
}

void BaseTurnLogic::StartMain_MatchOver() {
  SetState(kStateMatchOver, 0);
  if (m_Crowd) m_Crowd->Play(false);
}

void BaseTurnLogic::RestartDamagePhase() {
  // Both values belong together: the sub-state selects the damage pass and the step says where in
  // it to begin.
  m_SubState = kEndingDamage;
  m_DamageStep = kDamageApply;
}

void BaseTurnLogic::StartMain_SelectHand() { SetState(kStateSelectHand, 0); }

void BaseTurnLogic::StartMain_AsyncObserve() {
  SetState(kStateAsyncObserve, 0);
  HudMan* hud = HudMan::GetInstance();
  if (!hud) return;
  hud->ShowAll();
  HideHud({1});
  ShowHud({2});
  if (Q7_BroadcastPopup* banner = Q7_BroadcastPopup::GetInstance())
    banner->AddMessage(TextMan::Localise(kTheirTurnTextKey), -1);
}

void BaseTurnLogic::StartMain_TeleportIn() {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // If the local team has already placed its Vunks the state starts at sub-state 9 with no
  // message; otherwise it starts at 8 and the player is asked to place them.
  if (helper && helper->HasLocalTeamPlaced()) {
    SetState(kStateTeleportIn, 9);
    return;
  }
  SetState(kStateTeleportIn, 8);
  if (Q7_BroadcastPopup* banner = Q7_BroadcastPopup::GetInstance())
    banner->AddMessage(TextMan::Localise(kTeleportInTextKey), -1);
}

// --- Updates ---------------------------------------------------------------------------------------------

void BaseTurnLogic::UpdateMain_Initialised(uint32_t) { StartMain_MatchStart(); }

// Chooses the first real state. A match that is not asynchronous hands over the turn at once. With
// turn owner 2, the player observes unless the local team has placed its Vunks, and the received
// placement is shown either way. For other owners it depends on placement: over, the turn is
// handed over; not over, it starts.
void BaseTurnLogic::UpdateMain_MatchStart(uint32_t) {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper || !helper->IsInAsyncMatch()) {
    StartMain_TurnHandingOver();
    return;
  }
  const XString folder = helper->MakeSnapshotFolder();
  if (helper->GetTurnOwner() == 2) {
    if (!helper->HasLocalTeamPlaced()) StartMain_AsyncObserve();
    helper->ShowReceivedPlacement();
  } else if (helper->IsPlacementOver()) {
    StartMain_TurnHandingOver();
  } else {
    StartMain_TeleportIn();
  }
}

void BaseTurnLogic::UpdateMain_TeleportIn(uint32_t) {}

void BaseTurnLogic::UpdateMain_PreTurn(uint32_t) {
  // Sub-states 1 and 2 fall through to 3 on the next tick, and 3 repeats until the activities are
  // done.
  if (m_SubState == 1 || m_SubState == 2) {
    m_SubState = 3;
  } else if (m_SubState == 3 && IsActivityIdle()) {
    StartMain_HotSeat();
  }
}

void BaseTurnLogic::UpdateMain_HotSeat(uint32_t timeMs) {
  FocusCameraOnCurrentVunk(false);
  // Each case takes one tick: 18 goes to 17, 17 to 3, and 3 starts the turn. Entering at 18
  // therefore delays the turn by two updates.
  switch (m_SubState) {
    case 3:
      GoFromHotSeat(timeMs);
      break;
    case 17: m_SubState = 3; break;
    case 18: m_SubState = 17; break;
    default: break;
  }
}

void BaseTurnLogic::GoFromHotSeat(uint32_t timeMs) {
  if (PlayerMan* players = PlayerMan::GetInstance()) players->ClearRecordedPads();
  // Has to precede UpdateMain_InTurn below, whose first step ends the turn when the timer is 0.
  SetTurnTime(SchemeTurnTime());
  const Vunk* v = CurrentVunk();
  // Targeting starts by itself for an idle Vunk of a human player that holds a targeted weapon.
  // Assign also clears a flag left from before.
  m_Flags.Assign(kFlagGoTargeting, v && WeaponHasFlag(GetCurrentWeapon(), kWeaponFlagTargeted) &&
                                       v->GetState() == Vunk::kStateIdle && !v->IsCPUControlled());
  StartMain_InTurn();
  // Run in the same tick, so a pending kFlagGoTargeting takes effect at once and the player does
  // not see a tick of plain turn first.
  UpdateMain_InTurn(timeMs);
}

void BaseTurnLogic::UpdateMain_InTurn(uint32_t) {
  CheckEndOfTurn();
  UpdateTimers();
  FocusCameraOnCurrentVunk(false);
  Vunk* v = CurrentVunk();
  Camera* camera = GetCamera();
  HudMan* hud = HudMan::GetInstance();
  const bool moved = v && (v->GetFlagsA() & Vunk::kFlagMoved);
  if (moved) {
    // The flag is consumed here, so each tick sees only movement made since the last one.
    v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagMoved);
    const XVector3 p = v->GetPosition();
    // Panning stops for a Vunk that moved out of view, unless the player is dragging the camera.
    // Without an isOnScreen hook the Vunk counts as out of view.
    if (camera && !(m_Pad.held & kPadCameraDrag) && !(s_Hooks.isOnScreen && s_Hooks.isOnScreen(p)) &&
        StopsPanningForMovedVunk())
      camera->StopPanning();
  }
  if (m_Flags.IsSet(kFlagGoTargeting)) {
    m_Flags.Unset(kFlagGoTargeting);
    StartMain_Targeting();
  }
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // Bit 0x1 or 0x4 of the progress moves the turn on; UpdateMain_WeaponFired then uses 0x1 and 0x2
  // to choose what follows.
  if (weapons && (weapons->GetWeaponProgress() & 0x5)) StartMain_WeaponFired();

  const VunkMan* vunks = VunkMan::GetInstance();
  const int32_t slot = v && vunks ? vunks->GetVunkSlot(v) : -1;
  const RawInputTranslator* input = RawInputTranslator::GetInstance();
  const bool touchOnButton = input && input->IsTouchOnVirtualButton();
  const bool handCamera = camera && (camera->WasMovedByInput() || camera->IsManualZoomActive());
  if (v) {
    // Idle time grows by 20 ms per tick while the Vunk stands still and the camera is not moved by
    // hand; a touch on a virtual button excuses the camera. Everything else hides the hints and
    // starts again from 0, so the 2000 ms below means 100 undisturbed ticks.
    if (!moved && v->GetState() == Vunk::kStateIdle && (!handCamera || touchOnButton)) {
      m_IdleTime += 20;
    } else {
      HideHud({3, 5, 12, 13, 14, 21});
      if (hud) {
        hud->HideVunkElement(9, slot);
        hud->HideVunkElement(11, slot);
      }
      m_Flags.Unset(kFlagHelloSaid);
      m_Flags.Unset(kFlagIdleHintShown);
      m_IdleTime = 0;
    }
  }
  if (!v) return;
  // GetTurnTimeSeconds adds one second, so the warning comes once m_TurnTimer falls below 14000
  // ms. The flag keeps it to one warning per entry into the turn.
  if (GetTurnTimeSeconds() < 15.0f && !m_Flags.IsSet(kFlagTimeWarningSaid)) {
    const uint32_t lines[2] = {kSpeechComeOnThen, kSpeechHurry};
    v->PlayRandomSound(lines, 2, -1, false);
    m_Flags.Set(kFlagTimeWarningSaid);
  }
  const bool computer = v->IsCPUControlled();
  if (m_IdleTime >= 2000) {
    if (!m_Flags.IsSet(kFlagIdleHintShown) && !computer) {
      m_Flags.Set(kFlagIdleHintShown);
      ShowHud({5});
      if (hud) {
        hud->ShowVunkElement(9, slot);
        hud->ShowVunkElement(11, slot);
      }
    }
    if (m_IdleTime >= 10000 && !m_Flags.IsSet(kFlagHelloSaid) && !computer) {
      v->PlaySpeech(kSpeechHello, -1, false);
      m_Flags.Set(kFlagHelloSaid);
    }
  }
  // The hum has one chance: if another line is playing it is skipped, and the time is cleared all
  // the same.
  if (m_IdleSpeechTime != 0 && m_IdleTime > m_IdleSpeechTime) {
    if (!(vunks && vunks->IsSpeechPlaying())) v->PlaySpeech(kSpeechHmm, -1, false);
    m_IdleSpeechTime = 0;
  }

  // The HUD's buttons.
  const int32_t weapon = GetCurrentWeapon();
  // Three cases in order: with the panel open or a computer playing, the action buttons go; while
  // the camera is moved by hand, the movement controls go too; otherwise the buttons are chosen
  // from the weapon or the utility in use.
  if ((hud && hud->IsWeaponPanelOpen()) || computer) {
    HideHud({13, 14, 15, 18});
    if (!computer) ShowHud({12});
    HideHud({21, 16});
  } else if (handCamera && !touchOnButton) {
    HideHud({12, 13, 16, 21, 15, 14});
    if (hud) hud->SetMoveControlsShown(false, false);
  } else {
    const FrontendMan* frontEnd = FrontendMan::GetInstance();
    // With more than one screen on the front end's stack, the HUD stays as the last tick left it.
    if (frontEnd && frontEnd->GetScreenStackDepth() > 1) return;
    ShowHud({13, 12, 21});
    ShowMoveControls();
    const int32_t utility = v->GetUtility();
    // A negative utility means none is in use, so the buttons follow the held weapon. Otherwise
    // they follow the utility, and the rope's is not asked for while the rope is in its
    // hidden-button state.
    if (utility < 0) {
      HideHud({16});
      ShowHudIf(14, WeaponHasFlag(weapon, kWeaponFlagFuseSetting));
      ShowHudIf(15, WeaponHasFlag(weapon, kWeaponFlagMagnetMode));
    } else {
      const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
      const bool ropeHidden = utility == kWeaponRope && held && held->GetState() == kRopeHiddenButtonState;
      if (WeaponHasFlag(utility, kWeaponFlagMovementUtility) && !ropeHidden) ShowHud({16});
      if (WeaponHasFlag(utility, kWeaponFlagRotatable)) ShowHud({17});
    }
  }
}

void BaseTurnLogic::UpdateMain_Targeting(uint32_t) {
  CheckEndOfTurn();
  UpdateTimers();
  ShowHud({13, 12, 21});
  ShowMoveControls();
  const int32_t weapon = GetCurrentWeapon();
  ShowHudIf(14, WeaponHasFlag(weapon, kWeaponFlagFuseSetting | kWeaponFlagMagnetMode));
  ShowHudIf(18, WeaponHasFlag(weapon, kWeaponFlagStrikeDirection));
  ShowHudIf(17, WeaponHasFlag(weapon, kWeaponFlagRotatable));
}

// UpdateTimers is not called here, so neither the turn timer nor the round clock runs while the
// shot plays out. Bit 0x1 wins over 0x2: a weapon that allows a retreat goes there first.
void BaseTurnLogic::UpdateMain_WeaponFired(uint32_t) {
  CheckEndOfTurn();
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const uint32_t status = weapons ? weapons->GetWeaponProgress() : 0;
  if (status & 0x1)
    StartMain_RetreatTime();
  else if (status & 0x2)
    StartMain_ApplyingWeapon();
}

void BaseTurnLogic::UpdateMain_RetreatTime(uint32_t) {
  CheckEndOfTurn();
  UpdateTimers();
  Vunk* v = CurrentVunk();
  if (v && (v->GetFlagsA() & Vunk::kFlagMoved)) {
    v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagMoved);
    m_Flags.Set(kFlagRetreatMoved);
    if (Camera* camera = GetCamera()) camera->TrackMainTarget(true);
  }
  if (m_Flags.IsSet(kFlagRetreatMoved)) FocusCameraOnCurrentVunk(false);
  // The state is tested again because CheckEndOfTurn above may already have ended the turn, and
  // the ending must not be entered twice. Damage waiting on the Vunk cuts the retreat short.
  if (m_MainState == kStateRetreatTime && (m_TurnTimer == 0 || (v && v->GetPendingDamage() > 0))) StartMain_EndingTurn();
}

void BaseTurnLogic::UpdateMain_ApplyingWeapon(uint32_t) {
  if (m_SubState == kEndingDamage) {
    UpdateDamageAndDeaths();
  } else if (m_SubState == kEndingPhaseDone) {
    const WeaponMan* weapons = WeaponMan::GetInstance();
    if (weapons && (weapons->GetWeaponProgress() & 0x1))
      StartMain_RetreatTime();
    else
      StartMain_InTurn();
  }
  CheckEndOfTurn();
}

void BaseTurnLogic::UpdateMain_Replay(uint32_t) { StartMain_PostTurnCards(); }

// The order from 18 is 3, then the damage pass once no activity is left, then kEndingPhaseDone, 17
// and the post-turn state. RestartDamagePhase is called before the damage update, so that the pass
// begins at its first step in the same tick.
void BaseTurnLogic::UpdateMain_PostTurnCards(uint32_t) {
  if (m_SubState == 3 && IsActivityIdle()) RestartDamagePhase();
  if (m_SubState == 3 || m_SubState == kEndingDamage) {
    UpdateDamageAndDeaths();
  } else if (m_SubState == kEndingPhaseDone) {
    m_SubState = 17;
  } else if (m_SubState == 17) {
    StartMain_PostTurn();
  } else if (m_SubState == 18) {
    m_SubState = 3;
  }
}

void BaseTurnLogic::UpdateMain_PostTurn(uint32_t) { StartMain_TurnHandingOver(); }

void BaseTurnLogic::UpdateMain_TurnHandingOver(uint32_t) {
  // Two ticks pass between handing over and the next pre-turn: one for 3 and one for 10.
  if (m_SubState == 3)
    m_SubState = 10;
  else if (m_SubState == 10)
    StartMain_PreTurn();
}

void BaseTurnLogic::UpdateMain_RoundOver(uint32_t) {
  if (TaskMan::CurrentGameTime() - m_RoundOverStart > 3000) StartMain_MatchOver();
}

void BaseTurnLogic::UpdateMain_MatchOver(uint32_t) {
  if (s_Hooks.returnToFrontEnd) s_Hooks.returnToFrontEnd();
}

void BaseTurnLogic::UpdateMain_SelectHand(uint32_t) { StartMain_PreTurn(); }
void BaseTurnLogic::UpdateMain_AsyncObserve(uint32_t) {}

void BaseTurnLogic::CheckEndOfTurn() {
  VunkMan* vunks = VunkMan::GetInstance();
  // Without a VunkMan the status is 1, which ends the turn instead of leaving the match stuck.
  const uint32_t status = vunks ? vunks->GetCurrentVunkStatus() : 1;
  if (status & 0x4) {
    // Cleared before the retreat starts, so that a finished placement is not left marked for the
    // next check.
    if (Vunk* v = CurrentVunk()) v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagPlacementDone);
    StartMain_RetreatTime();
  }
  // Tested after the retreat may have begun, so it reads the retreat's new time: a turn timer that
  // ran out just as the placement finished still gives a retreat.
  if ((status & 0x3) || m_TurnTimer == 0) {
    if (StatsMan* stats = StatsMan::GetInstance()) stats->GetTurnStats().passivePoints += 5;
    StartMain_EndingTurn();
  }
}

void BaseTurnLogic::UpdateTimers() {
  const uint32_t type = LogicType();
  const bool practice = type == kLogicTypeTutorial || type == kLogicTypeFireingRange;
  // Counts fixed steps of 20 ms and stops at 0 instead of wrapping round: 40 gives 20, while 20 or
  // less gives 0. In the two practice modes the turn has no limit and just the retreat counts
  // down.
  if (!practice || m_MainState == kStateRetreatTime) m_TurnTimer = m_TurnTimer >= 21 ? m_TurnTimer - 20 : 0;
  if (m_MainState == kStateHotSeat || practice) return;
  // Survival measures how long the player lasts, so its clock runs up; the other modes run down to
  // 0.
  if (type == kLogicTypeSurvival)
    m_RoundTime += 20.0f;
  else
    m_RoundTime = m_RoundTime > 20.0f ? m_RoundTime - 20.0f : 0.0f;
}

// --- Pad input -------------------------------------------------------------------------------------------

void BaseTurnLogic::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t) {
  PlayerMan* players = PlayerMan::GetInstance();
  HudMan* hud = HudMan::GetInstance();
  for (uint32_t i = 0; i < 4; ++i) {
    if (players)
      players->FillPadStateForPad(m_PlayerPads[i], flags, i);
    else
      m_PlayerPads[i].UpdateFrom(nullptr, flags, m_PlayerPads[i].frameStamp);
  }
  // The label button is read from all four pads together, so it works for a player whose turn it
  // is not.
  PadState::Combine(m_CombinedPad, m_PlayerPads, 4);
  if ((m_CombinedPad.released & kPadLabels) && hud) hud->ToggleVunkLabels();
  const bool remote = IsAsyncMatchRunning() && !IsLocalTurn();
  if (CrateMan* crates = CrateMan::GetInstance(); crates && (m_Pad.released & kPadCrates) && AllowsCrateDisplay())
    crates->SetContentsMode(true);
  if (players)
    players->FillPadStateForPlayer(m_Pad, flags, m_PadPlayer);
  else
    m_Pad.UpdateFrom(nullptr, flags, m_Pad.frameStamp);

  // The weapons and Vunks get objectFlags, which can block input; the camera and cards get the
  // caller's own flags and so keep working outside the turn.
  uint32_t objectFlags = flags;
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (!(flags & PadState::kFlagIgnoreInput)) {
    const Vunk* v = CurrentVunk();
    // Input passes in the turn, after firing and in the retreat. In the hot seat it passes for a
    // computer's Vunk alone, so a human cannot act before the turn begins.
    const bool passes = m_MainState == kStateInTurn || m_MainState == kStateWeaponFired ||
                        m_MainState == kStateRetreatTime || (m_MainState == kStateHotSeat && v && v->IsCPUControlled());
    objectFlags = passes ? flags : flags | PadState::kFlagIgnoreInput;
    if (m_MainState == kStateHotSeat || m_MainState == kStateInTurn) {
      if ((m_Pad.released & kPadPanel) && !IgnoresPanelButton()) {
        if (hud) hud->SetButtonHighlight(TutorialScript::kHudPanelButton, false);
        if (!IsWeaponPanelOpen() && CanOpenWeaponPanel()) OpenWeaponPanel();
      }
      if (m_Pad.pressed & kPadFuse) {
        if (hud) hud->SetButtonHighlight(TutorialScript::kHudFuseButton, false);
        if (weapons) {
          // The byte is read as signed before widening: 0xFE reaches CycleWeaponOption as -2 in
          // 32-bit form, not as 254. Without the pad's value bit the argument is 0.
          if (m_Pad.pressed & kPadFuseValue)
            weapons->CycleWeaponOption(static_cast<uint32_t>(static_cast<int8_t>(m_Pad.analogue[kFuseValueByte])));
          else
            weapons->CycleWeaponOption(0);
        }
      }
    } else if (m_MainState == kStateTargeting) {
      if (TargetMan* targets = TargetMan::GetInstance()) targets->HandlePad(m_Pad);
      if ((m_Pad.released & kPadTarget) && weapons && weapons->IsWeaponInUse()) {
        if (hud) hud->SetButtonHighlight(TutorialScript::kHudStrikeButton, false);
        // The state is set directly, not through StartMain_InTurn, so the idle time, the
        // spoken-line flags and the running turn carry on without a second start-of-turn speech.
        m_MainState = kStateInTurn;
      }
    }
  }
  if (IsWeaponPanelOpen()) {
    const uint32_t choice = m_Pad.analogue[kPanelChoiceByte];
    if (choice < kNumWeaponIds) {
      VunkMan* vunks = VunkMan::GetInstance();
      if (vunks) vunks->SetStoredWeapon(static_cast<int32_t>(choice));
      // If the chosen weapon cannot be selected, the refusal sound plays and the panel stays open
      // for another choice. On success the panel closes after the selection, so CloseWeaponPanel
      // sees the new weapon when it decides about targeting.
      if (vunks && vunks->ReselectCurrentWeapon()) {
        CloseWeaponPanel();
        if (weapons) weapons->ClearWeaponInUse();
        m_Flags.Unset(kFlagGoldenDonkeySelected);
      } else {
        PlayMiscSound(kSoundTwang3);
      }
    } else if (choice == kPanelClose) {
      CloseWeaponPanel();
    }
    // Also applies in the tick in which the panel closes, so the press that picked a weapon does
    // not make the Vunk act as well.
    objectFlags |= PadState::kFlagIgnoreInput;
  }
  if (weapons) weapons->InputUpdate(timeMs, WeaponInputFlags(flags, objectFlags), m_PadPlayer);
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->InputUpdate(timeMs, objectFlags, m_PadPlayer);
  if (CameraMan* cameras = CameraMan::GetInstance()) cameras->InputUpdate(timeMs, flags, m_PadPlayer);
  if (StatsMan* stats = StatsMan::GetInstance()) stats->InputUpdate(timeMs, StatsInputFlags(flags), m_PadPlayer);
  if (!remote)
    if (CardHudMan* cards = CardHudMan::GetInstance()) cards->InputUpdate(timeMs, flags, m_PadPlayer);
}

bool BaseTurnLogic::IgnoresPanelButton() const {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  // In a card match the hot seat is not cut short by the panel button; without game data the
  // button works.
  return m_MainState == kStateHotSeat && game && game->GetCardsGameType() != kCardsGameType_None;
}

// The base never lets the statistics read the pad; a derived logic can replace this to allow it.
uint32_t BaseTurnLogic::StatsInputFlags(uint32_t callerFlags) const { return callerFlags | PadState::kFlagIgnoreInput; }

// --- The weapon panel --------------------------------------------------------------------------------------

bool BaseTurnLogic::CanOpenWeaponPanel() const {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Vunk* v = CurrentVunk();
  if (const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr) {
    // The Shotgun's first shot is fired; the bridge is begun (the Vunk places the bridge kit's
    // pieces, its girder kind counting those left).
    if (held->GetId() == kWeaponShotgun && held->GetShotsLeft() != 2) return false;
    if (GetCurrentWeapon() == kWeaponBridgeKit && v && v->GetGirderKind() < kBridgeKitPieces) return false;
  }
  // Without a current Vunk nothing speaks against opening the panel.
  return !(v && IsAway(*v));
}

void BaseTurnLogic::OpenWeaponPanel() {
  if (IsWeaponPanelOpen()) return;
  // Opening the panel in the hot seat starts the turn early. The time may be set after
  // StartMain_InTurn because no update runs in between.
  if (m_MainState == kStateHotSeat) {
    StartMain_InTurn();
    SetTurnTime(SchemeTurnTime());
  }
  m_Flags.Set(kFlagWeaponPanelOpen);
  // The HUD opens the screen and takes the movement controls, the cards and the cursor with it.
  if (IsLocalTurn())
    if (HudMan* hud = HudMan::GetInstance()) hud->EnterWeaponPanelMode();
  HideTargetMarkers();
  PlayMiscSound(kSoundFeHighlight);
}

// Does nothing when the panel is already shut, so it can be called whenever a turn ends.
void BaseTurnLogic::CloseWeaponPanel() {
  if (!IsWeaponPanelOpen()) return;
  m_Flags.Unset(kFlagWeaponPanelOpen);
  if (IsLocalTurn())
    if (HudMan* hud = HudMan::GetInstance()) hud->LeaveWeaponPanelMode();
  // Acted on by the next UpdateMain_InTurn, which enters targeting; so a targeted weapon picked in
  // the panel needs no further button.
  if (WeaponHasFlag(GetCurrentWeapon(), kWeaponFlagTargeted)) m_Flags.Set(kFlagGoTargeting);
}

// --- Helpers of the derived turn logics ---------------------------------------------------------------

void BaseTurnLogic::ShowHudElements(std::initializer_list<uint32_t> elements) { ShowHud(elements); }
void BaseTurnLogic::HideHudElements(std::initializer_list<uint32_t> elements) { HideHud(elements); }
void BaseTurnLogic::ShowMovementControls(bool withDpad) { ShowMoveControls(withDpad); }
void BaseTurnLogic::HideMovementControls() {
  if (HudMan* hud = HudMan::GetInstance()) hud->SetMoveControlsShown(false, false);
}

// --- Small operations ------------------------------------------------------------------------------------------

void BaseTurnLogic::SetTurnTime(float seconds) {
  m_TurnTimer = SecondsToMs(seconds, "a turn time");
  // Drops the round clock's part second, so 61480 becomes 61000. With a turn time in whole
  // seconds, both clocks then pass their seconds on the same tick. A call can thus take up to
  // almost a second off the round.
  m_RoundTime = std::floor(m_RoundTime * 0.001f) * 1000.0f;
}

// The added second makes the whole part read 15 from 14000 to 14980 ms, and 1, not 0, when the
// timer is empty.
float BaseTurnLogic::GetTurnTimeSeconds() const { return static_cast<float>(m_TurnTimer) / 1000.0f + 1.0f; }

void BaseTurnLogic::FocusCameraOnCurrentVunk(bool resume) {
  Camera* camera = GetCamera();
  const Vunk* v = CurrentVunk();
  // A phantom, teleporting or lightning-struck Vunk leaves the camera where it is.
  if (!camera || !v || v->IsPhantom() || IsAway(*v)) return;
  camera->SetTargetPosition(v->GetPosition(), false);
  if (resume) camera->ResumeAutoFollow();
  camera->TrackMainTarget(true);
}

bool BaseTurnLogic::IsActivityIdle() const {
  const ActivityMan* activities = ActivityMan::GetInstance();
  // A missing ActivityMan counts as idle, so the states that wait for it cannot hang.
  return !activities || activities->GetActivityCount() == 0;
}

void BaseTurnLogic::AddTurnDamage(uint32_t amount, bool kind) {
  if (kind)
    m_TurnDamageA += amount;
  else
    m_TurnDamageB += amount;
}

void BaseTurnLogic::SetCurrentVunk(uint32_t index, bool follow) {
  VunkMan* vunks = VunkMan::GetInstance();
  Camera* camera = GetCamera();
  // Without a camera even the selection is not changed.
  if (!vunks || !camera || index >= VunkMan::kMaxVunks) return;
  // The manager is told just of a real change; the camera is brought to the Vunk either way.
  if (m_CurrentVunk != index) vunks->SetCurrentVunk(static_cast<int32_t>(index));
  m_CurrentVunk = index;
  FocusCameraOnCurrentVunk(false);
  const Vunk* v = vunks->GetCurrentVunk();
  if (follow || (v && v->GetState() != Vunk::kStateIdle)) camera->TrackMainTarget(true);
}

void BaseTurnLogic::SelectWeaponIfUsable(uint32_t weapon) {
  VunkMan* vunks = VunkMan::GetInstance();
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // Tested before the weapon is stored, so a refused one leaves the earlier choice in place.
  if (!vunks || !weapons || !weapons->CanUseWeapon(static_cast<int32_t>(weapon))) return;
  vunks->SetStoredWeapon(static_cast<int32_t>(weapon));
  vunks->ReselectCurrentWeapon();
}

int32_t BaseTurnLogic::GetCurrentWeapon() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunkWeapon() : -1;
}

void BaseTurnLogic::SetInputMaskBit(uint32_t bit, bool on) {
  // The mask has 16 bits; a larger bit would be lost in the conversion.
  if (bit >= 16) return;
  const uint16_t mask = static_cast<uint16_t>(1u << bit);
  m_InputSetMask = on ? static_cast<uint16_t>(m_InputSetMask | mask) : static_cast<uint16_t>(m_InputSetMask & ~mask);
}

// --- Snapshot -------------------------------------------------------------------------------------------------

uint32_t BaseTurnLogic::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_MainState);
  w.U32(m_SubState);
  w.U32(m_DamageStep);
  w.U32(m_LastTickTime);
  w.U32(0);
  w.F32(m_WindSpeed);
  w.F32(m_RoundTime);
  w.U32(m_TurnDamageA);
  w.U32(m_TurnDamageB);
  w.U32(m_TurnTimer);
  w.U32(m_PadPlayer);
  w.U32(m_CurrentVunk);
  w.I32(m_DyingVunk);
  w.U32(m_TurnNumber);
  w.U32(m_EndTurnPhase);
  w.U32(m_IdleTime);
  w.U32(m_IdleSpeechTime);
  // Low byte first whatever the machine's byte order: 0xFFFE is written as FE, FF.
  for (uint16_t v : {m_InputSetMask, m_InputKeepMask, m_AnalogueKeepMask, uint16_t{0}}) {
    w.U8(static_cast<uint8_t>(v));
    w.U8(static_cast<uint8_t>(v >> 8));
  }
  w.U32(m_Flags.GetWord());
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t BaseTurnLogic::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  m_MainState = r.U32();
  m_SubState = r.U32();
  m_DamageStep = r.U32();
  m_LastTickTime = r.U32();
  (void)r.U32();
  m_WindSpeed = r.F32();
  m_RoundTime = r.F32();
  m_TurnDamageA = r.U32();
  m_TurnDamageB = r.U32();
  m_TurnTimer = r.U32();
  m_PadPlayer = r.U32();
  m_CurrentVunk = r.U32();
  m_DyingVunk = r.I32();
  m_TurnNumber = r.U32();
  m_EndTurnPhase = r.U32();
  m_IdleTime = r.U32();
  m_IdleSpeechTime = r.U32();
  const auto u16 = [&r] {
    // The low byte is read in a statement of its own because C++ does not fix which operand of |
    // is evaluated first; in one expression the bytes could be swapped.
    const uint32_t lo = r.U8();
    return static_cast<uint16_t>(lo | static_cast<uint32_t>(r.U8()) << 8);
  };
  m_InputSetMask = u16();
  m_InputKeepMask = u16();
  m_AnalogueKeepMask = u16();
  (void)u16();
  m_Flags.SetWord(r.U32());
  // The base's data starts right after this block, where SnapshotTo put it.
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

void BaseTurnLogic::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Skips this class's own block in both snapshots and passes on the base's part alone.
  TaskObject::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

// Runs the same black hole reset as the constructor and Initialize, so play after a restore begins
// from that state.
void BaseTurnLogic::PostRestoreSnapshot() { ResetBlackHoleState(); }
