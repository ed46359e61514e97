// The landscape generator's state machine over a full-size land, headless: the game flow,
// the land and the network game come from the test through the generator's hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Landscape/RandomLandscape.h"
#include "Landscape/ThemeMan.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"

namespace {

iPhoneLandscape* g_Land = nullptr;
bool g_InGame = true;
bool g_Network = false;
bool g_Border = false;
uint32_t g_Refits = 0;

BaseLandscape* TestLand() { return g_Land; }
bool InGame() { return g_InGame; }
bool Network() { return g_Network; }
void Refit(const BaseLandscape&) { ++g_Refits; }
void Border(bool show) { g_Border = show; }

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    common.CreateGameData();
    ref = common.GetGameData()->GetLandRef();
    ASSERT_NE(ref, nullptr);
    ref->SetNumLandscapeObjects(0);
    land.SetScale(BaseLandscape::kMatchScale);
    g_Land = &land;
    g_InGame = true;
    g_Network = false;
    g_Refits = 0;
    RandomLandscape::SetHooks({&TestLand, &InGame, &Network, &Refit, &Border});
    generator.Initialize();
  }
  void TearDown() override {
    RandomLandscape::SetHooks({});
    g_Land = nullptr;
  }

  // Ticks until the generator finishes (or a bound that no generation needs); the states met.
  std::vector<uint32_t> RunToEnd() {
    std::vector<uint32_t> states{generator.GetState()};
    for (int tick = 0; tick < 5000 && generator.GetState() != RandomLandscape::kFinished; ++tick) {
      EXPECT_EQ(generator.LogicUpdate(0), 5u);
      if (generator.GetState() != states.back()) states.push_back(generator.GetState());
    }
    return states;
  }

  uint64_t LandHash() {
    uint64_t h = 1469598103934665603ull;
    for (int32_t y = 0; y < land.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < land.GetWidthInPixels(); ++x) {
        h = (h ^ land.GetImagePixel(x, y)) * 1099511628211ull;
        h = (h ^ (land.IsLandAtPixel(x, y) ? 1u : 0u)) * 1099511628211ull;
      }
    return h;
  }

  CommonGameData common;
  LandRefData* ref = nullptr;
  iPhoneLandscape land;
  RandomLandscape generator;
};

TEST_F(Generator, AGeneratedLandWalksTheStatesInOrderToFinished) {
  ref->SetLandscapeSeed(0x1234);
  generator.StartGeneration(ref, true);
  EXPECT_EQ(land.GetWidthInPixels(), 2560);
  EXPECT_EQ(land.GetHeightInPixels(), 1280);
  const std::vector<uint32_t> states = RunToEnd();
  const std::vector<uint32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(g_Refits, 1u);
  // The finished generator stays finished and has let go of its masks.
  EXPECT_EQ(generator.LogicUpdate(0), 5u);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kFinished);
  EXPECT_EQ(generator.GetWorkingMask(0, 0), 0);
}

TEST_F(Generator, SameSeedAndForceGiveTheSameLandByteForByte) {
  common.SetUseMask(30);  // a cavern: solid land around its outline
  ref->SetLandscapeSeed(77);
  generator.StartGeneration(ref, true);
  RunToEnd();
  const uint64_t first = LandHash();
  generator.StartGeneration(ref, true);
  RunToEnd();
  EXPECT_EQ(LandHash(), first);
}

TEST_F(Generator, TheMaskTypeComesFromTheSeedOrTheOption) {
  struct Case {
    int32_t useMask;
    uint32_t seed;
    uint32_t type;
    bool closed;
  };
  const Case cases[] = {{-1, 0, 1, false}, {-1, 1, 2, false}, {-1, 2, 3, true},  {-1, 3, 3, true},
                        {-1, 4, 5, true},  {-1, 7, 5, true},  {-1, 0x10, 1, false}, {20, 4, 2, false},
                        {40, 0, 3, true},  {5, 3, 0, false}};
  for (const Case& c : cases) {
    common.SetUseMask(c.useMask);
    ref->SetLandscapeSeed(c.seed);
    generator.StartGeneration(ref, true);
    generator.LogicUpdate(0);  // builds the mask
    EXPECT_EQ(generator.GetMaskType(), c.type) << c.useMask << " " << c.seed;
    EXPECT_EQ((land.GetFlags() & BaseLandscape::LandClosed) != 0, c.closed) << c.useMask << " " << c.seed;
    EXPECT_EQ(g_Border, c.closed);
    if (c.type == 0) {
      EXPECT_EQ(generator.GetMaskVariant(), 0u);
    }
  }
}

TEST_F(Generator, APausedLocalGameWaitsAndANetworkGameGoesOn) {
  ref->SetLandscapeSeed(5);
  generator.StartGeneration(ref, true);
  generator.RaisePauseCount();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(generator.LogicUpdate(0), 5u);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kBuildingMask);
  EXPECT_EQ(generator.GetProgress(), 0u);
  g_Network = true;
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetProgress(), RandomLandscape::kCopyRowsPerTick);
  g_Network = false;
  generator.LowerPauseCount();
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetProgress(), 2 * RandomLandscape::kCopyRowsPerTick);
}

