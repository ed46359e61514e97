// The half-precision form of key values: encoding by truncation, saturation at 2^17, decoding
// without subnormals or infinities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "XSAnim/float16.h"

namespace {

TEST(XSAnimFloat16, EncodesByTruncationAndSaturates) {
  struct Case {
    float value;
    uint16_t bits;
  };
  const Case cases[] = {
      {0.0f, 0x0000},
      {-0.0f, 0x0000},
      {1.0f, 0x3C00},
      {-2.0f, 0xC000},
      {1e-6f, 0x0000},  // below 2^-15: 0, sign dropped
      {-1e-6f, 0x0000},
      {1.0f + 1.0f / 1024.0f, 0x3C01},  // 1 + 2^-10
      {1.0009f, 0x3C00},                // the lower bits are cut, not rounded
      {std::ldexp(1.0f, -15), 0x0000},  // exponent 0, mantissa 0 is the pattern of zero
      {131008.0f, 0x7FFF},
      {131072.0f, 0x7FFF},  // 2^17 has no exponent field: the largest half
      {-131072.0f, 0xFFFF},
      {1e30f, 0x7FFF},
      {std::numeric_limits<float>::infinity(), 0x7FFF},
      {-std::numeric_limits<float>::infinity(), 0xFFFF},
  };
  for (const Case& c : cases) {
    float16 h;
    h = c.value;
    EXPECT_EQ(h.GetBits(), c.bits) << c.value;
  }
}

TEST(XSAnimFloat16, DecodesEveryPatternToAnOrdinaryFloat) {
  EXPECT_EQ(static_cast<float>(float16::FromBits(0x8000)), 0.0f);
  EXPECT_FALSE(std::signbit(static_cast<float>(float16::FromBits(0x8000)))) << "+0.0, not -0.0";
  EXPECT_EQ(static_cast<float>(float16::FromBits(0x0001)), std::ldexp(1.0f, -15) * (1.0f + 1.0f / 1024.0f));
  EXPECT_EQ(static_cast<float>(float16::FromBits(0x7FFF)), 131008.0f);
  EXPECT_EQ(static_cast<float>(float16::FromBits(0xFFFF)), -131008.0f);
  EXPECT_EQ(static_cast<float>(float16::FromBits(0x3C00)), 1.0f);
  // Exponents 0 and 31 are ordinary, so encoding a decoded half gives it back; only the
  // negative zero pattern comes back as 0.
  for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
    const float v = float16::FromBits(static_cast<uint16_t>(bits));
    ASSERT_TRUE(std::isfinite(v)) << bits;
    float16 again;
    again = v;
    ASSERT_EQ(again.GetBits(), bits == 0x8000 ? 0u : bits) << bits;
  }
}

}  // namespace
