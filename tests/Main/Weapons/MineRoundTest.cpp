// The mine in the headless match: arming, detection and the fuse (with the card hook), duds,
// touches and endless rolling, sinking, the tilt to the ground, the slide of a dropped mine, the
// random fuse of a dropped mine, and the snapshot block with its refused restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

class FuseCard : public BaseCard {
 public:
  bool ApplyMineFuseTimeMod(float& seconds) override { seconds += 1.5f; return true; }
  bool IsTeamModReceiver(int32_t team) override { return team == -1; }
};

// A mine launched where it stands, with the project's game options (detection radius 5).
MineRound* Lay(Match& m, float x, float y) {
  m.common.LoadGameOptions();
  MineRound* mine = dynamic_cast<MineRound*>(m.weapons->TakeMine());
  EXPECT_NE(mine, nullptr);
  mine->ResetRound(m.Now(), XVector3{x, y, 0.0f}, 0, false, false);
  return mine;
}

TEST_F(MatchWorld, AMineArmsAfterThreeSecondsAndANearVunkStartsItTicking) {
  Match& m = M();
  FuseCard card;
  m.cards.PlayObject(card, kCardEasyMines, 0);
  const uint32_t laid = m.Now();
  MineRound* mine = Lay(m, m.soldier->GetPosition().x + 4.0f, m.ground + 1.0f);
  EXPECT_EQ(mine->GetState(), MineRound::kStateArming);
  EXPECT_EQ(mine->GetFuseTime(), laid + MineRound::kArmingMs);
  while (m.Now() < laid + MineRound::kArmingMs) {
    m.Tick();
    if (m.Now() < laid + MineRound::kArmingMs) {
      ASSERT_EQ(mine->GetState(), MineRound::kStateArming) << m.Now();
    }
  }
  // The first detection pass sees the Vunk; the card adds 1.5 s to the scheme's 0 s.
  EXPECT_EQ(mine->GetState(), MineRound::kStateTicking);
  EXPECT_EQ(mine->GetFuseTime(), m.Now() + 1500);
  EXPECT_EQ(m.weapons->GetCurrentRound(), mine);
  for (int i = 0; i < 80 && mine->GetState() == MineRound::kStateTicking; ++i) {
    m.Tick();
    EXPECT_FALSE(mine->HasFlag(Round::kShowFuseTimer));  // no countdown follows a mine
    EXPECT_FALSE(m.weapons->IsFuseCounterShown());
  }
  EXPECT_EQ(mine->GetState(), MineRound::kStateIdle);
  EXPECT_GE(m.explosions->GetLiveCount(), 1u);
}

TEST_F(MatchWorld, AZeroFuseExplodesOnTheFirstTickAfterTheArmSound) {
  for (const float fuse : {0.0f, 0.0005f}) {
    TearDown();
    SetUp();
    Match& m = M();
    MineRound* mine = Lay(m, m.soldier->GetPosition().x + 4.0f, m.ground + 1.0f);
    mine->SetFuseSeconds(fuse);
    for (int i = 0; i < 200 && mine->GetState() != MineRound::kStateTicking; ++i) m.Tick();
    ASSERT_EQ(mine->GetState(), MineRound::kStateTicking);
    EXPECT_EQ(mine->GetFuseTime(), m.Now());  // trunc(0.5 ms) is 0
    m.TakePlayed();
    m.Tick();
    EXPECT_TRUE(mine->GetArmSound()->IsPlaying()) << fuse;
    EXPECT_TRUE(mine->IsBlowUpPending());
    EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
    uint32_t ticks = 0;
    while (mine->GetArmSound()->IsPlaying() && ticks < 50) {
      EXPECT_EQ(mine->GetState(), MineRound::kStateTicking);
      m.Tick();
      ++ticks;
    }
    m.Tick();  // the first tick after the sound
    EXPECT_EQ(mine->GetState(), MineRound::kStateIdle) << fuse;
    EXPECT_EQ(m.explosions->GetLiveCount(), 1u) << fuse;
  }
}

