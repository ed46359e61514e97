// The built-in outline catalogue and the masks the generator draws from every variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Landscape/OutlineCatalogue.h"
#include "Landscape/RandomLandscape.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"

namespace {

// Checks the built-in outline catalogue as data, then the masks the generator draws from it. The
// catalogue tests compare counts, flags and a few full rows, verify the geometry of each polygon,
// and feed the parser malformed text. The fixture tests force one variant at a time, run the
// generator until its mask is drawn, and count the connected pieces of land to see that the shape
// reads as its type. Polygons are flat arrays of x, y pairs, so a vertex count is half the array's
// size. The generator reaches its land through static hooks, which the fixture installs before
// each test and clears after it.
std::vector<uint32_t> VertexCounts(const OutlineVariant& v) {
  std::vector<uint32_t> n;
  for (const auto& p : v.polygons) n.push_back(static_cast<uint32_t>(p.size() / 2));
  return n;
}

TEST(OutlineCatalogue, HoldsEveryVariantWithItsVertexCountsAndTheTellingRows) {
  const OutlineCatalogue& table = OutlineCatalogue::Get();
  EXPECT_EQ(table.GetRejectedLines(), 0u);
  EXPECT_EQ(table.CountVariants(1), 20u);
  EXPECT_EQ(table.CountVariants(2), 18u);
  EXPECT_EQ(table.CountVariants(3), 21u);
  EXPECT_EQ(table.CountVariants(5), 18u);
  EXPECT_EQ(table.CountVariants(6), 1u);
  // Indexed by type, then variant, then polygon. Types 0 and 4 hold empty lists to keep the index
  // equal to the type, so the loop below passes over 4 without a lookup.
  const std::vector<std::vector<std::vector<uint32_t>>> counts = {
      {},
      {{5}, {4}, {4}, {5}, {5}, {5}, {3}, {3}, {3}, {6}, {6}, {5}, {5}, {8}, {7}, {7}, {8}, {6}, {29}, {16}},
      {{4, 4}, {4, 4}, {5, 5}, {6, 6}, {7, 6}, {6, 6}, {6, 6}, {6, 6}, {4, 6}, {7, 6}, {7, 6}, {6, 6}, {9, 7},
       {6, 6}, {9, 9}, {10, 10}, {10, 9}, {10, 9}},
      {{4}, {5}, {6}, {8}, {13}, {10}, {10}, {6}, {9}, {9}, {10}, {9}, {10}, {9}, {10}, {10}, {13}, {10},
       {6, 6, 7, 7, 6, 6, 6, 5}, {21}, {20}},
      {},
      {{4, 4}, {4, 4}, {6, 6}, {4, 4}, {6, 6}, {8, 6}, {6, 9}, {4, 4}, {4, 4}, {4, 6}, {4, 8}, {6, 6}, {4, 5},
       {6, 9}, {4, 4}, {4, 4}, {6, 7}, {5, 9}},
      {{4, 4}}};
  for (uint32_t type = 1; type <= 6; ++type)
    for (uint32_t v = 0; v < counts[type].size(); ++v) {
      const OutlineVariant* outline = table.Find(type, v);
      // ASSERT rather than EXPECT, because the pointer is dereferenced on the next lines.
      ASSERT_NE(outline, nullptr) << type << "/" << v;
      EXPECT_EQ(VertexCounts(*outline), counts[type][v]) << type << "/" << v;
      // Type 3 carries 2, except variant 4, which carries 3; type 6 carries 0 and the rest 1. The
      // low bit goes with the variants that the generator tests below expect to record outline
      // points.
      const uint32_t expectedFlags = type == 3 ? (v == 4 ? 3u : 2u) : (type == 6 ? 0u : 1u);
      EXPECT_EQ(outline->flags, expectedFlags) << type << "/" << v;
      EXPECT_EQ(outline->bottomMargin, type == 3 && v == 4 ? 130 : 0);
    }
  using Poly = std::vector<int16_t>;
  // Full rows compare each coordinate and the vertex order, which a vertex count cannot tell
  // apart.
  EXPECT_EQ(table.Find(6, 0)->polygons,
            (std::vector<Poly>{{111, 0, 111, 150, 592, 150, 592, 0}, {753, 0, 753, 150, 1234, 150, 1234, 0}}));
  EXPECT_EQ(table.Find(1, 1)->polygons, (std::vector<Poly>{{158, 411, 1122, 411, 1200, 0, 79, 0}}));
  EXPECT_EQ(table.Find(2, 1)->polygons,
            (std::vector<Poly>{{50, 0, 156, 450, 381, 483, 578, 0}, {701, 0, 798, 319, 1072, 308, 1211, 0}}));
  EXPECT_EQ(table.Find(3, 0)->polygons, (std::vector<Poly>{{108, 532, 1172, 532, 1172, 168, 108, 168}}));
  EXPECT_EQ(table.Find(5, 0)->polygons,
            (std::vector<Poly>{{0, 539, 1279, 539, 1279, 401, 0, 401}, {0, 301, 1279, 301, 1279, 161, 0, 161}}));
}

TEST(OutlineCatalogue, NoPolygonCrossesItselfAndEveryOneRunsClockwise) {
  for (const OutlineVariant& v : OutlineCatalogue::Get().GetVariants())
    for (const auto& p : v.polygons) {
      const size_t n = p.size() / 2;
      double area = 0;
      for (size_t k = 0; k < n; ++k) {
        const size_t k1 = (k + 1) % n;
        // The shoelace sum gives twice the signed area. The triangle 0,0 10,10 20,0 sums to 0 -
        // 200 + 0 = -200, negative because it runs clockwise with y upward.
        area += static_cast<double>(p[2 * k]) * p[2 * k1 + 1] - static_cast<double>(p[2 * k1]) * p[2 * k + 1];
        // Starting j at k + 1 tests each pair of edges once. Neighbouring edges are included, so
        // SegmentsCross must not report a mere shared endpoint as a crossing.
        for (size_t j = k + 1; j < n; ++j) {
          const size_t j1 = (j + 1) % n;
          const float a[2] = {float(p[2 * k]), float(p[2 * k + 1])}, b[2] = {float(p[2 * k1]), float(p[2 * k1 + 1])};
          const float c[2] = {float(p[2 * j]), float(p[2 * j + 1])}, d[2] = {float(p[2 * j1]), float(p[2 * j1 + 1])};
          EXPECT_FALSE(RandomLandscape::SegmentsCross(a, b, c, d, nullptr)) << v.type << "/" << v.variant;
        }
      }
      EXPECT_LT(area, 0.0) << v.type << "/" << v.variant;  // clockwise with y upward
      if (v.type == 1 || v.type == 2) {
        bool stands = false;
        for (size_t k = 0; k < n; ++k) stands = stands || p[2 * k + 1] == 0;
        EXPECT_TRUE(stands) << v.type << "/" << v.variant;
      }
      if (v.type == 5) {
        // The bounds start at the opposite extremes, so the first vertex pulls both in. Each type
        // 5 polygon has to reach both sides by itself.
        int16_t lo = 1279, hi = 0;
        for (size_t k = 0; k < n; ++k) lo = std::min(lo, p[2 * k]), hi = std::max(hi, p[2 * k]);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 1279);
      }
    }
}

