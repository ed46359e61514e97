// The engine's own half-precision number, in which animation keys are held: sign, a 5-bit
// exponent biased by 15 and a 10-bit mantissa, without subnormals, infinities or NaN, so the
// magnitudes run from 2^-15 to 131008 and every pattern decodes to an ordinary float.
#pragma once
#include <cstdint>

class float16 {
 public:
  float16() = default;
  explicit float16(float value) { *this = value; }
  static float16 FromBits(uint16_t bits) {
    float16 h;
    h.m_Bits = bits;
    return h;
  }

  // Truncates: the float's low 13 mantissa bits are dropped. ±0 and magnitudes below 2^-15
  // give 0 (sign dropped). A magnitude of 2^17 or more has no exponent field: it saturates to
  // the largest half of its sign (±131008), and so do infinities and NaN.
  float16& operator=(float value);
  // All 15 magnitude bits clear is +0.0 whatever the sign; otherwise
  // (-1)^sign × 2^(e-15) × (1 + m/1024).
  operator float() const;

  uint16_t GetBits() const { return m_Bits; }
  bool operator==(const float16& other) const { return m_Bits == other.m_Bits; }

 private:
  uint16_t m_Bits = 0;
};
static_assert(sizeof(float16) == 2, "a key component is 16 bits");
