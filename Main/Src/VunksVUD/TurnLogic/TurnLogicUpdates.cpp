// The state updates of a match: sudden death and the survival bookkeeping before a turn, the
// hot seat's go rules with the first card phase, the turn with its network checks, the replay
// decision, the card phase after the turn, the end of the match; the end-of-turn check, the
// timers with the match clock, and the match's pad input.
#include <cmath>
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/HandScreens.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XLog.h"

namespace {
// Clicked bit 1 of the pad: the ready input of the hot seat.
constexpr uint32_t kPadReady = 0x2;
// Clicked bit 2: the weapon-panel button.
constexpr uint32_t kPadPanel = 0x4;
// Clicked bit 15: the Zozodo Vavozu button.
constexpr uint32_t kPadGoldenDonkey = 0x8000;
constexpr uint32_t kCommentaryTurnStart = 19;
// The turn time of a Vunk whose network player has left: the turn ends within a few ticks.
constexpr float kDepartedTurnTime = 0.1f;
// Milliseconds a Vunk stands idle before the idle hint of the HUD (element 3).
constexpr uint32_t kIdleHintMs = 5000;

const GameData* Game() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}
const SchemeData* Scheme() {
  const GameData* game = Game();
  return game ? game->GetScheme() : nullptr;
}
TurnBasedMatchHelper* Helper() { return IsAsyncMatchRunning() ? TurnBasedMatchHelper::GetInstance() : nullptr; }
}  // namespace

// Clears what StartNextTurn or UpdateMain_PostTurn may have set in an earlier match, so nothing of
// it is taken for this one.
void TurnLogic::UpdateMain_MatchStart(uint32_t timeMs) {
  s_AsyncTurnToSend = false;
  s_AsyncMatchFinished = false;
  BaseTurnLogic::UpdateMain_MatchStart(timeMs);
}

// Sub-states 1 and 2 each pass to 3 in one update, 2 after the survival bookkeeping; sub-state 3
// then waits until activity has settled before the hot seat begins.
void TurnLogic::UpdateMain_PreTurn(uint32_t) {
  const SchemeData* scheme = Scheme();
  const uint32_t type = LogicType();
  // Tested on each update of this phase and true for one turn number only: with a limit of 10,
  // turn 10 passes and turn 11 does not.
  if (scheme && m_TurnNumber == scheme->GetTurnsToSuddenDeath() && type != kLogicTypeFireingRange &&
      type != kLogicTypeSurvival)
    StartSuddenDeath();
  if (m_SubState == 2) {
    UpdateSurvivalKills();
    m_SubState = 3;
  } else if (m_SubState == 1) {
    m_SubState = 3;
  } else if (m_SubState == 3 && IsActivityIdle()) {
    // The received turn has to be there before its restart mark can be asked for.
    if (IsAsyncMatchRunning() && WaitForReceivedTurn()) return;
    const bool restarted = IsCurrentTeamLocal() ? m_TurnRestarted : WasReceivedTurnRestarted();
    // UpdateMain_PostTurnCards restores the turn's start without playing the scrap-turn card, so
    // the card is marked as used here, when the turn starts anew.
    if (restarted)
      if (CardsMan* cards = CardsMan::GetInstance()) cards->SetCardUsed(kScrapTurnCard, CurrentTeam());
    StartMain_HotSeat();
  }
}

void TurnLogic::OfferCard() {
  CardChoice::ScreenStackPush();
  if (CardChoice* screen = CardChoice::GetInstance()) screen->Activate();
}

