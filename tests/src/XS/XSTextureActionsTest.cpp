// The mip-map and customise-textures actions over a shape whose shader samples an image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XS/XCalculateMipMapsAction.h"
#include "XS/XCustomizeTexturesAction.h"
#include "XS/XImage.h"
#include "XS/XPalette.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureMap.h"
#include "XSActionSupport.h"
#include "XSImageSupport.h"

using namespace XSTest;

namespace {

// A shape whose simple shader's first stage maps the image.
struct Textured {
  // Root of the graph the actions are applied to; the shader is reached through it.
  ZelPtr<XShape> shape;
  // Kept beside the shape so that a test can read the filters and anisotropy an action leaves on
  // the stage.
  ZelPtr<XTextureMap> map;
};
// Links shape, shader, first stage and image, the path by which an action applied to the shape
// reaches the image. The stage is appended through the field's offset in the shader. The caller
// keeps its own pointer to the image and checks the result there.
Textured TexturedShape(XImage* image) {
  Textured t{Make<XShape>(), Make<XTextureMap>()};
  t.map->SetTexture(image);
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelAppendMFCtr(shader, XSFieldOffset(shader.Get(), &shader->m_TextureStages), t.map);
  t.shape->SetShader(shader);
  return t;
}

// Repeatable bytes that differ from row to row. 29 is odd, so i * 29 runs through all 256 values
// before repeating; i >> 9 adds 1 for each further 512 bytes. Without that term the 1024-byte rows
// of a 256-pixel, 4-byte image would all be equal, and a filter reading the wrong row would pass.
// With it, row 0 starts with 0 and row 1 with 2.
Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 29 + (i >> 9)) & 0xFF);
  return b;
}

}  // namespace

TEST(XSMipMaps, EveryLevelDownTo1x1AndEachExactHalvingIsTheBoxOfTheLevelAbove) {
  // Opaque pixels, so that every channel is averaged.
  Bytes pixels = Pattern(256 * 200 * 4);
  // Byte 3 of each pixel is its alpha.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  ZelPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 256, 200, 1, pixels);
  Textured t = TexturedShape(image);
  auto action = MakeAction<XCalculateMipMapsAction>();
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  ASSERT_EQ(image->GetMipLevels(), 9u);
  EXPECT_TRUE(image->CheckLayout());
  EXPECT_EQ(image->m_Strides[8], 4u) << "the last level is 1x1";
  EXPECT_EQ(LevelOf(image, 0), pixels) << "level 0 keeps its pixels";
  // w and h are the size of level k - 1. exactLevels counts the levels really compared, so that
  // the loop can't pass by skipping them all.
  uint32_t w = 256, h = 200, exactLevels = 0;
  for (uint32_t k = 1; k < 9; ++k) {
    const uint32_t nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
    // True only if both sides of the level above are even. A side of 1 fails too, since the next
    // side is held at 1: 2x1 to 1x1 gives h = 1 against 2 * nh = 2.
    if (w == 2 * nw && h == 2 * nh) {
      ++exactLevels;
      const Bytes above = LevelOf(image, k - 1), level = LevelOf(image, k);
      bool same = true;
      for (uint32_t y = 0; y < nh; ++y)
        for (uint32_t x = 0; x < nw; ++x)
          for (uint32_t b = 0; b < 4; ++b) {
            // Byte b of pixel (sx, sy) in the level above, whose rows follow each other without
            // padding.
            auto at = [&](uint32_t sx, uint32_t sy) -> uint32_t { return above[(sy * w + sx) * 4 + b]; };
            // The sum of a 2x2 block, divided below by a shift that drops the remainder. For the
            // first byte of level 1 the four values are 0, 116, 2 and 118: the sum is 236 and the
            // result 59.
            const uint32_t sum =
                at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
            same = same && level[(y * nw + x) * 4 + b] == sum >> 2;
          }
      EXPECT_TRUE(same) << "level " << k;
    }
    // Moves on after skipped levels too, or the sizes would no longer belong to level k.
    w = nw;
    h = nh;
  }
  EXPECT_EQ(exactLevels, 5u) << "32x25, 4x3 and 2x1 do not halve exactly";

  // With the level count right and force off, nothing is touched.
  ZelArray* data = image->m_Data.GetArray();
  // The array pointer shows whether the data was replaced, the edit counter whether it was edited
  // in place; an untouched image keeps both.
  const uint16_t stamp = data->GetEditCounter();
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_EQ(image->m_Data.GetArray(), data);
  EXPECT_EQ(data->GetEditCounter(), stamp);
  action->SetForce(true);
  EXPECT_TRUE(action->GetForce());
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_NE(image->m_Data.GetArray()->GetEditCounter(), stamp) << "forced: recomputed";
}

