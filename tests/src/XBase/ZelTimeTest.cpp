#include <gtest/gtest.h>

#include "XBase/ZelTime.h"

namespace {

uint64_t g_Fake = 0;
uint64_t FakeClock() { return g_Fake; }

TEST(ZelTimeTest, MonotonicAndInjectable) {
  uint32_t last = ZelGetTimeMs();
  for (int i = 0; i < 1000; ++i) {
    const uint32_t now = ZelGetTimeMs();
    ASSERT_GE(now, last);
    last = now;
  }
  ZelSetClockOverride(&FakeClock);
  g_Fake = 0x100000005ull;  // beyond 32 bits: the u32 clock wraps, the 64-bit one does not
  EXPECT_EQ(ZelGetTimeMs(), 5u);
  EXPECT_EQ(ZelGetTimeMs64(), 0x100000005ull);
  ZelSetClockOverride(nullptr);
  EXPECT_EQ(ZelTimeDiffToSeconds(1999), 1u);
  EXPECT_EQ(ZelTimeDiffToSeconds(999), 0u);
}

}  // namespace
