#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Landscape/ILandscapeTextureUploader.h"
#include "Landscape/LevelPicture.h"
#include "LandscapeFixture.h"
#include "Support/TempFolder.h"
#include "XBase/XRandom.h"

namespace {

using LandscapeTest::kHeight;
using LandscapeTest::kLand;
using LandscapeTest::kWidth;
using LandscapeTest::SmallLand;

using Tiles = SmallLand;

// Records what the draw asks of the renderer.
class RecordingUploader : public ILandscapeTextureUploader {
 public:
  void BeginTiles(float, float, float) override { ++begins; }
  uint32_t GenerateTexture() override { return 1000 + ++generated; }
  void UploadTile(uint32_t name, const uint8_t* pixels) override {
    uploads.push_back(name);
    std::memcpy(lastUpload, pixels, 4);
  }
  void BindTexture(uint32_t name) override { binds.push_back(name); }
  void DrawTile(uint32_t tile, float, float, float, float) override { drawn.push_back(tile); }
  void EndTiles() override { ++ends; }

  int begins = 0, ends = 0;
  uint32_t generated = 0;
  uint8_t lastUpload[4] = {};
  std::vector<uint32_t> uploads, binds, drawn;
};

using LandscapeTest::WritePng;

TEST_F(Tiles, BlitOnlyEmptyPaintsOnlyAirPixels) {
  // Destination alphas across the limit: 200 and less is filled, 201 and more is kept.
  const uint32_t alphas[] = {0, 200, 201, 255};
  for (int i = 0; i < 4; ++i) land.SetImagePixel(10 + i, 10, (alphas[i] << 24) | 0x111111u);
  const uint8_t rgb[4 * 3] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
  const uint8_t alpha[4] = {255, 255, 255, 255};
  land.BlitImage(10, 10, rgb, alpha, 4, 1, 4, nullptr, true, false, 0);
  EXPECT_EQ(land.GetPixel(10, 10), 0xFF030201u);
  EXPECT_EQ(land.GetPixel(11, 10), 0xFF030201u);
  EXPECT_EQ(land.GetPixel(12, 10), 0xC9111111u);
  EXPECT_EQ(land.GetPixel(13, 10), 0xFF111111u);
  // The mask follows at once.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(land.IsLandAtPixel(10 + i, 10)) << i;
}

TEST_F(Tiles, BlitClipsSkipsFaintSourcePixelsAndMirrors) {
  // A 3 x 1 picture: red, green, blue; the middle one too faint to draw.
  const uint8_t rgb[9] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  const uint8_t alpha[3] = {255, 64, 255};
  land.BlitImage(-1, 5, rgb, alpha, 3, 1, 3, nullptr, false, false, 0);
  EXPECT_EQ(land.GetPixel(0, 5), 0u);            // the green one
  EXPECT_EQ(land.GetPixel(1, 5), 0xFFFF0000u);   // blue
  land.BlitImageMirrored(20, 5, rgb, alpha, 3, 1, 3, nullptr, false, false, 0);
  EXPECT_EQ(land.GetPixel(20, 5), 0xFFFF0000u);  // blue first
  EXPECT_EQ(land.GetPixel(22, 5), 0xFF0000FFu);
  const int32_t clip[4] = {0, 0, 21, 128};
  land.BlitImage(20, 7, rgb, alpha, 3, 1, 3, clip, false, false, 0);
  EXPECT_EQ(land.GetPixel(20, 7), 0xFF0000FFu);
  EXPECT_EQ(land.GetPixel(22, 7), 0u);
  // Erase clears alpha under the picture.
  land.BlitImage(20, 5, rgb, alpha, 3, 1, 3, nullptr, false, true, 0);
  EXPECT_FALSE(land.IsLandAtPixel(20, 5));
  EXPECT_FALSE(land.IsLandAtPixel(22, 5));
  // Painting recolours land without changing its shape.
  Fill(40, 40, 1, 1);
  land.PaintImage(39, 40, rgb, alpha, 3, 1, 3, nullptr);
  EXPECT_EQ(land.GetPixel(40, 40) & 0xFFFFFFu, kLand & 0xFFFFFFu);  // faint source pixel
  land.PaintImage(40, 40, rgb, alpha, 3, 1, 3, nullptr);
  EXPECT_EQ(land.GetPixel(40, 40), 0xFF0000FFu);
  EXPECT_EQ(land.GetPixel(42, 40) >> 24, 0x00u);  // air stays air
  EXPECT_FALSE(land.IsLandAtPixel(42, 40));
}

TEST_F(Tiles, ClearRectClampsToTheImage) {
  Fill(0, 0, kWidth, kHeight);
  const int32_t empty[4] = {50, 10, 50, 20};  // x1 <= x0: nothing
  land.ClearRect(empty);
  EXPECT_EQ(land.CountLandPixels(), static_cast<uint32_t>(kWidth * kHeight));
  const int32_t rect[4] = {-10, 120, 5, 200};  // only [0, 5) x [120, 128) is inside
  land.ClearRect(rect);
  land.UpdateCollisionMask(false);
  EXPECT_EQ(land.CountLandPixels(), static_cast<uint32_t>(kWidth * kHeight - 5 * 8));
  EXPECT_EQ(land.GetPixel(4, 127), 0u);
  EXPECT_EQ(land.GetPixel(5, 127), kLand);
  EXPECT_EQ(land.GetPixel(4, 119), kLand);
}

TEST_F(Tiles, RecreatingTheSameSize) {
  Fill(0, 64, kWidth, 64);
  land.Explode(X(20), Y(64), 1.0f, false);
  ASSERT_TRUE(land.Create(kWidth, kHeight, false));  // reused unchanged
  EXPECT_TRUE(land.IsLandAtPixel(100, 100));
  EXPECT_EQ(land.GetLandscapeChanges().size(), 1u);
  ASSERT_TRUE(land.Create(kWidth, kHeight, true));  // emptied
  EXPECT_FALSE(land.IsLandAtPixel(100, 100));
  EXPECT_EQ(land.GetPixel(100, 100), 0u);
  EXPECT_TRUE(land.GetLandscapeChanges().empty());
  // Another size builds everything again.
  ASSERT_TRUE(land.Create(384, 256, true));
  EXPECT_EQ(land.GetTileCount(), 6u);
  EXPECT_EQ(land.GetChunkCount(), 12u * 16u);
  // Its fresh tiles hold no land, and its chunks say so before any rebuild.
  EXPECT_EQ(land.GetChunkState(0), BaseLandscape::ChunkEmpty);
  EXPECT_EQ(land.GetChunkState(12u * 16u - 1u), BaseLandscape::ChunkEmpty);
  land.UpdateCollisionMask(true);
  EXPECT_EQ(land.GetChunkState(0), BaseLandscape::ChunkEmpty);
  EXPECT_EQ(land.CountLandPixels(), 0u);
}

TEST_F(Tiles, ALandMadeWhileAnotherHoldsTilesRebuildsFromThem) {
  // The tiles are shared: what the first land draws after the second is made is in the
  // second's tiles, so the second's chunks wait for a rebuild that reads it.
  iPhoneLandscape second;
  Fill(0, 64, kWidth, 64);
  ASSERT_TRUE(second.Create(kWidth, kHeight, true));
  EXPECT_EQ(second.GetChunkState(0), BaseLandscape::ChunkRebuild);
  second.UpdateCollisionMask(true);
  EXPECT_EQ(second.CountLandPixels(), static_cast<uint32_t>(kWidth * 64));
}

TEST_F(Tiles, CreateRefusesSizesTheTablesCannotHold) {
  EXPECT_FALSE(land.Create(200, 128, true));    // not a multiple of 128
  EXPECT_FALSE(land.Create(0, 128, true));
  EXPECT_FALSE(land.Create(2560, 1408, true));  // 220 tiles: more than 200 texture names
  EXPECT_EQ(land.GetWidthInPixels(), kWidth);   // the land is untouched
  EXPECT_TRUE(land.Create(2560, 1280, true));
  EXPECT_EQ(land.GetTileCount(), 200u);
}

TEST_F(Tiles, WritesMarkTilesAndTheDrawUploadsThem) {
  RecordingUploader uploader;
  iPhoneLandscape::SetTextureUploader(&uploader);
  land.Draw();  // first draw: every tile is new
  EXPECT_EQ(uploader.uploads.size(), 2u);
  EXPECT_EQ(land.GetRedrawMarker(), 0);
  EXPECT_FALSE(land.IsTileUploadPending(0));
  EXPECT_FALSE(land.IsTileUploadPending(1));
  EXPECT_NE(iPhoneLandscape::GetTextureName(0), 0u);

  land.SetPixel(200, 50, 0xFF010203u, false);  // tile 1
  EXPECT_FALSE(land.IsTileUploadPending(0));
  EXPECT_TRUE(land.IsTileUploadPending(1));
  uploader.uploads.clear();
  land.Draw();
  ASSERT_EQ(uploader.uploads.size(), 1u);
  EXPECT_EQ(uploader.uploads[0], iPhoneLandscape::GetTextureName(1));
  EXPECT_EQ(uploader.binds.back(), iPhoneLandscape::GetTextureName(0));
  EXPECT_FALSE(land.IsTileUploadPending(1));
  EXPECT_EQ(uploader.drawn, (std::vector<uint32_t>{0, 1, 0, 1}));

  // A view over the left tile draws only it; a hidden land is not drawn.
  uploader.drawn.clear();
  const iPhoneLandscape::ViewRect left{0.0f, 0.0f, 10.0f, 30.0f};
  land.Draw(&left);
  EXPECT_EQ(uploader.drawn, (std::vector<uint32_t>{0}));
  land.SetVisible(false);
  land.Draw();
  EXPECT_EQ(uploader.drawn.size(), 1u);
  EXPECT_EQ(uploader.begins, uploader.ends);
  iPhoneLandscape::SetTextureUploader(nullptr);
}

TEST_F(Tiles, SetTileImageRebuildsItsChunks) {
  std::vector<uint32_t> pixels(128 * 128, 0u);
  for (int32_t y = 64; y < 128; ++y)
    for (int32_t x = 0; x < 128; ++x) pixels[y * 128 + x] = kLand;
  land.SetTileImage(1, 0, pixels.data());
  EXPECT_TRUE(land.IsTileUploadPending(1));
  EXPECT_TRUE(land.IsLandAtPixel(128, 64));
  EXPECT_FALSE(land.IsLandAtPixel(128, 63));
  EXPECT_FALSE(land.IsLandAtPixel(127, 64));
  EXPECT_EQ(land.GetChunkState(4 * 8 + 4), BaseLandscape::ChunkFull);
  uint32_t tile = 0, index = 0;
  land.GetTileAndOffset(130, 65, tile, index);
  EXPECT_EQ(tile, 1u);
  EXPECT_EQ(index, 65u * 128 + 2);
}

// The mask rebuilt from the picture is solid exactly where a pixel's alpha reaches the
// threshold, whatever the colour bytes beside it hold, at every position of a 32-pixel run.
TEST_F(Tiles, TheRebuiltMaskIsSolidFromTheAlphaThresholdOn) {
  const uint8_t alphas[] = {0x00, 0x01, 0x7F, 0x80, 0xC8, 0xC9, 0xCA, 0xFE, 0xFF};
  XRandom random(7);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t colour = static_cast<uint32_t>(random.RandRange(0x1000000)) * 0x9Du;
      const uint8_t alpha = alphas[static_cast<size_t>(x * 5 + y * 3) % std::size(alphas)];
      land.SetImagePixel(x, y, (colour & 0x00FFFFFFu) | (uint32_t{alpha} << 24));
    }
  land.MarkRegion(0, 0, kWidth, kHeight);
  land.RebuildMask(false);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      ASSERT_EQ(land.IsLandAtPixel(x, y), land.GetAlpha(x, y) >= BaseLandscape::kSolidAlpha) << x << ", " << y;
  ExpectStatesSettled();
}

