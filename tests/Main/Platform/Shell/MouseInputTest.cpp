// The platform mouse and the input's switches: raw motion, buttons and the wheel as the event
// pump hands them over (through SDL's queue and the delegate, as the main loop does), the
// software cursor's instance and the stored mouse speed, the idle rule on a clock of the
// test's own, and the capture and release of the mouse, which reach SDL on the main thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "FreshProgram.h"
#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/OSXMouseEvents.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "XApp/InputMessages.h"
#include "XApp/InputService.h"
#include "XApp/Message.h"
#include "XBase/Zelmo.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XJoystickDeviceIPhone.h"
#include "XS/XSIds.h"
#include "XS/XCullSortAction.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"

namespace {

// One call of the mouse event sink, held in the order of its arguments so that a test can compare
// whole sequences. In the cases below control 0 with kind 1 is x motion, control 1 with kind 1 is
// y motion, control 2 with kind 1 is the wheel, and control 0 with kind 0 is the button.
struct MouseEvent {
  uint32_t control, kind;
  int32_t value;
  bool pressed;
  bool operator==(const MouseEvent& o) const {
    return control == o.control && kind == o.kind && value == o.value && pressed == o.pressed;
  }
};
// Filled by Record. Begin empties it once the cursor is parked, so a case starts with an empty
// list.
std::vector<MouseEvent> g_Pushed;
// Handed over by address as the sink, so it can carry no state of its own and writes to the global
// list.
void Record(uint32_t control, uint32_t kind, int32_t value, bool pressed) {
  g_Pushed.push_back({control, kind, value, pressed});
}

// What RecordCapture was given, in call order: true for a capture, false for a release.
std::vector<bool> g_Captures;
int g_Raises = 0;

// The pump of the main loop over a headless view and the delegate. Each case runs in a child
// process: starting the input makes the cursor, which brings up a resource manager.
class MousePumpTest : public ::testing::Test {
 protected:
  // When RanInAFreshProgram answers true the body is not run here. Otherwise Begin, the body and
  // End share one child process, so the input and mouse singletons they change do not carry over
  // to the next case.
  void InChild(const std::function<void()>& body) {
    if (ShellTest::RanInAFreshProgram()) return;
    VunksTest::InFreshProcess([this, &body] {
      Begin();
      body();
      End();
    });
  }
  // Puts the shared input into a known state: the sink recording, a 480 x 320 touch area, the
  // software cursor shown, input active and not idle, the cursor at (0, 0). The expected numbers
  // of the cases rest on these values.
  void Begin() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Drops events raised by the start of SDL itself, so that the first Pump sees the test's
    // events alone.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EAGLView::Options o;
    o.calls = EAGLView::Calls{};
    view = std::make_unique<EAGLView>(o);
    delegate = std::make_unique<VunksiPhoneZIZAppDelegate>(*view);
    g_Pushed.clear();
    OSXMouse::SetMouseEventSink(&Record);
    PlatformTouchList::Clear();
    // The touch area is set before TakeTouchArea reads it; these two numbers are the limits at
    // which the cursor stops.
    SetTouchWidth(480);
    SetTouchHeight(320);
    mouse = OSXMouse::GetInstance();
    mouse->TakeTouchArea();
    // With this value a raw step is multiplied by 0.5 + 0.2 = 0.7, so 10 raw units move the cursor
    // by 7.
    mouse->SetSensitivity(0.5f);
    mouse->ShowCursor();
    OSXInput::GetInstance()->StartInputThread();
    // Raw values are dropped while input is inactive, so this has to come before the parking
    // motion below.
    OSXInput::GetInstance()->Activate();
    OSXInput::GetInstance()->SetIdle(false);
    // The cursor to the bottom-left corner.
    Motion(-100000, 100000);
    // The step is far larger than the touch area, so the cursor ends at (0, 0) wherever it was;
    // raw y is positive because it grows downwards.
    Pump();
    // The parking motion was recorded too, and must not show up in a case's expected list.
    g_Pushed.clear();
  }
  // The sink goes first, so nothing more is recorded. The delegate goes before the view, as it was
  // built on a reference to it.
  void End() {
    OSXMouse::SetMouseEventSink(nullptr);
    mouse->HideCursor();
    PlatformTouchList::Clear();
    delegate.reset();
    view.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // Only queues the event; nothing moves until Pump. The relative fields alone are filled, as the
  // mouse works from raw steps and not from a window position.
  static void Motion(int32_t dx, int32_t dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void Button(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // The normal direction is set so that the sign of y is taken as it stands, not flipped.
  static void Wheel(int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Runs until SDL's queue is empty, so several events queued beforehand are handled in one call,
  // in the order they were pushed.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) delegate->HandleEvent(e);
  }

  // Declared before the delegate, so that if End is not reached the delegate is still destroyed
  // first.
  std::unique_ptr<EAGLView> view;
  std::unique_ptr<VunksiPhoneZIZAppDelegate> delegate;
  // The shared instance, not owned by the fixture.
  OSXMouse* mouse = nullptr;
};

TEST_F(MousePumpTest, MotionMovesTheCursorBySensitivityPlusAFifthAndStopsAtTheTouchArea) {
  InChild([&] {
    ASSERT_EQ(mouse->GetCursorX(), 0);
    ASSERT_EQ(mouse->GetCursorY(), 0);
    Motion(10, -10);
    Pump();
    EXPECT_EQ(mouse->GetCursorX(), 7);
    EXPECT_EQ(mouse->GetCursorY(), 7) << "raw y grows downwards, the cursor's upwards";
    // One motion gives an event per axis. The engine gets y with its raw sign, -10 x 0.7 = -7,
    // while the cursor's own y rises by 7.
    EXPECT_EQ(g_Pushed, (std::vector<MouseEvent>{{0, 1, 7, false}, {1, 1, -7, false}}));
    struct Case {
      int32_t dx, dy;
      int32_t x, y;
    } cases[] = {{100000, 0, 480, 7}, {0, -100000, 480, 320}, {-100000, 0, 0, 320}, {0, 100000, 0, 0}};
    // The cases build on one another, each starting where the last one stopped: (7, 7), (480, 7),
    // (480, 320), (0, 320), (0, 0). The limits themselves, 480 and 320, can be reached.
    for (const Case& c : cases) {
      Motion(c.dx, c.dy);
      Pump();
      EXPECT_EQ(mouse->GetCursorX(), c.x) << c.dx << "," << c.dy;
      EXPECT_EQ(mouse->GetCursorY(), c.y) << c.dx << "," << c.dy;
    }
    // With the software cursor hidden the motion still reaches the engine, the cursor stays.
    mouse->HideCursor();
    g_Pushed.clear();
    Motion(10, 0);
    Pump();
    EXPECT_EQ(mouse->GetCursorX(), 0);
    // A step of zero on y pushes no y event.
    EXPECT_EQ(g_Pushed, (std::vector<MouseEvent>{{0, 1, 7, false}}));
  });
}

TEST_F(MousePumpTest, ATemporarySensitivityMovesTheCursorUntilClearedAndLeavesTheOwnOne) {
  InChild([&] {
    mouse->SetTemporarySensitivity(0.2f);
    // The getter keeps giving the player's own value; GetAppliedSensitivity gives the one in use.
    EXPECT_FLOAT_EQ(mouse->GetSensitivity(), 0.5f);
    Motion(10, 0);
    Pump();
    EXPECT_EQ(mouse->GetCursorX(), 4);  // (0.2 + 0.2) x 10
    mouse->SetTemporarySensitivity(-1.0f);  // refused: the temporary one stays
    EXPECT_FLOAT_EQ(mouse->GetAppliedSensitivity(), 0.2f);
    mouse->ClearTemporarySensitivity();
    Motion(10, 0);
    Pump();
    EXPECT_EQ(mouse->GetCursorX(), 11);  // (0.5 + 0.2) x 10 more
  });
}

TEST_F(MousePumpTest, APressAndReleaseWithTheCursorShownIsATapOfTheTouchJoystick) {
  InChild([&] {
    // 100 x 0.7 = 70 on both axes, which is where the touch is expected below.
    Motion(100, -100);
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_LEFT, false);
    Pump();
    // The release is the last event pushed: control 0, kind 0, not pressed.
    EXPECT_EQ(g_Pushed.back(), (MouseEvent{0, 0, 0, false}));
    uint8_t buttons[PlatformTouchList::kButtons] = {};
    float axes[PlatformTouchList::kAxes] = {};
    // Both the press and the release are queued by now, yet the first call reports just the finger
    // down, with its position in the axes.
    PlatformTouchList::Recognise(buttons, axes);
    EXPECT_EQ(buttons[1], 1) << "touching";
    EXPECT_FLOAT_EQ(axes[0], 70.0f);
    EXPECT_FLOAT_EQ(axes[1], 70.0f);
    // The release comes out in a call of its own, and only then is the tap known. Merging the two
    // calls would lose one of the two states.
    PlatformTouchList::Recognise(buttons, axes);
    EXPECT_EQ(buttons[0], 1) << "tap";
  });
}

// The input messages the engine's input service sends its observers: mouse buttons and the
// touch joystick's buttons, in arrival order.
class InputRecorder : public BaseTask {
 public:
  // One button change, in a form shared by both message types, so that mouse and joystick messages
  // can be compared in a single ordered list.
  struct Seen {
    uint16_t type;
    uint32_t button;
    bool down;
    bool operator==(const Seen& o) const { return type == o.type && button == o.button && down == o.down; }
  };
  // The type decides the cast, so it is checked first. Mouse messages other than button changes
  // are skipped, which keeps the motion before a click out of the expected lists.
  int32_t HandleMessage(const Message* msg) override {
    if (msg && msg->type == kMsgJoystickButton) {
      const auto* b = static_cast<const JoystickButtonMessage*>(msg);
      seen.push_back({msg->type, b->button, b->pressed != 0});
    } else if (msg && msg->type == kMsgMouseEvent) {
      const auto* m = static_cast<const MouseEventMessage*>(msg);
      if (m->event == kMouseButtonDown || m->event == kMouseButtonUp)
        seen.push_back({msg->type, m->button, m->event == kMouseButtonDown});
    }
    return 0;
  }
  // Hands over the list and leaves it empty, so each expectation covers just the messages since
  // the one before.
  std::vector<Seen> Take() { return std::exchange(seen, {}); }
  std::vector<Seen> seen;
};

// The whole road of a click: SDL's queue, the pump, the platform mouse, the engine mouse device
// and touch joystick (with the platform's recogniser installed), the input service's messages.
TEST_F(MousePumpTest, AClickThroughTheEngineIsAMouseButtonAndThenATapOfTheTouchJoystick) {
  InChild([&] {
    OSXMouse::SetMouseEventSink(nullptr);  // the engine's input service
    InputService service;
    const TaskBirthMessage birth(5);
    // The birth message is delivered by hand; the device manager is expected to exist after it,
    // and the updates below depend on it.
    service.HandleMessage(&birth);
    ASSERT_NE(service.GetDeviceManager(), nullptr);
    PlatformTouchList::InstallAsTouchJoystickRecogniser();
    InputRecorder recorder;
    // Declared after the recorder and the service, so it is destroyed before either of them.
    ObserverHandle handle;
    service.AddObserver(&handle, &recorder, 0);
    using Seen = InputRecorder::Seen;

    Motion(100, -100);
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_LEFT, false);
    Pump();
    service.Update(0);
    // The left button is the service's button 0; the finger is down (touching, and a fresh
    // still touch).
    EXPECT_EQ(recorder.Take(), (std::vector<Seen>{{kMsgMouseEvent, 0, true},
                                                  {kMsgMouseEvent, 0, false},
                                                  {kMsgJoystickButton, 1, true},
                                                  {kMsgJoystickButton, 8, true}}));
    // The release is taken up here: the tap goes on while touching and the fresh touch go off.
    service.Update(0);
    EXPECT_EQ(recorder.Take(), (std::vector<Seen>{{kMsgJoystickButton, 0, true},
                                                  {kMsgJoystickButton, 1, false},
                                                  {kMsgJoystickButton, 8, false}}))
        << "the tap, with the up, in the next update";
    // The tap lasts one update: on in the one before, off in this one.
    service.Update(0);
    EXPECT_EQ(recorder.Take(), (std::vector<Seen>{{kMsgJoystickButton, 0, false}}));

    // With the software cursor hidden the same click is the mouse button alone.
    mouse->HideCursor();
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_LEFT, false);
    Pump();
    service.Update(0);
    // A second update, because a tap would not show before it; one alone would not prove that
    // there is none.
    service.Update(0);
    EXPECT_EQ(recorder.Take(), (std::vector<Seen>{{kMsgMouseEvent, 0, true}, {kMsgMouseEvent, 0, false}}));
    // The observer is detached while the service and the recorder both still exist.
    handle.Detach();
    SetTouchRecogniser(nullptr, nullptr);
  });
}

