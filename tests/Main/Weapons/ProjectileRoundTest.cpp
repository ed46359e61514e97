// The projectile rounds in the headless match: the bounce sound, the "runaway" line, the cluster
// bomb's bomblets (their draws, directions, grace ticks and explosion), and the bazooka's and
// the thrown rounds' water hits, and the flight time the statistics keep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/ClusterRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

// A trace finds a draw by the text of its tag, so these must match the game's tags letter for
// letter, including the different spellings SetUpSubround and SetupSubround.
constexpr const char* kBounceDraw = "RandomSound::Play -- idx 1";
constexpr const char* kSpeedDraw = "ProjectileRound::SetUpSubround -- fSpeed";
constexpr const char* kAngleDraw = "ProjectileRound::SetupSubround -- fAngle";
constexpr float kPi = 3.14159265f;

// Puts a round in flight without going through the held weapon, so nothing here raises the
// weapon's count of rounds out. The velocity is set after the reset, so it is the one the flight
// starts with. The last argument, false here, is true for a bomblet's launch.
Round* Launch(Match& m, int32_t weapon, const XVector3& at, const XVector3& v) {
  Round* r = m.weapons->TakeRoundForWeapon(weapon);
  EXPECT_NE(r, nullptr);
  r->ResetRound(m.Now(), at, 0, false, false);
  r->SetVelocity(v.x, v.y, v.z);
  return r;
}

// A card that keeps the explosion records and flame counts it is shown.
class RecordingCard : public BaseCard {
 public:
  // Copies the record, so the tests can read its values after the explosion is over. The three
  // lists grow together, so one index describes the same explosion in each of them.
  bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t weapon) override {
    records.push_back(*record);
    sources.push_back(source);
    weapons.push_back(weapon);
    return false;
  }
  // Any count from 0 up replaces the number of bomblets, so 0 is a real request for none; only a
  // negative value leaves the count as it came and reports no change.
  bool ApplyNumSubRoundsMod(uint32_t& count) override {
    if (subrounds >= 0) count = static_cast<uint32_t>(subrounds);
    return subrounds >= 0;
  }
  bool IsTeamModReceiver(int32_t) override { return true; }
  bool ApplyGravityMod(float& gravity) override {
    if (noGravity) gravity = 0.0f;
    return true;
  }
  std::vector<ExplosionData> records;
  std::vector<eExplosionSource> sources;
  std::vector<uint32_t> weapons;
  int32_t subrounds = -1;
  bool noGravity = false;
};

TEST_F(MatchWorld, ABounceFasterThanThousandSquaredPlaysItsSound) {
  Match& m = M();
  struct Case {
    XVector3 velocity;
    size_t sounds;
  };
  // The limit is on the squared speed and is strict: 30² + 10² is exactly 1000 and stays silent,
  // while 30² + 10.005² is about 1000.1 and plays one sound.
  for (const Case c : {Case{{30.0f, 10.0f, 0.0f}, 0}, Case{{30.0f, 10.005f, 0.0f}, 1}}) {
    Round* g = Launch(m, kWeaponGrenade, XVector3{30.0f, 25.0f, 0.0f}, c.velocity);
    DrawTrace trace;
    g->OnCollision(m.heavy, c.velocity);
    EXPECT_EQ(trace.Count(kBounceDraw), c.sounds) << c.velocity.y;
    g->Finish();
  }
  // A rocket explodes instead of bouncing.
  Round* rocket = Launch(m, kWeaponBazooka, XVector3{30.0f, 25.0f, 0.0f}, XVector3{80.0f, 0.0f, 0.0f});
  DrawTrace trace;
  rocket->OnCollision(m.heavy, XVector3{80.0f, 0.0f, 0.0f});
  EXPECT_EQ(trace.Count(kBounceDraw), 0u);
  EXPECT_FALSE(rocket->IsActive());
}

