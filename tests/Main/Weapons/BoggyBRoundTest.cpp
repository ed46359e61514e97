// The Boggy B in the headless match with a target marker, a projection and a 1024 x 768
// display: the helicopter's screen position, the stages from placing to the explosion, the
// placement refused while one is placed, the unfired one leaving with the turn, the second
// explosion of matches recorded with older data, the camera, and the ammunition of a shot.
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/Weapons/BoggyBRound.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/Camera.h"
#include "XInput/DisplayMetrics.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using MatchTest::ExplosionRecorder;
using MatchTest::Match;

// Every world point projects to the point the case sets.
XVector3 g_Screen{0.0f, 0.0f, 0.0f};
bool ProjectToCaseScreen(const float*, float* screen) {
  screen[0] = g_Screen.x;
  screen[1] = g_Screen.y;
  screen[2] = 0.0f;
  return true;
}

class BoggyBWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    width = GetDisplayWidth();
    height = GetDisplayHeight();
    SetDisplayWidth(1024.0f);
    SetDisplayHeight(768.0f);
    WeaponMan::SetProjectionHook(&ProjectToCaseScreen);
    m = std::make_unique<Match>();
    m->cards.PlayObject(recorder, kCardDoubleClusters, 0);
    // The marker outside the tree: the round only places it and starts its wobble.
    markerTask = ZelPtr<TargetMan>(
        static_cast<TargetMan*>(static_cast<IXSerializable*>(ZelFactory<TargetMan>(TargetMan::StaticClass()))));
    markerTask->Initialize();
    marker = markerTask.Get();
    ASSERT_EQ(TargetMan::GetInstance(), marker);
    boggy = static_cast<BoggyBRound*>(m->weapons->GetPoolEntity(WeaponMan::kBoggyB));
    ASSERT_NE(boggy, nullptr);
  }
  void TearDown() override {
    m.reset();
    if (markerTask) markerTask->CleanUp();
    markerTask.Reset();
    WeaponMan::SetProjectionHook(nullptr);
    SetDisplayWidth(width);
    SetDisplayHeight(height);
  }
  // Ticks until the stage changes (at most n ticks); the ticks taken.
  uint32_t UntilStageChanges(uint32_t n = 200) {
    const uint32_t from = boggy->GetStage();
    uint32_t ticks = 0;
    while (boggy->GetStage() == from && ticks < n) {
      m->Tick();
      ++ticks;
    }
    return ticks;
  }
  // Placed and hovering (stage 5).
  void Hover(const XVector3& at) {
    ASSERT_TRUE(boggy->Place(at));
    for (int i = 0; i < 100 && boggy->GetStage() != 5; ++i) m->Tick();
    ASSERT_EQ(boggy->GetStage(), 5u);
  }
  float width = 0.0f, height = 0.0f;
  std::unique_ptr<Match> m;
  ExplosionRecorder recorder;
  ZelPtr<TargetMan> markerTask;
  TargetMan* marker = nullptr;
  BoggyBRound* boggy = nullptr;
};

