// The boomerang in the headless match: the one turn a flight allows, the hits in passing, the
// way back through Vunks and crates at no more than 200, the catch, the imprint where it stops
// and the Vunks it cuts free, and a simulated flight that only fills its record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/HudLines.h"
#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/BoomerangRound.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"

namespace {

using DirectFireTest::Bodies;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr float kPi = 3.14159265f;

// Takes a round from the pool and starts its flight. The velocity goes in after ResetRound, so the
// flight begins with exactly the case's values. gtest's ASSERT_ macros need a void function, hence
// EXPECT_ with an explicit return of null.
BoomerangRound* Throw(Match& m, const XVector3& at, const XVector3& velocity) {
  auto* b = dynamic_cast<BoomerangRound*>(m.weapons->TakeRoundForWeapon(kWeaponBoomerang));
  EXPECT_NE(b, nullptr);
  if (!b) return nullptr;
  b->ResetRound(m.Now(), at, 0, false, false);
  b->SetVelocity(velocity.x, velocity.y, velocity.z);
  return b;
}

// The thrower's hand is the soldier's position raised by its weapon offset; the catch distances
// below are measured from this point.
XVector3 Hand(Match& m) {
  XVector3 hand = m.soldier->GetPosition();
  hand.y += m.soldier->GetWeaponOffset();
  return hand;
}

float Speed(const XVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// No tick runs here: Steer and OnCollision are called directly, so the flight states depend on the
// calls alone and not on where the post stands.
TEST_F(MatchWorld, ABoomerangTurnsRoundOnceAFlightAndFallsAgainWhenItHitsAnObject) {
  Match& m = M();
  Bodies bodies;
  CollidableEntity* post = bodies.Add(CollisionRecord::kTypeMine, 50.0f, m.ground + 20.0f, 0.5f);
  BoomerangRound* b = Throw(m, XVector3{30.0f, m.ground + 20.0f, 0.0f}, XVector3{20.0f, 0.0f, 0.0f});
  EXPECT_EQ(b->GetFlightState(), BoomerangRound::kFlightOutward);
  b->Steer();
  EXPECT_EQ(b->GetFlightState(), BoomerangRound::kFlightReturning);
  EXPECT_EQ(b->m_GravityFactor, 0.0f);
  EXPECT_TRUE(b->WasSteered());
  // Something that is not a Vunk, a round or a crate stops the return: it falls.
  b->OnCollision(post, XVector3{20.0f, 0.0f, 0.0f});
  EXPECT_EQ(b->GetFlightState(), BoomerangRound::kFlightOutward);
  EXPECT_EQ(b->m_GravityFactor, m.Params(kWeaponBoomerang).fGravityFactor);
  EXPECT_TRUE(m.Played("boomHitObj"));
  // No second turn in the same flight.
  b->Steer();
  // The fall put the state back to outward, the same state a fresh throw has, so the state alone
  // cannot tell whether the turn was used. The round has to remember that separately.
  EXPECT_EQ(b->GetFlightState(), BoomerangRound::kFlightOutward);
  // Ending this flight before throwing again shows that the allowance belongs to the flight: the
  // next ResetRound gives it back.
  b->Finish();
  // A new flight may turn once again.
  b = Throw(m, XVector3{30.0f, m.ground + 20.0f, 0.0f}, XVector3{20.0f, 0.0f, 0.0f});
  b->Steer();
  // A second call on the way back must be ignored, not switch the boomerang to outward again.
  b->Steer();
  EXPECT_EQ(b->GetFlightState(), BoomerangRound::kFlightReturning);
}

// The bodies lie so that distance cannot explain who is spared. From the boomerang, 5 above them,
// the mine is sqrt(4*4 + 5*5) = 6.4 away, the moving mine 5.4 and the barrel 5.1. The two nearer
// ones stay untouched, one for moving and one for being a barrel.
TEST_F(MatchWorld, ABoomerangHitsTheRestingBodiesItPassesButNotTheThrowerNorMovingOnes) {
  Match& m = M();
  Bodies bodies;
  const float y = m.ground + 1.0f;
  CollidableEntity* mine = bodies.Add(CollisionRecord::kTypeMine, 36.0f, y, 0.5f);
  CollidableEntity* moving = bodies.Add(CollisionRecord::kTypeMine, 38.0f, y, 0.5f);
  CollidableEntity* barrel = bodies.Add(CollisionRecord::kTypeBarrel, 39.0f, y, 0.5f);
  mine->SetAtRest(true);
  barrel->SetAtRest(true);
  moving->SetVelocity(0.0f, 1.0f, 0.0f);
  // The heavy has to be at rest as well, since a moving body is passed over.
  m.heavy->SetAtRest(true);
  m.TakePlayed();
  BoomerangRound* b = Throw(m, XVector3{40.0f, m.ground + 6.0f, 0.0f}, XVector3{0.0f, 1.0f, 0.0f});
  // Without gravity and at a speed of 1, the boomerang moves just 0.02 in the 20 ms tick, so the
  // distances above hold.
  b->m_GravityFactor = 0.0f;
  m.Tick();
  const float push = m.Params(kWeaponBoomerang).Round.fMaxPush;
  EXPECT_NEAR(Speed(mine->GetVelocity()), push, 0.05f);
  EXPECT_LT(mine->GetVelocity().x, 0.0f);  // away from the boomerang
  EXPECT_NEAR(moving->GetVelocity().y, 1.0f, 1e-4f);
  EXPECT_EQ(Speed(barrel->GetVelocity()), 0.0f);
  EXPECT_GT(Speed(m.heavy->GetVelocity()), 0.0f);  // blasted
  EXPECT_TRUE(m.Played("boomHitVunk1"));
  EXPECT_EQ(Speed(m.soldier->GetVelocity()), 0.0f);
  b->Finish();
}

TEST_F(MatchWorld, AReturningBoomerangFliesOnThroughVunksAndCratesCollectingTheCratesForTheThrower) {
  Match& m = M();
  auto* crates = static_cast<CrateMan*>(TaskMan::CreateChildTask(m.root.Get(), CLSID_CrateMan, "CrateMan", "Test"));
  ASSERT_NE(crates, nullptr);
  Crate* crate = crates->TakeCrate(CrateMan::kHealth);
  ASSERT_NE(crate, nullptr);
  crate->InitType(0, 25);
  crate->PlaceAt(40.0f, m.ground + 1.0f, true);
  BoomerangRound* b = Throw(m, XVector3{40.0f, m.ground + 20.0f, 0.0f}, XVector3{-30.0f, 0.0f, 0.0f});
  b->Steer();
  const XVector3 before{-30.0f, -5.0f, 0.0f};
  // The casts give both list elements one type, which the braced list needs for its deduction.
  for (CollidableEntity* other : {static_cast<CollidableEntity*>(m.heavy), static_cast<CollidableEntity*>(crate)}) {
    // The 1, 1 stands in for what a bounce would leave. OnCollision has to put back the velocity
    // from before the contact, or the Vunk or crate would deflect the return.
    b->SetVelocity(1.0f, 1.0f, 0.0f);
    b->OnCollision(other, before);
    EXPECT_EQ(b->GetVelocity().x, before.x);
    EXPECT_EQ(b->GetVelocity().y, before.y);
    EXPECT_EQ(b->GetFlightState(), BoomerangRound::kFlightReturning);
  }
  // Either state counts as collected: the crate may still be on its way out or already be hidden.
  EXPECT_TRUE(crate->IsRemoving() || crate->IsHidden());
  EXPECT_TRUE(b->IsActive());
}

// Steer leaves the velocity as it is, and the pull towards the hand acts in the tick. At 300 the
// speed is cut to 200 along the old direction and the pull is dropped; at 100 the pull stays and
// takes more than 5 off x.
TEST_F(MatchWorld, AReturningBoomerangFasterThan200IsSlowedTo200AndLosesThatTicksImpulse) {
  struct Case {
    float speed;
    bool clamped;
  };
  for (const Case c : {Case{300.0f, true}, Case{100.0f, false}}) {
    Match m;
    BoomerangRound* b = Throw(m, XVector3{30.0f, m.ground + 20.0f, 0.0f}, XVector3{c.speed, 0.0f, 0.0f});
    b->Steer();
    m.Tick();
    ASSERT_TRUE(b->IsActive()) << c.speed;
    const XVector3 v = b->GetVelocity();
    if (c.clamped) {
      EXPECT_NEAR(Speed(v), 200.0f, 0.01f);
      EXPECT_NEAR(v.y / v.x, 0.0f, 0.01f);  // along the way it flew: the impulse towards the hand is gone
    } else {
      EXPECT_LT(v.x, c.speed - 5.0f);  // the pull towards the thrower (on the left) is felt
    }
  }
}

TEST_F(MatchWorld, ABoomerangCaughtByTheThrowerGivesTheTeamOneBack) {
  Match& m = M();
  const XVector3 hand = Hand(m);
  BoomerangRound* b = Throw(m, XVector3{hand.x + 7.0f, hand.y + 2.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f});
  // The throw starts sqrt(7*7 + 2*2) = 7.3 from the hand, already within reach, but no update runs
  // before the position is changed, so nothing is caught yet.
  b->Steer();
  // Farther than 8 from the hand it flies on.
  b->SetPosition(XVector3{hand.x + 8.5f, hand.y, 0.0f}, true);
  b->SetVelocity(0.0f, 0.0f, 0.0f);
  // LogicUpdate is called without a match tick and with zero velocity, so the distance tested is
  // the one just set: 8.5 flies on, 7.9 is caught.
  b->LogicUpdate(m.Now());
  EXPECT_TRUE(b->IsActive());
  b->SetPosition(XVector3{hand.x + 7.9f, hand.y, 0.0f}, true);
  b->SetVelocity(0.0f, 0.0f, 0.0f);
  b->LogicUpdate(m.Now());
  EXPECT_FALSE(b->IsActive());
  ASSERT_EQ(m.logic.gives.size(), 1u);
  EXPECT_EQ(m.logic.gives[0].team, 0u);
  EXPECT_EQ(m.logic.gives[0].weapon, static_cast<uint32_t>(kWeaponBoomerang));
  EXPECT_EQ(m.logic.gives[0].count, 1);
  // Checked first, because the next line reads the last waiting line.
  ASSERT_FALSE(HudLines::Waiting(m.hud).empty());
  EXPECT_EQ(HudLines::Last(m.hud), BoomerangRound::kCaughtTextKey);
}

// Each shape spans pi/8. A negative angle gains a full turn first: -pi/16 becomes 31pi/16, which
// is 15.5 spans, so shape 15. From a full turn upwards the result stays at 15 instead of wrapping,
// so 7pi gives 15 and not the 8 of pi. NaN gives 0, which keeps the index in range.
TEST(BoomerangRound, ItsImprintIsOneOfSixteenDirectionsOfItsAngle) {
  struct Case {
    float angle;
    uint32_t shape;
  };
  for (const Case c : {Case{0.0f, 0}, Case{-kPi / 16.0f, 15}, Case{kPi / 8.0f + 1e-4f, 1}, Case{kPi, 8},
                       Case{-1e-4f, 15}, Case{2.0f * kPi, 15}, Case{7.0f * kPi, 15}, Case{std::nanf(""), 0}})
    EXPECT_EQ(BoomerangRound::ImprintShapeOf(c.angle), c.shape) << c.angle;
}

TEST_F(MatchWorld, ABoomerangStoppingOnTheLandImprintsItsShapeAndCutsTheVunksNearItFree) {
  Match& m = M();
  const XVector3 at{20.0f, m.ground + 0.5f, 0.0f};
  BoomerangRound* b = Throw(m, at, XVector3{0.0f, 0.0f, 0.0f});
  b->SetRotation(XVector3{0.0f, 0.0f, -kPi / 16.0f}, true, false);
  // Being at rest is what makes the next update end the flight and draw the imprint. The rotation
  // of -pi/16 picks shape 15.
  b->SetAtRest(true);
  const uint32_t land = m.LandPixels();
  b->LogicUpdate(m.Now());
  EXPECT_FALSE(b->IsActive());
  ASSERT_EQ(m.logic.imprints.size(), 1u);
  EXPECT_EQ(m.logic.imprints[0].shape, 15);
  EXPECT_FLOAT_EQ(m.logic.imprints[0].x, at.x);
  EXPECT_FLOAT_EQ(m.logic.imprints[0].y, at.y);
  // The soldier 5 away stood on the land: the land under it is cut; the heavy 25 away keeps its.
  EXPECT_LT(m.LandPixels(), land);
  // Probes a small area half a unit below the surface under the heavy; not clear means that its
  // footing is still there.
  EXPECT_TRUE(m.Land().IsAreaClear(m.heavy->GetPosition().x, m.ground - 0.5f, 0.2f, 0.2f) == false);
  // Meeting the land in flight does the same.
  b = Throw(m, XVector3{40.0f, m.ground + 3.0f, 0.0f}, XVector3{0.0f, -30.0f, 0.0f});
  // At 30 a second it falls about 0.6 a tick, so the 3 units take some five ticks. The limit of 20
  // stops the loop if the landing never comes.
  for (int i = 0; i < 20 && b->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(b->IsActive());
  EXPECT_EQ(m.logic.imprints.size(), 2u);
  EXPECT_TRUE(m.Played("boomHitLand"));
}

TEST_F(MatchWorld, ASimulatedBoomerangFillsItsRecordAndNeitherDrawsLandNorIsCaughtNorMovesAnything) {
  Match& m = M();
  Bodies bodies;
  CollidableEntity* mine = bodies.Add(CollisionRecord::kTypeMine, 36.0f, m.ground + 1.0f, 0.5f);
  mine->SetAtRest(true);
  auto* b = dynamic_cast<BoomerangRound*>(m.weapons->TakeRoundForWeapon(kWeaponBoomerang));
  ShotTestRecord record;
  // Throw cannot be used here, because the simulated flag has to be on the round before ResetRound
  // starts the flight.
  b->SetFlags(b->GetFlags() | Round::kSimulated);
  b->ResetRound(m.Now(), XVector3{40.0f, m.ground + 6.0f, 0.0f}, 0, false, false);
  b->SetTestShotRecord(&record);
  b->SetVelocity(0.0f, 0.0f, 0.0f);
  b->m_GravityFactor = 0.0f;
  m.Tick();
  // The mine is 6.4 away, as in the case of the hits in passing, but here the hit and its push go
  // into the record and the body keeps its zero velocity.
  EXPECT_EQ(record.hits[0], mine);
  EXPECT_GT(Speed(record.pushes[0]), 0.0f);
  EXPECT_EQ(Speed(mine->GetVelocity()), 0.0f);
  EXPECT_EQ(Speed(m.heavy->GetVelocity()), 0.0f);
  // At the thrower's hand it is not caught.
  b->Steer();
  // Distance 0 is well inside the catch range of 8, so it is the simulated flag that prevents the
  // catch and the boomerang given back.
  b->SetPosition(Hand(m), true);
  b->SetVelocity(0.0f, 0.0f, 0.0f);
  b->LogicUpdate(m.Now());
  EXPECT_TRUE(b->IsActive());
  EXPECT_TRUE(m.logic.gives.empty());
  // On the land it ends without an imprint.
  const uint32_t land = m.LandPixels();
  // A null body stands for contact with the land. It still ends the flight, but a trial shot must
  // leave the match's land and imprints unchanged.
  b->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(m.logic.imprints.empty());
  EXPECT_EQ(m.LandPixels(), land);
}

}  // namespace