TEST_F(MousePumpTest, AClickWithTheCursorHiddenIsAMouseButtonEventAndNoTouch) {
  InChild([&] {
    mouse->HideCursor();
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_RIGHT, true);  // only the primary button is taken
    Pump();
    EXPECT_EQ(g_Pushed, (std::vector<MouseEvent>{{0, 0, 0, true}}));
    EXPECT_EQ(PlatformTouchList::GetQueuedEventCount(), 0u);
    // The engine was told of the press, but with the cursor hidden the mouse's own flag stays
    // unset.
    EXPECT_FALSE(mouse->IsLeftButtonDown());
  });
}

TEST_F(MousePumpTest, TheWheelCountsEachNotchOnceAndPushesOneEvent) {
  InChild([&] {
    (void)mouse->TakeWheelTotal();
    Wheel(-3);
    Pump();
    EXPECT_FLOAT_EQ(mouse->GetWheelTotal(), -3.0f);
    // A turn of three notches is one event with the value -3, not three events.
    EXPECT_EQ(g_Pushed, (std::vector<MouseEvent>{{2, 1, -3, false}}));
    // Taking the total returns it and sets it back to zero; GetWheelTotal only reads it.
    EXPECT_FLOAT_EQ(mouse->TakeWheelTotal(), -3.0f);
    EXPECT_FLOAT_EQ(mouse->GetWheelTotal(), 0.0f);
  });
}

