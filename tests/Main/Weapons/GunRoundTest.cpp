// The shotgun and the uzi in the headless match: the blast's damage, lift and small explosion
// at the end of its shortened centre ray, its finish and the reload sound; the burst's timing
// and spread, its holes, the ricochet onto the firer, the end of a burst by anybody's hurt, a
// simulated burst, and a "DamageDelay" outside the one-byte count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/ShotgunRound.h"
#include "VunksVUD/Weapons/UziRound.h"
#include "VunksVUD/World/BaseParticleEffect.h"

namespace {

using DirectFireTest::Bodies;
using DirectFireTest::kAimRight;
using DirectFireTest::kPi;
using DirectFireTest::Launch;
using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr const char* kDeviation = "UziRound::LogicUpdate -- deviation";

// Where the guns fire from: 12 units above the floor, near the left of the 61-unit-wide land.
XVector3 Muzzle(const Match& m) { return XVector3{6.0f, m.ground + 12.0f, 0.0f}; }

// A wall from the top of the land down, its face at world x.
void Wall(Match& m, float x) {
  const int32_t px = static_cast<int32_t>(std::ceil(x / m.Land().GetWorldPerPixelX()));
  m.Block(px, px + 6, 0);
}

bool Played(Match& m, const char* sound) {
  for (const std::string& s : m.TakePlayed())
    if (s.find(sound) != std::string::npos) return true;
  return false;
}

TEST_F(MatchWorld, AShotgunBlastHurtsItsConeAndBlowsASmallHoleWhereItsRayStrikesTheWall) {
  Match& m = M();
  ASSERT_EQ(m.Params(kWeaponShotgun).fMaxRange, 50.0f);
  const XVector3 at = Muzzle(m);
  Wall(m, at.x + 30.0f);
  Bodies bodies;
  // In the cone, off the centre ray.
  CollidableEntity* target = bodies.Add(CollisionRecord::kTypeBarrel, at.x + 10.0f, at.y + 5.0f, 1.0f);
  m.Hold(kWeaponShotgun, at.x, at.y, Weapon::kFacingRight, 0.0f);
  ShotgunRound* gun = Launch<ShotgunRound>(m, kWeaponShotgun, at, kAimRight);
  const WeaponData::RoundData_t& b = gun->GetParams()->Round;
  const uint32_t land = m.LandPixels();
  m.Tick();
  EXPECT_TRUE(gun->HasFired());
  EXPECT_TRUE(gun->HasJustFired());
  // The direct blow, with its lift.
  const float w = std::sqrt(125.0f);
  const float f = 1.0f - w / 50.0f;
  const float g = b.fMinPush + (b.fMaxPush - b.fMinPush) * f;
  EXPECT_NEAR(target->GetVelocity().x, 10.0f / w * g, 1e-2f);
  EXPECT_NEAR(target->GetVelocity().y, 5.0f / w * g + 0.75f * g, 1e-2f);
  EXPECT_GE(target->GetPendingDamage(),
            static_cast<int32_t>(std::floor(f * (b.fMaxDamage - b.fMinDamage) + b.fMinDamage + 0.5f)));
  // The explosion at the wall's face.
  ASSERT_EQ(m.explosions->GetLiveCount(), 1u);
  EXPECT_NEAR(m.explosions->GetLive(0).x, at.x + 30.0f, 1.0f);
  EXPECT_NEAR(m.explosions->GetLive(0).y, at.y, 0.5f);
  EXPECT_LT(m.LandPixels(), land);
  EXPECT_TRUE(gun->GetHitEffect()->GetFlags() & BaseParticleEffect::kFlagArmed);
  EXPECT_TRUE(gun->GetMuzzleEffect()->GetFlags() & BaseParticleEffect::kFlagArmed);
  const ExplosionData e = gun->MakeHitExplosion(XVector3{1.0f, 2.0f, 0.0f});
  EXPECT_EQ(e.fMaxDamage, 5.0f);
  EXPECT_EQ(e.fMinDamage, 1.0f);
  EXPECT_EQ(e.fInnerRadiusDamage, 0.5f * b.fInnerRadiusDamage);
  EXPECT_EQ(e.fOuterRadiusDamage, b.fOuterRadiusDamage);
  EXPECT_EQ(e.fRadiusLandscapeCut, b.fRadiusLandscapeCut);
  EXPECT_EQ(e.iMaxDamageCap, 5);
  EXPECT_EQ(e.eSource, SourceRound);
  EXPECT_EQ(e.fPosX, 1.0f);
  // 1000 ms after the blast it finishes, with the reload sound: a shot of the turn remains.
  m.TakePlayed();
  m.Tick();
  EXPECT_FALSE(gun->HasJustFired());
  m.Tick(48);
  EXPECT_TRUE(gun->IsActive());
  m.Tick();
  EXPECT_FALSE(gun->IsActive());
  EXPECT_TRUE(Played(m, "shotgunreload"));
}

TEST_F(MatchWorld, AShotgunsRayReachesOnlyPointEightFiveOfItsRangeLevelAndAMissMakesNoExplosion) {
  for (const float wall : {45.0f, 0.0f}) {
    Match m;
    const XVector3 at = Muzzle(m);
    if (wall > 0.0f) Wall(m, at.x + wall);
    m.Hold(kWeaponShotgun, at.x, at.y, Weapon::kFacingRight, 0.0f);
    ShotgunRound* gun = Launch<ShotgunRound>(m, kWeaponShotgun, at, kAimRight);
    m.Tick();
    EXPECT_TRUE(gun->HasFired());
    EXPECT_EQ(m.explosions->GetLiveCount(), 0u) << wall;
    EXPECT_FALSE(gun->GetHitEffect()->GetFlags() & BaseParticleEffect::kFlagArmed);
  }
}

TEST_F(MatchWorld, TheShotgunReloadsOnlyWhileShotsRemainAndItsFirerIsUnhurt) {
  struct Case {
    int32_t shots;  // the turn's shots the held shotgun has
    bool hurt;
    bool reload;
  };
  for (const Case c : {Case{2, false, true}, Case{2, true, false}, Case{0, false, false}}) {
    Match m;
    const XVector3 at = Muzzle(m);
    m.Params(kWeaponShotgun).iNumShotsPerTurn = c.shots;
    m.Hold(kWeaponShotgun, at.x, at.y, Weapon::kFacingRight, 0.0f);
    if (c.hurt) m.soldier->SetFlagsA(m.soldier->GetFlagsA() | Vunk::kFlagEndTurn);
    ShotgunRound* gun = Launch<ShotgunRound>(m, kWeaponShotgun, at, kAimRight);
    m.Tick(52);
    EXPECT_FALSE(gun->IsActive());
    EXPECT_EQ(Played(m, "shotgunreload"), c.reload) << c.shots << " " << c.hurt;
  }
}

TEST_F(MatchWorld, AnUziBurstIsTwentyFiveBulletsEightyMsApartTheFirstAfterAHundredEachWithinTheSpread) {
  Match& m = M();
  WeaponData& p = m.Params(kWeaponUzi);
  ASSERT_EQ(p.iDamageDelay, 4);
  const float aim = 10.0f;
  const XVector3 at = Muzzle(m);
  m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, aim);
  const uint32_t launch = m.Now();
  UziRound* uzi = Launch<UziRound>(m, kWeaponUzi, at, kAimRight);
  ASSERT_EQ(uzi->GetBulletsLeft(), 25);
  std::vector<uint32_t> times;
  DrawTrace trace;
  for (int i = 0; i < 150 && uzi->IsActive(); ++i) {
    const size_t before = trace.Count(kDeviation);
    m.Tick();
    if (trace.Count(kDeviation) == before) continue;
    times.push_back(m.Now() - launch);
    // Facing right the bullet turns by pi plus the aim, give or take half the spread.
    const float off = uzi->GetRotation().z - (kPi + aim * kPi / 180.0f);
    EXPECT_LE(std::fabs(off), 0.5f * p.fSpreadAngle * kPi / 180.0f + 1e-5f);
  }
  ASSERT_EQ(times.size(), 25u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], 100u + 80u * static_cast<uint32_t>(i)) << i;
  EXPECT_FALSE(uzi->IsActive());
  EXPECT_EQ(m.Now() - launch, 100u + 80u * 25u);  // the round ends at the next bullet time
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, AnUziBulletCutsAHoleOfRadiusTwoWhateverTheFileSays) {
  Match& m = M();
  m.Params(kWeaponUzi).Round.fRadiusLandscapeCut = 20.0f;
  m.Params(kWeaponUzi).fSpreadAngle = 0.0f;
  const XVector3 at{30.0f, m.ground + 10.0f, 0.0f};
  m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, -90.0f);  // straight down
  const uint32_t land = m.LandPixels();
  UziRound* uzi = Launch<UziRound>(m, kWeaponUzi, at, kAimRight);
  m.Tick(5);
  ASSERT_EQ(uzi->GetBulletsLeft(), 24);
  const float ppx = m.Land().GetWorldPerPixelX(), ppy = m.Land().GetWorldPerPixelY();
  const float removed = static_cast<float>(land - m.LandPixels()) * ppx * ppy;
  // About half a circle of radius 2 (the bullet stops at the surface).
  EXPECT_GT(removed, 0.5f * kPi * 4.0f * 0.6f);
  EXPECT_LT(removed, kPi * 4.0f * 1.2f);
  EXPECT_FALSE(m.Land().IsLandAt(at.x, m.ground - 1.0f));
  EXPECT_TRUE(m.Land().IsLandAt(at.x, m.ground - 3.0f));
}

