// The computer player's walk routes played the way a match plays them: the Vunk takes in its input
// pass the pad sample the computer player sent in the tick before, then the computer player runs
// its command, then the Vunk its logic. Every node the phantom found must be where the real Vunk
// ends when it walks the node's route from the same start.
#include <gtest/gtest.h>

#include <string>

#include "AIFixture.h"
#include "VunksVUD/AI/AIPositionMan.h"

namespace AITest {
namespace {

class AIWalkRouteTest : public AIWorld {
 protected:
  void SetUp() override {
    AIWorld::SetUp();
    Vunk::SetPadSourceHook(&PadFromPlayers);
  }
  void TearDown() override {
    Vunk::SetPadSourceHook(nullptr);
    AIWorld::TearDown();
  }
  static uint32_t PadFromPlayers(PadState& record, uint32_t flags, uint32_t playerId, uint32_t) {
    PlayerMan* p = PlayerMan::GetInstance();
    return p ? p->FillPadStateForPlayer(record, flags, playerId) : 0;
  }
  uint32_t sent = 0;
  // One tick in the match's order.
  void PlayTick() {
    now += 20;
    SetTime(now);
    // The input pass: the buttons of the sample sent in the tick before.
    PadState& pad = me->GetPad();
    const uint32_t was = pad.down;
    pad.down = sent;
    pad.pressed = sent & ~was;
    pad.released = was & ~sent;
    ai->LogicUpdate(now);
    sent = ai->GetPad().buttons;
    me->LogicUpdate(now);
  }
  // The search from where the computer's Vunk stands.
  void Search(uint32_t jumpsFirst) {
    positions->BeginSearch(me->GetPosition().x, me->GetPosition().y, 2000, jumpsFirst);
    for (uint32_t steps = 0; steps < 10000 && !positions->StepSearch(jumpsFirst); ++steps) {
    }
  }
  // The Vunk at rest at start facing its way (some ticks without a plan let it settle).
  void StandAt(const XVector3& start, bool facingRight) {
    SetStack({});
    me->SetPosition(start, true);
    me->SetVelocity(0.0f, 0.0f, 0.0f);
    me->SetFacingRight(facingRight);
    me->SetState(Vunk::kStateIdle);
    for (int i = 0; i < 25; ++i) PlayTick();
  }
  // Whether the route to node passes a node below the land (where the phantom fell out of it).
  bool OffTheLand(uint32_t node) const {
    for (int32_t n = static_cast<int32_t>(node); n >= 0; n = positions->GetNodeParent(static_cast<uint32_t>(n)))
      if (positions->GetNodePosition(static_cast<uint32_t>(n)).y < 1.0f) return true;
    return false;
  }
  // The route to node walked from where the Vunk stands; false when the plan did not run out.
  bool WalkTo(uint32_t node) {
    SetStack({});
    ai->PushWalkRoute(node);
    for (uint32_t i = 0; i < 3000; ++i) {
      if (ai->GetStack().IsEmpty()) return true;
      PlayTick();
    }
    return false;
  }
};

// Every class walks and jumps its own way (a Scout farthest, a Heavy shortest), and the phantom
// finds the nodes for the computer's Vunk of any class.
TEST_F(AIWalkRouteTest, TheVunkEndsWhereThePhantomFoundEachNode) {
  // A step up on the left and a lower one on the right: walks and jumps on the flat, up the
  // steps and down from them, and off the land's end.
  const int32_t px = Land().GetPixelX(64.0f);
  Block(px - 120, px - 40, 192);
  Block(px + 30, px + 60, 194);
  struct Case {
    const char* name;
    uint32_t jumpsFirst;
    bool facingRight;
  };
  const Case cases[] = {
      {"walks first, facing right", 0, true},
      {"jumps first, facing left", 1, false},
  };
  const char* const classNames[] = {"Soldier", "Scout", "Scientist", "Heavy"};
  for (uint32_t cls : {VunkTest::kSoldier, VunkTest::kScout, VunkTest::kScientist, VunkTest::kHeavy}) {
    // The computer's Vunk of the class, alone of its team in play.
    if (me->GetClassIndex() != cls) {
      me->SetInPlay(false);
      me = Make(cls, 0, 64.0f, floor + 0.5f);
      vunks->SetCurrentVunk(static_cast<uint32_t>(vunks->FindVunkIndex(me)));
    }
    me->SetPosition(XVector3{64.0f, floor + 0.5f, 0.0f}, true);
    // The start: where the phantom's first walk comes to rest, on the ground.
    Search(0);
    const XVector3 place = positions->GetNodePosition(1);
    for (const Case& c : cases) {
      for (uint32_t n = 1; n < AIPositionMan::kMaxNodes; ++n) {
        // The nodes as found from where the Vunk stands now, and the walk from there.
        StandAt(place, c.facingRight);
        Search(c.jumpsFirst);
        ASSERT_GT(positions->GetNumNodes(), 4u) << classNames[cls] << ", " << c.name;
        if (n >= positions->GetNumNodes()) break;
        const XVector3 want = positions->GetNodePosition(n);
        if (OffTheLand(n)) continue;  // a fall out of the world hurts the Vunk for the next cases
        const std::string what = std::string(classNames[cls]) + ", " + c.name + ", node " + std::to_string(n) +
                                 " by move " + std::to_string(positions->GetNodeMove(n));
        ASSERT_TRUE(WalkTo(n)) << what;
        EXPECT_NEAR(me->GetPosition().x, want.x, 0.01f) << what;
        EXPECT_NEAR(me->GetPosition().y, want.y, 0.01f) << what;
      }
    }
  }
}

}  // namespace
}  // namespace AITest
