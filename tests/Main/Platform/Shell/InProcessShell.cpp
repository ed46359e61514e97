/*
 * Starts the game inside the calling process, steps it a frame at a time and looks at its front
 * end between frames. The constructor sets up the clock, save folder and main-thread queue before
 * it makes the view and the delegate and launches; the destructor ends the game before it lets
 * these go. They belong to the whole process, so shells must follow one another and not overlap.
 * Frame() moves the game on, and game objects are reached under the logic lock through
 * WithLogic(). The waiting helpers join the two: look under the lock, release it, run a frame and
 * look again, up to a limit.
 */
#include "InProcessShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <utility>

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Online/GoldenDonkeyTimer.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/InputScript.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"
#include "XSOGL/XOglWindow.h"

namespace ShellTest {

namespace {
// The shell's own clock, while a shell made with framesClock lives.
uint64_t g_FramesClockMs = 1000;
uint64_t FramesClock() { return g_FramesClockMs; }
std::string g_SaveFolder;
}  // namespace

void InProcessShell::SetSaveFolder(const std::string& folder) { g_SaveFolder = folder; }

// A failure is kept in m_Error and leaves m_Started false. Without a GL context the constructor
// returns before m_View exists, and the frame and lock methods use m_View unchecked, so callers
// must ask IsStarted() first.
InProcessShell::InProcessShell(bool windowed, uint32_t width, uint32_t height, bool framesClock)
    : m_Windowed(windowed), m_FramesClock(framesClock), m_Saves("vunks-in-process-shell") {
  // Set before the launch so that start-up already reads this clock, and put back to 1000 so that
  // a second shell begins at the same time as the first.
  if (m_FramesClock) {
    g_FramesClockMs = 1000;
    ZelSetClockOverride(&FramesClock);
  }
  // The last argument, 1, replaces the value an earlier shell left in the environment.
  setenv("XDG_DATA_HOME", g_SaveFolder.empty() ? m_Saves.Path().c_str() : g_SaveFolder.c_str(), 1);
  SetAppBundlePath(VUNKS_RUNTIME_TREE);
  MainThreadQueue& queue = MainThreadQueue::Get();
  // The thread that makes the shell becomes the main thread, and Frame(), which drains the queue,
  // has to be called from it.
  queue.SetMainThread(std::this_thread::get_id());
  XOglWindow::SetMainThreadPoster([&queue](std::function<void()> job) { queue.Post(std::move(job)); });
  m_Surface.Open(!windowed);
  if (windowed && !m_Surface.GetContext()) {
    m_Error = "no GL context on the tests' X server";
    return;
  }
  (void)MainThreadQueue::WakeEventType();
  EAGLView::Options options;
  options.window = m_Surface.GetWindow();
  options.context = m_Surface.GetContext();
  options.display = m_Surface.GetDisplay();
  // If either size is 0 the display's own modes are listed; a headless shell passes no modes at
  // all.
  if (windowed && width > 0 && height > 0)
    options.modes = {EAGLView::Size{width, height}};
  else if (windowed)
    options.modes = EAGLView::ListDisplayModes(m_Surface.GetDisplay());
  options.fixedFrameTime = true;
  options.inlineLogic = !windowed;
  m_View = std::make_unique<EAGLView>(options);
  m_Delegate = std::make_unique<VunksiPhoneZIZAppDelegate>(*m_View);
  if (m_Delegate->ApplicationDidFinishLaunching() < 0) {
    m_Error = "the launch failed";
    return;
  }
  m_Started = true;
}

// Also runs after a failed start, hence the checks: there may be no view, or a delegate that never
// launched or has already terminated.
InProcessShell::~InProcessShell() {
  if (m_View) {
    m_View->WaitForLogicIdle();
    if (m_Delegate && m_Started && !m_Delegate->HasTerminated()) m_Delegate->ApplicationWillTerminate();
    // Both locks, logic first, are held while the game is destroyed, so no update or frame works
    // on it meanwhile.
    m_View->LockLogic();
    m_View->LockContext();
    DestroyGameApplication();
    // The front end's cooldown lookup is stopped as the program stops it, then forgotten, so
    // that a later shell of the process starts its own.
    GoldenDonkeyTimerImpl::theInstance()->stopServerLookup();
    GoldenDonkeyTimer::GetInstance()->ResetForTest();
    m_View->UnlockContext();
    m_View->UnlockLogic();
  }
  // Jobs queued during the teardown run now, while the delegate and view they may use still exist.
  MainThreadQueue::Get().Drain();
  // The delegate was built on a reference to the view, so it goes first.
  m_Delegate.reset();
  m_View.reset();
  XOglWindow::SetMainThreadPoster(nullptr);
  MainThreadQueue::StopWaking();
  if (m_FramesClock) ZelSetClockOverride(nullptr);
}

// Events are handled before the frame is drawn, so its update can see them. The second wait means
// that this update is complete on return and callers can check its result at once. The clock moves
// last, so one time holds for the whole frame.
void InProcessShell::Frame() {
  MainThreadQueue::Get().Drain();
  SDL_Event e;
  while (SDL_PollEvent(&e)) m_Delegate->HandleEvent(e);
  m_View->WaitForLogicIdle();
  m_View->DrawView();
  m_View->WaitForLogicIdle();
  if (m_FramesClock) g_FramesClockMs += EAGLView::kFixedFrameMs;
}

void InProcessShell::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Callers copy what they need out of fn, as names or flags, and keep no pointer to a game object
// once the lock is released.
void InProcessShell::WithLogic(const std::function<void()>& fn) {
  m_View->WaitForLogicIdle();
  m_View->WithLogicLock(fn);
}

bool InProcessShell::RunUntilFrontEnd(int limit) {
  for (int i = 0; i < limit; ++i) {
    bool up = false;
    WithLogic([&up] {
      const GameFlow* flow = GameFlow::GetInstance();
      up = flow && flow->GetState() == GameFlow::kStateFrontEnd;
    });
    if (up) return true;
    Frame();
  }
  return false;
}

// The name serves both as the stack entry's name and as the class name waited for, so it must be
// the real class name. Without a front end nothing is pushed and the result is false.
bool InProcessShell::OpenScreen(const _ZELGUID& clsid, const char* name, int limit) {
  bool pushed = false;
  WithLogic([&] {
    FrontendMan* man = FrontendMan::GetInstance();
    if (!man) return;
    man->PushScreenStack(new FrontendMan::ScreenStack(name, clsid));
    man->ShowTopScreen();
    // The screen alone, over black: the garden the title screen showed is not the test's.
    if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
    pushed = true;
  });
  if (!pushed) return false;
  for (int i = 0; i < limit; ++i) {
    if (CurrentScreenClass() == name) return true;
    Frame();
  }
  return CurrentScreenClass() == name;
}

bool InProcessShell::RunUntilScreen(const std::string& name, int limit) {
  for (int i = 0; i < limit && CurrentScreenClass() != name; ++i) Frame();
  // Looks once more after the loop, so a screen that comes up in the very last frame still counts.
  return CurrentScreenClass() == name;
}

// The limit holds for each of the four waits and not for the whole: with 400, at most 1600 frames,
// plus 6 for each of the two keys.
bool InProcessShell::PassTitleScreen(int limit) {
  if (!RunUntilScreen("AttractScreen", limit)) return false;
  // The save loads first: a key let go before that does nothing.
  bool waiting = false;
  for (int i = 0; i < limit && !waiting; ++i) {
    WithLogic([&waiting] {
      FrontendMan* man = FrontendMan::GetInstance();
      // The cast gives null while another screen is current, which counts as not waiting yet.
      auto* title = man ? dynamic_cast<AttractScreen*>(man->GetCurrentScreen()) : nullptr;
      waiting = title && title->GetState() == AttractScreen::kStateWaiting && title->IsInputEnabled();
    });
    if (!waiting) Frame();
  }
  if (!waiting) return false;
  Key(SDL_SCANCODE_RETURN, 3);
  if (!RunUntilScreen("Q7_AccountLoginScreen2", limit)) return false;
  Key(SDL_SCANCODE_ESCAPE, 3);
  return RunUntilScreen("Q7_MainMenuScreen", limit);
}

std::vector<std::string> InProcessShell::ScreenStackNames() {
  std::vector<std::string> names;
  WithLogic([&names] {
    if (FrontendMan* man = FrontendMan::GetInstance())
      for (uint32_t i = 0; i < man->GetScreenStackDepth(); ++i)
        names.emplace_back(man->GetScreenStackEntry(i)->GetName().c_str());
  });
  return names;
}

std::string InProcessShell::FocusedName() {
  std::string name;
  WithLogic([&name] {
    FrontendMan* man = FrontendMan::GetInstance();
    if (BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr) name = screen->GetNavigation().GetSelected().c_str();
  });
  return name;
}

bool InProcessShell::IsPromptOpen() {
  bool open = false;
  WithLogic([&open] { open = FrontendMan::GetInstance() && FrontendMan::GetInstance()->IsPromptOpen(); });
  return open;
}

// A missing front end, screen or class gives the empty name, so this can be polled from the first
// frame on.
std::string InProcessShell::CurrentScreenClass() {
  std::string name;
  WithLogic([&name] {
    FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
    ZelClass* cls = screen ? screen->ZelGetObjectClass() : nullptr;
    if (cls) name = cls->GetName();
  });
  return name;
}

// Runs no frame itself; the logic is idle while the delegate handles the events, and the caller's
// next Frame() acts on them.
void InProcessShell::Play(InputScriptPlayer& script, uint32_t update) {
  m_View->WaitForLogicIdle();
  script.Play(update, &InputScriptPlayer::MousePointer, [this](const SDL_Event& e) { m_Delegate->HandleEvent(e); });
}

void InProcessShell::Push(const SDL_Event& e, int frames) {
  // SDL_PushEvent takes a pointer to a non-const event, hence the copy. Only a negative result is
  // an error; 0 means that a filter dropped the event.
  SDL_Event copy = e;
  if (SDL_PushEvent(&copy) < 0) ADD_FAILURE_AT(__FILE__, __LINE__);
  Frames(frames);
}

void InProcessShell::Key(SDL_Scancode code, int frames) {
  // The frames run after each of the two events, so the key is held for that many updates before
  // it is let go: frames = 3 makes six in all.
  for (const uint32_t type : {uint32_t{SDL_KEYDOWN}, uint32_t{SDL_KEYUP}}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    Push(e, frames);
  }
}

void InProcessShell::MoveTo(float x, float y) {
  InputScriptPlayer::Pointer p;
  WithLogic([&p] {
    OSXMouse* mouse = OSXMouse::GetInstance();
    mouse->ShowCursor();
    // Done before the pointer is read, so its width and height are those of the area just taken.
    mouse->TakeTouchArea();
    p = InputScriptPlayer::MousePointer();
  });
  InputScriptEvent move;
  move.kind = InputScriptEvent::kMoveTo;
  // Moves the origin from the centre to the corner: with a width of 1280, x = -100 becomes 640 -
  // 100 = 540. The y still runs upwards here.
  move.x = static_cast<int32_t>(p.width / 2 + x);
  move.y = static_cast<int32_t>(p.height / 2 + y);
  SDL_Event e;
  if (InputScriptPlayer::MakeEvent(move, p, e)) Push(e);
}

void InProcessShell::Click(float x, float y) {
  MoveTo(x, y);
  // The button events carry no position of their own, so the click lands where MoveTo left the
  // cursor. Three frames pass between press and release, so the game sees the button held.
  for (const uint32_t type : {uint32_t{SDL_MOUSEBUTTONDOWN}, uint32_t{SDL_MOUSEBUTTONUP}}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    Push(e, 3);
  }
}

}  // namespace ShellTest