TEST_F(MatchWorld, AnUziFiredPointBlankIntoAWallBlastsAndHurtsItsFirerAndEndsTheBurst) {
  Match& m = M();
  const XVector3 at{m.soldier->GetPosition().x, m.soldier->GetPosition().y + 2.0f, 0.0f};
  Wall(m, at.x + 2.0f);
  m.Params(kWeaponUzi).fSpreadAngle = 0.0f;
  m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, 0.0f);
  UziRound* uzi = Launch<UziRound>(m, kWeaponUzi, at, kAimRight);
  m.Tick(5);
  EXPECT_EQ(uzi->GetBulletsLeft(), 0);
  EXPECT_EQ(m.soldier->GetState(), Vunk::kStateBlasted);
  EXPECT_LT(m.soldier->GetVelocity().x, 0.0f);  // thrown back from the wall
  EXPECT_EQ(m.soldier->GetPendingDamage(), static_cast<int32_t>(m.Params(kWeaponUzi).Round.fMaxDamage));
  EXPECT_TRUE(uzi->IsActive());
  m.Tick(4);
  EXPECT_FALSE(uzi->IsActive());
}

TEST_F(MatchWorld, AnyVunkButThePhantomTakingDamageEndsTheBurstAtTheNextBullet) {
  struct Case {
    int32_t damage;
    bool phantom;
    bool ends;
  };
  for (const Case c : {Case{5, false, true}, Case{0, false, false}, Case{5, true, false}}) {
    Match m;
    const XVector3 at = Muzzle(m);
    m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, 30.0f);
    UziRound* uzi = Launch<UziRound>(m, kWeaponUzi, at, kAimRight);
    m.Tick(6);
    ASSERT_EQ(uzi->GetBulletsLeft(), 24);
    if (c.phantom) m.heavy->SetFlagsA(m.heavy->GetFlagsA() | Vunk::kFlagPhantom);
    m.heavy->AddPendingDamage(c.damage);
    EXPECT_EQ(uzi->GetBulletsLeft() == 0, c.ends) << c.damage << " " << c.phantom;
    m.Tick(4);
    EXPECT_EQ(uzi->IsActive(), !c.ends) << c.damage << " " << c.phantom;
  }
}

