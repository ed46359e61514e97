// The match's turn hand-over: the wait for the saved game of a local match, the sending of an
// asynchronous turn with its screens, and the opening team placement of an asynchronous match.
#include <cstdio>
#include <initializer_list>

#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/ReceivedTurnPopUp.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

namespace {

// Newly pressed pad bits of the placement: take back, place at random, confirm.
constexpr uint32_t kPadUndoPlacement = 0x4, kPadRandomPlacement = 0x8, kPadConfirmPlacement = 0x80;
// The match's answers to whose move it is.
constexpr int32_t kTurnOwnerLocal = 1, kTurnOwnerOpponent = 2;

void HideWholeHud() {
  if (HudMan* hud = HudMan::GetInstance()) hud->HideAll();
}

void ReportToSendingScreen(uint32_t state) {
  if (AsyncSendingRecord* screen = AsyncSendingRecord::GetInstance()) screen->SetState(state);
}

}  // namespace

// --- The hand-over -------------------------------------------------------------------------------

void TurnLogic::UpdateMain_TurnHandingOver(uint32_t) {
  if (IsAsyncMatchRunning())
    UpdateAsyncHandOver();
  else
    UpdateLocalHandOver();
}

void TurnLogic::UpdateLocalHandOver() {
  if (m_SubState == kHandOverStart) {
    SetSubState(kHandOverDone);
    return;
  }
  if (m_SubState != kHandOverDone) return;
  // A network game keeps no resumable save.
  if (!InNetworkGame() && !IsGameStateSaved()) return;
  StartTurnOrSelectHand();
}

bool TurnLogic::IsGameStateSaved() {
  const DataSnapshot& snapshot = SaveData::GetSnapshot();
  if (!snapshot.IsComplete()) {
    // The snapshot is taken at the end of a tick; until then the hand-over waits.
    const TaskMan* tasks = TaskMan::GetInstance();
    if (tasks && (tasks->GetRequestFlags() & (kRequestSnapshot | kRequestRestore))) return false;
    // Refused: it will never complete, and the match must not stand still for a save.
    ZelLogText(kZelLogUnit, kZelLogError,
               "TurnLogic: the game state could not be taken, so it is not saved for resuming\n");
    return true;
  }
  // Written by the save module's own thread: the disk never holds up the turn's start.
  if (!SaveData::SaveAsyncGameInBackground(nullptr))
    ZelLogText(kZelLogUnit, kZelLogError,
               "TurnLogic: the saved game's files could not be written, so this turn cannot be resumed\n");
  return true;
}

void TurnLogic::StartTurnOrSelectHand() {
  const uint32_t team = CurrentTeam();
  const TeamLogic* teams = TeamLogic::GetInstance();
  const CardsMan* cards = CardsMan::GetInstance();
  // Without a card manager no card is played, so no hand is needed either.
  if (!IsCardGame() || (teams && teams->IsTeamCPU(team)) || !cards || cards->HasHand(team))
    StartMain_PreTurn();
  else
    StartMain_SelectHand();
}

void TurnLogic::UpdateAsyncHandOver() {
  // A received turn is checked before the next turn can take anything from it.
  CheckReceivedTurn();
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  switch (m_SubState) {
    case kHandOverStart:
      if (s_AsyncTurnToSend) {
        AsyncSendingRecord::ScreenStackPush();
        HideWholeHud();
        s_AsyncSendFails = 0;
        m_SendWaitTicks = 0;
        SetSubState(kHandOverSendWait);
      } else if (s_AsyncMatchFinished) {
        HideWholeHud();
        EnterAsyncResults();
      } else {
        AskTurnOwner();
      }
      break;
    case kHandOverSendWait:
      if (++m_SendWaitTicks > kSendWaitTicks) {
        m_SendWaitTicks = 0;
        SetSubState(kHandOverSend);
      }
      break;
    case kHandOverSend:
      helper->EndTurn(s_AsyncMatchFinished);
      SetSubState(kHandOverSendStatus);
      break;
    case kHandOverSendStatus: ReadSendStatus(); break;
    case kHandOverSent: {
      const XString folder = helper->MakeSnapshotFolder();
      SaveData::SaveCardFile(folder.c_str());
      ReportToSendingScreen(AsyncSendingRecord::kStateSent);
      SetSubState(kHandOverSendAnswer);
      break;
    }
    case kHandOverSendAnswer: AnswerSendingScreen(); break;
    case kHandOverResults:
      // The result pop-up holds the hand-over until the player has seen it.
      if (const AsyncResultsRecord* results = AsyncResultsRecord::GetInstance(); results && !results->IsDone()) break;
      AsyncResultsRecord::CloseIfOpen();
      SetSubState(kHandOverDone);
      break;
    case kHandOverDone: EndAsyncTurn(); break;
    default: break;
  }
}

