// The sheep and the super sheep in the headless match: the hop out of the hands and the walk,
// the turns and hops before a wall drawn from its own generator (and none with the generator's
// output fixed), the step back before a cliff, Vunks near and far from the launch point, the
// water, the three presses of the super sheep and its steering, and contacts in flight.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "WalkerFixture.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;
using WalkerTest::Launch;
using WalkerTest::Open;

constexpr float kPi = 3.14159265f;

// Away from the fixture's Vunks (at 15 and 45).

// Ticks until the sheep walks again after its hop (false when it never does).
bool UntilWalking(Match& m, SheepRound* s, int limit = 300) {
  for (int i = 0; i < limit; ++i) {
    m.Tick();
    if (s->GetState() == SheepRound::kStateWalking) return true;
  }
  return false;
}

TEST_F(MatchWorld, ASheepHopsOnceOutOfTheHandsAndThenWalksAStepATick) {
  for (bool right : {true, false}) {
    Match m;
    WalkerTest::Widen(m);
    SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, Open(m), m.ground, right);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetState(), SheepRound::kStateWalking);
    m.Tick();
    EXPECT_EQ(s->GetState(), SheepRound::kStateJumping) << right;
    EXPECT_NEAR(s->GetVelocity().x, right ? 30.0f : -30.0f, 0.5f);
    EXPECT_NEAR(s->GetVelocity().y, 80.0f, 5.0f);  // less a tick of gravity
    ASSERT_TRUE(UntilWalking(m, s)) << right;
    m.Tick();
    for (int i = 0; i < 20; ++i) {
      const XVector3 before = s->GetPosition();
      m.Tick();
      ASSERT_EQ(s->GetState(), SheepRound::kStateWalking) << right << " " << i;
      EXPECT_NEAR(s->GetPosition().x - before.x, right ? 0.4f : -0.4f, 1e-4f) << right << " " << i;
      EXPECT_FLOAT_EQ(s->GetPosition().y, before.y);
    }
    EXPECT_NEAR(s->GetPosition().y, m.ground, 1.0f);
    EXPECT_TRUE(s->IsOnGround());
  }
}

// Outcomes of single ticks of a sheep walking into a thin wall too high to step onto, from
// one saved state with its generator seeded anew for each trial.
struct WallOutcomes {
  int turns = 0, hops = 0, stays = 0, trials = 0;
};

WallOutcomes BeforeAWall(bool fixedOutput) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  const int32_t px = m.Land().GetPixelX(x + 4.0f);
  const int32_t top = m.Land().GetPixelY(m.ground + 20.0f);
  m.Block(px, px + m.Land().GetPixelX(3.0f) + 1, top);
  SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, x, m.ground, true);
  WallOutcomes out;
  if (!s || !UntilWalking(m, s)) return out;
  // Put walking just before the wall (the hop out of the hands would carry it into it).
  s->SetPosition(true, m.Land().GetPixelToLandX(px) - 1.7f, s->GetPosition().y);
  s->SetVelocity(0.0f, 0.0f, 0.0f);
  if (s->GetFacing() != 1) return out;
  const std::vector<uint8_t> saved = WalkerTest::Block(*s);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    EXPECT_EQ(s->RestoreFrom(saved.data()), saved.size());
    s->SetRandSeed(seed);
    s->GetRandom().SetFixedOutput(fixedOutput);
    const float x0 = s->GetPosition().x;
    m.Tick();
    ++out.trials;
    if (s->GetFacing() != 1)
      ++out.turns;
    else if (s->GetState() == SheepRound::kStateJumping)
      ++out.hops;
    else
      ++out.stays;
    if (s->GetState() == SheepRound::kStateWalking && s->GetFacing() == 1) {
      EXPECT_FLOAT_EQ(s->GetPosition().x, x0) << seed;
    }
  }
  return out;
}

