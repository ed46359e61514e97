// The sprite handlers over the recording GL table: quads built in the stream buffer, fixed-point
// texture coordinates, rotation steps, colours, plane-aligned and billboard corners, multi-page
// text with its pages, gradients and cut-offs, and sets larger than the stream buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Support/TestFontImp.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XSOGL/XOglDrawSprites.h"
#include "XSOglRecorder.h"
#include "XSOglSupport.h"

using namespace XSOglTest;
using F = XglFunction;

namespace {

// Four glyphs side by side: glyph k at (0.25k, 0.1) with extent (0.25, 0.5).
ZelPtr<XTexFont> FourGlyphFont() {
  ZelPtr<XTexFont> font = Make<XTexFont>();
  Fill(font->m_CharCoords, {XCoord2f{0, 0.1f}, XCoord2f{0.25f, 0.1f}, XCoord2f{0.5f, 0.1f}, XCoord2f{0.75f, 0.1f}});
  Fill(font->m_CharSizes, std::vector<XVector2f>(4, XVector2f{0.25f, 0.5f}));
  return font;
}

// Frames run 0, 1, 2, 3 and repeat, so each one names a glyph of the four-glyph font. Sprites
// stand 10 apart along x at z = -1. Size, colour and rotation stay unset, which gives quads
// reaching 1 unit to each side of the position.
ZelPtr<XSpriteSet> Sprites(uint32_t n) {
  ZelPtr<XSpriteSet> set = Make<XSpriteSet>();
  uint8_t* frames = set->m_FrameNumber.Edit(n);
  XCoord3f* at = set->m_Position.Edit(n);
  for (uint32_t i = 0; i < n; ++i) frames[i] = static_cast<uint8_t>(i % 4), at[i] = {10.0f * i, 0, -1};
  return set;
}

// Draws the geometry under a shape with the shader, from a fresh draw action.
struct Drawn {
  // The recorder is declared before the draw action, so its table is in force when the action is
  // made and still there when the action is released. Swapping the two members would break both.
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  // Can be called again on the same Drawn: shape and list are new each time, while the action
  // keeps its stream buffer. The local shape pointer must outlive the draw, because the list does
  // not hold its entries.
  ZelResult Run(XShader* shader, XGeometry* geometry) {
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetShader(shader);
    shape->SetGeometry(geometry);
    ZelPtr<XDisplayList> list = ListOf({shape});
    return Draw(draw, list);
  }
};

void ExpectNear(const std::array<float, 4>& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v[0], x, 1e-4) << what;
  EXPECT_NEAR(v[1], y, 1e-4) << what;
  EXPECT_NEAR(v[2], z, 1e-4) << what;
}

