// A shot played headless from the fire button to the explosion: the held weapon's fire states,
// the launch, the flight, the explosion and the turn waiting for it.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/BazookaRound.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

TEST_F(MatchWorld, Smoke) {
  Match& m = M();
  const uint32_t before = m.LandPixels();
  m.Params(kWeaponBazooka).fPowerUpTime = 0.0f;
  Weapon& w = m.Hold(kWeaponBazooka, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, -30.0f);
  w.SetFireButton(true);
  m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateFiring);
  m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateDone);
  EXPECT_GT(m.PendingActivities(), 0u);
  for (int i = 0; i < 400 && m.PendingActivities() > 0; ++i) m.Tick();
  EXPECT_EQ(m.PendingActivities(), 0u);
  EXPECT_LT(m.LandPixels(), before);
  EXPECT_EQ(w.GetState(), Weapon::kStateIdle);
}

}  // namespace