TEST_F(MousePumpTest, RawValuesAreDroppedWhileInputIsInactiveAndAViewEventEndsTheIdle) {
  InChild([&] {
    OSXInput* input = OSXInput::GetInstance();
    // Neither the motion nor the wheel step is kept for later: after Activate, only the new motion
    // arrives.
    input->Deactivate();
    Motion(10, 0);
    Wheel(1);
    Pump();
    EXPECT_TRUE(g_Pushed.empty());
    input->Activate();
    // A view event clears the idle flag before the value is looked at: the pump's events are
    // the view's own.
    input->SetIdle(true);
    Motion(10, 0);
    Pump();
    EXPECT_EQ(g_Pushed.size(), 1u);
    EXPECT_FALSE(input->IsIdle());
  });
}

// ---- The idle rule ---------------------------------------------------------------------------

int64_t g_Now = 0;
// Passed by address as the input's clock, so a case moves time by setting g_Now.
int64_t TestClock() { return g_Now; }

// The limit itself does not count as idle: with the last view event at 1000, a raw value at 2000
// is 1000 later and leaves the input awake, while one at 2001 makes it idle.
TEST(OSXInputTest, RawValuesMoreThanASecondAfterTheLastViewEventMakeTheInputIdle) {
  OSXInput* input = OSXInput::GetInstance();
  OSXInput::SetClock(&TestClock);
  struct Case {
    int64_t rawAt;
    bool idle;
  } cases[] = {{1500, false}, {2000, false}, {2001, true}};
  for (const Case& c : cases) {
    g_Now = 1000;
    // Starts each case from a view event at 1000 and ends any idle state left by the case before.
    input->NoteInputEvent();
    g_Now = c.rawAt;
    // Even at 2001 this answer is false, because the flag changes in UpdateIdle and not here.
    EXPECT_FALSE(input->CheckIdle()) << "idle only after the frame's update";
    input->UpdateIdle();
    EXPECT_EQ(input->IsIdle(), c.idle) << c.rawAt;
    EXPECT_EQ(input->CheckIdle(), c.idle) << c.rawAt;
  }
  input->NoteInputEvent();
  EXPECT_FALSE(input->IsIdle());
  // Takes the test's clock away again, as the input is shared with the other tests in this
  // process.
  OSXInput::SetClock(nullptr);
}

