// The game's two passes drawn on llvmpipe through SDL's off-screen driver: scene 7 (perspective)
// holds an opaque textured mesh over the whole screen, scene 20 (orthographic) a sprite set of
// translucent sprites with an opaque sprite set behind one of them, scene 28 an opaque sprite.
// The expected frame is computed here from the scene's known pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../XSOGL/XSOglSupport.h"
#include "Support/OffscreenGl.h"
#include "XBase/Zelmo.h"
#include "XRenderFixture.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCoord3fSet.h"
#include "XS/XImage.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XInteriorNode.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexFont.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSOGL/XOglWindow.h"

using XSOglTest::Append;
using XSOglTest::Fill;
using XSOglTest::Make;

namespace XRenderTest {
namespace {

constexpr int kWidth = 128, kHeight = 96;
// The mesh's texture: its left texel on the left half of the screen, the right one on the right.
constexpr XColor4ub kLeft = {200, 40, 40, 255}, kRight = {40, 40, 200, 255};
// Sprites: centres and half size in pixels (GL's rows, bottom up), pixel-aligned.
constexpr int kHalf = 8;
constexpr XColor4ub kTranslucent = {255, 200, 0, 255};
constexpr uint8_t kAlpha = 128;
constexpr int kOverMeshX = 24, kOverGreenX = 88, kTranslucentY = 48;
constexpr XColor4ub kGreen = {0, 255, 0, 255};
constexpr XColor4ub kTop = {250, 250, 250, 255};
constexpr int kTopX = 56, kTopY = 20;

ZelPtr<XImage> Image(uint16_t w, std::initializer_list<XColor4ub> texels) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetWidth(w);
  image->SetHeight(1);
  image->SetFormat(kImageFormat_A8R8G8B8);
  image->SetMipLevels(1);
  EXPECT_EQ(image->AllocateMipLevels(), ZEL_OK);
  uint8_t* p = image->EditLevel(0);
  for (const XColor4ub& c : texels) *p++ = c.r, *p++ = c.g, *p++ = c.b, *p++ = c.a;
  return image;
}

ZelPtr<XOglTextureMap> Texture(XImage* image) {
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
  map->SetTexture(image);
  map->SetEnable(true);
  map->SetMagFilter(kFilterModeNearest);
  map->SetMinFilter(kFilterModeNearest);
  map->SetMipFilter(kFilterModeNone);
  map->SetAddressModeS(kAddressModeClamp);
  map->SetAddressModeT(kAddressModeClamp);
  return map;
}

ZelPtr<XTexFont> Font(const XColor4ub& texel, bool translucent) {
  ZelPtr<XTexFont> font = Make<XTexFont>();
  Append(font, font->m_TextureStages, Texture(Image(1, {texel})));
  if (translucent) {
    ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    blend->SetSourceFactor(kBlendFactorSrcAlpha);
    blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
    Append(font, font->m_Attributes, blend);
    ZelPtr<XZBufferWriteEnable> noWrites = Make<XZBufferWriteEnable>();
    noWrites->SetEnable(false);
    Append(font, font->m_Attributes, noWrites);
  }
  Fill(font->m_CharCoords, {XCoord2f{0, 0}});
  Fill(font->m_CharSizes, {XVector2f{1, 1}});
  return font;
}

ZelPtr<XSpriteSet> Sprites(std::initializer_list<XCoord3f> at, const XColor4ub& color) {
  ZelPtr<XSpriteSet> set = Make<XSpriteSet>();
  std::vector<uint8_t> frames(at.size(), 0);
  Fill(set->m_FrameNumber, frames);
  Fill(set->m_Position, at);
  Fill(set->m_Size, {XVector2f{float(kHalf), float(kHalf)}});
  Fill(set->m_Color, {color});
  return set;
}

// A quad at z = -5 wider than the perspective camera sees, its texture split at x = 0.
ZelPtr<XIndexedTriangleSet> Backdrop() {
  ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
  ZelPtr<XCoord3fSet> c = Make<XCoord3fSet>();
  Fill(c->m_Coord, {XCoord3f{-4, -3, -5}, XCoord3f{4, -3, -5}, XCoord3f{4, 3, -5}, XCoord3f{-4, 3, -5}});
  g->SetCoordSet(c);
  ZelPtr<XTexCoord2fSet> t = Make<XTexCoord2fSet>();
  Fill(t->m_TexCoord, {XCoord2f{0, 0}, XCoord2f{1, 0}, XCoord2f{1, 1}, XCoord2f{0, 1}});
  g->SetTexCoordSet(t);
  ZelPtr<XIndexSet> i = Make<XIndexSet>();
  Fill(i->m_Index, {uint16_t{0}, uint16_t{1}, uint16_t{2}, uint16_t{0}, uint16_t{2}, uint16_t{3}});
  g->SetIndexSet(i);
  g->SetPrimitiveCount(2);
  return g;
}

class XRenderPicture : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    static VunksTest::OffscreenGl* shared = nullptr;
    if (!shared) {
      shared = new VunksTest::OffscreenGl;
      if (!shared->Open(kWidth, kHeight)) ADD_FAILURE() << "no off-screen GL: " << shared->Error();
    }
    ASSERT_NE(shared->NativeContext(), nullptr);
    SetPlatformHandles(nullptr, shared->NativeWindow(), shared->NativeWindow(), shared->NativeContext());
  }
  void TearDown() override {
    for (uint8_t scene : {7, 20, 28}) {
      XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
      if (bin) ZelRemoveMFCtr(bin, XSFieldOffset(bin, &bin->m_Children), 0, bin->m_Children.GetCount());
    }
    rm.Reset();
    SetPlatformHandles(nullptr, nullptr, nullptr, nullptr);
    RenderTest::TearDown();
  }

  void Add(uint8_t scene, XShader* shader, XGeometry* geometry, bool translucent) {
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetShader(shader);
    shape->SetGeometry(geometry);
    if (translucent) shape->SetFlags(1u << 1);
    XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
    ASSERT_NE(bin, nullptr);
    ZelAppendMFCtr(bin, XSFieldOffset(bin, &bin->m_Children), shape.Get());
  }

  void Build() {
    rm = ZelPtr<XOpenGLRenderManager>(static_cast<XOpenGLRenderManager*>(static_cast<IXOpenGLRenderManager*>(
        ZelFactory<XOpenGLRenderManager>(XOpenGLRenderManager::StaticClass()))));
    XRender::DisplaySettings settings = *rm->GetDisplaySettings();
    settings.width = kWidth;
    settings.height = kHeight;
    rm->SetDisplaySettings(&settings);
    ASSERT_EQ(rm->Initialize(), ZEL_OK);
    ASSERT_TRUE(rm->HasDisplay());
    rm->SetSceneCount(91);
    perspective = ZelPtr<XCamera>(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
    flat = ZelPtr<XCamera>(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
    const XCameraFrustum frustum = {-0.5f, 0.5f, -0.375f, 0.375f, 1, 100, false};
    const XCameraFrustum screen = {0, float(kWidth), 0, float(kHeight), 10, 1000, true};
    perspective->SetFrustum(&frustum);
    flat->SetFrustum(&screen);
    perspective->SetViewMatrix(&XMatrix4::Identity);
    flat->SetViewMatrix(&XMatrix4::Identity);
    for (int s = 0; s < 91; ++s) rm->SetSceneCamera(s, s < 18 ? perspective.Get() : flat.Get());

    ZelPtr<XSimpleShader> textured = Make<XSimpleShader>();
    Append(textured, textured->m_TextureStages, Texture(Image(2, {kLeft, kRight})));
    Add(7, textured, Backdrop(), false);
    // The translucent set is in the bin before the opaque one behind it: drawn first, its
    // sprite over the green one would be overwritten (it writes no depth).
    Add(20, Font({255, 255, 255, kAlpha}, true),
        Sprites({XCoord3f{float(kOverMeshX), float(kTranslucentY), -20},
                 XCoord3f{float(kOverGreenX), float(kTranslucentY), -20}},
                kTranslucent),
        true);
    Add(20, Font({255, 255, 255, 255}, false),
        Sprites({XCoord3f{float(kOverGreenX), float(kTranslucentY), -30}}, kGreen), false);
    Add(28, Font(kTop, false), Sprites({XCoord3f{float(kTopX), float(kTopY), -20}}, {255, 255, 255, 255}), false);
  }

  // The game's two passes: the colour cleared in the first only.
  void Frame() {
    const XColor4f black = {0, 0, 0, 1};
    rm->SetClearColorBuffer(true, &black);
    rm->SetClearDepthBuffer(true, 1.0f);
    grm->SetRenderedRange(0, 19);
    ASSERT_EQ(rm->RenderFrame(20, true), ZEL_OK);
    rm->SetClearColorBuffer(false, &black);
    grm->SetRenderedRange(20, 90);
    ASSERT_EQ(rm->RenderFrame(20, true), ZEL_OK);
  }

  ZelPtr<XCamera> perspective, flat;
};

uint8_t Blend(uint8_t source, uint8_t dest) {
  const float a = kAlpha / 255.0f;
  return static_cast<uint8_t>(std::lround(source * a + dest * (1 - a)));
}
XColor4ub Blend(const XColor4ub& source, const XColor4ub& dest) {
  return {Blend(source.r, dest.r), Blend(source.g, dest.g), Blend(source.b, dest.b), 255};
}
bool Inside(int x, int y, int cx, int cy) { return x >= cx - kHalf && x < cx + kHalf && y >= cy - kHalf && y < cy + kHalf; }

// The expected colour of pixel (x, y), row 0 at the bottom.
XColor4ub Expected(int x, int y) {
  const XColor4ub mesh = x < kWidth / 2 ? kLeft : kRight;
  if (Inside(x, y, kTopX, kTopY)) return kTop;
  if (Inside(x, y, kOverMeshX, kTranslucentY)) return Blend(kTranslucent, mesh);
  if (Inside(x, y, kOverGreenX, kTranslucentY)) return Blend(kTranslucent, kGreen);
  return mesh;
}

TEST_F(XRenderPicture, TheTwoPassesDrawTheExpectedFrameWithTranslucentSpritesAfterOpaqueOnes) {
  Build();
  Frame();
  ZelPtr<XImage> image = Make<XImage>();
  ASSERT_EQ(rm->GetWindow()->ReadPixels(0, 0, kWidth, kHeight, image), ZEL_OK);
  const uint8_t* rows = image->GetLevel(0);
  ASSERT_NE(rows, nullptr);
  const size_t stride = size_t{image->GetWidth()} * 3;
  int off = 0;
  std::string first;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* seen = rows + size_t(y) * stride + size_t(x) * 3;
      const XColor4ub want = Expected(x, y);
      if (std::abs(seen[0] - want.r) > 2 || std::abs(seen[1] - want.g) > 2 || std::abs(seen[2] - want.b) > 2) {
        if (first.empty())
          first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(seen[0]) + " " +
                  std::to_string(seen[1]) + " " + std::to_string(seen[2]);
        ++off;
      }
    }
  // Edges may rasterise differently: at most half a percent of the pixels.
  EXPECT_LE(off, kWidth * kHeight / 200) << "first differing pixel " << first;
  // The pixels that tell the order apart must match exactly wherever the rest lies.
  auto at = [&](int x, int y) {
    const uint8_t* p = rows + size_t(y) * stride + size_t(x) * 3;
    return XColor4ub{p[0], p[1], p[2], 255};
  };
  const XColor4ub overGreen = at(kOverGreenX, kTranslucentY), want = Blend(kTranslucent, kGreen);
  EXPECT_NEAR(overGreen.r, want.r, 2);
  EXPECT_NEAR(overGreen.g, want.g, 2);
  EXPECT_NEAR(overGreen.b, want.b, 2);
}

}  // namespace
}  // namespace XRenderTest
