// The edge animator slides an edge's multiplier between its in and out values over its
// duration, turning back part-way in the matching part of the time.
#include <gtest/gtest.h>

#include "EdgeFixture.h"
#include "VunksVUD/Ui/EdgeAnimator.h"

namespace EdgeTest {
namespace {

using Edges = ScreenEdgeManager;

// Every test starts with an edge whose offset is 100 and whose multiplier is 0, and an animator
// that has its range and duration but has not been started.
class EdgeAnimators : public EdgeWorld {
 protected:
  void SetUp() override {
    EdgeWorld::SetUp();
    // Create hands back a counted id. Releasing it here leaves the edge held through the handle
    // alone.
    edge.Create("Slide", kEdgeAxis_Vertical, false, 100, 0).Release();
    animator.SetEdge(EdgeId(edge));
    animator.SetRange(0, 1);
    animator.SetDuration(250);
  }
  float Multiplier() const { return Edges::GetEdgeMultiplier(edge.GetId()); }

  // An arbitrary clock reading. A movement takes its start from its first Update, so only the
  // offsets added to t matter.
  static constexpr uint32_t t = 5000;
  EdgeFixed edge;
  EdgeAnimator animator;
};

TEST_F(EdgeAnimators, AMovementOutTakesItsDurationFromTheFirstUpdate) {
  animator.AnimateOut();
  EXPECT_TRUE(animator.IsRunning());
  // The update at t only starts the clock, so it gives 0. After that 100 / 250 = 0.4 and 200 / 250
  // = 0.8, and 300 is past the end and is held at 1.
  const float expected[] = {0, 0.4f, 0.8f, 1};
  for (uint32_t i = 0; i < 4; ++i) {
    animator.Update(t + 100 * i);
    EXPECT_FLOAT_EQ(Multiplier(), expected[i]) << i;
  }
  EXPECT_FALSE(animator.IsRunning());
  EXPECT_FLOAT_EQ(animator.GetProgress(), 1);
  // Out already: a second request is ignored.
  animator.AnimateOut();
  EXPECT_FALSE(animator.IsRunning());
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(edge.GetId()), 100);
}

TEST_F(EdgeAnimators, AReversalPartWayTakesItsShareOfTheTimeAndTheNextMovementTheWhole) {
  animator.AnimateOut();
  animator.Update(t);
  animator.Update(t + 100);
  ASSERT_FLOAT_EQ(Multiplier(), 0.4f);
  animator.AnimateIn();
  // Turning back does not jump: the value stays where it was until the clock moves again.
  EXPECT_FLOAT_EQ(Multiplier(), 0.4f);
  // Only 0.4 of the range is left to cover, so the way back takes 0.4 * 250 = 100.
  EXPECT_EQ(animator.GetMovementTime(), 100u);
  // The first update after the turn starts a new clock at t + 200. At t + 250 half of the 100 has
  // passed, so 0.4 has fallen to 0.2.
  animator.Update(t + 200);
  animator.Update(t + 250);
  EXPECT_FLOAT_EQ(Multiplier(), 0.2f);
  animator.Update(t + 300);
  EXPECT_FLOAT_EQ(Multiplier(), 0);
  EXPECT_FALSE(animator.IsRunning());
  // The configured time is kept for the next whole movement.
  animator.AnimateOut();
  EXPECT_EQ(animator.GetMovementTime(), 250u);
  EXPECT_EQ(animator.GetDuration(), 250u);
  animator.Update(t + 1000);
  animator.Update(t + 1125);
  EXPECT_FLOAT_EQ(Multiplier(), 0.5f);
}

// At t + 10 the value would be only 10 / 250 = 0.04. A second update with no time passed does not
// wait there but completes the movement.
TEST_F(EdgeAnimators, TwoUpdatesAtOneTimeEndTheMovementAtItsTarget) {
  animator.AnimateOut();
  animator.Update(t);
  animator.Update(t + 10);
  animator.Update(t + 10);
  EXPECT_FALSE(animator.IsRunning());
  EXPECT_FLOAT_EQ(Multiplier(), 1);
}

TEST_F(EdgeAnimators, NoDurationJumpsStraightToTheTarget) {
  animator.SetDuration(0);
  animator.AnimateOut();
  // No Update has been called: with a duration of 0 the request itself sets the target value.
  EXPECT_FALSE(animator.IsRunning());
  EXPECT_FLOAT_EQ(Multiplier(), 1);
}

TEST_F(EdgeAnimators, APausedMovementWaitsAndAFinishEndsItAtItsTarget) {
  animator.AnimateOut();
  animator.Update(t);
  animator.Update(t + 50);
  animator.Pause();
  // Without the pause this update would be past the 250 and end the movement. The value stays at
  // 50 / 250 = 0.2 instead.
  animator.Update(t + 500);
  EXPECT_FLOAT_EQ(Multiplier(), 0.2f);
  EXPECT_TRUE(animator.IsPaused());
  animator.Finish();
  EXPECT_FALSE(animator.IsRunning());
  // Finish clears the pause as well as the movement, so the animator is not left paused for the
  // next one.
  EXPECT_FALSE(animator.IsPaused());
  EXPECT_FLOAT_EQ(Multiplier(), 1);
}

TEST_F(EdgeAnimators, AFollowerOfTheEdgeMovesWithIt) {
  EdgeFixed follower;
  follower.Create("Follower", kEdgeAxis_Vertical, false, 10, 1).Release();
  // The follower was created with multiplier 1. Once linked it reports the multiplier of the
  // animated edge instead.
  ASSERT_EQ(Edges::LinkEdgeMultiplier(follower.GetId(), edge.GetId()), ZEL_OK);
  animator.AnimateOut();
  animator.Update(t);
  animator.Update(t + 125);
  EXPECT_FLOAT_EQ(Edges::GetEdgeMultiplier(follower.GetId()), 0.5f);
  Frame();
  // The follower's own offset is scaled by the shared multiplier: 10 * 0.5 = 5.
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(follower.GetId()), 5);
}

TEST_F(EdgeAnimators, WithoutAnEdgeEveryRequestIsIgnored) {
  EdgeAnimator none;
  none.SetDuration(250);
  none.AnimateOut();
  none.Update(t);
  EXPECT_FALSE(none.IsRunning());
  EXPECT_FALSE(none.IsOut());
  EXPECT_EQ(none.GetProgress(), 0.0f);
  // Start with explicit values is refused in the same way as AnimateOut.
  none.Start(100, 0, 1);
  EXPECT_FALSE(none.IsRunning());
  // An animator made on a name holds the edge and starts from its multiplier.
  EdgeAnimator named("TOP");
  EXPECT_EQ(named.GetEdge().Get(), Find("TOP"));
  EXPECT_FLOAT_EQ(named.GetTargetValue(), 1);
}

}  // namespace
}  // namespace EdgeTest
