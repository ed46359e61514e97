// The match turn logic hands a computer Vunk's turn to the computer player at HotSeat and takes
// it back at EndingTurn.
#include <gtest/gtest.h>

#include "TurnLogicFixture.h"
#include "VunksVUD/AI/AIMan.h"

namespace TurnLogicTest {
namespace {

using TurnLogicComputerTest = TurnLogicWorld;

TEST_F(TurnLogicComputerTest, TheComputerPlansAtHotSeatAndIsClearedWhenItsTurnEnds) {
  Start(kLogicTypeTurn, kCardsGameType_None, 1, 0);
  ZelPtr<AIMan> ai(static_cast<AIMan*>(static_cast<IXSerializable*>(ZelFactory<AIMan>(AIMan::StaticClass()))));
  tasks->AddChild(root.Get(), ai.Get());
  bool planned = false, cleared = false;
  for (uint32_t i = 0; i < 20000 && !cleared; ++i) {
    const uint32_t before = State();
    Tick();
    const Vunk* v = AIMan::GetCurrentVunk();
    if (State() == BaseTurnLogic::kStateHotSeat && before != State()) {
      // The human team's turn gets no plan.
      ASSERT_NE(v, nullptr);
      if (v->GetTeam() == 0) {
        ASSERT_FALSE(ai->GetStack().IsEmpty());
        EXPECT_EQ(ai->GetStack().GetEntry(0), SHOT_TAKE_SHOT);
        planned = true;
      } else {
        EXPECT_TRUE(ai->GetStack().IsEmpty());
      }
    }
    if (planned && State() == BaseTurnLogic::kStateEndingTurn && before != State()) {
      EXPECT_TRUE(ai->GetStack().IsEmpty());
      EXPECT_EQ(ai->GetPad().buttons, 0u);
      cleared = true;
    }
  }
  EXPECT_TRUE(planned);
  EXPECT_TRUE(cleared);
  tasks->KillChildren(ai.Get());
}

}  // namespace
}  // namespace TurnLogicTest