TEST(XSMipMaps, LevelCountsAndImagesLeftAlone) {
  // The larger side decides the count: 256 halves eight times to reach 1, giving 9 levels with the
  // first, and 3 goes to 1 in one step, giving 2. An empty image has none.
  EXPECT_EQ(XCalculateMipMapsAction::LevelCount(1, 1), 1u);
  EXPECT_EQ(XCalculateMipMapsAction::LevelCount(256, 200), 9u);
  EXPECT_EQ(XCalculateMipMapsAction::LevelCount(3, 1), 2u);
  EXPECT_EQ(XCalculateMipMapsAction::LevelCount(0, 0), 0u);
  // A 4x1 A1R5G5B5 chain: 2x1 and 1x1 are no exact halvings of the rows, so they stay unwritten.
  ZelPtr<XImage> thin = MakeImage(kImageFormat_A1R5G5B5, 4, 1, 1, Bytes(8, 0x5A));
  XCalculateMipMapsAction::BuildChain(thin, false);
  // The chain still gets its full length, with zero bytes in the levels that aren't computed: 2
  // pixels of 2 bytes, then 1. The 0x5A fill of level 0 tells a zero level from a copied one.
  ASSERT_EQ(thin->GetMipLevels(), 3u);
  EXPECT_EQ(LevelOf(thin, 1), Bytes(4, 0));
  EXPECT_EQ(LevelOf(thin, 2), Bytes(2, 0));
  // Arrays that disagree with the image, and an empty image: nothing done.
  ZelPtr<XImage> bad = MakeImage(kImageFormat_A8, 8, 8);
  // The width now says 16 while the arrays were built for 8. Force is on in this call and the next
  // two, so it doesn't override these checks.
  bad->SetWidth(16);
  XCalculateMipMapsAction::BuildChain(bad, true);
  EXPECT_EQ(bad->GetMipLevels(), 1u);
  ZelPtr<XImage> empty = MakeImage(kImageFormat_A8, 0, 0);
  XCalculateMipMapsAction::BuildChain(empty, true);
  EXPECT_EQ(empty->GetMipLevels(), 1u);
  // A large image with no levels and no bytes (as an archive may give one): no chain is made.
  ZelPtr<XImage> levelless = MakeImage(kImageFormat_R8G8B8, 20000, 16000, 0);
  // The layout is valid, as there are no levels whose bytes could be missing, so the layout check
  // alone doesn't stop this image. Level 0 alone would take 20000 * 16000 * 3 = 960,000,000 bytes.
  ASSERT_TRUE(levelless->CheckLayout());
  XCalculateMipMapsAction::BuildChain(levelless, true);
  EXPECT_EQ(levelless->GetMipLevels(), 0u);
  EXPECT_EQ(levelless->m_Data.GetCount(), 0u);
}