TEST(XSOglSprites, PlainSetsDrawTheirEnabledSpritesAsQuads) {
  ZelPtr<XTexFont> font = FourGlyphFont();
  {
    SCOPED_TRACE("three sprites, the second disabled");
    Drawn d;
    ZelPtr<XSpriteSet> set = Sprites(3);
    // One flag per sprite. Two of three remain, which makes 2 x 4 = 8 vertices and 4 triangles.
    Fill(set->m_Enable, {uint8_t{1}, uint8_t{0}, uint8_t{1}});
    ASSERT_EQ(d.Run(font, set), ZEL_OK);
    const std::vector<const Call*> draws = d.gl.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->args[0], GL_QUADS);
    EXPECT_EQ(draws[0]->vertices.size(), 8u);
    EXPECT_EQ(d.draw->GetTriangleCount(), 4u);
    // A disabled sprite leaves no gap in the buffer, so vertex 4 already belongs to the third
    // sprite, at x = 20 - 1 = 19.
    ExpectNear(draws[0]->vertices[4], 19, -1, -1, "the third sprite's first corner");
    // Frame 1's glyph: (0.25, 0.1) + (0.25, 0.5), times 2048 and cut.
    const std::vector<std::array<float, 4>>& t = draws[0]->texCoords;
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[0][0], 0.0f);
    EXPECT_EQ(t[0][1], 204.0f) << "0.1 x 2048 = 204.8 is cut";
    EXPECT_EQ(t[5][0], 1536.0f) << "frame 2: 0.5 + 0.25";
    // Frame 2's upper edge: (0.1 + 0.5) x 2048 = 1228.8, cut to 1228.
    EXPECT_EQ(t[6][1], 1228.0f);
    // Drawn under a texture matrix of 1/2048.
    bool scaled = false;
    GLenum mode = GL_MODELVIEW;
    // Scalef does not name its matrix, so the mode is followed through the calls. The expected
    // scale is a float widened to double, as the recorder keeps its arguments, and can be compared
    // exactly.
    for (const Call& c : d.gl.calls) {
      if (c.function == F::MatrixMode) mode = static_cast<GLenum>(c.args[0]);
      if (c.function == F::Scalef && mode == GL_TEXTURE) scaled = c.args[0] == static_cast<double>(1.0f / 2048.0f);
    }
    EXPECT_TRUE(scaled);
    // Each pushed matrix must be popped and the mode set back, or later drawing would work on the
    // texture matrix.
    EXPECT_EQ(d.gl.Count(F::PushMatrix), d.gl.Count(F::PopMatrix));
    EXPECT_EQ(d.gl.matrixMode, static_cast<GLenum>(GL_MODELVIEW));
  }
  {
    SCOPED_TRACE("five sprites with one colour and no size");
    Drawn d;
    ZelPtr<XSpriteSet> set = Sprites(5);
    // A single colour serves all five sprites and goes out as GL's current colour instead of
    // through an array.
    Fill(set->m_Color, {XColor4ub{255, 51, 0, 102}});
    ASSERT_EQ(d.Run(font, set), ZEL_OK);
    const std::vector<const Call*> draws = d.gl.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices.size(), 20u);
    EXPECT_TRUE(draws[0]->colors.empty()) << "the colour array is off";
    for (uint32_t q = 0; q < 5; ++q) {
      // Corner 0 is the lower left and corner 2 the upper right, each 1 unit from the centre at
      // 10q.
      ExpectNear(draws[0]->vertices[4 * q], 10.0f * q - 1, -1, -1, "lower left");
      ExpectNear(draws[0]->vertices[4 * q + 2], 10.0f * q + 1, 1, -1, "upper right");
    }
    const std::vector<const Call*> colors = d.gl.Of(F::Color4f);
    ASSERT_FALSE(colors.empty());
    const Call* before = nullptr;
    // The pointers all lead into the recorder's one vector of calls, so comparing addresses
    // compares call order. The last Color4f before the draw is the colour in force: 51 / 255 = 0.2
    // for green and 102 / 255 = 0.4 for alpha.
    for (const Call* c : colors)
      if (c < draws[0]) before = c;
    ASSERT_NE(before, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(before->args[1]), 0.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(before->args[3]), 0.4f);
  }
  {
    SCOPED_TRACE("several colours: one per sprite, through the colour array");
    Drawn d;
    ZelPtr<XSpriteSet> set = Sprites(2);
    Fill(set->m_Color, {XColor4ub{1, 2, 3, 4}, XColor4ub{5, 6, 7, 8}});
    ASSERT_EQ(d.Run(font, set), ZEL_OK);
    const std::vector<const Call*> draws = d.gl.Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->colors.size(), 8u);
    // Vertex 3 is the last corner of the first sprite and vertex 4 the first corner of the second,
    // so this pair of checks finds the place where the colour changes.
    EXPECT_EQ(draws[0]->colors[3][2], 3.0f);
    EXPECT_EQ(draws[0]->colors[4][0], 5.0f);
  }
}

TEST(XSOglSprites, RotationTakesOneOf256Steps) {
  // A turn has 256 steps and the result wraps: a full turn is step 256, hence 0, and a quarter
  // turn back is -64, hence 192. A NaN gives step 0.
  EXPECT_EQ(XOglDrawSprites::RotationStep(2 * std::numbers::pi_v<float>), 0u);
  EXPECT_EQ(XOglDrawSprites::RotationStep(std::numbers::pi_v<float> / 2), 64u);
  EXPECT_EQ(XOglDrawSprites::RotationStep(-std::numbers::pi_v<float> / 2), 192u);
  EXPECT_EQ(XOglDrawSprites::RotationStep(std::nanf("")), 0u);
  ZelPtr<XTexFont> font = FourGlyphFont();
  Drawn d;
  ZelPtr<XSpriteSet> set = Sprites(2);
  // Rotation has one value per sprite, while the single size below serves both.
  Fill(set->m_Rotation, {2 * std::numbers::pi_v<float>, std::numbers::pi_v<float> / 2});
  Fill(set->m_Size, {XVector2f{2, 1}});
  ASSERT_EQ(d.Run(font, set), ZEL_OK);
  // Seen from +z, a positive angle turns clockwise. Around the second centre at x = 10, corner
  // (-2, -1) goes to (-1, 2) and corner (2, 1) to (1, -2).
  const std::vector<std::array<float, 4>>& v = d.gl.Draws().at(0)->vertices;
  ExpectNear(v[0], -2, -1, -1, "a full turn: not turned");
  // A quarter turn: P = 0, Q = b = 1, R = -a = -2, T = 0.
  ExpectNear(v[4], 10 - 1, 2, -1, "a quarter turn");
  ExpectNear(v[6], 10 + 1, -2, -1, "a quarter turn, opposite corner");
}

