// Contact sheets of bundles written here, drawn for real through the engine's renderer on
// Mesa's software renderer: each picture in its cell, a mesh's clips at three times, the sheet
// file, and the review of what the bundle holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ArtPalette.h"
#include "ArtSource.h"
#include "BundleManifest.h"
#include "ContentEngine.h"
#include "CutoutMesh.h"
#include "ResourceMaker.h"
#include "ContentGate.h"
#include "SheetDrawing.h"
#include "Support/TempFolder.h"
#include "XS/XImage.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

using namespace ContactSheet;

ContentChecks::ContentEngine* g_Engine = nullptr;
SheetRenderer* g_Renderer = nullptr;

// A 16 x 16 picture painted by f (RGBA).
ZelPtr<XImage> Painted(const char* name, const std::function<uint32_t(uint32_t, uint32_t)>& f) {
  ZelPtr<XImage> image = XrmTest::MakeImage(name, 16, 16);
  uint8_t* p = image->EditLevel(0);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      const uint32_t c = f(x, y);
      uint8_t* t = p + (size_t{y} * 16 + x) * 4;
      t[0] = uint8_t(c >> 24), t[1] = uint8_t(c >> 16), t[2] = uint8_t(c >> 8), t[3] = uint8_t(c);
    }
  return image;
}

// Three horizontal bands of red, green and blue, fully opaque.
uint32_t Bands(uint32_t, uint32_t y) { return y < 5 ? 0xC82828FFu : y < 10 ? 0x28C828FFu : 0x2828C8FFu; }
// Four quadrants of other colours.
uint32_t Quadrants(uint32_t x, uint32_t y) {
  return (x < 8) == (y < 8) ? 0xF0D020FFu : (x < 8 ? 0x202020FFu : 0x20A0F0FFu);
}

class SheetDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(g_Engine && g_Renderer); }
  void TearDown() override { Grm()->UnloadBundle("bundles:/Sheet.bdl"); }
  static XGraphicalResourceManager* Grm() { return g_Engine->Manager(); }
  // Loads the bundle; its resources' names.
  std::vector<std::string> Load(const std::vector<XBaseResourceDescriptor*>& descriptors) {
    const std::vector<uint8_t> bytes = XrmTest::WriteBundle(descriptors);
    EXPECT_EQ(Grm()->LoadBundle("bundles:/Sheet.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())), ZEL_OK);
    return ContentChecks::BundleNames(bytes);
  }
};

TEST_F(SheetDrawingTest, SpriteSetsAreDrawnAndReviewed) {
  ZelPtr<XImage> bands = Painted("Bands", &Bands);
  ZelPtr<XImage> quadrants = Painted("Quadrants", &Quadrants);
  ZelPtr<XImage> again = Painted("Again", &Bands);
  ZelPtr<XImage> faint = Painted("Faint", [](uint32_t x, uint32_t y) { return x == 3 && y == 3 ? 0xFFFFFFFFu : 0u; });
  ZelPtr<XSpriteSetDescriptor> a = XrmTest::MakeSpriteSet("Bands", bands.Get());
  ZelPtr<XSpriteSetDescriptor> b = XrmTest::MakeSpriteSet("Quadrants", quadrants.Get());
  ZelPtr<XSpriteSetDescriptor> c = XrmTest::MakeSpriteSet("Twin", again.Get());
  ZelPtr<XSpriteSetDescriptor> d = XrmTest::MakeSpriteSet("Speck", faint.Get());
  const std::vector<std::string> names = Load({a.Get(), b.Get(), c.Get(), d.Get()});
  EXPECT_EQ(names, (std::vector<std::string>{"Bands", "Quadrants", "Twin", "Speck"}));

  const std::vector<Cell> cells = DrawResources(Grm(), *g_Renderer, names);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].Label(), "Bands frame 0");  // by name
  EXPECT_EQ(cells[3].resource, "Twin");
  // The drawn bands fill their box and show their three colours.
  EXPECT_GT(Coverage(cells[0].picture), 0.9f);
  EXPECT_EQ(CountColours(cells[0].picture), 3u);
  EXPECT_GE(DifferingShare(cells[0].picture, cells[1].picture), kAlikeBelow);
  // A sprite of the default size is two units on a side.
  EXPECT_NEAR(cells[0].halfWidth, 1.0f, 0.05f);
  EXPECT_NEAR(cells[0].halfHeight, 1.0f, 0.05f);

  // The speck is fitted to its own box, so it covers it; its one colour is the fault.
  EXPECT_EQ(Review(cells, {}), (std::vector<std::string>{"Speck frame 0: has 1 colours (at least 3)",
                                                        "Bands and Twin draw alike (0.0% of pixels differ)"}));

  VunksTest::TempFolder folder("contact-sheet");
  const std::string sheet = folder.File("Sheet.png");
  const Picture laid = LayOut(cells);
  EXPECT_EQ(laid.width, 8 * (kCellSize + 4) + 4);
  EXPECT_EQ(laid.height, kCellSize + 8);
  ASSERT_TRUE(WritePng(sheet, laid));
  EXPECT_GT(std::filesystem::file_size(sheet), 100u);
  EXPECT_FALSE(WritePng(folder.File("no/such/folder/Sheet.png"), laid));
}