TEST(XSCustomizeTextures, SidesRoundByTheSizeRoundingMode) {
  // Mode 2 takes the nearest power of two and sends a tie down: 48 lies midway between 32 and 64
  // and gives 32, 49 gives 64. Mode 3 rounds up and mode 1 down, and exact powers stay. Modes 0
  // and 4 give the fixed results listed, and the unknown modes 5 and -1 return the side unchanged.
  struct Case {
    int32_t mode;
    uint32_t side, expected;
  } cases[] = {
      {2, 48, 32}, {2, 49, 64}, {2, 1, 1},  {2, 0, 0},           {3, 33, 64}, {3, 32, 32}, {3, 1, 1},
      {1, 63, 32}, {1, 64, 64}, {0, 77, 0}, {4, 5, 0xFFFFFFFFu}, {5, 77, 77}, {-1, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + ": " + std::to_string(c.side));
    EXPECT_EQ(XCustomizeTexturesAction::RoundSide(c.side, c.mode), c.expected);
  }
}

TEST(XSCustomizeTextures, TheDefaultsResizeToPowersOfTwoInsideTheLimits) {
  auto action = MakeAction<XCustomizeTexturesAction>();
  EXPECT_EQ(action->GetTargetPlatform(), 10);
  EXPECT_EQ(action->GetMinWidth(), 8);
  EXPECT_EQ(action->GetMaxHeight(), 256);
  EXPECT_EQ(action->GetResizeFlags(), 2);
  EXPECT_TRUE(action->GetResizeEnabled());
  EXPECT_EQ(action->GetSizeRounding(), 2);
  EXPECT_EQ(action->GetMipMapMode(), 2);
  EXPECT_EQ(action->GetFormatMapping(kImageFormat_P4), kImageFormat_P4);
  EXPECT_EQ(action->GetMinFilterMapping(kFilterModeLinear), kFilterModeLinear);
  EXPECT_EQ(action->CustomizeReservedA(), ZEL_E_NOTIMPL);
  EXPECT_EQ(action->CustomizeReservedC(), ZEL_E_NOTIMPL);

  ZelPtr<XImage> image = MakeImage(kImageFormat_R8G8B8, 300, 5, 1, Pattern(300 * 5 * 3));
  Textured t = TexturedShape(image);
  EXPECT_EQ(action->GetMipMapAction(), nullptr);
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_EQ(image->GetWidth(), 256u);
  // The lower limit shows here: the power of two nearest to 5 is 4, which is below 8. The width
  // goes from 300 to 256, both the nearest power and the upper limit.
  EXPECT_EQ(image->GetHeight(), 8u);
  EXPECT_TRUE(image->CheckLayout());
  EXPECT_NE(action->GetMipMapAction(), nullptr) << "made on the first run";
  EXPECT_EQ(image->GetMipLevels(), 1u) << "mip levels only when asked for";

  // Square, and mip levels from the action it made.
  action->SetResizeFlags(3);
  action->SetGenerateMipMaps(true);
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_EQ(image->GetWidth(), 256u);
  EXPECT_EQ(image->GetHeight(), 256u);
  EXPECT_EQ(image->GetMipLevels(), 9u);
  // Without a mip-map mode no action is made.
  auto plain = MakeAction<XCustomizeTexturesAction>();
  plain->SetMipMapMode(0);
  ASSERT_EQ(ApplyTo(plain, t.shape), ZEL_OK);
  EXPECT_EQ(plain->GetMipMapAction(), nullptr);
}

