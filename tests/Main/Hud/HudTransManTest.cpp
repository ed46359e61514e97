// The HUD's transition animator: the fraction of the way each tick, the landing within 1 of the
// target, the visible byte (shown from the first tick, hidden only on arrival), a slide
// restarted while one runs, the table of 128 slides, a slide cancelled or landed before a
// restore, a slide moved into the place of one that ended in the same tick, and the task's tick.
#include <gtest/gtest.h>

#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Hud/HudTransMan.h"
#include "WorldFixture.h"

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

TEST(HudTransManTest, ACancelledSlideLeavesTheRecordAtItsTargetAndItsVisibleByteAsItWas) {
  HudTransMan trans;
  HudItem item;  // hidden, about to slide in
  uint8_t changed = 0;
  trans.StartTransition(&item, 1, &changed, 0.0f, 1250.0f, 0.0f, 0.0f, 0.1f);
  trans.CancelTransition(&item);
  EXPECT_FALSE(trans.IsSliding(&item));
  EXPECT_EQ(item.offsetY, 0.0f);
  EXPECT_EQ(item.active, 0);
  EXPECT_EQ(changed, 0);
  trans.CancelTransition(&item);  // nothing running: nothing happens
  trans.CancelTransition(nullptr);
  EXPECT_EQ(item.offsetY, 0.0f);
}

TEST(HudTransManTest, BeforeARestoreEverySlideLandsWithoutTouchingActiveOrChangedFlags) {
  HudTransMan trans;
  HudItem in, out, other;
  out.active = 1;
  uint8_t inChanged = 0, outChanged = 0;
  trans.StartTransition(&in, 1, &inChanged, 0.0f, 1250.0f, 0.0f, 0.0f, 0.1f);
  trans.StartTransition(&out, 0, &outChanged, 0.0f, 0.0f, 0.0f, 1250.0f, 0.1f);
  trans.StartTransition(&other, 0, nullptr, 3.0f, 4.0f, -5.0f, 25.0f, 0.25f);
  trans.PreRestoreSnapshot();
  EXPECT_EQ(trans.GetSlideCount(), 0u);
  EXPECT_EQ(in.offsetY, 0.0f);
  EXPECT_EQ(out.offsetY, 1250.0f);
  EXPECT_EQ(other.offsetX, -5.0f);
  EXPECT_EQ(other.offsetY, 25.0f);
  EXPECT_EQ(in.active, 0);
  EXPECT_EQ(out.active, 1);
  EXPECT_EQ(inChanged, 0);
  EXPECT_EQ(outChanged, 0);
}

TEST(HudTransManTest, TheSlideMovedIntoAnEndedSlotTakesItsStepInTheSameTick) {
  HudTransMan trans;
  HudItem ends, first, last;
  trans.StartTransition(&ends, 1, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f);  // start at target: ends at once
  trans.StartTransition(&first, 1, nullptr, 0.0f, 0.0f, 0.0f, 100.0f, 0.5f);
  trans.StartTransition(&last, 1, nullptr, 0.0f, 0.0f, 0.0f, 100.0f, 0.5f);
  trans.Tick();
  EXPECT_EQ(ends.active, 1);  // final active applied on arrival
  EXPECT_EQ(trans.GetSlideCount(), 2u);
  // The last entry took the first place and still moved once, as did the other.
  EXPECT_EQ(first.offsetY, 50.0f);
  EXPECT_EQ(last.offsetY, 50.0f);
}

// Made by class id as the HUD makes it: a manager task that ticks every 20 ms.
TEST(HudTransManTest, TheTaskTicksItsSlidesAndAsksForTheNextTickIn20Ms) {
  ZelPtr<HudTransMan> trans = WorldTest::MakeTask<HudTransMan>(CLSID_HudTransMan);
  ASSERT_TRUE(trans);
  EXPECT_EQ(HudTransMan::GetInstance(), trans.Get());
  HudItem item;
  trans->StartTransition(&item, 1, nullptr, 0.0f, 0.0f, 0.0f, 10.0f, 0.5f);
  EXPECT_EQ(trans->LogicUpdate(1000), 20u);
  EXPECT_EQ(item.offsetY, 5.0f);
  trans->Initialize();
  EXPECT_EQ(trans->GetSlideCount(), 0u);
  trans.Reset();
  EXPECT_EQ(HudTransMan::GetInstance(), nullptr);
}

}  // namespace
