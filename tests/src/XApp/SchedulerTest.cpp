/*
 * Checks in which order and at which times the task manager calls its tasks. In split mode, logic
 * updates come from a time-ordered schedule, and graphic updates run once per tick with the
 * clock's time. With split mode off, the result of a single Update moves a task between a
 * per-frame list on a 33 ms grid and the schedule. The tests add probes, tick the clock and
 * compare the recorded times or the shared trace.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"

namespace {

using SchedulerTest = TaskFixture;
using Times = std::vector<uint32_t>;
using Lines = std::vector<std::string>;

// The result is a delay counted from the due time passed in, not from the clock, which is why a
// single Tick(100) yields calls at 0, 20, 40 and so on up to 100.
uint32_t Every20(uint32_t) { return 20; }

TEST_F(SchedulerTest, ALogicTaskIsCalledAtEachOfItsDueTimesInOneUpdate) {
  auto task = MakeProbe<ProbeLogicA>("l");
  task->hooks.logic = Every20;
  Add(task);
  Tick(100);
  EXPECT_EQ(task->hooks.logicTimes, (Times{0, 20, 40, 60, 80, 100}));
  Tick(119);
  EXPECT_EQ(task->hooks.logicTimes.size(), 6u);
  Tick(120);
  EXPECT_EQ(task->hooks.logicTimes.back(), 120u);
  EXPECT_EQ(manager->GetLogicTime(), 120u);
}

TEST_F(SchedulerTest, AResultOfZeroOrStopLeavesTheSchedule) {
  auto zero = MakeProbe<ProbeLogicA>("zero");
  zero->hooks.logic = [](uint32_t) { return 0u; };
  // No hook is set here, so the probe answers with its default, kTaskStop.
  auto stop = MakeProbe<ProbeLogicA>("stop");
  Add(zero);
  Add(stop);
  Tick(50);
  Tick(500);
  EXPECT_EQ(zero->hooks.logicTimes, (Times{0}));
  EXPECT_EQ(stop->hooks.logicTimes, (Times{0}));
  // With both queues empty the logic time follows the clock.
  EXPECT_EQ(manager->GetLogicTime(), 500u);
}

TEST_F(SchedulerTest, AtEqualTimesServicesRunBeforeLogicEntitiesBeforeOthers) {
  auto entity = MakeProbe<ProbeEntity>("e");
  entity->hooks.updateType = kTaskWantsLogic;
  auto logic = MakeProbe<ProbeLogicA>("l");
  auto service = MakeProbe<ProbeService>("s");
  Add(entity);
  Add(logic);
  Add(service);
  // Adding the tasks has already traced their birth messages, which would otherwise stand in front
  // of the expected lines.
  Trace().clear();
  Tick(0);
  EXPECT_EQ(Trace(), (Lines{"s:logic:0", "l:logic:0", "e:logic:0"}));
}

TEST_F(SchedulerTest, InSplitModeEqualTimesRunInInsertionOrder) {
  // Class names and serials would order these B, A, A2; split mode keeps insertion order.
  auto b = MakeProbe<ProbeLogicB>("b");
  auto a = MakeProbe<ProbeLogicA>("a");
  auto a2 = MakeProbe<ProbeLogicA>("a2");
  for (auto* h : {&a->hooks, &b->hooks, &a2->hooks}) h->logic = Every20;
  Add(a2);
  Add(b);
  Add(a);
  Trace().clear();
  Tick(20);
  EXPECT_EQ(Trace(), (Lines{"a2:logic:0", "b:logic:0", "a:logic:0", "a2:logic:20", "b:logic:20",
                            "a:logic:20"}));
}

TEST_F(SchedulerTest, PerFrameTasksGetTheFrameTimeAndLeaveOnANonZeroResult) {
  auto e = MakeProbe<ProbeEntity>("e");
  e->hooks.updateType = kTaskWantsGraphic;
  int calls = 0;
  // The third call, at 40, returns 1, so the tick at 60 finds the task gone.
  e->hooks.graphic = [&calls](uint32_t) { return ++calls == 3 ? 1u : 0u; };
  Add(e);
  for (uint32_t t : {5u, 17u, 40u, 60u}) Tick(t);
  EXPECT_EQ(e->hooks.graphicTimes, (Times{5, 17, 40}));
  EXPECT_TRUE(e->hooks.logicTimes.empty());
}

TEST_F(SchedulerTest, LogicEntitiesNeverRunPerFrame) {
  auto l = MakeProbe<ProbeLogicA>("l");
  l->hooks.updateType = kTaskWantsGraphic;
  Add(l);
  Tick(10);
  EXPECT_TRUE(l->hooks.graphicTimes.empty());
}

TEST_F(SchedulerTest, ResetTimeMakesEveryScheduledTaskDueThen) {
  auto l = MakeProbe<ProbeLogicA>("l");
  l->hooks.logic = Every20;
  Add(l);
  Tick(40);
  // The call that was due at 60 moves to 1000, so the gap between the two times is not filled with
  // catch-up calls.
  manager->ResetTime(1000);
  EXPECT_EQ(manager->GetLogicTime(), 1000u);
  EXPECT_EQ(manager->GetFrameTime(), 1000u);
  Tick(1020);
  EXPECT_EQ(l->hooks.logicTimes, (Times{0, 20, 40, 1000, 1020}));
}

class FrameModeTest : public TaskFixture {
 protected:
  void SetUp() override { Start(false); }
};

TEST_F(FrameModeTest, PerFrameTasksRunOnThe33MillisecondGrid) {
  struct Case {
    uint32_t now, frame;
  };
  // The frame time is the clock rounded up to a multiple of 33: 34 gives 66, while 33 stays 33.
  // Each case gets a new manager, because the clock values do not ascend and the times reached in
  // one case must not affect the next.
  for (Case c : {Case{34, 66}, Case{33, 33}, Case{0, 0}, Case{1, 33}, Case{67, 99}}) {
    Stop();
    Start(false);
    auto e = MakeProbe<ProbeEntity>("e");
    e->hooks.update = [](uint32_t) { return 0u; };
    Add(e);
    Tick(c.now);
    EXPECT_EQ(e->hooks.updateTimes, (Times{c.frame})) << "now " << c.now;
    EXPECT_EQ(manager->GetFrameTime(), c.frame);
  }
}

TEST_F(FrameModeTest, UpdateResultsMoveTasksBetweenTheFrameListAndTheSchedule) {
  auto e = MakeProbe<ProbeEntity>("e");
  int calls = 0;
  // Per frame, then 40 ms later once, then per frame again, then stop.
  e->hooks.update = [&calls](uint32_t) -> uint32_t {
    ++calls;
    if (calls == 1) return 40;
    if (calls == 3) return kTaskStop;
    return 0;
  };
  Add(e);
  Tick(33);   // per-frame at 33 -> scheduled for 73
  Tick(66);   // not due
  Tick(99);   // scheduled at 73 -> 0: back to the frame list; frame pass at 99
  Tick(132);  // it stopped at 99
  EXPECT_EQ(e->hooks.updateTimes, (Times{33, 73, 99}));
}

TEST_F(FrameModeTest, EqualTimesRunByClassNameThenSerial) {
  // "Probe" starts the other names, "ProbeLogicA" and "ProbeLogicB" differ past their eighth
  // byte, "Pz" in its second.
  auto b = MakeProbe<ProbeLogicB>("b");
  auto z = MakeProbe<Pz>("z");
  auto a = MakeProbe<ProbeLogicA>("a");
  auto a2 = MakeProbe<ProbeLogicA>("a2");  // constructed after a: larger serial
  auto p = MakeProbe<Probe>("p");
  auto d = MakeProbe<ProbeLogicDerived>("d");
  for (auto* h : {&a->hooks, &b->hooks, &a2->hooks, &z->hooks, &p->hooks, &d->hooks}) h->update = Every20;
  // The order of adding matches neither the names nor the serials: a2 goes in before a, so a
  // schedule that kept insertion order would fail the check below.
  Add(z);
  Add(b);
  Add(d);
  Add(a2);
  Add(p);
  Add(a);
  Trace().clear();
  Tick(0);
  const Lines order{"p:update:0", "a:update:0", "a2:update:0", "b:update:0", "d:update:0", "z:update:0"};
  EXPECT_EQ(Trace(), order);
  // Put back in the same order when each is due again.
  Trace().clear();
  Tick(20);
  Lines again;
  // Cuts the final 0 and puts 20 in its place, so "p:update:0" becomes "p:update:20".
  for (const std::string& line : order) again.push_back(line.substr(0, line.size() - 1) + "20");
  EXPECT_EQ(Trace(), again);
}

TEST_F(FrameModeTest, ServicesStayPerFrameAndBirthsRunInTheirPhase) {
  auto s = MakeProbe<ProbeService>("s");
  uint32_t phaseAtBirth = 0;
  // The birth message arrives within Add, so the hook can note the phase before any tick; by the
  // time Add returns, the phase is idle again.
  s->hooks.message = [&phaseAtBirth](const Message* m) {
    if (m->type == kMsgTaskBirth) phaseAtBirth = g_TaskUpdatePhase;
    return 0;
  };
  s->hooks.update = [](uint32_t) { return 0u; };
  Add(s);
  EXPECT_EQ(phaseAtBirth, static_cast<uint32_t>(kTaskPhaseBirthService));
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhaseIdle));
  Tick(0);
  Tick(10);
  // Both zeros come from Tick(0), one from the schedule and one from the frame pass; the clock at
  // 10 then rounds up to frame 33.
  EXPECT_EQ(s->hooks.updateTimes, (Times{0, 0, 33}));  // scheduled at 0, then per frame
}

}  // namespace