TEST(XSCustomizeTextures, SupportedFormatsMapEachFormatToItsFirstSupportedFallback) {
  auto action = MakeAction<XCustomizeTexturesAction>();
  const int32_t supported[] = {kImageFormat_A8R8G8B8, kImageFormat_R8G8B8};
  ASSERT_EQ(action->SetSupportedFormats(supported, 2), ZEL_OK);
  // kImageFormat_Count as the result means that the format has no supported fallback. Supported
  // formats map to themselves. X8R8G8B8 goes to R8G8B8 although A8R8G8B8 is listed first, and
  // R5G6B5 finds nothing although R8G8B8 is supported.
  struct Case {
    ImageFormat format;
    int32_t mapped;
  } cases[] = {
      {kImageFormat_R8G8B8, kImageFormat_R8G8B8},   {kImageFormat_A8R8G8B8, kImageFormat_A8R8G8B8},
      {kImageFormat_X8R8G8B8, kImageFormat_R8G8B8}, {kImageFormat_A1R5G5B5, kImageFormat_A8R8G8B8},
      {kImageFormat_R5G6B5, kImageFormat_Count},    {kImageFormat_X1R5G5B5, kImageFormat_Count},
      {kImageFormat_P8, kImageFormat_A8R8G8B8},     {kImageFormat_DXT1, kImageFormat_Count},
      {kImageFormat_DXT3, kImageFormat_Count},      {kImageFormat_A8, kImageFormat_Count},
      {kImageFormat_DXT5, kImageFormat_DXT5},  // not in the table: kept
  };
  for (const Case& c : cases) EXPECT_EQ(action->GetFormatMapping(c.format), c.mapped) << c.format;
  // An index out of range is refused when setting; reading one gives the same value as a format
  // with no fallback.
  EXPECT_EQ(action->SetFormatMapping(40, 0), ZEL_E_INVALIDARG);
  EXPECT_EQ(action->GetFormatMapping(-1), kImageFormat_Count);

  // Converting through the mapping.
  action->SetConvertFormats(true);
  // Resizing is on by default; switching it off leaves the conversion as the step under test.
  action->SetResizeEnabled(false);
  ZelPtr<XImage> image = MakeImage(kImageFormat_A1R5G5B5, 8, 8, 1, Bytes(128, 0xFF));
  Textured t = TexturedShape(image);
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
  // Byte 3 is the first pixel's alpha: the single alpha bit of A1R5G5B5, set by the 0xFF fill,
  // widens to 255.
  EXPECT_EQ(LevelOf(image, 0)[3], 255);
}

TEST(XSCustomizeTextures, StagesAndImagesAreConditionedForTheTarget) {
  auto action = MakeAction<XCustomizeTexturesAction>();
  action->SetResizeEnabled(false);
  action->SetRemapFilters(true);
  // Only the magnification and mip tables are changed. The minification table keeps its default,
  // which maps linear to itself, so that filter must come out linear.
  action->SetMagFilterMapping(kFilterModeLinear, kFilterModeNearest);
  action->SetMipFilterMapping(kFilterModeNone, kFilterModeLinear);
  action->SetOverrideAnisotropy(true);
  action->SetMaxAnisotropy(8.0f);
  action->SetColorKeyEnabled(true);
  const XColor4f key{0.0f, 1.0f, 0.0f, 0.0f};
  action->SetColorKey(&key);
  EXPECT_EQ(action->GetColorKey()->g, 1.0f);
  action->SetTargetPlatform(3);
  // 2x1 R8G8B8 with a green pixel: keyed to A8R8G8B8, then the platform halves the alphas.
  ZelPtr<XImage> image = MakeImage(kImageFormat_R8G8B8, 2, 1, 1, {0, 255, 0, 9, 9, 9});
  Textured t = TexturedShape(image);
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_EQ(t.map->GetMagFilter(), kFilterModeNearest);
  EXPECT_EQ(t.map->GetMinFilter(), kFilterModeLinear);
  EXPECT_EQ(t.map->GetMipFilter(), kFilterModeLinear);
  EXPECT_EQ(t.map->GetMaxAnisotropy(), 8.0f);
  EXPECT_EQ(image->GetFormat(), kImageFormat_A8R8G8B8);
  // The green pixel matches the key and becomes 0, 0, 0 with alpha 0. The other one gets alpha 255
  // with the new format, and halving rounds that up to 128.
  EXPECT_EQ(DataOf(image), (Bytes{0, 0, 0, 0, 9, 9, 9, 128}));
  EXPECT_TRUE(image->GetFlags() & XCustomizeTexturesAction::kFlagHalfAlpha);
  // Once only.
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_EQ(DataOf(image)[7], 128);
}