TEST_F(MatchWorld, APlacedDudFizzlesStaysAndStillBlowsUpWhenTouched) {
  Match& m = M();
  m.common.LoadGameOptions();
  m.weapons->PlaceMine(XVector3{m.soldier->GetPosition().x + 4.0f, m.ground, 0.0f}, 1, 0.0f);
  MineRound* mine = dynamic_cast<MineRound*>(m.weapons->GetMine(0));
  ASSERT_TRUE(mine && mine->IsDud() && mine->IsPlaced());
  EXPECT_EQ(mine->GetActivityId(), ActivityMan::kNoActivity);  // a placed mine holds up nothing
  m.TakePlayed();
  for (int i = 0; i < 200 && mine->GetState() != MineRound::kStateDud; ++i) m.Tick();
  ASSERT_EQ(mine->GetState(), MineRound::kStateDud);
  EXPECT_TRUE(m.Played("minedud"));
  m.Tick(50);
  EXPECT_EQ(mine->GetState(), MineRound::kStateDud);  // it never detects again
  EXPECT_TRUE(mine->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  mine->TriggerOnContact(true);
  EXPECT_TRUE(m.Played("MineArm"));
  for (int i = 0; i < 50 && mine->IsActive(); ++i) m.Tick();
  EXPECT_FALSE(mine->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 1u);
}

TEST_F(MatchWorld, APhantomVunkSetsOffOnlyASimulatedMine) {
  for (const bool simulated : {false, true}) {
    TearDown();
    SetUp();
    Match& m = M();
    // The soldier stands in as the computer player's phantom; the heavy is out of reach.
    Vunk* phantom = m.soldier;
    phantom->SetPhantom(true);
    const float x = phantom->GetPosition().x;
    MineRound* mine = dynamic_cast<MineRound*>(m.weapons->TakeMine());
    m.common.LoadGameOptions();
    if (simulated) mine->SetFlags(mine->GetFlags() | Round::kSimulated);
    mine->ResetRound(m.Now(), XVector3{x + 4.0f, m.ground + 1.0f, 0.0f}, 0, false, false);
    mine->SetFuseSeconds(5.0f);
    // The first detection pass runs in the tick that arms it.
    for (int i = 0; i < 151 && mine->GetState() == MineRound::kStateArming; ++i) m.Tick();
    EXPECT_EQ(mine->GetState(), simulated ? MineRound::kStateTicking : MineRound::kStateArmed) << simulated;
  }
}

// A Vunk that touches a mine sets it off: the real mine after its arm sound, a test shot's mine
// (which plays no sound) at once, so that the computer's test of a mine dropped beside a Vunk
// shows the blast the real drop makes; the test's blast reaches the Vunk. Touched as it still rolls,
// either gives its moving activity back when it ends.
TEST_F(MatchWorld, AVunksTouchSetsOffARealMineAfterItsArmSoundAndATestMineAtOnce) {
  for (const bool simulated : {false, true}) {
    SCOPED_TRACE(simulated);
    TearDown();
    SetUp();
    Match& m = M();
    m.common.LoadGameOptions();
    MineRound* mine = dynamic_cast<MineRound*>(m.weapons->TakeMine());
    ASSERT_NE(mine, nullptr);
    ShotTestRecord record;
    if (simulated) mine->SetFlags(mine->GetFlags() | Round::kSimulated);
    const XVector3 at = m.heavy->GetPosition();
    mine->ResetRound(m.Now(), XVector3{at.x + 1.0f, at.y, 0.0f}, 0, false, false);
    if (simulated) mine->SetTestShotRecord(&record);
    mine->SetFuseSeconds(5.0f);
    m.Tick();
    ASSERT_EQ(mine->GetState(), MineRound::kStateArming);
    // Touched as it still rolls: its moving activity must go with it.
    mine->SetAtRest(false);
    mine->SetVelocity(5.0f, 0.0f, 0.0f);
    m.heavy->OnCollision(mine, XVector3{0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(mine->IsBlowUpPending());
    int ticks = 0;
    for (; ticks < 100 && mine->IsActive(); ++ticks) m.Tick();
    EXPECT_FALSE(mine->IsActive());
    EXPECT_EQ(mine->GetMovingActivity(), ActivityMan::kNoActivity);
    if (simulated) {
      EXPECT_LE(ticks, 1);
      EXPECT_EQ(m.explosions->GetLiveCount(), 0u);  // a test's blast is only recorded
      const auto hit = std::find(std::begin(record.hits), std::end(record.hits), m.heavy);
      ASSERT_NE(hit, std::end(record.hits));
      EXPECT_GT(record.damages[hit - std::begin(record.hits)], 0.0f);
    } else {
      EXPECT_GT(ticks, 1);  // the arm sound first
      EXPECT_EQ(m.explosions->GetLiveCount(), 1u);
    }
  }
}

TEST_F(MatchWorld, AMineThatNeverRestsBlowsUpAfter901Ticks) {
  Match& m = M();
  MineRound* mine = Lay(m, 30.0f, m.ground + 1.0f);  // out of both Vunks' reach
  // Rocked to and fro, it never comes to rest.
  const auto rock = [&](uint32_t tick) {
    mine->SetAtRest(false);
    mine->SetVelocity(tick % 2 ? 20.0f : -20.0f, 5.0f, 0.0f);
  };
  for (uint32_t tick = 1; tick <= 900; ++tick) {
    rock(tick);
    m.Tick();
    ASSERT_TRUE(mine->IsActive()) << tick;
  }
  EXPECT_EQ(mine->GetMovingTicks(), 900u);
  EXPECT_NE(mine->GetMovingActivity(), ActivityMan::kNoActivity);  // the turn waits for it
  rock(901);
  m.Tick();
  EXPECT_FALSE(mine->IsActive());
  EXPECT_EQ(m.explosions->GetLiveCount(), 1u);
  // Blown up while it moves, it gives the moving activity back: the turn does not wait for ever.
  EXPECT_EQ(mine->GetMovingActivity(), ActivityMan::kNoActivity);
  for (uint32_t i = 0; i < m.activities->GetPendingCount(); ++i)
    EXPECT_NE(m.activities->GetActivity(i).owner, static_cast<int32_t>(mine->m_EntityId.id)) << i;
}

TEST_F(MatchWorld, AMineThatSinksWhileTickingFinishesWithoutExploding) {
  Match& m = M();
  MineRound* mine = Lay(m, m.soldier->GetPosition().x + 4.0f, m.ground + 1.0f);
  mine->SetFuseSeconds(2.0f);
  for (int i = 0; i < 200 && mine->GetState() != MineRound::kStateTicking; ++i) m.Tick();
    ASSERT_EQ(mine->GetState(), MineRound::kStateTicking);
  m.water->SetWaterLevel(m.ground + 10.0f);
  m.water->SetTargetLevel(m.ground + 10.0f);
  for (int i = 0; i < 150 && mine->IsActive(); ++i) m.Tick();
  EXPECT_TRUE(mine->HasFlag(Round::kWaterHit));
  EXPECT_FALSE(mine->IsActive());
  EXPECT_EQ(mine->GetState(), MineRound::kStateIdle);
  EXPECT_EQ(m.explosions->GetLiveCount(), 0u);
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, AMineAtRestTiltsToTheGroundInSteps) {
  Match& m = M();
  // Ground 4 pixels higher right of column 100 than left of it.
  m.Block(100, 256, 96);
  const float left = m.ground, right = m.Land().GetPixelToLandY(96);
  const float x = m.Land().GetPixelToLandX(100);
  MineRound* mine = Lay(m, x, right + 0.2f);
  ASSERT_FLOAT_EQ(mine->GetCollisionRecord()->radius, 1.0f);
  mine->SetVelocity(0.0f, 0.0f, 0.0f);
  mine->SetAtRest(true);
  const float g = std::atan((right - left) / 2.0f);
  ASSERT_GT(g, 4.0f * MineRound::kTiltStep);
  ASSERT_LT(g, 5.0f * MineRound::kTiltStep);
  for (int k = 1; k <= 4; ++k) {
    m.Tick();
    EXPECT_NEAR(mine->GetRotation().z, k * MineRound::kTiltStep, 1e-5f) << k;
    EXPECT_TRUE(mine->IsSettling());
  }
  m.Tick();
  EXPECT_NEAR(mine->GetRotation().z, g, 1e-6f);
  EXPECT_FALSE(mine->IsSettling());
  EXPECT_TRUE(mine->IsAtRest());  // the tilt never wakes it
}

TEST_F(MatchWorld, ADroppedMineSlidesClearOfTheLandButNeverForEver) {
  struct Case {
    float dx;      // the Vunk's offset from the mine
    bool slides;   // a clear spot lies that way
  };
  for (const Case c : {Case{20.0f, true}, Case{0.0f, false}}) {
    TearDown();
    SetUp();
    Match& m = M();
    m.logic.SetMainState(BaseTurnLogic::kStateWeaponFired);
    m.Block(40, 60, 60);  // a block of land to drop the mine into
    const float x = m.Land().GetPixelToLandX(50), y = m.Land().GetPixelToLandY(80);
    m.soldier->SetPosition(true, x + c.dx, c.dx == 0.0f ? y + 30.0f : y);
    m.vunks->SetCurrentVunk(0);
    MineRound* mine = Lay(m, x, y);
    if (c.slides) {
      EXPECT_GT(mine->GetPosition().x, x);
      EXPECT_TRUE(m.Land().IsAreaClear(mine->GetPosition().x, y, 1.0f, 1.0f));
    } else {
      EXPECT_FLOAT_EQ(mine->GetPosition().x, x);  // straight below the Vunk it stays
    }
  }
}

// A dropped mine passes through the Vunk that laid it (the current Vunk) until it has been clear of
// it on two ticks: stepping off it does not set it off; another Vunk, or the layer once clear, does.
TEST_F(MatchWorld, ADroppedMineIsNotSetOffByItsLayerSteppingOffIt) {
  struct Case {
    bool ignoreFirer;  // launched as a dropped mine is
    bool byLayer;      // the current Vunk touches it, else the other one
    bool clearFirst;   // the layer was clear of it for a few ticks before
    bool triggers;
  };
  for (const Case c : {Case{true, true, false, false}, Case{true, false, false, true},
                       Case{false, true, false, true}, Case{true, true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.ignoreFirer << c.byLayer << c.clearFirst);
    TearDown();
    SetUp();
    Match& m = M();
    m.vunks->SetCurrentVunk(0);
    m.common.LoadGameOptions();
    const XVector3 feet = m.soldier->GetPosition();
    MineRound* mine = dynamic_cast<MineRound*>(m.weapons->TakeMine());
    ASSERT_NE(mine, nullptr);
    mine->ResetRound(m.Now(), feet, 0, c.ignoreFirer, false);
    if (c.clearFirst) {
      m.soldier->SetPosition(true, feet.x + 40.0f, feet.y);
      m.Tick(3);
      m.soldier->SetPosition(true, feet.x, feet.y);
    }
    Vunk* toucher = c.byLayer ? m.soldier : m.heavy;
    toucher->OnCollision(mine, XVector3{0.0f, 0.0f, 0.0f});
    EXPECT_EQ(mine->IsBlowUpPending(), c.triggers);
  }
}

TEST_F(MatchWorld, ADroppedMineInARandomFuseSchemeDrawsZeroToThreeSeconds) {
  Match& m = M();
  m.scheme->SetMineDetonateTime(0xFFFFFFFFu);  // -1: random
  m.logic.SetMainState(BaseTurnLogic::kStateWeaponFired);
  DrawTrace trace;
  MineRound* mine = Lay(m, 30.0f, m.ground + 1.0f);
  ASSERT_EQ(trace.Count("MineRound::ResetRound -- fFuseTime"), 1u);
  EXPECT_EQ(mine->GetFuseSeconds(), static_cast<float>(trace.Values().back() & 3u));
  // A fixed scheme fuse is read again at every launch, so a recycled mine takes no old fuse.
  m.scheme->SetMineDetonateTime(4);
  mine->SetFuseSeconds(1.0f);
  mine->ResetRound(m.Now(), XVector3{30.0f, m.ground + 1.0f, 0.0f}, 0, false, false);
  EXPECT_EQ(mine->GetFuseSeconds(), 4.0f);
}

TEST_F(MatchWorld, MinesAtRestWakeWhenTheirRecordsReachThePoint) {
  Match& m = M();
  MineRound* mine = Lay(m, 30.0f, m.ground + 1.0f);
  m.Tick(30);
  ASSERT_TRUE(mine->IsAtRest());
  const XVector3 centre = mine->GetPosition();
  // The record's radius (1) and the given radius together, equality included.
  m.weapons->WakeMinesNear(XVector3{centre.x + 3.5f, centre.y, 0.0f}, 2.0f);
  EXPECT_TRUE(mine->IsAtRest());
  m.weapons->WakeMinesNear(XVector3{centre.x + 3.0f, centre.y, 0.0f}, 2.0f);
  EXPECT_FALSE(mine->IsAtRest());
}

TEST_F(MatchWorld, TheMineBlockIs221BytesAndABadStateIsRefused) {
  Match& m = M();
  MineRound* mine = Lay(m, 30.0f, m.ground + 1.0f);
  mine->SetFuseSeconds(2.5f);
  std::vector<uint8_t> block(mine->GetDataSize());
  ASSERT_EQ(block.size(), 221u);
  ASSERT_EQ(mine->SnapshotTo(block.data()), 221u);
  EXPECT_EQ(block[0], MineRound::kStateArming);
  EXPECT_EQ(block[6], 0xFAu);  // padding carries the task fill
  float fuse = 0.0f;
  std::memcpy(&fuse, &block[28], 4);
  EXPECT_EQ(fuse, 2.5f);
  MineRound* other = dynamic_cast<MineRound*>(m.weapons->GetMine(5));
  std::vector<uint8_t> bad = block;
  bad[0] = 5;
  EXPECT_EQ(other->RestoreFrom(bad.data()), 0u);
  EXPECT_EQ(other->GetState(), MineRound::kStateIdle);
  EXPECT_FALSE(other->SetState(5));
  EXPECT_EQ(other->RestoreFrom(block.data()), 221u);
  EXPECT_EQ(other->GetFuseSeconds(), 2.5f);
  EXPECT_EQ(other->GetState(), MineRound::kStateArming);
}

}  // namespace