TEST_F(MatchWorld, ASimulatedUziFiresAlongItsLaunchRotationWithoutADraw) {
  Match& m = M();
  const XVector3 at = Muzzle(m);
  m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, 40.0f);
  UziRound* uzi = dynamic_cast<UziRound*>(m.weapons->TakeRoundForWeapon(kWeaponUzi));
  uzi->SetFlags(uzi->GetFlags() | Round::kSimulated);
  uzi->ResetRound(m.Now(), at, 0, true, false);
  uzi->SetRotation(XVector3{0.0f, 0.0f, kAimRight + 0.3f}, true, false);
  ShotTestRecord record;
  uzi->SetTestShotRecord(&record);
  DrawTrace trace;
  for (int i = 0; i < 20; ++i) ASSERT_FALSE(uzi->SimulationUpdate(m.Now() + 20u * static_cast<uint32_t>(i)));
  EXPECT_EQ(trace.Count(kDeviation), 0u);
  EXPECT_EQ(uzi->GetRotation().z, kAimRight + 0.3f);
  EXPECT_EQ(m.PendingActivities(), 0u);
  uzi->EndBurst();
  bool done = false;
  for (int i = 0; i < 5 && !done; ++i) done = uzi->SimulationUpdate(m.Now() + 400u + 20u * static_cast<uint32_t>(i));
  EXPECT_TRUE(done);
}

