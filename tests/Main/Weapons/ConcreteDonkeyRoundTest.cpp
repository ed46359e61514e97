// The concrete donkey in the headless match: the landings and their craters (22 plain, 50
// golden), the explosion at the 26th landing and after 50 ticks at rest or lying on a body that
// keeps it awake, impulses that do not move it, the Vunks it throws (one draw each, none for a
// Vunk still thrown), the golden donkey's steering push, its camera lock and move controls, and
// the floors below which each variant is finished.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/Weapons/ConcreteDonkeyRound.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "WalkerFixture.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;
using WalkerTest::Open;

constexpr const char* kAngleDraw = "ConcreteDonkeyRound::DamageObjectsInRange -- fAngle";


// The donkey of the pool, plain or golden, dropped at rest from (x, y).
ConcreteDonkeyRound* Drop(Match& m, float x, float y, bool golden) {
  auto* d = dynamic_cast<ConcreteDonkeyRound*>(m.weapons->GetPoolEntity(WeaponMan::kConcreteDonkey));
  EXPECT_NE(d, nullptr);
  if (!d) return nullptr;
  d->SetGolden(golden);
  d->ResetRound(m.Now(), XVector3{x, y, 0.0f}, 0, false, false);
  d->SetVelocity(0.0f, 0.0f, 0.0f);
  return d;
}

// Ticks until the donkey has landed once more (false when it never does in the limit).
bool UntilLanding(Match& m, ConcreteDonkeyRound* d, int limit = 2000) {
  const uint32_t hits = d->GetLandHits();
  for (int i = 0; i < limit && d->IsActive(); ++i) {
    m.Tick();
    if (d->GetLandHits() != hits) return true;
  }
  return false;
}

TEST_F(MatchWorld, TheDonkeyCutsACraterOfItsRadiusAtEachLanding) {
  for (bool golden : {false, true}) {
    Match m;
    WalkerTest::Widen(m);
    m.Floor(20);
    const float top = m.Land().GetPixelToLandY(20);
    const float x = m.Land().GetWorldWidth() / 2.0f;
    ConcreteDonkeyRound* d = Drop(m, x, top + 20.0f, golden);
    ASSERT_TRUE(UntilLanding(m, d)) << golden;
    const float r = golden ? 50.0f : 22.0f;
    const XVector3 at = d->GetPosition();
    EXPECT_NEAR(at.x, x, golden ? 2.0f : 1e-3f);  // the plain donkey falls straight
    EXPECT_FALSE(m.Land().IsLandAt(at.x, at.y - (r - 2.0f))) << golden;
    EXPECT_FALSE(m.Land().IsLandAt(at.x + r - 2.0f, at.y)) << golden;
    EXPECT_TRUE(m.Land().IsLandAt(at.x + r + 2.0f, at.y - 2.0f)) << golden;
    // It bounces straight up.
    EXPECT_EQ(d->GetVelocity().x, 0.0f);
    EXPECT_GT(d->GetVelocity().y, 0.0f);
    EXPECT_EQ(d->GetBrayTime(), m.Now() + 500);
  }
}

TEST_F(MatchWorld, TheDonkeyExplodesAtItsTwentySixthLanding) {
  for (bool golden : {false, true}) {
    Match m;
    WalkerTest::Widen(m);
    m.Land().SetIndestructible();  // it lands on the same spot every time
    const float x = m.Land().GetWorldWidth() / 2.0f;
    ConcreteDonkeyRound* d = Drop(m, x, m.ground + 10.0f, golden);
    for (uint32_t n = 1; n <= 25; ++n) {
      ASSERT_TRUE(UntilLanding(m, d)) << n;
      ASSERT_TRUE(d->IsActive()) << n;
    }
    EXPECT_EQ(d->GetExplosionEffectEnd(), 0u);
    ASSERT_TRUE(UntilLanding(m, d) || !d->IsActive());
    EXPECT_EQ(d->GetLandHits(), 26u);
    EXPECT_FALSE(d->IsActive()) << golden;
    EXPECT_NE(d->GetExplosionEffectEnd(), 0u);
  }
}

