// The thrown specials in the headless match: the dynamite's drop and stop, the pipe bombs of a
// shot, the banana bomb's children (the cards' count, the pool's limit, the grace ticks) and
// the holy hand grenade's countdown; and the fused rounds whose fuse runs out in the water.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/BananaRound.h"
#include "VunksVUD/Weapons/DynamiteRound.h"
#include "VunksVUD/Weapons/HolyHandGrenadeRound.h"
#include "VunksVUD/Weapons/PipeBombRound.h"
#include "VunksVUD/World/BaseParticleEffect.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

// The names under which the trace counts the two random draws of a child. They are plain text,
// spelled SetUp in one and Setup in the other; a changed letter would make the count 0.
constexpr const char* kSpeedDraw = "ProjectileRound::SetUpSubround -- fSpeed";
constexpr const char* kAngleDraw = "ProjectileRound::SetupSubround -- fAngle";

// A card that sets the sub-round count and keeps the explosion records it is shown.
class CountingCard : public BaseCard {
 public:
  // Keeps a copy of the record and returns false, having changed nothing. The tests use the number
  // of copies as the number of explosions, and an empty list as proof that there was none.
  bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource, uint32_t) override {
    records.push_back(*record);
    return false;
  }
  bool ApplyNumSubRoundsMod(uint32_t& count) override {
    // A negative value leaves the count alone and reports no change. Zero is a real setting and
    // would ask for no children.
    if (subrounds >= 0) count = static_cast<uint32_t>(subrounds);
    return subrounds >= 0;
  }
  bool IsTeamModReceiver(int32_t) override { return true; }
  std::vector<ExplosionData> records;
  int32_t subrounds = -1;
};

// Counts active entries over the whole pool and does not tell a thrown bomb from a child.
uint32_t ActiveBananas(Match& m) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < WeaponMan::kBananaPool.count; ++i) n += m.weapons->GetBananaRound(i)->IsActive() ? 1 : 0;
  return n;
}

TEST_F(MatchWorld, ADynamiteStickStartsTwoUnitsFurtherOutThanTheLaunchPoint) {
  Match& m = M();
  for (const int32_t facing : {Weapon::kFacingLeft, Weapon::kFacingRight}) {
    // The side on which the stick is dropped comes from the held weapon's facing, so this has to
    // precede ResetRound: 30 - 2 = 28 facing left, 30 + 2 = 32 facing right.
    m.HeldWeapon().SetFacing(facing);
    Round* stick = m.weapons->TakeRoundForWeapon(kWeaponDynamite);
    stick->ResetRound(m.Now(), XVector3{30.0f, m.ground + 5.0f, 0.0f}, 0, false, false);
    EXPECT_FLOAT_EQ(stick->GetLaunchPosition().x, facing == Weapon::kFacingLeft ? 28.0f : 32.0f);
    EXPECT_EQ(stick->GetCollisionFlags() & DynamiteRound::kDroppedCollisionFlags, 0u);
    stick->Finish();
  }
}