// A real burst ends once a creature is hurt, so a trial ends when a bullet has hurt one (the
// damage that counts is the first bullet's); anything else hit lets the trial burst go on.
TEST_F(MatchWorld, ASimulatedUziBurstEndsAtTheFirstBulletThatHurtsACreature) {
  for (const uint32_t type : {CollisionRecord::kTypeVunk, CollisionRecord::kTypeBarrel}) {
    Match m;
    const XVector3 at = Muzzle(m);
    m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, 0.0f);
    Bodies bodies;
    CollidableEntity* target = bodies.Add(type, at.x + 10.0f, at.y, 1.0f);
    UziRound* uzi = dynamic_cast<UziRound*>(m.weapons->TakeRoundForWeapon(kWeaponUzi));
    uzi->SetFlags(uzi->GetFlags() | Round::kSimulated);
    uzi->ResetRound(m.Now(), at, 0, true, false);
    uzi->SetRotation(XVector3{0.0f, 0.0f, kAimRight}, true, false);
    ShotTestRecord record;
    uzi->SetTestShotRecord(&record);
    uint32_t t = m.Now();
    for (int i = 0; i < 6; ++i, t += 20) uzi->SimulationUpdate(t);  // the first bullet
    ASSERT_EQ(record.hits[0], target) << type;
    const float first = record.damages[0];
    EXPECT_GT(first, 0.0f);
    const bool creature = type == CollisionRecord::kTypeVunk;
    EXPECT_EQ(uzi->GetBulletsLeft(), creature ? 0 : 24) << type;
    bool done = false;
    for (int i = 0; i < 200 && !done; ++i, t += 20) done = uzi->SimulationUpdate(t);
    EXPECT_TRUE(done);
    EXPECT_EQ(record.damages[0], creature ? first : 25.0f * first) << type;
  }
}

TEST_F(MatchWorld, AnUziDamageDelayOutsideOneToTwoFiftyFiveIsTakenWithinItAndTheBurstEnds) {
  struct Case {
    int32_t delay;
    int32_t taken;
  };
  for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{300, 255}, Case{7, 7}}) {
    Match m;
    m.Params(kWeaponUzi).iDamageDelay = c.delay;
    const XVector3 at = Muzzle(m);
    m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, 30.0f);
    UziRound* uzi = Launch<UziRound>(m, kWeaponUzi, at, kAimRight);
    EXPECT_EQ(uzi->GetBulletDelay(false), c.taken);
    uint32_t ticks = 0;
    while (uzi->IsActive() && ticks < 30u * 260u) {
      m.Tick();
      ++ticks;
    }
    EXPECT_FALSE(uzi->IsActive()) << c.delay;
    // 25 bullets at ticks d + 1, 2d + 1, ...; the round ends at the 26th bullet time.
    EXPECT_EQ(ticks, 26u * static_cast<uint32_t>(c.taken) + 1u) << c.delay;
  }
}

}  // namespace
