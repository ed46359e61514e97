// The particle random table: its seeding from the clock, the sequence of draws, and cursors
// that never leave the table.
#include <gtest/gtest.h>

#include <cstdint>

#include "XSPx/EmitterRandom.h"

namespace {

constexpr uint32_t kMask = 0x3FFFFFFF;

TEST(EmitterRandom, SeedingFillsEveryValueFromTheClockWithTheCursorsApart) {
  const uint32_t clock = 0xC1234567;  // bits above the 30th are dropped
  SeedEmitterRandom(clock);
  const EmitterRandomTable& t = g_EmitterRandom;
  EXPECT_EQ(t.j, 0u);
  EXPECT_EQ(t.k, 31u);
  EXPECT_EQ(t.values[0], clock & kMask);
  EXPECT_EQ(t.values[1], 1u);
  for (uint32_t i = 2; i < EmitterRandomTable::kSize; ++i)
    EXPECT_EQ(t.values[i], (t.values[i - 1] + t.values[i - 2]) & kMask) << "entry " << i;
}

TEST(EmitterRandom, DrawsFollowTheAdditiveRuleAndTheCursorsStayInTheTable) {
  const uint32_t clock = 987654321;
  // The reference: the table built and drawn from directly, cursors wrapping at 55.
  uint32_t ref[55];
  ref[0] = clock & kMask;
  ref[1] = 1;
  for (int i = 2; i < 55; ++i) ref[i] = (ref[i - 1] + ref[i - 2]) & kMask;
  uint32_t j = 0, k = 31;

  SeedEmitterRandom(clock);
  for (int n = 0; n < 200; ++n) {
    ref[j] = (ref[j] + ref[k]) & kMask;
    const uint32_t expected = ref[j];
    j = (j + 1) % 55;
    k = (k + 1) % 55;
    ASSERT_EQ(NextEmitterRandom(), expected) << "draw " << n;
    ASSERT_LT(g_EmitterRandom.j, 55u);
    ASSERT_LT(g_EmitterRandom.k, 55u);
  }
}

TEST(EmitterRandom, UnitsStayInTheirRanges) {
  SeedEmitterRandom(42);
  for (int n = 0; n < 1000; ++n) {
    const float s = EmitterRandomSigned(), u = EmitterRandomUnsigned(), c = EmitterRandomNegative();
    ASSERT_GE(s, -1.0f);
    ASSERT_LE(s, 1.0001f);
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    ASSERT_GE(c, -1.0f);
    ASSERT_LE(c, 0.0f);
  }
}

TEST(EmitterRandom, ACursorSetOutsideTheTableIsBroughtBackBeforeItIsUsed) {
  SeedEmitterRandom(7);
  g_EmitterRandom.j = 55;
  g_EmitterRandom.k = 1000;
  NextEmitterRandom();
  EXPECT_EQ(g_EmitterRandom.j, 1u);
  EXPECT_EQ(g_EmitterRandom.k, 1u);
}

}  // namespace
