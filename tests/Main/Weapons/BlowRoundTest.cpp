// The kamikaze and the dragon ball in the headless match: the kamikaze's tunnel, its knock-over
// of idle Vunks and the firer's end; the dragon ball's knock-back, which is no explosion; and
// both in the computer player's test shots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/DragonBallRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/KamikazeRound.h"
#include "XMath/XMath.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

// A card that counts the explosion records and flame counts it is shown.
class HookCard : public BaseCard {
 public:
  // Only counts the call: the data stays as it is and false reports no change. A blast that passes
  // through the explosion code would show up here.
  bool ApplyExplosionDataMod(ExplosionData*, eExplosionSource, uint32_t) override {
    ++explosions;
    return false;
  }
  bool ApplyNumFlamesMod(uint32_t&, eExplosionSource, uint32_t) override {
    ++flames;
    return false;
  }
  bool IsTeamModReceiver(int32_t) override { return true; }
  int explosions = 0, flames = 0;
};

// The middle of the body's collision shape, which lies at an offset from its position. The entity
// must have a collision record, as the pointer is used unchecked.
XVector3 Centre(const CollidableEntity& e) {
  const CollisionRecord* r = e.GetCollisionRecord();
  return XVector3{e.GetPosition().x + r->offset.x, e.GetPosition().y + r->offset.y, 0.0f};
}

// Launches a real kamikaze for the soldier, flying level. The speed is set after the reset, so the
// flight starts with exactly vx.
Round* LaunchKamikaze(Match& m, const XVector3& at, float vx) {
  Round* r = m.weapons->TakeRoundForWeapon(kWeaponKamikaze);
  r->ResetRound(m.Now(), at, 0, false, false);
  r->SetVelocity(vx, 0.0f, 0.0f);
  return r;
}

TEST_F(MatchWorld, AKamikazeCutsThreeHolesAStepOneUnitAboveItsLine) {
  Match& m = M();
  m.Floor(20);  // solid land almost to the top
  // Pixel row 60 lies 40 rows below the surface at row 20, so the whole flight runs through solid
  // land.
  const float y = m.Land().GetPixelToLandY(60);
  Round* r = LaunchKamikaze(m, XVector3{10.0f, y, 0.0f}, 600.0f);  // 12 units a step
  r->m_GravityFactor = 0.0f;
  const float radius = r->GetBlock().fCollisionRadius + KamikazeRound::kTunnelMargin;
  ASSERT_GT(radius, 1.0f);
  m.Tick();
  ASSERT_TRUE(r->IsActive());
  const XVector3 p0 = r->GetPreviousPosition(), p1 = r->GetPosition();
  // The cuts lie a third of the step apart, about 4 units for a step of 12. The step must exceed
  // three radii for that spacing to exceed one radius.
  ASSERT_GT(p1.x - p0.x, 3.0f * radius);  // far enough apart for the cuts to be told apart
  for (int k = 1; k <= 3; ++k) {
    // The cuts fall at one third, two thirds and the end of the step, not at its start: for a step
    // from 10 to 22 that is 14, 18 and 22.
    const float x = p0.x + (p1.x - p0.x) * static_cast<float>(k) * 0.33333334f;
    EXPECT_FALSE(m.Land().IsLandAt(x, y + 1.0f)) << k;
    EXPECT_TRUE(m.Land().IsLandAt(x, y + 1.0f + radius + 2.0f)) << k;  // a hole of radius r only
  }
  // Nothing is cut behind the start of the step.
  EXPECT_TRUE(m.Land().IsLandAt(p0.x - radius - 2.0f, y + 1.0f));
  EXPECT_EQ(m.soldier->GetState(), Vunk::kStateKamikaze);
}