TEST_F(MatchWorld, AGrenadeComingToRestBesideAVunkMakesItSayRunawayOnce) {
  Match& m = M();
  // Ten seconds are 500 ticks of 20 ms, so the grenade is still lying there after the 60 ticks
  // below. The parameter has to change before the launch, which works out the fuse time from it.
  m.Params(kWeaponGrenade).Round.fFuseTime = 10.0f;
  m.TakeSounds();
  Round* g = Launch(m, kWeaponGrenade, XVector3{18.0f, m.ground + 1.0f, 0.0f}, XVector3{0.0f, -1.0f, 0.0f});
  for (int i = 0; i < 60; ++i) m.Tick();
  ASSERT_TRUE(g->IsActive());
  // The flag shows that the line was triggered; the count below shows that the further ticks at
  // rest did not repeat it.
  EXPECT_TRUE(static_cast<ProjectileRound*>(g)->GetProjectileFlags() & ProjectileRound::kRunawayDone);
  const std::vector<std::string> sounds = m.TakeSounds();
  size_t runaway = 0;
  for (const std::string& s : sounds) runaway += s.find("/runaway") != std::string::npos ? 1 : 0;
  EXPECT_EQ(runaway, 1u);
}

TEST_F(MatchWorld, ARestingRocketMakesNobodySayRunaway) {
  Match& m = M();
  m.Params(kWeaponBazooka).Round.fFuseTime = 10.0f;
  Round* rocket = Launch(m, kWeaponBazooka, XVector3{70.0f, 20.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f});
  // Set after the launch, because a launch gives the round its weapon's own gravity factor. With
  // no velocity and no gravity the rocket hangs in place for the whole test.
  rocket->m_GravityFactor = 0.0f;
  m.TakeSounds();
  m.Tick(20);
  EXPECT_FALSE(static_cast<ProjectileRound*>(rocket)->GetProjectileFlags() & ProjectileRound::kRunawayDone);
  for (const std::string& s : m.TakeSounds()) EXPECT_EQ(s.find("/runaway"), std::string::npos);
}

// A round launched high in the air with nothing to hit; it flies until the case calls its
// collision.
Round* Hover(Match& m, int32_t weapon) {
  // A hundred seconds outlast the longest case, 183 ticks or 3.66 s, so no fuse ends a flight
  // before the test calls its collision.
  m.Params(weapon).Round.fFuseTime = 100.0f;
  Round* r = Launch(m, weapon, XVector3{128.0f, 100.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f});
  r->m_GravityFactor = 0.0f;
  return r;
}

TEST_F(MatchWorld, TheFlightTimeIsTheTimeToTheFirstCollision) {
  Match& m = M();
  struct Case {
    int32_t weapon;
    uint32_t ticks;
  };
  // One tick is 20 ms, so the three flights are expected to last 20, 3600 and 140 ms.
  for (const Case c : {Case{kWeaponBazooka, 1}, Case{kWeaponBazooka, 180}, Case{kWeaponGrenade, 7}}) {
    m.stats.SetFlightTime(123456);  // a stale value from an earlier turn
    Round* r = Hover(m, c.weapon);
    // During the flight this value holds the clock time of the launch; the first collision
    // replaces it with the time elapsed since then. The launch must therefore overwrite whatever
    // an earlier turn left here.
    EXPECT_EQ(m.stats.GetFlightTime(), m.Now()) << c.weapon;
    m.Tick(c.ticks);
    r->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
    EXPECT_EQ(m.stats.GetFlightTime(), c.ticks * 20) << c.weapon << " " << c.ticks;
    // Later bounces of the same flight keep the time of the first.
    m.Tick(3);
    r->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
    r->OnCollision(m.heavy, XVector3{0.0f, -10.0f, 0.0f});
    EXPECT_EQ(m.stats.GetFlightTime(), c.ticks * 20) << c.weapon << " " << c.ticks;
    r->Finish();
  }
}