void TurnLogic::AskTurnOwner() {
  switch (TurnBasedMatchHelper::GetInstance()->GetTurnOwner()) {
    case kTurnOwnerOpponent: StartMain_AsyncObserve(); break;
    case kTurnOwnerLocal: StartTurnOrSelectHand(); break;
    default:
      // Asked again on the next tick.
      ZelLogDebugLine("\n*** kMatchState_Unknown ***\n");
      break;
  }
}

void TurnLogic::ReadSendStatus() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  switch (helper->GetSendResult()) {
    case TurnBasedMatchHelper::kSendPending: return;
    case TurnBasedMatchHelper::kSendDone:
      SetSubState(kHandOverSent);
      return;
    case TurnBasedMatchHelper::kSendNotDelivered:
      ++s_AsyncSendFails;
      ZelLogDebugLine("Aborting async turn send, num fails = %u\n", s_AsyncSendFails);
      ReportToSendingScreen(AsyncSendingRecord::kStateFailed);
      SetSubState(kHandOverSendAnswer);
      return;
    default:
      // The turn failed: refused by the service, or it could not be built or queued.
      ReportToSendingScreen(AsyncSendingRecord::kStateRefused);
      SetSubState(kHandOverSendAnswer);
      return;
  }
}

void TurnLogic::AnswerSendingScreen() {
  AsyncSendingRecord* screen = AsyncSendingRecord::GetInstance();
  // A screen closed from elsewhere counts as going on: nothing else could answer.
  if (!screen || screen->IsClosed()) {
    // The pop-up goes before any screen is shown over it, so that closing it later cannot
    // take another screen's entry off the stack.
    AsyncSendingRecord::CloseIfOpen();
    // Going on from a send that did not succeed: the turn is marked as not having reached the
    // service, so that a final turn does not end the match there.
    TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    const bool sent = helper->GetSendResult() == TurnBasedMatchHelper::kSendDone;
    if (!sent) helper->SetLastTurnUnsent();
    if (s_AsyncMatchFinished && sent)
      EnterAsyncResults();
    else
      SetSubState(kHandOverDone);
  } else if (screen->IsRetryRequested()) {
    s_AsyncSendFails = 0;
    SetSubState(kHandOverSend);
  }
}

void TurnLogic::EndAsyncTurn() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // The match ends on the server only once its last turn has reached it.
  if (s_AsyncMatchFinished && !helper->IsLastTurnUnsent()) {
    helper->FinishMatch();
    StartMain_RoundOver();
    return;
  }
  // The local player's part of the match ends here; the auto-save screen is asked for on
  // every tick but stacked once, over no pop-up of the hand-over.
  AsyncSendingRecord::CloseIfOpen();
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (frontEnd && !frontEnd->IsScreenOnStack(kAutoSaveScreenName)) frontEnd->ShowAutoSaveScreen();
}

void TurnLogic::EnterAsyncResults() {
  SetSubState(kHandOverResults);
  AsyncResultsRecord::ScreenStackPush();
}

// --- The team placement ---------------------------------------------------------------------------

void TurnLogic::StartMain_TeleportIn() {
  BaseTurnLogic::StartMain_TeleportIn();
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (m_SubState == kTeleportSettled) {
    if (helper) helper->PlaceVunksFromRecord();
    return;
  }
  if (TargetMan* targets = TargetMan::GetInstance()) targets->BeginAtViewCentre();
  if (helper) helper->ApplyReceivedPlacement();
  HideHudElements({13, 12});
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowAll();
  ShowHudElements({2, 25, 26});
  HideHudElements({27});
  ShowMovementControls(true);
}

