// The landscape manager: the land it makes, the placement search (its draws, and how a draw in
// land, in air and in a closed level's roof finds the ground), the drop search (water, closed
// levels, its bounds), the objects it keeps clear of and the border markers of a closed level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "WorldFixture.h"
#include "XBase/XRandom.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using WorldTest::MakeTask;

constexpr uint32_t kEarth = 0xFF406080u;
constexpr const char* kRandX1 = "LandscapeMan::GetRandomPlacement -- randX 1";
constexpr const char* kRandX2 = "LandscapeMan::GetRandomPlacement -- randX 2";
constexpr const char* kRandY = "LandscapeMan::GetRandomPlacement -- randY";
constexpr const char* kDropX = "LandscapeMan::GetRandomDrop -- RandomNum 2";

// The draws made while it lives: their tags and the floats they gave.
struct Draws {
  static inline std::vector<std::string> tags;
  static inline std::vector<float> values;
  Draws() {
    tags.clear();
    values.clear();
    ZelSetRandTagObserver([](const char* tag, uint32_t v) {
      tags.emplace_back(tag ? tag : "");
      values.push_back(static_cast<float>(v & 0xFFFFFE) / 16777215.0f);
    });
  }
  ~Draws() { ZelSetRandTagObserver(nullptr); }
};

class LandscapeManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    man = MakeTask<LandscapeMan>(CLSID_LandscapeMan);
    ZelRandSeed(99);
  }
  void TearDown() override { man->CleanUp(); }
  BaseLandscape& Land() { return *man->GetLandscape(); }
  // Earth in the rows [from, to) of every column.
  void Rows(int32_t from, int32_t to) {
    Land().FillRect(0, from, Land().GetWidthInPixels(), to - from, kEarth);
    Land().RebuildMask(false);
  }
  float RowY(int32_t row) { return Land().GetPixelToLandY(row); }

  ZelPtr<LandscapeMan> man;
};

TEST_F(LandscapeManTest, TheLandOfAMatch) {
  EXPECT_EQ(Land().GetWidthInPixels(), 2560);
  EXPECT_EQ(Land().GetHeightInPixels(), 1280);
  EXPECT_FLOAT_EQ(Land().GetWorldPerPixelX(), 0.24f);
  EXPECT_FLOAT_EQ(man->GetCentreX(), 307.2f);
  EXPECT_EQ(man->GetLandscapeRestitution(), 1.0f);
  EXPECT_EQ(man->GetLandscapeFriction(), 0.02f);
  EXPECT_EQ(man->GetUpdateType(), 6u);
  EXPECT_EQ(man->LogicUpdate(0), 20u);
  EXPECT_EQ(LandscapeMan::GetInstance(), man.Get());
}

TEST_F(LandscapeManTest, APlacementTryDrawsXThenY) {
  for (uint32_t maxTries : {0u, 3u}) {
    Draws draws;
    bool found = true;
    const XVector3 p = man->GetRandomPlacement(false, maxTries, &found, 0, 4.0f, 0);  // no land anywhere
    EXPECT_FALSE(found);
    EXPECT_EQ(p.x, -1.0f);
    EXPECT_EQ(p.y, -1.0f);
    ASSERT_EQ(draws.tags.size(), 2u * (maxTries + 1));
    for (size_t i = 0; i < draws.tags.size(); i += 2) {
      EXPECT_EQ(draws.tags[i], kRandX2);
      EXPECT_EQ(draws.tags[i + 1], kRandY);
    }
  }
  Draws draws;
  man->GetRandomPlacement(false, 0, nullptr, 100, 4.0f, 200);
  EXPECT_EQ(draws.tags, (std::vector<std::string>{kRandX1, kRandY}));
}