// The shared tile buffer: every landscape made finds it holding the fill, whether it was
// prepared (and filled) before or written by the landscape before it.
TEST(TileBuffer, EveryLandscapeMadeFindsItFilledPreparedOrNot) {
  iPhoneLandscape::PrepareTileBuffer();
  const std::vector<uint32_t> red(BaseLandscape::kTileSize * BaseLandscape::kTileSize, 0xFF0000FFu);
  for (int round = 0; round < 3; ++round) {
    iPhoneLandscape land;
    EXPECT_FALSE(iPhoneLandscape::PrepareTileBuffer()) << round;  // handed out: no longer known filled
    ASSERT_TRUE(land.Create(kWidth, kHeight, false)) << round;
    const uint8_t* pixels = land.GetTilePixels(0);
    ASSERT_NE(pixels, nullptr) << round;
    for (size_t i : {size_t{0}, size_t{BaseLandscape::kTileBytes - 1}})
      EXPECT_EQ(pixels[i], iPhoneLandscape::kTileBufferFill) << round << " " << i;
    land.SetTileImage(0, 0, red.data());
    EXPECT_NE(pixels[0], iPhoneLandscape::kTileBufferFill) << round;
  }
}

// A land freed and made again finds its tiles cleared, and a tile it did not hold before
// holds the fill; the clearing of a freed land's tiles reaches a land that holds tiles at once.
TEST(TileBuffer, AFreedLandMadeAgainFindsItsTilesClearedAndTheRestFilled) {
  const std::vector<uint32_t> red(BaseLandscape::kTileSize * BaseLandscape::kTileSize, 0xFF0000FFu);
  iPhoneLandscape land;
  ASSERT_TRUE(land.Create(BaseLandscape::kTileSize, BaseLandscape::kTileSize, false));
  land.SetTileImage(0, 0, red.data());
  land.FreeAll();
  ASSERT_TRUE(land.Create(2 * BaseLandscape::kTileSize, BaseLandscape::kTileSize, false));
  for (size_t i : {size_t{0}, size_t{BaseLandscape::kTileBytes - 1}}) {
    EXPECT_EQ(land.GetTilePixels(0)[i], 0) << i;
    EXPECT_EQ(land.GetTilePixels(1)[i], iPhoneLandscape::kTileBufferFill) << i;
  }
  land.SetTileImage(0, 0, red.data());
  {
    // Another landscape's tiles are the same bytes of the shared buffer.
    iPhoneLandscape other;
    ASSERT_TRUE(other.Create(BaseLandscape::kTileSize, BaseLandscape::kTileSize, false));
    other.SetTileImage(0, 0, red.data());
    other.FreeAll();
  }
  EXPECT_EQ(land.GetTilePixels(0)[0], 0);
}

