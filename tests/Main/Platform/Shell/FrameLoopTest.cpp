// The frame and the logic thread without a window: recording render passes and tick, a clock
// the test moves, and the lock-order check of the view. Nothing here waits on the clock.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VunksVUD/Network/NetworkMan.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "XInput/DisplayMetrics.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"

namespace {

// What the recording calls saw, in order.
struct Recording {
  // Guards the three vectors, since passes and ticks come from different threads when the logic
  // has its own.
  std::mutex lock;
  std::vector<std::string> events;
  std::vector<uint32_t> tickMs;
  std::vector<std::thread::id> tickThreads;
  std::atomic<bool> inLogic{false};
  std::atomic<bool> inPass{false};
  std::atomic<int> overlaps{0};

  void Add(const std::string& e) {
    std::lock_guard<std::mutex> hold(lock);
    events.push_back(e);
  }
};
// The view's calls are plain functions without a context argument, so they find the recording
// here. It is set for the length of one case; the views are locals of the case and are gone before
// TearDown clears it.
Recording* g_Rec = nullptr;
int64_t g_NowMs = 0;

int64_t TestClock() { return g_NowMs; }

// Raises its own flag before looking at the other's, and Tick does the same. When a pass and a
// tick run at once, whichever raises its flag later sees the other's still up, so an overlap is
// counted at least once.
void Pass(const char* name) {
  g_Rec->inPass.store(true);
  if (g_Rec->inLogic.load()) g_Rec->overlaps.fetch_add(1);
  g_Rec->Add(name);
  g_Rec->inPass.store(false);
}
void Scene(uint32_t) { Pass("scene"); }
void Overlay(uint32_t) { Pass("overlay"); }
void Tick(uint32_t ms) {
  g_Rec->inLogic.store(true);
  if (g_Rec->inPass.load()) g_Rec->overlaps.fetch_add(1);
  // Add takes the lock itself, and std::mutex cannot be locked twice by one thread, so this call
  // stays outside the locked block below.
  g_Rec->Add("tick");
  {
    std::lock_guard<std::mutex> hold(g_Rec->lock);
    g_Rec->tickMs.push_back(ms);
    g_Rec->tickThreads.push_back(std::this_thread::get_id());
  }
  g_Rec->inLogic.store(false);
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Rec = &rec;
    // Not zero, so a first step measured from 0 instead of from the first frame would show up as
    // 1000.
    g_NowMs = 1000;
  }
  void TearDown() override { g_Rec = nullptr; }

  static EAGLView::Options RecordingOptions(bool fixed = false) {
    EAGLView::Options o;
    o.clock = &TestClock;
    o.fixedFrameTime = fixed;
    o.calls = EAGLView::Calls{};
    o.calls.renderPassScene = &Scene;
    o.calls.renderPassOverlay = &Overlay;
    o.calls.logicTick = &Tick;
    return o;
  }

  void CheckFramesAndUpdatesAlternate(bool inlineLogic);

  Recording rec;
};

// With the logic thread and with the logic run inline (the headless program): the same order,
// counts and lock checks; inline every tick runs on the thread that draws the frames.
TEST_F(FrameLoopTest, EachFramesLogicUpdateRunsAfterItsPassesAndBeforeTheNextFrames) {
  for (const bool inlineLogic : {false, true}) {
    SCOPED_TRACE(inlineLogic ? "inline logic" : "logic thread");
    // Both rounds share the fixture's one recording, so what the shared checks read is emptied
    // between them.
    rec.events.clear();
    rec.tickThreads.clear();
    rec.overlaps.store(0);
    CheckFramesAndUpdatesAlternate(inlineLogic);
    // Checked first because the loop below would pass on an empty list.
    ASSERT_EQ(rec.tickThreads.size(), 50u);
    for (const std::thread::id& id : rec.tickThreads)
      EXPECT_EQ(id == std::this_thread::get_id(), inlineLogic);
  }
}

void FrameLoopTest::CheckFramesAndUpdatesAlternate(bool inlineLogic) {
  constexpr int kFrames = 50;
  testing::internal::CaptureStdout();
  {
    EAGLView::Options options = RecordingOptions();
    options.inlineLogic = inlineLogic;
    EAGLView view(options);
    for (int i = 0; i < kFrames; ++i) view.DrawView();
    // With a logic thread the last update may still be running when DrawView returns, so the
    // counts are read only after it has finished.
    view.WaitForLogicIdle();
    EXPECT_EQ(view.GetLogicUpdateCount(), static_cast<uint64_t>(kFrames));
    EXPECT_EQ(view.GetFrameCount(), static_cast<uint64_t>(kFrames));
    // The context lock was only taken under logicLock, and no swap happened under it.
    EXPECT_EQ(view.GetLockOrderFaults(), 0u);
    // The check sees the context lock taken without logicLock.
    view.LockContext();
    view.UnlockContext();
    EXPECT_EQ(view.GetLockOrderFaults(), 1u);
  }
  const std::string out = testing::internal::GetCapturedStdout();
  std::vector<std::string> expected;
  for (int i = 0; i < kFrames; ++i) {
    expected.push_back("scene");
    expected.push_back("overlay");
    expected.push_back("tick");
  }
  // Comparing all 150 events in order proves the alternation: a tick that was late, doubled or
  // dropped would shift the sequence.
  EXPECT_EQ(rec.events, expected);
  EXPECT_EQ(rec.overlaps.load(), 0);
  // The start message belongs to the logic as a whole and not to each update: 50 updates print it
  // once, in both modes. Each search resumes one character past the last hit.
  size_t started = 0;
  for (size_t at = out.find("** Logic update started **"); at != std::string::npos;
       at = out.find("** Logic update started **", at + 1))
    ++started;
  EXPECT_EQ(started, 1u) << out;
}

