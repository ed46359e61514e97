// The direct-fire rounds' target search and blows in the headless match: the cone, the line
// target and the line of sight, the 16 targets kept, the damage and push fall-off with the
// damage cap, the uzi's slide, and the fire punch's throw and its count in the Bodycount game.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/ShotgunRound.h"
#include "VunksVUD/Weapons/UziRound.h"
#include "XBase/XRandom.h"

namespace {

using DirectFireTest::Bodies;
using DirectFireTest::kAimRight;
using DirectFireTest::kAimUp;
using DirectFireTest::Launch;
using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

// Fall-off runs over this distance: a body d away gets the share 1 - d / 20 of the span between
// minimum and maximum, so 0.5 at 10 units and nothing above the minimum at 20.
constexpr float kRange = 20.0f;
constexpr uint32_t kBarrel = CollisionRecord::kTypeBarrel;

// Where the cases fire from: in the open air above the fixture's floor.
XVector3 Muzzle(const Match& m) { return XVector3{60.0f, m.ground + 30.0f, 0.0f}; }

TEST_F(MatchWorld, TheConeKeepsWhatIsInFrontInReachAndInSight) {
  // Offsets of the body's centre from the muzzle, and its radius.
  struct Body {
    float dx, dy, r;
  };
  struct Case {
    const char* what;
    float spread;
    std::vector<Body> bodies;
    std::vector<size_t> hit;  // indices into bodies, in the order found
  };
  // The spread is the whole opening angle, half of it on each side of the aim: at 90 a body at (5,
  // 5) lies at exactly 45 degrees and counts, while (5, 6) lies at about 50 and does not. Range is
  // measured to the centre, so the body at 20.5 is missed although its near edge is at 19.5. In
  // the last case both bodies lie on one ray, as 1/5 equals 3/15.
  const std::vector<Case> cases = {
      {"behind the weapon, even at 1", 360.0f, {{-1.0f, 0.0f, 0.5f}}, {}},
      {"the line target of a zero spread", 0.0f, {{10.0f, 0.0f, 1.0f}}, {0}},
      {"off the line of a zero spread", 0.0f, {{10.0f, 3.0f, 1.0f}}, {}},
      {"the line target just past the range", 0.0f, {{20.5f, 0.0f, 1.0f}}, {}},
      {"exactly at the range", 90.0f, {{20.0f, 0.0f, 1.0f}}, {0}},
      {"on the weapon itself", 360.0f, {{0.0f, 0.0f, 1.0f}}, {}},
      {"outside the cone", 90.0f, {{5.0f, 6.0f, 0.5f}}, {}},
      {"on the cone's edge", 90.0f, {{5.0f, 5.0f, 0.5f}}, {0}},
      {"hidden behind a nearer body", 90.0f, {{5.0f, 1.0f, 1.0f}, {15.0f, 3.0f, 1.0f}}, {0}},
  };
  for (const Case& c : cases) {
    // A new match for each case keeps the bodies and the changed weapon data of one case out of
    // the next.
    Match m;
    m.Params(kWeaponShotgun).fMaxRange = kRange;
    m.Params(kWeaponShotgun).fSpreadAngle = c.spread;
    Bodies bodies;
    // Filled in the order of the case's bodies, so that the indices in hit pick the right
    // pointers.
    std::vector<CollidableEntity*> made;
    const XVector3 at = Muzzle(m);
    for (const Body& b : c.bodies) made.push_back(bodies.Add(kBarrel, at.x + b.dx, at.y + b.dy, b.r));
    DirectFireRound* round = Launch<DirectFireRound>(m, kWeaponShotgun, at, kAimRight);
    ASSERT_NE(round, nullptr);
    // The argument names collision types to leave out of the search; 0 leaves out none.
    EXPECT_EQ(round->FindTargets(0), c.hit.size()) << c.what;
    for (size_t i = 0; i < c.hit.size(); ++i) EXPECT_EQ(round->GetTarget(static_cast<uint32_t>(i)), made[c.hit[i]]) << c.what;
  }
}

TEST_F(MatchWorld, AVunkBehindAnotherInTheConeIsNotHit) {
  Match& m = M();
  const XVector3 at = Muzzle(m);
  Vunk* nearer = m.MakeVunk(MatchTest::kSoldier, 1, at.x + 6.0f, at.y);
  Vunk* farther = m.MakeVunk(MatchTest::kSoldier, 1, at.x + 14.0f, at.y);
  m.Params(kWeaponShotgun).fMaxRange = kRange;
  // Fired from the height of the nearer Vunk's collision centre, which need not be the height it
  // was placed at, so the level aim runs through the body and not over or under it.
  DirectFireRound* round = Launch<DirectFireRound>(m, kWeaponShotgun, XVector3{at.x, nearer->GetCollisionRecord()->worldPos.y, 0.0f}, kAimRight);
  ASSERT_EQ(round->FindTargets(0), 1u);
  EXPECT_EQ(round->GetTarget(0), nearer);
  (void)farther;
}

TEST_F(MatchWorld, NoMoreThanSixteenTargetsAreKept) {
  Match& m = M();
  m.Params(kWeaponShotgun).fMaxRange = kRange;
  Bodies bodies;
  const XVector3 at = Muzzle(m);
  // A fan of 20 small bodies 15 units ahead, each in sight.
  for (int i = 0; i < 20; ++i) {
    // The angles run from -40 to 40 degrees in steps of about 4.2. At 15 units that puts
    // neighbours about 1.1 apart, more than their diameter of 0.6, so none hides another and only
    // the limit can cut the number found. The weapon's own spread applies here and has to take in
    // at least 16 of them.
    const float a = (-40.0f + 80.0f * static_cast<float>(i) / 19.0f) * DirectFireTest::kPi / 180.0f;
    bodies.Add(kBarrel, at.x + 15.0f * std::cos(a), at.y + 15.0f * std::sin(a), 0.3f);
  }
  DirectFireRound* round = Launch<DirectFireRound>(m, kWeaponShotgun, at, kAimRight);
  EXPECT_EQ(round->FindTargets(0), DirectFireRound::kMaxTargets);
  EXPECT_EQ(round->GetTargetCount(), DirectFireRound::kMaxTargets);
}

TEST_F(MatchWorld, DamageAndPushFallOffWithDistanceUnderTheDamageCap) {
  struct Case {
    // The target stands level with the muzzle, so the line push is purely horizontal and the
    // vertical speed comes from the lift alone: a push of 15 with a lift of 0.75 gives 11.25
    // upward. The cap trims damage only; the three rows at distance 10 expect the same push
    // whatever was pending.
    float distance;
    int32_t pending;
    int32_t expected;  // pending damage afterwards
    float push;        // along the line, before the lift
  };
  // Damage 6-30 and push 5-25 over a range of 20, a cap of 50.
  const Case cases[] = {
      {20.0f, 0, 6, 5.0f},      // at the range: the minimum of both
      {10.0f, 0, 18, 15.0f},    // half way: floor(0.5 x 24 + 6 + 0.5)
      {10.0f, 40, 50, 15.0f},   // 18 would pass the cap: 10
      {20.0f, 40, 46, 5.0f},    // 6 stays within it
      {10.0f, 55, 55, 15.0f},   // already past the cap: nothing, and nothing taken back
  };
  for (const Case& c : cases) {
    Match m;
    WeaponData& p = m.Params(kWeaponShotgun);
    p.fMaxRange = kRange;
    p.Round.fMinDamage = 6.0f;
    p.Round.fMaxDamage = 30.0f;
    p.Round.fMinPush = 5.0f;
    p.Round.fMaxPush = 25.0f;
    p.iMaxDamageCap = 50;
    Bodies bodies;
    const XVector3 at = Muzzle(m);
    CollidableEntity* target = bodies.Add(kBarrel, at.x + c.distance, at.y, 1.0f);
    // Stands for damage taken earlier, which counts towards the cap.
    target->m_PendingDamage = c.pending;
    DirectFireRound* round = Launch<DirectFireRound>(m, kWeaponShotgun, at, kAimRight);
    ASSERT_EQ(round->FindTargets(0), 1u) << c.distance;
    // The blow goes to the targets stored by the last search, so FindTargets has to come first.
    round->DamageEntitiesInRange(0.75f);
    EXPECT_EQ(target->GetPendingDamage(), c.expected) << c.distance << " " << c.pending;
    EXPECT_NEAR(target->GetVelocity().x, c.push, 1e-4f);
    EXPECT_NEAR(target->GetVelocity().y, 0.75f * c.push, 1e-4f);  // the lift
  }
}

TEST_F(MatchWorld, ASimulatedBlowIsScoredAndHurtsNobody) {
  Match& m = M();
  m.Params(kWeaponShotgun).fMaxRange = kRange;
  Bodies bodies;
  const XVector3 at = Muzzle(m);
  CollidableEntity* target = bodies.Add(kBarrel, at.x + 10.0f, at.y, 1.0f);
  // Taken from the pool by hand instead of through Launch, because the simulated flag is to be set
  // before ResetRound.
  DirectFireRound* round = dynamic_cast<DirectFireRound*>(m.weapons->TakeRoundForWeapon(kWeaponShotgun));
  round->SetFlags(round->GetFlags() | Round::kSimulated);
  round->ResetRound(m.Now(), at, 0, true, false);
  round->SetRotation(XVector3{0.0f, 0.0f, kAimRight}, true, false);
  ShotTestRecord record;
  round->SetTestShotRecord(&record);
  ASSERT_EQ(round->FindTargets(0), 1u);
  round->DamageEntitiesInRange(0.0f);
  // A second blow on the same target adds to its entry in the record instead of opening another,
  // hence the factor of 2 in the expected score.
  round->DamageEntitiesInRange(0.0f);
  EXPECT_EQ(record.hits[0], target);
  const WeaponData::RoundData_t& b = round->GetParams()->Round;
  // At 10 of 20 units the damage is the minimum plus half the span, rounded to the nearest whole
  // number for each blow before the two are added.
  EXPECT_EQ(record.damages[0], 2.0f * std::floor(0.5f * (b.fMaxDamage - b.fMinDamage) + b.fMinDamage + 0.5f));
  EXPECT_EQ(target->GetPendingDamage(), 0);
  EXPECT_EQ(target->GetVelocity().x, 0.0f);
  // Ends the round while the record it was given, a local of this case, still exists.
  round->Finish();
}

TEST_F(MatchWorld, AnUziHitSlidesAStandingVunkAtLeastTenAlongTheGround) {
  // sWanted is the slide speed before the minimum applies, speed the signed one expected
  // afterwards. A slow slide of 3 is raised to 10, and a target straight overhead, with no
  // sideways direction at all, slides at -10.
  struct Case {
    float sWanted;
    float speed;
  };
  for (const Case c : {Case{3.0f, 10.0f}, Case{0.0f, -10.0f}}) {
    Match m;
    const XVector3 at = Muzzle(m);
    // The next draw, as the hit will take it.
    const XRandom::State_t saved = *ZelRandGetState();
    const float r = ZelRandFloat();
    ZelRandSetState(&saved);
    // A target 10 away whose direction's x gives s = dx x (10 r + 30).
    const float dx = 10.0f * c.sWanted / (r * 10.0f + 30.0f);
    Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, at.x + dx, at.y);
    const XVector3 centre = v->GetCollisionRecord()->worldPos;
    // Moves the Vunk so that its collision centre, not its position, is 10 from the muzzle: the
    // middle term takes out the centre's offset, and the root is the height that goes with dx.
    v->SetPosition(true, at.x + dx, at.y + (at.y - centre.y) + std::sqrt(100.0f - dx * dx));
    v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
    UziRound* uzi = Launch<UziRound>(m, kWeaponUzi, at, kAimUp);
    ASSERT_EQ(uzi->FindTargets(0), 1u) << c.sWanted;
    DrawTrace trace;
    uzi->DamageEntitiesInRange(UziRound::kLift);
    EXPECT_EQ(trace.Count("DirectFireRound::DamageEntitiesInRange -- fSlideSpeed"), 1u);
    EXPECT_EQ(v->GetState(), Vunk::kStateSliding) << c.sWanted;
    EXPECT_EQ(v->GetGroundSpeed(), c.speed) << c.sWanted;
  }
}

