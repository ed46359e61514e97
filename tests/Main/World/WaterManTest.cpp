// The water manager in the headless match: the rise along its smoothstep under one activity,
// a rise from a partly risen level, the halt once the match is decided, the splash pool, the
// snapshot block, and the backdrop that builds the water.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseWater.h"
#include "VunksVUD/World/BubbleMan.h"
#include "VunksVUD/World/PCLava.h"
#include "VunksVUD/World/PCWater.h"
#include "Xrm/XMeshInstance.h"

namespace {

using MatchTest::MatchWorld;

class WaterManTest : public MatchWorld {
 protected:
  // The fixture's water replaced by a new one made for the theme, as the backdrop makes it.
  WaterMan& FreshWater(const char* theme = "Island") {
    // The theme is set before the new manager exists, so it is there whether it is read at
    // creation or at a splash. The old water leaves the tree before the new one is made, and
    // GetInstance must then answer with the new one.
    M().game->SetThemeName(XString(theme));
    M().tasks->RemoveChild(M().root.Get(), M().water.Get());
    M().water = static_cast<WaterMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_WaterMan, "WaterMan", "Test"));
    EXPECT_EQ(WaterMan::GetInstance(), M().water.Get());
    return *M().water;
  }
  // The level a rise from start by amount reaches after n ticks, by the smoothstep.
  static float Expected(float start, float amount, uint32_t n) {
    // Progress grows by 20 / |amount| x 0.02 a tick, so a rise of 10 adds 0.04 and a fall of 4
    // adds 0.1. The steps are summed in a loop, not multiplied by n, to gather the same float
    // rounding as a level moved tick by tick.
    float t = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
      t += static_cast<float>((20.0 / std::fabs(static_cast<double>(amount))) * static_cast<double>(0.02f));
      t = std::min(1.0f, t);
    }
    // With a start of 45 and an amount of 10, five ticks give t = 0.2, the curve gives 0.12 -
    // 0.016 = 0.104 and the level is 46.04. At t = 1 the curve is 1, so the level ends at start +
    // amount.
    return (3.0f * t * t - 2.0f * t * t * t) * amount + start;
  }
  // Lists the direct children in sibling order, which the tests below rely on when they index the
  // result.
  std::vector<TaskObject*> Children(TaskObject* task) {
    std::vector<TaskObject*> out;
    for (TaskObject* c = task->GetFirstChild(); c; c = c->GetNextSibling()) out.push_back(c);
    return out;
  }
};

TEST_F(WaterManTest, ARiseFollowsItsSmoothstepUnderOneActivityAndEndsOnTheTarget) {
  WaterMan& water = FreshWater();
  EXPECT_FLOAT_EQ(water.GetWaterLevel(), 45.0f);
  EXPECT_TRUE(water.IsActive());
  // Children in order: the surface, the bubbles with their eight sources, ten splash meshes.
  const std::vector<TaskObject*> children = Children(&water);
  ASSERT_EQ(children.size(), 12u);
  EXPECT_EQ(children[0]->GetClass(), PCWater::StaticClass());
  EXPECT_EQ(children[1]->GetClass(), BubbleMan::StaticClass());
  EXPECT_EQ(BubbleMan::GetInstance()->GetSourceCount(), 8u);
  for (uint32_t i = 0; i < 8; ++i) {
    const BubbleMan::Source& s = BubbleMan::GetInstance()->GetSource(i);
    EXPECT_TRUE(s.x >= 0.0f && s.x <= 840.0f && s.y == 0.0f);
    EXPECT_TRUE(s.longest > s.shortest);
  }

  // Counts are compared with this starting value, so activities the match already holds do not
  // matter.
  const uint32_t activitiesBefore = M().PendingActivities();
  water.RaiseWater(1, 10.0f);
  EXPECT_EQ(M().PendingActivities(), activitiesBefore + 1);
  EXPECT_EQ(M().TakeSounds().back(), "Misc/PlayingCardFlood");
  // 10 units take 10 / 0.4 = 25 ticks.
  for (uint32_t n = 1; n < 25; ++n) {
    M().Tick();
    // The loop ends at tick 24, where t is about 0.96 and the activity is still held. Tick 25 is
    // checked apart because it must land on exactly 55 and give the activity back.
    EXPECT_FLOAT_EQ(water.GetWaterLevel(), Expected(45.0f, 10.0f, n)) << n;
    EXPECT_EQ(M().PendingActivities(), activitiesBefore + 1) << n;
  }
  M().Tick();
  EXPECT_EQ(water.GetWaterLevel(), 55.0f);
  EXPECT_EQ(water.GetRiseActivity(), ActivityMan::kNoActivity);
  EXPECT_EQ(M().PendingActivities(), activitiesBefore);
  // The surface's body follows the level.
  EXPECT_EQ(BaseWater::GetInstance()->GetBody().GetCoords()[10].y, 55.0f);
  // Lowering works the same way.
  water.RaiseWater(1, -4.0f);
  // The step uses the size of the amount without its sign: 0.4 / 4 = 0.1 a tick, so ten ticks take
  // the level from 55 down to 51.
  M().Tick(10);
  EXPECT_EQ(water.GetWaterLevel(), 51.0f);
}

