/*
 * Resizes one image level into another. ScaleImageLevel chooses by pixel format and by whether the
 * sizes halve exactly: either a 2x2 block rule, mostly through HalveBytes or Halve16, or
 * ZoomChannels, which runs FilteredZoom once per interleaved byte channel. FilteredZoom takes its
 * weights from Contributors, which samples XZoomFilterValue over the reach given by
 * XZoomFilterSupport, so those two must agree for each filter. No result is returned: a format or
 * size without a route leaves the destination as it was.
 */
#include "XS/XImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "XS/XSEnums.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float Sinc(float x) {
  // The limit at zero is 1; dividing here would give 0/0, a NaN that spreads into the weighted
  // sum.
  if (x == 0.0f) return 1.0f;
  x *= kPi;
  return std::sin(x) / x;
}

// One tap of a weighted sum. The pixel index is already folded into the source range, and the same
// pixel may appear in several taps, whose weights then add up.
struct Contributor {
  uint32_t pixel;
  float weight;
};

// For each of dn destination pixels, the source pixels (of sn) and weights that make it.
std::vector<std::vector<Contributor>> Contributors(uint32_t dn, uint32_t sn, uint32_t filter) {
  std::vector<std::vector<Contributor>> list(dn);
  const float support = XZoomFilterSupport(filter);
  const float scale = static_cast<float>(dn) / static_cast<float>(sn);
  // When shrinking, the filter is stretched over the source so that every source pixel counts, and
  // each weight is divided by the same stretch to keep the total near 1. Going from 8 to 4 pixels
  // with Lanczos3 gives scale 0.5, width 6 and fscale 2: destination pixel 1 has centre 2 and taps
  // from -4 to 8, and tap 3 weighs the filter's value at -0.5, halved.
  const bool shrinking = scale < 1.0f;
  const float width = shrinking ? support / scale : support;
  const float fscale = shrinking ? 1.0f / scale : 1.0f;
  // Signed 64-bit, because taps start below zero near the left edge and are compared with this
  // value.
  const int64_t last = static_cast<int64_t>(sn) - 1;
  for (uint32_t i = 0; i < dn; ++i) {
    const float centre = static_cast<float>(i) / scale;
    const int64_t left = static_cast<int64_t>(std::ceil(centre - width));
    const int64_t right = static_cast<int64_t>(std::floor(centre + width));
    for (int64_t j = left; j <= right; ++j) {
      const float weight = shrinking
                               ? XZoomFilterValue(filter, (centre - static_cast<float>(j)) / fscale) / fscale
                               : XZoomFilterValue(filter, centre - static_cast<float>(j));
      // Taps past an edge mirror back; a source narrower than the reach clamps to its edges.
      int64_t n = j < 0 ? -j : (j > last ? 2 * static_cast<int64_t>(sn) - j - 1 : j);
      // One mirroring may not be enough: with sn 2, tap -3 mirrors to 3, and the clamp brings it
      // to 1. Without this the index could run past the row buffer.
      n = std::clamp<int64_t>(n, 0, last);
      list[i].push_back({static_cast<uint32_t>(n), weight});
    }
  }
  return list;
}

uint8_t Clamped(float sum) {
  // Written as a negated test so that a NaN also gives 0. Both range checks must come before the
  // cast, since converting an out-of-range float to uint8_t is undefined; the cast itself
  // truncates, so 254.9 becomes 254.
  if (!(sum > 0.0f)) return 0;
  if (sum > 255.0f) return 255;
  return static_cast<uint8_t>(sum);
}

