// The picture tests' frame comparison: differences the renderer makes at edges (thin lines,
// scattered pixels, a shape a pixel over) pass within half a percent of the frame, a small
// control missing fails however little of the frame it covers, and a mask leaves pixels out of
// both counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Support/PictureFrame.h"

namespace {

using VunksTest::Frame;
using VunksTest::Mismatch;

constexpr int kWidth = 320, kHeight = 240;

Frame Plain(uint8_t r, uint8_t g, uint8_t b) {
  Frame f;
  f.width = kWidth;
  f.height = kHeight;
  f.rgb.resize(static_cast<size_t>(kWidth) * kHeight * 3);
  for (size_t i = 0; i < f.rgb.size(); i += 3) {
    f.rgb[i] = r;
    f.rgb[i + 1] = g;
    f.rgb[i + 2] = b;
  }
  return f;
}

void Paint(Frame& f, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* p = &f.rgb[(static_cast<size_t>(y) * f.width + x) * 3];
  p[0] = r;
  p[1] = g;
  p[2] = b;
}

// A background with a few shapes, and the same with what change draws over it.
struct Pair {
  Frame expected = Plain(40, 90, 30), seen = Plain(40, 90, 30);
};

// Draws the small creature of a pop-up: a 12 x 12 block with a face, at (x, y).
void Creature(Frame& f, int x, int y) {
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 12; ++i) Paint(f, x + i, y + j, 240, 230, 200);
  Paint(f, x + 3, y + 8, 0, 0, 0);
  Paint(f, x + 8, y + 8, 0, 0, 0);
}

TEST(PictureFrame, ThinLinesAndScatteredPixelsWithinHalfAPercentPass) {
  const struct {
    const char* what;
    void (*change)(Frame&);
  } cases[] = {
      // An edge 200 pixels long drawn a pixel over: one line of pixels differs.
      {"an edge a pixel over", [](Frame& f) {
         for (int x = 60; x < 260; ++x) Paint(f, x, 120, 200, 40, 40);
       }},
      // Two edges of a box, each a pixel over (a vertical and a horizontal run side by side).
      {"a box's corner a pixel over", [](Frame& f) {
         for (int i = 0; i < 150; ++i) Paint(f, 30, 40 + i, 200, 40, 40);
         for (int i = 0; i < 150; ++i) Paint(f, 30 + i, 40, 200, 40, 40);
       }},
      // 380 single pixels spread by a fixed sequence, a few of them neighbours.
      {"scattered pixels", [](Frame& f) {
         uint32_t s = 12345;
         for (int i = 0; i < 380; ++i) {
           s = s * 1103515245u + 12345u;
           Paint(f, static_cast<int>((s >> 8) % kWidth), static_cast<int>((s >> 20) % kHeight), 255, 255, 255);
         }
       }},
      // Colours off by the renderer's two levels everywhere: near, so nothing differs.
      {"colours two levels off", [](Frame& f) {
         for (size_t i = 0; i < f.rgb.size(); ++i) f.rgb[i] = static_cast<uint8_t>(f.rgb[i] + 2);
       }},
  };
  for (const auto& c : cases) {
    Pair p;
    c.change(p.seen);
    EXPECT_EQ(Mismatch(p.seen, p.expected), "") << c.what;
    EXPECT_EQ(Mismatch(p.expected, p.seen), "") << c.what;
  }
}

TEST(PictureFrame, ASmallControlMissingFailsWhereverItStands) {
  // 144 pixels, under a fifth of a percent of the frame, at places that split it every way
  // among the areas looked at (on the 8-pixel grid, across it, at the frame's edges).
  const struct {
    int x, y;
  } places[] = {{100, 50}, {101, 53}, {107, 111}, {0, 0}, {kWidth - 12, kHeight - 12}, {kWidth - 12, 0}};
  for (const auto& at : places) {
    Pair p;
    Creature(p.expected, at.x, at.y);
    const std::string said = Mismatch(p.seen, p.expected);
    EXPECT_NE(said, "") << "a creature at " << at.x << ", " << at.y;
    EXPECT_NE(said.find("area"), std::string::npos) << said;
    EXPECT_NE(Mismatch(p.expected, p.seen), "") << "a creature added at " << at.x << ", " << at.y;
  }
  // Drawn a pixel over, across and up: every pixel is near an expected one a step away.
  Pair shifted;
  Creature(shifted.expected, 150, 100);
  Creature(shifted.seen, 151, 101);
  EXPECT_EQ(Mismatch(shifted.seen, shifted.expected), "") << "a pixel over";
  // Moved by its own width: two clusters.
  Pair moved;
  Creature(moved.expected, 150, 100);
  Creature(moved.seen, 162, 100);
  EXPECT_NE(Mismatch(moved.seen, moved.expected), "");
}