TEST_F(MatchWorld, BeforeAHighWallASheepTurnsOnAQuarterOfTheTicksAndHopsOnHalf) {
  const WallOutcomes drawn = BeforeAWall(false);
  ASSERT_EQ(drawn.trials, 200);
  EXPECT_GT(drawn.turns, 25);
  EXPECT_LT(drawn.turns, 75);
  EXPECT_GT(drawn.hops, 70);
  EXPECT_LT(drawn.hops, 130);
  EXPECT_GT(drawn.stays, 25);
  // With its generator's output fixed, it never turns and always hops.
  const WallOutcomes fixed = BeforeAWall(true);
  EXPECT_EQ(fixed.turns, 0);
  EXPECT_EQ(fixed.hops, 200);
}

TEST_F(MatchWorld, AtACliffDeeperThanTwoTheSheepStepsBackAndHopsOff) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  // A plateau 10 units high ending 6 units ahead.
  const int32_t edge = m.Land().GetPixelX(x + 6.0f);
  const float plateau = m.ground + 10.0f;
  m.Block(0, edge, m.Land().GetPixelY(plateau));
  SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, x - 40.0f, plateau, true);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(UntilWalking(m, s));
  bool hopped = false;
  for (int i = 0; i < 200 && !hopped; ++i) {
    const XVector3 before = s->GetPosition();
    const bool walking = s->GetState() == SheepRound::kStateWalking;
    m.Tick();
    if (walking && s->GetState() == SheepRound::kStateJumping) {
      hopped = true;
      EXPECT_GT(before.y, m.ground + 8.0f);
      EXPECT_NEAR(s->GetPosition().x, before.x, 1e-4f);
      EXPECT_NEAR(s->GetVelocity().x, 30.0f, 0.5f);
      EXPECT_NEAR(s->GetVelocity().y, 80.0f, 5.0f);
    }
  }
  EXPECT_TRUE(hopped);
  ASSERT_TRUE(UntilWalking(m, s));
  EXPECT_NEAR(s->GetPosition().y, m.ground, 1.0f);
}

TEST_F(MatchWorld, ASheepWalksThroughVunksNearItsLaunchPointAndNotThroughFartherOnes) {
  for (bool near : {true, false}) {
    Match m;
    WalkerTest::Widen(m);
    SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, Open(m), m.ground, true);
    ASSERT_TRUE(UntilWalking(m, s));
    const XVector3 at = s->GetPosition();
    Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, at.x + 2.0f, m.ground);
    // Launched where it walks now (the hop out of the hands is over), or far from there.
    std::vector<uint8_t> block = WalkerTest::Block(*s);
    const float launch = near ? at.x : at.x - 100.0f;
    WalkerTest::PutU32(block, 8, std::bit_cast<uint32_t>(launch));
    const uint32_t flags = WalkerTest::GetU32(block, 104);
    WalkerTest::PutU32(block, 104, near ? flags | SheepRound::kNearLauncher : flags & ~SheepRound::kNearLauncher);
    ASSERT_EQ(s->RestoreFrom(block.data()), block.size());
    s->SetVelocity(0.0f, 0.0f, 0.0f);
    bool passedLow = false;
    for (int i = 0; i < 100 && s->IsActive(); ++i) {
      m.Tick();
      if (s->GetPosition().x > v->GetPosition().x + 4.0f && s->GetPosition().y < m.ground + 1.0f) passedLow = true;
    }
    EXPECT_EQ(passedLow, near) << near;
    EXPECT_EQ(v->GetPendingDamage(), 0);
  }
}

TEST_F(MatchWorld, AFallenSheepSinksAndIsGoneAfterThreeSecondsWithoutExploding) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, x, m.ground, true);
  ASSERT_NE(s, nullptr);
  const uint32_t land = m.LandPixels();
  m.water->SetWaterLevel(m.ground + 1.0f);
  m.water->SetTargetLevel(m.ground + 1.0f);
  m.Tick();
  ASSERT_EQ(s->GetState(), SheepRound::kStateSinking);
  const uint32_t entered = m.Now();
  EXPECT_EQ(s->GetFuseTime(), entered + 3000);
  EXPECT_FALSE(s->HasFlag(Round::kShowFuseTimer));
  while (s->IsActive() && m.Now() < entered + 4000) m.Tick();
  EXPECT_EQ(m.Now(), entered + 3000);
  EXPECT_EQ(s->GetExplosionEffectEnd(), 0u);
  EXPECT_EQ(m.LandPixels(), land);

  // A press ends a sinking sheep at once; a sinking super sheep takes no press.
  for (bool super : {false, true}) {
    SheepRound* t = Launch<SheepRound>(m, super ? kWeaponSuperSheep : kWeaponSheep, x, m.ground, true);
    m.Tick();
    ASSERT_EQ(t->GetState(), SheepRound::kStateSinking);
    t->OnFireButton(true);
    EXPECT_EQ(t->IsActive(), super);
    EXPECT_EQ(t->GetExplosionEffectEnd(), 0u);
    if (super) t->Finish();
  }
}

