// The fire punch, the prod and the baseball bat in the headless match: who is in front and at
// what height, what each throws and hurts, what is never touched, their sounds, the punch's
// rise, and their simulated blows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/BaseballBatRound.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/ProdRound.h"
#include "VunksVUD/World/BaseParticleEffect.h"

namespace {

using DirectFireTest::Bodies;
using DirectFireTest::kAimRight;
using DirectFireTest::Launch;
using MatchTest::Match;
using MatchTest::MatchWorld;

// The search empties the list of newly played sounds, including those that do not match, so it can
// answer only one question per moment.
bool Played(Match& m, const char* sound) {
  for (const std::string& s : m.TakePlayed())
    if (s.find(sound) != std::string::npos) return true;
  return false;
}

// The current Vunk (the Soldier) faces the side and holds the weapon at its hand; where the
// weapon is.
XVector3 Face(Match& m, int32_t weapon, bool right) {
  // Facing and aim are set before the weapon's offset is read, so the hand's position belongs to
  // the pose in which the weapon is used.
  m.soldier->SetFacingRight(right);
  m.soldier->SetAim(0.0f);
  const XVector3 at{m.soldier->GetPosition().x, m.soldier->GetPosition().y + m.soldier->GetWeaponOffset(), 0.0f};
  m.Hold(weapon, at.x, at.y, right ? Weapon::kFacingRight : Weapon::kFacingLeft, 0.0f);
  return at;
}

// The prodder's or batter's feet, which the height windows are measured from.
XVector3 Feet(const Match& m) { return m.soldier->GetPosition(); }

TEST_F(MatchWorld, AFirePunchHitsSoundsAndRisesAndOnlyItsVunkEndsIt) {
  // Each pass builds its own match, so the thrown Vunk of the first cannot be there in the second.
  // The match's own Heavy stands at x 45, 30 units from the Soldier at 15, and is out of reach in
  // both.
  for (const bool anyone : {true, false}) {
    Match m;
    const XVector3 at = Face(m, kWeaponFirePunch, true);
    Vunk* target = anyone ? m.MakeVunk(MatchTest::kHeavy, 1, Feet(m).x + 4.0f, Feet(m).y) : nullptr;
    // Drops the sounds of the setup, so the list taken below holds only the punch's.
    m.TakePlayed();
    FirePunchRound* punch = Launch<FirePunchRound>(m, kWeaponFirePunch, at, kAimRight);
    m.Tick();
    EXPECT_TRUE(punch->HasPunched());
    EXPECT_EQ(m.soldier->GetState(), Vunk::kStateFirePunchRise);
    EXPECT_TRUE(punch->GetPunchEffect()->GetFlags() & BaseParticleEffect::kFlagStarted);
    // The list is taken once and searched twice, since a second take would come back empty.
    const std::vector<std::string> played = m.TakePlayed();
    const auto has = [&](const char* s) {
      for (const std::string& p : played)
        if (p.find(s) != std::string::npos) return true;
      return false;
    };
    EXPECT_EQ(has("firepunchimpact"), anyone);
    EXPECT_EQ(has("FirePunchFire"), !anyone);
    if (target) {
      EXPECT_GT(target->GetPendingDamage(), 0);
    }
    // At 20 ms a tick this is two seconds, long enough for a round that ended by itself to be
    // gone.
    m.Tick(100);
    EXPECT_TRUE(punch->IsActive());  // nothing but the Vunk ends a real punch
    EXPECT_EQ(punch->GetPosition().x, at.x);
    EXPECT_EQ(punch->GetPunchEffect()->GetPosition().z, punch->GetPosition().z - 1.0f);
    punch->End();
    EXPECT_FALSE(punch->IsActive());
    EXPECT_EQ(m.PendingActivities(), anyone ? 1u : 0u);  // the thrown Vunk's flight
  }
}

TEST_F(MatchWorld, ASimulatedFirePunchFinishesAtOnce) {
  Match& m = M();
  const XVector3 at = Face(m, kWeaponFirePunch, true);
  Vunk* target = m.MakeVunk(MatchTest::kHeavy, 1, Feet(m).x + 4.0f, Feet(m).y);
  FirePunchRound* punch = dynamic_cast<FirePunchRound*>(m.weapons->TakeRoundForWeapon(kWeaponFirePunch));
  // The simulated flag is set before the reset, and the record is attached before the update that
  // fills it. The shared Launch helper is not used here.
  punch->SetFlags(punch->GetFlags() | Round::kSimulated);
  punch->ResetRound(m.Now(), at, 0, true, false);
  punch->SetRotation(XVector3{0.0f, 0.0f, kAimRight}, true, false);
  ShotTestRecord record;
  punch->SetTestShotRecord(&record);
  // True means that the simulation is over: the punch needs a single update. Its damage goes to
  // the record, while the target's pending damage and the Soldier's state stay as they were.
  EXPECT_TRUE(punch->SimulationUpdate(m.Now() + 20));
  EXPECT_FALSE(punch->IsActive());
  EXPECT_EQ(record.hits[0], target);
  EXPECT_GT(record.damages[0], 0.0f);
  EXPECT_EQ(target->GetPendingDamage(), 0);
  EXPECT_NE(m.soldier->GetState(), Vunk::kStateFirePunchRise);
}

TEST_F(MatchWorld, AProdShovesWhatIsInFrontAndLevelWithTheProdderWithoutDamage) {
  struct Case {
    const char* what;
    bool right;
    float dx, dy;
    bool pushed;
  };
  // The cases mark the edges of the area in front. The height limit of 5 counts as inside, above
  // and below, while 5.1 is outside. A target at the prodder's own x is in front only when it
  // faces right.
  const Case cases[] = {
      {"level with its x, facing right", true, 0.0f, 2.0f, true},
      {"level with its x, facing left", false, 0.0f, 2.0f, false},
      {"left of it, facing left", false, -3.0f, 0.0f, true},
      {"5 above", true, 3.0f, 5.0f, true},
      {"5.1 above", true, 3.0f, 5.1f, false},
      {"5 below", true, 3.0f, -5.0f, true},
      {"behind", true, -3.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    Match m;
    const XVector3 at = Face(m, kWeaponProd, c.right);
    Vunk* target = m.MakeVunk(MatchTest::kHeavy, 1, Feet(m).x + c.dx, Feet(m).y + c.dy);
    // The expected speed comes from the weapon's record, so the test follows a change in the
    // project's files.
    const float push = m.Params(kWeaponProd).Round.fMaxPush;
    m.TakePlayed();
    ProdRound* prod = Launch<ProdRound>(m, kWeaponProd, at, c.right ? kAimRight : 0.0f);
    m.Tick();
    EXPECT_FALSE(prod->IsActive()) << c.what;
    EXPECT_TRUE(prod->HasProdded());
    EXPECT_EQ(target->GetState() == Vunk::kStateBlasted, c.pushed) << c.what;
    if (c.pushed) {
      EXPECT_FLOAT_EQ(target->GetVelocity().x, c.right ? push : -push) << c.what;
      // The upward part is a fifth of the sideways part: a push of 10 would give 10 to the side
      // and 2 up, whichever way the prodder faces.
      EXPECT_FLOAT_EQ(target->GetVelocity().y, 0.2f * push) << c.what;
    }
    EXPECT_EQ(target->GetPendingDamage(), 0);
    // The sound belongs to a hit, so a prod that moves nobody is silent.
    EXPECT_EQ(Played(m, "prod"), c.pushed) << c.what;
    EXPECT_EQ(m.soldier->GetLandingFlag(), 1u);  // the prodder slides nowhere
  }
}

TEST_F(MatchWorld, CratesBarrelsAndGravestonesAreNeverProddedMinesSentryGunsAndRoundsAre) {
  Match& m = M();
  const XVector3 at = Face(m, kWeaponProd, true);
  Bodies bodies;
  struct Kind {
    uint32_t type;
    bool pushed;
  };
  const Kind kinds[] = {{CollisionRecord::kTypeCrate, false},  {CollisionRecord::kTypeBarrel, false},
                        {CollisionRecord::kTypeGravestone, false}, {CollisionRecord::kTypeMine, true},
                        {CollisionRecord::kTypeSentryGun, true}, {CollisionRecord::kTypeRound, true}};
  std::vector<CollidableEntity*> made;
  // The six bodies stand 2.0, 3.2, 4.4, 5.6, 6.8 and 8.0 units in front, all 1 above the feet.
  // Each is within the prod's height, so only the type decides who is pushed.
  float x = Feet(m).x + 2.0f;
  for (const Kind& k : kinds) {
    made.push_back(bodies.Add(k.type, x, Feet(m).y + 1.0f, 0.5f));
    x += 1.2f;
  }
  Launch<ProdRound>(m, kWeaponProd, at, kAimRight);
  m.Tick();
  // The bodies were made in the order of the kinds, so one index serves both lists.
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->GetVelocity().x != 0.0f, kinds[i].pushed) << kinds[i].type;
}

TEST_F(MatchWorld, ASimulatedProdRecordsOnlyTheLastEntityItCounts) {
  Match& m = M();
  const XVector3 at = Face(m, kWeaponProd, true);
  Bodies bodies;
  // Both mines are in front and level with the feet, and both count. The farther one is added last
  // and is expected in the first slot, with the second slot empty: a later hit replaces the
  // earlier one instead of following it.
  bodies.Add(CollisionRecord::kTypeMine, at.x + 2.0f, Feet(m).y, 0.5f);
  CollidableEntity* last = bodies.Add(CollisionRecord::kTypeMine, at.x + 4.0f, Feet(m).y, 0.5f);
  ProdRound* prod = dynamic_cast<ProdRound*>(m.weapons->TakeRoundForWeapon(kWeaponProd));
  prod->SetFlags(prod->GetFlags() | Round::kSimulated);
  prod->ResetRound(m.Now(), at, 0, true, false);
  ShotTestRecord record;
  prod->SetTestShotRecord(&record);
  EXPECT_TRUE(prod->SimulationUpdate(m.Now() + 20));
  EXPECT_EQ(record.hits[0], last);
  EXPECT_EQ(record.hits[1], nullptr);
  EXPECT_EQ(record.damages[0], 0.0f);
  // A simulated prod leaves the mine where it is, though a real one would push it.
  EXPECT_EQ(last->GetVelocity().x, 0.0f);
}

TEST_F(MatchWorld, ALevelBatSwingThrowsEverythingInFrontStraightRightAndHurtsIt) {
  Match& m = M();
  const XVector3 at = Face(m, kWeaponBaseballBat, true);
  const XVector3 feet = Feet(m);
  const WeaponData& p = m.Params(kWeaponBaseballBat);
  Vunk* ahead = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 5.0f, feet.y);
  // The bat reaches higher than the prod: 7 above the feet is still hit, and 7.5 is not.
  Vunk* high = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 3.0f, feet.y + 7.0f);
  Vunk* tooHigh = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 3.0f, feet.y + 7.5f);
  Vunk* behind = m.MakeVunk(MatchTest::kHeavy, 1, feet.x - 3.0f, feet.y);
  Bodies bodies;
  CollidableEntity* barrel = bodies.Add(CollisionRecord::kTypeBarrel, feet.x + 7.0f, feet.y + 1.0f, 1.0f);
  // The crate stands nearer than anything else that is hit, so its type and not its distance
  // spares it.
  CollidableEntity* crate = bodies.Add(CollisionRecord::kTypeCrate, feet.x + 2.0f, feet.y + 1.0f, 1.0f);
  // The time is read before the launch, because the finish time is counted from it.
  const uint32_t launch = m.Now();
  BaseballBatRound* bat = Launch<BaseballBatRound>(m, kWeaponBaseballBat, at, kAimRight);
  EXPECT_EQ(bat->GetFinishTime(), launch + 1000u);
  m.Tick();
  EXPECT_TRUE(bat->HasSwung());
  // The three stand at different distances and heights, yet get the same speed and the full
  // damage: neither falls off within the swing. The damage is compared without its fraction, as
  // the cast cuts it.
  for (CollidableEntity* e : {static_cast<CollidableEntity*>(ahead), static_cast<CollidableEntity*>(high), barrel}) {
    EXPECT_NEAR(e->GetVelocity().x, p.Round.fMaxPush, 1e-3f);
    EXPECT_NEAR(e->GetVelocity().y, 0.0f, 0.05f);
    EXPECT_EQ(e->GetPendingDamage(), static_cast<int32_t>(p.Round.fMaxDamage));
  }
  for (CollidableEntity* e : {static_cast<CollidableEntity*>(tooHigh), static_cast<CollidableEntity*>(behind), crate}) {
    EXPECT_EQ(e->GetVelocity().x, 0.0f);
    EXPECT_EQ(e->GetPendingDamage(), 0);
  }
  while (bat->IsActive() && m.Now() < launch + 2000u) m.Tick();
  // The bat ends exactly on the tick at 1000 ms, the 50th after the launch. The limit of 2000 in
  // the loop only keeps a bat that never ends from hanging the test.
  EXPECT_EQ(m.Now(), launch + 1000u);
}