TEST(PictureFrame, TheWholeFrameShareStillHolds) {
  // 1 % of the pixels, each alone: no cluster, but more than half a percent.
  Pair p;
  int painted = 0;
  for (int y = 1; y < kHeight && painted < kWidth * kHeight / 100; y += 3)
    for (int x = 1; x < kWidth && painted < kWidth * kHeight / 100; x += 5, ++painted) Paint(p.seen, x, y, 255, 0, 0);
  const std::string said = Mismatch(p.seen, p.expected);
  EXPECT_NE(said, "");
  EXPECT_NE(said.find("768 of 76800 pixels differ"), std::string::npos) << said;
  Frame narrow = Plain(40, 90, 30);
  narrow.width = kWidth - 4;
  narrow.rgb.resize(static_cast<size_t>(narrow.width) * kHeight * 3);
  EXPECT_EQ(Mismatch(narrow, p.expected), "size 316 x 240, expected 320 x 240");
}

TEST(PictureFrame, MaskedPixelsAreLeftOut) {
  Pair p;
  Creature(p.expected, 100, 50);
  std::vector<bool> mask(static_cast<size_t>(kWidth) * kHeight, true);
  for (int y = 48; y < 64; ++y)
    for (int x = 96; x < 120; ++x) mask[static_cast<size_t>(y) * kWidth + x] = false;
  EXPECT_EQ(Mismatch(p.seen, p.expected, &mask), "");
  // All but its last column in: a cluster again.
  for (int y = 48; y < 64; ++y)
    for (int x = 96; x < 111; ++x) mask[static_cast<size_t>(y) * kWidth + x] = true;
  EXPECT_NE(Mismatch(p.seen, p.expected, &mask), "");
}

// A wind streak over a dimmed scene: a grey bar (the streak's white through the dimmer) with a
// one-pixel dark outline, at (x, y), 40 pixels long and 3 high inside its outline.
void DimmedStreak(Frame& f, int x, int y) {
  for (int j = -1; j <= 3; ++j)
    for (int i = -1; i <= 40; ++i) {
      const bool outline = j == -1 || j == 3 || i == -1 || i == 40;
      if (outline)
        Paint(f, x + i, y + j, 8, 12, 16);
      else
        Paint(f, x + i, y + j, 123, 125, 123);
    }
}

// The frame's pixels that StreakPixel leaves out, as a mask of the pixels compared.
std::vector<bool> LessStreaks(const Frame& seen, const Frame& expected, bool dimmed) {
  std::vector<bool> mask(static_cast<size_t>(seen.width) * seen.height, true);
  for (int y = 0; y < seen.height; ++y)
    for (int x = 0; x < seen.width; ++x)
      if (VunksTest::StreakPixel(seen, expected, x, y, dimmed)) mask[static_cast<size_t>(y) * seen.width + x] = false;
  return mask;
}

TEST(PictureFrame, AStreakIsLeftOutBrightOrDimmedAndNothingElseIs) {
  // A dimmed scene (dark bricks) with a dimmed streak across it: left out with its outline over
  // the dimmer, while the bright-streak rule alone still sees it.
  Pair dim;
  dim.expected = Plain(33, 24, 16);
  dim.seen = Plain(33, 24, 16);
  DimmedStreak(dim.seen, 60, 100);
  const std::vector<bool> dimmed = LessStreaks(dim.seen, dim.expected, true);
  EXPECT_EQ(Mismatch(dim.seen, dim.expected, &dimmed, &VunksTest::NearLevel), "");
  const std::vector<bool> bright = LessStreaks(dim.seen, dim.expected, false);
  EXPECT_NE(Mismatch(dim.seen, dim.expected, &bright, &VunksTest::NearLevel), "");
  // A white streak is left out either way.
  Pair white;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 40; ++i) Paint(white.seen, 60 + i, 100 + j, 255, 251, 247);
  const std::vector<bool> whiteMask = LessStreaks(white.seen, white.expected, false);
  EXPECT_EQ(Mismatch(white.seen, white.expected, &whiteMask, &VunksTest::NearLevel), "");
  // A dark control missing beside the dimmed streak, and a coloured one added: still seen, but
  // for the pixels that touch the streak's grey.
  for (const bool added : {false, true}) {
    Pair both = dim;
    if (added) {
      for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) Paint(both.seen, 100 + i, 98 + j, 200, 40, 40);
    } else {
      for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) Paint(both.expected, 102 + i, 98 + j, 0, 0, 0);
    }
    const std::vector<bool> mask = LessStreaks(both.seen, both.expected, true);
    EXPECT_NE(Mismatch(both.seen, both.expected, &mask, &VunksTest::NearLevel), "") << (added ? "added" : "missing");
  }
  // Nothing off, nothing left out: a grey that the picture holds too is compared.
  Pair same = dim;
  DimmedStreak(same.expected, 60, 100);
  const std::vector<bool> none = LessStreaks(same.seen, same.expected, true);
  EXPECT_EQ(std::count(none.begin(), none.end(), false), 0);
}

}  // namespace
