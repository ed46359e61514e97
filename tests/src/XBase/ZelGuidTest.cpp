#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "XBase/ZelUnknown.h"

TEST(ZelGuid, OrderIsByMemoryBytesNotByFirstPart) {
  // 0x00000100 is stored 00 01 00 00, 0x00000001 is stored 01 00 00 00: the first sorts lower
  // byte-wise although it is numerically larger.
  const _ZELGUID a = {0x00000100, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  const _ZELGUID b = {0x00000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_TRUE(ZelGuidLess(a, b));
  EXPECT_FALSE(ZelGuidLess(b, a));
  EXPECT_NE(a, b);
}

TEST(ZelGuid, UnknownIdAndTextForm) {
  char text[39];
  ZelGuidToText(IID_ZelIUnknown, text);
  EXPECT_STREQ(text, "{00000000-0000-0000-c000-000000000046}");
  const unsigned char bytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  EXPECT_EQ(0, std::memcmp(&IID_ZelIUnknown, bytes, 16));
}

TEST(ZelGuid, OrderAgreesWithTheMemoryBytesAtEveryPosition) {
  // A difference in any one byte, on either side of the two 8-byte halves, with bytes that a
  // signed comparison would order the other way; and a first half that decides against a
  // second half that would order the other way.
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  const std::pair<uint8_t, uint8_t> pairs[] = {{0x00, 0x01}, {0x7F, 0x80}, {0x00, 0xFF}, {0x80, 0x80}};
  for (size_t at = 0; at < 16; ++at) {
    for (const auto& [low, high] : pairs) {
      unsigned char x[16] = {}, y[16] = {};
      for (size_t i = 0; i < 16; ++i) x[i] = y[i] = static_cast<unsigned char>(0x5A ^ i);
      x[at] = low;
      y[at] = high;
      if (at < 8) {  // the second half says the opposite
        x[15] = 0xFF;
        y[15] = 0x00;
      }
      _ZELGUID a, b;
      std::memcpy(&a, x, 16);
      std::memcpy(&b, y, 16);
      SCOPED_TRACE(testing::Message() << "byte " << at << " " << int(low) << " against " << int(high));
      EXPECT_EQ(ZelCompareGuid(a, b), sign(std::memcmp(x, y, 16)));
      EXPECT_EQ(ZelCompareGuid(b, a), sign(std::memcmp(y, x, 16)));
      EXPECT_EQ(ZelGuidLess(a, b), std::memcmp(x, y, 16) < 0);
      EXPECT_EQ(a == b, std::memcmp(x, y, 16) == 0);
    }
  }
}
