// The strike plane and the strike rounds in the headless match: the plane's start, release and
// end of flight in both directions, its activity, a plane restored in flight; the air strike's
// dud in the water, the gas strike's poison and the napalm strike's flames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "TickSnapshots.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/StrikePlane.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;
using MatchTest::RestoreAtTick;
using MatchTest::SnapshotAtTick;

TEST_F(MatchWorld, APlaneCrossesFromEdgeToEdgeAndReleasesOnceItPassesItsMarker) {
  Match& m = M();
  StrikePlane* plane = m.weapons->GetStrikePlane();
  const float w = m.Land().GetWorldWidth();
  // The flight height follows from the landscape alone; the target's y of 40 plays no part in it.
  const float altitude = m.landMan->GetLandscapeTop() + StrikePlane::kAltitudeAboveTop;
  struct Case {
    int32_t direction;
    float startX, markerX, endSign;
  };
  // The plane starts half a world width outside the edge it enters by, and its marker lies 30
  // units before the target at x = 100: 70 from the left, 130 from the right.
  for (const Case c : {Case{StrikePlane::kFlyingRight, -0.5f * w, 70.0f, 1.0f},
                       Case{StrikePlane::kFlyingLeft, 1.5f * w, 130.0f, -1.0f}}) {
    plane->Start(XVector3{100.0f, 40.0f, 0.0f}, c.direction);
    EXPECT_FLOAT_EQ(plane->GetPosition().x, c.startX) << c.direction;
    EXPECT_FLOAT_EQ(plane->GetPosition().y, altitude);
    EXPECT_FLOAT_EQ(plane->GetMarkerX(), c.markerX);
    EXPECT_TRUE(plane->IsFlying());
    EXPECT_EQ(m.PendingActivities(), 1u);
    // The release comes on the first update after which the plane is farther from the marker.
    float x = c.startX;
    int releaseTick = -1, endTick = -1;
    // The flight covers two world widths at a third of a width per second, so 6 seconds or 300
    // ticks. The bound of 400 leaves room and still ends the loop if the plane never stops.
    for (int i = 1; i < 400 && endTick < 0; ++i) {
      const float before = plane->GetDistanceToMarker();
      m.Tick();
      // One step is w / 3 per second times 0.02 seconds, or w / 150. The sum is kept before the
      // flying check below, so x includes the step on which the flight ends.
      x += c.endSign * (w / 3.0f * 0.02f);
      EXPECT_FLOAT_EQ(plane->GetPosition().x, x) << i;
      if (releaseTick < 0 && plane->HasReleased()) {
        releaseTick = i;
        // Farther means strictly farther. With a marker at 70 and steps of 2, positions 69 and 71
        // are both 1 away and release nothing; at 73 the distance grows to 3 and the release
        // comes.
        EXPECT_GT(plane->GetDistanceToMarker(), before);
      }
      if (releaseTick < 0) {
        EXPECT_LE(plane->GetDistanceToMarker(), before) << i;
      }
      if (!plane->IsFlying()) endTick = i;
    }
    ASSERT_GT(releaseTick, 0);
    ASSERT_GT(endTick, 0);
    EXPECT_TRUE(c.endSign > 0 ? x > 1.5f * w : x < -0.5f * w);
    EXPECT_TRUE(c.endSign > 0 ? x - w / 150.0f <= 1.5f * w : x + w / 150.0f >= -0.5f * w);  // the first step beyond
    EXPECT_EQ(m.PendingActivities(), 0u);
    // The activity must be given back at the end of the flight and its id cleared; an activity
    // left pending would keep the turn from ending.
    EXPECT_EQ(plane->GetActivityId(), ActivityMan::kNoActivity);
  }
}

TEST_F(MatchWorld, APlaneRestoredInFlightFliesOnFromItsPosition) {
  Match& m = M();
  StrikePlane* plane = m.weapons->GetStrikePlane();
  plane->Start(XVector3{100.0f, 40.0f, 0.0f}, StrikePlane::kFlyingRight);
  m.Tick(10);
  const std::vector<uint8_t> snapshot = SnapshotAtTick(m);
  // Read after the snapshot has been taken, so that it belongs to the recorded state and can be
  // compared exactly after the restore.
  const float x = plane->GetPosition().x;
  // Longer than a whole flight of 300 ticks, so the plane has certainly stopped and the restore
  // has to bring the flight itself back, not just a position.
  m.Tick(400);
  ASSERT_FALSE(plane->IsFlying());
  RestoreAtTick(m, snapshot);
  EXPECT_TRUE(plane->IsFlying());
  EXPECT_EQ(plane->GetPosition().x, x);
  m.Tick();
  EXPECT_FLOAT_EQ(plane->GetPosition().x, x + m.Land().GetWorldWidth() / 3.0f * 0.02f);
}