TEST_F(MatchWorld, ARocketFiredAtAVunkMeasuresItsWholeFlight) {
  Match& m = M();
  const XVector3 target = m.heavy->GetPosition();
  Round* rocket = Launch(m, kWeaponBazooka, XVector3{target.x - 60.0f, target.y + 4.0f, 0.0f},
                         XVector3{100.0f, 0.0f, 0.0f});
  rocket->m_GravityFactor = 0.0f;
  rocket->m_WindFactor = 0.0f;
  const uint32_t launched = m.Now();
  uint32_t ticks = 0;
  // The cap of 100 ticks keeps a rocket that misses from looping forever; the assertion after the
  // loop then reports the miss.
  while (rocket->IsActive() && ticks < 100) {
    m.Tick();
    ++ticks;
  }
  ASSERT_FALSE(rocket->IsActive());
  EXPECT_GT(ticks, 10u);
  EXPECT_EQ(m.stats.GetFlightTime(), m.Now() - launched);
  EXPECT_EQ(m.stats.GetFlightTime(), ticks * 20);
}

TEST_F(MatchWorld, ARestoredFlightMeasuresFromItsLaunch) {
  Match& m = M();
  // Saves an object's state to a buffer of the size it reports, and checks that exactly that many
  // bytes were written.
  const auto save = [](TaskObject& t) {
    std::vector<uint8_t> bytes(t.GetDataSize());
    EXPECT_EQ(t.SnapshotTo(bytes.data()), bytes.size());
    return bytes;
  };
  Round* g = Hover(m, kWeaponGrenade);
  m.Tick(4);
  // The launch time waits in the statistics while the round is in the air, so the round and the
  // statistics are saved, and later restored, as a pair.
  const std::vector<uint8_t> before = save(*g), statsBefore = save(m.stats);
  m.Tick(2);
  g->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
  ASSERT_EQ(m.stats.GetFlightTime(), 120u);
  const std::vector<uint8_t> after = save(*g), statsAfter = save(m.stats);

  // Back to before the first hit: the next hit measures the flight from its launch.
  ASSERT_EQ(g->RestoreFrom(before.data()), before.size());
  ASSERT_EQ(m.stats.RestoreFrom(statsBefore.data()), statsBefore.size());
  // Restoring does not turn the match clock back. The hit comes 4 + 2 + 5 = 11 ticks after the
  // launch, hence 220 ms and not the 180 ms that 4 + 5 would give.
  m.Tick(5);
  g->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
  EXPECT_EQ(m.stats.GetFlightTime(), 220u);

  // Back to after the first hit: later bounces keep its time.
  ASSERT_EQ(g->RestoreFrom(after.data()), after.size());
  ASSERT_EQ(m.stats.RestoreFrom(statsAfter.data()), statsAfter.size());
  // This hit comes 16 ticks after the launch. Had the restored state forgotten the first hit, the
  // time would become 320 ms in place of 120.
  m.Tick(5);
  g->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
  EXPECT_EQ(m.stats.GetFlightTime(), 120u);
}

TEST_F(MatchWorld, ATestFlightLeavesTheFlightTimeAlone) {
  Match& m = M();
  for (const int32_t weapon : {kWeaponBazooka, kWeaponGrenade}) {
    m.stats.SetFlightTime(4321);
    Round* r = m.weapons->TakeRoundForWeapon(weapon);
    ASSERT_NE(r, nullptr);
    // The flag must be set before the reset, since an ordinary launch already writes its start
    // time to the statistics. For the same reason the test does not use Launch, which resets the
    // round at once.
    r->SetFlags(r->GetFlags() | Round::kSimulated);
    r->ResetRound(0, XVector3{128.0f, 100.0f, 0.0f}, 0, true, false);
    r->OnCollision(nullptr, XVector3{0.0f, -10.0f, 0.0f});
    EXPECT_EQ(m.stats.GetFlightTime(), 4321u) << weapon;
    r->Finish();
  }
}