// Sub-state 3 waits for the start of the turn, 17 for a card, and 18 for the played card to take
// effect. A human team goes from 18 back to 17, so it can play several cards, and reaches 3 when
// it plays no more.
void TurnLogic::UpdateMain_HotSeat(uint32_t timeMs) {
  FocusCameraOnCurrentVunk(false);
  const bool async = IsAsyncMatchRunning();
  const bool local = IsCurrentTeamLocal();
  const bool computer = IsCurrentTeamComputer();
  Vunk* v = CurrentVunk();
  CardsMan* cards = CardsMan::GetInstance();
  bool go = false;
  switch (m_SubState) {
    case 3:
      if (async) {
        // A team played elsewhere starts at once, while a local one waits for the ready input
        // without a time limit.
        go = !local || (m_Pad.released & kPadReady) != 0;
        if (go) ResumeWorld();
      } else if (!IsCardGame() || computer) {
        // Of the three branches this one alone runs the turn timer, so only here can the wait run
        // out.
        UpdateTimers();
        // A computer's Vunk goes on its ready request (read and cleared), a human's on the click.
        if (v && v->IsCPUControlled())
          go = v->TakeReadyRequest() || m_TurnTimer == 0;
        else
          go = m_TurnTimer == 0 || (m_Pad.released & kPadReady) != 0;
      } else {
        // A card game's human team starts only on the ready input: the time to choose a card
        // does not run out.
        go = (m_Pad.released & kPadReady) != 0;
      }
      break;
    case 17:
      if (local) {
        CardChoice* screen = CardChoice::GetInstance();
        const int32_t card = screen ? screen->TakeChosenCard() : -1;
        if (card != -1) {
          screen->Deactivate();
          if (cards) cards->PlayCard(card, CurrentTeam());
          m_SubState = 18;
          if (async) ResumeWorld();
        } else if (screen && screen->IsDismissed()) {
          CardChoice::Dismiss();
          m_SubState = 3;
        }
        if (m_Pad.pressed & kPadReady) HideHudElements({3, 4});
      } else {
        // Received removals are all carried out before the next play is read; -1 ends the list.
        for (int32_t removed = GetNextCardPlayValue(); removed != -1; removed = GetNextCardPlayValue())
          if (cards) cards->RemoveCardFromPlay(removed, CurrentTeam());
        uint8_t parameters[CardsMan::kParameterSize] = {};
        const int32_t card = GetNextCardPlay(parameters);
        if (card == -1) {
          m_SubState = 3;
        } else {
          if (cards) {
            cards->PlayCard(card, CurrentTeam());
            cards->SetCardParameters(card, CurrentTeam(), parameters);
          }
          CardDetailScreenEntry::Push(card, static_cast<uint32_t>(CurrentTeam()), false);
          m_SubState = 18;
          if (async) ResumeWorld();
        }
      }
      break;
    case 18:
      // The cards are asked again on each update until they report that they are done; without a
      // cards manager the phase counts as done. A computer then waits for its start, and another
      // team may play a further card.
      if (!cards || cards->ProcessStartOfTurnCards()) {
        if (computer) {
          m_SubState = 3;
        } else {
          if (local) OfferCard();
          m_SubState = 17;
          if (async) SuspendWorld();
        }
      }
      break;
    default:
      break;
  }
  if (v && (v->GetFlagsA() & Vunk::kFlagSurrendered)) go = true;
  // Checked before go, so a match that has ended begins no further turn.
  if (!IsMatchContinuing()) {
    StartMain_EndingTurn();
    return;
  }
  if (HasNetworkPlayerLeft()) go = true;
  // The state is checked again because a call above may already have left the hot seat.
  if (go && m_MainState == kStateHotSeat) GoFromMatchHotSeat(timeMs);
  if (v && v->IsCPUControlled()) HideHudElements({13, 14, 15, 12, 21, 18});
}

void TurnLogic::GoFromMatchHotSeat(uint32_t timeMs) {
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentary(kCommentaryTurnStart, false);
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->ApplyHealthIncrease();
  GoFromHotSeat(timeMs);
  StartSyncLog("HotSeat GotoInTurn");
}

