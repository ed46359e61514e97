// The Armageddon meteor shower in the headless match: the launch times and draws, the meteors'
// angle and speed with and without low gravity, the shower waiting for a free meteor, its
// activity and its end, a shower restored from a snapshot, and the activities of the shower
// and the strike plane when the activity list is full.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "TickSnapshots.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/StrikePlane.h"
#include "VunksVUD/World/BaseSound.h"
#include "XMath/XMath.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;
using MatchTest::RestoreAtTick;
using MatchTest::SnapshotAtTick;

// These texts pick the shower's two draws per launch out of everything the trace recorded. They
// must match the engine's tags character for character, or the count of 40 below fails.
constexpr const char* kPositionDraw = "WeaponMan::UpdateArmageddon -- vPosition.x";
constexpr const char* kSoundDraw = "WeaponMan::UpdateArmageddon -- fSoundFactor";

class LowGravityCard : public BaseCard {
 public:
  // Halves whatever gravity it is handed and returns true to report the change.
  bool ApplyGravityMod(float& gravity) override {
    gravity *= 0.5f;
    return true;
  }
  // Accepts every team, so the effect doesn't depend on whose turn it is.
  bool IsTeamModReceiver(int32_t) override { return true; }
};

// Ticks until the shower is over, noting the game time of every launch.
std::vector<uint32_t> LaunchTimes(Match& m, uint32_t ticks) {
  std::vector<uint32_t> times;
  // A launch is recognised by the drop in meteors left, so this count must be read before the
  // first tick.
  int32_t left = m.weapons->GetMeteorsLeft();
  for (uint32_t i = 0; i < ticks && m.weapons->IsArmageddonRunning(); ++i) {
    m.Tick();
    // Runs after the tick and before the next running check, so the last launch is noted although
    // it ends the shower. Two launches in one tick would give the same time twice.
    for (; left > m.weapons->GetMeteorsLeft(); --left) times.push_back(m.Now());
  }
  return times;
}

TEST_F(MatchWorld, TwentyMeteorsFallFromTwoSecondsAfterTheFiringSevenHundredMillisecondsApart) {
  Match& m = M();
  DrawTrace trace;
  const uint32_t t = m.Now();
  m.weapons->StartArmageddon(t);
  EXPECT_TRUE(m.weapons->IsArmageddonRunning());
  EXPECT_EQ(m.PendingActivities(), 1u);
  EXPECT_EQ(m.activities->GetActivity(0).type, ActivityMan::kTypeGlobal);
  // A tick is 20 ms, so 2000 ticks cover 40 seconds, well past the last launch at 15.3 seconds.
  const std::vector<uint32_t> times = LaunchTimes(m, 2000);
  ASSERT_EQ(times.size(), 20u);
  // Launch k falls at t + 2000 + 700 * k: the first at t + 2000, the last (k = 19) at t + 2000 +
  // 13300 = t + 15300. One late launch would shift all that follow.
  for (size_t k = 0; k < times.size(); ++k) EXPECT_EQ(times[k], t + 2000 + 700 * k) << k;
  EXPECT_EQ(times.back(), t + 15300);
  EXPECT_FALSE(m.weapons->IsArmageddonRunning());
  EXPECT_EQ(m.weapons->GetArmageddonActivity(), ActivityMan::kNoActivity);
  // Each launch draws the start, then the sound.
  std::vector<std::string> draws;
  for (const std::string& tag : trace.Tags())
    if (tag == kPositionDraw || tag == kSoundDraw) draws.push_back(tag);
  ASSERT_EQ(draws.size(), 40u);
  for (size_t k = 0; k < draws.size(); ++k) EXPECT_EQ(draws[k], k % 2 == 0 ? kPositionDraw : kSoundDraw) << k;
  // Every meteor bursts and goes back to the pool; the held weapon waits for none.
  for (int i = 0; i < 1500 && m.weapons->IsAnyMeteorActive(); ++i) m.Tick();
  EXPECT_FALSE(m.weapons->IsAnyMeteorActive());
  EXPECT_EQ(m.HeldWeapon().GetRoundsOut(), 0);
}

