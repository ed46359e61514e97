// The buffalo of lies in the headless match: the charge into a wall with its bounce and its
// one-a-second cooldown in the time the update is given (kept across a pause and a restored
// snapshot), the sixth charge, the fuse, a simulated charge, the closed land's edges, blasts
// that do not push it, and the snort draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/BuffaloRound.h"
#include "WalkerFixture.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;
using WalkerTest::Launch;
using WalkerTest::Open;

constexpr const char* kSnortDraw = "BuffaloRound::LogicalUpdate -- uSnortRand (sound)";


// A wall 30 high starting ahead of x, 6 units thick.
void Wall(Match& m, float x) {
  const int32_t px = m.Land().GetPixelX(x);
  m.Block(px, px + m.Land().GetPixelX(6.0f), m.Land().GetPixelY(m.ground + 30.0f));
}

bool UntilWalking(Match& m, BuffaloRound* b) {
  for (int i = 0; i < 300; ++i) {
    m.Tick();
    if (b->GetState() == BuffaloRound::kStateWalking) return true;
  }
  return false;
}

// Ticks until the charges left change (false when they never do in the limit).
bool UntilCharge(Match& m, BuffaloRound* b, int limit = 400) {
  const uint32_t before = b->GetChargesLeft();
  for (int i = 0; i < limit && b->IsActive(); ++i) {
    m.Tick();
    if (b->GetChargesLeft() != before) return true;
  }
  return b->GetChargesLeft() != before;
}

// A Vunk fires the buffalo and the old woman (who take their feet 3.5 below their launch point,
// as the sheep does) from its hand beside a slope rising in its facing: each walks away from its
// thrower with no explosion near it. Launched from the Vunk's feet, the buffalo counted as away
// from its thrower within a unit of it on the slope, took the thrower's body for a step and
// charged into it; the old woman stood in the ground under her thrower until her fuse ended.
TEST_F(MatchWorld, AWalkerFiredFromAVunksHandBesideASlopeWalksAwayFromItsThrower) {
  for (const int32_t weapon : {kWeaponBuffaloOfLies, kWeaponOldWoman}) {
    Match m;
    WalkerTest::Widen(m);
    const float x = Open(m);
    BaseLandscape& land = m.Land();
    // Rising 1.2 in 1 to the left, from a unit left of the Vunk's x.
    for (int32_t i = 0; i < 40; ++i)
      m.Block(land.GetPixelX(x - 2.0f - i), land.GetPixelX(x - 1.0f - i), land.GetPixelY(m.ground + 1.2f * (i + 1)));
    Vunk* v = m.vunks->GetCurrentVunk();
    ASSERT_NE(v, nullptr);
    v->SetPosition(true, x, m.ground);
    m.Tick(10);
    v->SetFacingRight(false);
    ASSERT_TRUE(v->SelectWeapon(weapon)) << weapon;
    v->UpdateWeaponAim();
    m.HeldWeapon().FireWeapon(m.Now());
    Round* r = m.weapons->GetCurrentRound();
    ASSERT_NE(r, nullptr) << weapon;
    ASSERT_TRUE(r->IsActive()) << weapon;
    const float thrower = v->GetPosition().x;
    bool away = false;
    for (int i = 0; i < 240 && r->IsActive() && !away; ++i) {
      m.Tick();
      ASSERT_EQ(m.explosions->GetLiveCount(), 0u) << weapon << " tick " << i << " at " << r->GetPosition().x;
      away = std::fabs(r->GetPosition().x - thrower) > 12.0f;
    }
    EXPECT_TRUE(away) << weapon;
    EXPECT_EQ(v->GetPendingDamage(), 0) << weapon;
  }
}

TEST_F(MatchWorld, ABuffaloExplodesAtAWallBouncesBackAndChargesOnAtMostOnceASecond) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  Wall(m, x + 12.0f);
  BuffaloRound* b = Launch<BuffaloRound>(m, kWeaponBuffaloOfLies, x, m.ground, true);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetState(), BuffaloRound::kStateAirborne);
  ASSERT_TRUE(UntilWalking(m, b));
  const uint32_t land = m.LandPixels();
  ASSERT_TRUE(UntilCharge(m, b));
  EXPECT_EQ(b->GetChargesLeft(), BuffaloRound::kCharges - 1);
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(b->GetState(), BuffaloRound::kStateAirborne);
  // Walking right on level ground: back and up.
  EXPECT_NEAR(b->GetVelocity().x, -80.0f, 0.1f);
  EXPECT_NEAR(b->GetVelocity().y, 40.0f, 0.1f);
  EXPECT_LT(m.LandPixels(), land);
  uint32_t last = m.Now();
  EXPECT_EQ(b->GetNextChargeTime(), last + 1000);
  ASSERT_TRUE(UntilWalking(m, b));
  for (int charge = 0; charge < 2; ++charge) {
    ASSERT_TRUE(UntilCharge(m, b)) << charge;
    EXPECT_GE(m.Now() - last, 1000u);
    last = m.Now();
  }
}

