// The delegate's launch, in order, and its lifecycle on SDL's events: focus lost, focus gained and quit pushed into SDL's
// queue and handed to the delegate as the main loop does, each step of the lifecycle recorded
// in order (and the settings save also made, to see it on disk).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "XBase/EventLog.h"
#include "XBase/ZelResult.h"
#include "Xrm/XFontManager.h"

namespace {

// Shared by the recorders, which capture nothing and so need a global to write to. SetUp empties
// it before each LifecycleTest case; a case that checks two phases empties it in between.
std::vector<std::string> g_Steps;
// The program's own calls, fetched once while globals are initialised. Only saveSettings is run
// through it; the delegate under test gets the recorders instead.
const VunksiPhoneZIZAppDelegate::LifecycleCalls g_Real = VunksiPhoneZIZAppDelegate::DefaultLifecycleCalls();

// Saves first and looks afterwards, so the recorded text tells whether the settings file exists
// once the save has returned. The expected lists name the "on disk" form, so a save that leaves no
// file fails the order check too.
void SaveAndSeeIt() {
  g_Real.saveSettings();
  const std::string path = std::string(SaveManager::GetInstance()->GetSavePath()) + "/" +
                           SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary];
  g_Steps.push_back(std::filesystem::exists(path) ? "save (on disk)" : "save (not on disk)");
}

// The name is pasted into the body as a literal, so the lambda has nothing to capture.
#define VUNKS_RECORD_STEP(name) \
  [] { g_Steps.push_back(name); }

VunksiPhoneZIZAppDelegate::LifecycleCalls Recording() {
  VunksiPhoneZIZAppDelegate::LifecycleCalls c{};
  c.saveSettings = &SaveAndSeeIt;
  c.focusLost = VUNKS_RECORD_STEP("pause menu request");
  c.pauseAllVoices = VUNKS_RECORD_STEP("pause voices");
  c.suspendAudio = VUNKS_RECORD_STEP("suspend audio");
  c.restoreSoundSwitches = VUNKS_RECORD_STEP("sound switches");
  c.resumeAudio = VUNKS_RECORD_STEP("resume audio");
  c.resumeAllVoices = VUNKS_RECORD_STEP("resume voices");
  c.resetTouchState = VUNKS_RECORD_STEP("touch reset");
  c.clearAllInput = VUNKS_RECORD_STEP("clear input");
  c.cloudActivated = VUNKS_RECORD_STEP("cloud activated");
  c.clearFingers = VUNKS_RECORD_STEP("clear fingers");
  c.showSystemCursor = VUNKS_RECORD_STEP("system cursor");
  c.deactivateInput = VUNKS_RECORD_STEP("input off");
  c.socialLogOut = VUNKS_RECORD_STEP("social log-out");
  return c;
}
#undef VUNKS_RECORD_STEP

// The delegate is built on a reference to the view, so the view is made first and released last.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left in the queue by an earlier case would otherwise reach this delegate through Pump
    // and add steps of their own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    g_Steps.clear();
    EAGLView::Options o;
    o.calls = EAGLView::Calls{};
    view = std::make_unique<EAGLView>(o);
    delegate = std::make_unique<VunksiPhoneZIZAppDelegate>(*view);
    delegate->SetLifecycleCalls(Recording());
  }
  void TearDown() override {
    delegate.reset();
    view.reset();
    // The flag is static and outlives the delegate. Left set, it would make the focus events of a
    // later case record nothing.
    VunksiPhoneZIZAppDelegate::SetOwnMessageBoxShown(false);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it and a
  // negative value is an error.
  static void PushWindowEvent(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // What the main loop does with the queue; true when SDL_QUIT came.
  bool Pump() {
    // HandleEvent stands left of the || in the loop, so events queued after a quit are still
    // handled. With the operands swapped, the second SDL_QUIT of the quit case would be polled but
    // not reach the delegate.
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit = delegate->HandleEvent(e) || quit;
    return quit;
  }

  std::unique_ptr<EAGLView> view;
  std::unique_ptr<VunksiPhoneZIZAppDelegate> delegate;
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, FocusLostThenGainedRunTheirStepsInOrder) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(Pump());
  EXPECT_EQ(g_Steps, (Steps{"save (on disk)", "pause menu request", "pause voices", "suspend audio"}));
  EXPECT_TRUE(delegate->HasLostControl());
  // Emptied so that the next comparison holds the steps of the focus gain alone.
  g_Steps.clear();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(Pump());
  EXPECT_EQ(g_Steps, (Steps{"sound switches", "resume audio", "resume voices", "touch reset", "clear input",
                            "cloud activated", "clear fingers"}));
  EXPECT_FALSE(delegate->HasLostControl());
}

// No focus loss came before, so there is nothing to resume: of the seven steps a return to focus
// records, only the last is expected.
TEST_F(LifecycleTest, AFirstActivationOnlyLogsTheDeviceAndClearsTheFingers) {
  testing::internal::CaptureStdout();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Pump();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(g_Steps, Steps{"clear fingers"});
  // The device line names the machine it runs on: a desktop computer, never a phone or player.
  EXPECT_EQ(out.find("iPod"), std::string::npos) << out;
  EXPECT_NE(out.find("Detected device: desktop computer (device type " + std::to_string(kDesktopDeviceType) + ", "),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("regain control"), std::string::npos) << out;
}

