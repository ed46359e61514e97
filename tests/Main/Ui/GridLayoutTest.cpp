// The grid list's arithmetic: lines of whole cells for fractional counts, the counts that fit,
// the scroll limit, the smoothed scroll, the fling's reach, where cells go (clipped, squashed at
// the edges, by rows or by columns) and the clip rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "VunksVUD/Ui/GridLayout.h"

namespace {

TEST(GridLayout, LinesHoldWholeCellsAndCountRoundedUp) {
  struct Case {
    uint32_t count;
    float perLine;
    uint32_t cellsPerLine, lines;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {10, 2.0f, 2, 5}, {9, 2.0f, 2, 5},   {8, 4.3f, 4, 2}, {9, 4.3f, 4, 3},   {4, 4.3f, 4, 1},
      {3, 0.5f, 1, 3},  {0, 3.0f, 3, 0},   {7, 1.0f, 1, 7}, {5, nan, 1, 5},    {2, 1e30f, 1000000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " cells, " + std::to_string(c.perLine) + " a line");
    EXPECT_EQ(GridLayout::CellsPerLine(c.perLine), c.cellsPerLine);
    EXPECT_EQ(GridLayout::LineCount(c.count, c.perLine), c.lines);
  }
}

TEST(GridLayout, FitModesDeriveTheCountsFromTheCellRatio) {
  // Mode 1: 2 rows of 100 / 2 = 50; a cell 1.5 times as wide as high gives 300 / 75 columns.
  GridLayout::RowsAndColumns f = GridLayout::Fit(1, 2, 1.5f, 300, 100, 0, 0);
  EXPECT_FLOAT_EQ(f.rows, 2);
  EXPECT_FLOAT_EQ(f.columns, 4);
  GridLayout::CellMetrics m = GridLayout::Metrics(300, 100, f.rows, f.columns, 0, 0, 2);
  EXPECT_FLOAT_EQ(m.cellHeight, 50);
  EXPECT_FLOAT_EQ(m.cellWidth, 75);
  EXPECT_FLOAT_EQ(GridLayout::Fit(1, 2, 1.5f, 322.5f, 100, 0, 0).columns, 4.3f);
  // Mode 2: 4 columns of (200 - 6 x 5) / 4 = 42.5; cells half as high need 425 / (21.25 + 5) rows.
  f = GridLayout::Fit(2, 0.5f, 4, 200, 425, 5, 5);
  EXPECT_FLOAT_EQ(f.columns, 4);
  EXPECT_NEAR(f.rows, 425 / 26.25f, 1e-4f);
  // Mode 0 and unknown modes keep the counts.
  f = GridLayout::Fit(0, 3.5f, 2, 300, 100, 4, 4);
  EXPECT_FLOAT_EQ(f.rows, 3.5f);
  EXPECT_FLOAT_EQ(f.columns, 2);
  EXPECT_FLOAT_EQ(GridLayout::Fit(7, 3.5f, 2, 300, 100, 4, 4).rows, 3.5f);
  // With a box the outer margin is 1.5 spacings a side; without one only the inner gaps count.
  m = GridLayout::Metrics(110, 60, 1, 2, 10, 10, 2);
  EXPECT_FLOAT_EQ(m.cellWidth, 35);
  EXPECT_FLOAT_EQ(m.pitchX, 45);
  m = GridLayout::Metrics(110, 60, 1, 2, 10, 10, -1);
  EXPECT_FLOAT_EQ(m.cellWidth, 50);
  EXPECT_FLOAT_EQ(m.cellHeight, 60);
}

TEST(GridLayout, TheTargetStaysWithinTheLinesThatDoNotFit) {
  EXPECT_FLOAT_EQ(GridLayout::ClampTarget(9, 5, 3.5f), 1.5f);
  EXPECT_FLOAT_EQ(GridLayout::ClampTarget(0.75f, 5, 3.5f), 0.75f);
  EXPECT_FLOAT_EQ(GridLayout::ClampTarget(-2, 5, 3.5f), 0);
  EXPECT_FLOAT_EQ(GridLayout::ClampTarget(2, 3, 3.5f), 0);
  EXPECT_FLOAT_EQ(GridLayout::ClampTarget(2, 3, 3), 0);
}

TEST(GridLayout, TheScrollCoversATenthOfTheRestEverySixtiethAndSnapsBelowOneHundredth) {
  const float sixtieth = 1000.0f / 60.0f;
  EXPECT_NEAR(GridLayout::StepScroll(0, 2, sixtieth), 0.2f, 1e-5f);
  EXPECT_NEAR(GridLayout::StepScroll(0, 2, 2 * sixtieth), 0.4f, 1e-5f);
  EXPECT_NEAR(GridLayout::StepScroll(3, 1, sixtieth), 2.8f, 1e-5f);
  EXPECT_FLOAT_EQ(GridLayout::StepScroll(1.995f, 2, sixtieth), 2);
  EXPECT_FLOAT_EQ(GridLayout::StepScroll(1.98f, 2, 0), 1.98f);  // the first frame has no time
  EXPECT_FLOAT_EQ(GridLayout::StepScroll(1.5f, 1.5f, sixtieth), 1.5f);
}

TEST(GridLayout, AFlingDecaysFromItsSpeedWithinItsLimits) {
  struct Case {
    float distance;
    uint32_t ms;
    float speed;
    int ticks;
    float lines;
  };
  // On a touch area of 768: 400 points in 50 ms is past the fastest, 60 in 400 ms below the
  // slowest; a time of 0 counts as 100 ms.
  const Case cases[] = {{400, 50, 1.0f, 29, 9.53f}, {-60, 400, -0.2f, 14, -1.54f}, {384, 0, 0.5f, 22, 4.51f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " in " + std::to_string(c.ms) + " ms");
    float v = GridLayout::FlingSpeed(c.distance, 768, c.ms);
    EXPECT_NEAR(v, c.speed, 1e-5f);
    int ticks = 0;
    float moved = 0;
    while (v != 0 && ticks < 1000) {
      moved += v;
      v = GridLayout::DecayFling(v);
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_NEAR(moved, c.lines, 0.01f);
  }
}

GridLayout::Layout Vertical(float scroll, bool squash) {
  // 200 x 100, 2 columns and 2 rows of cells 100 x 50, no spacing, no box.
  return {200, 100, 2, 2, 100, 50, 0, 0, true, false, squash, scroll};
}

TEST(GridLayout, ClippedCellsKeepTheirSizeAndLinesOutsideTheViewAreLeftAlone) {
  GridLayout::Placement p = GridLayout::PlaceCell(Vertical(0.25f, false), 1);
  EXPECT_TRUE(p.placed && p.visible);
  EXPECT_FLOAT_EQ(p.position.x, 50);
  EXPECT_FLOAT_EQ(p.position.y, 25 + 12.5f);
  EXPECT_FLOAT_EQ(p.scale.y, 1);
  p = GridLayout::PlaceCell(Vertical(0.25f, false), 5);  // row 2 shows its top quarter
  EXPECT_TRUE(p.visible);
  EXPECT_FLOAT_EQ(p.position.y, -75 + 12.5f);
  for (uint32_t outside : {6u, 7u}) {  // row 3 starts at the view's bottom edge
    p = GridLayout::PlaceCell(Vertical(1, false), outside);
    EXPECT_FALSE(p.placed || p.visible) << outside;
  }
  p = GridLayout::PlaceCell(Vertical(1.5f, false), 0);  // row 0 wholly above
  EXPECT_FALSE(p.placed || p.visible);
}

TEST(GridLayout, WithoutClippingEdgeLinesAreSquashedTowardsTheView) {
  struct Case {
    const char* what;
    float scroll;
    uint32_t index;
    bool visible;
    float y, scaleY;
  };
  const Case cases[] = {
      {"a row a quarter above the top", 0.25f, 0, true, 25 + 12.5f - 50.0f / 8, 0.75f},
      {"the row below it, whole", 0.25f, 2, true, -25 + 12.5f, 1},
      {"a row a quarter into the view at the bottom", 0.25f, 4, true, -75 + 12.5f + 0.75f * 25, 0.25f},
      {"a row with 0.04 left at the top", 0.96f, 0, false, 25 + 0.96f * 50 - 0.96f * 25, 0.04f},
      {"a row with 0.06 left at the bottom", 0.06f, 4, true, -75 + 3 + 0.94f * 25, 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GridLayout::Placement p = GridLayout::PlaceCell(Vertical(c.scroll, true), c.index);
    EXPECT_TRUE(p.placed);
    EXPECT_EQ(p.visible, c.visible);
    EXPECT_NEAR(p.position.y, c.y, 1e-4f);
    EXPECT_NEAR(p.scale.y, c.scaleY, 1e-5f);
    EXPECT_FLOAT_EQ(p.scale.x, 1);
  }
}

TEST(GridLayout, AHorizontalListFillsColumnsTopToBottomAndScrollsSideways) {
  // 300 x 100, 3 columns of 100 and 2 rows of 50, spacing 4 with a box.
  const GridLayout::Layout l{300, 100, 2, 3, 100, 50, 4, 4, false, true, true, 0.5f};
  const GridLayout::Placement first = GridLayout::PlaceCell(l, 0), below = GridLayout::PlaceCell(l, 1),
                              next = GridLayout::PlaceCell(l, 2);
  // Column 0 is half out on the left: squashed to half its width and moved right a quarter pitch.
  EXPECT_NEAR(first.position.x, -150 + 50 + 4 - 50 + 25, 1e-4f);
  EXPECT_NEAR(first.position.y, 50 - 25 - 4, 1e-4f);
  EXPECT_FLOAT_EQ(first.scale.x, 0.5f);
  EXPECT_FLOAT_EQ(first.scale.y, 1);
  EXPECT_FLOAT_EQ(below.position.x, first.position.x);
  EXPECT_NEAR(below.position.y, first.position.y - 50, 1e-4f);
  EXPECT_NEAR(next.position.x, -150 + 50 + 4 - 50 + 100, 1e-4f);
  EXPECT_FLOAT_EQ(next.scale.x, 1);
  // Column 3 shows half at the right edge.
  const GridLayout::Placement last = GridLayout::PlaceCell(l, 6);
  EXPECT_TRUE(last.visible);
  EXPECT_FLOAT_EQ(last.scale.x, 0.5f);
  EXPECT_NEAR(last.position.x, -150 + 50 + 4 - 50 + 300 - 25, 1e-4f);
}

TEST(GridLayout, TheClipRectangleIsWidenedAcrossTheScrollDirection) {
  GridLayout::ClipRect r = GridLayout::ClipRectangle({10, -20, 0}, 200, 100, 5, 10, true);
  EXPECT_FLOAT_EQ(r.centreX, 10);
  EXPECT_FLOAT_EQ(r.centreY, -20);
  EXPECT_FLOAT_EQ(r.width, 190 * 1.25f);
  EXPECT_FLOAT_EQ(r.height, 80);
  r = GridLayout::ClipRectangle({0, 0, 0}, 200, 100, 5, 10, false);
  EXPECT_FLOAT_EQ(r.width, 190);
  EXPECT_FLOAT_EQ(r.height, 80 * 1.25f);
}

}  // namespace
