// The main window's controller: the mouse given back to the system and taken again as the
// window loses and regains the focus, the window re-centred after full screen, the fonts
// re-rasterised once a live resize has settled, the alerts, the contact picker, the mail
// client and the social network's dialogs started from the game. Main thread only: a request
// from another thread is queued on the main thread (MainThreadQueue) without waiting.
//
// On this desktop there is no Game Center (its presenter shows nothing), no address book (a
// pick ends cancelled with the access-error pop-up) and no tweet sheet.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "XBase/ZelPtr.h"

class VunksViewController {
 public:
  // Rectangles in the window system's points, origin at the top left.
  struct Rect {
    int32_t x = 0, y = 0, width = 0, height = 0;
  };
  // The main window, as the controller uses it: SDL's, or a test's fake.
  class Window {
   public:
    virtual ~Window() = default;
    // The usable area of the window's screen; false when it has none.
    virtual bool GetScreenBounds(Rect& bounds) = 0;
    virtual Rect GetFrame() = 0;
    virtual void SetFrame(const Rect& frame) = 0;
    // Points per backing pixel (1 without high-density scaling).
    virtual double GetPointsPerPixel() = 0;
    virtual bool IsFullScreen() = 0;
    // Brings the window to the front and gives it the keyboard.
    virtual void MakeKeyAndFront() = 0;
  };
  // What the controller asks of the layers around it; the defaults are the program's.
  struct Calls {
    int64_t (*now)() = nullptr;             // milliseconds, never going back
    void (*resizeFont)() = nullptr;         // the view's ResizeFont
    EAGLView::Rect (*requestedSize)() = nullptr;  // the view's requested content size (pixels)
    bool (*isViewHidden)() = nullptr;       // the social network's view covers the game
    // The turn logic's main state while a match runs, -1 without one.
    int32_t (*matchState)() = nullptr;
    // Shows the pop-up of textKey with one button buttonKey on the current screen (none
    // without a front end).
    void (*popUp)(const char* textKey, const char* buttonKey) = nullptr;
    // The text of a key, or null when there is no text manager.
    bool (*appTitle)(std::string& title) = nullptr;
  };
  static Calls DefaultCalls();

  // Live resizes end when size events have stopped for this long.
  static constexpr int64_t kResizeSettleMs = 200;

  // The controller of window (owned); it becomes the instance.
  VunksViewController(std::unique_ptr<Window> window, const Calls& calls = DefaultCalls());
  ~VunksViewController();
  VunksViewController(const VunksViewController&) = delete;
  VunksViewController& operator=(const VunksViewController&) = delete;

  // Null while none exists.
  static VunksViewController* GetInstance();
  // The program's: a controller over SDL's window (null: a window-less one), loaded
  // (windowDidLoad). Run by the launch.
  static void CreateForWindow(SDL_Window* window);
  static void DestroyInstance();

  // The window has loaded: the picker, the mail composer and Game Center attached.
  void WindowDidLoad();

  // ---- Window events (main thread) --------------------------------------------------------
  // SDL's focus gained is key then main, focus lost resign key then main; while one of our
  // own alerts is up they change nothing.
  void WindowFocusGained();
  void WindowFocusLost();
  void WindowDidBecomeKey();
  void WindowDidResignKey();
  void WindowDidBecomeMain();
  void WindowDidResignMain();
  // A size event; the end of full screen is seen here.
  void WindowDidResize();
  void WindowDidExitFullScreen();
  // Once per main-loop turn: the font resize once the size events have settled.
  void Tick();
  // Escape: never leaves full screen; cancels an open picker.
  void CancelOperation();
  void SetHandleSpecialKeys(bool handle) { m_bHandleSpecialKeys = handle; }
  bool GetHandleSpecialKeys() const { return m_bHandleSpecialKeys; }

  // ---- Dialogs ----------------------------------------------------------------------------
  // An alert titled with the application's title text (" " without a text manager).
  void ShowAlertWithTitle(const char* text);
  // The achievement alert: without a title, "Achievement Earned" / "Error in Achievement Earned".
  void AchievementMetadata(const char* title, const char* achievedDescription, bool error);
  // Game Center's authentication result.
  void ProcessGameCenterAuth(const char* errorDescription);
  // The contact picker: shown, or (no address book here) closed cancelled with the pop-up.
  void ShowAddressBook();
  void DismissAddressBook();
  // The picker's cancel: as a pick of nobody, cancelled.
  void PeoplePickerDidCancel();
  // The mail client with recipient, subject and body.
  void ShowEmailComposer(const char* email, const char* subject, const char* body);
  // Does nothing on this platform.
  void ShowTweetSheet() {}
  // The social network: the friend list's request, and the wall post's dialog with the caption.
  void SelectFBFriends();
  void PostToFB(const std::string& caption);

  Window& GetWindow() { return *m_Window; }
  const std::string& GetCurrentLeaderboard() const { return m_pCurrentLeaderboard; }

 private:
  std::unique_ptr<Window> m_Window;
  Calls m_Calls;
  std::string m_pCurrentLeaderboard;
  bool m_bHandleSpecialKeys = false;
  bool m_WasFullScreen = false;
  bool m_ResizePending = false;
  int64_t m_LastResizeMs = 0;
};

// Runs fn under the view's logicLock when a view exists: the main thread's writes of what
// the logic thread reads.
template <class F>
void WithViewLogicLock(F&& fn) {
  if (EAGLView* view = EAGLView::GetInstance())
    view->WithLogicLock(fn);
  else
    fn();
}

class FrontEndCallback;
class VunksOSXFacebookWrapper;
// A completion callback on the social account's facade, made under logicLock (callbacks are
// the logic thread's).
ZelPtr<FrontEndCallback> FacadeCallback(void (VunksOSXFacebookWrapper::*fn)());
// The social view's back handler registered, under logicLock.
void PushSocialBackHandler();

// The game controller dialogs' presenter: GameKit's views have no counterpart here, so it
// presents nothing; the mouse is still handed over as around a dialog.
class GameCenterDialogController {
 public:
  static GameCenterDialogController* theInstance();
  void presentViewController();
  void dismissViewController();

 private:
  GameCenterDialogController() = default;
};
