// The old woman in the headless match: her slow walk, her rare turns at walls and high steps
// (none with her generator's output fixed), the fall off a ledge, Vunks near and far from her
// drop point, her voice and mutters and their draws, the water, and a silent test shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/OldWomanRound.h"
#include "WalkerFixture.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;
using WalkerTest::Launch;
using WalkerTest::Open;

// At launch the voice is drawn before the first mutter's delay; later each mutter draws its sound
// before its next delay. The tests compare these tags by text and order.
constexpr const char* kVoiceDraw = "OldWomanRound::ResetRound -- fSoundFactor";
constexpr const char* kFirstMutterDraw = "OldWomanRound::ResetRound -- m_uMutterDelay 2";
constexpr const char* kMutterPickDraw = "RandomSound::Play -- idx 1";
constexpr const char* kMutterDelayDraw = "OldWomanRound::LogicUpdate -- m_uMutterDelay 1";


// Ticks until she stands on the ground.
bool UntilOnGround(Match& m, OldWomanRound* w) {
  // At most 4 seconds of 20 ms ticks; the false result lets the caller fail instead of looping for
  // ever.
  for (int i = 0; i < 200; ++i) {
    m.Tick();
    if (w->GetWalkFlags() & OldWomanRound::kOnGround) return true;
  }
  return false;
}

TEST_F(MatchWorld, TheOldWomanWalksEightUnitsASecondOnFlatGround) {
  for (bool right : {true, false}) {
    Match m;
    WalkerTest::Widen(m);
    OldWomanRound* w = Launch<OldWomanRound>(m, kWeaponOldWoman, Open(m), m.ground, right);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(UntilOnGround(m, w));
    m.Tick(5);
    w->SetVelocity(0.0f, 0.0f, 0.0f);  // what is left of the landing
    const float x0 = w->GetPosition().x;
    for (int i = 0; i < 50; ++i) {
      const XVector3 before = w->GetPosition();
      m.Tick();
      ASSERT_EQ(w->GetState(), OldWomanRound::kStateWalking);
      // At 8 units a second a tick of 20 ms moves her 8 * 0.02 = 0.16, and 50 ticks make the 8
      // units checked below.
      EXPECT_NEAR(w->GetPosition().x - before.x, right ? 0.16f : -0.16f, 1e-4f) << right << " " << i;
      EXPECT_FLOAT_EQ(w->GetPosition().y, before.y);
    }
    EXPECT_NEAR(w->GetPosition().x - x0, right ? 8.0f : -8.0f, 1e-3f) << right;
    EXPECT_NEAR(w->GetPosition().y, m.ground, 1.0f);
  }
}

// Single ticks of an old woman that stands before an obstacle, from one saved state with her
// generator seeded anew for each trial: how many of 400 turn her round.
int TurnsBefore(bool wall, bool fixedOutput) {
  // A failed set-up comes back negative: -1 if she never lands, -2 if she turns before she is
  // stopped. The caller's checks reject both, as neither is above 6 or equal to 0.
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  const int32_t px = m.Land().GetPixelX(x + 6.0f);
  // A wall 20 high, or a step 5 high.
  m.Block(px, px + m.Land().GetPixelX(10.0f), m.Land().GetPixelY(m.ground + (wall ? 20.0f : 5.0f)));
  OldWomanRound* w = Launch<OldWomanRound>(m, kWeaponOldWoman, x, m.ground, true);
  if (!w || !UntilOnGround(m, w)) return -1;
  for (int i = 0; i < 100; ++i) {
    const float before = w->GetPosition().x;
    m.Tick();
    if (w->GetFacing() != 1) return -2;
    // A tick that leaves x unchanged shows that she has reached the obstacle.
    if (w->GetPosition().x == before) break;
  }
  EXPECT_LT(w->GetPosition().x, m.Land().GetPixelToLandX(px));
  // Each trial starts again from this block, so a turn in one trial cannot affect the next.
  const std::vector<uint8_t> saved = WalkerTest::Block(*w);
  int turns = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    EXPECT_EQ(w->RestoreFrom(saved.data()), saved.size());
    w->SetRandSeed(seed);
    w->GetRandom().SetFixedOutput(fixedOutput);
    // The match clock runs on through the trials, 400 * 20 ms = 8 seconds, while the restore
    // brings back the old state. Without a new fuse time her fuse could run out midway.
    w->SetFuseTime(m.Now() + 10000);
    const float x0 = w->GetPosition().x;
    m.Tick();
    EXPECT_FLOAT_EQ(w->GetPosition().x, x0) << seed;
    EXPECT_EQ(w->GetState(), OldWomanRound::kStateWalking);
    turns += w->GetFacing() != 1 ? 1 : 0;
  }
  return turns;
}