TEST_F(MatchWorld, AKamikazeKnocksOverEachIdleVunkOnceAndNeverItsFirer) {
  Match& m = M();
  Vunk* thrown = m.MakeVunk(MatchTest::kSoldier, 1, 52.0f, m.ground);
  m.heavy->SetState(Vunk::kStateIdle);  // standing on the ground
  // The blast takes this Vunk out of the idle state, so it is the one the kamikaze must pass over.
  thrown->Blast(XVector3{0.0f, 1.0f, 0.0f}, true);
  ASSERT_TRUE(m.heavy->GetState() & Vunk::kStateIdle);
  ASSERT_FALSE(thrown->GetState() & Vunk::kStateIdle);
  const XVector3 c = Centre(*m.heavy);
  // From 20 units away the round needs about ten ticks to arrive. The 30 ticks below carry it up
  // to 60 units, through the heavy and out the other side.
  Round* r = LaunchKamikaze(m, XVector3{c.x - 20.0f, c.y, 0.0f}, 100.0f);  // 2 units a step, rightwards
  r->m_GravityFactor = 0.0f;
  m.soldier->SetFacingRight(true);
  const WeaponData::RoundData_t& block = r->GetBlock();
  std::vector<XVector3> pushes;
  for (int i = 0; i < 30 && r->IsActive(); ++i) {
    m.Tick();
    // Keeps the velocity from the first tick that shows damage, before anything later can change
    // it.
    if (m.heavy->GetPendingDamage() != 0 && pushes.empty()) pushes.push_back(m.heavy->GetVelocity());
  }
  // The list takes one entry at most, so this proves only that the hit happened. That it happened
  // once follows from the damage: a second hit during the overlap would add to it.
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(m.heavy->GetPendingDamage(), static_cast<int32_t>(block.fMaxDamage));  // once only
  float s = 0.0f, co = 0.0f;
  XMath::SinCos(s, co, KamikazeRound::kPushAngle);
  EXPECT_GT(pushes[0].x, 0.0f);  // forward, 70 degrees up
  EXPECT_NEAR(std::atan2(pushes[0].y, pushes[0].x), KamikazeRound::kPushAngle, 0.2f);
  EXPECT_EQ(thrown->GetPendingDamage(), 0);
  EXPECT_EQ(m.soldier->GetPendingDamage(), 0);
}

TEST_F(MatchWorld, AKamikazesFuseEndsTheFirerWithNoHealthLeft) {
  Match& m = M();
  ASSERT_GT(m.soldier->GetHealth(), 0);
  Round* r = LaunchKamikaze(m, XVector3{30.0f, m.ground + 15.0f, 0.0f}, 20.0f);
  // At most 100 ticks, or two seconds, so a fuse that never runs out fails the case instead of
  // hanging it.
  for (int i = 0; i < 100 && r->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(r->IsActive());
  EXPECT_EQ(m.soldier->GetHealth(), 0);
  // The health is taken directly and not left as pending damage, so nothing remains to be applied
  // later.
  EXPECT_EQ(m.soldier->GetPendingDamage(), 0);
  EXPECT_FALSE(m.soldier->GetState() & Vunk::kStateKamikaze);
}

TEST_F(MatchWorld, ASimulatedKamikazeCutsNothingAndRecordsTheFirersWholeHealth) {
  Match& m = M();
  m.Floor(20);
  const uint32_t land = m.LandPixels();
  const int32_t health = m.soldier->GetHealth();
  Round* r = m.weapons->TakeRoundForWeapon(kWeaponKamikaze);
  ShotTestRecord record;
  // The flag has to be set before the reset, so the round is a test shot from its very start. That
  // is why LaunchKamikaze isn't used here.
  r->SetFlags(r->GetFlags() | Round::kSimulated);
  r->ResetRound(0, XVector3{10.0f, m.Land().GetPixelToLandY(60), 0.0f}, 0, false, false);
  r->SetVelocity(50.0f, 0.0f, 0.0f);
  r->SetTestShotRecord(&record);
  bool done = false;
  // A test shot runs on its own clock, from 0 in steps of 20 ms, while the match itself stands
  // still. SimulationUpdate returns true once the shot is over.
  for (uint32_t t = 20; t < 2000 && !done; t += 20) done = r->SimulationUpdate(t);
  ASSERT_TRUE(done);
  EXPECT_EQ(m.LandPixels(), land);
  bool whole = false;
  // The firer's entry may be any of the record's, so all are searched for one that holds both the
  // soldier and his full health.
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i)
    whole |= record.hits[i] == m.soldier && record.damages[i] == static_cast<float>(health);
  EXPECT_TRUE(whole);
}

DragonBallRound* Ball(Match& m, const XVector3& at, int32_t facing) {
  // The facing is set on the held weapon before the launch, as it decides which way the ball
  // knocks bodies back.
  m.HeldWeapon().SetFacing(facing);
  DragonBallRound* r = static_cast<DragonBallRound*>(m.weapons->TakeRoundForWeapon(kWeaponDragonBall));
  r->ResetRound(m.Now(), XVector3{at.x, at.y - DragonBallRound::kStartRaise, 0.0f}, 0, false, false);
  return r;
}

