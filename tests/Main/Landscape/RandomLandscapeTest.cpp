// The landscape generator's state machine over a full-size land, headless: the game flow,
// the land and the network game come from the test through the generator's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Landscape/RandomLandscape.h"
#include "Landscape/ThemeMan.h"
#include "Landscape/iPhoneLandscape.h"
#include "LandscapeFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "XBase/XRandom.h"
#include "XCtr/ZelArray.h"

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
  // The updates that draw the mask before its rows are copied, each in a tick of its own.
  uint32_t DrawMaskSteps() {
    uint32_t steps = 0;
    while (steps < 100 && generator.GetProgress() == 0 && generator.LogicUpdate(0) == RandomLandscape::kNextTickMs)
      ++steps;
    return steps;
  }
  std::vector<uint32_t> RunToEnd() {
    std::vector<uint32_t> states{generator.GetState()};
    for (int tick = 0; tick < 5000 && generator.GetState() != RandomLandscape::kFinished; ++tick) {
      // The mask's own steps ask for the next tick; every other update for 5 ms.
      const bool maskStep = generator.GetState() == RandomLandscape::kBuildingMask && generator.GetProgress() == 0;
      const uint32_t next = generator.LogicUpdate(0);
      if (!(maskStep && next == RandomLandscape::kNextTickMs)) {
        EXPECT_EQ(next, 5u);
      }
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
  testing::internal::CaptureStdout();
  const std::vector<uint32_t> states = RunToEnd();
  const std::string log = testing::internal::GetCapturedStdout();
  const std::vector<uint32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
  EXPECT_EQ(states, expected);
  // The mask's type (seed bits 0-2, plus one) and each state entered, in order.
  size_t at = 0;
  for (const char* line : {"RandomLandscape::SetupMask RandMaskType=5\n", "m_State kPaddingOutMask\n",
                           "m_State kFillingInTexture\n", "m_State kLeftRightEdges\n", "m_State kBottomEdges\n",
                           "m_State kTopEdges\n", "m_State kBridges\n", "m_State kAliasEdges\n",
                           "m_State kFinished\n"}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after " << at << " in\n" << log;
    at = found;
  }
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
  // The mask's start and each polygon take a tick (four updates) of their own; the first copy
  // then catches up with the rows those updates would have copied.
  const uint32_t steps = DrawMaskSteps();
  EXPECT_GT(steps, 1u);
  const uint32_t rows =
      RandomLandscape::kCopyRowsPerTick * (1 + steps * RandomLandscape::kNextTickMs / RandomLandscape::kUpdateMs);
  EXPECT_EQ(generator.GetProgress(), rows);
  g_Network = false;
  generator.LowerPauseCount();
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetProgress(), rows + RandomLandscape::kCopyRowsPerTick);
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

// The theme "Farm" of the shadow colour and gradient stops given, the game's theme.
void AddFarmTheme(ThemeMan& themes, GameData& game, const uint8_t (&shadow)[3], const ThemeMan::GradientStop* stops,
                  uint32_t count) {
  ThemeMan::LeadingFields leading;
  std::snprintf(leading.name, sizeof leading.name, "%s", "Farm");
  for (int c = 0; c < 3; ++c) leading.shadowColour[c] = shadow[c];
  themes.AddTheme(leading, nullptr, 0, nullptr, 0, stops, count, "", 0);
  game.SetThemeName(XString("Farm"));
}

// The theme's gradient colours the rows, a multiplied byte saturates at 255 rather than wrap,
// and land that starts at column 0 is shaded from column 0.
TEST_F(Generator, TheGradientColoursTheRowsSaturatesAndTheSidesAreShadedFromColumnZero) {
  ThemeMan themes;
  ThemeMan::GradientStop stops[2];
  stops[0].position = 0.0f;
  stops[0].colour[0] = 0.2f;
  stops[0].colour[1] = 1.5f;
  stops[0].colour[2] = 1.0f;
  stops[1].position = 1.0f;
  stops[1].colour[0] = 1.0f;
  stops[1].colour[1] = 1.5f;
  stops[1].colour[2] = 1.0f;
  AddFarmTheme(themes, *common.GetGameData(), {10, 20, 30}, stops, 2);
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

namespace {

// An image of w x h in one colour (red, green, blue), alpha a everywhere.
ImageSetImage FlatImage(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int32_t ax = 0,
                        int32_t ay = 0) {
  ImageSetImage image;
  image.width = w;
  image.height = h;
  image.anchorX = ax;
  image.anchorY = ay;
  image.rgb.reset(new uint8_t[size_t{w} * h * 3]);
  image.alpha.reset(new uint8_t[size_t{w} * h]);
  for (size_t i = 0; i < size_t{w} * h; ++i) {
    image.rgb[i * 3] = r;
    image.rgb[i * 3 + 1] = g;
    image.rgb[i * 3 + 2] = b;
    image.alpha[i] = a;
  }
  return image;
}

void SetImages(ImageSet& set, std::vector<ImageSetImage> images) {
  set.Release();
  set.images = std::move(images);
  set.count = static_cast<uint32_t>(set.images.size());
  set.complete = true;
}

// The stages over masks the tests draw: an all-air mask ("UseMask" 5) whose primary mask gets
// the test's shapes once its first rows are copied, or whose bridge search gets the test's own
// mask and outline.
class Stages : public Generator {
 protected:
  void StartAllAir() {
    common.SetUseMask(5);
    ref->SetLandscapeSeed(8);
    generator.StartGeneration(ref, true);
    generator.LogicUpdate(0);  // the mask is built and its bottom rows copied
    ASSERT_EQ(generator.GetMaskType(), 0u);
  }
  // Land in the primary mask over columns [x0, x1) and mask rows [y0, y1) (y upward).
  void Land(int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t value = 255) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) generator.SetPrimaryMask(x, y, value);
  }
  void RunTo(uint32_t state) {
    for (int tick = 0; tick < 5000 && generator.GetState() != state; ++tick) generator.LogicUpdate(0);
    ASSERT_EQ(generator.GetState(), state);
  }
  // Mask row y (upward) as a row of the land (from the top).
  static int32_t Row(int32_t y) { return 1279 - y; }
};

// Land that begins at a column is shaded from 0.1 rising by 0.09 over ten columns, and land
// that ends before air from 1.0 falling by 0.05625 over sixteen; here on white land over a black
// shadow, so a pixel's byte is 255 times its weight.
TEST_F(Stages, TheSideShadingRampsRiseAtTheLandsStartAndFallAtItsEnd) {
  StartAllAir();
  Land(100, 300, 600, 700);
  RunTo(RandomLandscape::kFinished);
  const int32_t r = Row(650);
  auto red = [&](int32_t x) { return land.GetImagePixel(x, r) & 0xFF; };
  EXPECT_EQ(red(99), 0u);    // air
  EXPECT_EQ(red(100), 25u);  // 0.1
  EXPECT_EQ(red(105), 140u);  // 0.55
  EXPECT_EQ(red(109), 232u);  // 0.91
  EXPECT_EQ(red(110), 255u);
  EXPECT_EQ(red(283), 255u);
  EXPECT_EQ(red(284), 255u);  // 1.0
  EXPECT_EQ(red(292), 140u);  // 1.0 - 8 x 0.05625 = 0.55
  EXPECT_EQ(red(299), 39u);   // 0.15625
  EXPECT_EQ(land.GetImagePixel(299, r) >> 24, 255u);
}

// A row's texels are coloured the same worked out one by one (a texture narrower than 256
// columns) as from a table of every channel value (a wider one): a texture of 128 columns and
// one of 256 that holds it twice side by side paint the same land, under a gradient whose
// multipliers fall below 0 and rise above 1.
TEST_F(Stages, ATextureColoursTheSameLandTexelByTexelAsFromTheTable) {
  ThemeMan themes;
  ThemeMan::GradientStop stops[2];
  const float colours[2][3] = {{-0.3f, 0.6f, 1.7f}, {1.2f, 0.0f, 0.4f}};
  for (int i = 0; i < 2; ++i) {
    stops[i].position = static_cast<float>(i);
    for (int c = 0; c < 3; ++c) stops[i].colour[c] = colours[i][c];
  }
  AddFarmTheme(themes, *common.GetGameData(), {10, 20, 30}, stops, 2);
  common.SetUseMask(30);  // a cavern
  ref->SetLandscapeSeed(21);
  XRandom random(11);
  std::vector<uint8_t> narrow(128 * 128 * 3);
  for (uint8_t& b : narrow) b = static_cast<uint8_t>(random.Rand());
  uint64_t hashes[2] = {};
  for (const uint32_t width : {128u, 256u}) {
    generator.StartGeneration(ref, true);
    RunTo(RandomLandscape::kPaddingOutMask);
    ImageSetImage texture = FlatImage(width, 128, 0, 0, 0, 255);
    for (uint32_t y = 0; y < 128; ++y)
      for (uint32_t x = 0; x < width; ++x)
        std::memcpy(&texture.rgb[(x + y * width) * 3], &narrow[((x & 127) + y * 128) * 3], 3);
    std::vector<ImageSetImage> base;
    base.push_back(std::move(texture));
    SetImages(generator.EditBaseSet(), std::move(base));
    RunTo(RandomLandscape::kLeftRightEdges);
    hashes[width == 256] = LandHash();
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

// The strip is centred on each top surface; where two surfaces lie closer than half its height
// the lower one's strip, drawn later, covers the upper one's.
TEST_F(Stages, TheLowerOfTwoCloseTopSurfacesPaintsItsStripOverTheUpper) {
  StartAllAir();
  // Surfaces at land rows 600 and 606, six rows apart, under a strip of 16 rows (half: 8).
  Land(400, 440, Row(602), Row(600) + 1);
  Land(400, 440, Row(700), Row(606) + 1);
  RunTo(RandomLandscape::kLeftRightEdges);
  // Strip row s has red 10 x s, fully opaque.
  ImageSetImage strip = FlatImage(4, 16, 0, 0, 0, 255);
  for (uint32_t s = 0; s < 16; ++s)
    for (uint32_t x = 0; x < 4; ++x) strip.rgb[(x + s * 4) * 3] = static_cast<uint8_t>(10 * s);
  std::vector<ImageSetImage> images;
  images.push_back(FlatImage(4, 4, 255, 255, 255, 255));
  images.push_back(std::move(strip));
  SetImages(generator.EditBaseSet(), std::move(images));
  RunTo(RandomLandscape::kBridges);
  // Row r + 8 - k takes strip row 15 - k: surface 600 gives row 595 strip row 2; surface 606
  // gives rows 599 to 614, so row 604 shows its strip row 5, not the upper one's 11.
  EXPECT_EQ(land.GetImagePixel(420, 595) & 0xFF, 20u);
  EXPECT_EQ(land.GetImagePixel(420, 604) & 0xFF, 50u);
  EXPECT_EQ(land.GetImagePixel(420, 614) & 0xFF, 150u);
}

// The bridge search over a test mask: two blocks whose tops meet the outline point's row with
// a gap between them, and land under part of the gap.
TEST_F(Stages, ABridgeSpansAGapOf200ButNot199NorOneCrowdedFromBelow) {
  struct Case {
    int32_t gap;
    int32_t ledgeColumns;  // land 50 rows below the point under these first columns of the gap
    bool bridge;
  };
  const Case cases[] = {{199, 0, false}, {200, 0, true}, {300, 60, true}, {300, 90, false}};
  for (const Case& c : cases) {
    StartAllAir();
    RunTo(RandomLandscape::kBridges);
    Land(0, 1000, 0, 500);
    Land(1000 + c.gap, 2560, 0, 500);
    if (c.ledgeColumns > 0) Land(1000, 1000 + c.ledgeColumns, 440, 450);
    generator.SetOutline({999, 499});
    ImageSet& girders = common.EditGirderShapes();
    std::vector<ImageSetImage> images;
    images.push_back(FlatImage(116, 4, 10, 20, 30, 255));
    SetImages(girders, std::move(images));
    generator.LogicUpdate(0);
    EXPECT_EQ(generator.GetState(), RandomLandscape::kPlaceObjects);
    const RandomLandscape::BridgeSpan& bridge = generator.GetBridge();
    EXPECT_EQ(bridge.left >= 0, c.bridge) << c.gap << " " << c.ledgeColumns;
    // The girders hang from the point's row: land row FH + 15 - y - h / 2 onwards.
    const int32_t row = 1280 + 15 - 499 - 2;
    const uint32_t pixel = land.GetImagePixel(1050, row);
    EXPECT_EQ(pixel == 0xFE1E140Au, c.bridge) << std::hex << pixel;
    if (c.bridge) {
      EXPECT_EQ(bridge.left, 999);
      EXPECT_EQ(bridge.length, c.gap);
      EXPECT_TRUE(land.IsLandAtPixel(1050, row));
    }
    common.EditGirderShapes().Release();
  }
}

// Only the first point that can carry a bridge gets one, and a fort game (which records no
// outline and skips the stage) gets none.
TEST_F(Stages, OneBridgeAtMostAndNoneInAFortGame) {
  StartAllAir();
  RunTo(RandomLandscape::kBridges);
  Land(0, 600, 0, 500);
  Land(900, 1500, 0, 500);
  Land(1800, 2560, 0, 500);
  generator.SetOutline({1499, 499, 599, 499});
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetBridge().left, 1499);
  EXPECT_EQ(generator.GetBridge().length, 300);

  ZelPtr<SchemeData> scheme(
      static_cast<SchemeData*>(static_cast<IXSerializable*>(ZelFactory<SchemeData>(SchemeData::StaticClass()))));
  scheme->SetGameType(1);
  common.GetGameData()->SetScheme(scheme.Get());
  ref->SetLandscapeSeed(0x1234);
  generator.StartGeneration(ref, true);
  const std::vector<uint32_t> states = RunToEnd();
  EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 9, 10, 11}));
  EXPECT_EQ(generator.GetBridge().left, -1);
  // The fort base is announced; the fort state's line has no line end of its own.
  generator.StartGeneration(ref, true);
  testing::internal::CaptureStdout();
  RunToEnd();
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("RandomLandscape::SetupMask using FortMask\n"), std::string::npos) << log;
  EXPECT_NE(log.find("m_State kPlaceFortsm_State kAliasEdges\n"), std::string::npos) << log;
}

