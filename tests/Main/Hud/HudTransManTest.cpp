// The HUD's transition animator: the fraction of the way each tick, the landing within 1 of the
// target, the visible byte (shown from the first tick, hidden only on arrival), a slide
// restarted while one runs, and the table of 128 slides.
#include <gtest/gtest.h>

#include <vector>

#include "VunksVUD/Hud/HudTransMan.h"

namespace {

TEST(HudTransManTest, ASlideMovesItsRateOfTheWayAndLandsExactlyWithinOne) {
  HudTransMan trans;
  HudItem item;
  uint8_t moved = 0;
  trans.StartTransition(&item, 1, &moved, 10.0f, 1.0f, 0.0f, -10.0f, 0.25f);
  EXPECT_EQ(item.offsetX, 10.0f);  // at the start at once
  EXPECT_EQ(item.offsetY, 1.0f);
  EXPECT_EQ(item.active, 0);
  trans.Tick();
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(item.active, 1);  // shown from the first tick
  EXPECT_FLOAT_EQ(item.offsetX, 7.5f);
  EXPECT_FLOAT_EQ(item.offsetY, -1.75f);
  int ticks = 1;
  while (trans.IsSliding(&item) && ticks < 100) {
    moved = 0;
    trans.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 9);  // 11 x 0.75^9 < 1 is the first within reach
  EXPECT_EQ(moved, 1);  // the landing tick moved it too
  EXPECT_EQ(item.offsetX, 0.0f);
  EXPECT_EQ(item.offsetY, -10.0f);
  moved = 0;
  trans.Tick();
  EXPECT_EQ(moved, 0);
}

TEST(HudTransManTest, AHidingSlideHidesOnlyOnArrivalAndARateOfOneArrivesOnTheNextTick) {
  HudTransMan trans;
  HudItem item;
  item.active = 1;
  trans.StartTransition(&item, 0, nullptr, 0.0f, -10.0f, 0.0f, 25.0f, 0.25f);
  trans.Tick();
  EXPECT_EQ(item.active, 1);
  while (trans.IsSliding(&item)) trans.Tick();
  EXPECT_EQ(item.active, 0);
  EXPECT_EQ(item.offsetY, 25.0f);
  trans.StartTransition(&item, 1, nullptr, 0.0f, 25.0f, 0.0f, -20.0f, 1.0f);
  trans.Tick();
  EXPECT_FALSE(trans.IsSliding(&item));
  EXPECT_EQ(item.offsetY, -20.0f);
  EXPECT_EQ(item.active, 1);
}

TEST(HudTransManTest, ASlideStartedWhileOneRunsReplacesIt) {
  HudTransMan trans;
  HudItem item;
  uint8_t first = 0, second = 0;
  trans.StartTransition(&item, 1, &first, 0.0f, 0.0f, 0.0f, 100.0f, 0.5f);
  trans.Tick();
  EXPECT_EQ(item.offsetY, 50.0f);
  trans.StartTransition(&item, 0, &second, 0.0f, 40.0f, 0.0f, 0.0f, 0.5f);
  EXPECT_EQ(trans.GetSlideCount(), 1u);
  EXPECT_EQ(item.offsetY, 40.0f);
  first = 0;
  trans.Tick();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(item.offsetY, 20.0f);
}

TEST(HudTransManTest, TheTableHoldsOneHundredAndTwentyEightSlidesAndNeverMore) {
  HudTransMan trans;
  std::vector<HudItem> items(HudTransMan::kMaxSlides + 1);
  for (HudItem& item : items) trans.StartTransition(&item, 1, nullptr, 0.0f, 0.0f, 0.0f, 50.0f, 0.1f);
  EXPECT_EQ(trans.GetSlideCount(), HudTransMan::kMaxSlides);
  // The one without a place goes to its target at once.
  const HudItem& last = items.back();
  EXPECT_FALSE(trans.IsSliding(&last));
  EXPECT_EQ(last.offsetY, 50.0f);
  EXPECT_EQ(last.active, 1);
  trans.Tick();
  EXPECT_FLOAT_EQ(items.front().offsetY, 5.0f);
  // Ended slides free their places.
  for (int i = 0; i < 100; ++i) trans.Tick();
  EXPECT_EQ(trans.GetSlideCount(), 0u);
  trans.StartTransition(&items.back(), 1, nullptr, 0.0f, 0.0f, 0.0f, 50.0f, 0.1f);
  EXPECT_TRUE(trans.IsSliding(&items.back()));
}

}  // namespace
