// Runs of free (zero) and set (non-zero) bytes along a row of a generator mask, found eight
// bytes a step over the stretches that do not change.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MaskRuns {

// The first column from x on (at most end) whose byte is set when set is true, free when false.
inline int32_t NextOf(const uint8_t* row, int32_t x, int32_t end, bool set) {
#if defined(__SSE2__)
  // Sixteen bytes a step: the bits of the free bytes (or of the set ones) of each.
  const __m128i zero = _mm_setzero_si128();
  const uint32_t flip = set ? 0xFFFFu : 0u;
  while (x + 16 <= end) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const uint32_t found = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero))) ^ flip;
    if (found != 0) return x + std::countr_zero(found);
    x += 16;
  }
#endif
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  while (x + 8 <= end) {
    uint64_t v;
    std::memcpy(&v, row + x, 8);
    // Set looks for a non-zero byte; free for a zero one.
    const bool found = set ? v != 0 : ((v - kOnes) & ~v & kHighs) != 0;
    if (found) break;
    x += 8;
  }
  while (x < end && (row[x] != 0) != set) ++x;
  return x;
}

// The first column of the run of free bytes that ends just before x (x itself when the byte
// before it is set or x is 0).
inline int32_t FreeRunStart(const uint8_t* row, int32_t x) {
  while (x >= 8) {
    uint64_t v;
    std::memcpy(&v, row + x - 8, 8);
    if (v != 0) break;
    x -= 8;
  }
  while (x > 0 && row[x - 1] == 0) --x;
  return x;
}

// Bit i set where byte i of the sixteen of row is set and byte i of above is free.
inline uint32_t LandUnderAir16(const uint8_t* row, const uint8_t* above) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i freeRow = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)), zero);
  const __m128i freeAbove = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(above)), zero);
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_andnot_si128(freeRow, freeAbove)));
#else
  uint32_t bits = 0;
  for (uint32_t i = 0; i < 16; ++i) bits |= static_cast<uint32_t>(row[i] != 0 && above[i] == 0) << i;
  return bits;
#endif
}

// Bit i set where byte i of the 32 of row is set.
inline uint32_t SetBits32(const uint8_t* row) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const uint32_t lo = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)), zero)));
  const uint32_t hi = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16)), zero)));
  return ~(lo | (hi << 16));
#else
  uint32_t bits = 0;
  for (uint32_t i = 0; i < 32; ++i) bits |= static_cast<uint32_t>(row[i] != 0) << i;
  return bits;
#endif
}

}  // namespace MaskRuns