// True for a human's Vunk that is played on this machine. Outside a running network game every
// human's Vunk counts as such; in one, the Vunk's team is turned into a network player, who must
// be found and carry the local flag.
bool TurnLogic::StopsPanningForMovedVunk() const {
  const Vunk* v = CurrentVunk();
  if (!v || v->IsCPUControlled()) return false;
  const NetworkMan* net = NetworkMan::GetInstance();
  if (!net || !net->IsFlagSet(kNetGameRunning)) return true;
  const TeamLogic* teams = TeamLogic::GetInstance();
  uint32_t id = teams ? teams->GetTeam(v->GetTeam()).playerId : 0xFFu;
  TeamLogic::FindNetworkId(v->GetTeam(), &id);
  const tNetPlayer* player = net->FindPlayer(static_cast<uint8_t>(id & 0xFF), true);
  return player && player->IsFlagSet(tNetPlayer::kFlagLocal);
}

void TurnLogic::UpdateMain_InTurn(uint32_t timeMs) {
  // The pointer is for the weapon panel only.
  if (IsWeaponPanelOpen())
    OSXMouse::GetInstance()->ShowCursor();
  else
    OSXMouse::GetInstance()->HideCursor();
  Vunk* v = CurrentVunk();
  // Done before the base update, so that this same update already works with the surrender and the
  // short time.
  if (v && HasNetworkPlayerLeft()) {
    v->Surrender();
    SetTurnTime(kDepartedTurnTime);
  }
  BaseTurnLogic::UpdateMain_InTurn(timeMs);
  const NetworkMan* net = NetworkMan::GetInstance();
  // The flag test keeps an already surrendered Vunk from surrendering again on every update.
  if (v && net && !net->HasTurnPlayer() && !(v->GetFlagsA() & Vunk::kFlagSurrendered)) v->Surrender();
  // The base update may have left the turn, in which case the idle hint no longer applies.
  if (m_MainState != kStateInTurn || m_IdleTime < kIdleHintMs) return;
  const CameraMan* cameras = CameraMan::GetInstance();
  const Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  const RawInputTranslator* input = RawInputTranslator::GetInstance();
  // A player moving the camera by hand is not idle, so the hint stays away unless the touch is on
  // a virtual button.
  const bool handCamera = camera && (camera->WasMovedByInput() || camera->IsManualZoomActive());
  if (!handCamera || (input && input->IsTouchOnVirtualButton())) ShowHudElements({3});
}

void TurnLogic::UpdateMain_WeaponFired(uint32_t timeMs) {
  BaseTurnLogic::UpdateMain_WeaponFired(timeMs);
  const Vunk* v = CurrentVunk();
  if (!v || !HudMan::GetInstance()) return;
  const int32_t weapon = GetCurrentWeapon();
  if (weapon == kWeaponBlowTorch || weapon == kWeaponSheep || weapon == kWeaponSuperSheep || weapon == kWeaponPipeBomb) {
    ShowHudElements({13});
    ShowMovementControls();
  } else {
    HideHudElements({14});
  }
}

void TurnLogic::UpdateMain_RetreatTime(uint32_t timeMs) {
  BaseTurnLogic::UpdateMain_RetreatTime(timeMs);
  const Vunk* v = CurrentVunk();
  if (HudMan::GetInstance() && v && !v->IsCPUControlled() && v->GetHealth() > 0 && v->GetPendingDamage() < 1)
    ShowMovementControls();
}

void TurnLogic::UpdateMain_EndingTurn(uint32_t timeMs) {
  BaseTurnLogic::UpdateMain_EndingTurn(timeMs);
  // After the zozodo vavozu the controls are left until UpdateMain_RoundOver hides them.
  if (!WasGoldenDonkeyUsed()) HideMovementControls();
}

