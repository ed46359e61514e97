// Frames drawn for real on Mesa's software renderer through SDL's offscreen driver. A machine
// where no GL context opens fails these tests: the project's setup installs what they need.
//
// The reference scene (256 x 192) has a perspective part (a turned cube of vertex-coloured faces,
// depth-tested) and an orthographic part in pixel units (a checkerboard quad with its mip chain,
// three 16-bit red texels, a translucent sprite set, a two-page multi-page sprite set and a line
// of screen text). It runs through the bound, cull/sort and draw actions as the render manager
// runs them, and is checked by probes computed from the scene's own numbers and against an
// expected picture. This program counts every operator new while a frame is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

#include "Support/CountingAllocations.h"
#include "Support/OffscreenGl.h"
#include "XS/XBinSelector.h"
#include "XS/XBlendModeGL.h"
#include "XS/XBoundAction.h"
#include "XS/XCalculateMipMapsAction.h"
#include "XS/XCamera.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCullSortAction.h"
#include "XS/XImage.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XScreenText.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexFont.h"
#include "XS/XTransform.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSOGL/XOglExtensions.h"
#include "XSOglPng.h"
#include "XSOglSupport.h"


using namespace XSOglTest;

namespace {

constexpr int kWidth = 256, kHeight = 192;
constexpr XColor4ub kClear = {20, 30, 60, 255};

// ---- Pictures drawn by code -------------------------------------------------------------------

ZelPtr<XImage> NewImage(uint16_t w, uint16_t h, ImageFormat format) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetWidth(w);
  image->SetHeight(h);
  image->SetFormat(format);
  image->SetMipLevels(1);
  EXPECT_EQ(image->AllocateMipLevels(), ZEL_OK);
  return image;
}

// Every texel of an A8R8G8B8 image from f(x, y) (row 0 is v = 0).
template <class Fn>
ZelPtr<XImage> Painted(uint16_t w, uint16_t h, Fn f) {
  ZelPtr<XImage> image = NewImage(w, h, kImageFormat_A8R8G8B8);
  uint8_t* p = image->EditLevel(0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const XColor4ub c = f(x, y);
      uint8_t* t = p + (size_t{y} * w + x) * 4;
      t[0] = c.r, t[1] = c.g, t[2] = c.b, t[3] = c.a;
    }
  return image;
}

ZelPtr<XImage> OneTexel(ImageFormat format, uint16_t value) {
  ZelPtr<XImage> image = NewImage(1, 1, format);
  uint8_t* p = image->EditLevel(0);
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>(value >> 8);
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

// ---- Geometry ---------------------------------------------------------------------------------

struct Mesh {
  std::vector<XCoord3f> coords;
  std::vector<XCoord2f> uv;
  std::vector<XColor4ub> colors;
  std::vector<uint16_t> indices;

  void Quad(const XCoord3f (&corner)[4], const XColor4ub& color) {
    const auto base = static_cast<uint16_t>(coords.size());
    const XCoord2f kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      coords.push_back(corner[k]);
      uv.push_back(kUv[k]);
      colors.push_back(color);
    }
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
  }

  ZelPtr<XIndexedTriangleSet> Build(bool withColors, bool withUv) const {
    ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
    ZelPtr<XCoord3fSet> c = Make<XCoord3fSet>();
    Fill(c->m_Coord, coords);
    g->SetCoordSet(c);
    if (withColors) {
      ZelPtr<XColor4ubSet> k = Make<XColor4ubSet>();
      Fill(k->m_Color, colors);
      g->SetColorSet(k);
    }
    if (withUv) {
      ZelPtr<XTexCoord2fSet> t = Make<XTexCoord2fSet>();
      Fill(t->m_TexCoord, uv);
      g->SetTexCoordSet(t);
    }
    ZelPtr<XIndexSet> i = Make<XIndexSet>();
    Fill(i->m_Index, indices);
    g->SetIndexSet(i);
    g->SetPrimitiveCount(static_cast<uint32_t>(indices.size() / 3));
    return g;
  }
};

