// The review of drawn pictures: coverage, colours, likeness, silhouettes, motion and palette, on
// small pictures painted here.
#include <gtest/gtest.h>

#include <functional>

#include "PictureChecks.h"
#include "SheetDrawing.h"

namespace {

using namespace ContactSheet;

// A 20 x 20 picture: opaque where paint gives a colour of alpha 255.
Picture Paint(const std::function<Rgb(uint32_t x, uint32_t y, bool& opaque)>& paint) {
  Picture p(20, 20);
  for (uint32_t y = 0; y < 20; ++y)
    for (uint32_t x = 0; x < 20; ++x) {
      bool opaque = false;
      const Rgb c = paint(x, y, opaque);
      uint8_t* out = p.At(x, y);
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = opaque ? 255 : 0;
    }
  return p;
}

// A square of side from (x0, y0), three bands of colour.
Picture Square(uint32_t x0, uint32_t y0, uint32_t side, Rgb a = {200, 40, 40}, Rgb b = {40, 200, 40},
               Rgb c = {40, 40, 200}) {
  return Paint([=](uint32_t x, uint32_t y, bool& opaque) {
    opaque = x >= x0 && x < x0 + side && y >= y0 && y < y0 + side;
    const uint32_t band = (y - y0) * 3 / side;
    return band == 0 ? a : band == 1 ? b : c;
  });
}

TEST(PictureChecksTest, CoverageAndColoursOfSinglePictures) {
  const struct {
    const char* what;
    Picture picture;
    size_t faults;
  } cases[] = {
      {"a square of 10 x 10 in 20 x 20, three colours", Square(5, 5, 10), 0},
      {"a square of 7 x 7: 12% covered", Square(0, 0, 7), 1},
      {"two colours", Square(5, 5, 10, {200, 40, 40}, {200, 40, 40}), 1},
      {"nothing drawn", Picture(20, 20), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckPicture(c.picture, {}).size(), c.faults) << c.what;
  EXPECT_FLOAT_EQ(Coverage(Square(5, 5, 10)), 0.25f);
  EXPECT_EQ(CountColours(Square(5, 5, 12)), 3u);
  // A colour on under 1% of the opaque pixels (one pixel of an outline's blend) does not count.
  Picture speck = Square(0, 0, 20, {200, 40, 40}, {200, 40, 40});
  speck.At(3, 3)[1] = 255;
  EXPECT_EQ(CountColours(speck), 2u);
}

TEST(PictureChecksTest, LikenessSilhouettesAndMotion) {
  const Picture a = Square(5, 5, 10);
  EXPECT_EQ(DifferingShare(a, a), 0.0f);
  EXPECT_FLOAT_EQ(DifferingShare(a, Square(6, 5, 10)), 20.0f / 400.0f);  // one column each side
  Picture touched = a;
  for (uint32_t x = 5; x < 15; ++x) touched.At(x, 5)[2] = 255;  // ten pixels recoloured
  EXPECT_FLOAT_EQ(DifferingShare(a, touched), 10.0f / 400.0f);
  EXPECT_LT(DifferingShare(a, touched), kAlikeBelow);
  touched.At(0, 0)[3] = 255;  // and one made opaque
  EXPECT_FLOAT_EQ(DifferingShare(a, touched), 11.0f / 400.0f);
  EXPECT_GE(DifferingShare(a, Square(5, 5, 10, {40, 40, 200}, {40, 200, 40}, {200, 40, 40})), kAlikeBelow)
      << "the same shape in other colours is not alike";
  EXPECT_EQ(DifferingShare(a, Picture(10, 10)), 1.0f);
  // Colour changes inside the silhouette do not change it.
  EXPECT_EQ(SilhouetteDifference(a, Square(5, 5, 10, {1, 2, 3})), 0.0f);
  EXPECT_FLOAT_EQ(SilhouetteDifference(a, Square(5, 5, 12)), 44.0f / 144.0f);
  EXPECT_EQ(SilhouetteDifference(Picture(20, 20), Picture(20, 20)), 0.0f);

  for (const char* clip : {"Walk", "WalkU3", "Fall2", "SwingNinjarope", "FireFirepunch", "Jump", "Run", "Fly"})
    EXPECT_TRUE(IsMotionClip(clip)) << clip;
  for (const char* clip : {"Base", "JumpStart", "Runner", "Draw", "Aim", "walk"}) EXPECT_FALSE(IsMotionClip(clip)) << clip;
}

TEST(PictureChecksTest, OnlyFlatPixelsAwayFromEdgesMeetThePalette) {
  const std::vector<Rgb> palette = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}};
  EXPECT_EQ(PaletteDistance(Square(2, 2, 15), palette), 0.0f);
  // One pixel off the palette at the edge of a band is an edge pixel: not judged.
  Picture edged = Square(2, 2, 15);
  edged.At(2, 2)[0] = 0;
  EXPECT_EQ(PaletteDistance(edged, palette), 0.0f);
  // A flat band of a colour 60 away is.
  const Picture off = Square(2, 2, 15, {200, 100, 40});
  EXPECT_FLOAT_EQ(PaletteDistance(off, palette), 60.0f);
  EXPECT_EQ(CheckPicture(off, palette).size(), 1u);
  EXPECT_EQ(PaletteDistance(off, {}), 0.0f) << "no palette, no check";
}

TEST(SheetSizesTest, ModelsMustBeDrawnWithinAFifthOfTheirCollisionSize) {
  const auto cell = [](const char* name, float w, float h) {
    Cell c{name, "mesh", "", "", Picture(1, 1)};
    c.halfWidth = w, c.halfHeight = h;
    return c;
  };
  const std::vector<Cell> cells = {cell("Crate", 3.0f, 3.5f), cell("Crate", 9.0f, 9.0f), cell("Barrel", 3.6f, 5.0f),
                                   cell("Heavy", 3.0f, 5.4f)};
  const std::vector<ContentChecks::SizeRule> rules = {{"Crate", 3.6f, 3.2f, "a"}, {"Barrel", 3.6f, 6.7f, "b"},
                                                      {"Heavy", 3.0f, 4.4f, "c"}, {"Scout", 2.0f, 3.0f, "d"}};
  // The crate's first picture counts (17% and 9% off); the barrel is 25% short; the heavy 23%
  // tall; the scout is another bundle's.
  EXPECT_EQ(CheckSizes(cells, rules),
            (std::vector<std::string>{"Barrel is drawn 3.60 x 5.00 (half sizes), its collision size is 3.60 x 6.70 [b]",
                                      "Heavy is drawn 3.00 x 5.40 (half sizes), its collision size is 3.00 x 4.40 [c]"}));
}

}  // namespace