// The damage phase runs until kEndingPhaseDone; then a card can be played in sub-state 17 and
// takes effect in 18. That leads back to 3, where the damage phase is started anew, so what a card
// has caused is settled before the next one. The loop ends when no card is played.
void TurnLogic::UpdateMain_PostTurnCards(uint32_t) {
  const bool async = IsAsyncMatchRunning();
  CardsMan* cards = CardsMan::GetInstance();
  switch (m_SubState) {
    case 3:
    case kEndingDamage:
      if (m_SubState == 3 && IsActivityIdle()) RestartDamagePhase();
      UpdateDamageAndDeaths();
      break;
    case kEndingPhaseDone:
      if (IsCurrentTeamComputer()) {
        StartMain_PostTurn();
        if (async) ResumeWorld();
        break;
      }
      if (IsCurrentTeamLocal()) OfferCard();
      m_SubState = 17;
      if (async) SuspendWorld();
      break;
    case 17: {
      if (!IsCurrentTeamLocal()) {
        uint8_t parameters[CardsMan::kParameterSize] = {};
        const int32_t card = GetNextCardPlay(parameters);
        if (card == -1) {
          StartMain_PostTurn();
        } else {
          if (cards) {
            cards->PlayCard(card, CurrentTeam());
            cards->SetCardParameters(card, CurrentTeam(), parameters);
          }
          CardDetailScreenEntry::Push(card, static_cast<uint32_t>(CurrentTeam()), false);
          m_SubState = 18;
        }
        if (async) ResumeWorld();
        break;
      }
      CardChoice* screen = CardChoice::GetInstance();
      if (!screen) break;
      const int32_t card = screen->TakeChosenCard();
      if (card == -1) {
        // With neither a card nor a dismissal the phase keeps waiting, and in an asynchronous
        // match the world stays suspended.
        if (!screen->IsDismissed()) break;
        CardChoice::Dismiss();
        StartMain_PostTurn();
      } else if (card == kScrapTurnCard) {
        CardChoice::Dismiss();
        // The turn is played again from its start; a snapshot the tree refuses leaves the
        // turn as it stands, which then ends as any other.
        if (m_TurnStartSnapshot.Restore(DataSnapshot::kTurnGroup, true)) {
          // Set after the restore, so the restored state cannot undo it; UpdateMain_PreTurn reads
          // it to mark the card as used. The break passes over the ResumeWorld below.
          m_TurnRestarted = true;
          break;
        }
        ZelLogText(kZelLogUnit, kZelLogError, "TurnLogic: the turn's start cannot be restored; the turn goes on\n");
        StartMain_PostTurn();
      } else {
        screen->Deactivate();
        if (cards) cards->PlayCard(card, CurrentTeam());
        m_SubState = 18;
      }
      if (async) ResumeWorld();
      break;
    }
    case 18:
      if (!cards || cards->ProcessEndOfTurnCards()) m_SubState = 3;
      break;
    default:
      break;
  }
}

void TurnLogic::UpdateMain_PostTurn(uint32_t timeMs) {
  OSXMouse::GetInstance()->ShowCursor();
  if (IsAsyncMatchRunning()) {
    const TurnBasedMatchHelper* helper = Helper();
    // With a received state applied the mark is left as it is. Otherwise the turn is to be sent if
    // it is a local team's, and a missing helper counts as local.
    if (!WasAsyncTurnStateApplied()) s_AsyncTurnToSend = !helper || helper->IsLocalTeamTurn();
    s_AsyncMatchFinished = false;
  }
  BaseTurnLogic::UpdateMain_PostTurn(timeMs);
}

void TurnLogic::UpdateMain_RoundOver(uint32_t timeMs) {
  BaseTurnLogic::UpdateMain_RoundOver(timeMs);
  if (WasGoldenDonkeyUsed()) HideMovementControls();
}

// The results screen that StatsMan::ShowResults opened takes the player out of the match.
void TurnLogic::UpdateMain_MatchOver(uint32_t) {}