TEST(XSOglSprites, PlaneAlignedAndBillboardCorners) {
  ZelPtr<XTexFont> font = FourGlyphFont();
  {
    Drawn d;
    ZelPtr<XPlaneAlignedSpriteSet> set = Make<XPlaneAlignedSpriteSet>();
    Fill(set->m_FrameNumber, {uint8_t{0}});
    Fill(set->m_Position, {XCoord3f{1, 2, 3}});
    // The plane's x axis is the world's z axis, so width runs along z. The lower left is (1, 2, 3)
    // - (0, 0, 1) - (0, 1, 0) = (1, 1, 2), and world x stays 1 throughout.
    const XVector3 x = {0, 0, 1}, y = {0, 1, 0};
    set->SetPlaneXAxis(&x);
    set->SetPlaneYAxis(&y);
    ASSERT_EQ(d.Run(font, set), ZEL_OK);
    const std::vector<std::array<float, 4>>& v = d.gl.Draws().at(0)->vertices;
    ExpectNear(v[0], 1, 1, 2, "lower left along the plane's axes");
    ExpectNear(v[2], 1, 3, 4, "upper right");
  }
  {
    Drawn d;
    // Element 12 is the x translation in GL's column-major order.
    d.gl.modelView[12] = 5;  // the view moves everything 5 along x
    ZelPtr<XBillboardSpriteSet> set = Make<XBillboardSpriteSet>();
    Fill(set->m_FrameNumber, {uint8_t{0}});
    Fill(set->m_Position, {XCoord3f{0, 0, -4}});
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetShader(font);
    shape->SetGeometry(set);
    ZelPtr<XDisplayList> list = ListOf({shape});
    // No matrix entry: the shape loads the identity first, so the view is set after that.
    d.draw->m_TransformChanged = false;
    ASSERT_EQ(Draw(d.draw, list), ZEL_OK);
    const std::vector<std::array<float, 4>>& v = d.gl.Draws().at(0)->vertices;
    // The centre (0, 0, -4) is moved by the view to (5, 0, -4) before the corners are added, so
    // the lower left has x = 5 - 1 = 4. Vertices already in eye space must not pass through the
    // view again.
    ExpectNear(v[0], 4, -1, -4, "built in eye space");
    EXPECT_EQ(d.gl.modelView[12], 5.0f) << "the read model-view is loaded back";
    EXPECT_GE(d.gl.Count(F::LoadIdentity), 1u);
  }
}

TEST(XSOglSprites, BadSetsAndFramesAreSkipped) {
  ZelPtr<XTexFont> font = FourGlyphFont();
  {
    Drawn d;
    ZelPtr<XSpriteSet> set = Sprites(3);
    // A count that does not fit the sprites drops the whole set, yet the run still returns ZEL_OK,
    // so the missing draw is the only sign.
    Fill(set->m_Rotation, {0.0f, 1.0f});  // two rotations for three sprites
    ASSERT_EQ(d.Run(font, set), ZEL_OK);
    EXPECT_TRUE(d.gl.Draws().empty());
  }
  {
    Drawn d;
    ZelPtr<XSpriteSet> set = Sprites(3);
    // A bad frame costs only its own sprite: two quads, 8 vertices, remain. Asking Edit for the
    // size the field already has is relied on to keep the other two frames.
    set->m_FrameNumber.Edit(3)[1] = 9;  // the font has four glyphs
    ASSERT_EQ(d.Run(font, set), ZEL_OK);
    ASSERT_EQ(d.gl.Draws().size(), 1u);
    EXPECT_EQ(d.gl.Draws()[0]->vertices.size(), 8u);
  }
}

TEST(XSOglSprites, ALargeSetIsDrawnWholeInBatches) {
  ZelPtr<XTexFont> font = FourGlyphFont();
  Drawn d;
  ZelPtr<XSpriteSet> set = Sprites(2000);
  ASSERT_EQ(d.Run(font, set), ZEL_OK);
  const std::vector<const Call*> draws = d.gl.Draws();
  // Only a lower bound is checked, since the number of batches depends on the default buffer
  // capacity. The totals below are exact: 2000 x 4 vertices and 2000 x 2 triangles.
  ASSERT_GE(draws.size(), 2u);
  size_t vertices = 0;
  for (const Call* c : draws) vertices += c->vertices.size();
  EXPECT_EQ(vertices, 8000u);
  EXPECT_EQ(d.draw->GetTriangleCount(), 4000u);
  // The last sprite stands at 1999 x 10 = 19990, and its last corner is the upper left.
  ExpectNear(draws.back()->vertices.back(), 19990 - 1, 1, -1, "the last sprite's last corner");
}

