// The round base in the headless match: passing through the firer (at rest too), the fuse and
// its countdown, the floor, the explosion centre, the computer's wider rocket, the activity a
// round holds (a refused one too), the reset during a flight, and the simulated rounds of the
// test shots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "XMath/XMath.h"
#include "Xrm/XTextInstance.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

// The weapon's round launched at the point with the velocity (class 0).
Round* Launch(Match& m, int32_t weapon, const XVector3& at, const XVector3& v, bool ignoreFirer = false) {
  Round* r = m.weapons->TakeRoundForWeapon(weapon);
  EXPECT_NE(r, nullptr);
  if (!r) return nullptr;
  r->ResetRound(m.Now(), at, 0, ignoreFirer, false);
  r->SetVelocity(v.x, v.y, v.z);
  return r;
}

// The soldier's collision centre.
XVector3 Centre(const Vunk& v) {
  const CollisionRecord* r = v.GetCollisionRecord();
  return XVector3{v.GetPosition().x + r->offset.x, v.GetPosition().y + r->offset.y, 0.0f};
}

TEST_F(MatchWorld, ARoundIgnoringItsFirerPassesThroughItUntilClearOnTwoTicks) {
  Match& m = M();
  const XVector3 c = Centre(*m.soldier);
  Round* r = Launch(m, kWeaponBazooka, c, XVector3{60.0f, 0.0f, 0.0f}, true);
  r->m_GravityFactor = 0.0f;
  const float reach = m.soldier->GetBodyRadius() + r->GetBlock().fCollisionRadius;
  uint32_t clearTicks = 0;
  while (r->HasFlag(Round::kIgnoreFirer)) {
    m.Tick();
    ASSERT_TRUE(r->IsActive());  // no impact while it passes through
    const float dx = r->GetPosition().x - m.soldier->GetPosition().x, dy = r->GetPosition().y - m.soldier->GetPosition().y;
    if (dx * dx + dy * dy >= reach * reach) ++clearTicks;
  }
  EXPECT_EQ(clearTicks, 2u);
  EXPECT_EQ(r->GetTicksOutsideFirer(), 2u);
  // Afterwards the firer is a body like any other: flying back into it explodes.
  r->SetVelocity(-120.0f, 0.0f);
  for (int i = 0; i < 20 && r->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(r->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 1u);
}

// A grenade lying still inside its thrower: its tick skips the physics but still counts its
// clearance from the firer, burns its fuse to the tick and leaves no body ignored by the next
// collider.
TEST_F(MatchWorld, ARoundAtRestStillCountsItsClearanceAndBurnsItsFuse) {
  Match& m = M();
  const XVector3 c = Centre(*m.soldier);
  Round* r = Launch(m, kWeaponGrenade, c, XVector3{0.0f, 0.0f, 0.0f}, true);
  r->SetAtRest(true);
  r->SetFuseTime(m.Now() + 20 * 5);
  const XVector3 at = r->GetPosition();
  m.Tick(2);
  ASSERT_TRUE(r->IsAtRest());
  EXPECT_TRUE(r->HasFlag(Round::kIgnoreFirer));
  EXPECT_EQ(r->GetTicksOutsideFirer(), 0u);
  // Its own tick, before the fuse is due, leaves no one ignored: not the firer, nor a body set
  // as ignored before it.
  m.collisions->SetIgnoredEntity(m.soldier);
  r->LogicUpdate(m.Now());
  EXPECT_EQ(m.collisions->GetIgnoredSlot(), -1);
  EXPECT_EQ(r->GetTicksOutsideFirer(), 0u);
  // The firer walks off: two ticks clear of it and the round collides with it again.
  m.soldier->SetPosition(XVector3{c.x - 40.0f, m.soldier->GetPosition().y, 0.0f}, true);
  m.Tick();
  EXPECT_EQ(r->GetTicksOutsideFirer(), 1u);
  m.Tick();
  EXPECT_FALSE(r->HasFlag(Round::kIgnoreFirer));
  EXPECT_TRUE(r->IsActive());
  EXPECT_TRUE(r->IsAtRest());
  EXPECT_EQ(r->GetPosition().x, at.x);
  EXPECT_EQ(r->GetPosition().y, at.y);
  EXPECT_EQ(r->GetPreviousPosition().y, at.y);
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  m.Tick();
  EXPECT_FALSE(r->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 1u);
}

TEST_F(MatchWorld, TheFuseOfALaunch) {
  Match& m = M();
  struct Case {
    int32_t weapon;
    float recordFuse;
    int32_t playerFuse;
    uint32_t fuseMs;  // 0: no fuse
  };
  for (const Case c : {Case{kWeaponBazooka, 0.0004f, 0, 0}, Case{kWeaponBazooka, 3.0f, 0, 3000},
                       Case{kWeaponBazooka, 3.0f, 4, 3000}, Case{kWeaponGrenade, 7.0f, 4, 4000},
                       Case{kWeaponGrenade, 3.0f, 0, 3000}}) {
    m.Params(c.weapon).Round.fFuseTime = c.recordFuse;
    m.weapons->SetPlayerFuse(c.playerFuse);
    Round* r = m.weapons->TakeRoundForWeapon(c.weapon);
    r->ResetRound(5000, XVector3{30.0f, 20.0f, 0.0f}, 0, false, false);
    EXPECT_EQ(r->GetFuseTime(), c.fuseMs ? 5000 + c.fuseMs : 0) << c.weapon << " " << c.recordFuse;
    r->Finish();
  }
}

TEST_F(MatchWorld, TheFuseCountdownShowsWholeSecondsLeftAndTurnsRedAtFortyNine) {
  Match& m = M();
  m.Params(kWeaponGrenade).Round.fFuseTime = 3.0f;
  struct Case {
    uint32_t left;  // ms at the tick
    int32_t shown;
  };
  for (const Case c : {Case{2001, 3}, Case{2000, 3}, Case{1999, 2}, Case{1, 1}, Case{98000, 99}, Case{97999, 98}}) {
    Round* r = Launch(m, kWeaponGrenade, XVector3{30.0f, 25.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f});
    r->m_GravityFactor = 0.0f;
    r->SetFuseTime(m.Now() + 20 + c.left);
    m.Tick();
    EXPECT_TRUE(m.weapons->IsFuseCounterShown());
    EXPECT_EQ(m.weapons->GetFuseCounterValue(), c.shown) << c.left;
    EXPECT_FLOAT_EQ(m.weapons->GetFuseCounterPosition().y, r->GetPosition().y + 10.0f);
    r->Finish();
    EXPECT_FALSE(m.weapons->IsFuseCounterShown());
  }
  XTextInstance* text = m.weapons->GetCountdownText();
  ASSERT_NE(text, nullptr);
  struct Colour {
    int32_t value;
    uint32_t rgba;  // red lowest
  };
  for (const Colour c : {Colour{50, 0xFF00FF00u}, Colour{49, 0xFF8080FFu}, Colour{1, 0xFF8080FFu}}) {
    m.weapons->SetFuseCounterValue(c.value);
    m.weapons->ShowFuseCounter();
    m.weapons->LogicUpdate(m.Now());
    EXPECT_TRUE(text->IsVisible());
    EXPECT_EQ(text->GetForegroundColour(), c.rgba) << c.value;
    EXPECT_EQ(text->GetText(), XString(std::to_string(c.value).c_str()));
  }
  m.weapons->HideFuseCounter();
  m.weapons->LogicUpdate(m.Now());
  EXPECT_FALSE(text->IsVisible());
}

TEST_F(MatchWorld, ARoundBelowTheFloorFinishesOnThatTickWithItsFuseLeft) {
  Match& m = M();
  // Beyond the right edge of the level, where there is no land.
  Round* r = Launch(m, kWeaponGrenade, XVector3{70.0f, 0.5f, 0.0f}, XVector3{0.0f, -100.0f, 0.0f});
  EXPECT_NE(r->GetFuseTime(), 0u);
  EXPECT_EQ(m.PendingActivities(), 1u);
  m.Tick();
  EXPECT_FALSE(r->IsActive());
  EXPECT_EQ(m.PendingActivities(), 0u);
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
}

TEST_F(MatchWorld, TheExplosionIsCentredWhereThePhysicsStepStarted) {
  Match& m = M();
  Round* r = Launch(m, kWeaponBazooka, XVector3{30.0f, m.ground + 3.0f, 0.0f}, XVector3{0.0f, -250.0f, 0.0f});
  XVector3 before = r->GetPosition();
  while (r->IsActive()) {
    before = r->GetPosition();
    m.Tick();
  }
  ASSERT_EQ(m.explosions->GetLiveCount(), 1u);
  EXPECT_EQ(m.explosions->GetLive(0).x, before.x);
  EXPECT_EQ(m.explosions->GetLive(0).y, before.y);
}

TEST_F(MatchWorld, AComputerVunksBazookaRoundIsFiveTimesWider) {
  Match& m = M();
  Round* rocket = m.weapons->TakeRoundForWeapon(kWeaponBazooka);
  for (const bool computer : {false, true}) {
    m.teams.EditTeam(0).computer = computer ? 1 : 0;
    rocket->ResetRound(m.Now(), XVector3{30.0f, 20.0f, 0.0f}, 0, false, false);
    EXPECT_FLOAT_EQ(rocket->GetCollisionRecord()->radius, computer ? 1.25f : 0.25f);
    rocket->Finish();
  }
  Round* grenade = m.weapons->TakeRoundForWeapon(kWeaponGrenade);
  grenade->ResetRound(m.Now(), XVector3{30.0f, 20.0f, 0.0f}, 0, false, false);
  EXPECT_FLOAT_EQ(grenade->GetCollisionRecord()->radius, 1.0f);
}

TEST_F(MatchWorld, WithThirtyTwoActivitiesPendingARoundAndItsExplosionStillHoldTheTurn) {
  Match& m = M();
  std::vector<int32_t> others;
  for (uint32_t i = 0; i < ActivityMan::kMaxActivities; ++i)
    others.push_back(m.activities->AddActivity("other", ActivityMan::kTypeGlobal, nullptr));
  Round* r = Launch(m, kWeaponBazooka, XVector3{30.0f, m.ground + 3.0f, 0.0f}, XVector3{0.0f, -100.0f, 0.0f});
  EXPECT_EQ(r->GetActivityId(), ActivityMan::kRefusedActivity);
  EXPECT_EQ(m.PendingActivities(), 33u);
  while (r->IsActive()) m.Tick();
  ASSERT_EQ(m.explosions->GetLiveCount(), 1u);
  EXPECT_EQ(static_cast<int32_t>(m.explosions->GetLive(0).activityId), ActivityMan::kRefusedActivity);
  EXPECT_EQ(m.PendingActivities(), 33u);  // the round's ended, the explosion's runs
  for (int32_t id : others) m.activities->RemoveActivity(id);
  EXPECT_EQ(m.PendingActivities(), 1u);
  m.Tick(250);
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, AResetDuringAFlightGivesItsActivityBack) {
  Match& m = M();
  Round* r = Launch(m, kWeaponGrenade, XVector3{30.0f, 25.0f, 0.0f}, XVector3{10.0f, 10.0f, 0.0f});
  EXPECT_EQ(m.PendingActivities(), 1u);
  m.weapons->ResetRounds();
  EXPECT_EQ(m.PendingActivities(), 0u);
  EXPECT_EQ(r->GetActivityId(), ActivityMan::kNoActivity);
  EXPECT_EQ(r->GetPosition().x, Round::kParked);
  // A round without an activity changes nothing, however often it is reset or finished, even
  // while a refused activity of someone else is still counted.
  for (uint32_t i = 0; i <= ActivityMan::kMaxActivities; ++i) m.activities->AddActivity("other", 1, nullptr);
  EXPECT_EQ(m.PendingActivities(), 33u);
  r->Finish();
  r->ResetPhysics();
  m.weapons->ResetRounds();
  EXPECT_EQ(m.PendingActivities(), 33u);
}

TEST_F(MatchWorld, ASimulatedRoundLeavesNoTraceAndIsAnOrdinaryRoundAfterwards) {
  Match& m = M();
  const uint32_t land = m.LandPixels();
  m.TakeSounds();
  m.TakePlayed();
  ShotTestRecord record;
  record.weapon = kWeaponBazooka;
  record.start = XVector3{30.0f, m.ground + 10.0f, 0.0f};
  record.aimAngle = -60.0f;
  record.power = 0.5f;
  record.direction = Weapon::kFacingRight;
  BazookaRound* rocket = m.weapons->GetBazookaRound();
  bool done = false;
  for (int i = 0; i < 500 && !done; ++i) {
    done = m.weapons->StepTestShot(record);
    EXPECT_EQ(m.PendingActivities(), 0u);
    EXPECT_FALSE(rocket->GetMainMesh()->IsLoaded());
    EXPECT_FALSE(rocket->GetTrailEffect()->GetFlags() & BaseParticleEffect::kFlagStarted);
  }
  EXPECT_FALSE(rocket->GetExplosionEffect()->GetFlags() & BaseParticleEffect::kFlagStarted);
  ASSERT_TRUE(done);
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  EXPECT_EQ(m.LandPixels(), land);
  EXPECT_TRUE(m.TakeSounds().empty());
  EXPECT_TRUE(m.TakePlayed().empty());
  EXPECT_FALSE(rocket->HasFlag(Round::kSimulated));
  EXPECT_TRUE(rocket->HasFlag(Round::kSimDone));
  EXPECT_EQ(rocket->GetName(), XString("Bazooka"));
  EXPECT_EQ(record.roundsFinished, 1u);
  EXPECT_LT(record.endPosition.y, m.ground + 10.0f);
  EXPECT_EQ(record.elapsed % 20, 0u);
}

TEST_F(MatchWorld, TheTrailFollowsTheHeadingAsItTurnsAndAsATestHoldsIt) {
  Match& m = M();
  // The trail sits two units ahead along the heading the round had when its tick began.
  const auto expectTrailAhead = [](const Round& r, float heading, int tick) {
    float s = 0.0f, c = 0.0f;
    XMath::SinCos(s, c, heading);
    const XVector3& at = r.GetTrailEffect()->GetPosition();
    EXPECT_EQ(at.x, r.GetPosition().x + 2.0f * c) << "tick " << tick;
    EXPECT_EQ(at.y, r.GetPosition().y + 2.0f * s) << "tick " << tick;
  };
  // A real flight turns the rocket with its velocity every tick.
  Round* rocket = Launch(m, kWeaponBazooka, XVector3{30.0f, m.ground + 10.0f, 0.0f}, XVector3{60.0f, 90.0f, 0.0f});
  ASSERT_TRUE(rocket->HasFlag(Round::kTrailOn));
  std::vector<float> headings;
  for (int i = 0; i < 30 && rocket->IsActive(); ++i) {
    const float heading = rocket->GetRotation().z;
    m.Tick();
    if (!rocket->IsActive()) break;
    expectTrailAhead(*rocket, heading, i);
    if (headings.empty() || headings.back() != heading) headings.push_back(heading);
  }
  EXPECT_GE(headings.size(), 5u);  // it turned
  rocket->Finish();
  // A test flight keeps the heading it was launched with.
  ShotTestRecord record;
  record.weapon = kWeaponBazooka;
  record.start = XVector3{30.0f, m.ground + 10.0f, 0.0f};
  record.aimAngle = 40.0f;
  record.power = 0.7f;
  record.direction = Weapon::kFacingRight;
  ASSERT_FALSE(m.weapons->StepTestShot(record));
  Round* test = m.weapons->GetSimulationRound();
  ASSERT_NE(test, nullptr);
  const float launched = test->GetRotation().z;
  EXPECT_NE(launched, headings.back());
  for (int i = 0; i < 10; ++i) {
    ASSERT_FALSE(m.weapons->StepTestShot(record));
    EXPECT_EQ(test->GetRotation().z, launched);
    expectTrailAhead(*test, launched, i);
  }
  m.weapons->ReleaseSimulationRound();
}

TEST_F(MatchWorld, TestExplosionsAddTheirDamagesPerEntityAndKeepTheLastPush) {
  Match& m = M();
  ShotTestRecord record;
  Round* r = m.weapons->GetGrenadeRound();
  r->SetTestShotRecord(&record);
  const XVector3 c = Centre(*m.heavy);
  ExplosionData e;
  e.fOuterRadiusDamage = e.fOuterRadiusPush = 20.0f;
  e.fInnerRadiusDamage = e.fInnerRadiusPush = 20.0f;
  e.fMaxDamage = 10.0f;
  e.fMaxPush = 30.0f;
  e.fPosX = c.x - 3.0f;
  e.fPosY = c.y;
  r->ScoreTestExplosion(e);
  e.fMaxDamage = 7.0f;
  e.fPosX = c.x + 3.0f;
  r->ScoreTestExplosion(e);
  uint32_t entries = 0;
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) entries += record.hits[i] ? 1 : 0;
  ASSERT_GE(entries, 1u);
  const uint32_t i = record.hits[0] == m.heavy ? 0 : 1;
  ASSERT_EQ(record.hits[i], m.heavy);
  EXPECT_FLOAT_EQ(record.damages[i], 17.0f);
  EXPECT_LT(record.pushes[i].x, 0.0f);  // from the second explosion, on its right
  EXPECT_EQ(m.heavy->GetPendingDamage(), 0);
  EXPECT_NE(m.heavy->GetState(), Vunk::kStateBlasted);  // nobody is thrown by a test
}

TEST_F(MatchWorld, ATestExplosionScoresAtMostFiveEntities) {
  Match& m = M();
  ShotTestRecord record;
  Round* r = m.weapons->GetGrenadeRound();
  r->SetTestShotRecord(&record);
  for (uint32_t i = 0; i < 6; ++i) {
    Round* mine = m.weapons->TakeMine();
    mine->ResetRound(m.Now(), XVector3{20.0f + i, 20.0f, 0.0f}, 0, false, false);
  }
  ExplosionData e;
  e.fOuterRadiusDamage = 10.0f;
  e.fMaxDamage = 5.0f;
  e.fPosX = 22.0f;
  e.fPosY = 20.0f;
  r->ScoreTestExplosion(e);
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) EXPECT_NE(record.hits[i], nullptr) << i;
  ShotTestRecord full = record;
  r->ScoreTestExplosion(e);  // the same five again: their damages add up
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) EXPECT_EQ(record.hits[i], full.hits[i]);
}

}  // namespace
