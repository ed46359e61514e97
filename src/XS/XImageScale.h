// Scaling of one image level into another: exact halving by 2x2 box sums (every step of a mip
// chain), and otherwise a two-pass filtered zoom over single 8-bit channels of interleaved data.
#pragma once
#include <cstdint>

// One 8-bit channel of an image: its size, its first byte, the bytes per row and the bytes
// from one pixel to the next.
struct XImageChannel {
  uint32_t width;
  uint32_t height;
  uint8_t* data;
  uint32_t rowBytes;
  uint32_t pixelStep;
};

// The filters of FilteredZoom.
enum XZoomFilter : uint32_t {
  kZoomFilterBox,
  kZoomFilterTriangle,
  kZoomFilterBell,
  kZoomFilterBSpline,
  kZoomFilterHermite,
  kZoomFilterLanczos3,
  kZoomFilterMitchell,
  kZoomFilterCount,
};

// The filter's value at t and its support, in single precision.
float XZoomFilterValue(uint32_t filter, float t);
float XZoomFilterSupport(uint32_t filter);

// Rescales the source channel into the destination channel with the filter (0-6; any other
// number does nothing): a horizontal then a vertical pass of weighted sums, each clamped to
// 0..255 and truncated. Taps past an edge mirror back into the row, and a source narrower than
// the filter's reach is clamped to its edge pixels.
void FilteredZoom(const XImageChannel& destination, const XImageChannel& source, uint32_t filter);

// Scales a level of the format into another (their first bytes, row strides and sizes): exact
// halving by box sums where the format has a rule, otherwise Lanczos3 for the 8-bit channel
// formats. Formats without a rule, and 16-bit and indexed levels that are not exactly halved,
// write nothing. alphaMode 2 keeps alphas at 0 or 255.
void ScaleImageLevel(const uint8_t* source, uint32_t sourceStride, uint32_t sourceWidth,
                     uint32_t sourceHeight, uint8_t* destination, uint32_t destinationStride,
                     uint32_t destinationWidth, uint32_t destinationHeight, uint32_t format,
                     uint32_t alphaMode);
