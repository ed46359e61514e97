/*
 * Carries the program from launch to termination: one delegate starts the engine and the game over
 * a view, then turns SDL events into losing control, regaining it and quitting. The steps go
 * through two tables of function pointers, filled by default with the game's and the platform's
 * own calls and replaceable through the setters; a null entry is skipped. The launch must get past
 * the engine and game starts before the timer runs and the delegate counts as initialised. From
 * then on HandleEvent drives the lifecycle, and m_bLostControl pairs a loss of focus with the gain
 * that follows it.
 */
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/PlatformStrings.h"
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/OSXMouseEvents.h"
#include "VunksiPhoneZIZ/Classes/OpenALSoundPlayer.h"
#include "VunksiPhoneZIZ/Classes/PlatformClasses.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "VunksiPhoneZIZ/Classes/ResetMessage.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"
#include "VunksiPhoneZIZ/Classes/VunksViewController.h"
#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "XApp/InputService.h"
#include "XBase/EventLog.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XInput/XInputDeviceManagerIPhone.h"
#include "XRender/IXRenderManager.h"
#include "Xrm/XFontManager.h"

namespace {
// Set by the constructor and again by the launch; the destructor clears it only if it still points
// to the delegate being destroyed.
VunksiPhoneZIZAppDelegate* g_Delegate = nullptr;
// Atomic, so a thread other than the one showing the dialog can read it without a lock.
std::atomic<bool> g_OwnMessageBox{false};
// The program's display name: the window's title.
constexpr const char* kDisplayName = "Vunks";

void Say(const char* line) { ZelLogPrint(kZelLogUnit, kZelLogInfo, "%s\n", line); }

// ---- The lifecycle's default calls ----------------------------------------------------------

void SaveSettings() {
  // A failed save is only logged, so losing focus or quitting still goes on to the audio steps.
  if (ZelFailed(SaveDictionaryStore::GetInstance()->Save()))
    ZelLogText(kZelLogUnit, kZelLogError, "The settings could not be saved\n");
}
// With no sound player, this and the three audio calls below do nothing.
void PauseAllVoices() {
  if (OpenALSoundPlayer* p = OpenALSoundPlayer::PeekInstance()) p->PauseAllVoices();
}
void SuspendAudio() {
  if (OpenALSoundPlayer* p = OpenALSoundPlayer::PeekInstance()) p->Suspend();
}
void ResumeAudio() {
  if (OpenALSoundPlayer* p = OpenALSoundPlayer::PeekInstance()) p->Resume();
}
void ResumeAllVoices() {
  if (OpenALSoundPlayer* p = OpenALSoundPlayer::PeekInstance()) p->ResumeAllVoices();
}
void RestoreSoundSwitches() {
  CommonGameData* data = CommonGameData::GetInstance();
  const SaveGameData* save = data ? data->ReadSaveGameData() : nullptr;
  // Without game data or a save the two switches keep their present values.
  if (!save) return;
  SetOpenALSoundPlayerSfxEnabled(save->GetbSFX());
  SetOpenALSoundPlayerMusicEnabled(save->GetbMusic());
}
void ClearAllInput() {
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) input->ResetInput();
}
// The touch joystick's arrays belong to the logic thread's input updates: reset them under its lock.
void ResetTouchState() {
  // One lambda serves both paths below. It finds the device manager anew at each call and does
  // nothing if the input service or the iPhone-style manager is absent.
  const auto reset = [] {
    InputService* input = InputService::GetInstance();
    if (XInputDeviceManagerIPhone* m = XInputDeviceManagerIPhone::From(input ? input->GetDeviceManager() : nullptr))
      m->ResetTouchState();
  };
  // Without a view there is no logic lock to take, so the reset runs directly.
  if (EAGLView* view = EAGLView::GetInstance())
    view->WithLogicLock(reset);
  else
    reset();
}
void CloudActivated() {
  if (CloudFileMan* cloud = CloudFileMan::GetInstance()) cloud->OnAppActivated();
}
void ClearFingers() { PlatformTouchList::ClearFingers(); }
void ShowSystemCursor() { OSXMouse::GetInstance()->ShowSystemCursor(); }
// Stands behind deactivateInput in the default table: at termination, deactivating input means
// releasing the mouse.
void ReleaseMouse() { OSXInput::GetInstance()->ReleaseMouse(); }

// ---- The launch's default calls -------------------------------------------------------------