// Exact halving: each result byte from the 2x2 block of source pixels of `bytes` bytes.
// combine(byte index, the four source bytes) gives the result byte.
template <class F>
void HalveBytes(const uint8_t* s, uint32_t ss, uint8_t* d, uint32_t ds, uint32_t dw, uint32_t dh,
                uint32_t bytes, F combine) {
  // The source must hold 2 * dh rows and 2 * dw pixels a row, as nothing is checked here. With
  // 3-byte pixels, destination pixel 1 reads source pixels 2 and 3, at bytes 6 and 9, of two
  // adjacent rows.
  for (uint32_t y = 0; y < dh; ++y) {
    const uint8_t* r0 = s + size_t{2 * y} * ss;
    const uint8_t* r1 = r0 + ss;
    uint8_t* out = d + size_t{y} * ds;
    for (uint32_t x = 0; x < dw; ++x) {
      const uint8_t* a = r0 + size_t{2 * x} * bytes;
      const uint8_t* c = r1 + size_t{2 * x} * bytes;
      for (uint32_t b = 0; b < bytes; ++b)
        out[x * bytes + b] = combine(b, a[b], a[bytes + b], c[b], c[bytes + b]);
    }
  }
}

// The parameters are 32-bit so that four bytes, up to 1020 together, add without wrapping. The
// mean rounds down: 1, 2, 2, 2 gives 7 >> 2 = 1.
uint8_t BoxMean(uint32_t p, uint32_t q, uint32_t r, uint32_t s) {
  return static_cast<uint8_t>((p + q + r + s) >> 2);
}
// For alphas that are already 0 or 255 this needs three opaque pixels of four: two add up to 510
// and give 0, three to 765 and give 255. That matches the vote on bit 15 in Halve16.
uint8_t CutOut(uint32_t p, uint32_t q, uint32_t r, uint32_t s) { return p + q + r + s >= 512 ? 255 : 0; }

// Exact halving of 16-bit pixels: each field the truncated mean of the four; for the 1-5-5-5
// formats bit 15 set when at least three of the four have it.
void Halve16(const uint8_t* s, uint32_t ss, uint8_t* d, uint32_t ds, uint32_t dw, uint32_t dh, bool is565) {
  struct Field {
    uint32_t shift, bits;
  };
  static const Field k555[] = {{0, 5}, {5, 5}, {10, 5}};
  static const Field k565[] = {{0, 5}, {5, 6}, {11, 5}};
  const Field* fields = is565 ? k565 : k555;
  // Copying the bytes avoids an unaligned 16-bit read, as neither the pointer nor the stride is
  // required to be even.
  auto word = [](const uint8_t* p) {
    uint16_t w;
    std::memcpy(&w, p, 2);
    return static_cast<uint32_t>(w);
  };
  for (uint32_t y = 0; y < dh; ++y) {
    const uint8_t* r0 = s + size_t{2 * y} * ss;
    const uint8_t* r1 = r0 + ss;
    for (uint32_t x = 0; x < dw; ++x) {
      const uint32_t px[4] = {word(r0 + 4 * x), word(r0 + 4 * x + 2), word(r1 + 4 * x), word(r1 + 4 * x + 2)};
      uint32_t out = 0;
      for (uint32_t f = 0; f < 3; ++f) {
        const uint32_t mask = (1u << fields[f].bits) - 1;
        uint32_t sum = 0;
        // Each field is isolated before adding, so a carry cannot leak into its neighbour. Values
        // 31, 31, 30, 30 sum to 122 and give 30.
        for (uint32_t p : px) sum += (p >> fields[f].shift) & mask;
        out |= (sum / 4) << fields[f].shift;
      }
      if (!is565) {
        uint32_t set = 0;
        for (uint32_t p : px) set += (p >> 15) & 1;
        if (set >= 3) out |= 0x8000;
      }
      const uint16_t w = static_cast<uint16_t>(out);
      std::memcpy(d + size_t{y} * ds + 2 * x, &w, 2);
    }
  }
}

// Lanczos3 over each of the channels of interleaved pixels.
void ZoomChannels(const uint8_t* s, uint32_t ss, uint32_t sw, uint32_t sh, uint8_t* d, uint32_t ds,
                  uint32_t dw, uint32_t dh, uint32_t channels) {
  for (uint32_t c = 0; c < channels; ++c) {
    // XImageChannel has only a mutable pointer, hence the cast; FilteredZoom merely reads its
    // source. Starting at byte c and stepping by the channel count selects one channel, so alpha
    // is filtered independently of the colours.
    const XImageChannel from = {sw, sh, const_cast<uint8_t*>(s) + c, ss, channels};
    const XImageChannel to = {dw, dh, d + c, ds, channels};
    FilteredZoom(to, from, kZoomFilterLanczos3);
  }
}