// Two islands of the catalogue far enough apart get their bridge from the recorded outline.
// The girders, blended by their alpha, give the same land on every build.
TEST_F(Stages, TwoIslandsOfTheCatalogueGetABridgeBetweenThem) {
  ImageSetImage girder = FlatImage(121, 13, 150, 40, 40, 255);
  for (uint32_t y = 0; y < 13; ++y)
    for (uint32_t x = 0; x < 121; ++x) girder.alpha[x + y * 121] = static_cast<uint8_t>(y == 0 || y == 12 ? 90 : 255);
  std::vector<ImageSetImage> images;
  images.push_back(std::move(girder));
  SetImages(common.EditGirderShapes(), std::move(images));
  ref->SetLandscapeSeed(0x00010001u);
  generator.StartGeneration(ref, true);
  RunTo(RandomLandscape::kPlaceObjects);
  EXPECT_EQ(generator.GetMaskType(), 2u);
  EXPECT_GE(generator.GetBridge().left, 0);
  EXPECT_GE(generator.GetBridge().length, static_cast<int32_t>(RandomLandscape::GetBridgeGap()));
  RunTo(RandomLandscape::kFinished);
  EXPECT_EQ(LandHash(), 14065217631082405361ull);
  common.EditGirderShapes().Release();
}