// ---- Capture and release ----------------------------------------------------------------------

void RecordCapture(bool captured) { g_Captures.push_back(captured); }
// Counted apart from the captures, to show that capturing raises the window and releasing does
// not.
void RecordRaise() { ++g_Raises; }

TEST(OSXInputTest, ReleaseAndCaptureSwitchTheFlagsAndTheSystemCursorOnce) {
  OSXInput* input = OSXInput::GetInstance();
  OSXMouse* mouse = OSXMouse::GetInstance();
  // The window calls are shared by the whole process and this test does not run in a child, so
  // they are put back at the end.
  const OSXInput::WindowCalls saved = OSXInput::GetWindowCalls();
  OSXInput::SetWindowCalls({&RecordCapture, &RecordRaise});
  // Forces a captured start whatever ran earlier; the calls this makes are then cleared, so the
  // lists hold the test's own steps alone.
  input->CaptureMouse();
  g_Captures.clear();
  g_Raises = 0;

  input->ReleaseMouse();
  EXPECT_TRUE(input->IsMouseReleased());
  EXPECT_FALSE(input->IsActive());
  EXPECT_FALSE(input->IsReleasedForDialog());
  EXPECT_FALSE(mouse->IsSystemCursorHidden());
  input->ReleaseMouseForDialog();  // the system cursor is shown already: no second call
  EXPECT_TRUE(input->IsReleasedForDialog());
  input->Activate();
  // Activate alone would turn input on; ApplyRelease turns it off again for as long as the mouse
  // stays released.
  input->ApplyRelease();
  EXPECT_FALSE(input->IsActive()) << "released: input stays off";
  EXPECT_EQ(g_Captures, std::vector<bool>{false});

  input->CaptureMouse();
  EXPECT_FALSE(input->IsMouseReleased());
  EXPECT_FALSE(input->IsReleasedForDialog());
  EXPECT_TRUE(input->IsActive());
  EXPECT_TRUE(mouse->IsSystemCursorHidden());
  EXPECT_EQ(g_Captures, (std::vector<bool>{false, true}));
  EXPECT_EQ(g_Raises, 1);
  input->Deactivate();
  input->ApplyRelease();  // not released: nothing changes
  EXPECT_FALSE(input->IsActive());
  EXPECT_EQ(g_Captures.size(), 2u);
  input->Activate();
  OSXInput::SetWindowCalls(saved);
}