TEST_F(WaterManTest, AFullActivityTableGivesTheRiseNoActivityAndItRunsAllTheSame) {
  WaterMan& water = FreshWater();
  while (M().activities->GetPendingCount() < ActivityMan::kMaxActivities) M().activities->AddActivity("Fill", 1, nullptr);
  // Taken after the table is full, so the later differences come from the rise alone.
  const uint32_t before = M().PendingActivities();
  water.RaiseWater(4, 2.0f);
  EXPECT_EQ(water.GetRiseActivity(), ActivityMan::kRefusedActivity);
  EXPECT_EQ(M().PendingActivities(), before + 1);  // a refused activity still keeps the turn
  // A rise of 2 gains 0.2 a tick and is done in five. The pending count must then drop again
  // although the rise never had a place in the table.
  M().Tick(5);
  EXPECT_EQ(water.GetWaterLevel(), 47.0f);
  EXPECT_EQ(M().PendingActivities(), before);
}

TEST_F(WaterManTest, ASecondRiseStartsFromThePartlyRisenLevel) {
  WaterMan& water = FreshWater();
  water.RaiseWater(1, 10.0f);
  M().Tick(10);
  // After ten ticks t is 0.4 and the curve 0.352, so the level is about 48.52.
  const float partly = water.GetWaterLevel();
  EXPECT_GT(partly, 45.0f);
  EXPECT_LT(partly, 55.0f);
  // The unfinished part of the first rise is dropped, not added: the new target is about 58.52,
  // not 65. Progress starts again from zero, so the full 25 ticks are needed.
  water.RaiseWater(1, 10.0f);
  EXPECT_EQ(water.GetRiseStartLevel(), partly);
  EXPECT_EQ(water.GetRiseProgress(), 0.0f);
  EXPECT_EQ(water.GetTargetLevel(), partly + 10.0f);
  M().Tick(25);
  EXPECT_EQ(water.GetWaterLevel(), partly + 10.0f);
}

TEST_F(WaterManTest, ADecidedMatchStopsTheRiseExceptAfterTheTurnsCards) {
  struct Case {
    uint32_t state;
    bool halts;
  };
  for (const Case c : {Case{4, true}, Case{13, false}}) {
    // Each case needs a match of its own, since the one before ends with the Heavy at zero health.
    // The last match built here is taken down by gtest's own TearDown.
    TearDown();
    SetUp();
    WaterMan& water = FreshWater();
    M().logic.SetMainState(c.state);
    water.RaiseWater(1, 10.0f);
    M().Tick(3);
    const float reached = water.GetWaterLevel();
    M().heavy->m_Health = 0;  // one team left
    const uint32_t before = M().PendingActivities();
    M().Tick();
    if (c.halts) {
      // The halting tick must not move the water at all, so the level is compared exactly. The
      // target is pulled back to the level, which leaves no distance to rise.
      EXPECT_EQ(water.GetWaterLevel(), reached) << c.state;
      EXPECT_EQ(water.GetTargetLevel(), reached);
      EXPECT_EQ(water.GetRiseActivity(), ActivityMan::kNoActivity);
      EXPECT_EQ(M().PendingActivities(), before - 1);
      // Every later tick halts again and leaves the activity counts alone.
      const uint32_t idle = M().PendingActivities();
      // An unrelated activity is added after the halt. If a later tick gave back an activity
      // again, the count would fall below idle + 1.
      M().activities->AddActivity("Other", 1, nullptr);
      M().Tick(3);
      EXPECT_EQ(M().PendingActivities(), idle + 1);
    } else {
      EXPECT_GT(water.GetWaterLevel(), reached) << c.state;
      // With the 4 ticks already run this makes 34, more than the 25 that the rise needs.
      M().Tick(30);
      EXPECT_EQ(water.GetWaterLevel(), 55.0f);
    }
  }
}

