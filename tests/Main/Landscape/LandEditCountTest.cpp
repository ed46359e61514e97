#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Landscape/KeptLandAnswer.h"
#include "LandscapeFixture.h"

namespace {

using LandscapeTest::kLand;
using LandscapeTest::SmallLand;

using LandEdits = SmallLand;

TEST_F(LandEdits, EveryEditCountsAndNoQueryDoes) {
  struct Edit {
    const char* what;
    std::function<void()> edit;
  };
  const std::vector<uint8_t> saved = [&] {
    std::vector<uint8_t> out;
    land.SaveMaskSnapshot(out, false);
    return out;
  }();
  const uint32_t colours[40] = {kLand, kLand, kLand};
  const Edit edits[] = {
      {"SetPixel", [&] { land.SetPixel(3, 4, kLand, false); }},
      {"SetPixelRow", [&] { land.SetPixelRow(20, 30, colours, 40, false); }},
      {"SetLandPixel", [&] { land.SetLandPixel(5, 5); }},
      {"ClearLandPixel", [&] { land.ClearLandPixel(5, 5); }},
      {"FillRect", [&] { land.FillRect(0, 100, 10, 10, kLand); }},
      {"CutCircle", [&] { land.CutCircle(60, 60, 6, 6, true); }},
      {"Explode", [&] { land.Explode(10.0f, 10.0f, 3.0f, false); }},
      {"MarkRegion", [&] { land.MarkRegion(0, 0, 40, 40); }},
      {"UpdateCollisionMask", [&] { land.UpdateCollisionMask(false); }},
      {"RebuildImageFromMask", [&] { land.RebuildImageFromMask(); }},
      {"InvertLand", [&] { land.InvertLand(); }},
      {"SetClosed", [&] { land.SetClosed(true); }},
      {"ClearMask", [&] { land.ClearMask(); }},
      {"RestoreMaskSnapshot", [&] { land.RestoreMaskSnapshot(saved.data(), static_cast<uint32_t>(saved.size()), false, false); }},
      {"EditMask", [&] { land.EditMask()[3] = 7u; }},
      {"RebuildMask", [&] { land.RebuildMask(true); }},
  };
  for (const Edit& e : edits) {
    // A rebuild only edits when one is pending.
    if (std::string(e.what) == "UpdateCollisionMask") land.MarkRegion(0, 0, 1, 1);
    const uint64_t before = land.GetEditCount();
    e.edit();
    EXPECT_GT(land.GetEditCount(), before) << e.what;
  }

  const uint64_t before = land.GetEditCount();
  XVector2f to{X(200), Y(120)};
  land.TraceLine(XVector2f{X(1), Y(1)}, to);
  land.IsAreaClear(X(50), Y(50), 2.0f, 2.0f);
  land.GetGroundBelow(X(50), Y(50), 20.0f);
  land.GetSurfaceNormal(X(50), Y(50), 0.0f, -1.0f);
  land.CountLandPixels();
  land.UpdateCollisionMask(true);  // nothing pending: a recount at most
  EXPECT_EQ(land.GetEditCount(), before);
}

// The land keeps recent traces by their end pixels: asked again, a trace answers as the walk
// does, after an edit under the line too, and a free line leaves the caller's end point alone
// (another point of the same pixel stays that point).
TEST_F(LandEdits, KeptTracesAnswerAsTheWalkDoes) {
  const float wpp = land.GetWorldPerPixelX();
  auto trace = [&](XVector2f to, XVector2f* out = nullptr) {
    const bool hit = land.TraceLine(XVector2f{X(10), Y(60)}, to);
    if (out) *out = to;
    return hit;
  };
  XVector2f got;
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(trace({X(200), Y(60)}, &got));
    EXPECT_EQ(got.x, X(200));
    EXPECT_FALSE(trace({X(200) + 0.1f * wpp, Y(60)}, &got));
    EXPECT_EQ(got.x, X(200) + 0.1f * wpp);
  }
  Fill(100, 50, 8, 20);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(trace({X(200), Y(60)}, &got));
    EXPECT_EQ(got.x, 99 * wpp);
  }
  land.CutCircle(103, 60, 12, 12, true);
  EXPECT_FALSE(trace({X(200), Y(60)}, &got));
  EXPECT_EQ(got.x, X(200));
}

// Column walks are kept the same way: the ground below a point follows every edit under it.
TEST_F(LandEdits, KeptWalksFollowTheLand) {
  const float wpp = land.GetWorldPerPixelY();
  Floor(100);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(land.GetGroundBelow(X(50), Y(10), 200 * wpp), (LandscapeTest::kHeight - 1 - 100) * wpp);
    EXPECT_EQ(land.FindLandBelow(50, 10, 200), 100);
  }
  Fill(48, 60, 4, 4);
  EXPECT_FLOAT_EQ(land.GetGroundBelow(X(50), Y(10), 200 * wpp), (LandscapeTest::kHeight - 1 - 60) * wpp);
  EXPECT_EQ(land.FindLandBelow(50, 10, 200), 60);
  land.CutCircle(50, 62, 5, 5, true);
  EXPECT_EQ(land.FindLandBelow(50, 10, 200), 100);
  EXPECT_EQ(land.FindLandBelow(50, 10, 50), -1);
}