TEST_F(MatchWorld, AClusterBombsFuseLaunchesFiveBombletsUpwardWithTenDraws) {
  Match& m = M();
  RecordingCard card;
  card.noGravity = true;  // the bomblets keep the directions they leave with
  m.cards.PlayObject(card, kCardDoubleClusters, 0);
  m.HeldWeapon().SetWeapon(kWeaponClusterBomb, 0);
  ClusterRound* bomb = static_cast<ClusterRound*>(Launch(m, kWeaponClusterBomb, XVector3{30.0f, 25.0f, 0.0f}, {}));
  // Launch bypasses the held weapon, so its count is raised by hand. The bomb's end takes it from
  // 1 to 0 and the five bomblets bring it to 5; without this line the total would be one short.
  m.HeldWeapon().AddRoundOut();  // the bomb, as the weapon counts it
  bomb->SetFuseTime(m.Now() + 20);
  DrawTrace trace;
  m.Tick();
  EXPECT_FALSE(bomb->IsActive());
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) {
    expected.push_back(kSpeedDraw);
    expected.push_back(kAngleDraw);
  }
  // Other draws of the same tick are left out, but the order is kept: each bomblet must draw its
  // speed and then its angle before the next one draws.
  std::vector<std::string> subroundDraws;
  for (const std::string& t : trace.Tags())
    if (t == kSpeedDraw || t == kAngleDraw) subroundDraws.push_back(t);
  EXPECT_EQ(subroundDraws, expected);
  EXPECT_EQ(m.HeldWeapon().GetRoundsOut(), 5);  // the bomb is back, its five bomblets are out
  std::vector<ClusterRound*> bomblets;
  for (uint32_t i = 0; i < WeaponMan::kClusterPool.count; ++i) {
    ClusterRound* c = static_cast<ClusterRound*>(m.weapons->GetClusterRound(i));
    if (c->IsActive()) bomblets.push_back(c);
  }
  ASSERT_EQ(bomblets.size(), 5u);
  for (ClusterRound* c : bomblets) {
    EXPECT_TRUE(c->HasFlag(Round::kSubround));
    EXPECT_EQ(c->GetGraceTicks(), 1u);  // launched with 2; the launch tick was their first
    const XVector3 v = c->GetVelocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    EXPECT_GE(speed, 50.0f - 0.01f);
    EXPECT_LE(speed, 100.0f + 0.01f);
    const float angle = std::atan2(v.y, v.x);
    // The bomblets leave between 60 and 120 degrees, within 30 degrees of straight up. The margins
    // only absorb rounding, which works because the card has switched gravity off for the tick
    // already flown.
    EXPECT_GE(angle, kPi / 3.0f - 0.001f);
    EXPECT_LE(angle, 2.0f * kPi / 3.0f + 0.001f);
    EXPECT_EQ(c->GetFuseTime(), m.Now() + 3000);  // "Subround Fuse Time"
  }
  EXPECT_EQ(m.explosions->GetLiveCount(), 1u);  // the bomb itself
}