TEST(OSXInputTest, CaptureAndReleaseAskedFromTheLogicThreadReachSdlOnTheMainThreadOnly) {
  if (ShellTest::RanInAFreshProgram()) return;
  VunksTest::InFreshProcess([] {
    // Set before the video start, which is when SDL picks its driver. The dummy driver needs no
    // display, and the child process keeps the variable away from other tests.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 64, 64, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    MainThreadQueue& queue = MainThreadQueue::Get();
    queue.SetMainThread(std::this_thread::get_id());
    // Empties the queue of earlier jobs, so that the pending counts below are those of the test's
    // own calls.
    queue.Drain();
    InstallInputWindowCalls(window);
    OSXInput* input = OSXInput::GetInstance();
    input->ReleaseMouse();  // from wherever the process left it
    queue.Drain();
    ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // The thread is joined before the queue is looked at, so all it posted is there and nothing
    // races with the count.
    std::thread([input] { input->CaptureMouse(); }).join();
    EXPECT_EQ(queue.Pending(), 2u) << "the capture and the raise, queued";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "nothing done off the main thread";
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    std::thread([input] { input->ReleaseMouse(); }).join();
    // One job this time: a release shows the cursor but does not raise the window.
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Done before the window is destroyed, since the calls were installed for that window.
    InstallInputWindowCalls(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  });
}

// ---- The cursor instance and the stored speed --------------------------------------------------

const ZelSettingPair kPools[] = {
    {"GRM.MaxBitmaps", "16"}, {"GRM.MaxMeshes", "16"}, {"GRM.MaxCustom", "16"}, {"GRM.MaxSpriteSets", "16"},
    {"GRM.MaxText", "16"},    {"GRM.MaxNulls", "16"},  {nullptr, nullptr},
};

// In a child: a resource manager holding a "Cursor_OSX" sprite set, the game's store functions
// over an empty save folder, the touch area 640 x 480.
void WithCursorResource(const std::function<void(SaveDictionaryStore&)>& body) {
  // All of it is built inside the child, so each use gets a new mouse singleton, resource manager
  // and save store. The save folder lives until the body has returned.
  VunksTest::InFreshProcess([&body] {
    const VunksTest::TempFolder saves("vunks-mouse-saves");
    SaveManager::SetSaveRoot(saves.Path().c_str());
    SaveManager::GetInstance()->Load();
    const ZelSettingPair* saved = ZelGetSettingsTable();
    // The pool sizes are in place just while the manager is fetched; the former table is then
    // restored.
    ZelSetSettingsTable(kPools);
    XGraphicalResourceManager* grm = XrmTest::Grm();
    ZelSetSettingsTable(saved);
    ASSERT_NE(grm, nullptr);
    ZelIUnknown* made = ZelCreateInstance(CLSID_XCullSortAction);
    ASSERT_NE(made, nullptr);
    ZelPtr<XCullSortAction> cullSort;
    cullSort.Attach(static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(made)));
    // The manager is initialised with its cull and sort action before any bundle is loaded into
    // it.
    ASSERT_EQ(grm->Initialize(cullSort.Get()), ZEL_OK);
    // Made under the name the mouse uses for its cursor, so that CreateCursor can find it. The
    // scale of 16 checked below is half of this 32.
    ZelPtr<XSpriteSetDescriptor> cursor = XrmTest::MakeSpriteSet(OSXMouse::kCursorName, 32, 32);
    ASSERT_EQ(XrmTest::LoadDescriptors("CursorBundle", {cursor.Get()}), ZEL_OK);
    InstallGameHooks();
    SetTouchWidth(640);
    SetTouchHeight(480);
    body(*SaveDictionaryStore::GetInstance());
  });
}