TEST(ArmageddonTest, MeteorsFallAtTwentyDegreesOrTenInLowGravityAndFromTheMiddleRightwards) {
  struct Case {
    bool low;
    float angle, speed;
  };
  const float w = 300.0f;
  // The angles are 20 and 10 degrees in radians, measured from straight down. Normal gravity gives
  // about 68.4 sideways and 187.9 down, low gravity about 52.1 and 295.4.
  for (const Case c : {Case{false, 0.34906584f, 200.0f}, Case{true, 0.17453292f, 300.0f}}) {
    float s = 0.0f, co = 0.0f;
    XMath::SinCos(s, co, c.angle);
    // The two middle values pin the boundary for a width of 300: a start at exactly 150 still
    // falls to the right, the next float above it falls to the left.
    for (const float x : {0.0f, w * 0.5f, std::nextafter(w * 0.5f, w), w}) {
      const XVector3 v = WeaponMan::GetMeteorVelocity(x, w, c.low);
      EXPECT_FLOAT_EQ(v.x, x > w * 0.5f ? -s * c.speed : s * c.speed) << x;
      EXPECT_FLOAT_EQ(v.y, -co * c.speed);
      EXPECT_EQ(v.z, 0.0f);
    }
  }
}

TEST_F(MatchWorld, ALowGravityCardMakesTheMeteorsFallSteeperAndFaster) {
  for (const bool low : {false, true}) {
    // Each pass has its own match, so the card of the second can't affect the first.
    Match m;
    LowGravityCard card;
    if (low) m.cards.PlayObject(card, kCardLowGravity, 0);
    ASSERT_EQ(m.collisions->IsGravityReduced(), low);
    m.weapons->StartArmageddon(m.Now());
    while (m.weapons->GetMeteorsLeft() == 20) m.Tick();
    // The cursor is the pool index of the latest launch, here the first meteor.
    const Round* meteor = m.weapons->GetMeteor(static_cast<uint32_t>(m.weapons->GetMeteorCursor()));
    ASSERT_TRUE(meteor->IsActive());
    const float w = m.Land().GetWorldWidth();
    // The start is drawn at random, so the expected direction has to be worked out from where this
    // meteor really began.
    const XVector3 expected = WeaponMan::GetMeteorVelocity(meteor->GetLaunchPosition().x, w, low);
    // The meteor's own step of this tick followed its launch: gravity pulled it a little.
    EXPECT_NEAR(meteor->GetVelocity().x, expected.x, 0.5f) << low;
    EXPECT_NEAR(meteor->GetVelocity().y, expected.y, 4.5f) << low;
    EXPECT_LT(meteor->GetVelocity().y, expected.y) << low;
    EXPECT_FLOAT_EQ(meteor->GetLaunchPosition().y, m.landMan->GetLandscapeTop() + 100.0f);
    m.weapons->StopArmageddon();
  }
}

TEST_F(MatchWorld, WithEveryMeteorBusyTheShowerWaitsWithItsMeteorsLeft) {
  Match& m = M();
  for (uint32_t i = 0; i < WeaponMan::kMeteorPool.count; ++i) {
    Round* r = m.weapons->GetMeteor(i);
    r->ResetRound(m.Now(), XVector3{10.0f + 5.0f * i, m.ground + 200.0f, 0.0f}, 0, false, false);
    // Without gravity the meteors stay up. Otherwise one could land, burst and free its place
    // before the wait is over.
    r->m_GravityFactor = 0.0f;
  }
  const uint32_t t = m.Now();
  m.weapons->StartArmageddon(t);
  while (m.Now() < t + 3000) m.Tick();
  EXPECT_EQ(m.weapons->GetMeteorsLeft(), 20);
  EXPECT_TRUE(m.weapons->IsArmageddonRunning());
  // Frees a single known place, so the next tick can launch only into index 7.
  m.weapons->GetMeteor(7)->Finish();
  m.Tick();
  EXPECT_EQ(m.weapons->GetMeteorsLeft(), 19);
  EXPECT_EQ(m.weapons->GetMeteorCursor(), 7);
  // The interval counts from the actual launch, not from the missed schedule. Due at t + 2000 but
  // launched at t + 3020, the shower goes on at t + 3720 and doesn't catch up in a burst.
  EXPECT_EQ(m.weapons->GetNextMeteorTime(), m.Now() + 700);
  EXPECT_TRUE(m.weapons->IsAnyMeteorActive());
}