TEST_F(MatchWorld, BeforeAWallOrAHighStepTheOldWomanStaysAndTurnsOnAboutOneTickInTwenty) {
  for (bool wall : {true, false}) {
    const int turns = TurnsBefore(wall, false);
    // One turn in twenty would be 20 of the 400 trials; the accepted 7 to 39 leave room for
    // chance.
    EXPECT_GT(turns, 6) << wall;
    EXPECT_LT(turns, 40) << wall;
    EXPECT_EQ(TurnsBefore(wall, true), 0) << wall;
  }
}

TEST_F(MatchWorld, OffALedgeTheOldWomanLeavesAtEightAndFallsToWaitForHerFuse) {
  for (bool right : {true, false}) {
    Match m;
    WalkerTest::Widen(m);
    const float x = Open(m);
    const float plateau = m.ground + 10.0f;
    // The plateau is 20 wide with her in the middle. She has 10 units to walk, about 63 ticks at
    // 0.16, well within the 200 below.
    const int32_t a = m.Land().GetPixelX(x - 10.0f), b = m.Land().GetPixelX(x + 10.0f);
    m.Block(a, b, m.Land().GetPixelY(plateau));
    OldWomanRound* w = Launch<OldWomanRound>(m, kWeaponOldWoman, x, plateau, right);
    ASSERT_TRUE(UntilOnGround(m, w));
    bool left = false;
    for (int i = 0; i < 200 && !left; ++i) {
      m.Tick();
      if (w->GetState() == OldWomanRound::kStateFalling) {
        left = true;
        EXPECT_FLOAT_EQ(w->GetVelocity().x, right ? 8.0f : -8.0f);
      }
    }
    ASSERT_TRUE(left) << right;
    m.Tick(100);
    // The state stays Falling even after she has come down, so it does not tell whether she is
    // still in the air.
    EXPECT_EQ(w->GetState(), OldWomanRound::kStateFalling);
    EXPECT_NEAR(w->GetPosition().y, m.ground, 3.0f);
    const float rest = w->GetPosition().x;
    m.Tick(10);
    // Ten ticks of walking would carry her 1.6 units, so a limit of 0.5 tells rest from walking.
    EXPECT_NEAR(w->GetPosition().x, rest, 0.5f);  // she walks no more
  }
}

TEST_F(MatchWorld, VunksNearHerDropPointNeitherStopNorCarryTheOldWoman) {
  struct Case {
    float ahead;
    bool through;
  };
  for (const Case c : {Case{2.0f, true}, Case{14.0f, false}}) {
    Match m;
    WalkerTest::Widen(m);
    const float x = Open(m);
    Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, x + c.ahead, m.ground);
    OldWomanRound* w = Launch<OldWomanRound>(m, kWeaponOldWoman, x, m.ground, true);
    ASSERT_NE(w, nullptr);
    bool passedLow = false;
    for (int i = 0; i < 240 && w->IsActive(); ++i) {
      m.Tick();
      // More than 4 past the Vunk and less than 1 above the ground counts as going through. The
      // flag stays false whether she is stopped or passes higher up; the test does not tell these
      // apart.
      if (w->GetPosition().x > v->GetPosition().x + 4.0f && w->GetPosition().y < m.ground + 1.0f) passedLow = true;
    }
    EXPECT_EQ(passedLow, c.through) << c.ahead;
  }
}

