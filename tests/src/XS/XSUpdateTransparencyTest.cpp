// The update-transparency action: modes from vertex colours, translucent shader copies shared
// among the shapes of a run, force translucent, shapes on multi-texture shaders, interleaved
// vertex colours, font pages, and the failure on a shader in mode 3.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XInterleavedGeoSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XCtr/ZelArray.h"
#include "XS/XMultiTexShader.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XUpdateTransparencyAction.h"
#include "XSActionSupport.h"

namespace XSTest {
namespace {

// The mode sits in bits 1 and 2 of the flags, and bit 0 is dropped: flags 2 and 3 both give mode
// 1, flags 6 give mode 3.
uint32_t Mode(uint32_t flags) { return (flags >> 1) & 3; }

// Builds a shape whose geometry has one white vertex colour for each alpha given and no
// coordinates or indices, so within the geometry only the alphas can influence the mode.
ZelPtr<XShape> ShapeOver(XShader* shader, std::initializer_list<uint8_t> alphas) {
  ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
  ZelPtr<XColor4ubSet> colours = Make<XColor4ubSet>();
  // Sized to the number of alphas, and the loop below writes exactly that many entries through the
  // pointer.
  XColor4ub* c = colours->m_Color.Edit(static_cast<uint32_t>(alphas.size()));
  for (uint8_t a : alphas) *c++ = {255, 255, 255, a};
  g->SetColorSet(colours.Get());
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  shape->SetGeometry(g.Get());
  return shape;
}

ZelPtr<XUpdateTransparencyAction> Action(bool force = false) {
  ZelPtr<XUpdateTransparencyAction> a = MakeAction<XUpdateTransparencyAction>();
  // An ASSERT macro returns without a value and so cannot be used in a function that returns
  // something.
  EXPECT_TRUE(a);
  a->SetForceTranslucent(force);
  return a;
}

TEST(XSUpdateTransparency, ATranslucentShapeGetsACopyOfItsOpaqueShaderSharedInTheRun) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  // The middle shape mixes 255 and 200: one translucent vertex is enough to make the whole shape
  // translucent.
  ZelPtr<XShape> opaque = ShapeOver(shader.Get(), {255, 255}), a = ShapeOver(shader.Get(), {255, 200}),
                 b = ShapeOver(shader.Get(), {200});
  ZelPtr<XGroup> root = GroupOf(nullptr, {opaque.Get(), a.Get(), b.Get()});
  ZelPtr<XUpdateTransparencyAction> action = Action();
  ASSERT_EQ(ApplyTo(action.Get(), root.Get()), ZEL_OK);
  EXPECT_EQ(opaque->GetShader(), shader.Get());
  EXPECT_EQ(Mode(opaque->GetFlags()), 0u);
  ASSERT_NE(a->GetShader(), shader.Get());
  EXPECT_EQ(Mode(a->GetFlags()), 1u);
  EXPECT_EQ(Mode(a->GetShader()->GetFlags()), 1u);
  // Both translucent shapes started on the same shader and must end on one copy, not on two equal
  // ones.
  EXPECT_EQ(b->GetShader(), a->GetShader());
  // The copy shares the shader's arrays.
  EXPECT_EQ(static_cast<XSimpleShader*>(a->GetShader())->m_Attributes.GetArray(), shader->m_Attributes.GetArray());
  // A second run leaves shapes on the right variant alone.
  XShader* copy = a->GetShader();
  // The same action runs again over the changed graph. A copy of the copy, or a new copy, would
  // show up as a different pointer.
  ASSERT_EQ(ApplyTo(action.Get(), root.Get()), ZEL_OK);
  EXPECT_EQ(a->GetShader(), copy);
}

TEST(XSUpdateTransparency, ColourAlphasAtTheOpaqueEdge) {
  struct Case {
    const char* name;
    bool floats;
    float alpha;
    uint32_t mode;
  };
  // The two kinds have different edges. Bytes count as opaque from 254 upwards, while floats must
  // reach 1: 0.999 would be about 254.7 on the byte scale, yet it gives mode 1. NaN compares false
  // with everything, so a test for "less than 1" alone would take it for opaque.
  const Case cases[] = {{"bytes of 254", false, 254, 0}, {"bytes of 253", false, 253, 1},
                        {"floats of exactly 1", true, 1.0f, 0}, {"floats just under 1", true, 0.999f, 1},
                        {"a NaN float", true, std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
    if (c.floats) {
      ZelPtr<XColor4fSet> set = Make<XColor4fSet>();
      set->m_Color.Edit(2)[0] = {1, 1, 1, 1};
      // Entry 0 is opaque, so the result depends on entry 1 and the check has to look past the
      // first colour.
      set->m_Color.Edit(2)[1] = {1, 1, 1, c.alpha};
      g->SetColorSet(set.Get());
    } else {
      ZelPtr<XColor4ubSet> set = Make<XColor4ubSet>();
      set->m_Color.Edit(1)[0] = {1, 1, 1, static_cast<uint8_t>(c.alpha)};
      g->SetColorSet(set.Get());
    }
    ZelPtr<XUpdateTransparencyAction> action = Action();
    // The geometry is the root here, with no shape or shader around it, so the mode is read from
    // its own flags.
    ASSERT_EQ(ApplyTo(action.Get(), g.Get()), ZEL_OK);
    EXPECT_EQ(Mode(g->GetFlags()), c.mode);
  }
}

TEST(XSUpdateTransparency, ForceTranslucentGivesModeOneEverywhereAndMakesNoCopies) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  // An alpha of 255 would give mode 0 without the force setting, so each mode 1 below comes from
  // the setting.
  ZelPtr<XShape> shape = ShapeOver(shader.Get(), {255});
  ZelPtr<XUpdateTransparencyAction> action = Action(true);
  EXPECT_TRUE(action->GetForceTranslucent());
  ASSERT_EQ(ApplyTo(action.Get(), shape.Get()), ZEL_OK);
  EXPECT_EQ(shape->GetShader(), shader.Get());
  EXPECT_EQ(Mode(shape->GetFlags()), 1u);
  // With no copy made, the original shader is marked itself, and so the mode changes for every
  // shape that shares it.
  EXPECT_EQ(Mode(shader->GetFlags()), 1u);
  EXPECT_EQ(Mode(static_cast<XGeoSet*>(shape->GetGeometry())->GetFlags()), 1u);
}

TEST(XSUpdateTransparency, AShapeOnAMultiTextureShaderTakesItsModeFromTheShaderAndKeepsIt) {
  ZelPtr<XMultiTexShader> shader = Make<XMultiTexShader>();
  // An alpha of 10 would lead to mode 1 on a simple shader. The mode 0 expected below therefore
  // shows that the shader decides here, not the colours.
  ZelPtr<XShape> shape = ShapeOver(shader.Get(), {10});
  ZelPtr<XUpdateTransparencyAction> action = Action();
  ASSERT_EQ(ApplyTo(action.Get(), shape.Get()), ZEL_OK);
  EXPECT_EQ(shape->GetShader(), shader.Get());
  EXPECT_EQ(Mode(shape->GetFlags()), 0u);
}

// An image of one format with the given alpha mode set, under a texture map.
ZelPtr<XOglTextureMap> TextureOf(ImageFormat format, uint32_t alphaMode) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetWidth(1);
  image->SetHeight(1);
  image->SetFormat(format);
  image->SetMipLevels(1);
  // Allocation comes after the size, format and level count, because these determine how much
  // storage the levels need.
  EXPECT_EQ(image->AllocateMipLevels(), ZEL_OK);
  // Only a starting value for a format that the action classifies: kImageFormat_A8 given 0 ends in
  // mode 1, while kImageFormat_NgcRGBA8 given 3 stays at 3.
  image->SetAlphaMode(alphaMode);
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
  map->SetTexture(image.Get());
  return map;
}

