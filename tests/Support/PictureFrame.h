// Test support: frames of RGB pixels read back from the renderer (rows bottom first, as GL counts
// them), compared within the renderer's picture tolerance, and read from and written to PNG
// files and the render manager's BMP screenshots. Shared by the picture tests.
#pragma once
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace VunksTest {

// A frame, rows bottom first as GL and display coordinates count them, 3 bytes a pixel.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// The renderer's picture tolerance for a pixel: every channel within 2/255.
inline bool NearPixel(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
}
// One level of the 16-bit target (5-6-5), as the shell's window test compares the program's
// screen: what a background that differs behind a nearly opaque pixel can move it by.
inline bool NearLevel(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) <= 8 && std::abs(a[1] - b[1]) <= 4 && std::abs(a[2] - b[2]) <= 8;
}
inline bool SamePixel(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// A cluster of differing pixels, which no rasterisation at edges makes: a 16 x 16 area, looked at
// every 8 pixels, holding at least 64 pixels compared, in which more than a quarter of its 256
// pixels are off and near no expected pixel a step away either. Edges drawn a pixel over differ
// along thin lines, each pixel like its expected neighbour; a small control missing, added or
// changed differs over its whole extent, however little of the frame it covers.
inline constexpr int kClusterArea = 16;
inline constexpr int kClusterStep = 8;
inline constexpr int kClusterShare = 4;  // more than 1 / kClusterShare of an area's pixels
inline constexpr int kClusterMinCompared = 64;

// Whether the seen pixel at (x, y) is near none of the expected pixels at (x, y) and around it.
template <class NearFn>
inline bool OffEverywhereAround(const Frame& seen, const Frame& expected, int x, int y, NearFn near) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int ex = x + dx, ey = y + dy;
      if (ex < 0 || ey < 0 || ex >= expected.width || ey >= expected.height) continue;
      if (near(seen.At(x, y), expected.At(ex, ey))) return false;
    }
  return true;
}

// The renderer's picture tolerance: every pixel near (NearPixel) except at most half a percent
// of the pixels compared (rasterisation at edges), and no cluster of differing pixels (above);
// mask, when given, names the pixels compared. Empty when the frames match, else what differs.
using Near = bool (*)(const uint8_t*, const uint8_t*);
inline std::string Mismatch(const Frame& seen, const Frame& expected, const std::vector<bool>* mask = nullptr,
                     Near near = &NearPixel) {
  if (seen.width != expected.width || seen.height != expected.height)
    return "size " + std::to_string(seen.width) + " x " + std::to_string(seen.height) + ", expected " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  const int w = seen.width, h = seen.height;
  // Sums over the rectangle [0, x) x [0, y) of the pixels compared and of those off even a step
  // away, so that each area's counts take four looks.
  const size_t stride = static_cast<size_t>(w) + 1;
  std::vector<int> comparedSum(stride * (static_cast<size_t>(h) + 1), 0), offSum(comparedSum.size(), 0);
  int off = 0, compared = 0;
  std::string first;
  for (int y = 0; y < h; ++y) {
    int comparedRow = 0, offRow = 0;
    for (int x = 0; x < w; ++x) {
      const bool looked = !mask || (*mask)[static_cast<size_t>(y) * w + x];
      bool differs = false;
      if (looked) {
        ++compared;
        differs = !near(seen.At(x, y), expected.At(x, y));
      }
      if (differs) {
        if (first.empty()) {
          const uint8_t* p = seen.At(x, y);
          const uint8_t* q = expected.At(x, y);
          first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p[0]) + " " +
                  std::to_string(p[1]) + " " + std::to_string(p[2]) + " for " + std::to_string(q[0]) + " " +
                  std::to_string(q[1]) + " " + std::to_string(q[2]);
        }
        ++off;
      }
      comparedRow += looked ? 1 : 0;
      offRow += differs && OffEverywhereAround(seen, expected, x, y, near) ? 1 : 0;
      const size_t at = (static_cast<size_t>(y) + 1) * stride + x + 1;
      comparedSum[at] = comparedSum[at - stride] + comparedRow;
      offSum[at] = offSum[at - stride] + offRow;
    }
  }
  if (off > compared / 200) return std::to_string(off) + " of " + std::to_string(compared) + " pixels differ; " + first;
  if (off == 0) return "";
  const auto sum = [&](const std::vector<int>& s, int x0, int y0, int x1, int y1) {
    return s[static_cast<size_t>(y1) * stride + x1] - s[static_cast<size_t>(y0) * stride + x1] -
           s[static_cast<size_t>(y1) * stride + x0] + s[static_cast<size_t>(y0) * stride + x0];
  };
  for (int y0 = 0; y0 < h; y0 += kClusterStep)
    for (int x0 = 0; x0 < w; x0 += kClusterStep) {
      const int x1 = std::min(w, x0 + kClusterArea), y1 = std::min(h, y0 + kClusterArea);
      const int looked = sum(comparedSum, x0, y0, x1, y1), differing = sum(offSum, x0, y0, x1, y1);
      if (looked < kClusterMinCompared || differing * kClusterShare <= kClusterArea * kClusterArea) continue;
      return std::to_string(differing) + " of " + std::to_string(looked) + " pixels differ in the " +
             std::to_string(x1 - x0) + " x " + std::to_string(y1 - y0) + " area at (" + std::to_string(x0) + ", " +
             std::to_string(y0) + "), rows from the bottom; " + std::to_string(off) + " of " +
             std::to_string(compared) + " in the frame; " + first;
    }
  return "";
}