TEST_F(BoggyBWorld, TheHelicopterEasesTowardsTheSideOfTheTargetThatFacesTheScreenCentre) {
  // The offset 40 at the display's vertical scale 768 / 320 is 96; y stays within 192 to 576.
  struct Case {
    XVector3 target, goal;
  };
  for (const Case c : {Case{{800.0f, 200.0f, 0.0f}, {704.0f, 200.0f, 0.0f}}, Case{{300.0f, 700.0f, 0.0f}, {396.0f, 576.0f, 0.0f}},
                       Case{{512.0f, 100.0f, 0.0f}, {608.0f, 192.0f, 0.0f}}}) {
    g_Screen = c.target;
    boggy->SetScreenPosition(XVector3{0.0f, 0.0f, 10.0f});
    boggy->UpdateScreenPosition(XVector3{1.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(boggy->GetScreenPosition().x, 0.1f * c.goal.x);
    EXPECT_FLOAT_EQ(boggy->GetScreenPosition().y, 0.1f * c.goal.y);
    EXPECT_FLOAT_EQ(boggy->GetScreenPosition().z, 9.0f);
    for (int i = 0; i < 300; ++i) boggy->UpdateScreenPosition(XVector3{1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(boggy->GetScreenPosition().x, c.goal.x, 0.01f);
    EXPECT_NEAR(boggy->GetScreenPosition().y, c.goal.y, 0.01f);
  }
}

TEST_F(BoggyBWorld, PlacedItHoversBesideTheWobblingMarkerAndFiredItExplodesAfterTheFiringClip) {
  Camera* camera = m->cameras->GetCamera();
  camera->SetZoomLevel(1);
  camera->TrackMainTarget(true);
  const XVector3 at{30.0f, m->ground + 15.0f, 0.0f};
  ASSERT_TRUE(boggy->Place(at));
  EXPECT_FALSE(boggy->Place(XVector3{10.0f, 10.0f, 0.0f}));  // one at a time
  EXPECT_EQ(boggy->GetPosition().x, at.x);
  std::vector<uint32_t> stages{boggy->GetStage()};
  while (boggy->GetStage() != 5 && stages.size() < 10) {
    UntilStageChanges();
    stages.push_back(boggy->GetStage());
  }
  EXPECT_EQ(stages, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(camera->GetZoomLevel(), 2u);
  EXPECT_EQ(camera->GetFlags() & Camera::kFlagTrackMain, 0u);
  EXPECT_TRUE(m->logic.IsFlagSet(BaseTurnLogic::kFlagGoTargeting));
  EXPECT_NE(marker->GetMarkerFlags() & TargetMan::kFlagOrbit, 0u);
  EXPECT_EQ(marker->GetTargetPos().x, at.x);
  EXPECT_EQ(UntilStageChanges(50), 50u);  // it hovers until fired

  const XVector3 target{40.0f, m->ground + 10.0f, 0.0f};
  boggy->ResetRound(m->Now(), target, 0, false, false);
  EXPECT_EQ(boggy->GetStage(), 6u);
  uint32_t ticks = 0;
  stages.assign(1, 6);
  while (boggy->GetStage() != 0 && ticks < 100) {
    m->Tick();
    ++ticks;
    if (boggy->GetStage() != stages.back()) stages.push_back(boggy->GetStage());
  }
  EXPECT_EQ(stages, (std::vector<uint32_t>{6, 7, 8, 0}));
  // 0.18 s of the clip (nine to ten ticks), then stages 7 and 8.
  EXPECT_GE(ticks, 11u);
  EXPECT_LE(ticks, 13u);
  EXPECT_EQ(recorder.records.size(), 1u);
  EXPECT_FALSE(boggy->IsActive());
  EXPECT_EQ(camera->GetZoomLevel(), 1u);
  EXPECT_NE(camera->GetFlags() & Camera::kFlagTrackMain, 0u);
  EXPECT_TRUE(boggy->Place(at));  // free again
}

TEST_F(BoggyBWorld, APlacedBoggyBThatWasNotFiredLeavesWithTheTurnWithoutExploding) {
  m->cameras->GetCamera()->SetZoomLevel(0);
  Hover(XVector3{30.0f, m->ground + 15.0f, 0.0f});
  m->weapons->EndBoggyBTurn();
  EXPECT_EQ(boggy->GetStage(), 0u);
  EXPECT_TRUE(recorder.records.empty());
  EXPECT_EQ(m->cameras->GetCamera()->GetZoomLevel(), 0u);
  EXPECT_FALSE(boggy->GetHelicopter()->IsLoaded());
}

TEST_F(BoggyBWorld, MatchesRecordedWithOlderDataSeeTheSecondExplosionAtTheFinish) {
  struct Case {
    bool async;
    uint32_t version;
    size_t explosions;
  };
  for (const Case c : {Case{false, 0, 1}, Case{true, 20, 1}, Case{true, 19, 2}}) {
    recorder.records.clear();
    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    helperGames.SetMatchRunning(c.async);
    helperGames.SetMatchDataVersion(c.version);
    Hover(XVector3{30.0f, m->ground + 15.0f, 0.0f});
    boggy->ResetRound(m->Now(), XVector3{40.0f, m->ground + 10.0f, 0.0f}, 0, false, false);
    for (int i = 0; i < 100 && boggy->GetStage() != 0; ++i) m->Tick();
    EXPECT_EQ(recorder.records.size(), c.explosions) << c.version;
  }
}

TEST_F(BoggyBWorld, TheHeldWeaponPlacesAndFiresItTakingItsAmmunitionOnce) {
  Weapon& w = m->Hold(kWeaponBoggyB, 20.0f, m->ground + 3.0f, Weapon::kFacingRight, 0.0f);
  w.SetFireButton(true);
  m->Tick();
  w.SetFireButton(false);
  m->Tick();
  ASSERT_NE(boggy->GetStage(), 0u);
  for (int i = 0; i < 60; ++i) m->Tick();
  m->weapons->SetTarget(XVector3{40.0f, m->ground + 10.0f, 0.0f});
  for (int i = 0; i < 200 && (boggy->GetStage() != 0 || boggy->IsActive()); ++i) m->Tick();
  EXPECT_EQ(recorder.records.size(), 1u);
  uint32_t uses = 0;
  for (const auto& [team, weapon] : m->logic.uses) uses += weapon == static_cast<uint32_t>(kWeaponBoggyB) ? 1 : 0;
  EXPECT_EQ(uses, 1u);
}

}  // namespace