void RegisterClasses() {
  // The launch runs this before initializeEngine, so the settings table and the registrations are
  // in place when the engine core initialises.
  ZelSetSettingsTable(VunksGetSettingsTable());
  RegisterAllUnits();
  RegisterAllClasses();
  RegisterPlatformClasses();
  PlatformTouchList::InstallAsTouchJoystickRecogniser();
}
int32_t InitializeEngine() { return ZelInitialize(0); }
// The window's controller over the view's window (a window-less one headless).
void CreateWindowController() {
  EAGLView* view = EAGLView::GetInstance();
  VunksViewController::CreateForWindow(view ? view->GetWindow() : nullptr);
  // The hook runs after startGame, so the application already exists and its configuration files
  // can be laid over the project's social settings.
  VunksiPhoneZIZAppDelegate::InstallSocialAccount();
}
// The platform strings of the text manager's language, else the English ones.
void LoadPlatformStringsForLanguage() {
  const std::string resources = std::string(AppBundlePath()) + "/Contents/Resources/Language/";
  const TextMan* text = TextMan::GetInstance();
  // No text manager, or a language without a name, falls back to "English".
  const char* language = text ? TextMan::GetLanguageName(text->GetLanguage()) : nullptr;
  const std::string own = resources + (language ? language : "English") + "Strings.strings";
  // Opening the file is only a test that it can be read; the loader gets the path. With a language
  // name of "German" the path ends in Language/GermanStrings.strings, and if that cannot be opened
  // EnglishStrings.strings is loaded instead.
  FILE* probe = std::fopen(own.c_str(), "rb");
  if (probe) std::fclose(probe);
  LoadPlatformStrings(probe ? own.c_str() : (resources + "EnglishStrings.strings").c_str());
}
int32_t StartGame() {
  const int32_t started = CreateGameApplication();
  if (started < 0) return started;
  // A non-negative result is not enough: if no application instance exists afterwards the start is
  // turned into ZEL_E_FAIL, so the launch stops there.
  return VunksVUDApp::GetInstance() ? started : ZEL_E_FAIL;
}
}  // namespace

VunksiPhoneZIZAppDelegate::LifecycleCalls VunksiPhoneZIZAppDelegate::DefaultLifecycleCalls() {
  // The braces set each entry to null, and the lifecycle skips null entries, so an entry added to
  // the struct but not filled here has no effect until it is assigned.
  LifecycleCalls c{};
  c.saveSettings = &SaveSettings;
  c.focusLost = &RequestPauseMenu;
  c.pauseAllVoices = &PauseAllVoices;
  c.suspendAudio = &SuspendAudio;
  c.restoreSoundSwitches = &RestoreSoundSwitches;
  c.resumeAudio = &ResumeAudio;
  c.resumeAllVoices = &ResumeAllVoices;
  c.resetTouchState = &ResetTouchState;
  c.clearAllInput = &ClearAllInput;
  c.cloudActivated = &CloudActivated;
  c.clearFingers = &ClearFingers;
  c.showSystemCursor = &ShowSystemCursor;
  c.deactivateInput = &ReleaseMouse;
  c.socialLogOut = &SocialNetworkLogOutUnlessPersistent;
  return c;
}

VunksiPhoneZIZAppDelegate::LaunchCalls VunksiPhoneZIZAppDelegate::DefaultLaunchCalls() {
  LaunchCalls c{};
  c.registerClasses = &RegisterClasses;
  c.initializeEngine = &InitializeEngine;
  c.startGame = &StartGame;
  c.bindFonts = &BindFontManager;
  c.windowControllerHook = &CreateWindowController;
  c.startReachability = &StartReachabilityMonitor;
  return c;
}

// The view is held by reference and must outlive the delegate. Replacement tables have to be set
// before the launch or the event that is to use them.
VunksiPhoneZIZAppDelegate::VunksiPhoneZIZAppDelegate(EAGLView& view)
    : m_View(view), m_Lifecycle(DefaultLifecycleCalls()), m_Launch(DefaultLaunchCalls()) {
  g_Delegate = this;
}

VunksiPhoneZIZAppDelegate::~VunksiPhoneZIZAppDelegate() {
  VunksViewController::DestroyInstance();
  // Empties the facade's call table, so the facade no longer reaches the lambdas that
  // InstallSocialAccount put there. This comes before the social view manager they work with is
  // destroyed.
  VunksOSXFacebookWrapper::SetPlatformCalls({});
  SocialNetworkViewManager::DestroyInstance();
  if (g_Delegate == this) g_Delegate = nullptr;
}

VunksiPhoneZIZAppDelegate* VunksiPhoneZIZAppDelegate::GetInstance() { return g_Delegate; }

