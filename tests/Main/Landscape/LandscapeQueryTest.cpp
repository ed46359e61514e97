#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "LandscapeFixture.h"

namespace {

using LandscapeTest::kHeight;
using LandscapeTest::kLand;
using LandscapeTest::kWidth;
using LandscapeTest::SmallLand;

using LandQuery = SmallLand;

TEST_F(LandQuery, MaskWordAndBitOfAPixel) {
  struct Case {
    int32_t px, py;
    uint32_t word, bit;
  };
  // 8 chunks per row, so 128 words per chunk row.
  const Case cases[] = {{0, 0, 0, 0}, {37, 21, 128 + (16 | 5), 5}, {255, 127, 7 * 128 + (7 * 16 | 15), 31},
                        {31, 16, 128, 31}, {32, 15, 16 | 15, 0}};
  for (const Case& c : cases) {
    land.ClearImage();
    ASSERT_TRUE(land.SetPixel(c.px, c.py, kLand, false));
    const uint32_t* mask = land.GetMask();
    for (uint32_t w = 0; w < land.GetMaskSize() / 4; ++w) {
      ASSERT_EQ(mask[w], w == c.word ? 1u << c.bit : 0u) << c.px << "," << c.py << " word " << w;
    }
    EXPECT_TRUE(land.IsLandAtPixel(c.px, c.py));
  }
}

TEST_F(LandQuery, AlphaOf201IsLandAnd200IsAir) {
  EXPECT_TRUE(land.SetPixel(10, 10, 0xC9123456u, false));
  EXPECT_TRUE(land.SetPixel(11, 10, 0xC8123456u, false));
  EXPECT_TRUE(land.IsLandAtPixel(10, 10));
  EXPECT_FALSE(land.IsLandAtPixel(11, 10));
  EXPECT_EQ(land.GetPixel(11, 10), 0xC8123456u);
  EXPECT_FALSE(land.SetPixel(-1, 10, kLand, false));
  EXPECT_FALSE(land.SetPixel(kWidth, 10, kLand, false));
  EXPECT_EQ(land.GetPixel(-1, 0), 0u);
}

TEST_F(LandQuery, EdgesLeftOfTheImageAndAboveAndBelow) {
  Fill(0, 0, 4, kHeight);  // the left columns are land top to bottom
  const float wpp = land.GetWorldPerPixelX();
  EXPECT_TRUE(land.IsLandAt(-0.5f * wpp, Y(50)));  // truncation toward zero: column 0
  EXPECT_FALSE(land.IsLandAt(-2.0f * wpp, Y(50)));
  // Above the top and below the bottom: open land is air there, closed land is land.
  const float above = Y(0) + 3 * wpp, below = -3 * wpp;
  EXPECT_FALSE(land.IsLandAt(X(100), above));
  EXPECT_FALSE(land.IsLandAt(X(100), below));
  land.SetClosed(true);
  EXPECT_TRUE(land.IsLandAt(X(100), above));
  EXPECT_TRUE(land.IsLandAt(X(100), below));
  EXPECT_FLOAT_EQ(land.GetGroundBelow(X(100), above, 10.0f),
                  static_cast<float>(kHeight - 1) * land.GetWorldPerPixelY());
  // Left and right of the image are never land.
  EXPECT_FALSE(land.IsLandAtPixel(-1, 50));
  EXPECT_FALSE(land.IsLandAtPixel(kWidth, 50));
}

TEST_F(LandQuery, ChunkStatesDecideBeforeBits) {
  // Stale bits in an empty chunk are not land; a chunk waiting for a rebuild or a recount
  // answers from its bits.
  land.EditMask()[0] = 1u;  // pixel (0, 0) of chunk 0, whose state is 0
  ASSERT_EQ(land.GetChunkState(0), BaseLandscape::ChunkEmpty);
  EXPECT_FALSE(land.IsLandAtPixel(0, 0));
  land.MarkRegion(0, 0, 1, 1);
  EXPECT_EQ(land.GetChunkState(0), BaseLandscape::ChunkRebuild);
  EXPECT_TRUE(land.IsLandAtPixel(0, 0));
  land.SetPixel(1, 0, kLand, true);  // force: state 4 even over 3
  EXPECT_EQ(land.GetChunkState(0), BaseLandscape::ChunkRecount);
  EXPECT_TRUE(land.IsLandAtPixel(1, 0));
}

TEST_F(LandQuery, ColumnSearches) {
  Floor(100);
  Fill(40, 20, 8, 10);  // a floating block, rows 20..29 at columns 40..47
  struct Case {
    const char* what;
    int32_t got, expected;
  };
  const Case cases[] = {
      {"land below from air", land.FindLandBelow(10, 5, 200), 100},
      {"land below beyond max", land.FindLandBelow(10, 5, 50), -1},
      {"land below from above the top", land.FindLandBelow(10, -20, 200), 100},
      {"land below, max used up above", land.FindLandBelow(10, -20, 20), -1},
      {"land below from land", land.FindLandBelow(10, 110, 5), 110},
      {"land below, column outside", land.FindLandBelow(-1, 5, 200), -1},
      {"land below, zero max", land.FindLandBelow(10, 5, 0), -1},
      {"land above the floor", land.FindLandAbove(44, 60, 200), 29},
      {"land above, none", land.FindLandAbove(10, 60, 200), -1},
      {"land above, top chunk row empty", land.FindLandAbove(10, 5, 200), -1},
      {"free above from the floor", land.FindFreeAbove(10, 120, 200), 99},
      {"free above, within max", land.FindFreeAbove(10, 120, 10), -1},
      {"surface from air", land.FindSurface(10, 50, 200), 100},
      {"surface from land", land.FindSurface(10, 110, 200), 99},
      {"surface in the block", land.FindSurface(44, 25, 200), 19},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The walk down a column against a pixel-by-pixel walk of the same column on carved land with
// chunks empty, full, mixed and waiting for a recount, from above the top and inside, with
// budgets that end before, on and after the land.
TEST_F(LandQuery, FindLandBelowStopsWhereAPixelWalkStops) {
  LandscapeTest::CarveRandomLand(land, 321, 40);
  land.FillRect(64, 0, 32, 16, kLand);
  land.RebuildMask(false);
  for (int32_t i = 0; i < 40; ++i) land.SetPixel(130 + i, 20 + i / 3, kLand, false);  // left to recount
  auto walk = [&](int32_t px, int32_t py, int32_t max) {
    for (int32_t row = py, n = 0; n < max && row < kHeight; ++row, ++n)
      if (row >= 0 && land.IsLandAtPixel(px, row)) return row;
    return -1;
  };
  XRandom random(5);
  for (int32_t i = 0; i < 6000; ++i) {
    const int32_t px = static_cast<int32_t>(random.RandFloat() * kWidth);
    const int32_t py = static_cast<int32_t>(random.RandFloat() * (kHeight + 40)) - 40;
    const int32_t max = 1 + static_cast<int32_t>(random.RandFloat() * 120);
    ASSERT_EQ(land.FindLandBelow(px, py, max), walk(px, py, max)) << px << "," << py << " max " << max;
  }
}

// The walks up test a chunk's sixteen rows at once: over the same land, from every row, with
// budgets ending inside a chunk, at its edge and past the image's top, for land and for free
// rows, they must stop where a walk of the pixels stops.
TEST_F(LandQuery, WalksUpStopWhereAPixelWalkStops) {
  LandscapeTest::CarveRandomLand(land, 321, 40);
  land.FillRect(64, 0, 32, 16, kLand);
  land.RebuildMask(false);
  for (int32_t i = 0; i < 40; ++i) land.SetPixel(130 + i, 20 + i / 3, kLand, false);  // left to recount
  auto walk = [&](int32_t px, int32_t py, int32_t max, bool wantLand) {
    for (int32_t row = py, n = 0; n < max && row >= 0; --row, ++n)
      if (land.IsLandAtPixel(px, row) == wantLand) return row;
    return -1;
  };
  XRandom random(6);
  for (int32_t i = 0; i < 12000; ++i) {
    const int32_t px = static_cast<int32_t>(random.RandFloat() * kWidth);
    const int32_t py = static_cast<int32_t>(random.RandFloat() * kHeight);
    const int32_t max = i % 3 == 0 ? py + 1 : 1 + static_cast<int32_t>(random.RandFloat() * 40);
    ASSERT_EQ(land.FindLandAbove(px, py, max), walk(px, py, max, true)) << px << "," << py << " max " << max;
    ASSERT_EQ(land.FindFreeAbove(px, py, max), walk(px, py, max, false)) << px << "," << py << " max " << max;
  }
}

TEST_F(LandQuery, HeadroomAndGroundInWorldUnits) {
  Floor(100);
  Fill(40, 20, 8, 10);
  const float wpp = land.GetWorldPerPixelY();
  // From under the block: surface at row 100, land above at row 29.
  EXPECT_FLOAT_EQ(land.GetHeadroom(X(44), Y(60), 200 * wpp), 71 * wpp);
  EXPECT_FLOAT_EQ(land.GetHeadroom(X(10), Y(60), 200 * wpp), -1.0f);  // open sky
  EXPECT_FLOAT_EQ(land.GetGroundBelow(X(10), Y(50), 100 * wpp), (kHeight - 1 - 100) * wpp);
  EXPECT_FLOAT_EQ(land.GetGroundBelow(X(10), Y(50), 20 * wpp), -1.0f);
  EXPECT_FLOAT_EQ(land.GetGroundBelow(-5.0f, Y(50), 100 * wpp), -1.0f);
  // An end above the start does not limit the walk.
  EXPECT_FLOAT_EQ(land.GetGroundBelow(X(10), Y(50), -20 * wpp), (kHeight - 1 - 100) * wpp);
  // Open land has nothing below its bottom row, even when closed.
  land.SetClosed(true);
  EXPECT_FLOAT_EQ(land.GetGroundBelow(X(10), -1.0f, 100 * wpp), -1.0f);
}

// Three columns at one height answer as three single searches: columns inside and past both
// sides, heights above, inside and below the image, distances ending before, in and past the
// land and above the start, open and closed.
TEST_F(LandQuery, GroundBelowAtThreeColumnsAnswersAsThreeSearches) {
  LandscapeTest::CarveRandomLand(land, 17, 30);
  for (int32_t i = 0; i < 40; ++i) land.SetPixel(130 + i, 20 + i / 3, kLand, false);  // left to recount
  const float wppX = land.GetWorldPerPixelX(), wppY = land.GetWorldPerPixelY();
  XRandom random(8);
  for (bool closed : {false, true}) {
    land.SetClosed(closed);
    for (int32_t i = 0; i < 6000; ++i) {
      const float x = (random.RandFloat() * (kWidth + 40) - 20) * wppX;
      const float span = random.RandFloat() * 6.0f * wppX;
      const float xs[3] = {x - span, x, x + span};
      const float y = (random.RandFloat() * (kHeight + 60) - 30) * wppY;
      const float distance = (random.RandFloat() * 140 - 20) * wppY;
      float got[3];
      land.GetGroundBelow3(xs, y, distance, got);
      for (uint32_t k = 0; k < 3; ++k) {
        const float want = land.GetGroundBelow(xs[k], y, distance);
        ASSERT_EQ(std::memcmp(&got[k], &want, sizeof want), 0)
            << i << " column " << k << " closed " << closed << ": " << got[k] << " against " << want;
      }
    }
  }
}

TEST_F(LandQuery, IsAreaClearReportsTheFirstLandPixel) {
  Floor(100);
  float outX = -1, outY = -1;
  EXPECT_TRUE(land.IsAreaClear(X(50), Y(50), 2.0f, 2.0f, &outX, &outY));
  EXPECT_EQ(outX, -1.0f);
  // Reaching into the floor: the first land pixel, rows from the top, columns from the left.
  ASSERT_FALSE(land.IsAreaClear(X(50), Y(98), 1.0f, 1.0f, &outX, &outY));
  EXPECT_FLOAT_EQ(outY, (kHeight - 1 - 100) * land.GetWorldPerPixelY());
  EXPECT_NEAR(outX, X(50) - 1.0f, land.GetWorldPerPixelX() * 1.01f);
  // Above the top: clear when open, land when closed.
  EXPECT_TRUE(land.IsAreaClear(X(50), Y(0) + 2.0f, 1.0f, 1.0f));
  land.SetClosed(true);
  EXPECT_FALSE(land.IsAreaClear(X(50), Y(0) + 2.0f, 1.0f, 1.0f));
}

// The box query against a pixel-by-pixel scan of the same box (rows from the top, columns from
// the left) on carved land, with chunks empty, full, mixed and waiting for a recount, boxes
// reaching past every edge, open and closed.
TEST_F(LandQuery, IsAreaClearFindsTheFirstLandPixelAPixelScanFinds) {
  LandscapeTest::CarveRandomLand(land, 321, 40);
  land.FillRect(64, 0, 32, 16, kLand);  // one full chunk at the top
  land.RebuildMask(false);
  for (int32_t i = 0; i < 40; ++i) land.SetPixel(130 + i, 20 + i / 3, kLand, false);  // left to recount
  // Stale bits the states overrule: set in the empty top-left chunk, cleared in the full one.
  ASSERT_EQ(land.GetChunkState(0), BaseLandscape::ChunkEmpty);
  ASSERT_EQ(land.GetChunkState(2), BaseLandscape::ChunkFull);
  land.EditMask()[3] = 0x00FFFF00u;
  land.EditMask()[2 * 16 + 5] = 0u;
  const float wppX = land.GetWorldPerPixelX(), wppY = land.GetWorldPerPixelY();
  const float ppuX = 1.0f / wppX, ppuY = 1.0f / wppY;
  const int32_t bottom = kHeight - 1;
  auto scan = [&](float x, float y, float hw, float hh, float& outX, float& outY) {
    const int32_t c0 = static_cast<int32_t>(std::floor((x - hw) * ppuX));
    const int32_t c1 = static_cast<int32_t>(std::ceil((x + hw) * ppuX));
    const int32_t r0 = bottom - static_cast<int32_t>(std::ceil((y + hh) * ppuY));
    const int32_t r1 = bottom - static_cast<int32_t>(std::floor((y - hh) * ppuY));
    for (int32_t row = r0; row <= r1; ++row)
      for (int32_t column = std::max(c0, 0); column <= std::min(c1, kWidth - 1); ++column)
        if (land.IsLandAtPixel(column, row)) {
          outX = static_cast<float>(column) * wppX;
          outY = static_cast<float>(bottom - row) * wppY;
          return false;
        }
    return true;
  };
  XRandom random(99);
  for (bool closed : {false, true}) {
    land.SetClosed(closed);
    for (int32_t i = 0; i < 4000; ++i) {
      const float x = (random.RandFloat() * (kWidth + 80) - 40) * wppX;
      const float y = (random.RandFloat() * (kHeight + 80) - 40) * wppY;
      // Every fourth box spans many chunks across.
      const float hw = random.RandFloat() * (i % 4 == 3 ? 150 : 45) * wppX, hh = random.RandFloat() * 30 * wppY;
      float wantX = -1, wantY = -1, gotX = -1, gotY = -1;
      const bool want = scan(x, y, hw, hh, wantX, wantY);
      ASSERT_EQ(land.IsAreaClear(x, y, hw, hh, &gotX, &gotY), want) << i << " closed " << closed;
      ASSERT_EQ(gotX, wantX) << i;
      ASSERT_EQ(gotY, wantY) << i;
    }
  }
}

TEST_F(LandQuery, TraceLine) {
  Floor(100);
  const float wpp = land.GetWorldPerPixelX();
  // Down onto the floor: the hit is the last free sample, the row above the floor.
  XVector2f to{X(60), Y(120)};
  EXPECT_TRUE(land.TraceLine({X(60), Y(10)}, to));
  EXPECT_FLOAT_EQ(to.x, 60 * wpp);
  EXPECT_FLOAT_EQ(to.y, (kHeight - 1 - 99) * land.GetWorldPerPixelY());
  // Starting inside land: true, and the start pixel's position.
  to = {X(200), Y(10)};
  EXPECT_TRUE(land.TraceLine({X(30), Y(110)}, to));
  EXPECT_FLOAT_EQ(to.x, 30 * wpp);
  EXPECT_FLOAT_EQ(to.y, (kHeight - 1 - 110) * land.GetWorldPerPixelY());
  // A free segment leaves the end point alone.
  to = {X(200), Y(90)};
  EXPECT_FALSE(land.TraceLine({X(10), Y(10)}, to));
  EXPECT_FLOAT_EQ(to.x, X(200));
  // Within one pixel: the land test of that pixel, end point unchanged.
  to = {X(30) + 0.01f, Y(110)};
  EXPECT_TRUE(land.TraceLine({X(30), Y(110)}, to));
  EXPECT_FLOAT_EQ(to.x, X(30) + 0.01f);
  to = {X(30) + 0.01f, Y(50)};
  EXPECT_FALSE(land.TraceLine({X(30), Y(50)}, to));
  // Sideways into a wall, and the end pixel itself counts.
  Fill(150, 0, 10, 100);
  to = {X(150), Y(50)};
  EXPECT_TRUE(land.TraceLine({X(100), Y(50)}, to));
  EXPECT_FLOAT_EQ(to.x, 149 * wpp);
}

// The line trace against a pixel-by-pixel walk of the same line (every sample tested) on
// carved land with chunks empty, full, mixed and waiting for a recount: lines of every slope,
// from and to points past every edge, open and closed. The trace passes over empty chunks
// without testing their pixels; it must stop where the walk stops.
TEST_F(LandQuery, TraceLineStopsWhereAPixelWalkStops) {
  LandscapeTest::CarveRandomLand(land, 321, 40);
  land.FillRect(64, 0, 32, 16, kLand);
  land.RebuildMask(false);
  for (int32_t i = 0; i < 40; ++i) land.SetPixel(130 + i, 20 + i / 3, kLand, false);
  const float wppX = land.GetWorldPerPixelX(), wppY = land.GetWorldPerPixelY();
  const int32_t bottom = kHeight - 1;
  auto walk = [&](const XVector2f& from, XVector2f& to) {
    const float x0 = static_cast<float>(land.GetPixelX(from.x)), x1 = static_cast<float>(land.GetPixelX(to.x));
    const float y0 = static_cast<float>(land.GetPixelY(from.y)), y1 = static_cast<float>(land.GetPixelY(to.y));
    const float dx = x1 - x0, dy = y1 - y0;
    if (dx * dx + dy * dy <= 1e-10f) return land.IsLandAtPixel(static_cast<int32_t>(x0), static_cast<int32_t>(y0));
    const float adx = std::fabs(dx), ady = std::fabs(dy);
    const bool wholeX = adx > ady;
    const float stepX = wholeX ? (dx > 0 ? 1.0f : -1.0f) : dx / ady;
    const float stepY = wholeX ? dy / adx : (dy > 0 ? 1.0f : -1.0f);
    const uint32_t count = static_cast<uint32_t>(wholeX ? adx : ady);
    float x = x0, y = y0, prevX = x0, prevY = y0;
    for (uint32_t i = 0; i <= count; ++i) {
      const int32_t column = wholeX ? static_cast<int32_t>(x) : static_cast<int32_t>(std::floor(x + 0.5f));
      const int32_t row = wholeX ? static_cast<int32_t>(std::floor(y + 0.5f)) : static_cast<int32_t>(y);
      if (land.IsLandAtPixel(column, row)) {
        to.x = static_cast<float>(static_cast<int32_t>(i > 0 ? prevX : x)) * wppX;
        to.y = static_cast<float>(bottom - static_cast<int32_t>(i > 0 ? prevY : y)) * wppY;
        return true;
      }
      prevX = x;
      prevY = y;
      x += stepX;
      y += stepY;
    }
    return false;
  };
  XRandom random(7);
  auto point = [&] {
    return XVector2f{(random.RandFloat() * (kWidth + 80) - 40) * wppX, (random.RandFloat() * (kHeight + 80) - 40) * wppY};
  };
  for (bool closed : {false, true}) {
    land.SetClosed(closed);
    for (int32_t i = 0; i < 6000; ++i) {
      const XVector2f from = point();
      XVector2f end = point();
      // Every fourth line runs near an axis or a diagonal, where the minor step is tiny or whole.
      if (i % 4 == 1) end.y = from.y + (random.RandFloat() - 0.5f) * 3.0f * wppY;
      if (i % 4 == 2) end.x = from.x + (random.RandFloat() - 0.5f) * 3.0f * wppX;
      if (i % 4 == 3) end.y = from.y + (end.x - from.x) * (random.RandFloat() < 0.5f ? 1.0f : -1.0f);
      XVector2f want = end, got = end;
      const bool hit = walk(from, want);
      ASSERT_EQ(land.TraceLine(from, got), hit) << i << " closed " << closed;
      ASSERT_EQ(got.x, want.x) << i;
      ASSERT_EQ(got.y, want.y) << i;
    }
    // Lines that run long stretches outside the image, left, right, above and below it, and
    // come back in (the trace passes over the free pixels outside as over an empty chunk).
    for (int32_t i = 0; i < 3000; ++i) {
      auto far = [&] {
        return XVector2f{(random.RandFloat() * (kWidth + 1200) - 600) * wppX,
                         (random.RandFloat() * (kHeight + 1200) - 600) * wppY};
      };
      const XVector2f from = far();
      const XVector2f end = i % 2 ? far() : point();
      XVector2f want = end, got = end;
      const bool hit = walk(from, want);
      ASSERT_EQ(land.TraceLine(from, got), hit) << "far " << i << " closed " << closed;
      ASSERT_EQ(got.x, want.x) << "far " << i;
      ASSERT_EQ(got.y, want.y) << "far " << i;
    }
  }
}

TEST_F(LandQuery, SurfaceNormal) {
  Floor(100);
  bool failed = true;
  XVector3 n = land.GetSurfaceNormal(X(60), Y(90), 0.0f, -1.0f, &failed);
  EXPECT_FALSE(failed);
  EXPECT_NEAR(n.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(n.y, 1.0f);
  EXPECT_FLOAT_EQ(n.z, 0.0f);
  // Without a direction it looks straight down; from inside the floor it backs out.
  n = land.GetSurfaceNormal(X(60), Y(95), 0.0f, 0.0f, &failed);
  EXPECT_FALSE(failed);
  EXPECT_FLOAT_EQ(n.y, 1.0f);
  n = land.GetSurfaceNormal(X(60), Y(105), 0.0f, -3.0f, &failed);
  EXPECT_FALSE(failed);
  EXPECT_FLOAT_EQ(n.y, 1.0f);
  // No land within 30 steps: failure, and straight up.
  n = land.GetSurfaceNormal(X(60), Y(10), 0.0f, -1.0f, &failed);
  EXPECT_TRUE(failed);
  EXPECT_FLOAT_EQ(n.x, 0.0f);
  EXPECT_FLOAT_EQ(n.y, 1.0f);
  // A wall on the right faces left.
  land.ClearImage();
  land.RebuildMask(false);
  Fill(150, 0, 50, kHeight);
  n = land.GetSurfaceNormal(X(140), Y(60), 1.0f, 0.0f, &failed);
  EXPECT_FALSE(failed);
  EXPECT_FLOAT_EQ(n.x, -1.0f);
  EXPECT_NEAR(n.y, 0.0f, 1e-6f);
}

// The normal reads the pixels around the surface point a chunk word at a time where it can: over
// carved land with chunks empty, full, mixed and waiting for a recount, at points near every edge
// of the image and of the chunks, open and closed, it must give what a walk testing each pixel
// gives, bit for bit.
TEST_F(LandQuery, SurfaceNormalMatchesAPixelByPixelSum) {
  LandscapeTest::CarveRandomLand(land, 99, 40);
  land.FillRect(64, 0, 32, 16, kLand);
  land.RebuildMask(false);
  for (int32_t i = 0; i < 40; ++i) land.SetPixel(130 + i, 20 + i / 3, kLand, false);
  const float* table = land.GetDirectionTable();
  auto landAt = [&](float x, float y) { return land.IsLandAtPixel(land.GetPixelX(x), land.GetPixelY(y)); };
  auto walk = [&](float x, float y, float dirX, float dirY, bool& failed) {
    const XVector3 up{0.0f, 1.0f, 0.0f};
    failed = false;
    const float lengthSq = dirX * dirX + dirY * dirY;
    const bool hasDirection = lengthSq > 1e-5f;
    float stepX = 0.0f, stepY = -land.GetWorldPerPixelY();
    if (hasDirection) {
      if (lengthSq != 1.0f) {
        const float length = std::sqrt(lengthSq);
        dirX /= length;
        dirY /= length;
      }
      stepX = dirX * land.GetWorldPerPixelX();
      stepY = dirY * land.GetWorldPerPixelY();
    }
    float evalX = x, evalY = y;
    bool found = false;
    if (!landAt(x, y)) {
      float prevX = x, prevY = y;
      for (int32_t i = 0; i < BaseLandscape::kNormalSearchSteps && !found; ++i) {
        x += stepX;
        y += stepY;
        if (landAt(x, y)) {
          evalX = prevX;
          evalY = prevY;
          found = true;
        }
        prevX = x;
        prevY = y;
      }
    } else {
      for (int32_t i = 0; i < BaseLandscape::kNormalSearchSteps && !found; ++i) {
        x -= stepX;
        y -= stepY;
        if (!landAt(x, y)) {
          evalX = x;
          evalY = y;
          found = true;
        }
      }
    }
    if (!found) {
      failed = true;
      return up;
    }
    const int32_t c = land.GetPixelX(evalX), r = land.GetPixelY(evalY);
    const bool closed = (land.GetFlags() & BaseLandscape::LandClosed) != 0;
    float sx = 0.0f, sy = 0.0f;
    bool any = false;
    for (int32_t dy = -2; dy <= 2; ++dy) {
      const bool rowOutside = r + dy < 0 || r + dy >= kHeight;
      if (rowOutside && !closed) continue;
      for (int32_t dx = -2; dx <= 2; ++dx) {
        if (c + dx < 0 || c + dx >= kWidth) continue;
        if (!rowOutside && !land.IsLandAtPixel(c + dx, r + dy)) continue;
        sx += table[((dy + 2) * 5 + (dx + 2)) * 2];
        sy += table[((dy + 2) * 5 + (dx + 2)) * 2 + 1];
        any = true;
      }
    }
    if (!any) return up;
    const float sumSq = sx * sx + sy * sy;
    if (sumSq >= 1e-5f) {
      const float length = std::sqrt(sumSq);
      return XVector3{sx / length, sy / length, 0.0f};
    }
    failed = true;
    if (!hasDirection) return XVector3{0.0f, 0.0f, 0.0f};
    return XVector3{-dirX, -dirY, 0.0f};
  };
  auto bits = [](const XVector3& v) {
    uint32_t b[3];
    std::memcpy(b, &v, sizeof b);
    return std::vector<uint32_t>(b, b + 3);
  };
  XRandom random(5);
  const float wppX = land.GetWorldPerPixelX(), wppY = land.GetWorldPerPixelY();
  for (bool closed : {false, true}) {
    land.SetClosed(closed);
    for (int32_t i = 0; i < 20000; ++i) {
      // Points over the whole image and a few pixels past its edges; every eighth one on a chunk
      // edge column, where the five columns span two chunk words.
      float px = random.RandFloat() * (kWidth + 12) - 6;
      if (i % 8 == 0) px = static_cast<float>(32 * static_cast<int32_t>(random.RandRange(kWidth / 32 + 1)) - 2) + 4.0f * random.RandFloat();
      const float py = random.RandFloat() * (kHeight + 12) - 6;
      const float angle = random.RandFloat() * 6.2831853f;
      const float length = i % 5 == 0 ? 0.0f : 0.5f + random.RandFloat() * 2.0f;
      const float dirX = std::cos(angle) * length, dirY = std::sin(angle) * length;
      bool failed = false, wantFailed = false;
      const XVector3 got = land.GetSurfaceNormal(px * wppX, py * wppY, dirX, dirY, &failed);
      const XVector3 want = walk(px * wppX, py * wppY, dirX, dirY, wantFailed);
      ASSERT_EQ(bits(got), bits(want)) << i << " closed " << closed << " at " << px << "," << py;
      ASSERT_EQ(failed, wantFailed) << i;
    }
  }
}

TEST_F(LandQuery, Shapes) {
  Floor(100);
  const std::vector<uint8_t> square(4 * 4, 1);
  EXPECT_FALSE(land.ShapeTouchesLand(10, 90, 4, 4, square.data()));
  EXPECT_TRUE(land.ShapeTouchesLand(10, 97, 4, 4, square.data()));
  EXPECT_TRUE(land.ShapeInsideLand(10, 100, 4, 4, square.data()));
  EXPECT_FALSE(land.ShapeInsideLand(10, 99, 4, 4, square.data()));
  EXPECT_FALSE(land.ShapeInsideLand(10, 126, 4, 4, square.data()));  // rows outside
  EXPECT_TRUE(land.ShapeInsideLand(10, 0, 4, 0, square.data()));     // no rows
  land.SetClosed(true);
  EXPECT_TRUE(land.ShapeInsideLand(10, 126, 4, 4, square.data()));
  EXPECT_TRUE(land.ShapeTouchesLand(10, -2, 4, 4, square.data()));
  land.SetClosed(false);

  // One pixel out on the right: moved one pixel left.
  int32_t outX = 0, outY = 0;
  EXPECT_FALSE(land.FitShape(kWidth - 3, 50, 4, 4, square.data(), &outX, &outY));
  EXPECT_EQ(outX, kWidth - 4);
  EXPECT_EQ(outY, 50);
  EXPECT_FALSE(land.FitShape(-2, -1, 4, 4, square.data(), &outX, &outY));
  EXPECT_EQ(outX, 0);
  EXPECT_EQ(outY, 0);
  // Touching land it stays where it is.
  EXPECT_TRUE(land.FitShape(kWidth - 3, 98, 4, 4, square.data(), &outX, &outY));
  EXPECT_EQ(outX, kWidth - 3);
  EXPECT_EQ(outY, 98);
}

TEST_F(LandQuery, HorizontalRuns) {
  Fill(10, 50, 70, 1);  // land at columns 10..79 of row 50
  int32_t start = 0, length = 0;
  land.GetHorizontalRun(40, 50, false, &start, &length);
  EXPECT_EQ(start, 9);  // the span starts with the bounding free pixel
  EXPECT_EQ(length, 80 - 9);
  land.GetHorizontalRun(120, 50, true, &start, &length);
  EXPECT_EQ(start, 79);
  EXPECT_EQ(length, kWidth - 79);
  land.GetHorizontalRun(5, 50, true, &start, &length);
  EXPECT_EQ(start, 0);  // free all the way to column 0
  EXPECT_EQ(length, 10);
}

TEST_F(LandQuery, ChunkConversions) {
  EXPECT_EQ(land.GetLandToChunkX(X(70)), 2u);
  EXPECT_EQ(land.GetLandToChunkY(Y(40)), 2u);
  // Left of the image and above the top are held at chunk 0, not a huge index.
  EXPECT_EQ(land.GetLandToChunkX(-10.0f), 0u);
  EXPECT_EQ(land.GetLandToChunkY(Y(0) + 10.0f), 0u);
  EXPECT_FLOAT_EQ(land.GetChunkToLandX(1), 48 * land.GetWorldPerPixelX());
  EXPECT_FLOAT_EQ(land.GetChunkToLandY(0), (kHeight - 1 - 8) * land.GetWorldPerPixelY());
}

TEST_F(LandQuery, CountsAndInversion) {
  Fill(0, 100, kWidth, 28);
  Fill(5, 5, 3, 3);
  EXPECT_EQ(land.CountLandPixels(), static_cast<uint32_t>(kWidth * 28 + 9));
  land.InvertLand();
  EXPECT_EQ(land.CountLandPixels(), static_cast<uint32_t>(kWidth * kHeight - kWidth * 28 - 9));
  EXPECT_FALSE(land.IsLandAtPixel(6, 6));
  EXPECT_EQ(land.GetPixel(6, 6) >> 24, 0u);
  EXPECT_EQ(land.GetPixel(6, 20) >> 24, 255u);
}

// A row set at once gives every pixel, mask bit and chunk state that setting its
// pixels one by one gives: over chunk and tile edges, clipped at the image's sides, with and
// without force over a chunk that waits for a rebuild, and nothing for a row outside.
TEST_F(LandQuery, ARowSetAtOnceIsItsPixelsSetOneByOne) {
  struct Case {
    int32_t px, py, count;
    bool force;
  };
  const Case cases[] = {{-5, 20, 300, true},  {-5, 20, 300, false}, {100, 37, 61, false},
                        {120, 127, 20, true}, {3, -1, 40, true},    {3, kHeight, 40, true},
                        {250, 5, 0, true},    {kWidth, 5, 10, true}};
  for (const Case& c : cases) {
    iPhoneLandscape one;
    one.SetScale(BaseLandscape::kMatchScale);
    ASSERT_TRUE(one.Create(kWidth, kHeight, true));
    iPhoneLandscape* lands[] = {&land, &one};
    std::vector<uint32_t> colours(static_cast<size_t>(std::max(c.count, 0)));
    for (size_t i = 0; i < colours.size(); ++i)
      colours[i] = (i % 5 == 0 ? 0xC8000000u : i % 3 == 0 ? 0x00000000u : 0xC9000000u) | static_cast<uint32_t>(i * 7919);
    for (iPhoneLandscape* l : lands) {
      l->ClearImage();
      l->FillRect(0, 30, kWidth, 20, kLand);
      l->RebuildMask(false);
      l->MarkRegion(140, 32, 1, 1);  // chunk (4, 2) waits for a rebuild
    }
    land.SetPixelRow(c.px, c.py, colours.data(), c.count, c.force);
    for (int32_t i = 0; i < c.count; ++i) one.SetPixel(c.px + i, c.py, colours[static_cast<size_t>(i)], c.force);
    const std::string at = std::to_string(c.px) + "," + std::to_string(c.py) + " x " + std::to_string(c.count);
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        ASSERT_EQ(land.GetPixel(x, y), one.GetPixel(x, y)) << at << " pixel " << x << "," << y;
    for (uint32_t w = 0; w < land.GetMaskSize() / 4; ++w)
      ASSERT_EQ(land.GetMask()[w], one.GetMask()[w]) << at << " word " << w;
    for (uint32_t k = 0; k < land.GetChunkCount(); ++k)
      ASSERT_EQ(land.GetChunkState(k), one.GetChunkState(k)) << at << " chunk " << k;
    land.RebuildMask(false);
    one.RebuildMask(false);
    for (uint32_t k = 0; k < land.GetChunkCount(); ++k)
      ASSERT_EQ(land.GetChunkState(k), one.GetChunkState(k)) << at << " recounted chunk " << k;
  }
}

// A row chosen from a land mask gives every pixel, mask bit and chunk state that setting the
// chosen colours at once gives: patterns of one colour, of powers of two below and above four
// colours and of a size that is no power of two, over chunk and tile edges, cut short inside a
// chunk and at the image's side, with and without force over a chunk that waits for a rebuild,
// and nothing for a row outside or an empty one.
TEST_F(LandQuery, ARowChosenFromAMaskIsItsColoursSetAtOnce) {
  struct Case {
    uint32_t patternMask;
    int32_t py, count;
    bool force;
  };
  const Case cases[] = {{0, 20, kWidth, true},   {3, 33, kWidth, true},   {63, 34, 200, false},
                        {255, 32, 300, false},  {5, 127, kWidth, true},  {1, 0, 77, true},
                        {15, -1, kWidth, true}, {15, kHeight, 40, true}, {15, 5, 0, true}};
  for (const Case& c : cases) {
    iPhoneLandscape all;
    all.SetScale(BaseLandscape::kMatchScale);
    ASSERT_TRUE(all.Create(kWidth, kHeight, true));
    std::vector<uint8_t> mask(static_cast<size_t>(std::max(c.count, 0)));
    std::vector<uint32_t> pattern(c.patternMask + 1), colours(mask.size());
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = 0xC9000000u | static_cast<uint32_t>((i + 1) * 0x030507u);
    const uint32_t background = 0xC8123456u;  // the last alpha short of land
    for (size_t i = 0; i < mask.size(); ++i) {
      mask[i] = (i * 7) % 11 < 6 ? static_cast<uint8_t>(i % 3 + 1) : 0;  // runs of land of any non-zero byte
      colours[i] = mask[i] != 0 ? pattern[i & c.patternMask] : background;
    }
    iPhoneLandscape* lands[] = {&land, &all};
    for (iPhoneLandscape* l : lands) {
      l->ClearImage();
      l->FillRect(0, 30, kWidth, 20, kLand);
      l->RebuildMask(false);
      l->MarkRegion(140, 32, 1, 1);  // chunk (4, 2) waits for a rebuild
    }
    const uint64_t edits[] = {land.GetEditCount(), all.GetEditCount()};
    land.SetPixelRowMasked(c.py, mask.data(), pattern.data(), c.patternMask, background, c.count, c.force);
    all.SetPixelRow(0, c.py, colours.data(), c.count, c.force);
    const std::string at = "mask " + std::to_string(c.patternMask) + " row " + std::to_string(c.py) + " x " +
                           std::to_string(c.count);
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        ASSERT_EQ(land.GetPixel(x, y), all.GetPixel(x, y)) << at << " pixel " << x << "," << y;
    for (uint32_t w = 0; w < land.GetMaskSize() / 4; ++w)
      ASSERT_EQ(land.GetMask()[w], all.GetMask()[w]) << at << " word " << w;
    for (uint32_t k = 0; k < land.GetChunkCount(); ++k)
      ASSERT_EQ(land.GetChunkState(k), all.GetChunkState(k)) << at << " chunk " << k;
    EXPECT_EQ(land.GetEditCount() - edits[0], all.GetEditCount() - edits[1]) << at;
  }
}

// A column set at once gives every pixel, mask bit and chunk state that setting its pixels one
// by one gives, and reads back as those pixels: across chunk rows and tile rows, clipped at the
// image's top and bottom, with and without force over a chunk that waits for a rebuild, and
// nothing for a column outside. A row reads back as its pixels too.
TEST(LandColumns, AColumnSetAtOnceIsItsPixelsSetOneByOne) {
  constexpr int32_t kW = 256, kH = 384;  // two tiles across, three down
  struct Case {
    int32_t px, py, count;
    bool force;
  };
  const Case cases[] = {{33, -5, 400, true},   {33, -5, 400, false}, {0, 120, 20, false},
                        {255, 330, 60, true}, {-1, 10, 40, true},   {kW, 10, 40, true},
                        {5, kH, 10, true},    {5, 7, 0, true}};
  for (const Case& c : cases) {
    iPhoneLandscape all, one;
    for (iPhoneLandscape* l : {&all, &one}) {
      l->SetScale(BaseLandscape::kMatchScale);
      ASSERT_TRUE(l->Create(kW, kH, true));
      l->ClearImage();
      l->FillRect(0, 100, kW, 60, kLand);
      l->RebuildMask(false);
      l->MarkRegion(40, 130, 1, 1);  // chunk (1, 8) waits for a rebuild
    }
    std::vector<uint32_t> colours(static_cast<size_t>(std::max(c.count, 0)));
    for (size_t i = 0; i < colours.size(); ++i)
      colours[i] = (i % 5 == 0 ? 0xC8000000u : i % 3 == 0 ? 0x00000000u : 0xC9000000u) | static_cast<uint32_t>(i * 7919);
    all.SetPixelColumn(c.px, c.py, colours.data(), c.count, c.force);
    for (int32_t i = 0; i < c.count; ++i) one.SetPixel(c.px, c.py + i, colours[static_cast<size_t>(i)], c.force);
    const std::string at = std::to_string(c.px) + "," + std::to_string(c.py) + " x " + std::to_string(c.count);
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        ASSERT_EQ(all.GetPixel(x, y), one.GetPixel(x, y)) << at << " pixel " << x << "," << y;
    for (uint32_t w = 0; w < all.GetMaskSize() / 4; ++w) ASSERT_EQ(all.GetMask()[w], one.GetMask()[w]) << at << " word " << w;
    for (uint32_t k = 0; k < all.GetChunkCount(); ++k)
      ASSERT_EQ(all.GetChunkState(k), one.GetChunkState(k)) << at << " chunk " << k;
    // The column and a row across its tiles read back pixel for pixel.
    const int32_t px = std::clamp(c.px, 0, kW - 1);
    std::vector<uint32_t> column(kH), row(kW);
    all.GetImageColumn(px, 0, column.data(), kH);
    for (int32_t y = 0; y < kH; ++y) ASSERT_EQ(column[static_cast<size_t>(y)], all.GetPixel(px, y)) << at << " row " << y;
    all.GetImageRow(0, 140, row.data(), kW);
    for (int32_t x = 0; x < kW; ++x) ASSERT_EQ(row[static_cast<size_t>(x)], all.GetPixel(x, 140)) << at << " column " << x;
  }
}

}  // namespace
