// The weapons placed before the first turn in the headless match: the level-object script's
// entries, the scheme's random mines with their tagged draws, the printed random fuse and a lone
// barrel's place taken where the land has no room, the skipped magnets when no spot is clear of
// the mines, and the same placements for one seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/World/CrateMan.h"
#include "XBase/XRandom.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

std::vector<MineRound*> ActiveMines(Match& m) {
  std::vector<MineRound*> mines;
  for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i)
    if (MineRound* mine = dynamic_cast<MineRound*>(m.weapons->GetMine(i)); mine && mine->IsActive())
      mines.push_back(mine);
  return mines;
}

void AddScriptEntry(Match& m, uint32_t type, float x, float y, int32_t a, int32_t b, int32_t c) {
  CommonGameData::TutorialTable& script = m.common.GetTutorialInfo();
  LevelObjectRecord& r = script.levelObjects[script.levelObjectCount++];
  r.type = type;
  r.x = x;
  r.y = y;
  r.a = a;
  r.b = b;
  r.c = c;
}

TEST_F(MatchWorld, TheScriptPlacesMinesFlamesAndSentryGunsOnTheGround) {
  Match& m = M();
  AddScriptEntry(m, kLevelObjectMine, 100.5f, 10.0f, -1, -1, -1);
  AddScriptEntry(m, kLevelObjectMine, 120.0f, 10.0f, 2, 1500, -1);
  AddScriptEntry(m, kLevelObjectFire, 140.0f, 10.0f, -1, 2, -1);  // no kind: 3 turns
  AddScriptEntry(m, kLevelObjectSentryGun, 160.0f, 10.0f, 1, 0, -1);
  AddScriptEntry(m, kLevelObjectSentryGun, 180.0f, 10.0f, 0, 1, 70);
  AddScriptEntry(m, kLevelObjectTarget, 200.0f, 10.0f, -1, -1, -1);  // not a weapon
  DrawTrace trace;
  m.weapons->PlaceTutorialObjects();
  const std::vector<MineRound*> mines = ActiveMines(m);
  ASSERT_EQ(mines.size(), 2u);
  const float px = m.Land().GetWorldPerPixelX();
  EXPECT_FLOAT_EQ(mines[0]->GetPosition().x, 100.0f * px);
  EXPECT_NEAR(mines[0]->GetPosition().y, m.ground + 1.0f + 0.5f, 0.3f);  // lifted onto the ground
  EXPECT_EQ(mines[0]->GetFuseSeconds(), 5.0f);
  EXPECT_TRUE(mines[0]->IsPlaced());
  EXPECT_EQ(mines[1]->GetFuseSeconds(), 1.5f);
  EXPECT_FALSE(mines[1]->IsDud());
  // Only the mine of dud mode 0 drew its dud chance.
  EXPECT_EQ(trace.Count("WeaponMan::PlaceMine -- >= kDudMineChance"), 1u);
  EXPECT_EQ(trace.Count("WeaponMan::SpawnFlames -- fRand"), 2u);
  uint32_t flames = 0;
  for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i)
    if (const Flame* f = m.weapons->GetFlame(i); f && f->IsInUse()) {
      ++flames;
      EXPECT_EQ(f->GetEndTurn(), 3u);
    }
  EXPECT_EQ(flames, 2u);
  EXPECT_EQ(m.weapons->GetSentryGun(0)->GetTeam(), 0);
  // Facing right: the turret rests pointing right.
  EXPECT_NEAR(m.weapons->GetSentryGun(0)->GetAimAngle(), 1.5f * 3.14159265f, 1e-5f);
  EXPECT_EQ(m.weapons->GetSentryGun(0)->m_Health, 50);
  EXPECT_EQ(m.weapons->GetSentryGun(1)->GetTeam(), -1);
  EXPECT_EQ(m.weapons->GetSentryGun(1)->m_Health, 70);
  for (const MineRound* mine : mines) EXPECT_EQ(mine->GetActivityId(), ActivityMan::kNoActivity);
}