void TurnLogic::UpdateMain_TeleportIn(uint32_t) {
  if (m_SubState == kTeleportSettled) {
    if (IsActivityIdle()) StartMain_EndingTurn();
    return;
  }
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (m_SubState != kTeleportPlacing || !helper) return;
  if (m_Pad.pressed & kPadUndoPlacement) helper->UndoLastPlacement();
  if (m_Pad.pressed & kPadRandomPlacement) PlaceLocalTeamAtRandom();
  if (!helper->HasLocalTeamPlaced()) {
    ShowHudElements({28, 25, 26});
    HideHudElements({27});
    ShowMovementControls(false);
    return;
  }
  ShowMovementControls(true);
  HideHudElements({25});
  ShowHudElements({26, 27});
  if (!(m_Pad.pressed & kPadConfirmPlacement)) return;
  HideHudElements({25, 26, 27});
  HideWholeHud();
  HideMovementControls();
  if (TargetMan* targets = TargetMan::GetInstance()) targets->HideMarkers();
  s_AsyncTurnToSend = true;
  StartMain_TurnHandingOver();
  if (Q7_BroadcastPopup* banner = Q7_BroadcastPopup::GetInstance()) banner->ResetDisplayTime();
}

void TurnLogic::PlaceLocalTeamAtRandom() {
  VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks) return;
  // The spots are the local player's own choice, not part of the match: they come from the
  // clock, and the game generator goes on from where it stood, as it does for the opponent.
  const XRandom::State_t saved = *ZelRandGetState();
  ZelRandSeed(ZelGetTimeMs());
  vunks->PlaceLocalTeamRandomly();
  ZelRandSetState(&saved);
}

// --- The received turn's answers to the match logic ----------------------------------------------
// The opponent's cards reach the match only once the received turn passed its check: the helper
// answers nothing for a turn that is unchecked or was refused.

// The level is rebuilt from the received match when it was resumed; otherwise, unless a local
// turn has just ended, the level this device built is recorded and its objects put back from
// the record, so that both devices go on from the same state.
void TurnLogic::StartAsyncHandOver() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper) return;
  helper->MakeSnapshotFolder();
  CommonGameData* common = CommonGameData::GetInstance();
  if (common && common->GetResumeFlag() == 1) {
    helper->ApplyReceivedLevelState();
    common->SetResumeFlag(0);
  } else if (!s_AsyncTurnToSend) {
    helper->AsyncRecordLevel();
    helper->ApplyRecordedLevelState();
  }
}
bool TurnLogic::WasAsyncTurnStateApplied() {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return helper && helper->WasTurnStateApplied();
}
void TurnLogic::ClearAsyncTurnStateApplied() {
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->ClearTurnStateApplied();
}
void TurnLogic::SyncAsyncTurnStart() {
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->BeginTurn();
}
bool TurnLogic::WasReceivedTurnRestarted() {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return helper && helper->WasReceivedTurnRestarted();
}
bool TurnLogic::WaitForReceivedTurn() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper) return false;
  IReceivedTurnPopUp* popUp = IReceivedTurnPopUp::Get();
  // The opponent's turn has just been played back: the pop-up says so, and the hand-over waits,
  // with the world held, until the player has dismissed it. The first local turn of a match
  // follows no received turn.
  const bool show = helper->IsReceivedTurnPending() && !(GetTurnNumber() < 2 && IsCurrentTeamLocal());
  if (!show || !popUp) {
    helper->ClearReceivedTurnPending();
    // A wait cut short (the notice cleared or the screen's hook gone while it was open) lets
    // the world and its clock go on.
    if (IsGameClockHeld()) {
      ReleaseGameClock();
      ResumeWorld();
    }
    return false;
  }
  if (!popUp->IsOpen()) {
    popUp->Open();
    SuspendWorld();
    HoldGameClock();
    return true;
  }
  if (!popUp->IsDismissed()) return true;
  helper->ClearReceivedTurnPending();
  popUp->Close();
  ReleaseGameClock();
  ResumeWorld();
  return false;
}

int32_t TurnLogic::GetNextCardPlay(uint8_t* parameters) {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper || !CheckReceivedTurn()) return -1;
  // Cards played before the turn come in the hot seat's card phase, the others after the turn.
  const int32_t phase = m_MainState == kStatePostTurnCards ? 1 : 0;
  return helper->GetNextCardPlay(phase, reinterpret_cast<int8_t*>(parameters));
}

int32_t TurnLogic::GetNextCardPlayValue() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper || !CheckReceivedTurn()) return -1;
  return helper->GetNextCardPlayValue();
}

bool TurnLogic::GetReceivedHand(int32_t (&hand)[10]) {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  const uint32_t team = CurrentTeam();
  if (!helper || team == TeamLogic::kNoTeam || !CheckReceivedTurn()) return false;
  return helper->GetReceivedHand(team, hand);
}