TEST_F(MatchWorld, ADonkeyAtRestForFiftyTicksExplodesAndImpulsesNeverMoveIt) {
  Match m;
  WalkerTest::Widen(m);
  ConcreteDonkeyRound* d = Drop(m, Open(m), m.ground + 40.0f, false);
  d->ApplyImpulse(XVector3{300.0f, 300.0f, 0.0f});
  EXPECT_EQ(d->GetVelocity().x, 0.0f);
  EXPECT_EQ(d->GetVelocity().y, 0.0f);
  d->SetAtRest(true);
  m.Tick(49);
  EXPECT_TRUE(d->IsActive());
  EXPECT_EQ(d->GetRestTicks(), 49u);
  m.Tick();
  EXPECT_FALSE(d->IsActive());
  EXPECT_NE(d->GetExplosionEffectEnd(), 0u);
}

// A donkey kept from resting by a body beneath it (a Vunk it pins and throws against itself at
// every touch) lies there: after 50 such ticks (those it rests between touches not breaking the
// count) it explodes as one at rest does. A body above it is not one it lies on.
TEST_F(MatchWorld, ADonkeyLyingOnABodyThatKeepsItAwakeExplodesAfterFiftyTicks) {
  for (const bool below : {true, false}) {
    SCOPED_TRACE(below ? "body below" : "body above");
    Match m;
    WalkerTest::Widen(m);
    const float x = Open(m), y = m.ground + 60.0f;
    DirectFireTest::Bodies bodies;
    bodies.Add(CollisionRecord::kTypeBarrel, x, below ? y - 8.0f : y + 8.0f);
    ConcreteDonkeyRound* d = Drop(m, x, y, false);
    uint32_t ticks = 0;
    while (ticks < 100 && d->IsActive()) {
      d->SetVelocity(0.0f, 5.0f, 0.0f);  // a little bounce off what it lies on
      d->SetAtRest(false);
      m.Tick();
      ++ticks;
    }
    EXPECT_EQ(d->IsActive(), !below);
    EXPECT_EQ(d->GetExplosionEffectEnd() != 0u, below);
    if (below) {
      EXPECT_GE(ticks, 50u);
      EXPECT_LT(ticks, 100u);
      EXPECT_LT(d->GetRestTicks(), 50u);  // it never rested that long
    } else {
      EXPECT_EQ(d->GetLyingTicks(), 0u);
    }
  }
}

TEST_F(MatchWorld, EachThrownVunkCostsOneDrawAndAThrownOneIsLeftAloneByTheNextLanding) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  Vunk* a = m.MakeVunk(MatchTest::kHeavy, 1, x - 8.0f, m.ground);
  Vunk* b = m.MakeVunk(MatchTest::kHeavy, 1, x + 8.0f, m.ground);
  DirectFireTest::Bodies bodies;
  CollidableEntity* barrel = bodies.Add(CollisionRecord::kTypeBarrel, x + 5.0f, m.ground + 1.0f);
  ConcreteDonkeyRound* d = Drop(m, x, m.ground + 2.0f, false);
  const int32_t damage = static_cast<int32_t>(m.Params(kWeaponConcreteDonkey).Round.fMaxDamage);
  DrawTrace trace;
  d->DamageObjectsInRange();
  EXPECT_EQ(trace.Count(kAngleDraw), 2u);
  for (Vunk* v : {a, b}) {
    EXPECT_EQ(v->GetPendingDamage(), damage);
    EXPECT_NE(v->GetState() & Vunk::kStateBlasted, 0u);
    EXPECT_GT(v->GetVelocity().y, 0.0f);  // thrown upward
  }
  EXPECT_EQ(barrel->GetPendingDamage(), damage);
  d->DamageObjectsInRange();
  EXPECT_EQ(trace.Count(kAngleDraw), 2u);
  EXPECT_EQ(a->GetPendingDamage(), damage);
  EXPECT_EQ(b->GetPendingDamage(), damage);
  EXPECT_EQ(barrel->GetPendingDamage(), 2 * damage);
}