// A land that takes the tiles alone and paints whole rows from the top reads every pixel as if
// its tiles had held what they owe (the fill, or zeros once freed) from the start: rows painted
// in order, a row painted out of order, a row only part of a tile wide, a freed land made again,
// and a second land made while the first still owes.
TEST(TileBuffer, ALandPaintedFromTheTopReadsAsIfItsTilesHeldWhatTheyOwe) {
  constexpr int32_t kW = 2 * BaseLandscape::kTileSize, kH = 2 * BaseLandscape::kTileSize;
  struct Paint {
    int32_t px, py, count;
  };
  struct Case {
    const char* name;
    bool freedFirst, secondLand;
    std::vector<Paint> paints;
  };
  const Case cases[] = {
      {"in order", false, false, {{0, 0, kW}, {0, 1, kW}, {0, 2, kW}, {0, 128, kW}}},
      {"out of order", false, false, {{0, 0, kW}, {0, 1, kW}, {0, 5, kW}, {0, 2, kW}}},
      {"part of a tile", false, false, {{0, 0, kW}, {0, 1, 100}, {0, 2, kW}}},
      {"freed first", true, false, {{0, 0, kW}, {0, 1, kW}}},
      {"a second land", false, true, {{0, 0, kW}, {0, 1, kW}}},
  };
  const uint32_t fill = 0x01010101u * iPhoneLandscape::kTileBufferFill;
  for (const Case& c : cases) {
    iPhoneLandscape land;
    ASSERT_TRUE(land.Create(kW, kH, false)) << c.name;
    if (c.freedFirst) {
      land.FreeAll();
      ASSERT_TRUE(land.Create(kW, kH, false)) << c.name;
    }
    std::vector<uint32_t> expected(static_cast<size_t>(kW) * kH, c.freedFirst ? 0u : fill);
    for (size_t k = 0; k < c.paints.size(); ++k) {
      const Paint& p = c.paints[k];
      std::vector<uint32_t> colours(static_cast<size_t>(p.count));
      std::vector<uint8_t> mask(colours.size(), 1);
      const uint32_t pattern = 0xFF000000u | static_cast<uint32_t>(k + 1) * 0x10203u;
      for (size_t i = 0; i < colours.size(); ++i) colours[i] = expected[static_cast<size_t>(p.py) * kW + p.px + i] = pattern;
      // Both row painters, in turn.
      if (k % 2 == 0)
        land.SetPixelRow(p.px, p.py, colours.data(), p.count, true);
      else
        land.SetPixelRowMasked(p.py, mask.data(), &pattern, 0, 0, p.count, true);
    }
    std::optional<iPhoneLandscape> second;
    if (c.secondLand) {
      second.emplace();  // a land made while one holds tiles finds the whole buffer filled
      std::fill(expected.begin(), expected.end(), fill);
    }
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        ASSERT_EQ(land.GetImagePixel(x, y), expected[static_cast<size_t>(y) * kW + x]) << c.name << " " << x << "," << y;
  }
}

