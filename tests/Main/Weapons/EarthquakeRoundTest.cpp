// The earthquake round in the headless match: its shakes and the activity it renews every
// tick (also while the activity list is full), the camera's zoom it keeps, and a quake carried
// on from a snapshot, into the same match and into a fresh one.
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "TickSnapshots.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Weapons/EarthquakeRound.h"
#include "VunksVUD/World/Camera.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

// The type of a pending activity (0 when it is not pending).
uint32_t TypeOf(const Match& m, int32_t id) {
  for (uint32_t i = 0; i < m.activities->GetActivityCount(); ++i)
    if (static_cast<int32_t>(m.activities->GetActivity(i).id) == id) return m.activities->GetActivity(i).type;
  return 0;
}

EarthquakeRound* Quake(Match& m) { return dynamic_cast<EarthquakeRound*>(m.weapons->TakeRoundForWeapon(kWeaponEarthquake)); }

TEST_F(MatchWorld, AQuakeShakesEveryTickForFiveSecondsHoldingTheTurnAndTheWidestView) {
  Match& m = M();
  Camera* camera = m.cameras->GetCamera();
  ASSERT_NE(camera, nullptr);
  camera->SetZoomLevel(1);
  camera->TrackMainTarget(true);
  EarthquakeRound* quake = Quake(m);
  ASSERT_NE(quake, nullptr);
  const uint32_t launch = m.Now();
  quake->ResetRound(launch, XVector3{30.0f, m.ground + 5.0f, 0.0f}, 0, false, false);
  EXPECT_EQ(quake->GetQuakeEnd(), launch + 5000u);
  EXPECT_EQ(camera->GetZoomLevel(), 2u);
  EXPECT_EQ(camera->GetFlags() & Camera::kFlagTrackMain, 0u);

  // The Vunks are thrown on the first shake and again whenever they have come to rest.
  uint32_t ticks = 0;
  int32_t lastActivity = ActivityMan::kNoActivity;
  while (quake->IsActive() && ticks < 400) {
    m.Tick();
    ++ticks;
    if (!quake->IsActive()) break;
    ASSERT_TRUE(quake->IsQuaking());
    // A type-1 activity of its own, without owner, every tick.
    lastActivity = quake->GetQuakeActivity();
    ASSERT_GE(lastActivity, 0);
    EXPECT_EQ(TypeOf(m, lastActivity), ActivityMan::kTypeGlobal);
  }
  EXPECT_EQ(ticks, 250u);
  EXPECT_EQ(m.Now(), launch + 5000u);
  EXPECT_FALSE(quake->IsQuaking());
  EXPECT_EQ(quake->GetQuakeActivity(), ActivityMan::kNoActivity);
  EXPECT_EQ(camera->GetZoomLevel(), 1u);  // the level it had, not a fixed one
  EXPECT_NE(camera->GetFlags() & Camera::kFlagTrackMain, 0u);
  // The Vunks thrown by the last shakes hold theirs until they land.
  for (int i = 0; i < 500 && m.PendingActivities() > 0; ++i) m.Tick();
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, AQuakeWhoseActivitiesAreRefusedForAWhileGivesBackExactlyWhatItWasGiven) {
  Match& m = M();
  // Nothing else is shaken: the count is the quake's alone.
  m.soldier->RemoveFromPlay();
  m.heavy->RemoveFromPlay();
  // The list is full when the quake starts: its own activities and the round's are refused.
  std::vector<int32_t> fillers;
  while (m.PendingActivities() < ActivityMan::kMaxActivities)
    fillers.push_back(m.activities->AddActivity("filler", ActivityMan::kTypeGlobal, nullptr));
  EarthquakeRound* quake = Quake(m);
  quake->ResetRound(m.Now(), XVector3{30.0f, m.ground + 5.0f, 0.0f}, 0, false, false);
  for (int i = 0; i < 10; ++i) {
    m.Tick();
    EXPECT_EQ(quake->GetQuakeActivity(), ActivityMan::kRefusedActivity);
    EXPECT_EQ(m.PendingActivities(), ActivityMan::kMaxActivities + 2);
  }
  for (const int32_t id : fillers) m.activities->RemoveActivity(id);
  m.Tick();
  EXPECT_GE(quake->GetQuakeActivity(), 0);  // room again: a tracked one
  while (quake->IsActive()) m.Tick();
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, AQuakeRestoredFromASnapshotGoesOnToItsEnd) {
  std::vector<uint8_t> bytes;
  uint32_t end = 0;
  {
    Match m;
    m.cameras->GetCamera()->SetZoomLevel(0);
    EarthquakeRound* quake = Quake(m);
    quake->ResetRound(m.Now(), XVector3{30.0f, m.ground + 5.0f, 0.0f}, 0, false, false);
    end = quake->GetQuakeEnd();
    m.Tick(100);
    bytes = MatchTest::SnapshotAtTick(m);
    // Into the same match: the saved level is still there.
    m.Tick(20);
    MatchTest::RestoreAtTick(m, bytes);
    ASSERT_TRUE(quake->IsQuaking());
    while (quake->IsActive()) m.Tick();
    EXPECT_EQ(m.Now(), end);
    EXPECT_EQ(m.cameras->GetCamera()->GetZoomLevel(), 0u);
  }
  // Into a fresh match: the quake ends on time with the camera's level as the snapshot left it.
  Match fresh;
  MatchTest::RestoreAtTick(fresh, bytes);
  const EarthquakeRound* quake = dynamic_cast<const EarthquakeRound*>(fresh.weapons->GetPoolEntity(WeaponMan::kEarthquake));
  ASSERT_TRUE(quake->IsQuaking());
  EXPECT_EQ(quake->GetQuakeEnd(), end);
  while (quake->IsActive() && fresh.Now() < end + 100) fresh.Tick();
  EXPECT_EQ(fresh.Now(), end);
  EXPECT_EQ(fresh.cameras->GetCamera()->GetZoomLevel(), 2u);
}

}  // namespace