TEST(OutlineCatalogue, MalformedLinesAreSkippedAndCounted) {
  // Of five data lines only the first is well formed. The others have two points instead of three,
  // an X in place of the R, an x of 5000, and no colon before the points. The comment line counts
  // neither as a variant nor as rejected.
  const OutlineCatalogue table = OutlineCatalogue::Parse(
      "# comment\n1 0 R 0 : 0,0 10,10 20,0\n1 1 R 0 : 0,0 10,10\n1 2 X 0 : 0,0 10,10 20,0\n"
      "1 3 R 0 : 0,0 5000,10 20,0\n1 4 R 0 0,0 10,10 20,0\n");
  EXPECT_EQ(table.GetVariants().size(), 1u);
  EXPECT_EQ(table.GetRejectedLines(), 4u);
}

// The generator over a full-size land, building masks only.
iPhoneLandscape* g_Land = nullptr;
// A plain function because the hooks take function pointers; the fixture's land reaches it through
// g_Land.
BaseLandscape* TestLand() { return g_Land; }
// Answers the in-game hook. If it were false, LogicUpdate would leave the generation where it
// stands and no mask would be drawn.
bool Yes() { return true; }

class Shapes : public ::testing::Test {
 protected:
  void SetUp() override {
    common.CreateGameData();
    ref = common.GetGameData()->GetLandRef();
    land.SetScale(BaseLandscape::kMatchScale);
    g_Land = &land;
    RandomLandscape::SetHooks({&TestLand, &Yes, nullptr, nullptr, nullptr});
    generator.Initialize();
  }
  // The hooks are static and outlive the fixture, so they and g_Land are cleared before the land
  // they lead to is destroyed.
  void TearDown() override {
    RandomLandscape::SetHooks({});
    g_Land = nullptr;
  }
  void Build(uint32_t seed) {
    ref->SetLandscapeSeed(seed);
    // Forced, since an unforced start with the seed already in use does not restart the
    // generation.
    generator.StartGeneration(ref, true);
    DrawMask();
  }
  // The mask is drawn in steps, each asking for a tick of its own; the update after the last
  // step starts copying its rows.
  void DrawMask() {
    // The condition does the work: each pass runs one update, and the first that asks for another
    // delay ends the loop. The cap of 100 keeps a generator that never gets there from hanging the
    // test.
    for (int step = 0; step < 100 && generator.LogicUpdate(0) == RandomLandscape::kNextTickMs; ++step) {
    }
  }
  // 4-connected components of land (or air) in the primary mask sampled at every other pixel
  // (shapes are far wider than that); the widest span of each in mask columns.
  std::vector<std::pair<int32_t, int32_t>> Components(bool land) {
    const int32_t w = static_cast<int32_t>(generator.GetMaskWidth()) / 2, h = static_cast<int32_t>(generator.GetMaskHeight()) / 2;
    std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
    std::vector<uint8_t> wanted(static_cast<size_t>(w) * h, 0);
    // Row 0 is the bottom. The last sample of a row is moved one column right to read the mask's
    // edge: at a width of 2560, sample 1279 reads column 2559, not 2558.
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) wanted[y * w + x] = (generator.GetPrimaryMask(2 * x + (x == w - 1), 2 * y) == 255) == land;
    std::vector<std::pair<int32_t, int32_t>> out;
    std::vector<int32_t> stack;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        if (seen[y * w + x] || !wanted[y * w + x]) continue;
        int32_t lo = x, hi = x;
        size_t count = 0;
        stack.assign({x, y});
        // Marked when pushed, not when popped, so a cell enters the stack only once.
        seen[y * w + x] = 1;
        while (!stack.empty()) {
          // Cells lie on the stack as x then y, so y comes off first.
          const int32_t cy = stack.back();
          stack.pop_back();
          const int32_t cx = stack.back();
          stack.pop_back();
          ++count;
          lo = std::min(lo, cx);
          hi = std::max(hi, cx);
          const int32_t nx[4] = {cx - 1, cx + 1, cx, cx}, ny[4] = {cy, cy, cy - 1, cy + 1};
          for (int k = 0; k < 4; ++k)
            if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h && !seen[ny[k] * w + nx[k]] &&
                wanted[ny[k] * w + nx[k]]) {
              seen[ny[k] * w + nx[k]] = 1;
              stack.push_back(nx[k]);
              stack.push_back(ny[k]);
            }
        }
        // The count is of samples, each standing for a 2 x 2 block, so a piece needs more than
        // about 2000 mask pixels. The right end gets the same one-column shift as the sampling,
        // letting a piece that touches the edge report width - 1.
        if (count > 500) out.emplace_back(2 * lo, 2 * hi + (hi == w - 1));  // specks of a tight curve are not shapes
      }
    return out;
  }

  CommonGameData common;
  LandRefData* ref = nullptr;
  iPhoneLandscape land;
  RandomLandscape generator;
};