TEST_F(Generator, OutsideTheGameTheUpdateAsksAgainSoonAndDoesNothing) {
  ref->SetLandscapeSeed(5);
  generator.StartGeneration(ref, true);
  g_InGame = false;
  EXPECT_EQ(generator.LogicUpdate(0), 1u);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kBuildingMask);
  EXPECT_EQ(generator.GetProgress(), 0u);
}

TEST_F(Generator, ALevelPictureFinishesAtOnce) {
  ref->SetLandscapeType(kLandRefType_ImageFile);
  ref->SetLandscapeFile(XString("NoSuchLevel"));
  generator.StartGeneration(ref, true);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kFinished);
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kFinished);
}

TEST_F(Generator, ASecondStartRestartsAndTheSameSeedWithoutForceKeepsTheLand) {
  ref->SetLandscapeSeed(9);
  generator.StartGeneration(ref, true);
  for (int i = 0; i < 20; ++i) generator.LogicUpdate(0);
  ASSERT_NE(generator.GetProgress(), 0u);
  generator.StartGeneration(ref, false);  // same seed, no force: nothing restarts
  EXPECT_NE(generator.GetProgress(), 0u);
  generator.StartGeneration(ref, true);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kBuildingMask);
  EXPECT_EQ(generator.GetProgress(), 0u);
  EXPECT_EQ(RunToEnd().back(), RandomLandscape::kFinished);
}

TEST_F(Generator, AnAllLandMaskWithObjectsToPlaceStillFinishes) {
  common.SetUseMask(30);
  ref->SetNumLandscapeObjects(6);
  ref->SetLandscapeSeed(3);
  generator.StartGeneration(ref, true);
  EXPECT_EQ(RunToEnd().back(), RandomLandscape::kFinished);
  int32_t x = 0, row = 0;
  EXPECT_FALSE(generator.FindSurfacePoint(x, row));  // the masks are gone once finished
}

}  // namespace

namespace {

// One land of each mask type at a fixed seed, hashed over every pixel and its mask bit: the
// same on every build (Debug, Release, sanitizer) and machine.
TEST_F(Generator, EachMaskTypeAtAFixedSeedGivesItsOneLand) {
  struct Case {
    uint32_t seed;
    uint64_t hash;
  };
  const Case cases[] = {{0x00010000u, 6214644433564950387ull},
                        {0x00020001u, 6850221874070689831ull},
                        {0x00030002u, 10700875681585144759ull},
                        {0x00040004u, 11033247961026544252ull}};
  for (const Case& c : cases) {
    ref->SetLandscapeSeed(c.seed);
    generator.StartGeneration(ref, true);
    RunToEnd();
    EXPECT_EQ(LandHash(), c.hash) << std::hex << c.seed << " type " << generator.GetMaskType();
  }
}

}  // namespace

namespace {

// The theme's gradient colours the rows, a multiplied byte saturates at 255 rather than wrap,
// and land that starts at column 0 is shaded from column 0.
TEST_F(Generator, TheGradientColoursTheRowsSaturatesAndTheSidesAreShadedFromColumnZero) {
  ThemeMan themes;
  ThemeMan::LeadingFields leading;
  std::snprintf(leading.name, sizeof leading.name, "%s", "Farm");
  leading.shadowColour[0] = 10;
  leading.shadowColour[1] = 20;
  leading.shadowColour[2] = 30;
  ThemeMan::GradientStop stops[2];
  stops[0].position = 0.0f;
  stops[0].colour[0] = 0.2f;
  stops[0].colour[1] = 1.5f;
  stops[0].colour[2] = 1.0f;
  stops[1].position = 1.0f;
  stops[1].colour[0] = 1.0f;
  stops[1].colour[1] = 1.5f;
  stops[1].colour[2] = 1.0f;
  themes.AddTheme(leading, nullptr, 0, nullptr, 0, stops, 2, "", 0);
  common.GetGameData()->SetThemeName(XString("Farm"));
  common.SetUseMask(30);  // a cavern: land along the top row and from column 0
  ref->SetLandscapeSeed(21);
  generator.StartGeneration(ref, true);
  RunToEnd();
  // No texture image: the texture bytes are 255, multiplied by the row's stop colours.
  const uint32_t top = land.GetImagePixel(20, 0);
  EXPECT_EQ(top & 0xFF, 51u);           // 255 x 0.2
  EXPECT_EQ((top >> 8) & 0xFF, 255u);   // 255 x 1.5 saturates
  EXPECT_EQ((top >> 16) & 0xFF, 255u);
  EXPECT_EQ(top >> 24, 255u);
  const uint32_t bottom = land.GetImagePixel(20, 1279);
  EXPECT_EQ(bottom & 0xFF, 254u);  // 255 x (0.2 + 0.8 x 1279 / 1280)
  // Air to land at column 0: weight 0.1 on the pixel, 0.9 on the shadow.
  const uint32_t edge = land.GetImagePixel(0, 0);
  EXPECT_EQ(edge & 0xFF, 14u);          // 51 x 0.1 + 10 x 0.9
  EXPECT_EQ((edge >> 8) & 0xFF, 43u);   // 255 x 0.1 + 20 x 0.9
  EXPECT_EQ((land.GetImagePixel(10, 0) & 0xFF), 51u);  // past the ten shaded columns
}

}  // namespace