TEST_F(SheetDrawingTest, EveryClipOfAMeshIsDrawnAtItsStartMiddleAndEnd) {
  ZelPtr<XMeshDescriptor> mesh = XrmTest::MakeDescriptor<XMeshDescriptor>("Walker");
  XrmTest::SetMeshContent(mesh.Get(), {{XString("Walk"), 1.0f}, {XString("Base"), 0.5f}},
                          {{XString("hand"), {1.0f, 0.0f, 0.0f}}});
  const std::vector<Cell> cells = DrawResources(Grm(), *g_Renderer, Load({mesh.Get()}));
  std::vector<std::string> labels;
  for (const Cell& c : cells) labels.push_back(c.Label());
  EXPECT_EQ(labels, (std::vector<std::string>{"Walker Walk start", "Walker Walk middle", "Walker Walk end",
                                              "Walker Base start", "Walker Base middle", "Walker Base end"}));
  // The test mesh has no geometry: nothing is drawn, and the walk does not move.
  const std::vector<std::string> faults = Review(cells, {});
  EXPECT_NE(std::find(faults.begin(), faults.end(), "Walker clip Walk does not move between its start and middle"),
            faults.end());
  for (const std::string& f : faults) EXPECT_EQ(f.find("Base does not move"), std::string::npos) << f;
}

// A cut-out mesh drawn where its part stands, well away from the model's origin: framed by its
// bounds and measured in model units (the projection of the cell's camera is the one drawn).
TEST_F(SheetDrawingTest, AModelAwayFromItsOriginIsDrawnAtItsSize) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Parse("palette house\noutline 101010\nred D04030\nyellow F0D020\nblue 3060D0\n", "palettes",
                             &error))
      << error;
  ArtSource art;
  ASSERT_TRUE(art.Parse(R"(size 64 128
units 10
part box 30 30
rect red 0 0 30 30
rect yellow 0 0 15 15 flat bare
rect blue 15 15 15 15 flat bare
node box box 0 80
)",
                        "Box.art", &error))
      << error;
  ZelPtr<XMeshDescriptor> mesh = XrmTest::MakeDescriptor<XMeshDescriptor>("Box");
  ASSERT_TRUE(CutoutMesh::Build(art, palettes, 1, "Box", mesh.Get(), &error)) << error;
  const std::vector<Cell> cells = DrawResources(Grm(), *g_Renderer, Load({mesh.Get()}));
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells[0].Label(), std::string("Box ") + CutoutMesh::kStillClip + " start");
  EXPECT_GT(Coverage(cells[0].picture), 0.9f);
  EXPECT_GE(CountColours(cells[0].picture), 3u);
  // 30 base pixels square at 10 a unit, its middle 8 units up: its base 6.5 units up.
  EXPECT_NEAR(cells[0].halfWidth, 1.5f, 0.1f);
  EXPECT_NEAR(cells[0].halfHeight, 1.5f, 0.1f);
  EXPECT_NEAR(cells[0].bottom, 6.5f, 0.1f);
}

// A clip is drawn at each of its three times, not at its first frame three times: a walk that
// swings one part of two moves between its start and middle, and back at its end.
TEST_F(SheetDrawingTest, AClipIsDrawnAtTheTimeItIsShownAt) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Parse("palette house\noutline 101010\nred D04030\nyellow F0D020\n", "palettes", &error))
      << error;
  ArtSource art;
  ASSERT_TRUE(art.Parse(R"(size 64 64
units 10
part body 20 20
rect red 0 0 20 20
part leg 8 20
rect yellow 0 0 8 20
node body body 0 30
node leg leg 0 10
clip Walk 1
key leg 0 0 0 0
key leg 0.5 10 0 40
key leg 1 0 0 0
)",
                        "Walker.art", &error))
      << error;
  ZelPtr<XMeshDescriptor> mesh = XrmTest::MakeDescriptor<XMeshDescriptor>("Walker");
  ASSERT_TRUE(CutoutMesh::Build(art, palettes, 1, "Walker", mesh.Get(), &error)) << error;
  const std::vector<Cell> cells = DrawResources(Grm(), *g_Renderer, Load({mesh.Get()}));
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_GE(DifferingShare(cells[0].picture, cells[1].picture), 0.05f);
  EXPECT_LT(DifferingShare(cells[0].picture, cells[2].picture), DifferingShare(cells[0].picture, cells[1].picture));
  for (const std::string& f : Review(cells, {})) EXPECT_EQ(f.find("does not move"), std::string::npos) << f;
}