// Objects: none asked for finishes in one tick; an image that cannot be placed in 501 attempts
// is skipped, and the next tick tries the next image.
TEST_F(Stages, AnObjectNotPlacedIn501AttemptsIsSkippedAndTheNextImageTried) {
  ref->SetLandscapeSeed(0x00010000u);  // one island
  generator.StartGeneration(ref, true);
  RunTo(RandomLandscape::kPlaceObjects);
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kAliasEdges);

  ref->SetNumLandscapeObjects(2);
  generator.StartGeneration(ref, true);
  RunTo(RandomLandscape::kPlaceObjects);
  // The image due first is wider than the land: no position keeps it inside the edges.
  const uint32_t next = generator.GetNextObject();
  std::vector<ImageSetImage> images(2);
  images[next % 2] = FlatImage(3000, 8, 200, 0, 0, 255, 4, 30);
  images[(next + 1) % 2] = FlatImage(8, 8, 0, 200, 0, 255, 4, 30);
  SetImages(generator.EditObjectSet(), std::move(images));
  const uint64_t before = LandHash();
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetLastObjectAttempts(), RandomLandscape::kObjectAttempts);
  EXPECT_EQ(generator.GetProgress(), 1u);
  EXPECT_EQ(LandHash(), before);
  generator.LogicUpdate(0);
  EXPECT_LT(generator.GetLastObjectAttempts(), RandomLandscape::kObjectAttempts);
  EXPECT_NE(LandHash(), before);
  EXPECT_EQ(generator.GetState(), RandomLandscape::kAliasEdges);
}