TEST_F(MatchWorld, TheChargeCooldownHoldsAcrossAPauseAndARestoredSnapshot) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  Wall(m, x + 6.0f);
  m.Land().SetIndestructible();  // the wall stays where it is
  BuffaloRound* b = Launch<BuffaloRound>(m, kWeaponBuffaloOfLies, x, m.ground, true);
  ASSERT_TRUE(UntilWalking(m, b));
  ASSERT_TRUE(UntilCharge(m, b));
  const uint32_t next = b->GetNextChargeTime();
  const std::vector<uint8_t> saved = WalkerTest::Block(*b);
  EXPECT_EQ(WalkerTest::GetU32(saved, 36), next);  // game ms, in its place in the block
  // Restored into a buffalo that stands at the wall: no charge before the saved time.
  ASSERT_EQ(b->RestoreFrom(saved.data()), saved.size());
  b->Charge();
  EXPECT_EQ(b->GetChargesLeft(), BuffaloRound::kCharges - 1);
  // Restored walking at the wall, it charges again at the first tick of the saved game time.
  std::vector<uint8_t> walking = saved;
  WalkerTest::PutU32(walking, 0, BuffaloRound::kStateWalking);
  ASSERT_EQ(b->RestoreFrom(walking.data()), walking.size());
  b->SetVelocity(0.0f, 0.0f, 0.0f);
  ASSERT_LT(m.Now(), next);
  ASSERT_TRUE(UntilCharge(m, b));
  EXPECT_EQ(m.Now(), next);
  EXPECT_EQ(b->GetChargesLeft(), BuffaloRound::kCharges - 2);
}

TEST_F(MatchWorld, TheSixthChargeEndsTheBuffaloAndAFuseEndBeforeExplodesItOnce) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  Wall(m, x + 10.0f);
  BuffaloRound* b = Launch<BuffaloRound>(m, kWeaponBuffaloOfLies, x, m.ground, true);
  int charges = 0;
  for (int i = 0; i < 6 && b->IsActive(); ++i) charges += UntilCharge(m, b, 600) ? 1 : 0;
  EXPECT_EQ(charges, 6);
  EXPECT_FALSE(b->IsActive());
  EXPECT_EQ(b->GetState(), BuffaloRound::kStateInactive);
  EXPECT_NE(b->GetExplosionEffectEnd(), 0u);
  EXPECT_EQ(b->GetPosition().x, Round::kParked);

  // The fuse: one explosion, then gone.
  BuffaloRound* c = Launch<BuffaloRound>(m, kWeaponBuffaloOfLies, Open(m) - 60.0f, m.ground, false);
  ASSERT_TRUE(UntilWalking(m, c));
  const uint32_t land = m.LandPixels();
  c->SetFuseTime(m.Now() + 20);
  m.Tick();
  EXPECT_FALSE(c->IsActive());
  EXPECT_NE(c->GetExplosionEffectEnd(), 0u);
  EXPECT_LT(m.LandPixels(), land);
  EXPECT_EQ(c->GetChargesLeft(), BuffaloRound::kCharges);
}

TEST_F(MatchWorld, ASimulatedBuffaloExplodesAtItsFirstChargeAndFinishes) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  Wall(m, x + 8.0f);
  m.Hold(kWeaponBuffaloOfLies, x, m.ground + 3.5f, Weapon::kFacingRight, 0.0f);
  BuffaloRound* b = dynamic_cast<BuffaloRound*>(m.weapons->GetPoolEntity(WeaponMan::kBuffalo));
  ASSERT_NE(b, nullptr);
  DrawTrace trace;
  ShotTestRecord record;
  b->SetFlags(b->GetFlags() | Round::kSimulated);
  b->ResetRound(0, XVector3{x, m.ground + 3.5f, 0.0f}, 0, false, false);
  b->SetTestShotRecord(&record);
  const uint32_t land = m.LandPixels();
  bool done = false;
  uint32_t t = 20;
  for (; t <= 20000 && !done; t += 20) done = b->SimulationUpdate(t);
  EXPECT_TRUE(done);
  EXPECT_EQ(b->GetChargesLeft(), BuffaloRound::kCharges - 1);
  EXPECT_EQ(m.LandPixels(), land);  // a test shot cuts nothing
  // The snort is drawn once a second of simulated time.
  EXPECT_EQ(trace.Count(kSnortDraw), (t - 20) / 1000 + 1);
}

TEST_F(MatchWorld, OnAClosedLandTheBuffaloChargesAtTheSideEdges) {
  for (bool closed : {true, false}) {
    Match m;
    WalkerTest::Widen(m);
    m.Land().SetClosed(closed);
    const float x = m.Land().GetWorldWidth() - 8.0f;
    BuffaloRound* b = Launch<BuffaloRound>(m, kWeaponBuffaloOfLies, x, m.ground, true);
    ASSERT_TRUE(UntilWalking(m, b));
    EXPECT_EQ(UntilCharge(m, b, 100), closed) << closed;
    if (closed) {
      EXPECT_LT(b->GetPosition().x, m.Land().GetWorldWidth());
    }
  }
}

TEST_F(MatchWorld, ExplosionsDoNotPushTheBuffalo) {
  Match m;
  WalkerTest::Widen(m);
  BuffaloRound* b = Launch<BuffaloRound>(m, kWeaponBuffaloOfLies, Open(m), m.ground, true);
  ASSERT_TRUE(UntilWalking(m, b));
  const XVector3 v = b->GetVelocity();
  b->ApplyImpulse(XVector3{500.0f, 500.0f, 0.0f});
  EXPECT_EQ(b->GetVelocity().x, v.x);
  EXPECT_EQ(b->GetVelocity().y, v.y);
}

TEST_F(MatchWorld, TheBuffaloDrawsItsSnortOnceASecond) {
  Match m;
  WalkerTest::Widen(m);
  DrawTrace trace;
  BuffaloRound* b = Launch<BuffaloRound>(m, kWeaponBuffaloOfLies, Open(m), m.ground, true);
  ASSERT_NE(b, nullptr);
  m.Tick(150);  // 3 s
  EXPECT_EQ(trace.Count(kSnortDraw), 3u);
}

}  // namespace