TEST(XSCustomizeTextures, PlatformLayoutsOfIndexedImages) {
  // Platform 3: each of the 32 entries to its place with bits 3 and 4 exchanged, red and blue
  // exchanged and alpha halved; a 16-entry palette keeps the entries whose place lies past it.
  for (uint32_t entries : {32u, 16u}) {
    SCOPED_TRACE(entries);
    ZelPtr<XImage> image = MakeImage(kImageFormat_P8, 2, 2, 1, {0, 1, 2, 3});
    ZelPtr<XPalette> palette = Make<XPalette>();
    uint8_t* p = palette->m_Data.Edit(entries * 4);
    for (uint32_t i = 0; i < entries; ++i) {
      // Red carries the entry's own number, so each entry can be recognised after the move; the
      // constant 100 and 200 tell green and blue apart.
      p[4 * i] = static_cast<uint8_t>(i);
      p[4 * i + 1] = 100;
      p[4 * i + 2] = 200;
      p[4 * i + 3] = 255;
    }
    image->SetPalette(palette);
    auto action = MakeAction<XCustomizeTexturesAction>();
    action->SetResizeEnabled(false);
    action->SetTargetPlatform(3);
    ASSERT_EQ(ApplyTo(action, TexturedShape(image).shape), ZEL_OK);
    const uint8_t* out = palette->m_Data.GetData();
    // The entry number is read from byte 2, because red and blue have changed places. Index 8 is
    // binary 01000 and becomes 10000, which is 16, and the reverse. With 16 entries, place 16
    // doesn't exist and entry 8 stays put.
    if (entries == 32) {
      EXPECT_EQ(out[4 * 16 + 2], 8) << "entry 8 lands at 16";
      EXPECT_EQ(out[4 * 8 + 2], 16) << "entry 16 lands at 8";
    } else {
      EXPECT_EQ(out[4 * 8 + 2], 8) << "entry 8 has no place 16 to go to";
    }
    // Entry 1 has neither bit 3 nor bit 4 set, so it keeps its place in both palettes and shows
    // the colour exchange and the halved alpha alone.
    EXPECT_EQ(out[4 * 1], 200);
    EXPECT_EQ(out[4 * 1 + 2], 1);
    EXPECT_EQ(out[4 * 1 + 3], 128);
  }

  // Platform 8 with its option: red and blue of the palette exchanged, pixels in 16x8 tiles.
  Bytes indices(32 * 8);
  // 32 * 8 is 256, so every pixel has a value of its own and any misplaced one shows.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i);
  ZelPtr<XImage> image = MakeImage(kImageFormat_P8, 32, 8, 1, indices);
  ZelPtr<XPalette> palette = Make<XPalette>();
  uint8_t* p = palette->m_Data.Edit(4);
  p[0] = 1;
  p[1] = 2;
  p[2] = 3;
  p[3] = 4;
  image->SetPalette(palette);
  auto action = MakeAction<XCustomizeTexturesAction>();
  action->SetResizeEnabled(false);
  action->SetTargetPlatform(8);
  action->SetPlatformOption(true);
  Textured t = TexturedShape(image);
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  // Alpha stays 4: this platform exchanges red and blue but, unlike platform 3, doesn't halve
  // alpha.
  EXPECT_EQ(Bytes(palette->m_Data.GetData(), palette->m_Data.GetData() + 4), (Bytes{3, 2, 1, 4}));
  // The image makes two tiles of 16 * 8 = 128 bytes, stored one after the other. Row 2 of tile 1
  // starts at byte 128 + 32 = 160 and must hold 80, the value of pixel (16, 2).
  const Bytes tiled = DataOf(image);
  // Tile 1, row 2 holds pixels (16..31, 2).
  for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(tiled[128 + 2 * 16 + x], indices[2 * 32 + 16 + x]);
  EXPECT_TRUE(image->GetFlags() & XCustomizeTexturesAction::kFlagTiled);
  EXPECT_TRUE(image->GetFlags() & XCustomizeTexturesAction::kFlagPaletteSwapped);
  // Tiling isn't its own inverse, so a second pass over tiled pixels would scramble them; the flag
  // set by the first run prevents it.
  ASSERT_EQ(ApplyTo(action, t.shape), ZEL_OK);
  EXPECT_EQ(DataOf(image), tiled) << "tiled once";
}