// Alpha mode 2 after a filtered zoom: each alpha back to 0 or 255.
void ThresholdAlpha(uint8_t* d, uint32_t ds, uint32_t dw, uint32_t dh, uint32_t step, uint32_t at) {
  for (uint32_t y = 0; y < dh; ++y) {
    uint8_t* row = d + size_t{y} * ds;
    // The filter blends hard alpha edges into values in between; 127 goes to 0 and 128 to 255.
    for (uint32_t x = 0; x < dw; ++x) row[x * step + at] = row[x * step + at] >= 128 ? 255 : 0;
  }
}

}  // namespace

float XZoomFilterSupport(uint32_t filter) {
  // Indexed by XZoomFilter, so the order must follow the enum. A support smaller than the filter's
  // real reach would cut off taps in Contributors.
  static const float kSupport[kZoomFilterCount] = {0.5f, 1.0f, 1.5f, 2.0f, 1.0f, 3.0f, 2.0f};
  return filter < kZoomFilterCount ? kSupport[filter] : 0.0f;
}

float XZoomFilterValue(uint32_t filter, float t) {
  const float a = std::fabs(t);
  switch (filter) {
    case kZoomFilterBox:
      // Open at one end and closed at the other, so a tap exactly halfway between two pixels
      // counts for one of them, not both or neither.
      return t > -0.5f && t <= 0.5f ? 1.0f : 0.0f;
    case kZoomFilterTriangle:
      return a < 1.0f ? 1.0f - a : 0.0f;
    case kZoomFilterBell:
      if (a < 0.5f) return 0.75f - t * t;
      if (a < 1.5f) return 0.5f * (a - 1.5f) * (a - 1.5f);
      return 0.0f;
    case kZoomFilterBSpline:
      // The two pieces meet at a = 1, both giving 1/6; a changed coefficient must keep such joins
      // or the weights jump.
      if (a < 1.0f) return 0.5f * a * a * a - t * t + 2.0f / 3.0f;
      if (a < 2.0f) return (2.0f - a) * (2.0f - a) * (2.0f - a) / 6.0f;
      return 0.0f;
    case kZoomFilterHermite:
      return a < 1.0f ? (2.0f * a - 3.0f) * t * t + 1.0f : 0.0f;
    case kZoomFilterLanczos3:
      return a < 3.0f ? Sinc(t) * Sinc(t / 3.0f) : 0.0f;
    case kZoomFilterMitchell:
      if (a < 1.0f) return (7.0f * a * a * a - 12.0f * t * t + 16.0f / 3.0f) / 6.0f;
      if (a < 2.0f) return (-7.0f / 3.0f * a * a * a + 12.0f * t * t - 20.0f * a + 32.0f / 3.0f) / 6.0f;
      return 0.0f;
    default:
      return 0.0f;
  }
}

void FilteredZoom(const XImageChannel& destination, const XImageChannel& source, uint32_t filter) {
  if (filter >= kZoomFilterCount) return;
  const uint32_t sw = source.width, sh = source.height, dw = destination.width, dh = destination.height;
  // Contributors divides by the source size and by the scale, so empty channels must stop here.
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return;
  // Horizontal pass into a packed channel of destination width and source height.
  std::vector<uint8_t> middle(size_t{dw} * sh, 0);
  std::vector<uint8_t> row(sw);
  // The weights depend only on the column, so one list serves all rows; the vertical pass does the
  // same with rows.
  const auto across = Contributors(dw, sw, filter);
  for (uint32_t y = 0; y < sh; ++y) {
    const uint8_t* in = source.data + size_t{y} * source.rowBytes;
    for (uint32_t x = 0; x < sw; ++x) row[x] = in[size_t{x} * source.pixelStep];
    for (uint32_t i = 0; i < dw; ++i) {
      float sum = 0.0f;
      for (const Contributor& c : across[i]) sum += c.weight * static_cast<float>(row[c.pixel]);
      // Rounded down to a byte here and again after the vertical pass, so any overshoot of the
      // first pass is cut before the second sees it.
      middle[size_t{y} * dw + i] = Clamped(sum);
    }
  }
  // Vertical pass into the destination.
  const auto down = Contributors(dh, sh, filter);
  std::vector<uint8_t> column(sh);
  for (uint32_t x = 0; x < dw; ++x) {
    for (uint32_t y = 0; y < sh; ++y) column[y] = middle[size_t{y} * dw + x];
    for (uint32_t i = 0; i < dh; ++i) {
      float sum = 0.0f;
      for (const Contributor& c : down[i]) sum += c.weight * static_cast<float>(column[c.pixel]);
      destination.data[size_t{i} * destination.rowBytes + size_t{x} * destination.pixelStep] = Clamped(sum);
    }
  }
}

