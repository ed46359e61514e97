// Effect cards played through the turns of the turn logic's small match: the calm of the super
// no wind card over every later turn with a gale force in between, and the Vunk held by stuck
// fast in the turn after its play only.
#include <gtest/gtest.h>

#include <cmath>

#include "CardTurnWorld.h"
#include "VunksVUD/Cards/CardTable.h"

namespace TurnLogicTest {
namespace {

class CardTurnsTest : public CardTurnWorld {
 protected:
  bool MayWalk() const {
    bool canMove = true;
    ForEachCardInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(BaseCard::kAnyTeam)) card.ApplyCanVunkMoveMod(canMove);
    });
    return canMove;
  }
};

TEST_F(CardTurnsTest, SuperNoWindCalmsEveryLaterTurnAndAGaleForceOnlyItsOwn) {
  for (uint32_t team = 0; team < 2; ++team) Hand(team, {kCardSuperNoWind, kCardGaleForce});
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  ChooseAtHotSeat(-1);
  const uint32_t team = Team();
  ChooseAfterTurn(kCardSuperNoWind);
  ASSERT_TRUE(cards->IsCardActive(kCardSuperNoWind, team));
  ASSERT_TRUE(RunToNextHotSeat());
  EXPECT_EQ(logic->GetWindSpeed(), 0.0f);
  ChooseAtHotSeat(-1);
  ASSERT_TRUE(RunToNextHotSeat());
  EXPECT_EQ(logic->GetWindSpeed(), 0.0f);
  // A gale force at this turn's start: the calm's step first, then the gale's.
  ChooseAtHotSeat(kCardGaleForce);
  EXPECT_EQ(std::fabs(logic->GetWindSpeed()), 1.0f);
  ASSERT_TRUE(RunToNextHotSeat());
  EXPECT_EQ(logic->GetWindSpeed(), 0.0f);
  EXPECT_TRUE(cards->IsCardActive(kCardSuperNoWind, team));
}

TEST_F(CardTurnsTest, StuckFastHoldsOnlyTheVunkOfTheTurnAfterItsPlay) {
  for (uint32_t team = 0; team < 2; ++team) Hand(team, {kCardStuckFast});
  ASSERT_TRUE(RunTo(BaseTurnLogic::kStateHotSeat));
  ChooseAtHotSeat(-1);
  ChooseAfterTurn(kCardStuckFast);
  EXPECT_TRUE(MayWalk());  // between the play and the next turn's start
  ASSERT_TRUE(RunToNextHotSeat());
  ChooseAtHotSeat(-1);
  const int32_t held = vunks->GetCurrentIndex();
  EXPECT_FALSE(MayWalk());
  vunks->SetCurrentVunk(held == 0 ? 1 : 0);  // another Vunk made current in that turn is free
  EXPECT_TRUE(MayWalk());
  vunks->SetCurrentVunk(held);
  ASSERT_TRUE(RunToNextHotSeat());
  ChooseAtHotSeat(-1);
  EXPECT_TRUE(MayWalk());
}

}  // namespace
}  // namespace TurnLogicTest