// A column's walks build on what earlier walks of it found: walks down from above, inside and
// below the known rows, with budgets ending before, in and past the first land, and walks up for
// land and for free rows, each answer as a walk of the pixels, across edits of the column.
TEST_F(LandEdits, ColumnWalksAnswerAsAWalkOfThePixels) {
  LandscapeTest::CarveRandomLand(land, 7, 12);
  Fill(30, 20, 3, 2);  // a thin ledge high up, over ragged land
  // The first row from py on (a step of +1 or -1) within max rows that is land (or free).
  auto walk = [&](int32_t px, int32_t py, int32_t max, int32_t step, bool wantLand) {
    for (int32_t r = py, n = 0; n < max && r >= 0 && r < LandscapeTest::kHeight; r += step, ++n)
      if (land.IsLandAtPixel(px, r) == wantLand) return r;
    return -1;
  };
  XRandom random(3);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4000; ++i) {
      // Few columns and rows near one another, as the creatures' probes ask them.
      const int32_t px = 28 + static_cast<int32_t>(random.RandFloat() * 8.0f);
      const int32_t py = static_cast<int32_t>(random.RandFloat() * LandscapeTest::kHeight);
      const int32_t max = 1 + static_cast<int32_t>(random.RandFloat() * 60.0f);
      const auto where = [&] {
        return ::testing::Message() << "round " << round << " column " << px << " row " << py << " max " << max;
      };
      ASSERT_EQ(land.FindLandBelow(px, py, max), walk(px, py, max, 1, true)) << where();
      ASSERT_EQ(land.FindLandAbove(px, py, max), walk(px, py, max, -1, true)) << where();
      ASSERT_EQ(land.FindFreeAbove(px, py, max), walk(px, py, max, -1, false)) << where();
    }
    land.CutCircle(31, 40 + 20 * round, 4, 4, true);
  }
}

// Box queries are kept the same way: a box asked again follows every edit in it, and a box of
// the same pixels reports the same first land pixel.
TEST_F(LandEdits, KeptBoxesFollowTheLand) {
  const float wppX = land.GetWorldPerPixelX(), wppY = land.GetWorldPerPixelY();
  float outX = -1.0f, outY = -1.0f;
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(land.IsAreaClear(X(50), Y(60), 4 * wppX, 4 * wppY, &outX, &outY));
  Fill(52, 58, 2, 2);
  for (int i = 0; i < 2; ++i) {
    outX = outY = -1.0f;
    ASSERT_FALSE(land.IsAreaClear(X(50), Y(60), 4 * wppX, 4 * wppY, &outX, &outY));
    EXPECT_FLOAT_EQ(outX, 52 * wppX);
    EXPECT_FLOAT_EQ(outY, (LandscapeTest::kHeight - 1 - 58) * wppY);
  }
  land.CutCircle(53, 59, 3, 3, true);
  EXPECT_TRUE(land.IsAreaClear(X(50), Y(60), 4 * wppX, 4 * wppY));
}

TEST_F(LandEdits, LandsHaveTheirOwnIds) {
  iPhoneLandscape other;
  EXPECT_NE(other.GetLandId(), land.GetLandId());
  EXPECT_NE(land.GetLandId(), 0u);
}

TEST_F(LandEdits, AKeptAnswerHoldsUntilTheLandOrTheArgumentsChange) {
  struct Pixel {
    int32_t px, py;
  };
  KeptLandAnswer<Pixel, bool> kept;
  int calls = 0;
  auto ask = [&](BaseLandscape& l, Pixel p) {
    return kept.Ask(l, p, [&] {
      ++calls;
      return l.IsLandAtPixel(p.px, p.py);
    });
  };
  // Debug builds ask the land again for every kept answer, to check it.
#ifdef NDEBUG
  constexpr int kRecheck = 0;
#else
  constexpr int kRecheck = 1;
#endif
  EXPECT_FALSE(ask(land, {10, 10}));
  EXPECT_FALSE(ask(land, {10, 10}));
  EXPECT_EQ(calls, 1 + kRecheck);
  Fill(8, 8, 4, 4);
  EXPECT_TRUE(ask(land, {10, 10}));
  EXPECT_FALSE(ask(land, {20, 10}));
  EXPECT_EQ(calls, 3 + kRecheck);
  // The same arguments on another land are asked anew.
  iPhoneLandscape other;
  other.SetScale(BaseLandscape::kMatchScale);
  ASSERT_TRUE(other.Create(LandscapeTest::kWidth, LandscapeTest::kHeight, true));
  EXPECT_FALSE(ask(other, {10, 10}));
  EXPECT_EQ(calls, 4 + kRecheck);
  kept.Forget();
  EXPECT_FALSE(ask(other, {10, 10}));
  EXPECT_EQ(calls, 5 + kRecheck);
}

}  // namespace