TEST_F(MatchWorld, ADynamiteStickStaysWhereItFirstTouchesTheLandOrAVunk) {
  Match& m = M();
  // The loop below lasts 100 ticks, 2 seconds. A fuse of 10 seconds keeps the stick from going off
  // before its resting place has been checked.
  m.Params(kWeaponDynamite).Round.fFuseTime = 10.0f;
  struct Case {
    const char* what;
    XVector3 start, velocity;
  };
  const float top = m.heavy->GetPosition().y + 12.0f;
  for (const Case c : {Case{"land", {25.0f, m.ground + 3.0f, 0.0f}, {40.0f, -20.0f, 0.0f}},
                       Case{"Vunk", {m.heavy->GetPosition().x - 2.0f, top, 0.0f}, {5.0f, -20.0f, 0.0f}}}) {
    m.HeldWeapon().SetFacing(Weapon::kFacingLeft);
    Round* stick = m.weapons->TakeRoundForWeapon(kWeaponDynamite);
    // Facing left moves the launch 2 units to the left, so 2 are added here and the stick really
    // starts at the case's x: for the land, 25 + 2 - 2 = 25.
    stick->ResetRound(m.Now(), XVector3{c.start.x + 2.0f, c.start.y, 0.0f}, 0, false, false);
    stick->SetVelocity(c.velocity.x, c.velocity.y, 0.0f);
    float stuckX = 0.0f;
    int touched = -1;
    for (int i = 0; i < 100 && stick->IsActive(); ++i) {
      m.Tick();
      // Both cases start with a sideways speed, so the first exact zero marks the touch. The loop
      // runs on afterwards, so that a later bounce or slide would show as a changed x.
      if (touched < 0 && stick->GetVelocity().x == 0.0f) {
        touched = i;
        stuckX = stick->GetPosition().x;
      }
    }
    ASSERT_GE(touched, 0) << c.what;
    ASSERT_TRUE(stick->IsActive()) << c.what;
    EXPECT_EQ(stick->GetPosition().x, stuckX) << c.what;  // no bounce, no slide
    if (std::string(c.what) == "Vunk") {
      EXPECT_GT(stick->GetPosition().y, m.heavy->GetPosition().y) << c.what;
    }
    stick->Finish();
  }
}

TEST_F(MatchWorld, FusedRoundsWhoseFuseRunsOutInTheWaterDisappearWithoutExploding) {
  for (const int32_t weapon : {kWeaponDynamite, kWeaponPipeBomb, kWeaponBananaBomb, kWeaponGrenade}) {
    // Hides the fixture's match on purpose of a fresh world: the water level and the fuse set here
    // would otherwise carry over to the next weapon.
    Match m;
    CountingCard card;
    m.cards.PlayObject(card, kCardDoubleClusters, 0);
    m.weapons->SetPlayerFuse(0);
    Round* r = m.weapons->TakeRoundForWeapon(weapon);
    r->ResetRound(m.Now(), XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, false);
    // Five units above the round, so the next tick finds it under water.
    m.water->SetWaterLevel(m.ground + 20.0f);
    m.Tick();
    ASSERT_TRUE(r->HasFlag(Round::kWaterHit)) << weapon;
    const uint32_t land = m.LandPixels();
    // The fuse is shortened after the water hit has been confirmed, and by exactly one tick of 20
    // ms. The next tick is then the one in which it runs out, with the round already wet.
    r->SetFuseTime(m.Now() + 20);
    m.Tick();
    EXPECT_FALSE(r->IsActive()) << weapon;
    EXPECT_TRUE(card.records.empty()) << weapon;
    EXPECT_EQ(m.LandPixels(), land) << weapon;
    if (weapon == kWeaponBananaBomb) {
      // Its children are thrown as usual; in the water they sink too.
      EXPECT_EQ(ActiveBananas(m), 5u);
      for (int i = 0; i < 400 && ActiveBananas(m) > 0; ++i) m.Tick();
      EXPECT_TRUE(card.records.empty());
    }
  }
}