TEST(XSUpdateTransparency, InterleavedColoursAreReadAtTheirAlphaByteAndNeverPastTheData) {
  struct Case {
    ColorFormatEnum format;
    uint8_t alpha;     // the byte read: 3 of an 8-bit colour, 1 of a 4444 one
    uint32_t stored;   // bytes of vertex data (two vertices of 8 need 16)
    uint32_t mode;
  };
  // With stride 8 and offset 4 the second colour starts at byte 12, so its alpha is byte 15 for
  // kColor4ub and byte 13 for kColor4444. In a 4444 colour the upper half of that byte counts:
  // 0xF0 is opaque, 0xEF is not. Here 254 is already translucent, unlike in a colour set. With 11
  // bytes only the first colour can be read, and it is opaque.
  const Case cases[] = {
      {kColor4ub, 255, 16, 0},  {kColor4ub, 254, 16, 1},   {kColor4444, 0xF0, 16, 0},
      {kColor4444, 0xEF, 16, 1}, {kColor4ub, 10, 11, 0},    // the second vertex's colour is past the data
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.format) << " " << int(c.alpha) << " " << c.stored);
    ZelPtr<XInterleavedGeoSet> g = Make<XInterleavedGeoSet>();
    g->SetColorFormat(c.format);
    g->SetNumVertices(2);
    g->SetStride(8);
    g->SetColorOffset(4);
    uint8_t* data = g->m_VertexData.Edit(c.stored);
    // Everything starts as 255, so only the byte written for the case can make the data
    // translucent.
    for (uint32_t i = 0; i < c.stored; ++i) data[i] = 255;
    const uint32_t at = c.format == kColor4444 ? 1u : 3u;
    // The first vertex opaque; the second carries the case's alpha if the data holds it.
    if (8 + 4 + at < c.stored) data[8 + 4 + at] = c.alpha;
    ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetShader(shader.Get());
    shape->SetGeometry(g.Get());
    ZelPtr<XUpdateTransparencyAction> action = Action();
    ASSERT_EQ(ApplyTo(action.Get(), shape.Get()), ZEL_OK);
    EXPECT_EQ(Mode(g->GetFlags()), c.mode);
    // The shape has to follow its geometry, since its simple shader has no texture.
    EXPECT_EQ(Mode(shape->GetFlags()), c.mode);
  }
}

