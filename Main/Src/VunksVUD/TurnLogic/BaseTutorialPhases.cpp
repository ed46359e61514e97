// The turn states a tutorial replaces: the level's objects placed at the match start, no wait
// at the hot seat, no replay, the controls shown again at the end of a turn, card phases only
// while the script has them on (then the choose-a-card screen for the player's team), and a
// match over that leaves only through the results screen.
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/Q7_TutorialScreen.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CameraMan.h"

namespace {

// The sub-states of the card phases: the effects running (then the screen opened), the screen
// open, the turn going on.
constexpr uint32_t kCardsEffects = 18, kCardsScreenOpen = 17, kCardsGoOn = 3;
// The rope's state while its button is hidden.
constexpr uint32_t kRopeHiddenButtonState = 4;

}  // namespace

void BaseTutorial::ApplyInputMask(PadState&) {}

void BaseTutorial::StartMain_MatchStart() {
  BaseTurnLogic::StartMain_MatchStart();
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlaceTutorialObjects();
}

void BaseTutorial::StartMain_HotSeat() {
  BaseTurnLogic::StartMain_HotSeat();
  if (!m_CardPhases) {
    // The hot seat lasts no tick.
    UpdateMain_HotSeat(m_LastTickTime);
    if (m_MainState == kStateHotSeat) StartMain_InTurn();
    return;
  }
  if (m_CardChoice)
    if (CardsMan* cards = CardsMan::GetInstance()) cards->StartTurn();
  SetSubState(kCardsEffects);
  if (CardHudMan* cardHud = CardHudMan::GetInstance()) cardHud->SetVisible(true);
}

void BaseTutorial::OfferTutorialCard() {
  if (!CardChoice::GetInstance()) {
    if (Q7_TutorialScreen::GetInstance()) Q7_TutorialScreen::CloseScreen();
    CardChoice::ScreenStackPush();
  }
  if (CardChoice* screen = CardChoice::GetInstance()) screen->Activate();
}

bool BaseTutorial::UpdateOpenCardScreen() {
  CardChoice* screen = CardChoice::GetInstance();
  const int32_t card = screen->TakeChosenCard();
  if (card != -1) {
    screen->Deactivate();
    if (CardsMan* cards = CardsMan::GetInstance()) cards->PlayCard(card, 0);
    m_SubState = kCardsEffects;
    return false;
  }
  if (!screen->IsDismissed()) return false;
  Q7_TutorialScreen::HidePopUp();
  CardChoice::Dismiss();
  return true;
}

void BaseTutorial::UpdateMain_HotSeat(uint32_t timeMs) {
  if (!m_CardPhases) {
    BaseTurnLogic::UpdateMain_HotSeat(timeMs);
    return;
  }
  FocusCameraOnCurrentVunk(false);
  switch (m_SubState) {
    case kCardsEffects:
      if (m_CardChoice) {
        CardsMan* cards = CardsMan::GetInstance();
        if (cards && !cards->ProcessStartOfTurnCards()) return;
        OfferTutorialCard();
      }
      m_SubState = kCardsScreenOpen;
      break;
    case kCardsScreenOpen:
      // No screen (none could be made) lets the turn go on as a finished one does.
      if (!CardChoice::GetInstance() || UpdateOpenCardScreen()) m_SubState = kCardsGoOn;
      break;
    case kCardsGoOn:
      GoFromHotSeat(timeMs);
      break;
    default:
      break;
  }
}

void BaseTutorial::StartMain_EndingTurn() {
  BaseTurnLogic::StartMain_EndingTurn();
  const CameraMan* cameras = CameraMan::GetInstance();
  const Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  const RawInputTranslator* input = RawInputTranslator::GetInstance();
  const bool dragged = camera && (camera->WasMovedByInput() || camera->IsManualZoomActive());
  if (!dragged || (input && input->IsTouchOnVirtualButton())) {
    const FrontendMan* frontEnd = FrontendMan::GetInstance();
    if (!frontEnd || frontEnd->GetScreenStackDepth() <= 1) {
      ShowHudElements({13, 12, 21});
      ShowMovementControls();
    }
    const VunkMan* vunks = VunkMan::GetInstance();
    const Vunk* v = CurrentVunk();
    const int32_t utility = v ? v->GetUtility() : -1;
    if (utility < 0) {
      const int32_t weapon = vunks ? vunks->GetCurrentVunkWeapon() : -1;
      HideHudElements({16});
      if (WeaponHasFlag(weapon, kWeaponFlagFuseSetting))
        ShowHudElements({14});
      else
        HideHudElements({14});
      if (WeaponHasFlag(weapon, kWeaponFlagMagnetMode)) ShowHudElements({15});
    } else if (WeaponHasFlag(utility, kWeaponFlagMovementUtility)) {
      const WeaponMan* weapons = WeaponMan::GetInstance();
      const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
      if (!(utility == kWeaponRope && held && held->GetState() == kRopeHiddenButtonState)) ShowHudElements({16});
    } else if (WeaponHasFlag(utility, kWeaponFlagRotatable)) {
      ShowHudElements({17});
    }
  }
  ShowHudElements({2});
}

void BaseTutorial::UpdateMain_Replay(uint32_t) {
  if (m_CardPhases)
    StartMain_PostTurnCards();
  else
    StartMain_PostTurn();
}

void BaseTutorial::StartMain_PostTurnCards() {
  if (!m_CardPhases) {
    BaseTurnLogic::StartMain_PostTurnCards();
    return;
  }
  SetState(kStatePostTurnCards, kCardsEffects);
  if (m_CardChoice)
    if (CardsMan* cards = CardsMan::GetInstance()) cards->SetPhaseAfterTurn();
  HideMovementControls();
  HideHudElements({13, 12, 14, 15, 17, 18});
}

void BaseTutorial::UpdateMain_PostTurnCards(uint32_t timeMs) {
  if (!m_CardPhases) {
    BaseTurnLogic::UpdateMain_PostTurnCards(timeMs);
    return;
  }
  switch (m_SubState) {
    case kCardsGoOn:
    case kEndingDamage:
      if (m_SubState == kCardsGoOn && IsActivityIdle()) RestartDamagePhase();
      UpdateDamageAndDeaths();
      break;
    case kEndingPhaseDone:
      if (m_CardChoice) OfferTutorialCard();
      m_SubState = kCardsScreenOpen;
      break;
    case kCardsScreenOpen:
      // A screen that is gone counts as finished: the turn goes on, as at the hot seat.
      if (!CardChoice::GetInstance() || UpdateOpenCardScreen()) StartMain_PostTurn();
      break;
    case kCardsEffects: {
      CardsMan* cards = CardsMan::GetInstance();
      if (!m_CardChoice || !cards || cards->ProcessEndOfTurnCards()) m_SubState = kCardsGoOn;
      break;
    }
    default:
      break;
  }
}

void BaseTutorial::StartMain_MatchOver() {
  BaseTurnLogic::StartMain_MatchOver();
  StatsMan* stats = StatsMan::GetInstance();
  if (stats && stats->GetShowResultsCount() == 0) stats->ShowResults();
}

void BaseTutorial::UpdateMain_MatchOver(uint32_t) {}

void BaseTutorial::SelectDefaultWeapon() {
  const Vunk* v = CurrentVunk();
  if (!v || v->GetLastWeapon() == -1) return;
  BaseTurnLogic::SelectDefaultWeapon();
}
