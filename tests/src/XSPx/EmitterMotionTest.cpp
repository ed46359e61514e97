// How particles move: speed damping, gravity, wind, the extra linear velocity, births in
// world and local space; the snowfall following the camera; the trail laid along the path.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EmitterTestSupport.h"
#include "Support/LogCapture.h"
#include "XSPx/MissileTrailEmitterState.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XSnowEmitter.h"

using namespace XSPxTest;

namespace {

// Drives emitters at explicit service times and compares the stored positions and velocities with
// values worked out by hand. OneParticle, Snowfall and Trail each pair an emitter with a Running
// that starts it; the emitter is set up first, since starting and the first births read its
// settings. Running keeps a plain pointer, so the emitter is declared before it and outlives it.
// Tests then alternate between changing the emitter or camera and updating, because a change shows
// in the arrays only after the next update.
float Speed(const XCoord4f& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// One particle born at the first update (the emitter then switched off), flying straight up.
struct OneParticle {
  // A thousand births a second make twenty due in the first 20 ms, but the capacity of one leaves
  // a single particle in slot 0.
  ZelPtr<XBasicEmitter> e = MakeEmitter<XBasicEmitter>(1, 1000.0f, 10.0f);
  std::unique_ptr<Running> run;
  // Call it after all settings: the particle takes its speed, life and direction in this first
  // update, at 20 ms.
  void Start() {
    run = std::make_unique<Running>(e);
    run->Update(20);
    // Stops births only; the particle already alive goes on moving in later updates.
    e->SetActive(false);
  }
  const XCoord4f& Velocity() const { return run->State()->m_Velocities[0]; }
};

TEST(EmitterMotion, TheFinalSpeedFactorIsReachedAfterTheNominalLife) {
  const struct {
    float factor;
    float speedAfter2s;
  } cases[] = {{1.0f, 10.0f}, {0.5f, 5.0f}, {0.25f, 2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    OneParticle p;
    p.e->SetInitialSpeed(10.0f);
    // Replaces the fixture's 10 s life, so that the speed factor is due after 2 s.
    p.e->SetInitialEnergy(2.0f);
    p.e->SetFinalSpeedFactor(c.factor);
    p.Start();
    EXPECT_FLOAT_EQ(Speed(p.Velocity()), 10.0f);
    // Updates run from 40 to 2020 ms: 100 steps of 20 ms, exactly 2 s after the birth. With factor
    // 0.25 the speed falls from 10 to 2.5.
    p.run->UpdateEvery(20, 20, 2020);
    EXPECT_NEAR(Speed(p.Velocity()), c.speedAfter2s, 1e-3f);
  }
}

TEST(EmitterMotion, TheWindAddsTheSameVelocityAtEveryUpdateWhateverItsLength) {
  for (uint32_t step : {5u, 20u, 100u}) {
    SCOPED_TRACE(step);
    OneParticle p;
    // A factor of 1 turns damping off, so the wind alone changes x.
    p.e->SetFinalSpeedFactor(1.0f);
    const XVector3 wind{0.5f, 0.0f, 0.0f};
    p.e->SetWindVector(&wind);
    p.Start();
    // The step length varies from 5 to 100 ms while the number of updates stays ten. Wind scaled
    // by time would give three different speeds; added once an update it gives 5 each time.
    for (int i = 1; i <= 10; ++i) p.run->Update(20 + static_cast<uint32_t>(i) * step);
    EXPECT_FLOAT_EQ(p.Velocity().x, 0.5f * 10) << "ten updates after the one of its birth";
  }
}

TEST(EmitterMotion, GravityPullsAlongTheWorldOrTheGravityMatrix) {
  const XMatrix3 sideways{0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};  // second row along x
  for (bool world : {true, false}) {
    SCOPED_TRACE(world);
    OneParticle p;
    p.e->SetFinalSpeedFactor(1.0f);
    p.e->SetGravity(10.0f);
    p.e->SetEmitterUsesWorldSpace(world);
    // Set in both cases, so the world case also proves that the matrix is left aside there and the
    // pull stays on y.
    p.e->SetGravityMatrix(&sideways);
    p.Start();
    // Gravity is scaled by time, unlike the wind: 10 * 0.1 s * 5 steps = 5, against the axis.
    p.run->UpdateEvery(100, 20, 520);
    const XCoord4f& v = p.Velocity();
    // Five steps of 0.1 s after the update of its birth.
    EXPECT_NEAR(world ? v.y : v.x, -5.0f, 1e-4f);
    EXPECT_NEAR(world ? v.x : v.y, 0.0f, 1e-6f);
  }
}

TEST(EmitterMotion, ARecurringLinearVelocityMovesParticlesWithoutGatheringInTheirVelocity) {
  for (bool recurring : {true, false}) {
    SCOPED_TRACE(recurring);
    OneParticle p;
    p.e->SetFinalSpeedFactor(1.0f);
    const XVector3 lv{0.0f, 0.0f, 2.0f};
    p.e->SetLinearVelocity(&lv);
    p.e->SetRecurringLinearVelocityUpdate(recurring);
    p.Start();
    p.run->UpdateEvery(100, 20, 1020);
    // Ten steps of 0.1 s at 2 units a second reach z = 2 either way; only the place where the
    // velocity is kept differs.
    EXPECT_NEAR(p.run->At(0).z, 2.0f, 1e-4f);
    // Recurring: applied to the position at each update, and the stored velocity stays 0.
    // Otherwise it is part of the stored velocity, once and not once an update.
    EXPECT_FLOAT_EQ(p.Velocity().z, recurring ? 0.0f : 2.0f);
  }
}

TEST(EmitterMotion, WorldSpaceParticlesAreBornAtTheEmitterAndStayWhenItMoves) {
  for (bool world : {true, false}) {
    SCOPED_TRACE(world);
    // At 30 a second, 0.6 of a particle is due by 20 ms and 1.8 by 60 ms, which gives the one and
    // then two live particles asserted below.
    auto e = MakeEmitter<XBasicEmitter>(10, 30.0f);
    e->SetEmitterUsesWorldSpace(world);
    XMatrix43 at = XMatrix43::Identity;
    at.m41 = 5.0f;
    e->SetEmitterXForm(&at);
    Running run(e);
    run.Update(20);
    ASSERT_EQ(run.Live(), 1u);
    at.m41 = 9.0f;
    e->SetEmitterXForm(&at);
    run.Update(60);
    ASSERT_EQ(run.Live(), 2u);
    // World space stores the emitter's place at birth, so slot 0 keeps 5 after the move to 9.
    // Local space stores positions relative to the emitter, so both stay at 0.
    EXPECT_EQ(run.At(0).x, world ? 5.0f : 0.0f);
    EXPECT_EQ(run.At(1).x, world ? 9.0f : 0.0f);
  }
}

TEST(EmitterMotion, WorldSpaceVelocitiesTurnWithTheEmitter) {
  OneParticle p;
  p.e->SetInitialSpeed(3.0f);
  p.e->SetFinalSpeedFactor(1.0f);
  p.e->SetEmitterUsesWorldSpace(true);
  XMatrix43 turned = XMatrix43::Identity;  // up becomes -x
  turned.m11 = 0.0f;
  turned.m12 = 1.0f;
  turned.m21 = -1.0f;
  turned.m22 = 0.0f;
  // Must come before Start, as the velocity is turned at birth: (0, 3, 0) times this matrix is
  // three times its second row, (-3, 0, 0).
  p.e->SetEmitterXForm(&turned);
  p.Start();
  EXPECT_NEAR(p.Velocity().x, -3.0f, 1e-5f);
  EXPECT_NEAR(p.Velocity().y, 0.0f, 1e-5f);
}

// ---- Snow --------------------------------------------------------------------------------

struct Snowfall {
  // The 100 s life keeps flakes from dying during a test, so slots keep their flakes.
  ZelPtr<XSnowEmitter> e = MakeEmitter<XSnowEmitter>(20, 200.0f, 100.0f);
  std::unique_ptr<Running> run;
  XMatrix43 camera = XMatrix43::Identity;
  Snowfall() {
    e->SetInitialSpeed(5.0f);
    e->SetHeightAboveCamera(100.0f);
    e->SetMaxEmitterRadius(40.0f);
    e->SetMinEmitterRadius(10.0f);
    run = std::make_unique<Running>(e);
  }
  // Overwrites the translation only, so a tilt a test has put into the camera stays. The matrix is
  // handed over before the update that is to see it.
  void MoveCamera(float x, float y, float z, uint32_t ms) {
    camera.m41 = x;
    camera.m42 = y;
    camera.m43 = z;
    e->SetCameraMatrix(&camera);
    run->Update(ms);
  }
};

TEST(SnowEmitter, FlakesJumpWithTheCameraOnlyWhenItJumpsFarther600Units) {
  const struct {
    float jump;
    bool flakesJump;
  } cases[] = {{700.0f, true}, {500.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jump);
    Snowfall s;
    s.MoveCamera(0.0f, 0.0f, 0.0f, 50);  // flakes are born 100 above the camera
    s.MoveCamera(0.0f, 0.0f, 0.0f, 100);
    // With births stopped, no flake born around the new camera place can mix with those compared
    // below.
    s.e->SetActive(false);
    const uint32_t n = s.run->Live();
    ASSERT_GT(n, 0u);
    // A copy, because the next update writes into the same array.
    std::vector<XCoord4f> before(s.run->Set()->m_PositionSize.GetData(), s.run->Set()->m_PositionSize.GetData() + n);
    s.MoveCamera(c.jump, 0.0f, 0.0f, 200);
    for (uint32_t i = 0; i < n; ++i) {
      const XCoord4f& p = s.run->At(i);
      EXPECT_FLOAT_EQ(p.x, before[i].x + (c.flakesJump ? c.jump : 0.0f)) << i;
      if (c.flakesJump) {
        EXPECT_FLOAT_EQ(p.y, before[i].y) << "no velocity step in the jump's update";
      } else {
        EXPECT_GT(p.y, before[i].y) << "the flakes moved by their velocity";
      }
    }
  }
}

TEST(SnowEmitter, TheRadiiFollowTheCamerasTilt) {
  const struct {
    float vertical;  // of the camera's third row
    float minRadius, maxRadius;
  } cases[] = {{0.0f, 10.0f, 40.0f}, {0.3f, 7.0f, 28.0f}, {-0.8f, 2.0f, 20.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vertical);
    Snowfall s;
    // The radii scale by 1 - |vertical|: 0.3 turns 10 and 40 into 7 and 28. At -0.8 the minimum is
    // 2, but the maximum stops at half its setting, 20 instead of 8.
    s.camera.m32 = c.vertical;
    s.MoveCamera(0.0f, 0.0f, 0.0f, 50);
    // Scaling the already scaled radius again would give 4.9 instead of 7.
    s.MoveCamera(0.0f, 0.0f, 0.0f, 100);  // from the first-read radii, not the last ones
    EXPECT_NEAR(s.e->GetMinEmitterRadius(), c.minRadius, 1e-5f);
    EXPECT_NEAR(s.e->GetMaxEmitterRadius(), c.maxRadius, 1e-5f);
  }
}

// ---- Trail -------------------------------------------------------------------------------

struct Trail {
  // The rate is 0, so particles come from movement alone.
  ZelPtr<XMissileTrailEmitter> e = MakeEmitter<XMissileTrailEmitter>(100, 0.0f, 10.0f);
  std::unique_ptr<Running> run;
  uint32_t ms = 0;
  // The start place x = 1 is set before Running starts the emitter, so the first segment begins
  // there and not at the origin.
  explicit Trail(float gap, uint32_t max = 100) {
    e->SetMaxParticles(max);
    e->SetEmitterUsesWorldSpace(true);
    e->SetMaxParticleGap(gap);
    MoveTo(1.0f);
    run = std::make_unique<Running>(e);
  }
  void MoveTo(float x) {
    XMatrix43 at = *e->GetEmitterXForm();
    at.m41 = x;
    e->SetEmitterXForm(&at);
  }
  void MoveAndUpdate(float x) {
    MoveTo(x);
    run->Update(ms += 20);
  }
};

TEST(TrailEmitter, AMoveLaysParticlesAGapApartFromWhereTheLastSegmentEnded) {
  Trail t(3.0f);
  t.MoveAndUpdate(11.0f);  // 10 units: 10/3 + 0.5 gives three
  ASSERT_EQ(t.run->Live(), 3u);
  EXPECT_FLOAT_EQ(t.run->At(0).x, 1.0f);
  // The three particles share the 10 units evenly, so they lie 10/3 apart and not exactly the gap
  // of 3; the end at 11 stays free.
  EXPECT_FLOAT_EQ(t.run->At(1).x, 1.0f + 10.0f / 3.0f);
  EXPECT_FLOAT_EQ(t.run->At(2).x, 1.0f + 20.0f / 3.0f);
  EXPECT_EQ(t.e->GetEmitterXForm()->m41, 11.0f) << "the emitter is put back";
  t.MoveAndUpdate(11.0f);
  EXPECT_EQ(t.run->Live(), 3u) << "no move, no particle";
}

TEST(TrailEmitter, ShortMovesGatherUntilAGapIsCovered) {
  Trail t(3.0f);
  // 2/3 + 0.5 would round down to one particle, but a move shorter than the gap lays none and
  // leaves the segment's start at 1.
  t.MoveAndUpdate(3.0f);
  EXPECT_EQ(t.run->Live(), 0u);
  t.MoveAndUpdate(5.0f);  // 4 units since the last particle's place
  ASSERT_EQ(t.run->Live(), 1u);
  EXPECT_FLOAT_EQ(t.run->At(0).x, 1.0f);
}

TEST(TrailEmitter, AJumpDrawsNoTrail) {
  Trail t(3.0f);
  t.MoveAndUpdate(1200.0f);
  EXPECT_EQ(t.run->Live(), 0u);
  // Six units from 1200 give 6/3 + 0.5, so two. Measured from 1, the distance would again count as
  // a jump.
  t.MoveAndUpdate(1206.0f);
  EXPECT_EQ(t.run->Live(), 2u) << "the trail goes on from the place it jumped to";
}

TEST(TrailEmitter, ATrailSwitchedOffFollowsTheEmitterWithoutParticles) {
  Trail t(3.0f);
  t.e->SetActive(false);
  t.MoveAndUpdate(30.0f);
  t.e->SetActive(true);
  // One unit from 30 is less than the gap. Had the start stayed at 1 while the trail was off,
  // these 30 units would bear ten particles.
  t.MoveAndUpdate(31.0f);
  EXPECT_EQ(t.run->Live(), 0u);
}

TEST(TrailEmitter, WithoutAPositiveGapATrailBearsNothingAndSaysSoOnce) {
  for (float gap : {0.0f, -2.0f}) {
    SCOPED_TRACE(gap);
    // Opened before the trail exists, and anew for each gap, so the count covers one emitter's
    // whole run: one message over five moving updates.
    VunksTest::LogCapture log;
    Trail t(gap);
    for (float x = 2.0f; x <= 10.0f; x += 2.0f) t.MoveAndUpdate(x);
    EXPECT_EQ(t.run->Live(), 0u);
    EXPECT_EQ(log.Count("MaxParticleGap"), 1u);
  }
}

TEST(TrailEmitter, ASegmentBearsAtMostTheFreeSlots) {
  Trail t(0.000001f, 5);  // ten million particles due over the move
  t.MoveAndUpdate(11.0f);
  EXPECT_EQ(t.run->Live(), 5u);
}

}  // namespace