void ScaleImageLevel(const uint8_t* s, uint32_t ss, uint32_t sw, uint32_t sh, uint8_t* d, uint32_t ds,
                     uint32_t dw, uint32_t dh, uint32_t format, uint32_t alphaMode) {
  if (!s || !d) return;
  // Halving is recognised by row strides for R8G8B8, the 16-bit formats and P8, and by widths for
  // the 32-bit formats and A8. Height must halve too: 8x1 to 4x1 fails the test, so 8-bit channel
  // formats are filtered and the others write nothing.
  const bool halfHeight = sh == 2 * dh;
  const bool byStride = halfHeight && ss == 2 * ds;
  const bool byWidth = halfHeight && sw == 2 * dw;
  const bool cutOut = alphaMode == 2;
  switch (format) {
    case kImageFormat_R8G8B8:
      if (byStride) {
        HalveBytes(s, ss, d, ds, dw, dh, 3,
                   [](uint32_t, uint8_t p, uint8_t q, uint8_t r, uint8_t t) { return BoxMean(p, q, r, t); });
      } else {
        ZoomChannels(s, ss, sw, sh, d, ds, dw, dh, 3);
      }
      return;
    case kImageFormat_A8R8G8B8:
    case kImageFormat_X8R8G8B8:
      if (byWidth) {
        HalveBytes(s, ss, d, ds, dw, dh, 4, [cutOut](uint32_t b, uint8_t p, uint8_t q, uint8_t r, uint8_t t) {
          // Only byte 3, the alpha, is forced to 0 or 255; the colour bytes are averaged in both
          // modes.
          return b == 3 && cutOut ? CutOut(p, q, r, t) : BoxMean(p, q, r, t);
        });
      } else {
        ZoomChannels(s, ss, sw, sh, d, ds, dw, dh, 4);
        if (cutOut) ThresholdAlpha(d, ds, dw, dh, 4, 3);
      }
      return;
    case kImageFormat_X1R5G5B5:
    case kImageFormat_A1R5G5B5:
      if (byStride) Halve16(s, ss, d, ds, dw, dh, false);
      return;
    case kImageFormat_R5G6B5:
      if (byStride) Halve16(s, ss, d, ds, dw, dh, true);
      return;
    case kImageFormat_A8:
      if (byWidth) {
        HalveBytes(s, ss, d, ds, dw, dh, 1, [cutOut](uint32_t, uint8_t p, uint8_t q, uint8_t r, uint8_t t) {
          return cutOut ? CutOut(p, q, r, t) : BoxMean(p, q, r, t);
        });
      } else {
        ZoomChannels(s, ss, sw, sh, d, ds, dw, dh, 1);
        if (cutOut) ThresholdAlpha(d, ds, dw, dh, 1, 0);
      }
      return;
    case kImageFormat_P8:
      // Indices cannot be averaged: the pixel at the even row and column of each block.
      if (byStride) {
        // Destination pixel (1, 1) takes the index at source (2, 2), so every index written
        // already occurs in the source.
        for (uint32_t y = 0; y < dh; ++y)
          for (uint32_t x = 0; x < dw; ++x) d[size_t{y} * ds + x] = s[size_t{2 * y} * ss + 2 * x];
      }
      return;
    default:
      return;
  }
}
