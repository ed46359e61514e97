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

// The renderer's picture tolerance: every pixel near (NearPixel) except at most half a percent
// of the pixels compared (rasterisation at edges); mask, when given, names the pixels compared.
// Empty when the frames match, else what differs.
using Near = bool (*)(const uint8_t*, const uint8_t*);
inline std::string Mismatch(const Frame& seen, const Frame& expected, const std::vector<bool>* mask = nullptr,
                     Near near = &NearPixel) {
  if (seen.width != expected.width || seen.height != expected.height)
    return "size " + std::to_string(seen.width) + " x " + std::to_string(seen.height) + ", expected " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  int off = 0, compared = 0;
  std::string first;
  for (int y = 0; y < seen.height; ++y)
    for (int x = 0; x < seen.width; ++x) {
      if (mask && !(*mask)[static_cast<size_t>(y) * seen.width + x]) continue;
      ++compared;
      if (near(seen.At(x, y), expected.At(x, y))) continue;
      if (first.empty()) {
        const uint8_t* p = seen.At(x, y);
        const uint8_t* q = expected.At(x, y);
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p[0]) + " " +
                std::to_string(p[1]) + " " + std::to_string(p[2]) + " for " + std::to_string(q[0]) + " " +
                std::to_string(q[1]) + " " + std::to_string(q[2]);
      }
      ++off;
    }
  if (off <= compared / 200) return "";
  return std::to_string(off) + " of " + std::to_string(compared) + " pixels differ; " + first;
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