// With no surface anywhere (an all-air mask) every attempt's surface search gives up after its
// draws, each object is skipped after its attempts, and the generation still finishes.
TEST_F(Stages, AnAllAirMaskWithObjectsToPlaceStillFinishes) {
  ref->SetNumLandscapeObjects(2);
  StartAllAir();
  RunTo(RandomLandscape::kPlaceObjects);
  std::vector<ImageSetImage> images;
  images.push_back(FlatImage(8, 8, 0, 200, 0, 255, 4, 7));
  SetImages(generator.EditObjectSet(), std::move(images));
  generator.LogicUpdate(0);
  EXPECT_EQ(generator.GetLastObjectAttempts(), RandomLandscape::kObjectAttempts);
  RunTo(RandomLandscape::kFinished);
  EXPECT_EQ(generator.GetLastObjectAttempts(), RandomLandscape::kObjectAttempts);
}

// A themed land, as a match paints it: a 128 x 128 texture and a 128 x 32 top strip of mixed
// colours and soft alpha, a gradient of three stops, a shadow colour, girders and four
// decorations.
class Themed : public Stages {
 protected:
  void SetUp() override {
    Stages::SetUp();
    ThemeMan::GradientStop stops[3];
    const float colours[3][3] = {{0.7f, 0.9f, 1.2f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.6f, 0.8f}};
    const float positions[3] = {0.1f, 0.45f, 0.95f};
    for (int i = 0; i < 3; ++i) {
      stops[i].position = positions[i];
      for (int c = 0; c < 3; ++c) stops[i].colour[c] = colours[i][c];
    }
    AddFarmTheme(themes, *common.GetGameData(), {40, 25, 70}, stops, 3);
    ref->SetNumLandscapeObjects(4);
    std::vector<ImageSetImage> girders;
    girders.push_back(Noisy(121, 13, 5, false));
    SetImages(common.EditGirderShapes(), std::move(girders));
  }
  void TearDown() override {
    common.EditGirderShapes().Release();
    Stages::TearDown();
  }
  // Random colours; alpha rising down the strip, or opaque with scattered holes. The strip's
  // first 32 columns (a chunk's width) can be left unpainted over rows 8 to 25, more than a
  // chunk's height.
  static ImageSetImage Noisy(uint32_t w, uint32_t h, uint32_t seed, bool strip, bool gaps = false) {
    ImageSetImage image = FlatImage(w, h, 0, 0, 0, 255, static_cast<int32_t>(w / 2), static_cast<int32_t>(h) - 1);
    XRandom random(seed);
    for (uint32_t i = 0; i < w * h * 3; ++i) image.rgb[i] = static_cast<uint8_t>(random.Rand());
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const bool gap = gaps && x < 32 && y >= 8 && y < 26;
        image.alpha[x + y * w] = strip ? static_cast<uint8_t>(gap ? 0 : std::min<uint32_t>(255, y * 12 + (x & 7)))
                                       : static_cast<uint8_t>((x * x + y * 3) % 7 == 0 ? 0 : 255);
      }
    return image;
  }
  // Starts the land of the seed and gives the theme's images once the mask is copied.
  void Start(uint32_t seed) {
    ref->SetLandscapeSeed(seed);
    generator.StartGeneration(ref, true);
    GiveImages(false);
  }
  // The theme's images, given where the generator loads them: once the mask is copied.
  void GiveImages(bool stripGaps) {
    RunTo(RandomLandscape::kPaddingOutMask);
    std::vector<ImageSetImage> base;
    base.push_back(Noisy(128, 128, 1, false));
    base.push_back(Noisy(128, 32, 2, true, stripGaps));
    SetImages(generator.EditBaseSet(), std::move(base));
    std::vector<ImageSetImage> objects;
    objects.push_back(Noisy(96, 160, 3, false));
    objects.push_back(Noisy(48, 120, 4, false));
    SetImages(generator.EditObjectSet(), std::move(objects));
  }
  ThemeMan themes;
};