TEST_F(WaterManTest, SplashesTakeTheFirstFreeMeshOfTenAtTheThemesHeight) {
  struct Case {
    const char* theme;
    float above;
  };
  for (const Case c : {Case{"Island", 3.0f}, Case{"Medieval", 5.5f}}) {
    TearDown();
    SetUp();
    WaterMan& water = FreshWater(c.theme);
    // The splashes get x from 10 to 20, so finding 10 in the first mesh shows that the pool is
    // filled in order. The height comes from the water level plus the theme's own: 45 + 3 = 48 for
    // Island, 50.5 for Medieval.
    for (uint32_t i = 0; i < 11; ++i) water.AddSplash(XVector3{10.0f + static_cast<float>(i), 0.0f, 2.0f});
    EXPECT_EQ(water.GetSplashCount(), 10u);  // the eleventh is dropped
    EXPECT_TRUE(water.IsSplashPlaying());
    const BaseMesh* first = water.GetSplash(0);
    ASSERT_TRUE(first && first->IsLoaded());
    EXPECT_EQ(std::string(first->GetMeshName()), std::string("Splash_") + c.theme);
    const XMeshInstance* mesh = first->GetMeshInstance();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetSceneIndex(), 8);
    EXPECT_FLOAT_EQ(mesh->GetPosition()->x, 10.0f);
    EXPECT_FLOAT_EQ(mesh->GetPosition()->y, 45.0f + c.above);
    EXPECT_FLOAT_EQ(mesh->GetPosition()->z, 2.0f);
    EXPECT_FLOAT_EQ(mesh->GetScale()->x, 0.25f);
    EXPECT_EQ(first->GetCurrentAnimation(), first->FindAnimation("Go"));
    // The clip (0.5 s) ends; the next tick frees the meshes.
    M().Tick(40);
    EXPECT_FALSE(water.IsSplashPlaying());
    EXPECT_FALSE(water.GetSplash(0)->IsLoaded());
    // The first mesh is free again, so the next splash takes it and not a later one.
    water.AddSplash(XVector3{1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(water.GetSplash(0)->IsLoaded());
  }
}

TEST_F(WaterManTest, AThemeTheListDoesNotKnowNamesNoSplash) {
  // The theme name may come from a peer: only a known record's name makes a resource name.
  WaterMan& water = FreshWater("../../Evil");
  water.AddSplash(XVector3{1.0f, 0.0f, 0.0f});
  EXPECT_EQ(water.GetSplashCount(), 0u);
  // The request is still counted, which shows that the call arrived and that just the mesh was
  // held back.
  EXPECT_EQ(water.GetSplashRequestCount(), 1u);
  EXPECT_FALSE(water.GetSplash(0)->IsLoaded());
  EXPECT_STREQ(water.GetSplash(0)->GetMeshName(), "");
}

TEST_F(WaterManTest, TheSnapshotBlockIs25BytesWithTheTaskFillAtOffset14) {
  WaterMan& water = FreshWater();
  water.RaiseWater(1, 10.0f);
  M().Tick(4);
  const std::vector<uint8_t> block = WorldTest::Snapshot(water);
  ASSERT_EQ(block.size(), 25u);
  std::vector<uint8_t> expected;
  // Offsets in order: level 0, target 4, activity 8, two single bytes 12 and 13, fill 14 and 15,
  // progress 16, start level 20, last byte 24.
  WorldTest::PutF32(expected, water.GetWaterLevel());
  WorldTest::PutF32(expected, 55.0f);
  WorldTest::PutU32(expected, static_cast<uint32_t>(water.GetRiseActivity()));
  expected.push_back(1);
  expected.push_back(0);
  expected.push_back(0xFA);
  expected.push_back(0xFA);
  WorldTest::PutF32(expected, water.GetRiseProgress());
  WorldTest::PutF32(expected, 45.0f);
  expected.push_back(0);
  EXPECT_EQ(block, expected);

  const float level = water.GetWaterLevel();
  // Moves the rise on, so the saved level has to come from the restore.
  M().Tick(4);
  std::vector<uint8_t> changed = block;
  // The final snapshot still equals the first block with its 0xFA bytes, so these zeros must not
  // be copied into the manager.
  changed[14] = changed[15] = 0;  // the padding is ignored
  EXPECT_EQ(water.RestoreFrom(changed.data()), 25u);
  EXPECT_EQ(water.GetWaterLevel(), level);
  EXPECT_EQ(WorldTest::Snapshot(water), block);
}

TEST_F(WaterManTest, TheBackdropBuildsTheWaterAsItsSecondChildOnItsFirstTick) {
  M().tasks->RemoveChild(M().root.Get(), M().water.Get());
  // The fixture's own pointer is dropped as well, so that it does not hold on to the old water.
  M().water.Reset();
  EXPECT_EQ(WaterMan::GetInstance(), nullptr);
  auto* background = static_cast<BackgroundMan*>(
      TaskMan::CreateChildTask(M().root.Get(), CLSID_BackgroundMan, "BackgroundMan", "Test"));
  ASSERT_NE(background, nullptr);
  // Creation alone builds nothing; the children appear with the first tick, the backdrop's mesh
  // ahead of the water.
  EXPECT_EQ(background->GetFirstChild(), nullptr);
  M().Tick();
  ASSERT_NE(WaterMan::GetInstance(), nullptr);
  const std::vector<TaskObject*> children = Children(background);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], background->GetBackground());
  EXPECT_EQ(children[1], WaterMan::GetInstance());
  M().Tick();
  EXPECT_EQ(Children(background).size(), 2u);  // built once
}

}  // namespace