TEST_F(MatchWorld, BombletsBurstWithTheSubroundValuesAndThePushLimitOfBoth) {
  Match& m = M();
  RecordingCard card;
  m.cards.PlayObject(card, kCardDoubleClusters, 0);
  m.Params(kWeaponClusterBomb).Round.iNumFires = 2;
  DrawTrace trace;
  m.Block(0, 20, 0);  // walls on both sides: no bomblet leaves the level
  m.Block(236, 256, 0);
  ClusterRound* bomb = static_cast<ClusterRound*>(Launch(m, kWeaponClusterBomb, XVector3{30.0f, 25.0f, 0.0f}, {}));
  bomb->SetFuseTime(m.Now() + 20);
  m.Tick();
  ASSERT_EQ(card.records.size(), 1u);
  EXPECT_EQ(card.sources[0], SourceRound);
  EXPECT_FLOAT_EQ(card.records[0].fOuterRadiusDamage, 10.0f);
  EXPECT_FLOAT_EQ(card.records[0].fPushSpeedLimit, 10.0f + 10.0f);  // "Round Max Push" + "Subround Max Push"
  // The 400 ticks are 8 seconds, well beyond the bomblets' 3 second fuse; the loop ends sooner
  // once no activity is pending.
  for (int i = 0; i < 400 && m.PendingActivities() > 0; ++i) m.Tick();
  ASSERT_GE(card.records.size(), 2u);
  // Record 0 is the bomb's own. For a bomblet the source passed to the card is SourceSubround,
  // while the source stored in the record stays SourceRound, so the two are checked separately.
  for (size_t i = 1; i < card.records.size(); ++i) {
    const ExplosionData& b = card.records[i];
    EXPECT_EQ(card.sources[i], SourceSubround);
    EXPECT_EQ(card.weapons[i], static_cast<uint32_t>(kWeaponClusterBomb));
    EXPECT_EQ(b.eSource, SourceRound);
    EXPECT_FLOAT_EQ(b.fOuterRadiusDamage, 6.0f);
    EXPECT_FLOAT_EQ(b.fMaxDamage, 10.0f);
    EXPECT_FLOAT_EQ(b.fRadiusLandscapeCut, 6.0f);
    EXPECT_FLOAT_EQ(b.fPushSpeedLimit, 20.0f);
  }
  // "Round Num Fires" flames for every explosion, one draw each.
  EXPECT_EQ(trace.Count("WeaponMan::SpawnFlames -- fRand"), 2 * card.records.size());
}