bool IsApplicationInitialized() {
  VunksiPhoneZIZAppDelegate* d = VunksiPhoneZIZAppDelegate::GetInstance();
  // False with no delegate, during the launch, and after a launch that failed.
  return d && d->IsInitialized();
}

void VunksiPhoneZIZAppDelegate::SetOwnMessageBoxShown(bool shown) { g_OwnMessageBox.store(shown); }
// Either flag counts: the one set here or the reset notice's own. The leading :: is essential,
// because without it the name would find this member again and recurse without end.
bool VunksiPhoneZIZAppDelegate::IsOwnMessageBoxShown() { return g_OwnMessageBox.load() || ::IsOwnMessageBoxShown(); }

// ---- Launch -------------------------------------------------------------------------------

int32_t VunksiPhoneZIZAppDelegate::ApplicationDidFinishLaunching() {
  // Set again here, so that with several delegates the one launched last is the current one.
  g_Delegate = this;
  if (m_Launch.registerClasses) m_Launch.registerClasses();

  EventLog::Record eventLog;
  EventLog::Open(&eventLog);
  const int32_t engine = m_Launch.initializeEngine ? m_Launch.initializeEngine() : 0;
  // Closed before the result is tested, so the log does not stay open when the engine fails to
  // start.
  EventLog::Close();
  if (engine < 0) {
    std::fprintf(stderr, "The engine core did not start.\n");
    return engine;
  }
  ZelLogText(kZelLogUnit, kZelLogOutput, "Launch: units and classes registered, engine core started\n");

  // The device facts read the backing scale off the window (none headless).
  SetDeviceWindow(m_View.GetWindow());
  // The render manager takes the display, the window and the context before it initialises;
  // the view prepares GL (game resolution, display and touch sizes, full-screen wish) first.
  m_View.PrepareOpenGL();
  // Headless there is no context, and the render manager is given no handles.
  if (m_View.GetContext()) {
    SetPlatformHandles(reinterpret_cast<void*>(static_cast<intptr_t>(m_View.GetDisplay())), m_View.GetWindow(),
                       m_View.GetWindow(), m_View.GetContext());
  }

  // The application's start makes the display objects and GL names on this thread.
  m_View.LockLogic();
  // The context lock is taken inside the logic lock and released first. Code that needs both
  // should keep this order, since taking them the other way round on another thread could
  // deadlock.
  m_View.LockContext();
  const int32_t started = m_Launch.startGame ? m_Launch.startGame() : 0;
  // Both locks are released before the result is looked at, so a failed start leaves neither held.
  m_View.UnlockContext();
  m_View.UnlockLogic();
  if (started < 0) {
    std::fprintf(stderr, "The game application did not start (0x%08X).\n", static_cast<unsigned>(started));
    return started;
  }
  ZelLogText(kZelLogUnit, kZelLogOutput, "Launch: VunksVUDApp created and started\n");
  // The store, gift and link addresses: the build's link file, then the configuration the
  // application has read, which may override it.
  if (const VunksVUDApp* app = VunksVUDApp::GetInstance()) ConfigureLinks(*app);
  LoadPlatformStringsForLanguage();

  InstallInputWindowCalls(m_View.GetWindow());
  if (SDL_Window* window = m_View.GetWindow()) {
    SDL_SetWindowTitle(window, kDisplayName);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    // The cached origin starts from the window's real position; SDL_WINDOWEVENT_MOVED keeps it up
    // to date afterwards.
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SetCachedWindowOrigin(x, y);
  }
  if (m_Launch.windowControllerHook) m_Launch.windowControllerHook();
  // Makes the first focus gain count as a start and not as a return: ApplicationDidBecomeActive
  // then logs the device and resumes no audio.
  m_bLostControl = false;
  XFontManager::GetInstance();  // the font interface, before the game binds its rasteriser to it
  if (m_Launch.bindFonts) m_Launch.bindFonts();
  if (m_Launch.startReachability) m_Launch.startReachability();
  // The lifecycle arrives as SDL events through HandleEvent.
  m_View.StartTimer();
  // Set last, so IsApplicationInitialized stays false through all the steps above and on both
  // early returns.
  m_bInitialized = true;
  return 0;
}

// ---- Events -------------------------------------------------------------------------------