TEST_F(MatchWorld, APressBlowsUpAWalkingSheepAndAReleaseDoesNothing) {
  Match m;
  WalkerTest::Widen(m);
  SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, Open(m), m.ground, true);
  ASSERT_TRUE(UntilWalking(m, s));
  s->OnFireButton(false);
  EXPECT_TRUE(s->IsActive());
  s->OnFireButton(true);
  EXPECT_FALSE(s->IsActive());
  EXPECT_NE(s->GetExplosionEffectEnd(), 0u);
}

TEST_F(MatchWorld, ASuperSheepTakesOffFallsAndExplodesOnThreePresses) {
  Match m;
  WalkerTest::Widen(m);
  SheepRound* s = Launch<SheepRound>(m, kWeaponSuperSheep, Open(m), m.ground, true);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsSuper());
  ASSERT_TRUE(UntilWalking(m, s));
  s->OnFireButton(true);
  EXPECT_EQ(s->GetState(), SheepRound::kStateFlying);
  EXPECT_FLOAT_EQ(s->GetFlightAngle(), -kPi / 2.0f);
  m.Tick();
  EXPECT_NEAR(s->GetVelocity().x, 0.0f, 0.1f);
  EXPECT_NEAR(s->GetVelocity().y, 100.0f, 0.1f);
  m.Tick(10);
  const float top = s->GetPosition().y;
  s->OnFireButton(true);
  EXPECT_EQ(s->GetState(), SheepRound::kStateFalling);
  EXPECT_FALSE(s->HasFlag(Round::kTrailOn));
  m.Tick(40);
  EXPECT_LT(s->GetVelocity().y, 0.0f);  // gravity is back
  EXPECT_TRUE(s->IsActive());
  EXPECT_LT(s->GetPosition().y, top + 30.0f);
  s->OnFireButton(true);
  EXPECT_FALSE(s->IsActive());
  EXPECT_NE(s->GetExplosionEffectEnd(), 0u);

  // Falling after the second press, it explodes at the first contact.
  SheepRound* t = Launch<SheepRound>(m, kWeaponSuperSheep, Open(m), m.ground, true);
  ASSERT_TRUE(UntilWalking(m, t));
  t->OnFireButton(true);
  m.Tick(5);
  t->OnFireButton(true);
  for (int i = 0; i < 200 && t->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(t->IsActive());
  EXPECT_NE(t->GetExplosionEffectEnd(), 0u);
}

TEST_F(MatchWorld, AFlyingSuperSheepTurnsUnderThePadAndExplodesOnAVunk) {
  struct Case {
    uint32_t buttons;
    float turn;
  };
  for (const Case c : {Case{SheepRound::kPadRight, -SheepRound::kTurnStep}, Case{SheepRound::kPadLeft, SheepRound::kTurnStep},
                       Case{0, 0.0f}}) {
    Match m;
    WalkerTest::Widen(m);
    SheepRound* s = Launch<SheepRound>(m, kWeaponSuperSheep, Open(m), m.ground, true);
    ASSERT_TRUE(UntilWalking(m, s));
    s->OnFireButton(true);
    // The pad record's current buttons, as an input pass would leave them.
    std::vector<uint8_t> block = WalkerTest::Block(*s);
    WalkerTest::PutU32(block, 64, c.buttons);
    ASSERT_EQ(s->RestoreFrom(block.data()), block.size());
    m.Tick(3);
    EXPECT_NEAR(s->GetFlightAngle(), -kPi / 2.0f + 3.0f * c.turn, 1e-5f) << c.buttons;
  }
  // Straight up into a Vunk above it.
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  SheepRound* s = Launch<SheepRound>(m, kWeaponSuperSheep, x, m.ground, true);
  ASSERT_TRUE(UntilWalking(m, s));
  Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, s->GetPosition().x, m.ground + 30.0f);
  v->m_GravityFactor = 0.0f;  // it hangs there
  s->OnFireButton(true);
  for (int i = 0; i < 50 && s->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(s->IsActive());
  EXPECT_NE(s->GetExplosionEffectEnd(), 0u);
  EXPECT_GT(v->GetPendingDamage(), 0);
}