TEST_F(MatchWorld, AStrikeDropsFiveRoundsFifteenApartAtFiftyAndThePlaneLetsTheTurnGo) {
  Match& m = M();
  for (const bool fromRight : {false, true}) {
    m.weapons->SetStrikeFromRight(fromRight);
    m.weapons->SetTarget(XVector3{30.0f, m.ground, 0.0f});
    Weapon& w = m.Hold(kWeaponAirStrike, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, 0.0f);
    m.Tick();
    ASSERT_EQ(w.GetState(), Weapon::kStateWaitingForPlane);
    EXPECT_EQ(m.weapons->GetStrikePlane()->GetDirection(), fromRight ? 0 : 1);
    std::vector<XVector3> starts, velocities;
    for (int i = 0; i < 600 && starts.size() < 5; ++i) {
      m.Tick();
      // Rounds are looked at in pool order, starting with the first not yet recorded, and the
      // search stops at one that is inactive or has no launch position yet. That keeps starts in
      // drop order. On the second pass the activity check also keeps out positions left from the
      // first strike.
      for (uint32_t k = starts.size(); k < 5; ++k) {
        const Round* r = m.weapons->GetAirStrikeRound(k);
        if (!r->IsActive() || r->GetLaunchPosition().x == 0.0f) break;
        starts.push_back(r->GetLaunchPosition());
        velocities.push_back(r->GetVelocity());
      }
    }
    ASSERT_EQ(starts.size(), 5u);
    for (size_t k = 1; k < 5; ++k) EXPECT_FLOAT_EQ(starts[k].x - starts[k - 1].x, fromRight ? -15.0f : 15.0f);
    // The velocity is read after the tick in which the launch is noticed, so the round may already
    // have flown a little; hence the tolerance of one unit.
    EXPECT_NEAR(velocities[0].x, fromRight ? -50.0f : 50.0f, 1.0f);
    // The plane's activity went with the first round; the rounds hold the turn now.
    EXPECT_EQ(m.weapons->GetStrikePlane()->GetActivityId(), ActivityMan::kNoActivity);
    const auto flying = [&] {
      bool any = false;
      for (uint32_t k = 0; k < 5; ++k) any |= m.weapons->GetAirStrikeRound(k)->IsActive();
      return any;
    };
    // Both conditions are needed before the strike from the other side: rounds still in the air or
    // a weapon still busy would mix with the next pass.
    for (int i = 0; i < 1500 && (flying() || w.GetState() != Weapon::kStateIdle); ++i) m.Tick();
    EXPECT_FALSE(flying());
    EXPECT_EQ(w.GetState(), Weapon::kStateIdle);
  }
}

TEST_F(MatchWorld, AnAirStrikeBombInTheWaterSinksWithoutExploding) {
  Match& m = M();
  Round* bomb = m.weapons->GetFreeAirStrikeRound();
  bomb->ResetRound(m.Now(), XVector3{30.0f, m.ground + 20.0f, 0.0f}, 0, false, false);
  bomb->SetVelocity(50.0f, -40.0f, 0.0f);
  // The bomb starts half a unit above this level and falls 40 * 0.02 = 0.8 units in a tick, so a
  // single tick takes it from air into water.
  m.water->SetWaterLevel(m.ground + 19.5f);
  m.Tick();
  ASSERT_TRUE(bomb->HasFlag(Round::kWaterHit));
  EXPECT_FLOAT_EQ(bomb->m_GravityFactor, 0.5f);
  EXPECT_FLOAT_EQ(bomb->m_WindFactor, 0.0f);
  // Entering the water leaves a fifth of the sideways speed: 50 * 0.2 = 10, with 0.5 allowed on
  // top.
  EXPECT_LT(std::fabs(bomb->GetVelocity().x), 50.0f * 0.2f + 0.5f);
  const uint32_t land = m.LandPixels();
  for (int i = 0; i < 600 && bomb->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(bomb->IsActive());
  EXPECT_EQ(m.LandPixels(), land);
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
}

TEST_F(MatchWorld, AGasStrikePoisonsTheVunksInItsOuterRadiusButNotThePhantom) {
  Match& m = M();
  // The fixture's Vunks stand beyond the reach, the new ones within it.
  m.soldier->SetPosition(true, 3.0f, m.ground);
  m.heavy->SetPosition(true, 58.0f, m.ground);
  Vunk* near = m.MakeVunk(MatchTest::kSoldier, 1, 30.0f, m.ground);
  Vunk* phantom = m.MakeVunk(MatchTest::kSoldier, 1, 28.0f, m.ground);
  phantom->SetPhantom(true);
  const uint32_t poisoned = 0x1;
  ASSERT_FALSE(near->GetFlagsB() & poisoned);
  Round* bomb = m.weapons->GetFreeGasStrikeRound();
  const float reach = bomb->GetParams()->Round.fOuterRadiusDamage;
  bomb->ResetRound(m.Now(), XVector3{30.0f, m.ground + 3.0f, 0.0f}, 0, false, false);
  // Detonated by hand without a tick, so the Vunks are still exactly where they were placed when
  // the gas reaches them.
  bomb->Detonate();
  EXPECT_TRUE(near->GetFlagsB() & poisoned);
  EXPECT_FALSE(phantom->GetFlagsB() & poisoned);
  // The Vunks of the fixture stand far beyond it.
  EXPECT_GT(std::fabs(m.heavy->GetPosition().x - 30.0f), reach);
  EXPECT_FALSE(m.heavy->GetFlagsB() & poisoned);
  EXPECT_FALSE(m.soldier->GetFlagsB() & poisoned);
}

TEST_F(MatchWorld, ANapalmStrikeExplosionSpawnsThreeFlamesOfKindOne) {
  Match& m = M();
  Round* bomb = m.weapons->GetFreeNapalmStrikeRound();
  // The count of flames expected at the end rests on this value from the weapon file; if the file
  // changes, the test stops here with the cause.
  ASSERT_EQ(bomb->GetParams()->Round.iNumFires, 3);
  bomb->ResetRound(m.Now(), XVector3{30.0f, m.ground + 3.0f, 0.0f}, 0, false, false);
  bomb->Detonate();
  uint32_t burning = 0;
  // The whole pool is searched, since the test does not assume which entries the explosion takes.
  // An entry may be null.
  for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i) {
    const Flame* f = m.weapons->GetFlame(i);
    if (f && f->IsInUse()) {
      ++burning;
      EXPECT_EQ(f->GetEndTurn(), m.logic.GetTurnNumber() + 1);  // kind 1: one turn
    }
  }
  EXPECT_EQ(burning, 3u);
}

}  // namespace
