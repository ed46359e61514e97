// Runs of free (zero) and set (non-zero) bytes along a row of a generator mask, found eight
// bytes a step over the stretches that do not change.
#pragma once
#include <cstdint>
#include <cstring>

namespace MaskRuns {

// The first column from x on (at most end) whose byte is set when set is true, free when false.
inline int32_t NextOf(const uint8_t* row, int32_t x, int32_t end, bool set) {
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

// Whether any of the eight bytes of row is set where the byte of above in its column is free.
inline bool AnyLandUnderAir(const uint8_t* row, const uint8_t* above) {
  constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Full, kHighs = 0x8080808080808080ull;
  uint64_t v, a;
  std::memcpy(&v, row, 8);
  std::memcpy(&a, above, 8);
  // The top bit of each set byte (a byte's low seven bits carried into its top bit, or its own).
  auto set = [](uint64_t w) { return (((w & kLows) + kLows) | w) & kHighs; };
  return (set(v) & ~set(a)) != 0;
}

}  // namespace MaskRuns
