#include "VunksVUD/World/ValueNoise1D.h"

#include <cstdint>

namespace {

constexpr float kPi = 3.14159265f;

// 1 - a 31-bit hash of k / 2^30, in wrapping 32-bit arithmetic.
float Hash(int32_t k) {
  const uint32_t m = (static_cast<uint32_t>(k) << 13) ^ static_cast<uint32_t>(k);
  const uint32_t h = (m * (m * m * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
  return 1.0f - static_cast<float>(h) / 1073741824.0f;
}

// cos(pi f) for f in [0, 1) by a short polynomial, mirrored for the upper half.
float CosPi(float f) {
  if (f < 0.5f) {
    const float q = (kPi * f) * (kPi * f);
    return 1.0f + q * (-0.4967f + 0.03705f * q);
  }
  const float q = (kPi * (1.0f - f)) * (kPi * (1.0f - f));
  return -(1.0f + q * (-0.4967f + 0.03705f * q));
}

}  // namespace

float ValueNoise1D(float u) {
  // Outside the integers' range (or not a number) the noise starts again from 0 rather than
  // converting out of range.
  if (!(u >= 0.0f && u < 2.0e9f)) u = 0.0f;
  const int32_t n = static_cast<int32_t>(u);
  const float f = u - static_cast<float>(n);
  const float w = (1.0f - CosPi(f)) * 0.5f;
  return Hash(n) * (1.0f - w) + Hash(n + 1) * w;
}
