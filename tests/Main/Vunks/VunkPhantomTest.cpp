// The phantom's steps for the computer player: a test move blocked by a creature where it
// starts, a walk and its steps, the log lines of the swipe jumps, and when a test blast is done.
#include <gtest/gtest.h>

#include <string>

#include "VunkFixture.h"

namespace VunkTest {
namespace {

class VunkPhantomTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    ground = Floor(200);
    other = Make(kHeavy, 1, 100.0f, ground + 0.5f);
    other->SetState(Vunk::kStateIdle);
    other->SnapToGround(false, false, true);
    p = Make(kSoldier, 0, 60.0f, ground + 0.5f);
    p->SetPhantom(true);
    vunks->SetCurrentVunk(1);  // the phantom runs as the current creature
  }
  float ground = 0.0f;
  Vunk* other = nullptr;
  Vunk* p = nullptr;
};

TEST_F(VunkPhantomTest, AMoveOntoAnotherCreatureReportsBlockedAndMovesNothingFurther) {
  EXPECT_EQ(p->GetCollisionType(), CollisionRecord::kTypePhantomVunk);
  const XVector3 there = other->GetPosition();
  EXPECT_TRUE(p->PhantomStart(0, there));
  EXPECT_FLOAT_EQ(p->GetPosition().x, there.x);
  EXPECT_EQ(p->GetState(), Vunk::kStateIdle);
  EXPECT_FLOAT_EQ(p->GetGroundSpeed(), 0.0f);
  EXPECT_EQ(p->GetPhantomTime(), 0u);
  EXPECT_EQ(p->GetPad().down, 0u);
  EXPECT_FLOAT_EQ(other->GetPosition().x, there.x);
}

// The real creature stands in another one (they pass through each other while they overlap):
// the phantom standing in for it may move away from there, but not onto a creature elsewhere.
TEST_F(VunkPhantomTest, ACreatureTheRealOneOverlapsBlocksNoMoveFromItsSpot) {
  vunks->CreatePhantom();
  Vunk* phantom = vunks->GetPhantom();
  ASSERT_NE(phantom, nullptr);
  Vunk* real = Make(kSoldier, 0, other->GetPosition().x + 1.0f, ground + 0.5f);
  Vunk* far = Make(kScout, 1, 160.0f, ground + 0.5f);
  vunks->LoadPhantom(real, false);
  vunks->BeginPhantom();
  EXPECT_FALSE(phantom->PhantomStart(1, real->GetPosition()));
  EXPECT_TRUE(phantom->PhantomStart(0, far->GetPosition()));
  vunks->EndPhantom();
  phantom->CleanUp();
}

TEST_F(VunkPhantomTest, AWalkStartsAtSimulatedTimeZeroAndEachStepAdds20Ms) {
  const XVector3 start{40.0f, ground + 0.5f, 0.0f};
  ASSERT_FALSE(p->PhantomStart(0, start));
  EXPECT_FALSE(p->IsFacingRight());
  EXPECT_LT(p->GetGroundSpeed(), 0.0f);
  EXPECT_EQ(p->GetState(), Vunk::kStateWalking);
  Vunk::PhantomStepResult step{};
  for (int i = 0; i < 10; ++i) p->PhantomStep(step);
  EXPECT_EQ(step.simulatedTime, 200u);
  EXPECT_EQ(step.damage, 0);
  EXPECT_LT(step.end.x, start.x);  // walked left
  EXPECT_FALSE(p->IsAtRest());
  p->ReleaseWalkButton(0);
  EXPECT_EQ(p->GetPad().down & Vunk::kPadLeft, 0u);
}

TEST_F(VunkPhantomTest, TheSwipeJumpsLogTheirLinesAndStartAtPhase5) {
  for (uint32_t kind : {4u, 5u}) {
    testing::internal::CaptureStdout();
    ASSERT_FALSE(p->PhantomStart(kind, {40.0f, ground + 0.5f, 0.0f}));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(kind == 4 ? "SWIPE! 4\n" : "SWIPE! 3\n"), std::string::npos) << kind;
    EXPECT_EQ(p->GetPhase(), 5u);
    EXPECT_EQ(p->IsFacingRight(), kind == 5);
    EXPECT_EQ(p->GetPad().down & Vunk::kPadJump, 0u);
  }
}

TEST_F(VunkPhantomTest, ATestBlastIsDoneAtIdleDrowningOrAfter2000SimulatedMs) {
  // The blast of another creature than the current one, in the air above the ground: the
  // bracket pauses that creature, and the phantom standing in for it falls and lands.
  Vunk* real = Make(kSoldier, 1, 90.0f, ground + 20.0f);
  vunks->SetCurrentVunk(0);
  real->Deactivate();
  struct Case {
    const char* what;
    XVector3 blast;
    bool drown;
    uint32_t doneAt;  // simulated ms; 0: some time before 2000
  };
  // Drowning last: it takes the phantom out of play.
  for (const Case& c : {Case{"settles", {0.0f, 0.0f, 0.0f}, false, 0}, Case{"still flying", {0.0f, 3000.0f, 0.0f}, false, 2020},
                        Case{"drowns", {0.0f, 0.0f, 0.0f}, true, 20}}) {
    p->PhantomReset({60.0f, ground + 0.5f, 0.0f});
    EXPECT_EQ(p->GetPhantomTime(), 0u);
    p->PhantomBlastStart(*real, c.blast);
    EXPECT_EQ(p->GetState(), Vunk::kStateBlasted) << c.what;
    EXPECT_FLOAT_EQ(p->GetPosition().x, real->GetPosition().x) << c.what;
    if (c.drown) p->SetState(Vunk::kStateDrowning);
    XVector3 at;
    bool done = false;
    while (!done && p->GetPhantomTime() < 5000) done = p->PhantomBlastStep(at);
    EXPECT_TRUE(done) << c.what;
    if (c.doneAt == 0) {
      EXPECT_EQ(p->GetState(), Vunk::kStateIdle) << c.what;
      EXPECT_LT(p->GetPhantomTime(), 2000u) << c.what;
    } else {
      EXPECT_EQ(p->GetPhantomTime(), c.doneAt) << c.what;
    }
  }
}

}  // namespace
}  // namespace VunkTest
