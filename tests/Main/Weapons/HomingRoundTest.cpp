// The homing missile and the homing pigeon in the headless match: their lead-in, homing and
// falling times, the missile's turn limit, thrust and speed cap, the pigeon's speed cap,
// look-ahead and swerve, its drawing and its silent test flights, and their water.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/HomingPigeonRound.h"
#include "VunksVUD/Weapons/HomingRound.h"
#include "VunksVUD/World/BaseParticleEffect.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr float kPi = 3.14159265f;

// The missile launched at (x, y) towards the target, at rest in the air.
HomingRound* LaunchMissile(Match& m, const XVector3& at, const XVector3& target) {
  m.weapons->SetTarget(target);
  HomingRound* r = static_cast<HomingRound*>(m.weapons->TakeRoundForWeapon(kWeaponHomingMissile));
  r->ResetRound(m.Now(), at, 0, false, false);
  EXPECT_FALSE(m.weapons->IsTargetSet());  // taken at launch
  EXPECT_EQ(r->GetHomingTarget().x, target.x);
  return r;
}

HomingPigeonRound* LaunchPigeon(Match& m, const XVector3& at, const XVector3& target) {
  m.weapons->SetTarget(target);
  HomingPigeonRound* r = static_cast<HomingPigeonRound*>(m.weapons->GetPoolEntity(WeaponMan::kHomingPigeon));
  r->ResetRound(m.Now(), at, 0, false, false);
  return r;
}

// A point high in the empty sky of the fixture land.
XVector3 Sky(Match& m, float dx = 0.0f) {
  const float w = m.Land().GetWorldWidth();
  return XVector3{w * 0.5f + dx, m.ground + 0.6f * (m.Land().GetWorldHeight() - m.ground), 0.0f};
}

TEST_F(MatchWorld, AMissileHomesFromOneSecondToTenSecondsAfterItsLaunch) {
  Match& m = M();
  // A light "Gravity Factor": the lead-in stays in the sky of the small land.
  m.Params(kWeaponHomingMissile).fGravityFactor = 0.01f;
  HomingRound* r = LaunchMissile(m, Sky(m), Sky(m, 8.0f));
  const uint32_t t = m.Now();
  r->SetVelocity(0.0f, 0.0f, 0.0f);
  m.TakePlayed();
  uint32_t homingAt = 0, overAt = 0;
  bool lockOnPlayed = false;
  for (int i = 0; i < 600 && r->IsActive() && !overAt; ++i) {
    m.Tick();
    if (!homingAt && r->IsHoming()) {
      homingAt = m.Now();
      EXPECT_EQ(r->m_GravityFactor, 0.0f);
      EXPECT_TRUE(r->HasFlag(Round::kTrailOn));
      lockOnPlayed = m.Played("weaponhoming");
    }
    if (!homingAt) {
      EXPECT_EQ(r->m_GravityFactor, 0.01f) << m.Now();  // "Gravity Factor" before
    }
    if (r->IsHomingOver()) overAt = m.Now();
  }
  ASSERT_TRUE(r->IsActive());
  EXPECT_EQ(homingAt, t + 1000);
  EXPECT_TRUE(lockOnPlayed);
  EXPECT_EQ(overAt, t + 10000);
  EXPECT_EQ(r->m_GravityFactor, 1.0f);  // whatever "Gravity Factor" says
  EXPECT_FALSE(r->IsHoming());
  EXPECT_FALSE(r->HasFlag(Round::kTrailOn));
  EXPECT_EQ(r->GetFuseTime(), t + 10000);  // the fuse stays set: homing never starts again
  m.Tick();
  EXPECT_FALSE(r->IsHoming());
  EXPECT_TRUE(r->IsActive());  // the fuse does not detonate it: it falls until an impact
  // Falling, it tumbles 0.08 pi a tick against its horizontal travel.
  r->SetVelocity(30.0f, 0.0f, 0.0f);
  m.Tick();
  const float before = r->GetHeading();
  m.Tick();
  float turned = r->GetHeading() - before;
  if (turned > kPi) turned -= 2.0f * kPi;
  if (turned < -kPi) turned += 2.0f * kPi;
  EXPECT_NEAR(turned, -HomingRound::kTumble, 1e-5f);
}