// Each mask type at a fixed seed gives its one land, pixel for pixel and bit for bit, on every
// build; a change to any painting stage shows here.
TEST_F(Themed, EachMaskTypeIsPaintedTheSameOnEveryBuild) {
  struct Case {
    uint32_t seed;
    uint64_t hash;
  };
  uint32_t bridges = 0, placed = 0;
  const Case cases[] = {{0x00010000u, 11200809582415452934ull},
                        {0x00020001u, 4234842058243214927ull},
                        {0x00030002u, 13328475485517772365ull},
                        {0x00040004u, 13229980976929034908ull}};
  for (const Case& c : cases) {
    Start(c.seed);
    RunTo(RandomLandscape::kPlaceObjects);
    bridges += generator.GetBridge().left >= 0 ? 1 : 0;
    RunTo(RandomLandscape::kFinished);
    placed += generator.GetLastObjectAttempts() < RandomLandscape::kObjectAttempts ? 1 : 0;
    EXPECT_EQ(LandHash(), c.hash) << std::hex << c.seed << " type " << generator.GetMaskType();
  }
  // The girders and the decorations are painted too.
  EXPECT_GT(bridges, 0u);
  EXPECT_GT(placed, 0u);
}

// The side shading and the top strip paint the same land from the rows the texture fill noted
// as from the mask read again (its notes forgotten by a mask byte set to what it holds), for
// each mask type.
TEST_F(Themed, TheSidesAndTopsFromTheNotedRowsAreThoseFromTheMaskReadAgain) {
  for (const uint32_t seed : {0x00010000u, 0x00020001u, 0x00030002u, 0x00040004u}) {
    uint64_t hashes[2] = {};
    for (const bool forget : {false, true}) {
      Start(seed);
      RunTo(RandomLandscape::kLeftRightEdges);
      if (forget) generator.SetPrimaryMask(0, 0, generator.GetPrimaryMask(0, 0));
      RunTo(RandomLandscape::kBridges);
      hashes[forget] = LandHash();
    }
    EXPECT_EQ(hashes[0], hashes[1]) << std::hex << seed;
  }
}

