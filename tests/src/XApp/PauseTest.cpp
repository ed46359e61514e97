/*
 * Drives the task manager with chosen clock values and reads the recorded call times to pin down
 * when pausing and resuming take hold. Tick runs one whole update, so a request made between two
 * ticks is settled during the next one. Pause and Resume are requests handled late in an update,
 * while SetPaused acts at once.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"

namespace {

using PauseTest = TaskFixture;
using Times = std::vector<uint32_t>;

TEST_F(PauseTest, APauseRequestedInsideALogicUpdateLetsTheRestOfThatUpdateRun) {
  auto l = MakeProbe<ProbeLogicA>("l");
  TaskManager* m = manager.Get();
  l->hooks.logic = [m](uint32_t t) {
    if (t == 40) m->Pause();
    return 20u;
  };
  auto frame = MakeProbe<ProbeEntity>("f");
  frame->hooks.updateType = kTaskWantsGraphic;
  Add(l);
  Add(frame);
  Tick(100);
  EXPECT_EQ(l->hooks.logicTimes, (Times{0, 20, 40, 60, 80, 100}));
  EXPECT_TRUE(manager->IsPaused());
  // The saved time is that of the logic call that asked for the pause, not 100, where the pass
  // ended.
  EXPECT_EQ(manager->GetSavedTime(), 40u);
  Tick(200);
  EXPECT_EQ(l->hooks.logicTimes.size(), 6u);
  // Per-frame updates go on while paused.
  EXPECT_EQ(frame->hooks.graphicTimes, (Times{100, 200}));
}

TEST_F(PauseTest, SetPausedInsideALogicUpdateStopsTheRemainingUpdates) {
  auto l = MakeProbe<ProbeLogicA>("l");
  TaskManager* m = manager.Get();
  l->hooks.logic = [m](uint32_t t) {
    if (t == 40) m->SetPaused(true);
    return 20u;
  };
  Add(l);
  Tick(100);
  EXPECT_EQ(l->hooks.logicTimes, (Times{0, 20, 40}));
}

TEST_F(PauseTest, PauseBeatsResumeInOneUpdateAndResumeAppliesOneUpdateLater) {
  auto l = MakeProbe<ProbeLogicA>("l");
  l->hooks.logic = [](uint32_t) { return 20u; };
  Add(l);
  Tick(0);
  manager->Pause();
  manager->Resume();
  Tick(20);
  EXPECT_TRUE(manager->IsPaused());
  Tick(40);
  EXPECT_FALSE(manager->IsPaused());
  // The call due at 40 is missing because the manager was still paused when Tick(40) reached the
  // schedule; the resume came after that.
  EXPECT_EQ(l->hooks.logicTimes, (Times{0, 20}));
}

TEST_F(PauseTest, ResumeReschedulesEveryTaskAtTheSavedTime) {
  auto l = MakeProbe<ProbeLogicA>("l");
  l->hooks.logic = [](uint32_t) { return 20u; };
  Add(l);
  Tick(40);  // runs 0, 20, 40; next due 60
  manager->Pause();
  Tick(60);  // 60 still runs, then the pause applies
  EXPECT_EQ(manager->GetSavedTime(), 40u);
  Tick(500);
  manager->Resume();
  Tick(600);  // the resume applies after this update's (skipped) scheduled pass
  EXPECT_FALSE(manager->IsPaused());
  EXPECT_EQ(manager->GetSavedTime(), 0u);
  EXPECT_EQ(manager->GetLogicTime(), 40u);
  Tick(100);  // logic goes on from the saved time
  // After the resume the logic time is 40 again, so Tick(100) covers 40, 60, 80 and 100, and the
  // calls at 40 and 60 happen a second time.
  EXPECT_EQ(l->hooks.logicTimes, (Times{0, 20, 40, 60, 40, 60, 80, 100}));
}

TEST_F(PauseTest, MessagesAreDeliveredWhilePaused) {
  auto e = MakeProbe<ProbeEntity>("e");
  uint32_t id = Add(e);
  manager->SetPaused(true);
  TaskQueryMessage q;
  TaskManager::PostMessage(&q, id, false);
  Tick(10);
  EXPECT_EQ(q.answer, 1);
}

}  // namespace
