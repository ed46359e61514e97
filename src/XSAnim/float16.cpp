/*
 * Converts between 32-bit floats and the engine's 16-bit key numbers by moving bit fields, without
 * any rounding or floating-point arithmetic.
 */
#include "XSAnim/float16.h"

#include <bit>

namespace {
// Float exponent field of 2^-15, the smallest half magnitude: half exponent = field - 112.
constexpr int32_t kExponentBias = 112;
constexpr uint16_t kLargestMagnitude = 0x7FFF;
}  // namespace

float16& float16::operator=(float value) {
  const uint32_t u = std::bit_cast<uint32_t>(value);
  const uint16_t sign = static_cast<uint16_t>((u >> 16) & 0x8000u);
  // For 1.0 the exponent field is 127, which gives 15 here and the bits 0x3C00 below.
  const int32_t exponent = static_cast<int32_t>((u >> 23) & 0xFFu) - kExponentBias;
  if ((u & 0x7FFFFFFFu) == 0 || exponent < 0) {
    m_Bits = 0;
  } else if (exponent > 31) {
    // Infinity and NaN have the field 255, giving 143, so they come here together with the large
    // numbers.
    m_Bits = sign | kLargestMagnitude;
  } else {
    m_Bits = static_cast<uint16_t>(sign | (exponent << 10) | ((u >> 13) & 0x3FFu));
  }
  return *this;
}

float16::operator float() const {
  const uint32_t magnitude = m_Bits & 0x7FFFu;
  if (magnitude == 0) return 0.0f;
  const uint32_t sign = static_cast<uint32_t>(m_Bits & 0x8000u) << 16;
  // 0x38000000 is 112 in the float's exponent field and undoes the bias: 0x3C00 shifts to
  // 0x07800000, and the sum 0x3F800000 is 1.0.
  return std::bit_cast<float>(sign | ((magnitude << 13) + 0x38000000u));
}