TEST_F(MatchWorld, ADragonBallKnocksBackEveryVunkInRangeAtTheStoredFactor) {
  struct Case {
    int32_t facing;
    bool inWater;
    float x;
  };
  for (const Case c : {Case{Weapon::kFacingRight, false, 70.77081f}, Case{Weapon::kFacingLeft, false, -70.77081f},
                       Case{Weapon::kFacingRight, true, 70.77081f}}) {
    Match m;
    HookCard card;
    m.cards.PlayObject(card, kCardDoubleClusters, 0);
    // With a push of 100 the expected speeds are the factors times 100: 0.7077081 sideways, with
    // the sign of the facing, and half of that, 0.35385405, upwards.
    m.Params(kWeaponDragonBall).Round.fMaxPush = 100.0f;
    const uint32_t land = m.LandPixels();
    DragonBallRound* ball = Ball(m, Centre(*m.heavy), c.facing);
    // A ball that has touched water must still knock back at full strength.
    if (c.inWater) ball->SetFlags(ball->GetFlags() | Round::kWaterHit);
    ball->Detonate();
    const XVector3 v = m.heavy->GetVelocity();
    EXPECT_NEAR(v.x, c.x, 1e-3f) << c.facing;
    EXPECT_NEAR(v.y, 35.385405f, 1e-3f) << c.facing;
    EXPECT_EQ(m.heavy->GetPendingDamage(), 30);
    // The land keeps every pixel and the card sees no call, so the knock-back doesn't run through
    // an explosion.
    EXPECT_EQ(m.LandPixels(), land);
    EXPECT_EQ(card.explosions, 0);
    EXPECT_EQ(card.flames, 0);
  }
}

TEST_F(MatchWorld, ADragonBallSparesItsThrowerAndDamagesOtherBodiesWithoutMovingThem) {
  Match& m = M();
  const XVector3 at = Centre(*m.soldier);
  Round* body = m.weapons->GetGrenadeRound();
  body->ResetRound(m.Now(), XVector3{at.x + 2.0f, at.y, 0.0f}, 0, false, false);
  // Starts at rest, so any push from the ball would show in the velocity.
  body->SetVelocity(0.0f, 0.0f, 0.0f);
  // Bursts right at the thrower's centre, so it is spared for being the thrower and not for being
  // out of range.
  DragonBallRound* ball = Ball(m, at, Weapon::kFacingRight);
  ball->Detonate();
  EXPECT_EQ(m.soldier->GetPendingDamage(), 0);
  EXPECT_FLOAT_EQ(m.soldier->GetVelocity().x, 0.0f);
  EXPECT_TRUE(m.soldier->GetNoSlide());
  EXPECT_EQ(body->GetPendingDamage(), 30);
  EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body->GetVelocity().y, 0.0f);
}

TEST_F(MatchWorld, ADragonBallTestShotRecordsInTheCollisionManagersOrder) {
  Match& m = M();
  const XVector3 at = Centre(*m.soldier);
  // The heavy stands 3 units to the right and the ball starts at 1.5, so both Vunks are in range.
  m.heavy->SetPosition(true, m.soldier->GetPosition().x + 3.0f, m.soldier->GetPosition().y);
  ShotTestRecord record;
  m.HeldWeapon().SetFacing(Weapon::kFacingRight);
  DragonBallRound* ball = static_cast<DragonBallRound*>(m.weapons->TakeRoundForWeapon(kWeaponDragonBall));
  ball->SetFlags(ball->GetFlags() | Round::kSimulated);
  ball->ResetRound(0, XVector3{at.x + 1.5f, at.y - DragonBallRound::kStartRaise, 0.0f}, 0, false, false);
  ball->SetTestShotRecord(&record);
  ball->Detonate();
  // The thrower comes first in the list and leaves entry 0 empty.
  EXPECT_EQ(record.hits[0], nullptr);
  EXPECT_EQ(record.hits[1], m.heavy);
  // The same factor as in a real throw, with no loss over the distance to the heavy.
  EXPECT_NEAR(record.pushes[1].x, 0.7077081f * ball->GetBlock().fMaxPush, 1e-3f);
  EXPECT_EQ(record.damages[1], ball->GetBlock().fMaxDamage);
  // The result goes into the record alone; the real heavy is neither hurt nor moved.
  EXPECT_EQ(m.heavy->GetPendingDamage(), 0);
  EXPECT_FLOAT_EQ(m.heavy->GetVelocity().x, 0.0f);
  ball->Finish();
}

}  // namespace