TEST_F(MatchWorld, ThePipeBombsOfAShotGoOffOnTheirOwnFusesEachWithItsSecondEffect) {
  Match& m = M();
  CountingCard card;
  m.cards.PlayObject(card, kCardDoubleClusters, 0);
  m.Block(0, 20, 0);
  m.Block(236, 256, 0);
  DrawTrace trace;
  Weapon& w = m.Hold(kWeaponPipeBomb, 20.0f, m.ground + 3.0f, Weapon::kFacingRight, 15.0f);
  w.SetFireButton(true);
  std::vector<uint32_t> launched;
  for (int i = 0; i < 200 && launched.size() < 5; ++i) {
    m.Tick();
    w.SetFireButton(false);
    // Rounds left become rounds fired: 3 left of 5 means 2 fired, and the line below adds the
    // current time until the list is that long. The button is released after the first tick, so
    // one press has to bring all five.
    const size_t fired = static_cast<size_t>(5 - w.GetRoundsLeft());
    while (w.GetState() != Weapon::kStateIdle && launched.size() < fired) launched.push_back(m.Now());
  }
  ASSERT_EQ(launched.size(), 5u);
  EXPECT_EQ(trace.Count("Weapon::FireWeapon -- m_fPowerLevel"), 5u);
  // "RoundDelay" apart.
  for (size_t k = 1; k < 5; ++k) EXPECT_EQ(launched[k] - launched[k - 1], 500u) << k;
  for (int i = 0; i < 600 && w.GetState() != Weapon::kStateIdle; ++i) m.Tick();
  EXPECT_EQ(w.GetState(), Weapon::kStateIdle);

  // Each goes off on its own fuse with its own second effect (apart, so that no blast moves
  // another).
  card.records.clear();
  const float floor = m.Floor(60);  // the shot's holes filled, deep enough for five more
  // The bombs lie at x = 8, 19, 30, 41 and 52 with fuses of 100, 300, 500, 700 and 900 ms, so both
  // place and time tell them apart.
  for (uint32_t k = 0; k < 5; ++k) {
    Round* bomb = m.weapons->GetPipeBomb(k);
    bomb->ResetRound(m.Now(), XVector3{8.0f + 11.0f * k, floor + 1.0f, 0.0f}, 0, false, false);
    bomb->SetFuseTime(m.Now() + 100 + 200 * k);
  }
  for (uint32_t k = 0; k < 5; ++k) {
    const PipeBombRound* bomb = static_cast<const PipeBombRound*>(m.weapons->GetPipeBomb(k));
    while (bomb->IsActive() && m.Now() < bomb->GetFuseTime()) m.Tick();
    // The wait stops once the clock has reached the fuse time; one more tick makes sure an update
    // has run at that time. The next fuse is 200 ms later, so this cannot set off the following
    // bomb.
    m.Tick();
    EXPECT_FALSE(bomb->IsActive()) << k;
    EXPECT_EQ(card.records.size(), k + 1);
    EXPECT_NEAR(card.records.back().fPosX, 8.0f + 11.0f * k, 1.0f) << k;
    EXPECT_TRUE(bomb->GetSecondEffect()->GetFlags() & BaseParticleEffect::kFlagStarted) << k;
    EXPECT_FLOAT_EQ(bomb->GetSecondEffect()->GetPosition().x, card.records.back().fPosX);
  }

  // A simulated one shows none.
  PipeBombRound* bomb = static_cast<PipeBombRound*>(m.weapons->GetPipeBomb(0));
  // Bomb 0 went off in the loop above and its effect was started there. It is stopped first, so
  // that the flag checked below can only come from this detonation.
  bomb->GetSecondEffect()->Stop(true, true);
  bomb->SetFlags(bomb->GetFlags() | Round::kSimulated);
  bomb->ResetRound(m.Now(), XVector3{30.0f, m.ground + 3.0f, 0.0f}, 0, false, false);
  bomb->Detonate();
  EXPECT_FALSE(bomb->GetSecondEffect()->GetFlags() & BaseParticleEffect::kFlagStarted);
  bomb->Finish();
}

