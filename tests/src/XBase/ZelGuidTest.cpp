#include <gtest/gtest.h>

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
