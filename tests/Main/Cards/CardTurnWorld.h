// Cards played through the turns of the turn logic's small match: the teams' hands, the choice
// offered at the hot seat and after the turn, and the run to the next turn.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "TurnLogicFixture.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"

namespace TurnLogicTest {

class CardTurnWorld : public TurnLogicWorld {
 protected:
  static constexpr uint32_t kReady = 0x2;  // the pad's ready input

  void SetUp() override {
    TurnLogicWorld::SetUp();
    Start(kLogicTypeTurn, kCardsGameType_Random);
  }
  // The team's hand: the cards given, the rest empty.
  void Hand(uint32_t team, std::initializer_list<int32_t> given) {
    int32_t hand[CardsMan::kHandSize];
    for (int32_t& slot : hand) slot = -1;
    uint32_t i = 0;
    for (int32_t card : given) hand[i++] = card;
    cards->SetHand(team, hand);
  }
  // Ticks until the next turn's hot seat, closing every card choice offered on the way.
  bool RunToNextHotSeat(uint32_t max = 5000) {
    const uint32_t turn = logic->GetTurnNumber();
    for (uint32_t i = 0; i < max; ++i) {
      if (State() == BaseTurnLogic::kStateHotSeat && logic->GetTurnNumber() != turn) return true;
      if (ScriptedCardChoice* screen = ScriptedCardChoice::GetInstance()) screen->Finish();
      Tick();
    }
    return false;
  }
  // The offered choice played: its steps run until the choice is offered again (at most max
  // ticks).
  void Choose(int32_t card, uint32_t max = 2000) {
    for (uint32_t i = 0; i < 50 && !ScriptedCardChoice::GetInstance(); ++i) Tick();
    ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
    ScriptedCardChoice::GetInstance()->Choose(card);
    Ticks(3);  // played, its start step run, the choice offered again
    for (uint32_t i = 0; i < max && !ScriptedCardChoice::GetInstance(); ++i) Tick();
  }
  // From the hot seat into the turn: the offered choice played (or closed with -1), then ready.
  void ChooseAtHotSeat(int32_t card) {
    if (card != -1) Choose(card);
    for (uint32_t i = 0; i < 50 && !ScriptedCardChoice::GetInstance(); ++i) Tick();
    ASSERT_NE(ScriptedCardChoice::GetInstance(), nullptr);
    ScriptedCardChoice::GetInstance()->Finish();
    Tick();
    Click(kReady);
    ASSERT_EQ(State(), BaseTurnLogic::kStateInTurn);
  }
  // Through the turn to its after-turn choice, where the card is played.
  void ChooseAfterTurn(int32_t card) {
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStatePostTurnCards));
    Choose(card);
  }
  uint32_t Team() const { return TeamLogic::GetInstance()->GetCurrentTeam(); }
};

}  // namespace TurnLogicTest