TEST(OSXMouseTest, TheCursorIsOneSpriteInSceneBin90ShownAsTheSoftwareCursorIsAndCentred) {
  WithCursorResource([](SaveDictionaryStore&) {
    OSXMouse* mouse = OSXMouse::GetInstance();
    // Shown before the input starts, so the sprite is expected to be visible from its creation.
    mouse->ShowCursor();
    OSXInput::GetInstance()->StartInputThread();
    XSpriteSetInstance* cursor = mouse->GetCursorInstance();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetSceneIndex(), 90);
    EXPECT_EQ(cursor->GetNumSprites(), 1u);
    const XCoord3f p = cursor->EditPositions()[0];
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, -1.0f);
    EXPECT_EQ(cursor->EditSizes()[0].x, 1.0f);
    EXPECT_EQ(cursor->EditSizes()[0].y, 1.0f);
    EXPECT_EQ(cursor->GetScale()->x, 16.0f);
    EXPECT_EQ(cursor->GetScale()->z, 1.0f);
    EXPECT_TRUE(cursor->IsVisible());
    // The middle of the 640 x 480 touch area: 640 / 2 = 320 and 480 / 2 = 240.
    EXPECT_EQ(mouse->GetCursorX(), 320);
    EXPECT_EQ(mouse->GetCursorY(), 240);
    // Copies the cursor's place to the sprite, whose position is checked after this call.
    mouse->UpdateCursor();
    EXPECT_EQ(cursor->GetPosition()->x, 320.0f);
    EXPECT_EQ(cursor->GetPosition()->y, 240.0f);
    mouse->HideCursor();
    EXPECT_FALSE(cursor->IsVisible());
    // A second call succeeds as well, but keeps the existing sprite set instance.
    EXPECT_EQ(mouse->CreateCursor(), 0);
    EXPECT_EQ(mouse->GetCursorInstance(), cursor) << "made once";
  });
}

TEST(OSXMouseTest, TheFirstCursorStoresTheDefaultSpeedAndAStoredZeroIsKept) {
  struct Case {
    const char* name;
    bool stored;
    double value;
    float sensitivity;
  } cases[] = {{"nothing stored", false, 0.0, 0.5f}, {"0.0 stored", true, 0.0, 0.0f}, {"0.8 stored", true, 0.8, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A child for each case, because the stored speed is read when the cursor is made, and that
    // happens once per process.
    WithCursorResource([&c](SaveDictionaryStore& store) {
      constexpr uint32_t kInput = SaveDictionaryStore::kInputDictionary;
      // Skipped for the first case, so that a missing entry and a stored 0.0 are told apart: the
      // first gives 0.5, the second stays 0.
      if (c.stored) store.SetDouble(kInput, "mouse", c.value, false);
      // Selects a dictionary other than the one for input, so the index check below can show that
      // the mouse puts the selection back.
      store.SelectDictionary(0);
      OSXMouse* mouse = OSXMouse::GetInstance();
      ASSERT_EQ(mouse->CreateCursor(), 0);
      EXPECT_FLOAT_EQ(mouse->GetSensitivity(), c.sensitivity);
      // Starts at a value no case expects, so a read that leaves it untouched cannot pass for a
      // stored speed.
      double kept = -1.0;
      EXPECT_TRUE(store.TryGetDouble(kInput, "mouse", &kept));
      // Compared with a tolerance, as the speed is a float in the mouse and a double in the store,
      // and 0.8 is not exact in either.
      EXPECT_NEAR(kept, c.stored ? c.value : 0.5, 1e-6);
      EXPECT_EQ(store.GetCurrentIndex(), 0u) << "the current dictionary is left as it was";
      // Setting the speed also writes it to the store, with no separate save step here.
      mouse->SetSensitivity(0.25f);
      EXPECT_TRUE(store.TryGetDouble(kInput, "mouse", &kept));
      EXPECT_NEAR(kept, 0.25, 1e-6);
    });
  }
}

}  // namespace
