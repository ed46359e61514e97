// Render-state data: the changed bit of the attribute setters, attribute equality, texture
// placements, references held once, string tables, shaders and fonts through archives, and the
// default traversal of the multi-shaders, fonts and multi-texture stages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCalculateMipMapsAction.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XDrawMask.h"
#include "XS/XFillMode.h"
#include "XS/XIgnoreVertexAlpha.h"
#include "XS/XImage.h"
#include "XS/XLightingEnable.h"
#include "XS/XLineStipple.h"
#include "XS/XLineWidth.h"
#include "XS/XMaterial.h"
#include "XS/XMultiShader.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XPalette.h"
#include "XS/XPerPixelAlphaBlend.h"
#include "XS/XPointSize.h"
#include "XS/XPolygonOffset.h"
#include "XS/XSFieldRecords.h"
#include "XS/XScissorMode.h"
#include "XS/XScreenCopy.h"
#include "XS/XShadeMode.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XStencilTest.h"
#include "XS/XStringTable.h"
#include "XS/XTexFont.h"
#include "XS/XTextureMap.h"
#include "XS/XTexturePlacement2D.h"
#include "XS/XTexturePlacement2DParameters.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSActionSupport.h"
#include "XSImageSupport.h"

using namespace XSTest;

namespace {

// Appends a reference to a multi-value field. ZelAppendMFCtr addresses the field by its offset
// within the owner, so the field passed in must be a member of that same owner.
template <class T>
void Append(XContainer* owner, XMField<XContainer*>& field, T* ref) {
  ZelAppendMFCtr(owner, XSFieldOffset(owner, &field), ref);
}

// The point (u, v) through a texture matrix (row vector, third coordinate 0).
XCoord2f Through(const XMatrix4* m, float u, float v) {
  // The fourth row holds the translation. The third row is left out because it would be multiplied
  // by a third coordinate of 0. With m11 = 2 and the other terms zero, u = 0.5 gives x = 1.
  return {u * m->m11 + v * m->m21 + m->m41, u * m->m12 + v * m->m22 + m->m42};
}

}  // namespace