TEST_F(MatchWorld, StoppingAShowerEndsItAtOnceAndASecondStopRemovesNothing) {
  Match& m = M();
  m.weapons->StartArmageddon(m.Now());
  // 150 ticks are 3000 ms: launches at 2000 and 2700 leave 18 meteors, so the stop comes in
  // mid-shower.
  LaunchTimes(m, 150);
  ASSERT_LT(m.weapons->GetMeteorsLeft(), 20);
  ASSERT_GT(m.weapons->GetMeteorsLeft(), 0);
  const uint32_t pending = m.PendingActivities();
  m.weapons->StopArmageddon();
  EXPECT_FALSE(m.weapons->IsArmageddonRunning());
  EXPECT_EQ(m.weapons->GetMeteorsLeft(), 0);
  EXPECT_EQ(m.weapons->GetNextMeteorTime(), 0u);
  EXPECT_FALSE(m.weapons->GetArmageddonSound()->IsPlaying());
  // Exactly one activity goes, the shower's own. The second stop must not take one that belongs to
  // something else.
  EXPECT_EQ(m.PendingActivities(), pending - 1);
  m.weapons->StopArmageddon();
  EXPECT_EQ(m.PendingActivities(), pending - 1);
}

TEST_F(MatchWorld, AShowerRestoredFromASnapshotGoesOnWithItsMeteorsLeft) {
  Match& m = M();
  m.weapons->StartArmageddon(m.Now());
  // After 4000 ms three meteors have gone and the next is due at 4100, which keeps the snapshot's
  // tick free of launches.
  LaunchTimes(m, 200);
  const int32_t left = m.weapons->GetMeteorsLeft();
  ASSERT_GT(left, 0);
  ASSERT_LT(left, 20);
  const std::vector<uint8_t> snapshot = SnapshotAtTick(m);
  ASSERT_EQ(m.weapons->GetMeteorsLeft(), left);  // no launch on that tick
  // The shower is run to its end first, so the restore has to revive a finished one.
  LaunchTimes(m, 2000);
  ASSERT_FALSE(m.weapons->IsArmageddonRunning());
  RestoreAtTick(m, snapshot);
  EXPECT_TRUE(m.weapons->IsArmageddonRunning());
  EXPECT_EQ(m.weapons->GetMeteorsLeft(), left);
  EXPECT_EQ(LaunchTimes(m, 2000).size(), static_cast<size_t>(left));
}

TEST_F(MatchWorld, AShowerAndAPlaneRefusedTheirActivitiesHoldTheTurnAndLeaveTheManagerIdle) {
  Match& m = M();
  std::vector<int32_t> held;
  for (uint32_t i = 0; i < ActivityMan::kMaxActivities; ++i)
    held.push_back(m.activities->AddActivity("test", ActivityMan::kTypeGlobal, nullptr));
  m.weapons->StartArmageddon(m.Now());
  EXPECT_EQ(m.weapons->GetArmageddonActivity(), ActivityMan::kRefusedActivity);
  StrikePlane* plane = m.weapons->GetStrikePlane();
  plane->Start(XVector3{100.0f, 40.0f, 0.0f}, StrikePlane::kFlyingRight);
  EXPECT_EQ(plane->GetActivityId(), ActivityMan::kRefusedActivity);
  // Refused activities are still counted on top of the full list, which keeps the turn from ending
  // under a running shower or a flying plane.
  EXPECT_EQ(m.PendingActivities(), ActivityMan::kMaxActivities + 2);
  for (const int32_t id : held) m.activities->RemoveActivity(id);
  EXPECT_EQ(m.PendingActivities(), 2u);  // the turn still waits for both
  m.weapons->StopArmageddon();
  EXPECT_EQ(m.PendingActivities(), 1u);
  // A refused activity has no list entry of its own, only its share of the count. A second stop
  // that lowered the count again would take away the plane's share.
  m.weapons->StopArmageddon();
  EXPECT_EQ(m.PendingActivities(), 1u);
  for (int i = 0; i < 400 && plane->IsFlying(); ++i) m.Tick();
  EXPECT_FALSE(plane->IsFlying());
  EXPECT_EQ(m.PendingActivities(), 0u);
}

}  // namespace
