// The scene of the picture tests, shared by the off-screen and the real-window programs: the
// game's two passes, scene 7 (perspective) an opaque textured mesh over the whole screen, scene
// 20 (orthographic) a sprite set of translucent sprites with an opaque sprite set behind one of
// them, scene 28 an opaque sprite. The expected frame is computed from the scene's known pixels.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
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
namespace Picture {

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

inline ZelPtr<XImage> Image(uint16_t w, std::initializer_list<XColor4ub> texels) {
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

inline ZelPtr<XOglTextureMap> Texture(XImage* image) {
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

inline ZelPtr<XTexFont> Font(const XColor4ub& texel, bool translucent) {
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

inline ZelPtr<XSpriteSet> Sprites(std::initializer_list<XCoord3f> at, const XColor4ub& color) {
  ZelPtr<XSpriteSet> set = Make<XSpriteSet>();
  std::vector<uint8_t> frames(at.size(), 0);
  Fill(set->m_FrameNumber, frames);
  Fill(set->m_Position, at);
  Fill(set->m_Size, {XVector2f{float(kHalf), float(kHalf)}});
  Fill(set->m_Color, {color});
  return set;
}

// A quad at z = -5 wider than the perspective camera sees, its texture split at x = 0.
inline ZelPtr<XIndexedTriangleSet> Backdrop() {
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
  // The test's window and context, opened once per program by the derived class.
  void UseGl(VunksTest::OffscreenGl& gl) {
    SetPlatformHandles(nullptr, gl.NativeWindow(), gl.NativeWindow(), gl.NativeContext());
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

inline uint8_t Blend(uint8_t source, uint8_t dest) {
  const float a = kAlpha / 255.0f;
  return static_cast<uint8_t>(std::lround(source * a + dest * (1 - a)));
}
inline XColor4ub Blend(const XColor4ub& source, const XColor4ub& dest) {
  return {Blend(source.r, dest.r), Blend(source.g, dest.g), Blend(source.b, dest.b), 255};
}
inline bool Inside(int x, int y, int cx, int cy) { return x >= cx - kHalf && x < cx + kHalf && y >= cy - kHalf && y < cy + kHalf; }

// The expected colour of pixel (x, y), row 0 at the bottom.
inline XColor4ub Expected(int x, int y) {
  const XColor4ub mesh = x < kWidth / 2 ? kLeft : kRight;
  if (Inside(x, y, kTopX, kTopY)) return kTop;
  if (Inside(x, y, kOverMeshX, kTranslucentY)) return Blend(kTranslucent, mesh);
  if (Inside(x, y, kOverGreenX, kTranslucentY)) return Blend(kTranslucent, kGreen);
  return mesh;
}

// Compares a frame of rows bottom first, with the given bytes per pixel and per row and the
// channel order (red first or blue first), to the expected one: every channel within 2/255
// except at most half a percent of the pixels (rasterisation at edges), and the pixel that
// tells the drawing order apart within 2/255.
inline void ExpectFrame(const uint8_t* rows, size_t stride, size_t pixel, bool bgr) {
  auto at = [&](int x, int y) {
    const uint8_t* p = rows + size_t(y) * stride + size_t(x) * pixel;
    return bgr ? XColor4ub{p[2], p[1], p[0], 255} : XColor4ub{p[0], p[1], p[2], 255};
  };
  auto near = [](const XColor4ub& a, const XColor4ub& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  int off = 0;
  std::string first;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const XColor4ub seen = at(x, y);
      if (near(seen, Expected(x, y))) continue;
      if (first.empty())
        for (const int v : {x, y, int(seen.r), int(seen.g), int(seen.b)}) first.append(std::to_string(v)).append(" ");
      ++off;
    }
  EXPECT_LE(off, kWidth * kHeight / 200) << "first differing pixel (x y r g b): " << first;
  EXPECT_TRUE(near(at(kOverGreenX, kTranslucentY), Blend(kTranslucent, kGreen)))
      << "the translucent sprite over the opaque one of its scene";
}

}  // namespace Picture
}  // namespace XRenderTest