// The side shading and the top strip mark for a recount exactly the chunks whose pixels they
// paint, as the land's pixel edits do one pixel at a time: none that only holds air beside a
// ramp (slivers of land narrower than a ramp, across chunk edges), nor one that a strip with a
// gap passes over without painting. Before they start, the land's opaque pixels are given an
// alpha of 254 (still land): every pixel they paint then shows by its alpha of 255.
TEST_F(Themed, TheShadingAndTheStripMarkOnlyTheChunksTheyPaint) {
  for (const bool gaps : {false, true}) {
    StartAllAir();
    // A block whose top (land row 981) puts the strip's gap over all of chunk row 61.
    Land(100, 2400, 100, 299);
    // Slivers starting just after a chunk's left edge, and ending just before one.
    for (int32_t i = 0; i < 36; ++i) {
      const int32_t x = 64 * i + 1 + i % 5, y = 500 + 3 * i;
      Land(x, x + 1 + i % 12, y, 700);
      Land(x + 26 + i % 4, x + 28 + i % 4, y, 700);
    }
    GiveImages(gaps);
    RunTo(RandomLandscape::kLeftRightEdges);
    for (int32_t y = 0; y < land.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < land.GetWidthInPixels(); ++x)
        if ((land.GetImagePixel(x, y) >> 24) == 255) land.SetImagePixel(x, y, land.GetImagePixel(x, y) - 0x01000000u);
    land.RebuildMask(false);  // every chunk's state settled
    RunTo(RandomLandscape::kBridges);
    uint32_t marked = 0;
    for (uint32_t chunk = 0; chunk < land.GetChunkCount(); ++chunk) {
      const int32_t x0 = static_cast<int32_t>(chunk % land.GetChunksPerRow()) * BaseLandscape::kChunkWidth;
      const int32_t y0 = static_cast<int32_t>(chunk / land.GetChunksPerRow()) * BaseLandscape::kChunkHeight;
      bool painted = false;
      for (int32_t y = y0; y < y0 + BaseLandscape::kChunkHeight && !painted; ++y)
        for (int32_t x = x0; x < x0 + BaseLandscape::kChunkWidth && !painted; ++x)
          painted = (land.GetImagePixel(x, y) >> 24) == 255;
      const bool recount = land.GetChunkState(chunk) == BaseLandscape::ChunkRecount;
      marked += recount ? 1 : 0;
      ASSERT_EQ(recount, painted) << "gaps " << gaps << " chunk " << chunk;
    }
    EXPECT_GT(marked, 50u);
  }
}

// A picture used as a land mask is painted over its own shape (from the land's collision
// mask), its sides shaded; it records no outline, so it gets no bridge.
TEST_F(Stages, AnImageMaskIsPaintedOverItsOwnShapeWithNoBridge) {
  const VunksTest::TempFolder folder("generator-mask");
  ASSERT_TRUE(folder.IsMade());
  ASSERT_TRUE(std::filesystem::create_directories(folder.File("Levels")));
  constexpr uint32_t kW = 2560, kH = 1280;
  std::vector<uint8_t> rgba(size_t{kW} * kH * 4, 0);
  for (uint32_t y = 700; y < kH; ++y)
    for (uint32_t x = 300; x < 2200; ++x) {
      uint8_t* p = &rgba[(size_t{y} * kW + x) * 4];
      p[0] = 10, p[1] = 20, p[2] = 30, p[3] = 255;
    }
  ASSERT_TRUE(LandscapeTest::WritePng(folder.File("Levels/MaskLevel.png"), kW, kH, rgba));
  iPhoneLandscape::SetResourcePath((folder.Path() + "/").c_str());
  ref->SetLandscapeType(kLandRefType_ImageMask);
  ref->SetLandscapeFile(XString("MaskLevel"));
  generator.StartGeneration(ref, true);
  iPhoneLandscape::SetResourcePath("");
  EXPECT_EQ(generator.GetState(), RandomLandscape::kFillingInTexture);
  RunTo(RandomLandscape::kFinished);
  EXPECT_EQ(generator.GetBridge().left, -1);
  // White texture under no theme: the shape is painted white, shaded at its sides; air stays.
  EXPECT_EQ(land.GetImagePixel(1000, 900), 0xFFFFFFFFu);
  EXPECT_EQ(land.GetImagePixel(300, 900) & 0xFF, 25u);  // air to land: weight 0.1
  EXPECT_EQ(land.GetImagePixel(1000, 600) >> 24, 0u);
  EXPECT_TRUE(land.IsLandAtPixel(1000, 900));
  EXPECT_FALSE(land.IsLandAtPixel(299, 900));
}

// A fort game: an even seed stands fort A at x 256 and fort B mirrored at 1540, both at y 148;
// an odd seed swaps the sides and sets the fort-side bit; teams of one allied group draw only
// fort A.
class Forts : public Stages {
 protected:
  void SetUp() override {
    Stages::SetUp();
    scheme = ZelPtr<SchemeData>(
        static_cast<SchemeData*>(static_cast<IXSerializable*>(ZelFactory<SchemeData>(SchemeData::StaticClass()))));
    scheme->SetGameType(1);
    common.GetGameData()->SetScheme(scheme.Get());
  }
  void AddTeam(const char* fort, uint32_t group) {
    ZelPtr<TeamData> team(
        static_cast<TeamData*>(static_cast<IXSerializable*>(ZelFactory<TeamData>(TeamData::StaticClass()))));
    team->SetFort(XString(fort));
    team->SetAlliedGroup(group);
    GameData* game = common.GetGameData();
    ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team.Get());
  }
  // Runs to the fort stage and gives both forts a 100 x 50 image: A red, B blue, each with a
  // green first column so that a mirrored stamp shows.
  void StampForts(uint32_t seed) {
    ref->SetLandscapeSeed(seed);
    generator.StartGeneration(ref, true);
    RunTo(RandomLandscape::kPlaceForts);
    for (bool b : {false, true}) {
      ImageSetImage image = FlatImage(100, 50, b ? 0 : 200, 0, b ? 200 : 0, 255);
      for (uint32_t y = 0; y < 50; ++y) image.rgb[y * 100 * 3 + 1] = 255;
      // Only a fort of the catalogue has a set to draw from.
      const XString& name = generator.GetFortName(b);
      if (name == "Fort01" || name == "Fort02") {
        std::vector<ImageSetImage> images;
        images.push_back(std::move(image));
        SetImages(generator.EditFortSet(b), std::move(images));
      }
    }
    generator.LogicUpdate(0);
    ASSERT_EQ(generator.GetState(), RandomLandscape::kAliasEdges);
  }
  ZelPtr<SchemeData> scheme;
};

