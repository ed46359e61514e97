// The earthquake's shake in the headless match: the creatures thrown, the loose bodies knocked,
// and the tags, order and number of the draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/World/Earthquake.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr const char* kIndex = "Earthquake::Shake -- uVunkIndex ";  // the tag ends in a blank
constexpr const char* kAngle1 = "Earthquake::Shake -- fAngle 1";

TEST_F(MatchWorld, AShakeThrowsTheRestingVunksUpwardInDrawOrder) {
  Match& m = M();
  m.soldier->SetAtRest(true);
  m.heavy->SetAtRest(true);
  DrawTrace trace;
  Earthquake::Shake(50.0f);
  // An index for every draw; an angle right after the index of each Vunk thrown. A thrown Vunk
  // is moving: drawn again, it is not thrown again.
  const std::vector<std::string>& tags = trace.Tags();
  ASSERT_GE(tags.size(), 4u);
  EXPECT_EQ(tags.back(), kAngle1);
  for (size_t i = 0; i < tags.size(); ++i) {
    if (tags[i] == kAngle1) {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(tags[i - 1], kIndex) << i;
    } else {
      EXPECT_EQ(tags[i], kIndex) << i;
    }
  }
  EXPECT_EQ(trace.Count(kAngle1), 2u);
  for (const Vunk* v : {m.soldier, m.heavy}) {
    // Thrown from rest: the velocity is the impulse.
    EXPECT_EQ(v->GetState(), Vunk::kStateBlasted);
    const XVector3 b = v->GetVelocity();
    EXPECT_NEAR(std::sqrt(b.x * b.x + b.y * b.y), 50.0f, 0.1f);
    EXPECT_GE(b.y, -0.01f);  // within 90 degrees of straight up
  }
}

TEST_F(MatchWorld, AShakeSpendsAtMostAHundredDrawsLookingForVunks) {
  Match& m = M();
  m.soldier->SetAtRest(false);  // already moving: counts as shaken
  m.heavy->m_Health = 0;        // not alive
  m.heavy->SetAtRest(true);
  DrawTrace trace;
  Earthquake::Shake(50.0f);
  EXPECT_EQ(trace.Count(kIndex), 100u);
  EXPECT_EQ(trace.Count(kAngle1), 0u);
  EXPECT_NE(m.heavy->GetState(), Vunk::kStateBlasted);
}

TEST_F(MatchWorld, AShakeKnocksRestingMinesLooseAndLeavesOtherRounds) {
  Match& m = M();
  m.soldier->SetAtRest(false);
  m.heavy->SetAtRest(false);
  Round* mine = m.weapons->TakeMine();
  ASSERT_NE(mine, nullptr);
  mine->ResetRound(m.Now(), XVector3{30.0f, 20.0f, 0.0f}, 0, false, false);
  mine->SetAtRest(true);
  Round* grenade = m.weapons->TakeRoundForWeapon(kWeaponGrenade);
  grenade->ResetRound(m.Now(), XVector3{35.0f, 20.0f, 0.0f}, 0, false, false);
  grenade->SetAtRest(true);
  DrawTrace trace;
  Earthquake::Shake(40.0f);
  EXPECT_EQ(trace.Tags(), std::vector<std::string>{"Earthquake::Shake -- fAngle 3"});
  EXPECT_FALSE(mine->IsAtRest());
  EXPECT_NEAR(std::sqrt(mine->GetVelocity().x * mine->GetVelocity().x + mine->GetVelocity().y * mine->GetVelocity().y),
              40.0f, 0.1f);
  EXPECT_TRUE(grenade->IsAtRest());
}

}  // namespace