TEST_F(MatchWorld, UnderAComputerPlayerTheSuperSheepTakesOffUnderOpenSkyAndTurnsToTheTarget) {
  for (bool right : {true, false}) {
    Match m;
    WalkerTest::Widen(m);
    m.teams.EditTeam(0).computer = 1;
    const float x = Open(m);
    m.weapons->SetTarget(XVector3{x + (right ? 80.0f : -80.0f), m.ground + 60.0f, 0.0f});
    SheepRound* s = Launch<SheepRound>(m, kWeaponSuperSheep, x, m.ground, true);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 100 && s->GetState() != SheepRound::kStateFlying; ++i) m.Tick();
    ASSERT_EQ(s->GetState(), SheepRound::kStateFlying) << right;  // no press: open sky above
    EXPECT_EQ(SheepRound::GetSmoothedTurn(), 0.0f);
    m.Tick();
    // The trace meets no land: the turn is smoothed by 0.04.
    EXPECT_NEAR(SheepRound::GetSmoothedTurn(), (right ? -0.04f : 0.04f) * SheepRound::kTurnStep, 1e-6f) << right;
    m.Tick(15);
    EXPECT_EQ(s->GetVelocity().x > 0.0f, right) << s->GetVelocity().x;
  }
}

TEST_F(MatchWorld, AComputersSuperSheepTakingOffBesideItsFirerClimbsOutOfItUnharmed) {
  Match m;
  WalkerTest::Widen(m);
  m.teams.EditTeam(0).computer = 1;
  const float x = Open(m);
  m.soldier->SetPosition(true, x, m.ground);
  m.weapons->SetTarget(XVector3{x + 80.0f, m.ground + 60.0f, 0.0f});
  // Launched from the firer's hand as the held weapon launches it: passing through the firer.
  m.Hold(kWeaponSuperSheep, x, m.ground + 4.5f, Weapon::kFacingRight, 0.0f);
  SheepRound* s = dynamic_cast<SheepRound*>(m.weapons->TakeRoundForWeapon(kWeaponSuperSheep));
  ASSERT_NE(s, nullptr);
  s->ResetRound(m.Now(), XVector3{x, m.ground + 4.5f, 0.0f}, 0, true, false);
  for (int i = 0; i < 100 && s->GetState() != SheepRound::kStateFlying; ++i) m.Tick();
  ASSERT_EQ(s->GetState(), SheepRound::kStateFlying);
  m.Tick(30);
  EXPECT_TRUE(s->IsActive());
  EXPECT_EQ(s->GetState(), SheepRound::kStateFlying);
  EXPECT_EQ(m.soldier->GetPendingDamage(), 0);
}

TEST_F(MatchWorld, TheSheepsCountdownShowsOverTheLastFiveSecondsOfItsFuse) {
  Match m;
  WalkerTest::Widen(m);
  SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, Open(m), m.ground, true);
  ASSERT_TRUE(UntilWalking(m, s));
  for (const auto& [left, shown] : {std::pair{6000u, false}, std::pair{5020u, false}, std::pair{4000u, true}}) {
    s->SetFuseTime(m.Now() + left);
    m.Tick();
    EXPECT_EQ(s->HasFlag(Round::kShowFuseTimer), shown) << left;
  }
}

}  // namespace