TEST_F(MatchWorld, WithoutBarrelsOnlyTheFirstRandomMineIsPlaced) {
  Match& m = M();
  DrawTrace trace;
  m.weapons->PlaceRandomLandscapeMines(8);
  EXPECT_EQ(ActiveMines(m).size(), 1u);
  EXPECT_EQ(trace.Count("WeaponMan::PlaceRandomLandscapeMines -- >=0.95f"), 1u);  // the scheme allows duds
}

TEST_F(MatchWorld, WithNoRoomARandomMineTakesTheFirstLoneBarrelsPlace) {
  Match& m = M();
  CrateMan* crates = static_cast<CrateMan*>(TaskMan::CreateChildTask(m.root.Get(), CLSID_CrateMan, "CrateMan", "Test"));
  ASSERT_NE(crates, nullptr);
  m.common.LoadGameOptions();  // detection radius 5: Vunks within 7.5 keep a barrel
  Crate* nearVunk = crates->TakeCrate(CrateMan::kBarrel);
  nearVunk->PlaceAt(m.soldier->GetPosition().x + 3.0f, m.ground + 1.0f, true);
  Crate* lone = crates->TakeCrate(CrateMan::kBarrel);
  lone->PlaceAt(30.0f, m.ground + 1.0f, true);
  m.Block(0, 256, 0);  // no room anywhere
  m.weapons->PlaceRandomLandscapeMines(3);
  const std::vector<MineRound*> mines = ActiveMines(m);
  ASSERT_EQ(mines.size(), 1u);  // the barrel beside the Vunk stays
  EXPECT_FLOAT_EQ(mines[0]->GetPosition().x, 30.0f);
  EXPECT_TRUE(lone->IsRemoving());
  EXPECT_FALSE(nearVunk->IsRemoving());
}

TEST_F(MatchWorld, ARandomFuseSchemeDrawsAndPrintsEachRandomMinesFuse) {
  Match& m = M();
  m.scheme->SetMineDetonateTime(0xFFFFFFFFu);
  m.scheme->SetDudMines(false);
  DrawTrace trace;
  testing::internal::CaptureStdout();
  m.weapons->PlaceRandomLandscapeMines(1);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(ActiveMines(m).size(), 1u);
  EXPECT_EQ(trace.Count("WeaponMan::PlaceRandomLandscapeMines -- >=0.95f"), 0u);
  ASSERT_EQ(trace.Count("WeaponMan::PlaceRandomLandscapeMines -- fFuseTime"), 1u);
  const float fuse = static_cast<float>(trace.Values().back() & 3u);
  EXPECT_EQ(ActiveMines(m)[0]->GetFuseSeconds(), fuse);
  char line[64];
  std::snprintf(line, sizeof line, "fFuseTime %f secs\n", static_cast<double>(fuse));
  EXPECT_NE(out.find(line), std::string::npos) << out;
}

TEST_F(MatchWorld, MagnetsFindNoSpotNearAMineAndAreSkipped) {
  Match& m = M();
  // The land is 61 units wide: every spot lies within 88 of a mine in its middle.
  m.weapons->PlaceMine(XVector3{30.0f, m.ground, 0.0f}, 2, 5.0f);
  DrawTrace trace;
  m.weapons->PlaceElectromagnets(2);
  EXPECT_EQ(trace.Count("WeaponMan::PlaceElectromagnets -- >= 0.5f"), 0u);
  for (uint32_t i = 0; i < 12; ++i) EXPECT_FALSE(m.weapons->GetElectromagnet(i)->IsActive()) << i;
}

TEST(PlacementTest, OneSeedPlacesTheSameMinesInEveryRun) {
  std::vector<float> runs[2];
  for (std::vector<float>& run : runs) {
    Match m;
    ZelRandSeed(77);
    m.weapons->PlaceRandomLandscapeMines(3);
    m.weapons->PlaceSentryGuns(2);
    for (MineRound* mine : ActiveMines(m)) run.push_back(mine->GetPosition().x);
    for (uint32_t i = 0; i < 2; ++i) run.push_back(m.weapons->GetSentryGun(i)->GetPosition().x);
  }
  ASSERT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