TEST_F(MatchWorld, AFirePunchThrowsFortyFiveDegreesUpWithTheFullPushAndDamageFallsOff) {
  for (const int32_t facing : {Weapon::kFacingRight, Weapon::kFacingLeft}) {
    Match m;
    WeaponData& p = m.Params(kWeaponFirePunch);
    p.fMaxRange = kRange;
    p.Round.fMinPush = 10.0f;
    p.Round.fMaxPush = 100.0f;
    p.Round.fMinDamage = 10.0f;
    p.Round.fMaxDamage = 30.0f;
    const XVector3 at = Muzzle(m);
    // Mirrors the whole scene, so both facings are checked with the same numbers.
    const float side = facing == Weapon::kFacingRight ? 1.0f : -1.0f;
    m.Hold(kWeaponFirePunch, at.x, at.y, facing, 0.0f);
    Bodies bodies;
    // The three targets lie in different directions from the muzzle, so none stands behind
    // another.
    CollidableEntity* barrel = bodies.Add(kBarrel, at.x + side * 15.0f, at.y, 1.0f);
    CollidableEntity* crate = bodies.Add(CollisionRecord::kTypeCrate, at.x + side * 8.0f, at.y + 4.0f, 1.0f);
    Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, at.x + side * 4.0f, at.y - 12.0f);
    const XVector3 vunkCentre = v->GetCollisionRecord()->worldPos;
    // Damage falls off with the distance to the collision centre, so it is measured here and not
    // taken from the offsets above.
    const float vunkDistance = std::hypot(vunkCentre.x - at.x, vunkCentre.y - at.y);
    FirePunchRound* punch = Launch<FirePunchRound>(m, kWeaponFirePunch, at, facing == Weapon::kFacingRight ? kAimRight : 0.0f);
    // Crates are left out by the argument, which is why three bodies in front give two targets.
    ASSERT_EQ(punch->FindTargets(CollisionRecord::kTypeCrate), 2u) << facing << " " << punch->GetTarget(0) << " barrel "
                                                                   << barrel << " vunk " << v;
    // The lift is zero, so the upward speed checked below belongs to the punch's own throw.
    punch->DamageEntitiesInRange(0.0f);
    const float c45 = 0.70710677f;
    EXPECT_NEAR(barrel->GetVelocity().x, side * 100.0f * c45, 1e-3f);
    EXPECT_NEAR(barrel->GetVelocity().y, 100.0f * c45, 1e-3f);
    // The barrel is 15 of 20 units away: a quarter of the span of 20 plus the minimum of 10 makes
    // 15, while its push stays at the full 100.
    EXPECT_EQ(barrel->GetPendingDamage(), static_cast<int32_t>(std::floor(0.25f * 20.0f + 10.0f + 0.5f)));
    // A Vunk is thrown steeper than a plain body: half the sideways part and one and a half times
    // the upward part, both scaled by 0.68, or about 24 and 72 from 70.7 each.
    EXPECT_NEAR(v->GetVelocity().x, side * 100.0f * c45 * 0.5f * 0.68f, 1e-3f);
    EXPECT_NEAR(v->GetVelocity().y, 100.0f * c45 * 1.5f * 0.68f, 1e-3f);
    EXPECT_EQ(v->GetPendingDamage(),
              static_cast<int32_t>(std::floor((1.0f - vunkDistance / kRange) * 20.0f + 10.0f + 0.5f)));
    // The crate is nearer than the barrel, yet it is neither pushed nor hurt.
    EXPECT_EQ(crate->GetVelocity().x, 0.0f);
    EXPECT_EQ(crate->GetPendingDamage(), 0);
  }
}