TEST_F(Shapes, EveryVariantOfEveryTypeCompletesAndReadsAsItsType) {
  uint32_t regenerated = 0;  // masks whose untangling needed a fresh jitter
  for (uint32_t type : {1u, 2u, 3u, 5u}) {
    common.SetUseMask(static_cast<int32_t>(type * 10));
    const uint32_t variants = OutlineCatalogue::Get().CountVariants(type);
    std::set<uint32_t> built;
    for (uint32_t v = 0; v < variants; ++v)
      for (uint32_t seed : {v * 8 + 1, v % 6 == 0 ? v * 8 + 0x51 : v * 8 + 1}) {
        // Every sixth variant is built from two seeds, the others from one. Variant 0 gets 1 and
        // 0x51; variant 1 lists 9 twice, and the repeat is skipped here.
        if (seed == v * 8 + 1 && built.count(v)) continue;
        built.insert(v);
        generator.SetForcedVariant(static_cast<int32_t>(v));
        Build(seed);
        SCOPED_TRACE(testing::Message() << "type " << type << " variant " << v << " seed " << seed);
        ASSERT_EQ(generator.GetMaskType(), type);
        ASSERT_EQ(generator.GetMaskVariant(), v);
        // Hides the fixture's land: within this loop the name means the spans of the land pieces.
        const auto land = Components(true);
        const int32_t w = static_cast<int32_t>(generator.GetMaskWidth());
        const int32_t h = static_cast<int32_t>(generator.GetMaskHeight());
        // One island or one cavern wall is a single piece; two islands or two bands are two.
        const size_t expectedLand = type == 1 || type == 3 ? 1 : 2;
        EXPECT_EQ(land.size(), expectedLand);
        if (type == 5) {
          for (const auto& [lo, hi] : land) EXPECT_TRUE(lo == 0 && hi == w - 1) << lo << " " << hi;
        }
        if (type == 3) {
          EXPECT_GE(Components(false).size(), 1u);
          // A cavern must be closed by solid land along its whole bottom and top rows.
          for (int32_t x = 0; x < w; ++x) {
            ASSERT_EQ(generator.GetPrimaryMask(x, 0), 255) << x;
            ASSERT_EQ(generator.GetPrimaryMask(x, h - 1), 255) << x;
          }
        }
        // Counts masks that were regenerated, not how often each was.
        regenerated += generator.GetRegenerationCount() > 0 ? 1 : 0;
        if (type == 1 || type == 2) {
          // The bottom vertices keep y 0, so the island stands on the bottom row between them.
          const OutlineVariant* outline = OutlineCatalogue::Get().Find(type, v);
          ASSERT_NE(outline, nullptr);
          for (const std::vector<int16_t>& polygon : outline->polygons) {
            // A polygon with no vertex at y 0 leaves hi below lo, and one with a single such
            // vertex leaves them equal; the assertion after the loop stops both.
            int32_t lo = 1 << 30, hi = -1;
            for (size_t k = 0; k + 1 < polygon.size(); k += 2)
              if (polygon[k + 1] == 0) {
                // Catalogue x is doubled to get mask columns.
                lo = std::min<int32_t>(lo, 2 * polygon[k]);
                hi = std::max<int32_t>(hi, 2 * polygon[k]);
              }
            ASSERT_GT(hi, lo) << "an island standing on the bottom";
            // A tenth of the base at each end goes unchecked. Type 1 variant 1 stands on 79 to
            // 1200, which is columns 158 to 2400, so the inset is 224 and columns 382 to 2176 must
            // be land.
            const int32_t inset = (hi - lo) / 10;
            for (int32_t x = lo + inset; x <= hi - inset; ++x) ASSERT_EQ(generator.GetPrimaryMask(x, 0), 255) << x;
          }
        }
        if (type != 3 || v == 4) {
          EXPECT_GT(generator.GetOutlinePointCount(), 0u);
        } else {
          EXPECT_EQ(generator.GetOutlinePointCount(), 0u);
        }
      }
  }
  // Some curves fail their five repairs and are regenerated from a fresh jitter; those masks
  // complete and read as their type like the others.
  EXPECT_GT(regenerated, 0u);
}

TEST_F(Shapes, TheFortBaseIsTwoBlocksOnTheBottomNeverInvertedAndRecordsNothing) {
  // A fort game's scheme would say so; the flag is what the mask reads.
  ref->SetLandscapeSeed(6);
  // Build is not used here because it would draw the mask before the fort flag could be set. The
  // flag has to go in after the start and before the first update.
  generator.StartGeneration(ref, true);
  generator.SetOptionFlags(generator.GetOptionFlags() | RandomLandscape::kFlagFortGame);
  DrawMask();
  EXPECT_EQ(generator.GetMaskType(), 6u);
  EXPECT_EQ(generator.GetOutlinePointCount(), 0u);
  EXPECT_EQ(Components(true).size(), 2u);
  EXPECT_EQ(generator.GetPrimaryMask(10, 1000), 0);  // air above: not inverted
}

}  // namespace
