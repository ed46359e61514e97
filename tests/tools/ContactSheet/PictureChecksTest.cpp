// The review of drawn pictures: coverage, colours, likeness, silhouettes, motion and palette, on
// small pictures painted here.
#include <gtest/gtest.h>

#include <functional>

#include "PictureChecks.h"
#include "ArtCanvas.h"
#include "SheetDrawing.h"
#include "SheetPalette.h"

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
      {"a white mask the game tints: one colour", Square(5, 5, 10, {255, 255, 255}, {255, 255, 255}, {240, 250, 255}), 0},
      {"one colour that is not white", Square(5, 5, 10, {200, 200, 255}, {200, 200, 255}, {200, 200, 255}), 1},
      {"white and one more colour", Square(5, 5, 10, {255, 255, 255}, {255, 255, 255}, {40, 40, 200}), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckPicture(c.picture, {}).size(), c.faults) << c.what;
  // A white mask filling the whole drawing, its last row and column blended with the ground: a
  // mask still; the same grey inside is a colour.
  const auto filled = [](bool greyInside) {
    return Paint([=](uint32_t x, uint32_t y, bool& opaque) {
      opaque = true;
      const bool grey = x == 19 || y == 19 || (greyInside && x < 4);
      return grey ? Rgb{230, 230, 230} : Rgb{255, 255, 255};
    });
  };
  EXPECT_TRUE(IsTintMask(filled(false)));
  EXPECT_TRUE(CheckPicture(filled(false), {}).empty());
  EXPECT_FALSE(IsTintMask(filled(true)));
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

  for (const char* clip :
       {"Walk", "WalkU3", "Fall2", "SwingNinjarope", "FireFirepunch", "Jump", "Run", "Fly", "Cheer", "NewWin1", "NewWin11"})
    EXPECT_TRUE(IsMotionClip(clip)) << clip;
  for (const char* clip : {"Base", "JumpStart", "Runner", "Draw", "Aim", "walk", "Cheers", "Win"})
    EXPECT_FALSE(IsMotionClip(clip)) << clip;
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

// The colours a bundle may show come from the drawing style's palette file, as the style
// paints them: flat, lit and shaded, and blended along a shape's smoothed edges (which the sheet
// enlarges into flat patches); a theme's bundle adds that theme's palette.
TEST(SheetPaletteTest, ThePalettesColoursAreHeldFlatLitShadedAndAtTheirEdges) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Parse("palette house\noutline 181418\nred C84828\nglass 000000 40\npalette Farm\ngrass 60A030\n",
                             "P.txt", &error))
      << error;
  const std::vector<Rgb> house = DrawnColours(palettes, {ArtPalette::kHouse});
  const std::vector<Rgb> farm = DrawnColours(palettes, {ArtPalette::kHouse, "Farm", "Nowhere"});
  const auto flat = [](uint8_t r, uint8_t g, uint8_t b) { return Square(2, 2, 15, {r, g, b}, {r, g, b}, {r, g, b}); };
  const auto of = [&](const ArtColour& c) { return flat(c.r, c.g, c.b); };
  const ArtColour red{0xC8, 0x48, 0x28, 255}, grass{0x60, 0xA0, 0x30, 255};
  const ArtColour lit = ArtShade(red, ArtCanvas::kLitAmount), shaded = ArtShade(grass, ArtCanvas::kShadedAmount);
  EXPECT_EQ(PaletteDistance(of(red), house), 0.0f);
  EXPECT_EQ(PaletteDistance(of(lit), house), 0.0f);
  EXPECT_LT(PaletteDistance(flat(0x70, 0x2E, 0x20), house), 2.0f) << "red half into the outline";
  EXPECT_GT(PaletteDistance(of(shaded), house), kMaxPaletteDistance) << "the theme's colours are not the house's";
  EXPECT_EQ(PaletteDistance(of(shaded), farm), 0.0f);
  // A colour of neither palette, nor a blend the style makes; the see-through glass adds no black.
  EXPECT_GT(PaletteDistance(flat(40, 40, 200), farm), kMaxPaletteDistance);
  EXPECT_GT(PaletteDistance(flat(0, 0, 0), house), 20.0f);
}

TEST(SheetSizesTest, ModelsMustBeDrawnWithinAFifthOfTheirCollisionSize) {
  const auto cell = [](const char* name, float w, float h, float bottom = 0.0f) {
    Cell c{name, "mesh", "", "", Picture(1, 1)};
    c.halfWidth = w, c.halfHeight = h, c.bottom = bottom;
    return c;
  };
  using Rule = ContentChecks::SizeRule;
  const auto box = [](const char* mesh, float w, float h, float scale, const char* origin) {
    return Rule{.mesh = mesh, .halfWidth = w, .halfHeight = h, .scale = scale, .origin = origin};
  };
  const auto circle = [](const char* mesh, float r, const char* origin) {
    return Rule{.mesh = mesh, .shape = Rule::Shape::kCircle, .radius = r, .origin = origin};
  };
  const auto point = [](const char* mesh, float lift, float scale, const char* origin) {
    return Rule{.mesh = mesh, .shape = Rule::Shape::kPoint, .lift = lift, .scale = scale, .origin = origin};
  };
  const std::vector<Cell> cells = {cell("Crate", 0.75f, 0.875f), cell("Crate", 9.0f, 9.0f),
                                   cell("Barrel", 0.9f, 1.25f),  cell("Heavy", 2.5f, 4.5f),
                                   cell("Landmine", 1.1f, 0.3f), cell("Mine2", 1.3f, 0.3f),
                                   cell("G1", 1.0f, 2.0f, 0.3f), cell("G2", 1.0f, 2.0f, 1.2f)};
  const std::vector<Rule> rules = {box("Crate", 3.6f, 3.2f, 4.0f, "a"),  box("Barrel", 3.6f, 6.7f, 4.0f, "b"),
                                   box("Heavy", 3.0f, 4.4f, 1.2f, "c"),  box("Scout", 2.0f, 3.0f, 1.0f, "d"),
                                   circle("Landmine", 1.0f, "e"),         circle("Mine2", 1.0f, "f"),
                                   point("G1", 0.5f, 2.0f, "g"),          point("G2", 0.5f, 2.0f, "h")};
  // Drawn at its scale the crate's first picture counts (17% and 9% off); the barrel is 25%
  // short; the heavy 23% tall; the scout is another bundle's. The first mine's larger half
  // extent is 10% over its radius, the second's 30%. The first gravestone's base is 0.1 above
  // its point, within a fifth of its height of 8; the second's 1.9, past 1.6.
  EXPECT_EQ(CheckSizes(cells, rules),
            (std::vector<std::string>{
                "Barrel is drawn 3.60 x 5.00 (half sizes), its collision size is 3.60 x 6.70 [b]",
                "Heavy is drawn 3.00 x 5.40 (half sizes), its collision size is 3.00 x 4.40 [c]",
                "Mine2 is drawn 1.30 x 0.30 (half sizes), its collision radius is 1.00 [f]",
                "G2 has its base 2.40 above its position, its body rests on a point 0.50 above it [h]"}));
}

}  // namespace