// Where one try stands for a draw at row: earth 600-799, a cave 800-900, earth below.
TEST_F(LandscapeManTest, ADrawInLandWalksUpAndInAirWalksDown) {
  Rows(600, 800);
  Rows(901, 1280);
  uint32_t seen[4] = {};
  for (uint32_t seed = 1; seed < 400; ++seed) {
    ZelRandSeed(seed);
    Draws draws;
    bool found = false;
    const XVector3 p = man->GetRandomPlacement(false, 0, &found, 0, 2.0f, 0);
    ASSERT_EQ(draws.values.size(), 2u);
    const float y = Land().GetWorldHeight() * draws.values[1];
    const int32_t row = Land().GetPixelY(y);
    const int32_t kind = row < 600 ? 0 : row < 800 ? 1 : row <= 900 ? 2 : 3;
    ++seen[kind];
    const int32_t stand = kind < 2 ? 599 : 900;
    ASSERT_TRUE(found) << row;
    EXPECT_FLOAT_EQ(p.y, RowY(stand)) << row;
    EXPECT_EQ(p.z, 0.0f);
  }
  for (uint32_t k = 0; k < 4; ++k) EXPECT_GT(seen[k], 0u) << k;
}

TEST_F(LandscapeManTest, InAClosedLevelADrawInTheRoofGoesThroughToTheFloor) {
  Land().SetClosed(true);
  Rows(0, 301);
  Rows(700, 1280);  // the floor in the lower half
  uint32_t roof = 0;
  for (uint32_t seed = 1; seed < 200; ++seed) {
    ZelRandSeed(seed);
    Draws draws;
    bool found = false;
    const XVector3 p = man->GetRandomPlacement(false, 0, &found, 0, 2.0f, 0);
    const int32_t row = Land().GetPixelY(Land().GetWorldHeight() * draws.values[1]);
    roof += row <= 300 ? 1 : 0;
    ASSERT_TRUE(found) << row;
    EXPECT_FLOAT_EQ(p.y, RowY(699)) << row;
  }
  EXPECT_GT(roof, 0u);
}

TEST_F(LandscapeManTest, APlacementNeedsAFreeSquareAboveTheWater) {
  Rows(1000, 1280);
  WaterMan water;
  water.SetWaterLevel(RowY(999) - 2.0f);  // just below the stand height
  bool found = false;
  EXPECT_TRUE((man->GetRandomPlacement(false, 50, &found, 0, 1.0f, 0), found));
  EXPECT_FALSE((man->GetRandomPlacement(false, 50, &found, 0, 3.0f, 0), found));  // the size reaches the water
}

TEST_F(LandscapeManTest, ADropNeverLandsInTheWater) {
  // Low ground on the left half, high ground on the right; the water between them.
  Land().FillRect(0, 1200, 1280, 80, kEarth);
  Land().FillRect(1280, 1000, 1280, 280, kEarth);
  Land().RebuildMask(false);
  WaterMan water;
  water.SetWaterLevel(40.0f);
  for (uint32_t seed = 1; seed < 60; ++seed) {
    ZelRandSeed(seed);
    const XVector3 d = man->GetRandomDrop(false, false, false, 4.0f, -1.0f);
    if (d.x < 0.0f) continue;
    EXPECT_GT(d.y, 44.0f) << seed;
    EXPECT_GT(d.x, 1280 * 0.24f - 0.9f * 4.0f) << seed;  // one of its two probes on the high ground
    EXPECT_FLOAT_EQ(d.z, Land().GetWorldHeight());
  }
  // Water over everything: never a drop, and the search ends after its first window.
  water.SetWaterLevel(100.0f);
  Draws draws;
  const XVector3 none = man->GetRandomDrop(false, false, false, 4.0f, -1.0f);
  EXPECT_EQ(none.x, -1.0f);
  EXPECT_EQ(none.y, -1.0f);
  EXPECT_EQ(none.z, -1.0f);
  EXPECT_LE(draws.tags.size(), 1u + 502u);
}

TEST_F(LandscapeManTest, AClosedLevelWithoutARoofSpotEndsWithNoDrop) {
  Land().SetClosed(true);
  Rows(0, 1280);  // solid: no land row has a clear box under it
  Draws draws;
  const XVector3 none = man->GetRandomDrop(true, true, true, 4.0f, -1.0f);
  EXPECT_EQ(none.x, -1.0f);
  EXPECT_EQ(none.y, -1.0f);
  EXPECT_EQ(none.z, -1.0f);
  size_t newX = 0;
  for (const std::string& t : draws.tags) newX += t == kDropX ? 1 : 0;
  EXPECT_GT(newX, 1000u);  // two windows of tries
  EXPECT_LT(newX, 1010u);
  // A start in the lower half finds no roof either.
  Land().ClearImage();
  Land().RebuildMask(false);
  EXPECT_EQ(man->GetRandomDrop(false, false, false, 4.0f, 10.0f).x, -1.0f);
  // A roof with room under it is found: the drop starts 32 under the roof's lowest rows.
  Rows(0, 300);
  Rows(1100, 1280);
  const XVector3 d = man->GetRandomDrop(false, false, false, 4.0f, -1.0f);
  ASSERT_GE(d.x, 0.0f);
  EXPECT_FLOAT_EQ(d.y, RowY(1100));
  EXPECT_LT(d.z, RowY(299));
}