TEST_F(Forts, AnEvenSeedPutsFortAOnTheLeftAndAnOddSeedOnTheRight) {
  AddTeam("Fort01", 1);
  AddTeam("Fort02", 2);
  struct Case {
    uint32_t seed;
    bool swapped;
  };
  for (const Case c : {Case{0x20, false}, Case{0x21, true}}) {
    StampForts(c.seed);
    EXPECT_EQ((generator.GetOptionFlags() & RandomLandscape::kOptionFortSideSwapped) != 0, c.swapped) << c.seed;
    EXPECT_EQ(generator.GetFortName(false), XString("Fort01"));
    EXPECT_EQ(generator.GetFortName(true), XString("Fort02"));
    const uint32_t left = land.GetImagePixel(256 + 50, 148 + 10), right = land.GetImagePixel(1540 + 50, 148 + 10);
    EXPECT_EQ(left & 0xFFFFFF, c.swapped ? 0xC80000u : 0x0000C8u) << c.seed;   // A red, B blue
    EXPECT_EQ(right & 0xFFFFFF, c.swapped ? 0x0000C8u : 0xC80000u) << c.seed;
    // The mirrored fort has its first column on its right.
    EXPECT_EQ((land.GetImagePixel(1540 + 99, 148 + 10) >> 8) & 0xFF, 255u) << c.seed;
    EXPECT_EQ((land.GetImagePixel(256, 148 + 10) >> 8) & 0xFF, 255u) << c.seed;
  }
}

TEST_F(Forts, TeamsOfOneAlliedGroupDrawOnlyFortA) {
  AddTeam("Fort01", 1);
  AddTeam("Fort02", 1);
  StampForts(0x20);
  EXPECT_TRUE(generator.GetFortName(true).IsEmpty());
  EXPECT_EQ(land.GetImagePixel(256 + 50, 148 + 10) & 0xFFFFFF, 0x0000C8u);
  EXPECT_EQ(land.GetImagePixel(1540 + 50, 148 + 10) >> 24, 0u);
}

// In a network game the forts come from the players taking part, highest id first, set
// against each other in turn (allied groups 1, 2, 1...) and stored back to their entries.
struct Peer {
  uint8_t id;
  uint16_t slot;
  const char* fort;
};
std::vector<Peer> g_Peers;
std::vector<std::pair<uint16_t, uint32_t>> g_Stored;  // slot, allied group
uint32_t Peers(uint8_t* ids, uint16_t* slots, uint32_t max) {
  uint32_t n = 0;
  for (const Peer& p : g_Peers)
    if (n < max) {
      ids[n] = p.id;
      slots[n++] = p.slot;
    }
  return n;
}
ZelPtr<TeamData> PeerTeam(uint16_t slot) {
  for (const Peer& p : g_Peers)
    if (p.slot == slot && p.fort) {
      ZelPtr<TeamData> team(
          static_cast<TeamData*>(static_cast<IXSerializable*>(ZelFactory<TeamData>(TeamData::StaticClass()))));
      team->SetFort(XString(p.fort));
      team->SetAlliedGroup(7);
      return team;
    }
  return ZelPtr<TeamData>();
}
void StorePeerTeam(uint16_t slot, TeamData* team) { g_Stored.emplace_back(slot, team->GetAlliedGroup()); }