TEST_F(MatchWorld, TheGoldenPushGrowsWhileHeldDropsOnReleaseAndStopsShortOfNinety) {
  Match m;
  WalkerTest::Widen(m);
  ConcreteDonkeyRound* d = Drop(m, Open(m), m.ground + 80.0f, true);
  const auto pad = [&](uint32_t buttons, float vx) {
    std::vector<uint8_t> block = WalkerTest::Block(*d);
    WalkerTest::PutU32(block, 16, buttons);  // the pad record's current buttons
    ASSERT_EQ(d->RestoreFrom(block.data()), block.size());
    d->SetVelocity(vx, 0.0f, 0.0f);
  };
  pad(ConcreteDonkeyRound::kPadRight, 0.0f);
  float sum = 0.0f, push = 0.0f;
  for (int i = 0; i < 12; ++i) {
    m.Tick();
    push = std::fmin(2.0f, push + ConcreteDonkeyRound::kPushStep);
    sum += push;
    EXPECT_FLOAT_EQ(d->GetPush(), push) << i;
  }
  EXPECT_FLOAT_EQ(d->GetPush(), 2.0f);
  EXPECT_NEAR(d->GetVelocity().x, sum, 0.1f);  // less the air's drag
  pad(ConcreteDonkeyRound::kPadLeft, 0.0f);
  m.Tick();
  EXPECT_FLOAT_EQ(d->GetPush(), 2.0f - ConcreteDonkeyRound::kPushStep);
  pad(0, 0.0f);
  m.Tick();
  EXPECT_EQ(d->GetPush(), 0.0f);
  // Not applied where it would take the donkey to 90.
  pad(ConcreteDonkeyRound::kPadRight, 89.85f);
  m.Tick();
  EXPECT_FLOAT_EQ(d->GetPush(), ConcreteDonkeyRound::kPushStep);
  EXPECT_LT(d->GetVelocity().x, 89.95f);
}

TEST_F(MatchWorld, TheGoldenDonkeyHoldsTheCameraAndTheMoveControlsUntilItIsDone) {
  Match m;
  WalkerTest::Widen(m);
  Camera* camera = m.cameras->GetCamera();
  ASSERT_NE(camera, nullptr);
  m.hud.SetMoveControlsShown(false, false);
  ConcreteDonkeyRound* d = Drop(m, Open(m), m.ground + 60.0f, true);
  m.Tick();
  EXPECT_NE(camera->GetFlags() & Camera::kFlagTrackMain, 0u);
  EXPECT_TRUE(m.hud.IsElementShown(23));
  d->Finish();
  EXPECT_EQ(camera->GetFlags() & Camera::kFlagTrackMain, 0u);
  EXPECT_FALSE(m.hud.IsElementShown(23));
  // Once released, an idle golden donkey leaves both alone.
  camera->TrackMainTarget(true);
  m.hud.SetMoveControlsShown(true, true);
  m.Tick(3);
  EXPECT_NE(camera->GetFlags() & Camera::kFlagTrackMain, 0u);
  EXPECT_TRUE(m.hud.IsElementShown(23));
  // A plain donkey takes neither.
  camera->TrackMainTarget(false);
  m.hud.SetMoveControlsShown(false, false);
  Drop(m, Open(m), m.ground + 60.0f, false);
  m.Tick();
  EXPECT_EQ(camera->GetFlags() & Camera::kFlagTrackMain, 0u);
  EXPECT_FALSE(m.hud.IsElementShown(23));
}

TEST_F(MatchWorld, APlainDonkeyBelowZeroAndAGoldenOneBelowMinus250AreFinished) {
  struct Case {
    bool golden;
    float y;
    bool active;
  };
  for (const Case c : {Case{false, -1.0f, false}, Case{true, -1.0f, true}, Case{true, -251.0f, false}}) {
    Match m;
    WalkerTest::Widen(m);
    ConcreteDonkeyRound* d = Drop(m, Open(m), c.y, c.golden);
    d->SetAtRest(true);
    m.Tick();
    EXPECT_EQ(d->IsActive(), c.active) << c.golden << " " << c.y;
    EXPECT_EQ(d->GetExplosionEffectEnd(), 0u);
  }
}

}  // namespace