// Whether the pixel at (x, y) of seen is a wind streak's where expected shows none, the streak's
// place coming from a clock the two runs do not share: off (not within a level of the 16-bit
// target) and white, every channel at least 200. With dimmed, for a frame drawn over a match's
// dimmer, which greys the streak and leaves its dark outline darker than the scene behind: also
// off and a streak's white dimmed to a grey (channels within kStreakGreySpread of each other, at
// least kDimmedStreakLevel), or off beside such a grey (the outline, one pixel wide).
inline constexpr int kDimmedStreakLevel = 96;
inline constexpr int kStreakGreySpread = 8;
inline bool StreakPixel(const Frame& seen, const Frame& expected, int x, int y, bool dimmed) {
  if (NearLevel(seen.At(x, y), expected.At(x, y))) return false;
  const auto lightest = [](const uint8_t* p) { return std::min({p[0], p[1], p[2]}); };
  if (lightest(seen.At(x, y)) >= 200) return true;
  if (!dimmed) return false;
  const auto dimmedWhite = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= seen.width || py >= seen.height) return false;
    const uint8_t* p = seen.At(px, py);
    return lightest(p) >= kDimmedStreakLevel && std::max({p[0], p[1], p[2]}) - lightest(p) <= kStreakGreySpread &&
           !NearLevel(p, expected.At(px, py));
  };
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dimmedWhite(x + dx, y + dy)) return true;
  return false;
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that differ between the frames.
inline int Differing(const Frame& a, const Frame& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x)
      if (!NearPixel(a.At(x, y), b.At(x, y))) ++n;
  return n;
}

// ---- PNG and BMP files ---------------------------------------------------------------------

inline bool ReadPng(const std::string& path, Frame& frame) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  // A negative row stride: the file's top row lands last, rows bottom first.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, frame.rgb.data(), stride, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

inline bool WritePng(const std::string& path, const Frame& frame) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, frame.rgb.data(), -frame.width * 3, nullptr) != 0;
}

// The render manager's screenshot: 24 bits, bottom row first, blue, green, red, 54 bytes of
// header; rows of a width that is a multiple of 4 have no padding.
inline bool ReadBmp(const std::string& path, Frame& frame) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
  auto u32 = [&](size_t at) {
    return static_cast<int>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
  };
  frame.width = u32(18);
  frame.height = u32(22);
  const size_t offset = static_cast<size_t>(u32(10));
  const size_t bytes = static_cast<size_t>(frame.width) * frame.height * 3;
  if (frame.width % 4 != 0 || frame.height <= 0 || bmp.size() < offset + bytes) return false;
  frame.rgb.resize(bytes);
  for (size_t i = 0; i < bytes; i += 3) {
    frame.rgb[i] = bmp[offset + i + 2];
    frame.rgb[i + 1] = bmp[offset + i + 1];
    frame.rgb[i + 2] = bmp[offset + i];
  }
  return true;
}

}  // namespace VunksTest