TEST_F(Forts, ANetworkGameSortsItsPlayersAndSetsThemAgainstEachOther) {
  AddTeam("Fort02", 1);  // the set-up's own team is not asked in a network game
  g_Peers = {{3, 30, "Fort01"}, {9, 90, "NoSuchFort"}, {5, 50, "Fort02"}, {4, 40, nullptr}};
  g_Stored.clear();
  g_Network = true;
  RandomLandscape::SetHooks({&TestLand, &InGame, &Network, &Refit, &Border, &Peers, &PeerTeam, &StorePeerTeam});
  StampForts(0x20);
  // Sorted 9, 5, 4, 3: groups 1, 2, (no record), 2... the 4th player in order is group 2.
  EXPECT_EQ(g_Stored, (std::vector<std::pair<uint16_t, uint32_t>>{{90, 1}, {50, 2}, {30, 2}}));
  // Fort A is player 9's, which the catalogue does not know: it is not drawn; fort B player 5's.
  EXPECT_EQ(generator.GetFortName(false), XString("NoSuchFort"));
  EXPECT_EQ(generator.GetFortName(true), XString("Fort02"));
  g_Peers.clear();
}

}  // namespace

namespace {

// The fill as a plain queue of single offers: the bytes it fills (255 in filled).
void OfferByOfferFill(std::vector<uint8_t>& bytes, std::vector<uint8_t>& filled, int32_t w, int32_t h, int32_t x0,
                      int32_t y0, uint32_t queueSize) {
  std::vector<std::pair<int32_t, int32_t>> queue(queueSize);
  uint32_t head = 0, size = 0;
  auto offer = [&](int32_t x, int32_t y) {
    if (size == queueSize) return;
    queue[(head + size++) % queueSize] = {x, y};
  };
  auto span = [&](int32_t x, int32_t y) {
    uint8_t* row = &bytes[static_cast<size_t>(w) * y];
    int32_t left = x, right = x;
    while (left > 0 && row[left - 1] == 0) --left;
    while (right < w - 1 && row[right + 1] == 0) ++right;
    for (int32_t c = left; c <= right; ++c) row[c] = filled[static_cast<size_t>(w) * y + c] = 255;
    for (int32_t c = left; c <= right; ++c) {
      if (y + 1 < h - 1 && bytes[static_cast<size_t>(w) * (y + 1) + c] == 0) offer(c, y + 1);
      if (y - 1 > 0 && bytes[static_cast<size_t>(w) * (y - 1) + c] == 0) offer(c, y - 1);
    }
  };
  span(x0, y0);
  while (size > 0) {
    const auto [x, y] = queue[head];
    head = (head + 1) % queueSize;
    --size;
    if (bytes[static_cast<size_t>(w) * y + x] != 255) span(x, y);
  }
}

// The span fill fills what a queue of single offers fills, dropping the same offers when its
// queue is full, over masks of scattered land and blobs of land and air, with queues from one
// offer (nearly every offer dropped) to more than any of these masks needs; and it marks the
// bytes it fills in the mirror, and no others.
TEST(SpanFill, FillsWhatAQueueOfSingleOffersFillsAndDropsTheSameOffersWhenFull) {
  XRandom random(2024);
  for (int round = 0; round < 600; ++round) {
    const int32_t w = 8 + static_cast<int32_t>(random.RandRange(120)), h = 8 + static_cast<int32_t>(random.RandRange(80));
    const uint32_t queueSizes[] = {1, 2 + random.RandRange(30), 30 + random.RandRange(300), 10240};
    const uint32_t queueSize = queueSizes[round % 4];
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    const uint32_t density = random.RandRange(45);
    for (uint8_t& b : mask) b = random.RandRange(100) < density ? 255 : 0;
    for (uint32_t blob = random.RandRange(12); blob > 0; --blob) {
      const int32_t cx = static_cast<int32_t>(random.RandRange(w)), cy = static_cast<int32_t>(random.RandRange(h));
      const int32_t r = 2 + static_cast<int32_t>(random.RandRange(16));
      for (int32_t y = std::max(0, cy - r); y < std::min(h, cy + r); ++y)
        for (int32_t x = std::max(0, cx - r); x < std::min(w, cx + r); ++x)
          if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) mask[static_cast<size_t>(w) * y + x] = (blob & 1) ? 255 : 0;
    }
    const int32_t sx = static_cast<int32_t>(random.RandRange(w)), sy = static_cast<int32_t>(random.RandRange(h));
    std::vector<uint8_t> expected = mask, expectedFilled(mask.size(), 0);
    OfferByOfferFill(expected, expectedFilled, w, h, sx, sy, queueSize);
    std::vector<uint8_t> mirror(mask.size(), 0);
    int32_t rows[2] = {h, 0};
    RandomLandscape::SpanFill(mask.data(), mirror.data(), w, h, sx, sy, queueSize, rows);
    ASSERT_EQ(mask, expected) << "round " << round << " " << w << " x " << h << " queue " << queueSize;
    ASSERT_EQ(mirror, expectedFilled) << "round " << round;
    // The rows it reports written run from the first row it filled to the last.
    int32_t first = h, end = 0;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (expectedFilled[static_cast<size_t>(w) * y + x] != 0) {
          first = std::min(first, y);
          end = y + 1;
        }
    ASSERT_EQ(rows[0], first) << "round " << round;
    ASSERT_EQ(rows[1], end) << "round " << round;
  }
}

}  // namespace
