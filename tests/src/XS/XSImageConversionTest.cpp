// Format conversion: each row of the table against pixels and tiles worked out by hand, the
// same-format and missing-row cases, and the rows that refuse.
#include <gtest/gtest.h>

#include <vector>

#include "XS/XImage.h"
#include "XS/XImageConversion.h"
#include "XSImageSupport.h"

using namespace XSTest;

namespace {

// Two pixels of each source kind, and what they become.
const Bytes kRgb = {0xF8, 0x84, 0x0C, 0x10, 0x20, 0x30};
const Bytes kArgb = {0xF8, 0x84, 0x0C, 0x80, 0x10, 0x20, 0x30, 0xE0};
// A1R5G5B5 words 0x861F (red 31, green 16, blue 1, alpha) and 0x061F (the same, no alpha).
const Bytes k1555 = {0x1F, 0x86, 0x1F, 0x06};
// R5G6B5 word 0x1C3F: red 31, green 33, blue 3.
const Bytes k565 = {0x3F, 0x1C};

// What a conversion writes: a level of n bytes with these bytes at these positions. The other
// bytes (texels of edge tiles outside the picture) stay as the layout left them: 0 in a new
// image, the old leading bytes in an image converted in place.
struct Written {
  size_t size;
  std::vector<std::pair<size_t, uint8_t>> bytes;
  Bytes Over(Bytes base) const {
    base.resize(size, 0);
    for (const auto& [at, v] : bytes) base[at] = v;
    return base;
  }
};
Written Tile(size_t n, std::initializer_list<std::pair<size_t, uint8_t>> set) { return {n, set}; }
Written Linear(const Bytes& all) {
  Written w{all.size(), {}};
  for (size_t i = 0; i < all.size(); ++i) w.bytes.emplace_back(i, all[i]);
  return w;
}

}  // namespace

