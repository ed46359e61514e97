// The display and touch metrics are process-wide values: every test starts them from the
// program's own start in a child process of its own.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XInput/DisplayMetrics.h"

namespace {

using VunksTest::InFreshProcess;

// Before any setter runs the defaults are uneven: the width reads 480 and the halves 240 and 136,
// while the full height reads 0.
TEST(DisplayMetricsTest, BeforeAnySetterTheDefaultsHoldAndTheScalesAreOne) {
  InFreshProcess([] {
    EXPECT_EQ(GetDisplayWidth(), 480.0f);
    EXPECT_EQ(GetHalfDisplayWidth(), 240.0f);
    EXPECT_EQ(GetHalfDisplayHeight(), 136.0f);
    EXPECT_EQ(GetDisplayHeight(), 0.0f);
    EXPECT_EQ(GetTouchWidth(), 0.0f);
    EXPECT_EQ(ScaleToDisplayX(7.0f), 7.0f);
    EXPECT_EQ(ScaleToDisplayY(7.0f), 7.0f);
    EXPECT_FALSE(HasDisplaySizeChanged());
    EXPECT_FALSE(HasTouchSizeChanged());
    EXPECT_FALSE(ConsumeTouchSizeChanged());
    EXPECT_FALSE(IsDisplayFullscreen());
  });
}

// The design screen is 480 by 320, so the scales are 960 / 480 = 2 and 640 / 320 = 2. Depth is not
// scaled: z stays 5.
TEST(DisplayMetricsTest, ADisplayOf960By640ScalesTheDesignScreenByTwo) {
  InFreshProcess([] {
    // Each setter prints its new value, so capturing has to begin before the first call.
    testing::internal::CaptureStdout();
    SetDisplayWidth(960);
    SetDisplayHeight(640);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SetDisplayWidth = 960.000000\nSetDisplayHeight = 640.000000\n");
    EXPECT_EQ(ScaleToDisplayX(10), 20.0f);
    EXPECT_EQ(ScaleToDisplayY(10), 20.0f);
    const XVector3 p = ScaleToDisplayPoint3({10, 20, 5});
    EXPECT_EQ(p.x, 20.0f);
    EXPECT_EQ(p.y, 40.0f);
    EXPECT_EQ(p.z, 5.0f);
    const XVector2f q = ScaleToDisplayPoint({-3, 1.5f});
    EXPECT_EQ(q.x, -6.0f);
    EXPECT_EQ(q.y, 3.0f);
    EXPECT_EQ(GetHalfDisplayWidth(), 480.0f);
    EXPECT_EQ(GetHalfDisplayHeight(), 320.0f);
  });
}

TEST(DisplayMetricsTest, AWidthOfZeroKeepsTheScaleAndReadsTheDefaultsAgain) {
  InFreshProcess([] {
    SetDisplayWidth(960);
    SetDisplayWidth(0);
    EXPECT_EQ(ScaleToDisplayX(1), 2.0f);
    EXPECT_EQ(GetDisplayWidth(), 480.0f);
    EXPECT_EQ(GetHalfDisplayWidth(), 240.0f);
    EXPECT_EQ(GetPreviousDisplayWidth(), 960.0f);
    EXPECT_EQ(GetPreviousHalfDisplayWidth(), 480.0f);
    // Counted from the stored 0, not from the default 480 that the getter returns: 0 - 960 = -960.
    EXPECT_EQ(GetDisplayWidthChange(), -960.0f);
  });
}

TEST(DisplayMetricsTest, TwoSettersInOneTickLeaveOnlyTheLastChange) {
  InFreshProcess([] {
    SetDisplayHeight(600);
    SetTouchHeight(600);
    ClearDisplaySizeChanged();
    ClearTouchSizeChanged();
    SetDisplayHeight(720);
    SetDisplayHeight(768);
    // Only the second setter counts: the previous height is 720 rather than 600, and the change is
    // 768 - 720 = 48.
    EXPECT_EQ(GetPreviousDisplayHeight(), 720.0f);
    EXPECT_EQ(GetPreviousHalfDisplayHeight(), 360.0f);
    EXPECT_EQ(GetDisplayHeightChange(), 48.0f);
    // 768 / 320 is 2.4, which a float cannot hold exactly, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(ScaleToDisplayY(320), 768.0f);
    SetTouchHeight(700);
    SetTouchHeight(768);
    EXPECT_EQ(GetPreviousTouchHeight(), 700.0f);
    EXPECT_EQ(GetTouchHeightChange(), 68.0f);
    EXPECT_TRUE(HasDisplaySizeChanged());
  });
}

// A touch setter raises two separate flags: one that ConsumeTouchSizeChanged reads and clears, and
// one for the tick that stays up until ClearTouchSizeChanged. The display flag is not touched.
TEST(DisplayMetricsTest, TheTouchFlagIsConsumedOnceAndTheTickFlagLastsUntilCleared) {
  InFreshProcess([] {
    SetTouchWidth(1024);
    EXPECT_FALSE(HasDisplaySizeChanged());
    EXPECT_TRUE(ConsumeTouchSizeChanged());
    EXPECT_FALSE(ConsumeTouchSizeChanged());
    EXPECT_TRUE(HasTouchSizeChanged());
    EXPECT_TRUE(HasTouchSizeChanged());
    ClearTouchSizeChanged();
    EXPECT_FALSE(HasTouchSizeChanged());
    // Clearing the tick's flag does not take the translator's pending one.
    SetTouchHeight(768);
    ClearTouchSizeChanged();
    EXPECT_TRUE(ConsumeTouchSizeChanged());
    EXPECT_EQ(GetTouchWidth(), 1024.0f);
    EXPECT_EQ(GetTouchHeight(), 768.0f);
  });
}

TEST(DisplayMetricsTest, TheDesignSizeRescalesOnlyOnceTheOtherAxisIsSet) {
  InFreshProcess([] {
    SetDisplayWidth(960);
    SetTranslationSizeX(240);
    // No height is set yet, so the new design width has no effect: still 960 / 480. Repeated after
    // the height is set, the same call gives 960 / 240 = 4.
    EXPECT_EQ(ScaleToDisplayX(1), 2.0f);
    SetDisplayHeight(640);
    SetTranslationSizeX(240);
    EXPECT_EQ(ScaleToDisplayX(1), 4.0f);
    // A design height of 0 leaves the scale at 640 / 320 = 2.
    SetTranslationSizeY(0);
    EXPECT_EQ(ScaleToDisplayY(1), 2.0f);
    // A later display size scales against the new design size.
    SetDisplayWidth(480);
    EXPECT_EQ(ScaleToDisplayX(1), 2.0f);
  });
}

}  // namespace
