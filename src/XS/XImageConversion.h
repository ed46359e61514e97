// The table of pixel-format conversions of XImage::ConvertFormat: one routine per pair of
// formats, run level by level. 16-bit pixels are native-endian words with red in the low
// bits (A1R5G5B5: red 0-4, green 5-9, blue 10-14, alpha 15; R5G6B5: red 0-4, green 5-10, blue
// 11-15); the GameCube formats are 4x4 (8x4) tiles of big-endian texels.
#pragma once
#include <cstdint>

#include "XBase/ZelResult.h"

// One level of an image: its first byte, its row stride and its size in pixels.
struct XImageLevelView {
  const uint8_t* data;
  uint32_t stride;
  uint32_t width;
  uint32_t height;
};
struct XImageLevelTarget {
  uint8_t* data;
  uint32_t stride;
  uint32_t width;
  uint32_t height;
};

using XImageConvertFn = ZelResult (*)(const XImageLevelView& from, const XImageLevelTarget& to);

struct XImageConversionRow {
  uint32_t from;
  uint32_t to;
  // Null for the pairs the table lists but this system cannot produce (no upload reads those
  // formats): they are refused.
  XImageConvertFn convert;
};

// The table's 21 rows in search order.
extern const XImageConversionRow ImageConversionTable[21];
// The first row for the pair, or null.
const XImageConversionRow* FindImageConversion(uint32_t from, uint32_t to);