TEST_F(MatchWorld, InTheBodycountGameAHumansKillingPunchCounts) {
  struct Case {
    LogicType mode;
    // Zero is a blow that takes exactly the health left and counts as a kill; 1 leaves the target
    // alive and does not.
    int32_t healthOverDamage;  // the target's health minus the punch's damage
    bool cpu;
    uint32_t counted;
  };
  const Case cases[] = {
      {kLogicTypeSurvival, 0, false, 1},
      {kLogicTypeSurvival, -5, false, 1},
      {kLogicTypeSurvival, 1, false, 0},
      {kLogicTypeTurn, 0, false, 0},
      {kLogicTypeSurvival, 0, true, 0},
  };
  for (const Case& c : cases) {
    Match m;
    m.game->SetLogicType(c.mode);
    // Team 0 decides whether the punch is a human's; the last case differs from the first in this
    // alone.
    m.teams.EditTeam(0).computer = c.cpu ? 1 : 0;
    WeaponData& p = m.Params(kWeaponFirePunch);
    p.fMaxRange = kRange;
    // Equal minimum and maximum make the damage 30 at any distance, so the health set below
    // decides by itself whether the punch kills.
    p.Round.fMinDamage = p.Round.fMaxDamage = 30.0f;
    const XVector3 at = Muzzle(m);
    m.Hold(kWeaponFirePunch, at.x, at.y, Weapon::kFacingRight, 0.0f);
    Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, at.x + 5.0f, at.y - 6.0f);
    v->m_Health = 30 + c.healthOverDamage;
    FirePunchRound* punch = Launch<FirePunchRound>(m, kWeaponFirePunch, at, kAimRight);
    ASSERT_EQ(punch->FindTargets(CollisionRecord::kTypeCrate), 1u);
    punch->DamageEntitiesInRange(0.0f);
    // Read without a tick in between, so the kill is counted during the blow itself and not when
    // the target dies later.
    EXPECT_EQ(m.common.GetMatchCounter(), c.counted) << c.mode << " " << c.healthOverDamage << " " << c.cpu;
    EXPECT_EQ(m.common.GetGameMode(), static_cast<int32_t>(c.mode));
  }
}

}  // namespace