TEST_F(LandscapeManTest, FlamesAndCratesInPlayAreNearStrictlyWithinTheDistance) {
  ZelPtr<TaskMan> tasks(static_cast<TaskMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TaskMan))));
  ZelPtr<WeaponMan> weapons = MakeTask<WeaponMan>(CLSID_WeaponMan);
  ZelPtr<CrateMan> crates = MakeTask<CrateMan>(CLSID_CrateMan);
  EXPECT_FALSE(man->IsNearFlame(100.0f, 5.0f));
  Flame* flame = weapons->GetFlame(29);
  ASSERT_NE(flame, nullptr);
  flame->SetPosition(true, 104.0f, 0.0f);
  EXPECT_FALSE(man->IsNearFlame(100.0f, 5.0f));  // not burning
  flame->Restore(XVector3{104.0f, 0.0f, 0.0f}, 100, 3, 0, 1.0f);
  EXPECT_TRUE(man->IsNearFlame(100.0f, 5.0f));
  EXPECT_FALSE(man->IsNearFlame(100.0f, 4.0f));
  tasks->KillChildren(weapons.Get());
  crates->TakeCrate(CrateMan::kBarrel)->PlaceAt(50.0f, 0.0f, true);
  EXPECT_FALSE(man->IsNearCrate(50.0f, 5.0f));  // barrels do not count
  crates->GetCrate(CrateMan::kCoin, 12)->SetInUse(true);
  crates->GetCrate(CrateMan::kCoin, 12)->PlaceAt(52.0f, 0.0f, true);
  EXPECT_TRUE(man->IsNearCrate(50.0f, 5.0f));
  crates->GetCrate(CrateMan::kCoin, 12)->SetInUse(false);
  EXPECT_FALSE(man->IsNearCrate(50.0f, 5.0f));
  EXPECT_FALSE(man->IsNearVunk(50.0f, 5.0f));  // no creature manager
  tasks->KillChildren(crates.Get());
}

TEST_F(LandscapeManTest, TheBorderOfAClosedLevelIsTwentyMarkersOnTop) {
  if (!XrmTest::Grm()->FindDescriptor("LevelBorder")) {
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XSpriteSetDescriptor> d = XrmTest::MakeSpriteSet("LevelBorder", 64, 64);
    XrmTest::LoadDescriptors("LevelBorder", {d.Get()});
  }
  man->SetLevelBorder(true);
  XSpriteSetInstance* border = man->GetLevelBorder();
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->GetSceneIndex(), 6);
  ASSERT_EQ(border->GetNumSprites(), 20u);
  ASSERT_EQ(border->GetNumFrames(), 1u);
  EXPECT_EQ(border->GetFrameSizes()[0].x, 1.0f);
  const XColor4ub* colours = border->GetColors();
  for (uint32_t k = 0; k < 20; ++k) {
    EXPECT_EQ(border->GetPositions()[k].x, 3.0f + 32.0f * static_cast<float>(k)) << k;
    EXPECT_EQ(border->GetPositions()[k].y, 315.0f);
    EXPECT_EQ(border->GetSizes()[k].x, 16.0f);
    EXPECT_EQ(border->GetSizes()[k].y, 8.0f);
    EXPECT_EQ(colours[k].r & colours[k].g & colours[k].b & colours[k].a, 0xFF);
    EXPECT_EQ(border->GetEnables()[k], 1u);
  }
  man->SetLevelBorder(false);
  EXPECT_EQ(man->GetLevelBorder(), nullptr);
}

}  // namespace