// Both events are ignored, not just the loss: even "clear fingers", which a first activation
// records, is absent.
TEST_F(LifecycleTest, AFocusLossWhileOurMessageBoxIsUpChangesNothing) {
  VunksiPhoneZIZAppDelegate::SetOwnMessageBoxShown(true);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Pump();
  EXPECT_EQ(g_Steps, Steps{});
  EXPECT_FALSE(delegate->HasLostControl());
}

TEST_F(LifecycleTest, QuitRunsTheShutdownStepsOnceAndStopsTheTimer) {
  // Started here so that finding it stopped at the end shows the quit did it.
  view->StartTimer();
  testing::internal::CaptureStdout();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // A second quit in the same pump: the list below still holds each step once.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_TRUE(Pump());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(g_Steps, (Steps{"system cursor", "input off", "social log-out", "save (on disk)", "pause voices",
                            "suspend audio"}));
  EXPECT_TRUE(delegate->HasTerminated());
  EXPECT_FALSE(view->IsTimerRunning());
  const size_t banner = out.find("* Vunks is about to quit. *");
  ASSERT_NE(banner, std::string::npos) << out;
  // rfind looks backwards from the banner and find looks forwards, so a row of stars is needed on
  // both sides of it.
  EXPECT_NE(out.rfind("***************************", banner), std::string::npos);
  EXPECT_NE(out.find("***************************", banner), std::string::npos);
}

}  // namespace

// ---- Launch -----------------------------------------------------------------------------------

namespace {

std::vector<std::string> g_Launch;

VunksiPhoneZIZAppDelegate::LaunchCalls RecordingLaunch(int32_t engineResult) {
  static int32_t s_EngineResult = 0;
  // A static local can be used by the lambda below without a capture. It is shared, so a later
  // RecordingLaunch call also changes the result of calls handed out earlier.
  s_EngineResult = engineResult;
  VunksiPhoneZIZAppDelegate::LaunchCalls c{};
  c.registerClasses = [] { g_Launch.push_back("classes"); };
  c.initializeEngine = []() -> int32_t {
    // The log's state is part of the step's text, so comparing the list also checks that the log
    // is open while the engine starts.
    g_Launch.push_back(EventLog::IsOpen() ? "engine (event log open)" : "engine (event log closed)");
    return s_EngineResult;
  };
  c.startGame = []() -> int32_t {
    // Plain "game" means the log was already closed, which is what the successful launch expects.
    g_Launch.push_back(EventLog::IsOpen() ? "game (event log open)" : "game");
    return 0;
  };
  c.windowControllerHook = [] { g_Launch.push_back("window controller"); };
  c.bindFonts = [] { g_Launch.push_back(XFontManager::GetInstance() ? "fonts bound" : "fonts without interface"); };
  c.startReachability = [] { g_Launch.push_back("reachability"); };
  return c;
}

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Launch.clear();
    EAGLView::Options o;
    o.calls = EAGLView::Calls{};
    view = std::make_unique<EAGLView>(o);
    delegate = std::make_unique<VunksiPhoneZIZAppDelegate>(*view);
  }
  // There is no TearDown here: members are destroyed in reverse order of declaration, so the
  // delegate goes before the view it refers to.
  std::unique_ptr<EAGLView> view;
  std::unique_ptr<VunksiPhoneZIZAppDelegate> delegate;
};

TEST_F(LaunchTest, TheStepsRunInOrderAndTheTimerStartsBeforeTheLaunchCountsAsFinished) {
  delegate->SetLaunchCalls(RecordingLaunch(0));
  // This state belongs to no delegate or view, so it is checked first; were it already true, the
  // check after the launch would show nothing.
  ASSERT_FALSE(IsApplicationInitialized());
  EXPECT_EQ(delegate->ApplicationDidFinishLaunching(), 0);
  EXPECT_EQ(g_Launch, (Steps{"classes", "engine (event log open)", "game", "window controller", "fonts bound",
                             "reachability"}));
  EXPECT_FALSE(EventLog::IsOpen());
  EXPECT_TRUE(view->IsPrepared()) << "GL is prepared before the game starts";
  EXPECT_TRUE(view->IsTimerRunning());
  EXPECT_TRUE(IsApplicationInitialized());
  EXPECT_FALSE(delegate->HasLostControl());
  EXPECT_EQ(view->GetLockOrderFaults(), 0u);
}

// Compares the function only; the monitor is not started.
TEST_F(LaunchTest, TheDefaultLaunchStartsTheWebServicesReachabilityMonitor) {
  EXPECT_EQ(VunksiPhoneZIZAppDelegate::DefaultLaunchCalls().startReachability, &StartReachabilityMonitor);
}

TEST_F(LaunchTest, AnEngineThatDoesNotStartEndsTheLaunchAfterTheEventLogIsClosed) {
  delegate->SetLaunchCalls(RecordingLaunch(ZEL_E_FAIL));
  // Captured and dropped, which keeps the failed launch's error output out of the test log.
  testing::internal::CaptureStderr();
  EXPECT_LT(delegate->ApplicationDidFinishLaunching(), 0);
  testing::internal::GetCapturedStderr();
  // The list ends at the engine: the game, window controller, fonts and reachability steps are not
  // reached.
  EXPECT_EQ(g_Launch, (Steps{"classes", "engine (event log open)"}));
  EXPECT_FALSE(EventLog::IsOpen());
  EXPECT_FALSE(view->IsTimerRunning());
  EXPECT_FALSE(IsApplicationInitialized());
}

}  // namespace
