// Images: the level layout of the formats and its check, alpha classes, resizing by box sums
// and by the filtered zoom, the filters themselves, and colour keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "XS/XImage.h"
#include "XS/XImageScale.h"
#include "XS/XPalette.h"
#include "XSImageSupport.h"

using namespace XSTest;

namespace {

using U32s = std::vector<uint32_t>;

// Four-byte pixels from alpha values: colour bytes i, 2i, 3i.
Bytes Argb(const Bytes& alphas) {
  Bytes out;
  for (size_t i = 0; i < alphas.size(); ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    out.insert(out.end(), {v, static_cast<uint8_t>(2 * v), static_cast<uint8_t>(3 * v), alphas[i]});
  }
  return out;
}

ZelPtr<XPalette> PaletteOf(PaletteFormat format, const Bytes& entries) {
  ZelPtr<XPalette> p = Make<XPalette>();
  p->SetFormat(format);
  p->m_Data.Edit(static_cast<uint32_t>(entries.size()));
  uint8_t* out = p->m_Data.Edit(static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) out[i] = entries[i];
  return p;
}

}  // namespace

TEST(XSImage, LevelsAreLaidOutBackToBackByTheFormatTable) {
  struct Case {
    const char* what;
    ImageFormat format;
    uint16_t w, h, levels;
    U32s strides, offsets;
    uint32_t bytes;
  } cases[] = {
      {"1x1 R8G8B8", kImageFormat_R8G8B8, 1, 1, 1, {3}, {0}, 3},
      {"8x8 A8R8G8B8, 4 levels", kImageFormat_A8R8G8B8, 8, 8, 4, {32, 16, 8, 4}, {0, 256, 320, 336}, 340},
      {"6x6 DXT1, 2 levels: one row per level", kImageFormat_DXT1, 6, 6, 2, {32, 8}, {0, 32}, 40},
      {"DXT5 of 5x1: two blocks of 16", kImageFormat_DXT5, 5, 1, 1, {32}, {0}, 32},
      {"PVRTC 4bpp 4x4: 8x8 at least", kImageFormat_PVRCT_V1_RGBA_4bpp, 4, 4, 1, {32}, {0}, 32},
      {"PVRTC 2bpp 8x8: 16x8 at least", kImageFormat_PVRCT_V1_RGB_2bpp, 8, 8, 1, {32}, {0}, 32},
      {"P4 of width 5: rows of 2 bytes", kImageFormat_P4, 5, 2, 1, {2}, {0}, 4},
      {"A8 3x1, levels down to 1x1 and past it", kImageFormat_A8, 3, 1, 3, {3, 1, 1}, {0, 3, 4}, 5},
      {"NgcRGBA8 5x3: whole 4x4 tiles", kImageFormat_NgcRGBA8, 5, 3, 1, {32}, {0}, 128},
      {"NgcCI8 9x1: 8x4 tiles", kImageFormat_NgcCI8, 9, 1, 1, {16}, {0}, 64},
      {"NgcI4 3x3: 8x8 tiles", kImageFormat_NgcI4, 3, 3, 1, {4}, {0}, 32},
      {"A4R4G4B4 2x2", kImageFormat_A4R4G4B4, 2, 2, 1, {4}, {0}, 8},
      {"no levels", kImageFormat_R8G8B8, 4, 4, 0, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<XImage> image = MakeImage(c.format, c.w, c.h, c.levels);
    EXPECT_EQ(StridesOf(image), c.strides);
    EXPECT_EQ(OffsetsOf(image), c.offsets);
    EXPECT_EQ(image->m_Data.GetCount(), c.bytes);
    EXPECT_TRUE(image->CheckLayout());
  }
}

TEST(XSImage, FormatsWithoutALayoutAreLeftAsTheyAre) {
  for (uint32_t format :
       {uint32_t{kImageFormat_NgcCMPR}, uint32_t{kImageFormat_Linear}, uint32_t{35}, uint32_t{99}}) {
    SCOPED_TRACE(format);
    ZelPtr<XImage> image = MakeImage(kImageFormat_A8, 2, 2, 1, {1, 2, 3, 4});
    image->SetFormat(static_cast<ImageFormat>(format));
    image->SetWidth(8);
    EXPECT_EQ(image->AllocateMipLevels(), ZEL_E_NOTIMPL);
    EXPECT_EQ(StridesOf(image), U32s{2});
    EXPECT_EQ(DataOf(image), (Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(image->CheckLayout()) << "nothing to agree with";
  }
}

TEST(XSImage, TheLayoutCheckRefusesArraysThatDisagreeWithTheImage) {
  struct Case {
    const char* what;
    void (*damage)(XImage*);
  } cases[] = {
      {"an offset past Data", [](XImage* i) { i->m_Offsets.Edit(2)[1] = 1000; }},
      {"a stride too small", [](XImage* i) { i->m_Strides.Edit(2)[0] = 4; }},
      {"one byte of data short", [](XImage* i) { i->m_Data.Edit(i->m_Data.GetCount() - 1); }},
      {"one level missing from the arrays", [](XImage* i) { i->m_Strides.Edit(1); }},
      {"a level count the arrays do not have", [](XImage* i) { i->SetMipLevels(3); }},
      {"a width the arrays were not made for", [](XImage* i) { i->SetWidth(5); }},
      {"a format the arrays were not made for", [](XImage* i) { i->SetFormat(kImageFormat_R8G8B8); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 4, 4, 2);
    ASSERT_TRUE(image->CheckLayout());
    c.damage(image);
    EXPECT_FALSE(image->CheckLayout());
  }
}

TEST(XSImage, ReLayingKeepsTheBytesAndZeroesWhatIsNew) {
  ZelPtr<XImage> image = MakeImage(kImageFormat_A8, 2, 2, 1, {9, 8, 7, 6});
  image->SetMipLevels(2);
  ASSERT_EQ(image->AllocateMipLevels(), ZEL_OK);
  EXPECT_EQ(DataOf(image), (Bytes{9, 8, 7, 6, 0}));
  // A chain no array can hold changes nothing.
  image->SetWidth(0xFFFF);
  image->SetHeight(0xFFFF);
  image->SetFormat(kImageFormat_DXT3);
  image->SetMipLevels(1);
  EXPECT_EQ(image->AllocateMipLevels(), ZEL_E_FAIL);
  EXPECT_EQ(DataOf(image), (Bytes{9, 8, 7, 6, 0}));
}

TEST(XSImage, TheAlphaModeFollowsTheFormatAndThePixels) {
  struct Case {
    const char* what;
    ImageFormat format;
    Bytes data;
    uint32_t mode;
  } cases[] = {
      {"A8R8G8B8, every alpha 255", kImageFormat_A8R8G8B8, Argb({255, 255, 255, 255}), 0},
      {"A8R8G8B8, one alpha 128", kImageFormat_A8R8G8B8, Argb({255, 0, 128, 255}), 1},
      {"A8R8G8B8, only 0 and 255", kImageFormat_A8R8G8B8, Argb({255, 0, 0, 255}), 2},
      {"A1R5G5B5 is cut-out", kImageFormat_A1R5G5B5, {}, 2},
      {"A8 is translucent", kImageFormat_A8, {}, 1},
      {"DXT1 is opaque", kImageFormat_DXT1, {}, 0},
      {"DXT5 is translucent", kImageFormat_DXT5, {}, 1},
      {"A4R4G4B4 is translucent", kImageFormat_A4R4G4B4, {}, 1},
      {"X8R8G8B8 is opaque whatever its fourth bytes", kImageFormat_X8R8G8B8, Argb({0, 5, 0, 5}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<XImage> image = MakeImage(c.format, 2, 2, 1, c.data);
    image->SetFlags(0xFFF9);  // every other bit must stay
    image->UpdateAlphaMode();
    EXPECT_EQ(image->GetAlphaMode(), c.mode);
    EXPECT_EQ(image->GetFlags() & ~XImage::kAlphaModeMask, 0xFFF9 & ~XImage::kAlphaModeMask);
  }
  // Formats whose class is not settled keep their mode bits.
  ZelPtr<XImage> tiled = MakeImage(kImageFormat_NgcRGBA8, 4, 4);
  tiled->SetAlphaMode(1);
  tiled->UpdateAlphaMode();
  EXPECT_EQ(tiled->GetAlphaMode(), 1u);
}

TEST(XSImage, IndexedImagesTakeTheirAlphaFromThePalette) {
  // Entry 0 opaque, 1 transparent, 2 half.
  const Bytes entries = {1, 1, 1, 255, 2, 2, 2, 0, 3, 3, 3, 128};
  struct Case {
    const char* what;
    ImageFormat format;
    PaletteFormat palette;
    Bytes indices;
    uint32_t mode;
  } cases[] = {
      {"P8, opaque entries only", kImageFormat_P8, kPaletteFormat_R8G8B8A8, {0, 0, 0, 0}, 0},
      {"P8 with a transparent entry", kImageFormat_P8, kPaletteFormat_R8G8B8A8, {0, 1, 0, 0}, 2},
      {"P8 with a half entry", kImageFormat_P8, kPaletteFormat_R8G8B8A8, {2, 1, 0, 0}, 1},
      {"P8, indices past the palette are opaque",
       kImageFormat_P8,
       kPaletteFormat_R8G8B8A8,
       {0, 200, 7, 3},
       0},
      {"P8, a palette without alpha", kImageFormat_P8, kPaletteFormat_R8G8B8X8, {1, 2, 1, 2}, 0},
      // Two 4-bit indices a byte: the half entry sits in the high nibble of the second byte.
      {"P4, both nibbles scanned", kImageFormat_P4, kPaletteFormat_R8G8B8A8, {0x00, 0x20}, 1},
      {"P4, low nibble", kImageFormat_P4, kPaletteFormat_R8G8B8A8, {0x01, 0x00}, 2},
      {"P2P4", kImageFormat_P2P4, kPaletteFormat_R8G8B8A8, {0x00, 0x10}, 2},
      // 16-bit entries without alpha are opaque (their format number is not a mode).
      {"R5G6B5 palette", kImageFormat_P8, kPaletteFormat_R5G6B5, {1, 1, 1, 1}, 0},
      {"R5G5B5 palette", kImageFormat_P8, kPaletteFormat_R5G5B5, {1, 1, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<XImage> image = MakeImage(c.format, 2, 2, 1, c.indices);
    image->SetPalette(PaletteOf(c.palette, entries));
    image->SetFlags(0x0010);
    image->UpdateAlphaMode();
    EXPECT_EQ(image->GetAlphaMode(), c.mode);
    EXPECT_EQ(image->GetFlags() & 0x0010, 0x0010) << "the other bits stay";
  }
  // A 16-bit palette with alpha is not settled: the mode bits stay.
  ZelPtr<XImage> image = MakeImage(kImageFormat_P8, 2, 2);
  image->SetPalette(PaletteOf(kPaletteFormat_NgcRGB5A3, entries));
  image->SetAlphaMode(1);
  image->UpdateAlphaMode();
  EXPECT_EQ(image->GetFlags(), 1u << 1);
}

TEST(XSImage, HalvingIsTheBoxSumOfEach2x2BlockAndOtherSizesAreFiltered) {
  Bytes pixels(32 * 32 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 37 + i / 128 * 11) & 0xFF);
  ZelPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 32, 32, 1, pixels);
  ASSERT_EQ(image->Resize(16, 16), ZEL_OK);
  EXPECT_EQ(StridesOf(image), U32s{64});
  ASSERT_EQ(image->m_Data.GetCount(), 16u * 16 * 4);
  bool exact = true;
  for (uint32_t y = 0; y < 16 && exact; ++y)
    for (uint32_t x = 0; x < 16 && exact; ++x)
      for (uint32_t b = 0; b < 4; ++b) {
        auto at = [&](uint32_t sx, uint32_t sy) -> uint32_t { return pixels[(sy * 32 + sx) * 4 + b]; };
        const uint32_t sum =
            at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        // This image classifies as translucent, so the alphas are averaged too.
        if (image->m_Data[(y * 16 + x) * 4 + b] != sum >> 2) exact = false;
      }
  EXPECT_TRUE(exact);

  // 20x20 goes through the Lanczos3 zoom, each channel on its own.
  ZelPtr<XImage> zoomed = MakeImage(kImageFormat_A8R8G8B8, 32, 32, 1, pixels);
  ASSERT_EQ(zoomed->Resize(20, 20), ZEL_OK);
  ASSERT_EQ(zoomed->m_Data.GetCount(), 20u * 20 * 4);
  for (uint32_t b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    Bytes expected(20 * 20);
    const XImageChannel from = {32, 32, pixels.data() + b, 32 * 4, 4};
    const XImageChannel to = {20, 20, expected.data(), 20, 1};
    FilteredZoom(to, from, kZoomFilterLanczos3);
    bool same = true;
    for (uint32_t i = 0; i < 400; ++i) same = same && zoomed->m_Data[i * 4 + b] == expected[i];
    EXPECT_TRUE(same);
  }
  // A cut-out picture zoomed stays cut-out: every alpha 0 or 255, the clear half still clear.
  Bytes halves;
  for (uint32_t i = 0; i < 16; ++i)
    halves.insert(halves.end(), {200, 100, 50, static_cast<uint8_t>(i % 4 < 2 ? 0 : 255)});
  ZelPtr<XImage> cutOut = MakeImage(kImageFormat_A8R8G8B8, 4, 4, 1, halves);
  ASSERT_EQ(cutOut->Resize(3, 3), ZEL_OK);
  ASSERT_EQ(cutOut->GetAlphaMode(), 2u);
  for (uint32_t y = 0; y < 3; ++y) {
    EXPECT_EQ(cutOut->m_Data[(y * 3) * 4 + 3], 0) << "left edge, row " << y;
    EXPECT_EQ(cutOut->m_Data[(y * 3 + 2) * 4 + 3], 255) << "right edge, row " << y;
    EXPECT_TRUE(cutOut->m_Data[(y * 3 + 1) * 4 + 3] == 0 || cutOut->m_Data[(y * 3 + 1) * 4 + 3] == 255);
  }
  // An image that fails its layout check is not resized.
  ZelPtr<XImage> bad = MakeImage(kImageFormat_A8, 4, 4);
  bad->SetWidth(8);
  EXPECT_EQ(bad->Resize(2, 2), ZEL_E_FAIL);
  EXPECT_EQ(bad->GetWidth(), 8u);
}

namespace {

// The filters as the formulas give them, in single precision, for the reference below.
float Reference(uint32_t filter, float t) {
  const float a = std::fabs(t);
  const float pi = 3.14159265358979f;
  auto sinc = [pi](float x) { return x == 0.0f ? 1.0f : std::sin(pi * x) / (pi * x); };
  switch (filter) {
    case 0:
      return t > -0.5f && t <= 0.5f ? 1.0f : 0.0f;
    case 1:
      return a < 1.0f ? 1.0f - a : 0.0f;
    case 5:
      return a < 3.0f ? sinc(t) * sinc(t / 3.0f) : 0.0f;
    default:
      return 0.0f;
  }
}
float Support(uint32_t filter) { return filter == 0 ? 0.5f : filter == 1 ? 1.0f : 3.0f; }

// One pass of the zoom over a row of n values into m, straight from its description: taps
// mirrored at the edges, then clamped to the row.
std::vector<uint8_t> Pass(const std::vector<uint8_t>& row, uint32_t m, uint32_t filter) {
  const int n = static_cast<int>(row.size());
  const float scale = static_cast<float>(m) / static_cast<float>(n);
  std::vector<uint8_t> out(m);
  for (uint32_t i = 0; i < m; ++i) {
    const float centre = static_cast<float>(i) / scale;
    const float width = scale < 1.0f ? Support(filter) / scale : Support(filter);
    float sum = 0.0f;
    for (int j = static_cast<int>(std::ceil(centre - width));
         j <= static_cast<int>(std::floor(centre + width)); ++j) {
      const float w = scale < 1.0f ? Reference(filter, (centre - j) / (1.0f / scale)) / (1.0f / scale)
                                   : Reference(filter, centre - j);
      int k = j < 0 ? -j : j >= n ? 2 * n - j - 1 : j;
      k = k < 0 ? 0 : k >= n ? n - 1 : k;
      sum += w * static_cast<float>(row[k]);
    }
    out[i] = sum <= 0.0f ? 0 : sum >= 255.0f ? 255 : static_cast<uint8_t>(sum);
  }
  return out;
}

}  // namespace

TEST(XSImage, TheZoomFollowsTheFilterFormulasInBothPasses) {
  // A 5x2 channel of interleaved pixels (step 2), zoomed to 3x1, 8x3 and 9x4.
  const std::vector<uint8_t> rows[2] = {{0, 50, 100, 200, 255}, {255, 10, 90, 30, 120}};
  Bytes interleaved;
  for (const auto& r : rows)
    for (uint8_t v : r) interleaved.insert(interleaved.end(), {v, 77});
  struct Size {
    uint32_t w, h;
  } sizes[] = {{3, 1}, {8, 3}, {9, 4}};
  for (uint32_t filter : {0u, 1u, 5u}) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(std::to_string(filter) + " " + std::to_string(size.w) + "x" + std::to_string(size.h));
      // The reference: rows across, then columns down.
      std::vector<std::vector<uint8_t>> across = {Pass(rows[0], size.w, filter),
                                                  Pass(rows[1], size.w, filter)};
      Bytes expected(size.w * size.h);
      for (uint32_t x = 0; x < size.w; ++x) {
        const std::vector<uint8_t> down = Pass({across[0][x], across[1][x]}, size.h, filter);
        for (uint32_t y = 0; y < size.h; ++y) expected[y * size.w + x] = down[y];
      }
      Bytes got(size.w * size.h, 1);
      FilteredZoom({size.w, size.h, got.data(), size.w, 1}, {5, 2, interleaved.data(), 10, 2}, filter);
      EXPECT_EQ(got, expected);
    }
  }
  // A filter number outside 0-6 does nothing.
  Bytes untouched(4, 9);
  FilteredZoom({2, 2, untouched.data(), 2, 1}, {5, 2, interleaved.data(), 10, 2}, 7);
  EXPECT_EQ(untouched, Bytes(4, 9));
  // A source narrower than Lanczos3 reaches (two pixels): taps are clamped to its edges.
  const Bytes narrow = {40, 200};
  Bytes wide(6);
  FilteredZoom({6, 1, wide.data(), 6, 1}, {2, 1, const_cast<uint8_t*>(narrow.data()), 2, 1},
               kZoomFilterLanczos3);
  Bytes wideExpected;
  for (uint8_t v : Pass({40, 200}, 6, 5)) wideExpected.push_back(Pass({v}, 1, 5)[0]);
  EXPECT_EQ(wide, wideExpected);
}

TEST(XSImage, TheFilterShapesAtTheirKeyPoints) {
  struct Case {
    uint32_t filter;
    float t, value, support;
  } cases[] = {
      {kZoomFilterBox, 0.5f, 1.0f, 0.5f},
      {kZoomFilterBox, -0.5f, 0.0f, 0.5f},
      {kZoomFilterTriangle, 0.25f, 0.75f, 1.0f},
      {kZoomFilterBell, 0.0f, 0.75f, 1.5f},
      {kZoomFilterBell, 1.0f, 0.125f, 1.5f},
      {kZoomFilterBSpline, 0.0f, 2.0f / 3.0f, 2.0f},
      {kZoomFilterBSpline, 1.0f, 1.0f / 6.0f, 2.0f},
      {kZoomFilterHermite, 0.5f, 0.5f, 1.0f},
      {kZoomFilterLanczos3, 0.0f, 1.0f, 3.0f},
      {kZoomFilterLanczos3, 3.0f, 0.0f, 3.0f},
      {kZoomFilterMitchell, 0.0f, 8.0f / 9.0f, 2.0f},
      {kZoomFilterMitchell, 1.0f, 1.0f / 18.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.filter) + " at " + std::to_string(c.t));
    EXPECT_NEAR(XZoomFilterValue(c.filter, c.t), c.value, 1e-5f);
    EXPECT_EQ(XZoomFilterSupport(c.filter), c.support);
  }
}

TEST(XSImage, ExactHalvingRulesPerFormat) {
  struct Case {
    const char* what;
    ImageFormat format;
    uint32_t alphaMode;
    Bytes source;  // 2x2 (4x1 where the height does not halve)
    uint32_t w, h;
    Bytes expected;  // 1x1 (or 2x1); untouched bytes stay 0xEE
  } cases[] = {
      {"A8 cut-out: 255, 255, 0, 0 sums to 510", kImageFormat_A8, 2, {255, 255, 0, 0}, 2, 2, {0}},
      {"A8 cut-out: three 255s", kImageFormat_A8, 2, {255, 0, 255, 255}, 2, 2, {255}},
      {"A8 translucent: the mean", kImageFormat_A8, 1, {255, 255, 0, 0}, 2, 2, {127}},
      {"A8R8G8B8 cut-out alpha, mean colours",
       kImageFormat_A8R8G8B8,
       2,
       {4, 8, 12, 255, 0, 0, 0, 255, 4, 0, 0, 0, 0, 0, 1, 0},
       2,
       2,
       {2, 2, 3, 0}},
      {"R8G8B8", kImageFormat_R8G8B8, 0, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 16}, 2, 2, {7, 8, 9}},
      // Red 0-4, green 5-9, blue 10-14, alpha 15: fields averaged, alpha from three of four.
      {"A1R5G5B5",
       kImageFormat_A1R5G5B5,
       2,
       {0x1F, 0x80, 0x00, 0x80, 0xE0, 0x83, 0x00, 0x7C},
       2,
       2,
       {0xE7, 0x9C}},
      {"R5G6B5",
       kImageFormat_R5G6B5,
       0,
       {0x1F, 0x00, 0xE0, 0x07, 0x00, 0xF8, 0xFF, 0xFF},
       2,
       2,
       {0xEF, 0x7B}},
      {"P8: the even pixel of each block", kImageFormat_P8, 0, {7, 8, 9, 10}, 2, 2, {7}},
      {"A1R5G5B5 4x1 to 2x1 is no halving: nothing written",
       kImageFormat_A1R5G5B5,
       2,
       Bytes(8, 0x11),
       4,
       1,
       {0xEE, 0xEE, 0xEE, 0xEE}},
      {"P8 4x1 to 2x1 writes nothing either", kImageFormat_P8, 0, {1, 2, 3, 4}, 4, 1, {0xEE, 0xEE}},
      {"DXT1 has no rule", kImageFormat_DXT1, 0, Bytes(8, 1), 2, 2, Bytes(8, 0xEE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<XImage> from =
        MakeImage(c.format, static_cast<uint16_t>(c.w), static_cast<uint16_t>(c.h), 1, c.source);
    ZelPtr<XImage> to =
        MakeImage(c.format, static_cast<uint16_t>(c.w / 2), static_cast<uint16_t>((c.h + 1) / 2));
    uint8_t* out = to->m_Data.Edit(to->m_Data.GetCount());
    for (uint32_t i = 0; i < to->m_Data.GetCount(); ++i) out[i] = 0xEE;
    ScaleImageLevel(from->m_Data.GetData(), from->m_Strides[0], c.w, c.h, out, to->m_Strides[0], c.w / 2,
                    (c.h + 1) / 2, c.format, c.alphaMode);
    EXPECT_EQ(DataOf(to), c.expected);
  }
}

TEST(XSImage, TheColourKeyMakesKeyPixelsTransparent) {
  const XColor4f magenta{1.0f, 0.0f, 1.0f, 1.0f};
  // R8G8B8 with one magenta pixel of three.
  ZelPtr<XImage> rgb = MakeImage(kImageFormat_R8G8B8, 3, 1, 1, {1, 2, 3, 255, 0, 255, 7, 8, 9});
  rgb->ApplyColorKey(magenta);
  EXPECT_EQ(rgb->GetFormat(), kImageFormat_A8R8G8B8);
  EXPECT_EQ(DataOf(rgb), (Bytes{1, 2, 3, 255, 0, 0, 0, 0, 7, 8, 9, 255}));
  EXPECT_EQ(rgb->GetAlphaMode(), 2u);
  EXPECT_TRUE(rgb->CheckLayout());

  // X8R8G8B8 is keyed in the same way: its ignored fourth bytes never become alphas.
  ZelPtr<XImage> xrgb = MakeImage(kImageFormat_X8R8G8B8, 2, 1, 1, {1, 2, 3, 17, 255, 0, 255, 99});
  xrgb->ApplyColorKey(magenta);
  EXPECT_EQ(xrgb->GetFormat(), kImageFormat_A8R8G8B8);
  EXPECT_EQ(DataOf(xrgb), (Bytes{1, 2, 3, 255, 0, 0, 0, 0}));
  EXPECT_EQ(xrgb->GetAlphaMode(), 2u);

  // Without a key pixel, with more than one level or in another format nothing changes.
  struct Case {
    const char* what;
    ZelPtr<XImage> image;
  } unchanged[] = {
      {"no key pixel", MakeImage(kImageFormat_R8G8B8, 2, 1, 1, {255, 0, 254, 0, 0, 0})},
      {"two levels", MakeImage(kImageFormat_R8G8B8, 2, 1, 2, {255, 0, 255, 1, 1, 1, 2, 2, 2})},
      {"A8R8G8B8", MakeImage(kImageFormat_A8R8G8B8, 1, 1, 1, {255, 0, 255, 255})},
  };
  for (const Case& c : unchanged) {
    SCOPED_TRACE(c.what);
    const Bytes before = DataOf(c.image);
    const ImageFormat format = c.image->GetFormat();
    c.image->ApplyColorKey(magenta);
    EXPECT_EQ(c.image->GetFormat(), format);
    EXPECT_EQ(DataOf(c.image), before);
    EXPECT_EQ(c.image->GetAlphaMode(), 0u);
  }
  // The key's components: 0.0 is byte 0, 1.0 byte 255, a non-number byte 0.
  ZelPtr<XImage> black = MakeImage(kImageFormat_R8G8B8, 1, 1, 1, {0, 0, 0});
  black->ApplyColorKey(XColor4f{NAN, 0.0f, -0.0f, 0.0f});
  EXPECT_EQ(DataOf(black), (Bytes{0, 0, 0, 0}));
}

TEST(XSImage, EveryImageTakesTheNextId) {
  ZelPtr<XImage> a = Make<XImage>();
  ZelPtr<XImage> b = Make<XImage>();
  EXPECT_EQ(static_cast<uint16_t>(a->GetImageId() + 1), b->GetImageId());
  ZelPtr<XContainer> copy(a->Clone());
  EXPECT_EQ(static_cast<XImage*>(copy.Get())->GetImageId(), static_cast<uint16_t>(b->GetImageId() + 1))
      << "a clone gets its own";
}