TEST_F(MatchWorld, ABombletPassesThroughEverythingOnItsFirstTwoTicks) {
  Match& m = M();
  ClusterRound* bomblet = static_cast<ClusterRound*>(m.weapons->GetFreeClusterRound());
  const CollisionRecord* body = m.heavy->GetCollisionRecord();
  // The collision centre is the position plus the record's offset. Starting there puts the bomblet
  // inside the body, where only its grace ticks can keep it from exploding.
  const XVector3 inside{m.heavy->GetPosition().x + body->offset.x, m.heavy->GetPosition().y + body->offset.y, 0.0f};
  bomblet->ResetRound(m.Now(), inside, 0, false, true);
  bomblet->SetVelocity(0.0f, 1.0f);
  // The collisions are called by hand with 2, 1 and 0 grace ticks left: the first two must be
  // ignored and the third must end the bomblet.
  bomblet->OnCollision(m.heavy, XVector3{0.0f, 1.0f, 0.0f});
  m.Tick();
  bomblet->OnCollision(m.heavy, XVector3{0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(bomblet->IsActive());
  m.Tick();
  EXPECT_EQ(bomblet->GetGraceTicks(), 0u);
  bomblet->OnCollision(m.heavy, XVector3{0.0f, 1.0f, 0.0f});  // impact mode 1
  EXPECT_FALSE(bomblet->IsActive());
}

TEST(ClusterRoundTest, BombletsCountOnlyWhenTheyLaunch) {
  struct Case {
    int32_t numSubrounds;
    int32_t cardSubrounds;  // -1: the card leaves the count alone
    size_t draws;
    int32_t out;
  };
  // Without sub-rounds nothing is drawn; cards asking for more bomblets than the pool holds get
  // only the free ones (10 besides the bomb), and only those are out.
  for (const Case c : {Case{0, -1, 0, 0}, Case{5, 20, 20, 10}}) {
    RecordingCard card;  // outlives the match that plays it
    Match fresh;
    card.subrounds = c.cardSubrounds;
    fresh.cards.PlayObject(card, kCardDoubleClusters, 0);
    fresh.Params(kWeaponClusterBomb).iNumSubrounds = c.numSubrounds;
    fresh.HeldWeapon().SetWeapon(kWeaponClusterBomb, 0);
    Round* bomb = Launch(fresh, kWeaponClusterBomb, XVector3{30.0f, 25.0f, 0.0f}, {});
    fresh.HeldWeapon().AddRoundOut();
    bomb->SetFuseTime(fresh.Now() + 20);
    DrawTrace trace;
    fresh.Tick();
    EXPECT_EQ(trace.Count(kSpeedDraw) + trace.Count(kAngleDraw), c.draws) << c.numSubrounds;
    EXPECT_EQ(fresh.HeldWeapon().GetRoundsOut(), c.out) << c.numSubrounds;
  }
}

TEST_F(MatchWorld, AClusterBombInTheWaterReleasesItsBombletsAndDoesNotExplode) {
  Match& m = M();
  m.water->SetWaterLevel(20.0f);
  Round* bomb = Launch(m, kWeaponClusterBomb, XVector3{30.0f, 21.0f, 0.0f}, XVector3{0.0f, -50.0f, 0.0f});
  m.Tick(3);
  // Makes sure the bomb is in the water before its fuse is due; otherwise the next tick would test
  // an ordinary explosion.
  ASSERT_TRUE(bomb->HasFlag(Round::kWaterHit));
  bomb->SetFuseTime(m.Now() + 20);
  m.Tick();
  EXPECT_FALSE(bomb->IsActive());
  uint32_t bomblets = 0;
  for (uint32_t i = 0; i < WeaponMan::kClusterPool.count; ++i) bomblets += m.weapons->GetClusterRound(i)->IsActive();
  EXPECT_EQ(bomblets, 5u);
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  for (int i = 0; i < 400 && m.PendingActivities() > 0; ++i) m.Tick();
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);  // they start under water and sink
  // Shows that the loop stopped because every bomblet had finished, not because it ran out of
  // ticks.
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, ARocketSkimsAShallowWaterEntryOnceAndStillExplodes) {
  Match& m = M();
  m.water->SetWaterLevel(15.0f);
  m.Block(150, 256, 10);  // a cliff on the right
  // The entry is flat, 100 across to 50 down, a ratio of 2 against the limit of 1.5, so the rocket
  // skims and flies on towards the cliff.
  BazookaRound* rocket = static_cast<BazookaRound*>(
      Launch(m, kWeaponBazooka, XVector3{5.0f, 15.5f, 0.0f}, XVector3{100.0f, -50.0f, 0.0f}));
  m.Tick();
  ASSERT_TRUE(rocket->HasFlag(Round::kWaterHit));
  EXPECT_TRUE(rocket->HasSkimmed());
  EXPECT_GT(rocket->GetVelocity().y, 0.0f);
  for (int i = 0; i < 200 && rocket->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(rocket->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 1u);
}

TEST_F(MatchWorld, ARocketsWaterHitSkimsOrSinksByTheAngleOfEntry) {
  Match& m = M();
  struct Case {
    XVector3 entry, after;
    bool skimmed;
  };
  for (const Case c : {Case{{90.0f, -60.0f, 0.0f}, {90.0f, 60.0f, 0.0f}, true},   // |vx / vy| 1.5: not flatter
                       Case{{91.0f, -60.0f, 0.0f}, {91.0f, 60.0f, 0.0f}, true},
                       Case{{-20.0f, -100.0f, 0.0f}, {-4.0f, -2.0f, 0.0f}, false},
                       Case{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false}}) {
    BazookaRound* rocket = static_cast<BazookaRound*>(Launch(m, kWeaponBazooka, XVector3{30.0f, 20.0f, 0.0f}, c.entry));
    rocket->HitWater(21.0f);
    // Multiplying instead of dividing lets the motionless case through without a division by zero.
    // The limit is strict: 91 over 60 skims and leaves at (91, 60), while 90 over 60 is exactly
    // 1.5 and sinks at (18, -1.2).
    const bool flat = std::fabs(c.entry.x) > 1.5f * std::fabs(c.entry.y);
    EXPECT_EQ(rocket->HasSkimmed(), flat) << c.entry.x;
    const XVector3 expected = flat ? c.after : XVector3{0.2f * c.entry.x, 0.02f * c.entry.y, 0.0f};
    EXPECT_FLOAT_EQ(rocket->GetVelocity().x, expected.x) << c.entry.x;
    EXPECT_FLOAT_EQ(rocket->GetVelocity().y, expected.y) << c.entry.x;
    // A skim leaves the weapon's gravity and wind factors as they were; sinking replaces them with
    // 0.5 and 0.
    EXPECT_FLOAT_EQ(rocket->m_GravityFactor, flat ? m.Params(kWeaponBazooka).fGravityFactor : 0.5f);
    EXPECT_FLOAT_EQ(rocket->m_WindFactor, flat ? m.Params(kWeaponBazooka).fWindFactor : 0.0f);
    rocket->Finish();
  }
}

TEST_F(MatchWorld, ASteepRocketSinksSlowlyAndNeverExplodes) {
  Match& m = M();
  m.water->SetWaterLevel(15.0f);
  BazookaRound* rocket = static_cast<BazookaRound*>(
      Launch(m, kWeaponBazooka, XVector3{30.0f, 16.0f, 0.0f}, XVector3{20.0f, -100.0f, 0.0f}));
  const XVector3 entry = rocket->GetVelocity();
  m.Tick();
  ASSERT_TRUE(rocket->HasFlag(Round::kWaterHit));
  EXPECT_FALSE(rocket->HasSkimmed());
  EXPECT_FLOAT_EQ(rocket->m_GravityFactor, 0.5f);
  EXPECT_FLOAT_EQ(rocket->m_WindFactor, 0.0f);
  // Sinking cuts the sideways speed from 20 to a fifth, 4; the bound of 5 leaves room for what the
  // rest of the tick does to it.
  EXPECT_LT(std::fabs(rocket->GetVelocity().x), std::fabs(entry.x) * 0.25f);
  for (int i = 0; i < 500 && rocket->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(rocket->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, AGrenadeWhoseFuseRunsOutUnderWaterVanishesSilently) {
  Match& m = M();
  m.water->SetWaterLevel(20.0f);
  // Counted before the launch, so the comparison at the end would show any crater cut during the
  // flight.
  const uint32_t land = m.LandPixels();
  Round* g = Launch(m, kWeaponGrenade, XVector3{30.0f, 21.0f, 0.0f}, XVector3{0.0f, -50.0f, 0.0f});
  m.Tick(2);
  ASSERT_TRUE(g->HasFlag(Round::kWaterHit));
  EXPECT_FLOAT_EQ(g->m_GravityFactor, 0.5f);
  g->SetFuseTime(m.Now() + 20);
  m.Tick();
  EXPECT_FALSE(g->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  EXPECT_EQ(m.PendingActivities(), 0u);
  EXPECT_EQ(m.LandPixels(), land);
}

TEST_F(MatchWorld, TheWaterHitDrawsItsSplashSound) {
  Match& m = M();
  m.water->SetWaterLevel(20.0f);
  Launch(m, kWeaponGrenade, XVector3{30.0f, 20.5f, 0.0f}, XVector3{0.0f, -50.0f, 0.0f});
  DrawTrace trace;
  m.TakeSounds();
  m.Tick();
  EXPECT_EQ(trace.Count("Round::HitWater -- Sound"), 1u);
  EXPECT_EQ(m.water->GetSplashCount(), 1u);
  const std::vector<std::string> sounds = m.TakeSounds();
  ASSERT_FALSE(sounds.empty());
  // The last sound is the splash, whatever was played before it. Either name will do, since the
  // test does not fix the outcome of the draw.
  EXPECT_TRUE(sounds.back() == "Misc/splash" || sounds.back() == "Misc/splish") << sounds.back();
}

}  // namespace