TEST_F(MatchWorld, ABananaBombThrowsTheCardsCountOfChildrenThatThePoolHolds) {
  struct Case {
    int32_t cardCount;  // -1: the card leaves "Num Subrounds" (5) alone
    uint32_t children;
  };
  // The counts the card asks for and the most that may be active at once: 5 by default, 8 as
  // asked, and 12 cut to the 10 the pool can give.
  for (const Case c : {Case{-1, 5}, Case{8, 8}, Case{12, 10}}) {
    Match m;
    CountingCard card;
    card.subrounds = c.cardCount;
    m.cards.PlayObject(card, kCardDoubleClusters, 0);
    m.Block(0, 20, 0);
    m.Block(236, 256, 0);
    m.Params(kWeaponBananaBomb).fPowerUpTime = 0.0f;
    m.weapons->SetPlayerFuse(1);
    Weapon& w = m.Hold(kWeaponBananaBomb, 30.0f, m.ground + 3.0f, Weapon::kFacingRight, 80.0f);
    w.SetFireButton(true);
    DrawTrace trace;
    uint32_t most = 0;
    size_t drawsBeforeParent = 0;
    // The first five ticks run regardless, because before the shot is under way the weapon may be
    // idle with nothing pending and the loop would end at once.
    for (int i = 0; i < 1500 && (i < 5 || m.PendingActivities() > 0 || w.GetState() != Weapon::kStateIdle); ++i) {
      m.Tick();
      w.SetFireButton(false);
      const uint32_t children = ActiveBananas(m);
      if (children > most) most = children;
      // The first record is the parent's explosion. The draws are sampled once, in the first tick
      // that ends with this record alone, before a child's own explosion adds another.
      if (card.records.size() == 1 && drawsBeforeParent == 0)
        drawsBeforeParent = trace.Count(kSpeedDraw) + trace.Count(kAngleDraw);
    }
    EXPECT_EQ(most, c.children) << c.cardCount;
    // For a card count of 12 this is 20 draws, not 24: a child the pool cannot supply takes no
    // random numbers either. That matters wherever the sequence of draws has to repeat.
    EXPECT_EQ(drawsBeforeParent, 2 * c.children) << c.cardCount;  // speed then angle for each child
    EXPECT_EQ(w.GetState(), Weapon::kStateIdle) << c.cardCount;
    // Every child thrown must have been counted back in, or the weapon would go on waiting for
    // rounds that no longer exist.
    EXPECT_EQ(w.GetRoundsOut(), 0) << c.cardCount;
    EXPECT_EQ(m.PendingActivities(), 0u) << c.cardCount;
  }
}

TEST_F(MatchWorld, ASimulatedBananaThrowsNoChildren) {
  Match& m = M();
  BananaRound* banana = static_cast<BananaRound*>(m.weapons->GetFreeBananaRound());
  ShotTestRecord record;
  banana->SetFlags(banana->GetFlags() | Round::kSimulated);
  banana->ResetRound(m.Now(), XVector3{30.0f, m.ground + 3.0f, 0.0f}, 0, false, false);
  banana->SetTestShotRecord(&record);
  DrawTrace trace;
  // Called directly, without a tick, so the draws and active bananas checked next are the result
  // of this call.
  banana->FuseExpired(m.Now());
  EXPECT_EQ(trace.Count(kSpeedDraw), 0u);
  EXPECT_EQ(ActiveBananas(m), 0u);
  EXPECT_TRUE(banana->HasFlag(Round::kSimDone));
}

TEST_F(MatchWorld, ABananaChildIgnoresTheGroundOnItsFirstTwoTicks) {
  Match& m = M();
  BananaRound* child = static_cast<BananaRound*>(m.weapons->GetFreeBananaRound());
  child->ResetRound(m.Now(), XVector3{30.0f, m.ground + 1.0f, 0.0f}, 0, false, true);
  EXPECT_EQ(child->GetGraceTicks(), BananaRound::kGraceTicks);
  // The grace count falls by one per tick: 2 at this hit, 1 at the next, 0 after the second tick.
  // The first two hits are ignored and the third ends the child.
  child->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
  m.Tick();
  child->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
  EXPECT_TRUE(child->IsActive());
  // The child starts one unit above the ground, so the ticks may bring a collision of their own
  // that ends it; the guards allow for that.
  if (child->IsActive()) m.Tick();
  EXPECT_EQ(child->GetGraceTicks(), 0u);
  if (child->IsActive()) child->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});  // sub-round impact mode 1
  EXPECT_FALSE(child->IsActive());
}

// The grenade launched at rest on the ground.
HolyHandGrenadeRound* RestingGrenade(Match& m, float x) {
  HolyHandGrenadeRound* g = static_cast<HolyHandGrenadeRound*>(m.weapons->GetPoolEntity(WeaponMan::kHolyHandGrenade));
  g->ResetRound(m.Now(), XVector3{x, m.ground + 1.0f, 0.0f}, 0, false, false);
  g->SetVelocity(0.0f, -1.0f, 0.0f);
  return g;
}