// A pixel-aligned quad of the orthographic part.
ZelPtr<XIndexedTriangleSet> Rect(float x0, float y0, float x1, float y1) {
  Mesh m;
  m.Quad({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, {255, 255, 255, 255});
  return m.Build(false, true);
}

ZelPtr<XShape> ShapeOf(XShader* shader, XGeometry* g, bool translucent = false) {
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  shape->SetGeometry(g);
  if (translucent) shape->SetFlags(1u << 1);
  return shape;
}

ZelPtr<XSimpleShader> TexturedShader(XImage* image) {
  ZelPtr<XSimpleShader> s = Make<XSimpleShader>();
  Append(s, s->m_TextureStages, Texture(image));
  return s;
}

// ---- The scene --------------------------------------------------------------------------------

// The cube: half size 1 at (-1.5, 0.4, -7), turned 30 degrees about y; the face towards the
// viewer (+z before the turn) is kFront.
constexpr XVector3 kCubeAt = {-1.5f, 0.4f, -7.0f};
constexpr XColor4ub kFront = {40, 200, 60, 255};
// The perspective camera: the frustum's sides at unit distance.
constexpr XCameraFrustum kPerspective = {-0.5f, 0.5f, -0.375f, 0.375f, 1.0f, 100.0f, false};
constexpr XCameraFrustum kOrtho = {0, float(kWidth), 0, float(kHeight), -10.0f, 10.0f, true};

// The checkerboard: 8 x 8 texels, 8 pixels each, from (160, 110).
constexpr XColor4ub kLight = {230, 230, 230, 255}, kDark = {30, 30, 90, 255};
constexpr float kBoardX = 160, kBoardY = 110;
XColor4ub Checker(uint32_t x, uint32_t y) { return (x + y) % 2 ? kDark : kLight; }

// The translucent sprites: glyph 0 a texel of (255, 255, 255) at alpha 128, under one colour.
constexpr XColor4ub kSpriteColor = {255, 200, 0, 255};
constexpr uint8_t kSpriteAlpha = 128;
constexpr float kSpriteY = 30, kSpriteHalf = 12;
constexpr float kSpriteX[4] = {30, 70, 110, 150};

// The multi-page glyphs: page 0 cyan, page 1 magenta.
constexpr XColor4ub kPage[2] = {{0, 255, 255, 255}, {255, 0, 255, 255}};
constexpr float kGlyphY = 60, kGlyphHalf = 6;
constexpr float kGlyphX[4] = {20, 40, 60, 80};

// The screen text "A A" at (10, 4), 8 pixels a character, 'A' a solid white cell.
constexpr float kTextX = 10, kTextY = 4;
constexpr uint16_t kTextSize = 8;

// The 16-bit red texels, one 16-pixel quad each from (130, 60), 20 pixels apart.
constexpr float kRedX = 130, kRedY = 60;

struct Scene {
  ZelPtr<XBinSelector> perspective = Make<XBinSelector>();
  ZelPtr<XBinSelector> ortho = Make<XBinSelector>();
  ZelPtr<XCamera> perspectiveCamera = MakeObject<XCamera>();
  ZelPtr<XCamera> orthoCamera = MakeObject<XCamera>();

  Scene() {
    perspective->SetOpaqueBin(0);
    perspective->SetTransparentBin(1);
    ortho->SetOpaqueBin(2);
    ortho->SetTransparentBin(3);
    perspectiveCamera->SetFrustum(&kPerspective);
    orthoCamera->SetFrustum(&kOrtho);
    perspectiveCamera->SetViewMatrix(&XMatrix4::Identity);
    orthoCamera->SetViewMatrix(&XMatrix4::Identity);
    BuildCube();
    BuildBoard();
    BuildRedTexels();
    BuildSprites();
    BuildPages();
    BuildText();
  }

  void Add(XInteriorNode* parent, XContainer* child) { Append(parent, parent->m_Children, child); }

  void BuildCube() {
    Mesh m;
    const XColor4ub back = {200, 60, 40, 255}, right = {60, 60, 220, 255}, left = {220, 220, 40, 255},
                    top = {200, 40, 200, 255}, bottom = {40, 200, 200, 255};
    m.Quad({{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, kFront);
    m.Quad({{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}, back);
    m.Quad({{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}, right);
    m.Quad({{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, left);
    m.Quad({{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}, top);
    m.Quad({{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, bottom);
    ZelPtr<XTransform> turn = Make<XTransform>();
    const XVector3 angles = {0, std::numbers::pi_v<float> / 6, 0};
    turn->SetTranslate(&kCubeAt);
    turn->SetRotate(&angles);
    ZelPtr<XGroup> group = Make<XGroup>();
    group->SetCore(turn);
    Add(group, ShapeOf(Make<XSimpleShader>(), m.Build(true, false)));
    Add(perspective, group);
  }

  void BuildBoard() {
    ZelPtr<XImage> board = Painted(8, 8, Checker);
    // The mip chain comes from the mip-map action.
    ZelPtr<XShape> shape = ShapeOf(TexturedShader(board), Rect(kBoardX, kBoardY, kBoardX + 64, kBoardY + 64));
    ZelPtr<XCalculateMipMapsAction> mips = MakeObject<XCalculateMipMapsAction>();
    EXPECT_EQ(mips->Apply(shape, nullptr, nullptr), ZEL_OK);
    EXPECT_EQ(board->GetMipLevels(), 4u);
    Add(ortho, shape);
  }

  void BuildRedTexels() {
    const std::pair<ImageFormat, uint16_t> texels[3] = {
        {kImageFormat_A1R5G5B5, 0x801F}, {kImageFormat_R5G6B5, 0x001F}, {kImageFormat_A4R4G4B4, 0xF00F}};
    for (int i = 0; i < 3; ++i) {
      const float x = kRedX + 20.0f * i;
      Add(ortho, ShapeOf(TexturedShader(OneTexel(texels[i].first, texels[i].second)),
                         Rect(x, kRedY, x + 16, kRedY + 16)));
    }
  }

  void BuildSprites() {
    // Glyph 0 the left half (translucent white), glyph 1 the right half (an opaque ring).
    ZelPtr<XImage> glyphs = Painted(32, 16, [](uint32_t x, uint32_t y) -> XColor4ub {
      if (x < 16) return {255, 255, 255, kSpriteAlpha};
      const int dx = int(x) - 24, dy = int(y) - 8, r = dx * dx + dy * dy;
      return r >= 16 && r < 49 ? XColor4ub{255, 255, 255, 255} : XColor4ub{0, 0, 0, 0};
    });
    ZelPtr<XTexFont> font = Make<XTexFont>();
    Append(font, font->m_TextureStages, Texture(glyphs));
    ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    blend->SetSourceFactor(kBlendFactorSrcAlpha);
    blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
    Append(font, font->m_Attributes, blend);
    ZelPtr<XZBufferWriteEnable> noWrites = Make<XZBufferWriteEnable>();
    noWrites->SetEnable(false);
    Append(font, font->m_Attributes, noWrites);
    Fill(font->m_CharCoords, {XCoord2f{0, 0}, XCoord2f{0.5f, 0}});
    Fill(font->m_CharSizes, {XVector2f{0.5f, 1}, XVector2f{0.5f, 1}});
    ZelPtr<XSpriteSet> set = Make<XSpriteSet>();
    Fill(set->m_FrameNumber, {uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{1}});
    Fill(set->m_Position, {XCoord3f{kSpriteX[0], kSpriteY, 0}, XCoord3f{kSpriteX[1], kSpriteY, 0},
                           XCoord3f{kSpriteX[2], kSpriteY, 0}, XCoord3f{kSpriteX[3], kSpriteY, 0}});
    Fill(set->m_Enable, {uint8_t{1}, uint8_t{0}, uint8_t{1}, uint8_t{1}});
    Fill(set->m_Rotation, {0.0f, 0.0f, std::numbers::pi_v<float> / 4, 0.0f});
    Fill(set->m_Size, {XVector2f{kSpriteHalf, kSpriteHalf}});
    Fill(set->m_Color, {kSpriteColor});
    Add(ortho, ShapeOf(font, set, true));
  }

  void BuildPages() {
    ZelPtr<XMultiTexFont> font = Make<XMultiTexFont>();
    for (const XColor4ub& color : kPage) {
      ZelPtr<XMultiTexFontPage> page = Make<XMultiTexFontPage>();
      page->SetTexture(Texture(Painted(8, 8, [&](uint32_t, uint32_t) { return color; })));
      Fill(page->m_CharCoords, {XCoord2f{0, 0}});
      Fill(page->m_CharSizes, {XVector2f{1, 1}});
      Append(font, font->m_FontPages, page);
    }
    ZelPtr<XMultiPageSpriteSet> set = Make<XMultiPageSpriteSet>();
    Fill(set->m_FrameNumber, {uint16_t{0x0000}, uint16_t{0x0100}, uint16_t{0x0000}, uint16_t{0x0100}});
    Fill(set->m_Position, {XCoord3f{kGlyphX[0], kGlyphY, 0}, XCoord3f{kGlyphX[1], kGlyphY, 0},
                           XCoord3f{kGlyphX[2], kGlyphY, 0}, XCoord3f{kGlyphX[3], kGlyphY, 0}});
    Fill(set->m_Size, {XVector2f{kGlyphHalf, kGlyphHalf}});
    Add(ortho, ShapeOf(font, set));
  }

  void BuildText() {
    // 'A' a solid white cell, 'B' an empty one; every other character has no glyph.
    ZelPtr<XImage> cells = Painted(16, 8, [](uint32_t x, uint32_t) -> XColor4ub {
      return x < 8 ? XColor4ub{255, 255, 255, 255} : XColor4ub{0, 0, 0, 255};
    });
    ZelPtr<XTexFont> font = Make<XTexFont>();
    Append(font, font->m_TextureStages, Texture(cells));
    std::vector<XCoord2f> coords(128, XCoord2f{0.5f, 0});
    std::vector<XVector2f> sizes(128, XVector2f{0.5f, 1});
    coords['A'] = {0, 0};
    Fill(font->m_CharCoords, coords);
    Fill(font->m_CharSizes, sizes);
    ZelPtr<XScreenText> text = Make<XScreenText>();
    text->m_Text.Edit(1)[0] = XString("A A");
    Fill(text->m_Color, {XColor4f{1, 1, 1, 1}});
    Fill(text->m_FontSize, {kTextSize});
    Fill(text->m_Position, {XCoord2f{kTextX, kTextY}});
    Add(ortho, ShapeOf(font, text));
  }
};

// Draws frames of the scene as the render manager does: bounds, cull/sort over both parts with
// their cameras, then the draw action over the sorted list.
struct Renderer {
  VunksTest::OffscreenGl& gl;
  Scene& scene;
  ZelPtr<XBoundAction> bound = MakeObject<XBoundAction>();
  ZelPtr<XCullSortAction> cull = MakeObject<XCullSortAction>();
  ZelPtr<XOglDrawAction> draw = MakeDraw();

  Renderer(VunksTest::OffscreenGl& g, Scene& s) : gl(g), scene(s) {
    cull->SetBinCount(4);
    cull->SetBinSortMode(1, XCullSortAction::kSortBackToFront);
    cull->SetBinSortMode(3, XCullSortAction::kSortBackToFront);
    EXPECT_EQ(draw->SetContext(gl.context), ZEL_OK);
  }

  void Frame() {
    EXPECT_EQ(bound->Apply(scene.perspective, nullptr, nullptr), ZEL_OK);
    EXPECT_EQ(bound->Apply(scene.ortho, nullptr, nullptr), ZEL_OK);
    cull->Reset();
    cull->SetCamera(scene.perspectiveCamera);
    EXPECT_EQ(cull->Apply(scene.perspective, nullptr, nullptr), ZEL_OK);
    cull->SetCamera(scene.orthoCamera);
    EXPECT_EQ(cull->Apply(scene.ortho, nullptr, nullptr), ZEL_OK);
    const XColor4f clear = {kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1};
    gl.context->SetClearColor(&clear);
    gl.context->Clear(IXRenderContext::kClearColor | IXRenderContext::kClearDepth);
    EXPECT_EQ(draw->Apply(cull->GetResult(), nullptr, nullptr), ZEL_OK);
  }

  // The frame as drawn, top row first.
  Picture Read() {
    ZelPtr<XImage> image = Make<XImage>();
    EXPECT_EQ(gl.window->ReadPixels(0, 0, kWidth, kHeight, image), ZEL_OK);
    Picture p;
    p.width = kWidth;
    p.height = kHeight;
    p.rgb.resize(size_t{kWidth} * kHeight * 3);
    const uint8_t* rows = image->GetLevel(0);
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(&p.rgb[size_t(kHeight - 1 - y) * kWidth * 3], rows + size_t(y) * image->GetWidth() * 3,
                  size_t{kWidth} * 3);
    return p;
  }
};

// A pixel of the frame in GL's coordinates (row 0 at the bottom).
XColor4ub At(const Picture& p, int x, int y) {
  const uint8_t* c = &p.rgb[(size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 3];
  return {c[0], c[1], c[2], 255};
}

#define EXPECT_PIXEL(p, x, y, expected, tolerance)                                                       \
  do {                                                                                                    \
    const XColor4ub seen_ = At(p, x, y), want_ = (expected);                                              \
    EXPECT_TRUE(std::abs(seen_.r - want_.r) <= (tolerance) && std::abs(seen_.g - want_.g) <= (tolerance) && \
                std::abs(seen_.b - want_.b) <= (tolerance))                                                \
        << "at (" << (x) << ", " << (y) << "): " << int(seen_.r) << " " << int(seen_.g) << " " << int(seen_.b) \
        << ", expected " << int(want_.r) << " " << int(want_.g) << " " << int(want_.b);                    \
  } while (0)

// Where a point of the perspective part lands on the screen.
std::pair<int, int> Project(const XVector3& p) {
  const float xn = p.x / -p.z * 2 / (kPerspective.right - kPerspective.left);
  const float yn = p.y / -p.z * 2 / (kPerspective.top - kPerspective.bottom);
  return {int((xn + 1) / 2 * kWidth), int((yn + 1) / 2 * kHeight)};
}

void CheckProbes(const Picture& frame) {
  SCOPED_TRACE("probes");
  for (auto [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1},
                      std::pair{kWidth - 1, kHeight - 1}})
    EXPECT_PIXEL(frame, x, y, kClear, 0);
  const auto [cx, cy] = Project(kCubeAt);
  EXPECT_PIXEL(frame, cx, cy, kFront, 1);
  for (uint32_t ty = 0; ty < 8; ++ty)
    for (uint32_t tx = 0; tx < 8; ++tx)
      EXPECT_PIXEL(frame, int(kBoardX) + 8 * int(tx) + 4, int(kBoardY) + 8 * int(ty) + 4, Checker(tx, ty), 0);
  for (int i = 0; i < 3; ++i) EXPECT_PIXEL(frame, int(kRedX) + 20 * i + 8, int(kRedY) + 8, (XColor4ub{255, 0, 0, 255}), 0);
  // Translucent sprites: source x alpha + destination x (1 - alpha).
  const float a = kSpriteAlpha / 255.0f;
  auto blend = [a](uint8_t s, uint8_t d) { return uint8_t(std::lround(s * a + d * (1 - a))); };
  const XColor4ub mixed = {blend(kSpriteColor.r, kClear.r), blend(kSpriteColor.g, kClear.g),
                           blend(kSpriteColor.b, kClear.b), 255};
  EXPECT_PIXEL(frame, int(kSpriteX[0]), int(kSpriteY), mixed, 2);
  EXPECT_PIXEL(frame, int(kSpriteX[1]), int(kSpriteY), kClear, 0);  // the disabled sprite
  // The turned sprite reaches its corners' diagonal: 12 x 1.41 along x.
  EXPECT_PIXEL(frame, int(kSpriteX[2] + 15), int(kSpriteY), mixed, 2);
  EXPECT_PIXEL(frame, int(kSpriteX[2] + 10), int(kSpriteY + 10), kClear, 0);
  for (int i = 0; i < 4; ++i) EXPECT_PIXEL(frame, int(kGlyphX[i]), int(kGlyphY), kPage[i % 2], 0);
  // Screen text: cells 0 and 2 inked, the space empty; rows counted from the top.
  const int textRow = kHeight - int(kTextY) - kTextSize / 2;
  EXPECT_PIXEL(frame, int(kTextX) + 4, textRow, (XColor4ub{255, 255, 255, 255}), 0);
  EXPECT_PIXEL(frame, int(kTextX) + 12, textRow, kClear, 0);
  EXPECT_PIXEL(frame, int(kTextX) + 20, textRow, (XColor4ub{255, 255, 255, 255}), 0);
}

// The frame against the expected picture: every channel within 2 except at most 0.5% of the
// pixels. On failure the frame and a difference picture go into the build folder.
void CompareWithReference(const Picture& frame) {
  const std::string name = "XSOglReferenceFrame.png";
  Picture expected;
  std::string error;
  const bool read = ReadPng(std::string(XSOGL_TEST_DATA) + "/" + name, expected, error);
  uint32_t off = 0;
  Picture diff = frame;
  if (read && expected.width == frame.width && expected.height == frame.height) {
    for (size_t i = 0; i < frame.rgb.size(); i += 3) {
      int worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(frame.rgb[i + k] - expected.rgb[i + k]));
      off += worst > 2;
      for (int k = 0; k < 3; ++k) diff.rgb[i + k] = static_cast<uint8_t>(std::min(255, worst * 8));
    }
  }
  const uint32_t allowed = kWidth * kHeight / 200;
  if (!read || expected.width != frame.width || expected.height != frame.height || off > allowed) {
    const std::string out = std::string(XSOGL_TEST_OUTPUT) + "/";
    WritePng(out + name, frame);
    WritePng(out + "XSOglReferenceFrameDifference.png", diff);
    ADD_FAILURE() << (read ? "" : error + "; ") << off << " pixels differ (at most " << allowed
                  << " may); the frame is in " << out;
  }
}

TEST(XSOglLlvmpipe, TheReferenceSceneDrawsAsExpected) {
  VunksTest::OffscreenGl gl;
  ASSERT_TRUE(gl.Open(kWidth, kHeight)) << gl.Error();
  {
    // The renderer's context: what the platform asks of it.
    const char* renderer = reinterpret_cast<const char*>(Xgl().GetString(GL_RENDERER));
    EXPECT_NE(std::string(renderer ? renderer : "").find("llvmpipe"), std::string::npos) << renderer;
    EXPECT_EQ(XglGetUnitCount(), 8u);
  }
  // The count is the process's: earlier cases may have made errors on purpose.
  const uint32_t errorsBefore = XglErrorCount();
  Scene scene;
  Renderer r(gl, scene);
  r.Frame();
  const Picture first = r.Read();
  EXPECT_EQ(Xgl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(XglErrorCount(), errorsBefore);
  CheckProbes(first);
  CompareWithReference(first);

  VunksTest::CountAllocations(true);
  r.Frame();
  VunksTest::CountAllocations(false);
  EXPECT_EQ(VunksTest::AllocationCount(), 0u) << "the second frame allocates nothing";
  const Picture second = r.Read();
  EXPECT_EQ(second.rgb, first.rgb);
  EXPECT_EQ(Xgl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
  r.draw->SetContext(nullptr);
}

}  // namespace