TEST_F(FrameLoopTest, TheFrameTimeIsTheMonotonicStepWithTheFirstZeroAndBackwardStepsZero) {
  EAGLView view(RecordingOptions());
  view.StartTimer();
  // The clock reads 1000, 1032, 1067, 1062 and 1082. The backward step gives 0 but still becomes
  // the new reference: the last frame is 1082 - 1062 = 20, where keeping 1067 would give 15.
  const int64_t steps[] = {0, 32, 35, -5, 20};
  for (int64_t step : steps) {
    g_NowMs += step;
    view.DrawView();
  }
  view.WaitForLogicIdle();
  EXPECT_EQ(rec.tickMs, (std::vector<uint32_t>{0, 32, 35, 0, 20}));
}

TEST_F(FrameLoopTest, AClockMillionsOfSecondsOnStillGivesTheStep) {
  // Past the 24.8 days at which milliseconds overflow 32 bits.
  g_NowMs = int64_t{3} * 1000 * 1000 * 1000 * 1000;
  EAGLView view(RecordingOptions());
  view.DrawView();
  g_NowMs += 33;
  view.DrawView();
  view.WaitForLogicIdle();
  EXPECT_EQ(rec.tickMs, (std::vector<uint32_t>{0, 33}));
}

TEST_F(FrameLoopTest, FixedFrameTimeAndNetworkGamesSetTheLogicTime) {
  {
    // Steps of 500 and 7 ms both become 20, and the first frame gets 20 too, where a measured one
    // would get 0.
    EAGLView view(RecordingOptions(/*fixed=*/true));
    g_NowMs += 500;
    view.DrawView();
    g_NowMs += 7;
    view.DrawView();
    view.WaitForLogicIdle();
  }
  EXPECT_EQ(rec.tickMs, (std::vector<uint32_t>{20, 20}));
  rec.tickMs.clear();
  // The view is not handed this object and finds the running game through shared state. It is
  // declared outside the view's block so that it outlives the view.
  NetworkMan net;
  net.SetFlags(true, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
  {
    EAGLView view(RecordingOptions());
    for (int64_t step : {0, 32, 90}) {
      g_NowMs += step;
      view.DrawView();
    }
    view.WaitForLogicIdle();
  }
  // The network time replaces the measured 0, 32 and 90, the first frame's included.
  EXPECT_EQ(rec.tickMs, (std::vector<uint32_t>{42, 42, 42}));
}

TEST_F(FrameLoopTest, AnExposeBeforeTheLaunchHasFinishedDrawsNothingAndPostsNothing) {
  EAGLView view(RecordingOptions());
  VunksiPhoneZIZAppDelegate delegate(view);
  ASSERT_FALSE(delegate.IsInitialized());
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  EXPECT_FALSE(delegate.HandleEvent(expose));
  // Gives an update posted by mistake the time to run and be recorded before the checks look.
  view.WaitForLogicIdle();
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(view.GetLogicUpdateCount(), 0u);
}

TEST_F(FrameLoopTest, TwoResizeRequestsBetweenFramesGiveOneResizeToTheLaterSizeInTheNextUpdate) {
  EAGLView view(RecordingOptions());
  // A request is only kept until the next logic update, and a later one replaces it whole.
  view.RequestContentResizeWithFrame(EAGLView::Rect{0, 0, 800, 600});
  view.RequestContentResizeWithFrame(EAGLView::Rect{10, 20, 640, 400});
  // Not applied before a logic update runs.
  EXPECT_EQ(view.GetFrameBuffer().m_width, 0);
  testing::internal::CaptureStdout();
  view.DrawView();
  view.WaitForLogicIdle();
  const std::string out = testing::internal::GetCapturedStdout();
  // Searched as one piece, so the order of the four lines is checked as well as their values.
  EXPECT_NE(out.find("SetDisplayWidth = 640.000000\nSetDisplayHeight = 400.000000\n"
                     "SetTouchWidth = 640.000000\nSetTouchHeight = 400.000000\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("800"), std::string::npos) << "the earlier request is not applied";
  EXPECT_EQ(view.GetFrameBuffer().m_width, 640);
  EXPECT_EQ(view.GetFrameBuffer().m_height, 400);
  EXPECT_EQ(GetDisplayWidth(), 640.0f);
  EXPECT_EQ(GetDisplayHeight(), 400.0f);
  EXPECT_EQ(GetTouchWidth(), 640.0f);
  EXPECT_EQ(GetTouchHeight(), 400.0f);
  // The position is kept with the request, though only the width and height reach the frame buffer
  // and the display metrics.
  const EAGLView::Rect asked = view.GetRequestedSize();
  EXPECT_EQ(asked.x, 10.0);
  EXPECT_EQ(asked.y, 20.0);
}

}  // namespace