TEST_F(MatchWorld, TheOldWomanSpeaksOnceAtLaunchAndMuttersEveryOneAndAHalfToThreeSeconds) {
  Match m;
  WalkerTest::Widen(m);
  // Opened before the launch, because the launch itself makes the first two draws.
  DrawTrace trace;
  m.TakeSounds();
  const uint32_t launched = m.Now();
  OldWomanRound* w = Launch<OldWomanRound>(m, kWeaponOldWoman, Open(m), m.ground, true);
  ASSERT_NE(w, nullptr);
  ASSERT_GE(trace.Tags().size(), 2u);
  EXPECT_EQ(trace.Tags()[0], kVoiceDraw);
  EXPECT_EQ(trace.Tags()[1], kFirstMutterDraw);
  // The subtraction is unsigned, so a mutter time before the launch would wrap to a huge value and
  // fail as well.
  EXPECT_LT(w->GetNextMutterTime() - launched, 500u);
  bool voice = false;
  for (const std::string& s : m.TakeSounds()) voice = voice || s.find("OldLadyLaunch_0") != std::string::npos;
  EXPECT_TRUE(voice);
  std::vector<uint32_t> starts;
  uint32_t due = w->GetNextMutterTime();
  for (int i = 0; i < 200 && w->IsActive(); ++i) {
    m.Tick();
    if (w->GetNextMutterTime() != due) {
      starts.push_back(m.Now());
      EXPECT_GE(w->GetNextMutterTime(), m.Now() + 1500);
      EXPECT_LT(w->GetNextMutterTime(), m.Now() + 3000);
      due = w->GetNextMutterTime();
    }
  }
  // The first mutter is due within 0.5 seconds and the next less than 3 later, so 4 seconds of
  // ticks hold at least two while she stays active.
  ASSERT_GE(starts.size(), 2u);
  // Each mutter draws its sound, then its delay.
  std::vector<std::string> mutters;
  for (const std::string& tag : trace.Tags())
    if (tag == kMutterPickDraw || tag == kMutterDelayDraw) mutters.push_back(tag);
  ASSERT_EQ(mutters.size(), 2 * starts.size());
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(mutters[2 * i], kMutterPickDraw);
    EXPECT_EQ(mutters[2 * i + 1], kMutterDelayDraw);
  }
}

TEST_F(MatchWorld, InTheWaterTheOldWomanSinksSlowlyAndEndsWithoutExploding) {
  Match m;
  WalkerTest::Widen(m);
  OldWomanRound* w = Launch<OldWomanRound>(m, kWeaponOldWoman, Open(m), m.ground, true);
  ASSERT_TRUE(UntilOnGround(m, w));
  const uint32_t land = m.LandPixels();
  // Water up to her feet does not take her; above them by more than 5 it does.
  m.water->SetWaterLevel(m.ground + 4.0f);
  // The target is set along with the level, so that the water has no other height to move to
  // during the tick.
  m.water->SetTargetLevel(m.ground + 4.0f);
  m.Tick();
  EXPECT_EQ(w->GetState(), OldWomanRound::kStateWalking);
  m.water->SetWaterLevel(m.ground + 6.0f);
  m.water->SetTargetLevel(m.ground + 6.0f);
  m.Tick();
  ASSERT_EQ(w->GetState(), OldWomanRound::kStateSinking);
  EXPECT_FLOAT_EQ(w->m_GravityFactor, 0.075f);
  const uint32_t entered = m.Now();
  while (w->IsActive() && m.Now() < entered + 4000) m.Tick();
  // She ends exactly 3 seconds after entering; the loop's limit of 4 seconds only keeps a failure
  // from hanging.
  EXPECT_EQ(m.Now(), entered + 3000);
  EXPECT_EQ(w->GetExplosionEffectEnd(), 0u);
  EXPECT_EQ(m.LandPixels(), land);
}

TEST_F(MatchWorld, ASimulatedOldWomanPlaysNothingAndDrawsNothingFromTheGameGenerator) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  m.Hold(kWeaponOldWoman, x, m.ground + 3.5f, Weapon::kFacingRight, 0.0f);
  OldWomanRound* w = dynamic_cast<OldWomanRound*>(m.weapons->GetPoolEntity(WeaponMan::kOldWoman));
  ASSERT_NE(w, nullptr);
  m.TakeSounds();
  // Opened before ResetRound, which draws for the voice and the first mutter in a real launch.
  DrawTrace trace;
  ShotTestRecord record;
  w->SetFlags(w->GetFlags() | Round::kSimulated);
  w->SetRandSeed(7);
  w->ResetRound(0, XVector3{x, m.ground + 3.5f, 0.0f}, 0, false, false);
  w->SetTestShotRecord(&record);
  bool done = false;
  // The simulation runs on its own clock from 0, in steps of 20 ms up to 10 seconds, without a
  // tick of the match.
  for (uint32_t t = 20; t <= 10000 && !done; t += 20) done = w->SimulationUpdate(t);
  EXPECT_TRUE(done);
  EXPECT_FALSE(w->IsActive());
  EXPECT_TRUE(trace.Tags().empty());
  EXPECT_TRUE(m.TakeSounds().empty());
  // The flag is off again at the end, so the pool's round is not left simulated for its next use.
  EXPECT_FALSE(w->HasFlag(Round::kSimulated));
}

}  // namespace
