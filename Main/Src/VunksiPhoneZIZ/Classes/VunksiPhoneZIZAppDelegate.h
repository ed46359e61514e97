// The application delegate: the launch sequence that starts the engine and the game over the
// view, and the lifecycle of a desktop program on SDL's events. Focus lost and gained are the
// resign-active and become-active of the program, SDL_QUIT (closing the window, SIGTERM,
// SIGINT, a quit asked for by the game) its termination. Everything here runs on the main
// thread and takes neither logicLock nor the context lock, except the launch, which makes GL
// calls before the first frame.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

class EAGLView;

class VunksiPhoneZIZAppDelegate {
 public:
  // The calls the lifecycle makes, in the order it makes them; the defaults are the game's
  // and the platform's own (entries may be null: skipped). Tests put recording ones in.
  struct LifecycleCalls {
    void (*saveSettings)();
    void (*focusLost)();  // the game flow's pause-menu request
    void (*pauseAllVoices)();
    void (*suspendAudio)();
    void (*restoreSoundSwitches)();  // the saved effect and music switches, when the options exist
    void (*resumeAudio)();
    void (*resumeAllVoices)();
    void (*resetTouchState)();
    void (*clearAllInput)();
    void (*cloudActivated)();
    void (*clearFingers)();
    void (*showSystemCursor)();
    void (*deactivateInput)();
    void (*socialLogOut)();
  };
  static LifecycleCalls DefaultLifecycleCalls();

  // The launch's calls into the engine and the game (defaults: the program's), so that the
  // order can be followed without starting a game.
  struct LaunchCalls {
    void (*registerClasses)();
    int32_t (*initializeEngine)();  // between the event log's open and close
    int32_t (*startGame)();
    void (*windowControllerHook)();
    void (*bindFonts)();
    void (*startReachability)();
  };
  static LaunchCalls DefaultLaunchCalls();

  explicit VunksiPhoneZIZAppDelegate(EAGLView& view);
  ~VunksiPhoneZIZAppDelegate();
  VunksiPhoneZIZAppDelegate(const VunksiPhoneZIZAppDelegate&) = delete;
  VunksiPhoneZIZAppDelegate& operator=(const VunksiPhoneZIZAppDelegate&) = delete;

  // Null while none exists.
  static VunksiPhoneZIZAppDelegate* GetInstance();

  void SetLifecycleCalls(const LifecycleCalls& calls) { m_Lifecycle = calls; }
  void SetLaunchCalls(const LaunchCalls& calls) { m_Launch = calls; }

  // The launch sequence, in order; the engine core's or the game's failed start is returned
  // (negative) after the event log has been closed, and nothing after it runs.
  int32_t ApplicationDidFinishLaunching();
  bool IsInitialized() const { return m_bInitialized; }

  // One SDL event of the main loop: key and text input, focus, expose and quit. True when it
  // was SDL_QUIT.
  bool HandleEvent(const SDL_Event& event);

  void ApplicationWillResignActive();
  void ApplicationDidBecomeActive();
  void ApplicationWillTerminate();

  bool HasLostControl() const { return m_bLostControl; }
  bool HasTerminated() const { return m_Terminated; }

  // ---- The social network's account (main thread; the facade queues them here) -------------
  static void connectFacebook();
  static void disconnectFacebook();
  static void SendFriendInvite();
  static void toWall(const std::string& text);
  static void fbDidLogin();
  static void fbDidNotLogin();
  static void fbDidLogout();
  static void performPublishAction() {}
  // Mouse captured, the social view hidden, the back handler removed, input active.
  static void ReturnToGameView(bool releaseResponse);
  // The facade's calls, queued on the main thread; the social view over this platform's
  // loader; the program's configuration of the network.
  static void InstallSocialAccount();

  // Set around the program's own dialogs (the reset notice sets its own flag, read here too):
  // the focus they take is not the player leaving.
  static void SetOwnMessageBoxShown(bool shown);
  static bool IsOwnMessageBoxShown();

 private:
  EAGLView& m_View;
  LifecycleCalls m_Lifecycle;
  LaunchCalls m_Launch;
  bool m_bInitialized = false;
  bool m_bLostControl = false;
  bool m_Terminated = false;
};

// Whether the delegate exists and has finished its launch: the view draws nothing before.
bool IsApplicationInitialized();