// A bitmap is blended with what lies behind it: its soft rim, drawn over the cell's ground, is
// neither a colour of its own nor off the palette; what is mostly clear counts as clear.
TEST_F(SheetDrawingTest, ABlendedBitmapIsReviewedByItsOwnColours) {
  // Three blues near enough that their blended seams stay near the palette.
  const std::string palette = "palette house\ndeep 2050C0\nblue 3060D0\nlight 4474E4\n";
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Parse(palette, "palettes", &error)) << error;
  VunksTest::TempFolder folder("contact-sheet-bitmap");
  std::ofstream(folder.File("Soft.art"), std::ios::binary) << R"(size 32 32
ellipse #3060D040 16 16 16 16 flat bare
ellipse deep 16 16 14 14 flat bare
ellipse blue 16 16 9 9 flat bare
ellipse light 16 16 4 4 flat bare
)";
  BundleManifest manifest;
  ASSERT_TRUE(manifest.Parse("scene kScene3D\nbitmap Soft Soft\n", "test.bundle", &error)) << error;
  ResourceMaker maker(palettes, folder.File(""), 1, {});
  ZelPtr<XBaseResourceDescriptor> soft = maker.Make(manifest.entries.at(0), &error);
  ASSERT_TRUE(soft) << error;
  const std::vector<Cell> cells = DrawResources(Grm(), *g_Renderer, Load({soft.Get()}));
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(Review(cells, {{0x20, 0x50, 0xC0}, {0x30, 0x60, 0xD0}, {0x44, 0x74, 0xE4}}),
            std::vector<std::string>{});
  // The bitmap is 32 base pixels across, and its faint rim is not counted as drawn.
  EXPECT_NEAR(cells[0].halfWidth, 14.0f, 1.0f);
}

// An additive sprite adds its colour to the ground, which shows through it everywhere: it is
// drawn laid over by its alpha, so that the review judges its picture, not the ground's.
TEST_F(SheetDrawingTest, AnAdditiveSpriteIsReviewedByItsOwnColours) {
  const std::string palette = "palette house\ndeep 2050C0\nblue 3060D0\nlight 4474E4\n";
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Parse(palette, "palettes", &error)) << error;
  VunksTest::TempFolder folder("contact-sheet-additive");
  std::ofstream(folder.File("Glow.art"), std::ios::binary) << R"(size 32 32
rect deep 0 0 32 32 flat bare
rect blue 4 4 24 24 flat bare
rect light 10 10 12 12 flat bare
)";
  BundleManifest manifest;
  ASSERT_TRUE(manifest.Parse("scene kScene3D\nsprite Glow Glow additive\n", "test.bundle", &error)) << error;
  ResourceMaker maker(palettes, folder.File(""), 1, {});
  ZelPtr<XBaseResourceDescriptor> glow = maker.Make(manifest.entries.at(0), &error);
  ASSERT_TRUE(glow) << error;
  const std::vector<Cell> cells = DrawResources(Grm(), *g_Renderer, Load({glow.Get()}));
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(Review(cells, {{0x20, 0x50, 0xC0}, {0x30, 0x60, 0xD0}, {0x44, 0x74, 0xE4}}),
            std::vector<std::string>{});
  // The sprite stays additive for whatever draws it after the sheet.
  EXPECT_TRUE(static_cast<XSpriteSetDescriptor*>(Grm()->FindDescriptor("Glow"))->GetAdditive());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ContentChecks::ContentEngine engine;
  if (!engine.Start()) return 1;
  SheetRenderer renderer;
  std::string error;
  if (!renderer.Open(error)) {
    std::fprintf(stderr, "no off-screen GL context: %s\n", error.c_str());
    return 1;
  }
  g_Engine = &engine;
  g_Renderer = &renderer;
  const int result = RUN_ALL_TESTS();
  g_Renderer = nullptr;
  g_Engine = nullptr;
  return result;
}