TEST_F(MatchWorld, AMissileTurnsAtItsLimitWhileItsThrustAlreadyPointsAtTheTarget) {
  Match& m = M();
  // Homing, heading 0, the target straight behind (to the right of its drawn heading).
  m.Params(kWeaponHomingMissile).fGravityFactor = 0.0f;
  HomingRound* r = LaunchMissile(m, Sky(m), Sky(m, 60.0f));
  r->m_Drag = 0.0f;
  for (int i = 0; i < 60 && !r->IsHoming(); ++i) m.Tick();
  ASSERT_TRUE(r->IsHoming());
  const XVector3 at = r->GetPosition();
  r->SetHomingTarget(XVector3{at.x + 60.0f, at.y, 0.0f});
  r->SetHeading(0.0f);
  r->SetVelocity(0.0f, 0.0f, 0.0f);
  m.Tick();
  EXPECT_FLOAT_EQ(r->GetHeading(), -HomingRound::kMaxTurn);
  EXPECT_FLOAT_EQ(r->GetRotation().z, -HomingRound::kMaxTurn);
  EXPECT_NEAR(r->GetVelocity().x, HomingRound::kThrust, 1e-4f);
  EXPECT_NEAR(r->GetVelocity().y, 0.0f, 1e-4f);

  // The speed after the thrust: above 200 it is cut to 200, at 199 it is left alone.
  struct Case {
    float before, after;
  };
  for (const Case c : {Case{240.0f, 200.0f}, Case{189.0f, 199.0f}}) {
    const XVector3 p = r->GetPosition();
    r->SetHomingTarget(XVector3{p.x + 60.0f, p.y, 0.0f});
    r->SetVelocity(c.before, 0.0f, 0.0f);
    r->SetPosition(true, p.x - c.before * 0.02f, p.y);  // it stays in the sky
    m.Tick();
    EXPECT_NEAR(r->GetVelocity().x, c.after, 1e-3f) << c.before;
  }
}