TEST(XSUpdateTransparency, FontPagesTakeTheModeOfTheirTextureAndTheFontThatOfItsPages) {
  ZelPtr<XMultiTexFont> font = Make<XMultiTexFont>();
  ZelPtr<XMultiTexFontPage> opaque = Make<XMultiTexFontPage>(), translucent = Make<XMultiTexFontPage>();
  // Both images start with alpha mode 0, so the different results come from the formats: R5G6B5
  // has no alpha bits, A8 holds nothing but alpha.
  opaque->SetTexture(TextureOf(kImageFormat_R5G6B5, 0).Get());
  translucent->SetTexture(TextureOf(kImageFormat_A8, 0).Get());
  ZelAppendMFCtr(font.Get(), XSFieldOffset(font.Get(), &font->m_FontPages), opaque.Get());
  ZelAppendMFCtr(font.Get(), XSFieldOffset(font.Get(), &font->m_FontPages), translucent.Get());
  ZelPtr<XUpdateTransparencyAction> action = Action();
  ASSERT_EQ(ApplyTo(action.Get(), font.Get()), ZEL_OK);
  EXPECT_EQ(Mode(opaque->GetFlags()), 0u);
  EXPECT_EQ(Mode(translucent->GetFlags()), 1u);
  // The opaque page comes first in the list, so the font's mode must take the later page into
  // account; one translucent page is enough.
  EXPECT_EQ(Mode(font->GetFlags()), 1u);
}

TEST(XSUpdateTransparency, AShaderWhoseTextureKeepsModeThreeCannotBeGivenAnotherMode) {
  // A format whose alpha is not classified keeps the mode it was given.
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelAppendMFCtr(shader.Get(), XSFieldOffset(shader.Get(), &shader->m_TextureStages),
                 TextureOf(kImageFormat_NgcRGBA8, 3).Get());
  // The alpha of 10 asks for mode 1 while the texture holds the shader at mode 3. This conflict is
  // what makes the run fail.
  ZelPtr<XShape> shape = ShapeOver(shader.Get(), {10});
  ZelPtr<XUpdateTransparencyAction> action = Action();
  EXPECT_EQ(ApplyTo(action.Get(), shape.Get()), static_cast<ZelResult>(0x80000008u));
  // After the failure the shape still points to its first shader, so no half-made copy is left in
  // the graph.
  EXPECT_EQ(shape->GetShader(), shader.Get());
  EXPECT_EQ(Mode(shader->GetFlags()), 3u);
}

}  // namespace
}  // namespace XSTest