bool VunksiPhoneZIZAppDelegate::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    // ApplicationWillTerminate sets m_Terminated first, so a second SDL_QUIT repeats none of the
    // shutdown but still returns true.
    if (!m_Terminated) ApplicationWillTerminate();
    return true;
  }
  // An event taken by the mouse or keyboard dispatcher goes no further. The result is still false,
  // because true is kept for SDL_QUIT.
  if (DispatchMouseEvent(e)) return false;
  if (HandleKeyboardEvent(e)) return false;
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Our own alert takes the focus: that is not the player leaving the game.
      if (!IsOwnMessageBoxShown()) {
        ApplicationWillResignActive();
        if (VunksViewController* controller = VunksViewController::GetInstance()) controller->WindowFocusLost();
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The gain is tested as well as the loss. If the loss was ignored for a dialog and the gain
      // arrives after its flag is cleared, m_bLostControl is still false, so no audio is resumed
      // that was never suspended.
      if (!IsOwnMessageBoxShown()) {
        ApplicationDidBecomeActive();
        if (VunksViewController* controller = VunksViewController::GetInstance()) controller->WindowFocusGained();
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (VunksViewController* controller = VunksViewController::GetInstance()) controller->WindowDidResize();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      m_View.DrawRect();
      break;
    case SDL_WINDOWEVENT_MOVED:
      SetCachedWindowOrigin(e.window.data1, e.window.data2);
      break;
    default:
      break;
  }
  return false;
}

// ---- Lifecycle ----------------------------------------------------------------------------

void VunksiPhoneZIZAppDelegate::ApplicationWillResignActive() {
  Say("********************************************************");
  Say("* Vunks is about to loose control due to a phone event *");
  Say("********************************************************");
  // Settings are saved before anything else is touched. The voices are paused before the audio is
  // suspended, and the return undoes these two in reverse.
  if (m_Lifecycle.saveSettings) m_Lifecycle.saveSettings();
  if (m_Lifecycle.focusLost) m_Lifecycle.focusLost();
  if (m_Lifecycle.pauseAllVoices) m_Lifecycle.pauseAllVoices();
  if (m_Lifecycle.suspendAudio) m_Lifecycle.suspendAudio();
  m_bLostControl = true;
}

void VunksiPhoneZIZAppDelegate::ApplicationDidBecomeActive() {
  if (m_bLostControl) {
    Say("********************************************************");
    Say("* Vunks is about to regain control after a phone event *");
    Say("********************************************************");
    // Cleared before the calls, so a second gain without a loss in between takes the other branch.
    m_bLostControl = false;
    // The saved switches are put back before the audio and the voices resume, so the sound comes
    // back under the player's settings. Touch and input state are reset afterwards, dropping
    // presses whose release went elsewhere while the focus was away.
    if (m_Lifecycle.restoreSoundSwitches) m_Lifecycle.restoreSoundSwitches();
    if (m_Lifecycle.resumeAudio) m_Lifecycle.resumeAudio();
    if (m_Lifecycle.resumeAllVoices) m_Lifecycle.resumeAllVoices();
    if (m_Lifecycle.resetTouchState) m_Lifecycle.resetTouchState();
    if (m_Lifecycle.clearAllInput) m_Lifecycle.clearAllInput();
    if (m_Lifecycle.cloudActivated) m_Lifecycle.cloudActivated();
  } else {
    // The kind of machine the device facts give, a desktop computer on this platform.
    char device[160];
    std::snprintf(device, sizeof device, "Detected device: %s (device type %d, %s)",
                  IsPhoneDevice() ? "phone" : "desktop computer", static_cast<int>(GetDeviceType()), GetMachineModel());
    Say(device);
  }
  // Runs on both branches, so no finger from before the activation stays in the touch list.
  if (m_Lifecycle.clearFingers) m_Lifecycle.clearFingers();
}

void VunksiPhoneZIZAppDelegate::ApplicationWillTerminate() {
  m_Terminated = true;
  Say("***************************");
  Say("* Vunks is about to quit. *");
  Say("***************************");
  // The cursor and the mouse are given back first, so the player has them during the slower steps
  // that follow.
  if (m_Lifecycle.showSystemCursor) m_Lifecycle.showSystemCursor();
  if (m_Lifecycle.deactivateInput) m_Lifecycle.deactivateInput();
  if (m_Lifecycle.socialLogOut) m_Lifecycle.socialLogOut();
  // Saved after the social logout, so any change the logout makes to the settings is included.
  if (m_Lifecycle.saveSettings) m_Lifecycle.saveSettings();
  if (m_Lifecycle.pauseAllVoices) m_Lifecycle.pauseAllVoices();
  if (m_Lifecycle.suspendAudio) m_Lifecycle.suspendAudio();
  // The timer is stopped last; the view itself is not destroyed here.
  m_View.StopTimer();
}