TEST(LevelImages, AFullSizePictureLoadsPixelExact) {
  const VunksTest::TempFolder folder("landscape-test");
  ASSERT_TRUE(folder.IsMade());
  ASSERT_TRUE(std::filesystem::create_directories(folder.File("Levels")));
  constexpr uint32_t kW = 2560, kH = 1280;
  std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
  XRandom random(31);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const uint32_t v = random.Rand();
    std::memcpy(&rgba[i], &v, 4);
  }
  // Alpha on both sides of the limit at known places.
  rgba[(10 * kW + 10) * 4 + 3] = 200;
  rgba[(10 * kW + 11) * 4 + 3] = 201;
  ASSERT_TRUE(WritePng(folder.File("Levels/Island.png"), kW, kH, rgba));

  iPhoneLandscape land;
  land.SetScale(BaseLandscape::kMatchScale);
  iPhoneLandscape::SetResourcePath((folder.Path() + "/").c_str());
  ASSERT_TRUE(land.LoadLevel("Island", "NewLandscape"));
  iPhoneLandscape::SetResourcePath("");
  ASSERT_EQ(land.GetWidthInPixels(), static_cast<int32_t>(kW));
  ASSERT_EQ(land.GetHeightInPixels(), static_cast<int32_t>(kH));
  for (uint32_t y = 0; y < kH; ++y) {
    for (uint32_t x = 0; x < kW; ++x) {
      uint32_t expected;
      std::memcpy(&expected, &rgba[(static_cast<size_t>(y) * kW + x) * 4], 4);
      ASSERT_EQ(land.GetPixel(x, y), expected) << x << "," << y;
      ASSERT_EQ(land.IsLandAtPixel(x, y), (expected >> 24) >= 201) << x << "," << y;
    }
  }
  EXPECT_FALSE(land.IsLandAtPixel(10, 10));
  EXPECT_TRUE(land.IsLandAtPixel(11, 10));
  // Every chunk waits for its recount, one a tick.
  EXPECT_EQ(land.GetChunkState(0), BaseLandscape::ChunkRecount);
  EXPECT_TRUE(land.GetLandscapeChanges().empty());
}

