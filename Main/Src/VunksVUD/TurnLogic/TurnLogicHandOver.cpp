// The hand-over between two turns and the turn of an asynchronous match: the hand-over
// machine after its entry, the team placement of an asynchronous match, the asynchronous part
// of the hand-over's entry and the asynchronous match's per-turn answers.
// The least of each for now: the local hand-over goes on to the next turn in two ticks (the
// game's cards asked for first when the team has no hand), and an asynchronous match answers
// that nothing was received or applied.
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"

void TurnLogic::UpdateMain_TurnHandingOver(uint32_t) {
  if (m_SubState == 3) {
    m_SubState = 10;
    return;
  }
  if (m_SubState != 10) return;
  const CardsMan* cards = CardsMan::GetInstance();
  if (!IsCardGame() || IsCurrentTeamComputer() || (cards && cards->HasHand(CurrentTeam())))
    StartMain_PreTurn();
  else
    StartMain_SelectHand();
}

void TurnLogic::StartMain_TeleportIn() { BaseTurnLogic::StartMain_TeleportIn(); }
void TurnLogic::UpdateMain_TeleportIn(uint32_t timeMs) { BaseTurnLogic::UpdateMain_TeleportIn(timeMs); }
void TurnLogic::StartAsyncHandOver() {}
bool TurnLogic::WasAsyncTurnStateApplied() { return false; }
void TurnLogic::ClearAsyncTurnStateApplied() {}
void TurnLogic::SyncAsyncTurnStart() {}
bool TurnLogic::WasReceivedTurnRestarted() { return false; }
bool TurnLogic::WaitForReceivedTurn() { return false; }
int32_t TurnLogic::TakeReceivedCard(uint8_t*) { return -1; }
int32_t TurnLogic::TakeRemovedCard() { return -1; }
bool TurnLogic::TakeReceivedHand(int32_t (&)[10]) { return false; }