TEST_F(MatchWorld, AHolyHandGrenadeDetonatesTwoSecondsAfterItFirstCameToRest) {
  Match& m = M();
  CountingCard card;
  m.cards.PlayObject(card, kCardDoubleClusters, 0);
  HolyHandGrenadeRound* g = RestingGrenade(m, 30.0f);
  m.TakePlayed();
  // A countdown end of 0 means that the grenade has not come to rest yet.
  for (int i = 0; i < 100 && g->GetCountdownEnd() == 0; ++i) m.Tick();
  ASSERT_NE(g->GetCountdownEnd(), 0u);
  const uint32_t rest = m.Now();
  EXPECT_EQ(g->GetCountdownEnd(), rest + HolyHandGrenadeRound::kCountdownMs);
  EXPECT_TRUE(m.Played("holyhandhal"));
  // Blasted away, it lands and rests again: the count goes on from the first rest.
  g->SetVelocity(20.0f, 40.0f, 0.0f);
  // Runs up to 1980 ms after the first rest, checking after each tick that nothing has gone off.
  // The single tick after the loop then has to bring the explosion at exactly 2000 ms.
  while (m.Now() < rest + 2000 - 20) {
    m.Tick();
    EXPECT_FALSE(g->HasExploded()) << m.Now();
  }
  EXPECT_TRUE(card.records.empty());
  m.Tick();
  EXPECT_EQ(m.Now(), rest + 2000);
  EXPECT_EQ(card.records.size(), 1u);
  EXPECT_TRUE(g->HasExploded() || !g->IsActive());
}

TEST_F(MatchWorld, ASimulatedHolyHandGrenadeWaitsTheSameSilentlyAndFinishesOnItsDetonation) {
  Match& m = M();
  HolyHandGrenadeRound* g = static_cast<HolyHandGrenadeRound*>(m.weapons->GetPoolEntity(WeaponMan::kHolyHandGrenade));
  ShotTestRecord record;
  g->SetFlags(g->GetFlags() | Round::kSimulated);
  // A simulated round runs on the time handed to SimulationUpdate, so it is launched at 0 and t is
  // advanced by 20 ms per call. The match itself is never ticked here.
  g->ResetRound(0, XVector3{30.0f, m.ground + 1.0f, 0.0f}, 0, false, false);
  g->SetVelocity(0.0f, -1.0f, 0.0f);
  g->SetTestShotRecord(&record);
  m.TakePlayed();
  uint32_t t = 0, rest = 0;
  bool done = false;
  for (int i = 0; i < 300 && !done; ++i) {
    t += 20;
    done = g->SimulationUpdate(t);
    // Takes the time of the first rest and keeps it; the end is then compared with this value, so
    // the wait is measured exactly as for a real grenade.
    if (!rest && g->GetCountdownEnd() != 0) rest = t;
  }
  ASSERT_NE(rest, 0u);
  EXPECT_TRUE(done);
  EXPECT_EQ(t, rest + 2000);
  EXPECT_TRUE(m.TakePlayed().empty());
  EXPECT_FALSE(g->IsActive());
}

TEST_F(MatchWorld, AHolyHandGrenadeWithAFuseDetonatesInFlight) {
  Match& m = M();
  CountingCard card;
  m.cards.PlayObject(card, kCardDoubleClusters, 0);
  m.Params(kWeaponHolyHandGrenade).Round.fFuseTime = 0.2f;
  HolyHandGrenadeRound* g = static_cast<HolyHandGrenadeRound*>(m.weapons->GetPoolEntity(WeaponMan::kHolyHandGrenade));
  g->ResetRound(m.Now(), XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, false);
  // The fuse of 0.2 seconds is ten ticks. Thrown upwards at 60 from 15 units above the ground, the
  // grenade cannot land in that time; a countdown end still at 0 shows that the fuse set it off.
  g->SetVelocity(0.0f, 60.0f, 0.0f);
  m.Tick(10);
  EXPECT_FALSE(g->IsActive());
  EXPECT_EQ(card.records.size(), 1u);
  EXPECT_EQ(g->GetCountdownEnd(), 0u);
}

}  // namespace