TEST_F(MatchWorld, ASimulatedBatScoresTheFirstFiveItFindsWithoutHurtingThem) {
  Match& m = M();
  const XVector3 at = Face(m, kWeaponBaseballBat, true);
  Vunk* ahead = m.MakeVunk(MatchTest::kHeavy, 1, Feet(m).x + 5.0f, Feet(m).y);
  BaseballBatRound* bat = dynamic_cast<BaseballBatRound*>(m.weapons->TakeRoundForWeapon(kWeaponBaseballBat));
  bat->SetFlags(bat->GetFlags() | Round::kSimulated);
  bat->ResetRound(m.Now(), at, 0, true, false);
  ShotTestRecord record;
  bat->SetTestShotRecord(&record);
  // False means that the swing goes on, unlike the punch and the prod, which end with their first
  // simulated update.
  EXPECT_FALSE(bat->SimulationUpdate(m.Now() + 20));
  bool scored = false;
  // The target may be in any slot of the record, so all of them are searched.
  for (CollidableEntity* hit : record.hits) scored = scored || hit == ahead;
  EXPECT_TRUE(scored);
  EXPECT_EQ(ahead->GetPendingDamage(), 0);
  bool done = false;
  // The time is passed in by hand in steps of 20 while the match itself stands still. The
  // simulation has to report its end by 1100 ms, a little beyond the 1000 ms of a real swing.
  for (uint32_t t = 40; t <= 1100 && !done; t += 20) done = bat->SimulationUpdate(m.Now() + t);
  EXPECT_TRUE(done);
}

}  // namespace