TEST(XSImageConversion, EachRowConvertsPixelsAndTilesAsWorkedOutByHand) {
  struct Case {
    const char* what;
    ImageFormat from, to;
    uint16_t w, h;
    Bytes source;
    Written expected;
  } cases[] = {
      {"0: drop the alpha", kImageFormat_A8R8G8B8, kImageFormat_R8G8B8, 2, 1, kArgb, Linear(kRgb)},
      {"1: an opaque alpha", kImageFormat_R8G8B8, kImageFormat_A8R8G8B8, 2, 1, kRgb,
       Linear({0xF8, 0x84, 0x0C, 0xFF, 0x10, 0x20, 0x30, 0xFF})},
      {"2: five bits a channel, alpha bit 7 to bit 15", kImageFormat_A8R8G8B8, kImageFormat_A1R5G5B5, 2, 1,
       kArgb, Linear({0x1F, 0x86, 0x82, 0x98})},
      {"3: back to eight bits", kImageFormat_A1R5G5B5, kImageFormat_A8R8G8B8, 2, 1, k1555,
       Linear({0xF8, 0x80, 0x08, 0xFF, 0xF8, 0x80, 0x08, 0x00})},
      {"4: always opaque", kImageFormat_R8G8B8, kImageFormat_A1R5G5B5, 2, 1, kRgb,
       Linear({0x1F, 0x86, 0x82, 0x98})},
      {"5: without the alpha", kImageFormat_A1R5G5B5, kImageFormat_R8G8B8, 2, 1, k1555,
       Linear({0xF8, 0x80, 0x08, 0xF8, 0x80, 0x08})},
      // One 4x4 tile: (alpha, red) pairs of texels 0 and 1, then (green, blue) pairs.
      {"6: RGBA8 tiles", kImageFormat_R8G8B8, kImageFormat_NgcRGBA8, 2, 1, kRgb,
       Tile(64,
            {{0, 0xFF}, {1, 0xF8}, {2, 0xFF}, {3, 0x10}, {32, 0x84}, {33, 0x0C}, {34, 0x20}, {35, 0x30}})},
      {"7: RGBA8 tiles with alpha", kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8, 2, 1, kArgb,
       Tile(64,
            {{0, 0x80}, {1, 0xF8}, {2, 0xE0}, {3, 0x10}, {32, 0x84}, {33, 0x0C}, {34, 0x20}, {35, 0x30}})},
      // Alpha 0x80: 0-3-4-4-4 word 0x4F80; alpha 0xE0: 1-5-5-5 word 0x8886; big-endian.
      {"8: RGB5A3", kImageFormat_A8R8G8B8, kImageFormat_NgcRGB5A3, 2, 1, kArgb,
       Tile(32, {{0, 0x4F}, {1, 0x80}, {2, 0x88}, {3, 0x86}})},
      // Red moves to the high field: 0xFE01; without alpha 0-3-4-4-4 of the top bits: 0x0F80.
      {"9: RGB5A3 from 1-5-5-5", kImageFormat_A1R5G5B5, kImageFormat_NgcRGB5A3, 2, 1, k1555,
       Tile(32, {{0, 0xFE}, {1, 0x01}, {2, 0x0F}, {3, 0x80}})},
      {"10: the 5-bit fields exchanged", kImageFormat_R5G6B5, kImageFormat_NgcR5G6B5, 1, 1, k565,
       Tile(32, {{0, 0xFC}, {1, 0x23}})},
      {"11: R5G6B5 tiles", kImageFormat_A8R8G8B8, kImageFormat_NgcR5G6B5, 2, 1, kArgb,
       Tile(32, {{0, 0xFC}, {1, 0x21}, {2, 0x11}, {3, 0x06}})},
      {"12: R5G6B5 tiles from three bytes", kImageFormat_R8G8B8, kImageFormat_NgcR5G6B5, 2, 1, kRgb,
       Tile(32, {{0, 0xFC}, {1, 0x21}, {2, 0x11}, {3, 0x06}})},
      // 8x4 tiles of indices: texel (x, y) at y * 8 + x.
      {"15: CI8 tiles",
       kImageFormat_P8,
       kImageFormat_NgcCI8,
       2,
       2,
       {1, 2, 3, 4},
       Tile(32, {{0, 1}, {1, 2}, {8, 3}, {9, 4}})},
      // Indices 10 30 / 50 14: differences to the right and below, wrapping, as (a - b) / 4 + 128.
      {"16: the offset map",
       kImageFormat_P8,
       kImageFormat_NgcIndirect,
       2,
       2,
       {10, 30, 50, 14},
       Tile(32, {{0, 123}, {1, 118}, {2, 133}, {3, 132}, {8, 127}, {9, 138}, {10, 128}, {11, 124}})},
      // A single row has no row above for its last pixel: 128.
      {"16: one row",
       kImageFormat_P8,
       kImageFormat_NgcIndirect,
       2,
       1,
       {10, 30},
       Tile(32, {{0, 127}, {1, 128}, {2, 128}, {3, 128}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool inPlace : {true, false}) {
      SCOPED_TRACE(inPlace ? "in place" : "into another image");
      ZelPtr<XImage> source = MakeImage(c.from, c.w, c.h, 1, c.source);
      source->SetName(XString("kept"));
      ZelPtr<XImage> target = inPlace ? source : Make<XImage>();
      ASSERT_EQ(source->ConvertFormat(c.to, inPlace ? nullptr : target.Get()), ZEL_OK);
      EXPECT_EQ(target->GetFormat(), c.to);
      EXPECT_EQ(target->GetWidth(), c.w);
      EXPECT_EQ(target->GetHeight(), c.h);
      EXPECT_TRUE(target->CheckLayout());
      EXPECT_EQ(DataOf(target), c.expected.Over(inPlace ? c.source : Bytes()));
      EXPECT_EQ(source->GetName(), XString("kept"));
      if (!inPlace) {
        EXPECT_EQ(source->GetFormat(), c.from);
        EXPECT_EQ(DataOf(source), c.source);
      }
    }
  }
}

TEST(XSImageConversion, EdgeTilesTakeTheirFullSizeAndEveryLevelIsConverted) {
  // 5x3: 2 x 1 tiles, 128 bytes; the texels outside the picture stay as allocated.
  Bytes pixels(5 * 3 * 3);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i + 1);
  ZelPtr<XImage> image = MakeImage(kImageFormat_R8G8B8, 5, 3, 1, pixels);
  ZelPtr<XImage> tiled = Make<XImage>();
  ASSERT_EQ(image->ConvertFormat(kImageFormat_NgcRGBA8, tiled), ZEL_OK);
  const Bytes out = DataOf(tiled);
  ASSERT_EQ(out.size(), 128u);
  // Texel (4, 2) is texel (0, 2) of the second tile: index 8, at bytes 64 + 16 and 64 + 48.
  const size_t src = (2 * 5 + 4) * 3;
  EXPECT_EQ(out[64 + 16], 255);
  EXPECT_EQ(out[64 + 17], pixels[src]);
  EXPECT_EQ(out[64 + 48], pixels[src + 1]);
  EXPECT_EQ(out[64 + 49], pixels[src + 2]);
  // Texel (1, 0) of the second tile (x = 5) lies outside: untouched.
  EXPECT_EQ(out[64 + 2], 0);
  EXPECT_EQ(out[64 + 3], 0);
  EXPECT_EQ(out[64 + 32 + 2], 0);
  // Row 3 of every tile lies outside too.
  for (size_t k = 12; k < 16; ++k) EXPECT_EQ(out[2 * k], 0) << k;

  // Two levels: the second is converted at its own offset.
  ZelPtr<XImage> chain = MakeImage(kImageFormat_A8R8G8B8, 2, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  ASSERT_EQ(chain->ConvertFormat(kImageFormat_R8G8B8), ZEL_OK);
  EXPECT_EQ(OffsetsOf(chain), (std::vector<uint32_t>{0, 6}));
  EXPECT_EQ(DataOf(chain), (Bytes{1, 2, 3, 5, 6, 7, 9, 10, 11}));
}

TEST(XSImageConversion, TheSameFormatCopiesAndMissingOrRefusedRowsChangeNothing) {
  ZelPtr<XImage> rgb = MakeImage(kImageFormat_R8G8B8, 2, 1, 1, kRgb);
  ZelArray* before = rgb->m_Data.GetArray();
  EXPECT_EQ(rgb->ConvertFormat(kImageFormat_R8G8B8), ZEL_OK);
  EXPECT_EQ(rgb->m_Data.GetArray(), before) << "in place: nothing done";
  ZelPtr<XImage> copy = Make<XImage>();
  EXPECT_EQ(rgb->ConvertFormat(kImageFormat_R8G8B8, copy), ZEL_OK);
  EXPECT_EQ(DataOf(copy), kRgb);
  EXPECT_EQ(copy->GetWidth(), 2u);

  struct Case {
    const char* what;
    ImageFormat from, to;
  } refused[] = {
      {"A8 to R8G8B8: no row", kImageFormat_A8, kImageFormat_R8G8B8},
      {"13: DXT1 to CMPR", kImageFormat_DXT1, kImageFormat_NgcCMPR},
      {"14: P8 to CI12A4", kImageFormat_P8, kImageFormat_NgcCI12A4},
      {"17: P4 to CI12A4", kImageFormat_P4, kImageFormat_NgcCI12A4},
      {"18: P4 to CI8", kImageFormat_P4, kImageFormat_NgcCI8},
      {"19: P4 to CI4", kImageFormat_P4, kImageFormat_NgcCI4},
      {"20: P8 to P2P8", kImageFormat_P8, kImageFormat_P2P8},
      {"to the count of formats", kImageFormat_R8G8B8, kImageFormat_Count},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    ZelPtr<XImage> source = MakeImage(c.from, 4, 4, 1, Bytes(64, 7));
    const Bytes data = DataOf(source);
    ZelPtr<XImage> target = MakeImage(kImageFormat_A8, 1, 1, 1, {42});
    EXPECT_EQ(source->ConvertFormat(c.to, target), ZEL_E_NOTIMPL);
    EXPECT_EQ(target->GetFormat(), kImageFormat_A8);
    EXPECT_EQ(DataOf(target), Bytes{42});
    EXPECT_EQ(source->ConvertFormat(c.to), ZEL_E_NOTIMPL);
    EXPECT_EQ(source->GetFormat(), c.from);
    EXPECT_EQ(DataOf(source), data);
  }
  // No levels, and arrays that disagree with the image.
  ZelPtr<XImage> empty = MakeImage(kImageFormat_R8G8B8, 2, 2, 0);
  EXPECT_EQ(empty->ConvertFormat(kImageFormat_A8R8G8B8), ZEL_E_NOTIMPL);
  ZelPtr<XImage> bad = MakeImage(kImageFormat_R8G8B8, 2, 2);
  bad->SetWidth(40);
  EXPECT_EQ(bad->ConvertFormat(kImageFormat_A8R8G8B8), ZEL_E_FAIL);
  EXPECT_EQ(bad->GetFormat(), kImageFormat_R8G8B8);
  // The table itself: 21 rows in search order.
  EXPECT_EQ(ImageConversionTable[0].from, kImageFormat_A8R8G8B8);
  EXPECT_EQ(ImageConversionTable[20].to, kImageFormat_P2P8);
  EXPECT_EQ(FindImageConversion(kImageFormat_P8, kImageFormat_NgcCI8), &ImageConversionTable[15]);
}