void TurnLogic::UpdateMain_SelectHand(uint32_t) {
  const uint32_t team = CurrentTeam();
  CardsMan* cards = CardsMan::GetInstance();
  int32_t hand[CardsMan::kHandSize];
  // -1 marks an empty place, and the hand stays all -1 when no screen can give one.
  for (int32_t& card : hand) card = -1;
  if (IsCurrentTeamLocal()) {
    if (HandScreen* screen = HandScreen::GetOpen()) {
      // The team's screen builds or deals the hand: it is taken once the screen says it is final.
      if (!screen->IsHandReady()) return;
      screen->GetHand(hand);
      for (int32_t& card : hand)
        if (!HandScreen::IsCard(card)) card = -1;
      screen->Close();
    } else if (FrontendMan* frontEnd = FrontendMan::GetInstance()) {
      // A screen covered by another (the pause screen) comes back when that one closes.
      const char* top = frontEnd->GetTopScreenName();
      const bool handOnTop = top && (XString(top) == HandScreen::kSelectName || XString(top) == HandScreen::kRandomName);
      if (!handOnTop && (frontEnd->IsScreenOnStack(HandScreen::kSelectName) ||
                         frontEnd->IsScreenOnStack(HandScreen::kRandomName)))
        return;
      // No screen could be made (a program without the screens): the team takes an empty hand
      // and the entry goes.
      frontEnd->RemoveScreen(HandScreen::kSelectName);
      frontEnd->RemoveScreen(HandScreen::kRandomName);
    }
    if (cards) cards->SetHand(team, hand);
    AchievementsMan::CheckGoldHand();
    // Saved after the hand is set, so that the file can hold it; an asynchronous match has its own
    // folder.
    SaveData::SaveCardFile(IsAsyncMatchRunning() ? SaveData::GetGameFolder().c_str() : nullptr);
  } else {
    if (!GetReceivedHand(hand)) return;
    if (cards) cards->SetHand(team, hand);
  }
  StartMain_PreTurn();
  if (IsAsyncMatchRunning()) ResumeWorld();
}

// --- The end of the turn and the timers ------------------------------------------------------------------

void TurnLogic::CheckEndOfTurn() {
  VunkMan* vunks = VunkMan::GetInstance();
  // Without a Vunk manager the status is 1, which ends the turn. Bit 0x4 starts the retreat, while
  // either of the two lowest bits ends the turn.
  const uint32_t status = vunks ? vunks->GetCurrentVunkStatus() : 1;
  if (status & 0x4) {
    if (Vunk* v = CurrentVunk()) v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagPlacementDone);
    StartMain_RetreatTime();
  }
  // entered records that the ending has already begun, so StartMain_EndingTurn is not called
  // twice.
  bool end = false, entered = false;
  if ((status & 0x3) || m_TurnTimer == 0) {
    if (StatsMan* stats = StatsMan::GetInstance()) {
      stats->GetTurnStats().passivePoints += 5;
      const SchemeData* scheme = Scheme();
      // The time used, rounded, plus one: with a turn time of 60 and 20 seconds left, floor(60 + 1
      // - 20 + 0.5) is 41. A result that is not finite or not above zero becomes 0, since
      // converting a negative or infinite float to unsigned is undefined.
      const float seconds = std::floor((scheme ? scheme->GetTurnTime() : 0.0f) + 1.0f - GetTurnTimeSeconds() + 0.5f);
      stats->GetTurnStats().turnSeconds = std::isfinite(seconds) && seconds > 0.0f ? static_cast<uint32_t>(seconds) : 0;
    }
    end = true;
  } else if (const NetworkMan* net = NetworkMan::GetInstance(); net && net->IsFlagSet(kNetEndsTurn)) {
    StartMain_EndingTurn();
    entered = true;
  }
  if ((end || !IsMatchContinuing()) && !entered) StartMain_EndingTurn();
}

