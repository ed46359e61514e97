// The retreat after a mine or dynamite is laid at the Vunk's feet: where the position search may
// stop near the mine just laid, and from where the blast the retreat walks away from is measured.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/Weapons/MineRound.h"

namespace AITest {
namespace {

// A code of no group: it stays on the stack, so a case's plan never runs dry under it.
constexpr int32_t kHold = 0x8000;

class AIRetreatTest : public AIWorld {
 protected:
  // A mine lying at (x, the floor), still arming; dropped by the current Vunk (passing through it
  // as a freshly laid mine does) or placed on the land by the match.
  MineRound* LayMine(float x, bool dropped) {
    weapons->PlaceMine(XVector3{x, floor, 0.0f}, 2, 3.0f);
    MineRound* mine = nullptr;
    for (uint32_t i = 0; !mine; ++i) {
      Round* r = weapons->GetMine(i);
      if (!r) break;
      if (r->IsActive()) mine = dynamic_cast<MineRound*>(r);
    }
    if (mine && dropped) {
      mine->SetPlaced(false);
      mine->SetFlags(mine->GetFlags() | Round::kIgnoreFirer);
      weapons->SetCurrentRound(mine);
    }
    return mine;
  }
  uint32_t NodesWithin(float x, float reach) const {
    uint32_t n = 0;
    for (uint32_t i = 1; i < positions->GetNumNodes(); ++i)
      if (std::fabs(positions->GetNode(i).x - x) < reach) ++n;
    return n;
  }
  void Search(uint32_t jumpsFirst) {
    positions->BeginSearch(me->GetPosition().x, me->GetPosition().y, 1000, jumpsFirst);
    for (uint32_t steps = 0; steps < 10000 && !positions->StepSearch(jumpsFirst); ++steps) {
    }
  }
};

TEST_F(AIRetreatTest, TheMineJustLaidBarsNoPlaceToTheRetreatButAMineOfTheLandDoes) {
  const float x = me->GetPosition().x;
  struct Case {
    bool dropped;
    bool near;  // nodes within the probe's reach of the mine
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    MineRound* mine = LayMine(x, c.dropped);
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->GetState(), MineRound::kStateArming);
    // Walks first: each walk ends about 6 from where it began, inside the probe's 12.
    Search(0);
    EXPECT_EQ(NodesWithin(x, 12.0f) > 0, c.near) << "dropped " << c.dropped;
    EXPECT_GT(positions->GetNumNodes(), 1u) << "dropped " << c.dropped;
    mine->Remove();
    weapons->SetCurrentRound(nullptr);
  }
}

TEST_F(AIRetreatTest, AQuickRetreatWalksFromTheRoundWhereItLiesNotWhereItsTestEnded) {
  scheme->SetRetreatTime(3.0f);
  const float x = me->GetPosition().x;
  Shot& best = shots->GetBestShot();
  best.eWeapon = kWeaponMine;
  // The Vunk laid its mine away from the planned node: the test's blast lay 80 to the right.
  best.vEndPos = XVector3{x + 80.0f, floor, 0.0f};
  struct Case {
    bool live;  // the mine still lies in play
    bool walks;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    MineRound* mine = LayMine(x, true);
    ASSERT_NE(mine, nullptr);
    if (!c.live) mine->Remove();
    SetStack({kHold, RETREAT_QUICK});
    for (uint32_t ticks = 0; ticks < 100 && Stack().size() > 1 && Stack()[1] == RETREAT_QUICK; ++ticks) Tick();
    EXPECT_EQ(Stack(), c.walks ? (std::vector<int32_t>{kHold, RETREAT_WALK}) : std::vector<int32_t>{kHold})
        << "live " << c.live;
    if (c.walks) {
      EXPECT_LT(positions->GetNodeExplosionRisk(0), 0.0f) << "the Vunk stands on its mine";
      const uint32_t best = positions->GetBestNode();
      EXPECT_EQ(positions->GetNodeExplosionRisk(best), 0.0f) << "the retreat ends out of the blast";
      EXPECT_GE(std::fabs(positions->GetNode(best).x - x), 30.0f);
    }
    mine->Remove();
    weapons->SetCurrentRound(nullptr);
  }
}

}  // namespace
}  // namespace AITest