// A capacity set after the first run has made the buffer takes effect at the next run: the
// batches never size against more bytes than the buffer has.
TEST(XSOglSprites, ACapacityChangedAfterTheFirstRunRemakesTheBuffer) {
  ZelPtr<XTexFont> font = FourGlyphFont();
  Drawn d;
  ZelPtr<XSpriteSet> set = Sprites(2000);
  ASSERT_EQ(d.Run(font, set), ZEL_OK);
  // The number of batches at the default capacity is the measure for the smaller buffer below.
  const size_t defaultBatches = d.gl.Draws().size();
  ASSERT_GE(defaultBatches, 2u);
  // The same draw action first gets a larger buffer, which takes the whole set in one draw, then
  // one of 4096 bytes, which needs more draws than the default did.
  for (const uint32_t capacity : {4u * XOglDrawAction::kDefaultStreamCapacity, 4096u}) {
    SCOPED_TRACE(capacity);
    ASSERT_EQ(d.draw->SetStreamBufferCapacity(capacity), ZEL_OK);
    // Without this the draws of the earlier run would be added to the totals.
    d.gl.Clear();
    ASSERT_EQ(d.Run(font, set), ZEL_OK);
    EXPECT_EQ(d.draw->GetStreamCapacity(), capacity);
    size_t vertices = 0;
    for (const Call* c : d.gl.Draws()) vertices += c->vertices.size();
    // The vertex total must be the same at either capacity, so no sprite is lost or drawn twice
    // where one batch ends and the next begins.
    EXPECT_EQ(vertices, 8000u);
    if (capacity > XOglDrawAction::kDefaultStreamCapacity) {
      EXPECT_EQ(d.gl.Draws().size(), 1u);
    } else {
      EXPECT_GT(d.gl.Draws().size(), defaultBatches);
    }
    ExpectNear(d.gl.Draws().back()->vertices.back(), 19990 - 1, 1, -1, "the last sprite's last corner");
  }
}

// The font interface bound to an implementation that keeps what it was told.
struct MarkingFonts : VunksTest::BoundTestFont {
  // A reference, so it shows frames marked after construction, which a copy would miss.
  const std::vector<uint16_t>& marked = imp.marked;
};

// Both pages hold the same 2 x 2 grid of glyphs, each 0.5 wide and 0.25 high, with rows starting
// at 0.25 and 0.5. The pages enter the font in order, as numbers 0 and 1.
struct TwoPages {
  ZelPtr<XMultiTexFont> font = Make<XMultiTexFont>();
  ZelPtr<XMultiTexFontPage> pages[2] = {Make<XMultiTexFontPage>(), Make<XMultiTexFontPage>()};
  TwoPages() {
    for (auto& page : pages) {
      Fill(page->m_CharCoords, {XCoord2f{0, 0.25f}, XCoord2f{0.5f, 0.25f}, XCoord2f{0, 0.5f}, XCoord2f{0.5f, 0.5f}});
      Fill(page->m_CharSizes, std::vector<XVector2f>(4, XVector2f{0.5f, 0.25f}));
      Append(font, font->m_FontPages, page);
    }
  }
};

// The high byte of a frame is the page and the low byte the glyph: 0x0102 is glyph 2 of page 1.
// Glyphs stand 2 apart, so default quads, 1 unit to each side, touch without overlapping.
ZelPtr<XMultiPageSpriteSet> Glyphs(std::initializer_list<uint16_t> frames) {
  ZelPtr<XMultiPageSpriteSet> set = Make<XMultiPageSpriteSet>();
  Fill(set->m_FrameNumber, frames);
  XCoord3f* at = set->m_Position.Edit(static_cast<uint32_t>(frames.size()));
  for (uint32_t i = 0; i < frames.size(); ++i) at[i] = {2.0f * i, 0.5f, 0};
  return set;
}