void TurnLogic::UpdateTimers() {
  const NetworkMan* net = NetworkMan::GetInstance();
  const bool network = IsNetworkGame();
  const float step = network && net ? static_cast<float>(net->GetFrameTime()) : 20.0f;
  const uint32_t type = LogicType();
  // Counts down without wrapping below zero: 41 gives 21, 21 gives 1, and 20 or less gives 0. On
  // the fireing range the timer runs only in the retreat.
  if (type != kLogicTypeFireingRange || m_MainState == kStateRetreatTime)
    m_TurnTimer = m_TurnTimer >= 21 ? m_TurnTimer - 20 : 0;
  // In the hot seat only the turn timer runs; the round time and the match clock wait for the
  // turn.
  if (m_MainState == kStateHotSeat) return;
  const bool replaying = m_ReplayStep == kReplayPlaying;
  if (type == kLogicTypeSurvival) {
    m_RoundTime += 20.0f;
    const Vunk* v = CurrentVunk();
    if (MiscLogicData* misc = MiscLogicData::GetInstance(); misc && v && !v->IsCPUControlled()) {
      misc->m_TurnTime += 20;
      misc->m_TotalTime += 20;
    }
    // A replay shows time that has already been played, so the clock stands still.
    if (!replaying) m_MatchClock += step;
  } else if (type != kLogicTypeFireingRange) {
    m_RoundTime = m_RoundTime > 20.0f ? m_RoundTime - 20.0f : 0.0f;
    // A network game's clock is not advanced here, so the network frame time in step takes effect
    // in survival alone.
    if (!network && !replaying) m_MatchClock += step;
  }
}

// --- Pad input ---------------------------------------------------------------------------------------------

bool TurnLogic::AllowsCrateDisplay() const { return !IsAsyncMatchRunning(); }

bool TurnLogic::IgnoresPanelButton() const {
  return BaseTurnLogic::IgnoresPanelButton() || (m_MainState == kStateHotSeat && IsAsyncMatchRunning());
}

uint32_t TurnLogic::WeaponInputFlags(uint32_t callerFlags, uint32_t objectFlags) const {
  // Once the zozodo vavozu is used, the weapon input follows the caller's flags in place of the
  // object's own.
  return m_Flags.IsSet(kFlagGoldenDonkeyUsed) ? callerFlags : objectFlags;
}

uint32_t TurnLogic::StatsInputFlags(uint32_t callerFlags) const {
  // The statistics take input only when the round or the match is over; in other states the ignore
  // flag is added to the caller's flags.
  if (m_MainState == kStateRoundOver || m_MainState == kStateMatchOver) return callerFlags;
  return callerFlags | PadState::kFlagIgnoreInput;
}

void TurnLogic::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  // The state and the panel are read before the base update, which may change both. Otherwise one
  // click could open the panel and close it again, or enter the targeting and cancel it at once.
  const uint32_t state = m_MainState;
  const bool panelWasOpen = IsWeaponPanelOpen();
  BaseTurnLogic::InputUpdate(timeMs, flags, player);
  // The panel button with the panel open closes it without a choice (unless one is pending).
  if ((state == kStateHotSeat || state == kStateInTurn) && panelWasOpen && !(flags & PadState::kFlagIgnoreInput) &&
      (m_Pad.released & kPadPanel) && !IgnoresPanelButton() && CanOpenWeaponPanel())
    if (WeaponsPanelScreen* panel = WeaponsPanelScreen::GetInstance()) panel->Cancel();
  // The weapon-panel button cancels the targeting: the round gets its end-of-turn call and the
  // turn goes back to the Vunk, with the panel open for another choice.
  if (state == kStateTargeting && m_MainState == kStateTargeting && !(flags & PadState::kFlagIgnoreInput) &&
      (m_Pad.released & kPadPanel)) {
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->EndBoggyBTurn();
    m_MainState = kStateInTurn;
    if (!IsWeaponPanelOpen() && CanOpenWeaponPanel()) OpenWeaponPanel();
  }
  if (m_MainState != kStateInTurn || !(m_Pad.released & kPadGoldenDonkey)) return;
  const uint32_t type = LogicType();
  if (type != kLogicTypeChallenge && type != kLogicTypeWarZone) return;
  // The game type is tested first because the charge test touches the stored settings. A further
  // press does nothing while the zozodo vavozu is already selected.
  if (!IsGoldenDonkeyCharged(nullptr) || m_Flags.IsSet(kFlagGoldenDonkeySelected) || !CanOpenWeaponPanel()) return;
  SelectGoldenDonkey();
}