TEST_F(MatchWorld, AMissileInTheWaterNeverExplodesAndIsFinishedBelowTheFloorLevel) {
  Match& m = M();
  m.Params(kWeaponHomingMissile).fGravityFactor = 0.0f;
  HomingRound* r = LaunchMissile(m, Sky(m), Sky(m, 60.0f));
  m.water->SetWaterLevel(r->GetPosition().y + 5.0f);
  m.Tick();
  ASSERT_TRUE(r->HasFlag(Round::kWaterHit));
  r->Detonate();
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  r->SetFloorLevel(r->GetPosition().y + 50.0f);
  m.Tick();
  EXPECT_FALSE(r->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
}

TEST(HomingPigeonRoundTest, EachSpeedComponentIsCappedAndTheOtherScaledAlong) {
  struct Case {
    XVector3 in, out;
  };
  for (const Case c : {Case{{200.0f, 100.0f, 0.0f}, {130.0f, 65.0f, 0.0f}},
                       Case{{50.0f, -300.0f, 0.0f}, {21.666666f, -130.0f, 0.0f}},
                       Case{{-20.0f, 40.0f, 0.0f}, {-20.0f, 40.0f, 0.0f}}}) {
    const XVector3 v = HomingPigeonRound::CapVelocity(c.in);
    EXPECT_NEAR(v.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y;
    EXPECT_NEAR(v.y, c.out.y, 1e-3f) << c.in.x << "," << c.in.y;
  }
}

TEST_F(MatchWorld, APigeonFloatsHalfASecondAndHomesUntilFiveSeconds) {
  Match& m = M();
  m.Params(kWeaponHomingPigeon).fGravityFactor = 0.5f;
  DrawTrace trace;
  HomingPigeonRound* r = LaunchPigeon(m, Sky(m), Sky(m, 20.0f));
  EXPECT_EQ(trace.Count("HomingPigeonRound::ResetRound -- fSoundFactor"), 1u);
  const uint32_t t = m.Now();
  uint32_t homingAt = 0, overAt = 0;
  for (int i = 0; i < 400 && r->IsActive() && !overAt; ++i) {
    m.Tick();
    if (!homingAt) {
      EXPECT_EQ(r->m_GravityFactor, 0.0f) << m.Now();
    }
    if (!homingAt && r->IsHoming()) homingAt = m.Now();
    if (r->IsHomingOver()) overAt = m.Now();
  }
  ASSERT_TRUE(r->IsActive());
  EXPECT_EQ(homingAt, t + 500);
  EXPECT_EQ(overAt, t + 5000);
  EXPECT_EQ(r->m_GravityFactor, 1.0f);
}

TEST_F(MatchWorld, APigeonLooksAheadHalfItsDistanceAndSwervesAwayFromTheLandBelowOrAbove) {
  Match& m = M();
  HomingPigeonRound* r = LaunchPigeon(m, Sky(m), Sky(m, 50.0f));
  for (int i = 0; i < 40 && !r->IsHoming(); ++i) m.Tick();
  ASSERT_TRUE(r->IsHoming());
  BaseLandscape& land = m.Land();
  const float wx = land.GetWorldPerPixelX(), wy = land.GetWorldPerPixelY();
  // The pigeon stands in clear sky at p, the target 50 to its right; a land pixel 5
  // units ahead stops the first probe, and one 5 units below or above decides the side.
  struct Case {
    const char* what;
    float wallAhead;    // units ahead of the wall pixel (0: no wall)
    float vertical;     // units above (+) or below (-) of the vertical pixel (0: none)
    bool obstacle;
    float turn;         // the direction's change, + counter-clockwise from straight down
  };
  const float t = 50.0f * HomingPigeonRound::kTurnPerUnit;
  for (const Case c : {Case{"land below", 5.0f, -5.0f, true, +t}, Case{"land above", 5.0f, 5.0f, true, -t},
                       Case{"clear, target right", 5.0f, 0.0f, true, +t},
                       Case{"wall beyond the look-ahead", 27.0f, 0.0f, false, 0.0f}}) {
    land.ClearImage();
    land.RebuildMask(false);
    const XVector3 p = Sky(m);
    const auto put = [&](float x, float y) {
      const int32_t px = land.GetPixelX(x), py = land.GetPixelY(y);
      land.FillRect(px, py, 1, 1, MatchTest::kEarth);
    };
    if (c.wallAhead != 0.0f) put(p.x + c.wallAhead, p.y);
    if (c.vertical != 0.0f) put(p.x, p.y + c.vertical);
    land.RebuildMask(false);
    ASSERT_FALSE(land.IsLandAt(p.x, p.y)) << c.what << " " << wx << " " << wy;
    r->SetPosition(true, p.x, p.y);
    r->SetHomingTarget(XVector3{p.x + 50.0f, p.y, 0.0f});
    r->SetVelocity(0.0f, 0.0f, 0.0f);
    r->Steer(m.Now());
    // The pull (7, 0) points straight right: a = pi/2.
    const XVector3 v = r->GetVelocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    const float a = std::atan2(v.x, -v.y);
    // Within the rounding of the table sine and cosine; the turn itself is 0.071.
    EXPECT_NEAR(speed, c.obstacle ? HomingPigeonRound::kSwerveSpeed : HomingPigeonRound::kPull, 0.05f) << c.what;
    EXPECT_NEAR(a, kPi / 2.0f + c.turn, 2e-3f) << c.what;
  }
}

TEST_F(MatchWorld, APigeonIsDrawnFacingTheWayItFlies) {
  Match& m = M();
  HomingPigeonRound* r = LaunchPigeon(m, Sky(m), Sky(m, 50.0f));
  struct Case {
    float vx;
    float rotationY, scaleZ;
  };
  for (const Case c : {Case{40.0f, kPi, -1.0f}, Case{-40.0f, 0.0f, 1.0f}, Case{0.0f, 0.0f, 1.0f}}) {
    r->SetVelocity(c.vx, 20.0f, 0.0f);
    r->m_Drag = 0.0f;
    m.Tick();
    EXPECT_FLOAT_EQ(r->GetRotation().y, c.rotationY) << c.vx;
    EXPECT_FLOAT_EQ(r->m_Scale.x, 0.5f);
    EXPECT_FLOAT_EQ(r->m_Scale.z, c.scaleZ) << c.vx;
  }
}

TEST_F(MatchWorld, ASimulatedPigeonDrawsNothingShowsNothingAndIsSilent) {
  Match& m = M();
  m.weapons->SetTarget(Sky(m, 50.0f));
  HomingPigeonRound* r = static_cast<HomingPigeonRound*>(m.weapons->GetPoolEntity(WeaponMan::kHomingPigeon));
  r->SetFlags(r->GetFlags() | Round::kSimulated);
  m.TakePlayed();
  m.TakeSounds();
  DrawTrace trace;
  r->ResetRound(m.Now(), Sky(m), 0, false, false);
  for (int i = 0; i < 5; ++i) r->SimulationUpdate(m.Now());
  r->Detonate();
  EXPECT_TRUE(trace.Tags().empty());
  EXPECT_TRUE(m.TakePlayed().empty());
  EXPECT_FALSE(r->GetFeathers()->GetFlags() & BaseParticleEffect::kFlagStarted);
  EXPECT_FALSE(r->GetExplosionEffect()->IsActive());
  r->Finish();
}

}  // namespace