TEST(XSOglSprites, MultiPageTextDrawsOneBatchPerPageInUse) {
  TwoPages two;
  {
    SCOPED_TRACE("all on page 1, and one glyph of a page the font lacks");
    Drawn d;
    MarkingFonts fonts;
    ZelPtr<XMultiPageSpriteSet> set = Glyphs({0x0100, 0x0101, 0x0203, 0x0102});
    ASSERT_EQ(d.Run(two.font, set), ZEL_OK);
    const std::vector<const Call*> draws = d.gl.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices.size(), 12u) << "0x0203 is not drawn";
    // Positions in 8-bit fixed point under a model-view scale of 1/256.
    EXPECT_EQ(draws[0]->vertices[0][0], -256.0f);
    // Lower edge: (0.5 - 1) x 256 = -128.
    EXPECT_EQ(draws[0]->vertices[0][1], -128.0f);
    // Vertex 8 starts the third glyph drawn, which is the fourth in the set, at x = 6: (6 - 1) x
    // 256 = 1280. The skipped glyph takes no vertices, but the others keep their positions.
    EXPECT_EQ(draws[0]->vertices[8][0], 5 * 256.0f);
    // The font interface is told of all four frames in order, including the one that is not drawn.
    EXPECT_EQ(fonts.marked, (std::vector<uint16_t>{0x0100, 0x0101, 0x0203, 0x0102}));
    // Page 1 was drawn, but the action must be back at page 0 after the run.
    EXPECT_EQ(d.draw->m_FontPage, 0u);
  }
  {
    SCOPED_TRACE("gradient on both edges from the third glyph");
    Drawn d;
    ZelPtr<XMultiPageSpriteSet> set = Glyphs({0, 1, 2, 3});
    Fill(set->m_Color, {XColor4ub{10, 10, 10, 255}});
    const XColor4ub top = {200, 0, 0, 255}, bottom = {0, 0, 200, 255};
    set->SetTopColor(&top);
    set->SetBottomColor(&bottom);
    set->SetGradientSettings(kGradientBoth);
    // Counted from 0: glyphs 0 and 1, vertices 0 to 7, keep the base colour, and the gradient
    // covers glyphs 2 and 3.
    set->SetFirstGradientCharacter(2);
    ASSERT_EQ(d.Run(two.font, set), ZEL_OK);
    const std::vector<const Call*> draws = d.gl.Draws();
    ASSERT_EQ(draws.size(), 1u);
    const std::vector<std::array<float, 4>>& c = draws[0]->colors;
    // One base colour alone would need no array, but a gradient differs between the corners of a
    // glyph, so all 4 x 4 vertices carry a colour.
    ASSERT_EQ(c.size(), 16u) << "the page goes with a colour array";
    for (uint32_t v = 0; v < 8; ++v) EXPECT_EQ(c[v][0], 10.0f) << v;
    // Corners 0 and 1 form the lower edge and take the bottom colour, corners 2 and 3 the upper
    // edge and take the top colour.
    for (uint32_t g = 2; g < 4; ++g) {
      EXPECT_EQ(c[4 * g][2], 200.0f) << "bottom colour at the lower edge";
      EXPECT_EQ(c[4 * g + 1][2], 200.0f);
      EXPECT_EQ(c[4 * g + 2][0], 200.0f) << "top colour at the upper edge";
      EXPECT_EQ(c[4 * g + 3][0], 200.0f);
    }
  }
  {
    SCOPED_TRACE("a positive height cut-off shortens the upper edge");
    Drawn d;
    ZelPtr<XMultiPageSpriteSet> set = Glyphs({0});
    // Half of the glyph's height of 0.25 is cut from above: the upper v becomes 0.5 + 0.125 =
    // 0.625, and the lower edge stays at 0.5.
    set->SetHeightCutOff(0.5f);
    ASSERT_EQ(d.Run(two.font, set), ZEL_OK);
    const std::vector<std::array<float, 4>>& t = d.gl.Draws().at(0)->texCoords;
    // Flipped page: v from 1 - (0.25 + 0.25) = 0.5 up to 1 - 0.25 = 0.75, less half the height.
    EXPECT_EQ(t[0][1], 0.5f * 2048);
    EXPECT_EQ(t[3][1], 0.625f * 2048);
  }
  {
    SCOPED_TRACE("positions beyond 128 units are clamped");
    Drawn d;
    ZelPtr<XMultiPageSpriteSet> set = Glyphs({0});
    // At 256 steps a unit, 16 signed bits reach from -128 to just under 128 units. The corner x of
    // (1000 - 1) x 256 = 255744 therefore stops at 32767, and y stops at -32768.
    set->m_Position.Edit(1)[0] = {1000, -1000, 0};
    ASSERT_EQ(d.Run(two.font, set), ZEL_OK);
    const std::vector<std::array<float, 4>>& v = d.gl.Draws().at(0)->vertices;
    EXPECT_EQ(v[0][0], 32767.0f);
    EXPECT_EQ(v[0][1], -32768.0f);
  }
}

}  // namespace