TEST(LevelImages, BadPicturesAreRefusedCleanly) {
  const VunksTest::TempFolder folder("landscape-test");
  ASSERT_TRUE(folder.IsMade());
  ASSERT_TRUE(std::filesystem::create_directories(folder.File("Levels")));
  ASSERT_TRUE(WritePng(folder.File("Levels/Odd.png"), 200, 128, std::vector<uint8_t>(200 * 128 * 4, 0xFF)));
  ASSERT_TRUE(WritePng(folder.File("Levels/Huge.png"), 128 * 21, 128 * 10,
                       std::vector<uint8_t>(size_t{128 * 21} * 128 * 10 * 4, 0xFF)));
  {
    std::FILE* f = std::fopen(folder.File("Levels/Junk.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("\x89PNG\r\n\x1a\n not really", f);
    std::fclose(f);
  }
  iPhoneLandscape land;
  ASSERT_TRUE(land.Create(256, 128, true));
  iPhoneLandscape::SetResourcePath((folder.Path() + "/").c_str());
  for (const char* name : {"Odd", "Huge", "Junk", "Missing", "../Levels/Odd", "", "a/b"}) {
    EXPECT_FALSE(land.LoadLevel(name, "NewLandscape")) << name;
    EXPECT_EQ(land.GetWidthInPixels(), 256) << name;  // the current land is kept
  }
  iPhoneLandscape::SetResourcePath("");

  // The decoder alone, on truncated bytes of a good picture.
  std::vector<uint8_t> good;
  {
    std::FILE* f = std::fopen(folder.File("Levels/Odd.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    int c;
    while ((c = std::fgetc(f)) != EOF) good.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  LevelPicture picture;
  XString error;
  for (size_t n : {size_t{0}, size_t{8}, size_t{30}, good.size() / 2}) {
    EXPECT_FALSE(picture.Decode(good.data(), n, 200, error)) << n;
    EXPECT_FALSE(error.IsEmpty());
  }
}

}  // namespace
