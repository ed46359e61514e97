/*
 * Drives a started application by hand through its logic and render ticks, and once through its
 * run loop. WithApp starts a FocusApp in a fresh process, hands it to the test body together with
 * the recording render manager, and shuts it down afterwards. The effect of a tick is read back
 * from the task time, the recorded render calls and the audio probe. The frame counter is tested
 * on its own, without an application.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppFixture.h"
#include "Support/EngineTest.h"
#include "Support/TestFontImp.h"
#include "XBase/ZelDebug.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/XRecordingRenderManager.h"
#include "ZelHelp/FpsCounter.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

using ZelHelp::ZelTaskAppBase;
using Steps = std::vector<uint32_t>;

class FocusApp : public ZelTaskAppBase {
 public:
  int lost = 0;
  int gained = 0;
  int ticks = 0;
  // The tick count starts at 1 and goes up, so it does not meet -1 and the application keeps
  // running unless a test sets another value.
  int quitAfter = -1;
  int32_t OnFocusLost() override {
    ++lost;
    return 1;
  }
  int32_t OnFocusGained() override {
    ++gained;
    return 1;
  }
  int32_t PostLogicTick() override {
    // Counted before comparing: with quitAfter at 3, Quit is called during the third tick.
    if (++ticks == quitAfter) Quit();
    return 0;
  }
};

// Runs body on a started application in a child process.
template <class Body>
void WithApp(Body body) {
  VunksTest::InFreshProcess([&] {
    TempFolder folder;
    // With no argument list and an empty folder the application runs on its defaults, such as the
    // width of 1024 that the display test expects.
    ZelHelp::SetCurrentArgumentList(nullptr);
    FocusApp app;
    ASSERT_EQ(app.Create("Tick", 1), 0);
    body(app, *XRecordingRenderManager::GetLastInstance());
    app.Shutdown();
  });
}

TEST(AppTickTest, TheStepIsClampedScaledAndZeroWhilePaused) {
  WithApp([](FocusApp& app, XRecordingRenderManager& rm) {
    // A step is held between 1 and 150: 400 becomes 150, and the 0 that follows becomes 1, which
    // gives 151.
    app.LogicTick(400);
    EXPECT_EQ(app.GetTaskTime(), 150u);
    app.LogicTick(0);
    EXPECT_EQ(app.GetTaskTime(), 151u);
    app.RenderTick(400);
    app.RenderTick(0);
    // The setter returns the scale it replaces.
    EXPECT_EQ(app.SetTimeScale(0.5f), 1.0f);
    app.LogicTick(3);  // 1.5 truncates to 1
    EXPECT_EQ(app.GetTaskTime(), 152u);
    // 100 at half speed is 50, so the time goes from 152 to 202.
    app.LogicTick(100);
    EXPECT_EQ(app.GetTaskTime(), 202u);
    app.SetTimeScale(1.0f);

    // The task manager takes the pause at its next update; from then on both ticks step 0.
    EXPECT_EQ(app.Pause(), 0);
    app.LogicTick(20);
    ASSERT_TRUE(app.GetTaskManager()->IsPaused());
    // Taken after the tick that brought the pause into force, since that tick still passed on its
    // step of 20.
    const uint32_t before = app.GetTaskTime();
    app.LogicTick(400);
    app.LogicTick(0);
    app.RenderTick(400);
    app.RenderTick(0);
    EXPECT_EQ(app.GetTaskTime(), before);
    // Render steps have the same limits, 400 to 150 and 0 to 1, and both become 0 under the pause.
    EXPECT_EQ(rm.GetRenderSteps(), (Steps{150, 1, 0, 0}));
    // The audio manager is updated after every task update with the step.
    ProbeAudioMan* audio = ProbeAudioMan::Last();
    ASSERT_NE(audio, nullptr);
    // Seven logic ticks ran, and the paused ones count too, with a step of 0: 150 + 1 + 1 + 50 +
    // 20 + 0 + 0 = 222.
    EXPECT_EQ(audio->updates, 7u);
    EXPECT_EQ(audio->updatedMs, 222u);
    // The first task update named the profiling sections.
    ASSERT_GE(ZelGetProfileSectionCount(), 3u);
    EXPECT_STREQ(ZelGetProfileSectionName(1), "Render.Update");
    EXPECT_STREQ(ZelGetProfileSectionName(3), "Task.Update");
  });
}

TEST(AppTickTest, ALongRunKeepsOnlyTheNewestRenderRecords) {
  WithApp([](FocusApp&, XRecordingRenderManager& rm) {
    for (uint32_t frame = 0; frame < 5000; ++frame) rm.RenderFrame(frame, true);
    EXPECT_LE(rm.GetRenderSteps().size(), 1024u);
    EXPECT_LE(rm.GetCalls().size(), 1024u);
    // The indexes below reach back to n - 3, and n is unsigned, so fewer than three records would
    // wrap round.
    ASSERT_GE(rm.GetRenderSteps().size(), 3u);
    const size_t n = rm.GetRenderSteps().size();
    // The newest steps, in order.
    EXPECT_EQ(rm.GetRenderSteps()[n - 3], 4997u);
    EXPECT_EQ(rm.GetRenderSteps()[n - 2], 4998u);
    EXPECT_EQ(rm.GetRenderSteps()[n - 1], 4999u);
    EXPECT_EQ(rm.GetCalls().back(), XRecordingRenderManager::kRenderFrame);
  });
}

TEST(AppTickTest, ALogicTickWithTheLogicFlagClearDoesNothing) {
  WithApp([](FocusApp& app, XRecordingRenderManager& rm) {
    app.SetTickFlags(app.GetTickFlags() & ~ZelHelp::kTickLogic);
    app.LogicTick(100);
    EXPECT_EQ(app.GetTaskTime(), 0u);
    EXPECT_EQ(app.ticks, 0);
    app.SetTickFlags(app.GetTickFlags() | ZelHelp::kTickAlternativeRender);
    app.RenderTick(10);
    EXPECT_EQ(rm.GetCalls().back(), XRecordingRenderManager::kRenderFrameThenUpdate);
  });
}

TEST(AppTickTest, ADisplayChangeIsAppliedByTheNextLogicTick) {
  WithApp([](FocusApp& app, XRecordingRenderManager& rm) {
    VunksTest::BoundTestFont fonts;
    SetDisplayWidth(800);
    SetTouchWidth(800);
    ASSERT_TRUE(HasDisplaySizeChanged() && HasTouchSizeChanged());
    // The call only notes the request: the render manager still has the old width of 1024 until a
    // logic tick runs.
    app.ChangeDisplayTo(800, 600, false, true, 60);
    EXPECT_TRUE(app.GetDisplayFlags() & ZelHelp::kDisplayChangePending);
    EXPECT_EQ(rm.GetDisplaySettings()->width, 1024u);
    const size_t calls = rm.GetCalls().size();
    app.LogicTick(20);
    EXPECT_FALSE(app.GetDisplayFlags() & ZelHelp::kDisplayChangePending);
    EXPECT_TRUE(app.GetDisplayFlags() & ZelHelp::kDisplayChangeApplied);
    // Exactly two calls are added, the new settings first and then the change that uses them.
    ASSERT_EQ(rm.GetCalls().size(), calls + 2);
    EXPECT_EQ(rm.GetCalls()[calls], XRecordingRenderManager::kSetDisplaySettings);
    EXPECT_EQ(rm.GetCalls()[calls + 1], XRecordingRenderManager::kChangeDisplay);
    const XRender::DisplaySettings* s = rm.GetDisplaySettings();
    EXPECT_EQ(s->width, 800u);
    EXPECT_EQ(s->height, 600u);
    EXPECT_EQ(s->fullScreen, 0);
    EXPECT_EQ(s->verticalSync, 1);
    EXPECT_FALSE(rm.IsFullScreen());
    EXPECT_EQ(app.GetRefresh(), 60u);
    // Every logic tick ends with the font update and clears both size flags.
    EXPECT_EQ(fonts.imp.ageChars, 1u);
    EXPECT_FALSE(HasDisplaySizeChanged());
    EXPECT_FALSE(HasTouchSizeChanged());
    // The translator's pending flag is not the tick's to clear.
    EXPECT_TRUE(ConsumeTouchSizeChanged());
    // The request was used up, so a second tick adds no render call.
    app.LogicTick(20);
    EXPECT_EQ(rm.GetCalls().size(), calls + 2);
  });
}

TEST(AppTickTest, NestedPauseAndResumeReachTheTaskManagerOnceAndResumeStopsAtZero) {
  WithApp([](FocusApp& app, XRecordingRenderManager&) {
    // Pause gives 0 when it takes effect and 1 when it only goes deeper. Resume likewise gives 0
    // only when the last level is left: the depth here goes 1, 2, 1, 0.
    EXPECT_EQ(app.Pause(), 0);
    EXPECT_EQ(app.Pause(), 1);
    app.LogicTick(20);
    EXPECT_TRUE(app.GetTaskManager()->IsPaused());
    EXPECT_EQ(app.Resume(), 1);
    app.LogicTick(20);
    EXPECT_TRUE(app.GetTaskManager()->IsPaused());
    EXPECT_EQ(app.Resume(), 0);
    app.LogicTick(20);
    app.LogicTick(20);
    EXPECT_FALSE(app.GetTaskManager()->IsPaused());
    // A Resume without its Pause: ignored, so the next Pause still pauses.
    EXPECT_EQ(app.Resume(), 1);
    // Were the depth to fall to -1, the next Pause would only bring it back to 0 and pause
    // nothing.
    EXPECT_EQ(app.GetPauseDepth(), 0);
    EXPECT_EQ(app.Pause(), 0);
    app.LogicTick(20);
    EXPECT_TRUE(app.GetTaskManager()->IsPaused());
  });
}

TEST(AppTickTest, MessagesQuitFocusAndRequestTheDisplayMode) {
  WithApp([](FocusApp& app, XRecordingRenderManager&) {
    struct Case {
      uint16_t type;
      int32_t result;
    };
    // All four types return 1 and leave the run flag set, among them 77, which has none of the
    // effects checked below.
    for (Case c : {Case{259, 1}, Case{260, 1}, Case{513, 1}, Case{77, 1}}) {
      Message msg(c.type);
      EXPECT_EQ(app.HandleMessage(&msg), c.result) << c.type;
    }
    EXPECT_EQ(app.lost, 1);
    EXPECT_EQ(app.gained, 1);
    EXPECT_TRUE(app.GetDisplayFlags() & ZelHelp::kDisplayModeRequest);
    EXPECT_TRUE(app.GetRunFlags() & 1);
    // These two types return 0 and leave bit 0 of the run flags clear.
    for (uint16_t type : {256, 512}) {
      Message msg(type);
      EXPECT_EQ(app.HandleMessage(&msg), 0);
      EXPECT_FALSE(app.GetRunFlags() & 1);
    }
  });
}

uint64_t g_FakeNow = 0;
// Every reading moves the clock on by 16, so the loop sees time pass without any real waiting.
uint64_t FakeClock() { return g_FakeNow += 16; }

TEST(AppTickTest, TheRunLoopTicksUntilQuit) {
  WithApp([](FocusApp& app, XRecordingRenderManager& rm) {
    ZelSetClockOverride(&FakeClock);
    app.quitAfter = 3;
    const size_t frames = rm.GetRenderSteps().size();
    app.Run();
    // The override is process-wide, so the real clock is put back as soon as the loop has ended.
    ZelSetClockOverride(nullptr);
    EXPECT_EQ(app.ticks, 3);
    EXPECT_EQ(rm.GetRenderSteps().size(), frames + 3);
  });
}

TEST(FpsCounterTest, FramesOverMilliseconds) {
  ZelHelp::FpsCounter fps;
  EXPECT_EQ(fps.GetFps(), 0.0f);
  fps.Push(1, 20);  // the first sample counts no frame
  EXPECT_EQ(fps.GetFps(), 0.0f);
  fps.Push(2, 20);
  fps.Push(3, 20);
  // Three samples make 60 ms but only two frames, as the first counts none: 2 * 1000 / 60.
  EXPECT_FLOAT_EQ(fps.GetFps(), 2000.0f / 60.0f);
  // After 100 samples the oldest drop out.
  for (uint32_t i = 4; i < 200; ++i) fps.Push(i, 10);
  // The 196 samples of 10 ms have pushed out the early ones of 20 ms, and 1000 / 10 is 100.
  EXPECT_FLOAT_EQ(fps.GetFps(), 100.0f);
}

}  // namespace