TEST(XSRenderState, EverySetterMarksTheAttributeChangedEvenWithTheSameValue) {
  struct Case {
    const char* what;
    ZelClass* cls;
    // Takes the base class so that one loop can drive all the attributes. Each lambda casts to the
    // class named beside it, and the two must agree because the cast is unchecked.
    std::function<void(XContainer*)> set;
  } cases[] = {
      {"material power", XMaterial::StaticClass(),
       [](XContainer* c) { static_cast<XMaterial*>(c)->SetPower(0.0f); }},
      {"material diffuse", XMaterial::StaticClass(),
       [](XContainer* c) {
         // Hands the current colour straight back, so the value is the same whatever the default
         // is.
         static_cast<XMaterial*>(c)->SetDiffuse(static_cast<XMaterial*>(c)->GetDiffuse());
       }},
      {"alpha test", XAlphaTest::StaticClass(),
       [](XContainer* c) { static_cast<XAlphaTest*>(c)->SetRefValue(0.0f); }},
      {"per-pixel blend", XPerPixelAlphaBlend::StaticClass(),
       [](XContainer* c) { static_cast<XPerPixelAlphaBlend*>(c)->SetEnable(false); }},
      {"vertex alpha", XIgnoreVertexAlpha::StaticClass(),
       [](XContainer* c) { static_cast<XIgnoreVertexAlpha*>(c)->SetEnable(false); }},
      {"draw mask", XDrawMask::StaticClass(), [](XContainer* c) { static_cast<XDrawMask*>(c)->SetMask(0); }},
      {"stencil", XStencilTest::StaticClass(),
       [](XContainer* c) { static_cast<XStencilTest*>(c)->SetTestMask(255); }},
      {"depth writes", XZBufferWriteEnable::StaticClass(),
       [](XContainer* c) { static_cast<XZBufferWriteEnable*>(c)->SetEnable(true); }},
      {"depth range", XDepthTest::StaticClass(),
       [](XContainer* c) { static_cast<XDepthTest*>(c)->SetFarZ(1.0f); }},
      {"shading", XShadeMode::StaticClass(),
       [](XContainer* c) { static_cast<XShadeMode*>(c)->SetShadeMode(kShadeModeSmooth); }},
      {"culling", XCullFace::StaticClass(),
       [](XContainer* c) { static_cast<XCullFace*>(c)->SetCullMode(kCullModeBack); }},
      {"fill", XFillMode::StaticClass(),
       [](XContainer* c) { static_cast<XFillMode*>(c)->SetFillMode(kFillModeSolid); }},
      {"points", XPointSize::StaticClass(),
       [](XContainer* c) { static_cast<XPointSize*>(c)->SetPointSize(1.0f); }},
      {"lines", XLineWidth::StaticClass(),
       [](XContainer* c) { static_cast<XLineWidth*>(c)->SetLineWidth(1.0f); }},
      {"stipple", XLineStipple::StaticClass(),
       [](XContainer* c) { static_cast<XLineStipple*>(c)->SetPattern(0xFFFF); }},
      {"lighting", XLightingEnable::StaticClass(),
       [](XContainer* c) { static_cast<XLightingEnable*>(c)->SetNormalize(kNormalizeNever); }},
      {"offset", XPolygonOffset::StaticClass(),
       [](XContainer* c) { static_cast<XPolygonOffset*>(c)->SetZSlopeScale(0.0f); }},
      {"blend", XBlendModeGL::StaticClass(),
       [](XContainer* c) { static_cast<XBlendModeGL*>(c)->SetDestFactor(kBlendFactorZero); }},
      {"scissor", XScissorMode::StaticClass(),
       [](XContainer* c) { static_cast<XScissorMode*>(c)->SetHeight(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<XContainer> a(static_cast<XContainer*>(c.cls->CreateInstance()));
    EXPECT_TRUE(a->IsChanged()) << "new attributes start changed";
    // The bit has to be cleared first. New attributes start with it set, so the check after the
    // setter would otherwise pass even if the setter did nothing to it.
    a->SetChanged(false);
    c.set(a);
    EXPECT_TRUE(a->IsChanged());
  }
}

TEST(XSRenderState, AttributesAreEqualByClassAndArchivedFields) {
  ZelPtr<XCullFace> back1 = Make<XCullFace>(), back2 = Make<XCullFace>(), front = Make<XCullFace>();
  front->SetCullMode(kCullModeFront);
  // Two separate objects with default fields are equal, so identity isn't required. The next
  // checks change one field, then the class, then pass null, and each must give false.
  EXPECT_TRUE(back1->IsEqual(back2));
  EXPECT_FALSE(back1->IsEqual(front));
  EXPECT_FALSE(back1->IsEqual(Make<XFillMode>())) << "another class";
  EXPECT_FALSE(back1->IsEqual(nullptr));
  ZelPtr<XMaterial> m1 = Make<XMaterial>(), m2 = Make<XMaterial>();
  EXPECT_TRUE(m1->IsEqual(m2));
  const XColor4f red{1.0f, 0.0f, 0.0f, 1.0f};
  // A single differing colour is enough to make two materials unequal.
  m2->SetEmissive(&red);
  EXPECT_FALSE(m1->IsEqual(m2));

  // The tests with an Enable field: disabled and both shared is equal whatever the rest holds.
  struct Case {
    const char* what;
    // Variants 0 and 1 must differ in a field other than Enable, or the first comparison below,
    // which expects them to be unequal, would fail.
    std::function<ZelPtr<XAttribute>(int variant)> make;  // disabled, differing by variant
    std::function<void(XAttribute*)> enable;
  } cases[] = {
      {"alpha",
       [](int v) {
         auto a = Make<XAlphaTest>();
         // Variant 0 gets a reference value of 0.0 and variant 1 gets 0.1.
         a->SetRefValue(0.1f * static_cast<float>(v));
         return ZelPtr<XAttribute>(a.Get());
       },
       [](XAttribute* a) { static_cast<XAlphaTest*>(a)->SetEnable(true); }},
      {"stencil",
       [](int v) {
         auto a = Make<XStencilTest>();
         a->SetRefValue(static_cast<uint8_t>(v));
         return ZelPtr<XAttribute>(a.Get());
       },
       [](XAttribute* a) { static_cast<XStencilTest*>(a)->SetEnable(true); }},
      {"depth",
       [](int v) {
         auto a = Make<XDepthTest>();
         // The depth test is switched off explicitly, while the other three makers leave Enable as
         // it is in a new object.
         a->SetEnable(false);
         a->SetCompareFunction(static_cast<CompareFunction>(v));
         return ZelPtr<XAttribute>(a.Get());
       },
       [](XAttribute* a) { static_cast<XDepthTest*>(a)->SetEnable(true); }},
      {"lighting",
       [](int v) {
         auto a = Make<XLightingEnable>();
         a->SetTwoSided(v != 0);
         return ZelPtr<XAttribute>(a.Get());
       },
       [](XAttribute* a) { static_cast<XLightingEnable*>(a)->SetEnable(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The checks build on one another: neither shared, then one, then both, then one enabled. Only
    // the third state ignores the differing field, so the order of the calls below matters.
    ZelPtr<XAttribute> a = c.make(0), b = c.make(1);
    EXPECT_FALSE(a->IsEqual(b)) << "without the shared bit: field by field";
    a->SetShared(true);
    EXPECT_FALSE(a->IsEqual(b)) << "one shared is not enough";
    b->SetShared(true);
    EXPECT_TRUE(a->IsEqual(b));
    // Equality must hold from either side, since the shortcut looks at the state of both objects.
    EXPECT_TRUE(b->IsEqual(a));
    // Only a is enabled and both stay shared. That alone ends the shortcut, and the objects are
    // unequal again.
    c.enable(a);
    EXPECT_FALSE(a->IsEqual(b)) << "an enabled one is compared field by field";
  }
}

TEST(XSRenderState, APlacementScalesMovesAndTurnsAboutTheTextureCentre) {
  ZelPtr<XTexturePlacement2D> placement = Make<XTexturePlacement2D>();
  const XVector2f twice{2.0f, 2.0f};
  placement->SetRepeatUV(&twice);
  // Setters only mark the placement as changed; the matrix is stale until UpdateMatrix rebuilds
  // it. A rebuild returns ZEL_OK and clears the changed bit.
  ASSERT_EQ(placement->UpdateMatrix(), ZEL_OK);
  EXPECT_FALSE(placement->IsChanged());
  struct Point {
    float u, v, x, y;
  } scaled[] = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}, {0.5f, 0.25f, 1.0f, 0.5f}};
  // Without rotation the shift to the centre and back cancels out, so the repeat scales from the
  // origin: (0.5, 0.25) becomes (1, 0.5) and (0, 0) stays put.
  for (const Point& p : scaled) {
    const XCoord2f out = Through(placement->GetMatrix(), p.u, p.v);
    EXPECT_NEAR(out.x, p.x, 1e-6f);
    EXPECT_NEAR(out.y, p.y, 1e-6f);
  }
  // ZEL_S_FALSE is a success code that tells the caller the old matrix still stands.
  EXPECT_EQ(placement->UpdateMatrix(), ZEL_S_FALSE) << "nothing changed";

  const XVector2f once{1.0f, 1.0f};
  // The repeat goes back to 1 so that the next result shows the rotation alone.
  placement->SetRepeatUV(&once);
  placement->SetRotateUV(static_cast<float>(M_PI / 2));
  EXPECT_TRUE(placement->IsChanged());
  ASSERT_EQ(placement->UpdateMatrix(), ZEL_OK);
  // Relative to the centre, (1, 0.5) is (0.5, 0). A quarter turn makes that (0, 0.5), and adding
  // the centre back gives (0.5, 1).
  const XCoord2f turned = Through(placement->GetMatrix(), 1.0f, 0.5f);
  EXPECT_NEAR(turned.x, 0.5f, 1e-6f);
  EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
  // With an offset, after the repeat: (u su + ou - 0.5) turned about the centre.
  const XVector2f offset{0.25f, 0.0f};
  placement->SetOffset(&offset);
  placement->SetRotateUV(0.0f);
  // Needed before the matrix is read, because it still holds the quarter turn at this point.
  placement->UpdateMatrix();
  // With repeat 1 and offset 0.25, u becomes 0.5 + 0.25 - 0.5 = 0.25 from the centre, so 0.75 in
  // the end. The offset has no v part, so v stays 0.5.
  const XCoord2f moved = Through(placement->GetMatrix(), 0.5f, 0.5f);
  EXPECT_NEAR(moved.x, 0.75f, 1e-6f);
  EXPECT_NEAR(moved.y, 0.5f, 1e-6f);
  EXPECT_EQ(placement->GetMatrix()->m33, 0.0f) << "the third coordinate is dropped";

  // The per-shape parameters mark themselves changed too.
  ZelPtr<XTexturePlacement2DParameters> parameters = Make<XTexturePlacement2DParameters>();
  // Cleared beforehand so that the bit seen afterwards can only come from the setter, which is
  // again given a rotation of zero.
  parameters->SetChanged(false);
  parameters->SetRotateUV(0.0f);
  EXPECT_TRUE(parameters->IsChanged());
}

TEST(XSRenderState, SettingTheReferenceAlreadyHeldLeavesItsCountAlone) {
  ZelPtr<XImage> image = Make<XImage>();
  ZelPtr<XTextureStage> stage = Make<XTextureStage>();
  ZelPtr<XPalette> palette = Make<XPalette>();
  struct Case {
    const char* what;
    XContainer* held;
    // Takes no arguments: each lambda owns its receiver through an init-capture, so the receiver
    // lives as long as the table and keeps its reference between the two calls.
    std::function<void()> set;
  } cases[] = {
      {"a texture map's image", image, [&, map = Make<XTextureMap>()] { map->SetTexture(image); }},
      {"a screen copy's image", image, [&, copy = Make<XScreenCopy>()] { copy->SetImage(image); }},
      {"an image's palette", palette, [&, i = Make<XImage>()] { i->SetPalette(palette); }},
      {"a layer", stage, [&, shader = Make<XMultiTexShader>()] { shader->SetLayer1(stage); }},
      {"a page's texture", stage, [&, page = Make<XMultiTexFontPage>()] { page->SetTexture(stage); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    // Read after the first call, which takes the reference. The absolute number is of no use,
    // since the image and the stage are each held by several rows at once; only a change across
    // the second call counts.
    const uint16_t count = c.held->GetRefCount();
    c.set();
    // A setter that added a reference without giving up the one it held would raise the count
    // here, and one that only released would lower it.
    EXPECT_EQ(c.held->GetRefCount(), count);
  }
  ZelPtr<XMultiTexShader> shader = Make<XMultiTexShader>();
  EXPECT_EQ(shader->GetLayer1(), nullptr);
  EXPECT_EQ(shader->GetLayer2(), nullptr);
  shader->SetLayer2(stage);
  // Null is a valid argument and empties the layer.
  shader->SetLayer2(nullptr);
  EXPECT_EQ(shader->GetLayer2(), nullptr);
}

TEST(XSRenderState, StringTablesServeStringsThatLieInsideTheirText) {
  ZelPtr<XStringTable> table = Make<XStringTable>();
  const uint16_t text[] = {'a', 'b', 'c', 'd', 'e'};
  // Offsets and lengths count 16-bit units in this shared text of five. The strings have no
  // terminators, so the length is the only thing that ends them.
  std::copy(std::begin(text), std::end(text), table->m_StringData.Edit(5));
  uint32_t* offsets = table->m_StringOffset.Edit(4);
  uint16_t* lengths = table->m_StringLength.Edit(4);
  offsets[0] = 0, lengths[0] = 2;
  // 2 + 3 = 5 ends exactly at the end of the text, which is still inside.
  offsets[1] = 2, lengths[1] = 3;
  offsets[2] = 4, lengths[2] = 2;           // runs one unit past the text
  // Offset plus length wraps round to 0 in 32 bits, so a bounds check on the plain sum would
  // accept this string. It has to be refused all the same.
  offsets[3] = 0xFFFFFFFF, lengths[3] = 1;  // far past it
  EXPECT_EQ(table->GetStringCount(), 4u);
  const uint16_t* units = nullptr;
  uint32_t length = 0;
  ASSERT_TRUE(table->GetString(0, &units, &length));
  EXPECT_EQ(std::u16string(units, units + length), u"ab");
  ASSERT_TRUE(table->GetString(1, &units, &length));
  EXPECT_EQ(std::u16string(units, units + length), u"cde");
  // Entries 2 and 3 exist but leave the text; 4 and 100 lie past the table. A refusal must also
  // reset both outputs, which on the first pass still hold the values of string 1.
  for (uint32_t refused : {2u, 3u, 4u, 100u}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(table->GetString(refused, &units, &length));
    EXPECT_EQ(units, nullptr);
    EXPECT_EQ(length, 0u);
  }
  // A length without an offset is refused too.
  table->m_StringLength.Edit(5);
  EXPECT_FALSE(table->GetString(4, &units, &length));
}

TEST(XSRenderState, ShadersAndFontsKeepTheirOrderAndReferencesThroughAnArchive) {
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XTextureMap> first = Make<XTextureMap>();
  ZelPtr<XTextureStage> second = Make<XTextureStage>();
  // Different coordinate indices, along with the different classes of the two stages, make a
  // swapped order visible after reading.
  first->SetTexCoordIndex(1);
  second->SetTexCoordIndex(2);
  ZelPtr<XCullFace> cull = Make<XCullFace>();
  cull->SetCullMode(kCullModeFront);
  // The order of these calls is the order that the archive must preserve.
  Append(shader, shader->m_TextureStages, first.Get());
  Append(shader, shader->m_TextureStages, second.Get());
  Append(shader, shader->m_Attributes, cull.Get());
  ZelPtr<XMultiTexFont> font = Make<XMultiTexFont>();
  for (uint8_t p = 0; p < 2; ++p) {
    ZelPtr<XMultiTexFontPage> page = Make<XMultiTexFontPage>();
    page->SetName(XString(p == 0 ? "first" : "second"));
    // Both pages share the second stage; the first also has a page of its own.
    page->SetTexture(p == 0 ? static_cast<XTextureStage*>(first.Get()) : second.Get());
    // The pages refer to stages that the shader already lists, so the graph reaches each stage by
    // two paths. That is what the identity checks at the end depend on.
    Append(font, font->m_FontPages, page.Get());
  }
  ZelPtr<XShape> holder = Make<XShape>();
  holder->SetShader(shader);
  // The group has no core. Its second shape is created with only a name and is given the font as
  // its shader on the next line.
  ZelPtr<XGroup> root = GroupOf(nullptr, {holder, ShapeNamed("font")});
  static_cast<XShape*>(root->m_Children[1])->SetShader(font);

  // Starts as a failure, so that ZEL_OK can only have come from the read.
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<XContainer> read(ReadArchive(WriteArchive(root), &r));
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  auto* readRoot = static_cast<XGroup*>(read.Get());
  // These casts are unchecked and rely on the children coming back in order with their classes
  // intact: the shader's shape first, the font's second.
  auto* readShader = static_cast<XSimpleShader*>(static_cast<XShape*>(readRoot->m_Children[0])->GetShader());
  ASSERT_EQ(readShader->m_TextureStages.GetCount(), 2u);
  EXPECT_EQ(static_cast<XTextureStage*>(readShader->m_TextureStages[0])->GetTexCoordIndex(), 1u);
  // The first stage must come back as the derived class it was written as, not as a plain
  // XTextureStage.
  EXPECT_EQ(readShader->m_TextureStages[0]->GetClass(), XTextureMap::StaticClass());
  EXPECT_EQ(static_cast<XTextureStage*>(readShader->m_TextureStages[1])->GetTexCoordIndex(), 2u);
  ASSERT_EQ(readShader->m_Attributes.GetCount(), 1u);
  EXPECT_EQ(static_cast<XCullFace*>(readShader->m_Attributes[0])->GetCullMode(), kCullModeFront);
  auto* readFont = static_cast<XMultiTexFont*>(static_cast<XShape*>(readRoot->m_Children[1])->GetShader());
  ASSERT_EQ(readFont->m_FontPages.GetCount(), 2u);
  auto* page0 = static_cast<XMultiTexFontPage*>(readFont->m_FontPages[0]);
  auto* page1 = static_cast<XMultiTexFontPage*>(readFont->m_FontPages[1]);
  EXPECT_EQ(page0->GetName(), XString("first"));
  EXPECT_EQ(page1->GetName(), XString("second"));
  // The archive writes each object once: the pages' textures are the shader's stages.
  EXPECT_EQ(page0->GetTexture(), readShader->m_TextureStages[0]);
  EXPECT_EQ(page1->GetTexture(), readShader->m_TextureStages[1]);
  // Compares the two graphs as a whole, which covers fields that the checks above don't name.
  EXPECT_TRUE(Differences(root, readRoot).empty());
}

TEST(XSRenderState, InvalidatingRenderDataChangesNoShader) {
  for (ZelClass* cls : {XShader::StaticClass(), XSimpleShader::StaticClass(), XMultiShader::StaticClass(),
                        XMultiTexShader::StaticClass(), XTexFont::StaticClass(), XMultiTexFont::StaticClass(),
                        XMultiTexFontPage::StaticClass()}) {
    SCOPED_TRACE(cls->GetName());
    // The second cast treats each object as an XShader, so only classes derived from it may join
    // the list, the font page included.
    ZelPtr<XShader> shader(static_cast<XShader*>(static_cast<XContainer*>(cls->CreateInstance())));
    shader->SetName(XString("kept"));
    // The name and the flags are given recognisable contents, so that a call which reset the
    // object would show up as a difference.
    shader->SetFlags(4);
    // The copy has to be taken before the call; it is the record of the earlier state that the
    // shader is compared with.
    ZelPtr<XContainer> before(shader->Clone());
    shader->InvalidateRenderData();
    EXPECT_TRUE(Differences(shader, before).empty());
  }
}

TEST(XSRenderState, TheDefaultTraversalReachesWhatTheNewShadersAndStagesHold) {
  // Each image gets its mip levels from the mip-map action exactly when the walk reaches it.
  auto image = [] { return MakeImage(kImageFormat_A8, 4, 4); };
  auto mapOf = [](XImage* i) {
    ZelPtr<XTextureMap> m = Make<XTextureMap>();
    m->SetTexture(i);
    return m;
  };
  // A full chain for a 4 by 4 image is 4, 2 and 1 pixels wide, so three levels. An image the walk
  // missed keeps the count it was made with.
  auto reached = [](XImage* i) { return i->GetMipLevels() == 3; };
  // The one action is reused for all four walks, while the images are new in each part, so a level
  // count can't carry over from an earlier walk.
  auto action = MakeAction<XCalculateMipMapsAction>();

  // A multi-shader: its first sub-shader only.
  ZelPtr<XImage> firstImage = image(), secondImage = image();
  ZelPtr<XMultiShader> multi = Make<XMultiShader>();
  // The order matters: the sub-shader with firstImage is appended first and is therefore the one
  // the walk should enter.
  for (XImage* i : {firstImage.Get(), secondImage.Get()}) {
    ZelPtr<XSimpleShader> sub = Make<XSimpleShader>();
    Append(sub, sub->m_TextureStages, mapOf(i).Get());
    Append(multi, multi->m_Shaders, sub.Get());
  }
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(multi);
  ASSERT_EQ(ApplyTo(action, shape), ZEL_OK);
  EXPECT_TRUE(reached(firstImage));
  // Checks that the walk stops after the first sub-shader; without this line a walk through all of
  // them would pass as well.
  EXPECT_FALSE(reached(secondImage));

  // A multi-texture shader: both layers.
  ZelPtr<XImage> layer1 = image(), layer2 = image();
  ZelPtr<XMultiTexShader> layered = Make<XMultiTexShader>();
  layered->SetLayer1(mapOf(layer1));
  layered->SetLayer2(mapOf(layer2));
  // The shape is reused and its shader replaced, so this walk meets the layered shader and no
  // longer the multi-shader.
  shape->SetShader(layered);
  ASSERT_EQ(ApplyTo(action, shape), ZEL_OK);
  EXPECT_TRUE(reached(layer1));
  EXPECT_TRUE(reached(layer2));

  // A multi-page font: each page's texture.
  ZelPtr<XImage> page1 = image(), page2 = image();
  ZelPtr<XMultiTexFont> font = Make<XMultiTexFont>();
  for (XImage* i : {page1.Get(), page2.Get()}) {
    ZelPtr<XMultiTexFontPage> page = Make<XMultiTexFontPage>();
    // Only the page holds the map, so its image can be reached solely by way of the font's page
    // list.
    page->SetTexture(mapOf(i));
    Append(font, font->m_FontPages, page.Get());
  }
  shape->SetShader(font);
  ASSERT_EQ(ApplyTo(action, shape), ZEL_OK);
  EXPECT_TRUE(reached(page1));
  EXPECT_TRUE(reached(page2));

  // A multi-texture stage: every stage.
  ZelPtr<XImage> unit0 = image(), unit1 = image();
  ZelPtr<XMultiTextureStage> units = Make<XMultiTextureStage>();
  Append(units, units->m_TextureStages, mapOf(unit0).Get());
  Append(units, units->m_TextureStages, mapOf(unit1).Get());
  // The stage itself is the root here, with no shape or shader above it, so the traversal must be
  // able to start at a texture stage.
  ASSERT_EQ(ApplyTo(action, units), ZEL_OK);
  EXPECT_TRUE(reached(unit0));
  EXPECT_TRUE(reached(unit1));
}
