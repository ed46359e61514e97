/*
 * Ties the main window's events to the game's mouse, fonts and dialogs. SDL's window sits behind
 * the Window interface and the layers around it behind the Calls table, whose entries are tested
 * for null before use. Focus events change the input state at once, while the font rebuild after a
 * resize waits in Tick. Work that may be asked for on the logic thread is posted to the
 * main-thread queue and looks the controller up again when it runs, because it may be gone by
 * then. In the other direction, the default calls reach the front end, the texts and the turn
 * logic under the view's logic lock.
 */
#include "VunksiPhoneZIZ/Classes/VunksViewController.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Async/EmailComposer.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/GameCenterMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "VunksiPhoneZIZ/Classes/FrameClock.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/ResetMessage.h"
#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"
#include "VunksiPhoneZIZ/Classes/VunksViewControllerBackButtonWrap.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "XBase/XLog.h"

namespace {

// Set by the constructor of any controller, whereas g_Owned holds just the one made by
// CreateForWindow. A controller built elsewhere is found through GetInstance but is not freed by
// DestroyInstance.
VunksViewController* g_Controller = nullptr;
std::unique_ptr<VunksViewController> g_Owned;

// ---- SDL's main window ----------------------------------------------------------------------

class SdlWindow : public VunksViewController::Window {
 public:
  // The SDL window is borrowed and not destroyed here. It may be null: the queries then answer no
  // screen, an empty frame, a scale of 1 and not full screen, and the setters do nothing.
  explicit SdlWindow(SDL_Window* window) : m_Window(window) {}
  bool GetScreenBounds(VunksViewController::Rect& bounds) override {
    if (!m_Window) return false;
    const int display = SDL_GetWindowDisplayIndex(m_Window);
    SDL_Rect r{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) return false;
    bounds = {r.x, r.y, r.w, r.h};
    return true;
  }
  VunksViewController::Rect GetFrame() override {
    VunksViewController::Rect r;
    if (!m_Window) return r;
    SDL_GetWindowPosition(m_Window, &r.x, &r.y);
    SDL_GetWindowSize(m_Window, &r.width, &r.height);
    return r;
  }
  void SetFrame(const VunksViewController::Rect& frame) override {
    if (!m_Window) return;
    // A frame without a positive width and height only moves the window and leaves its size alone.
    if (frame.width > 0 && frame.height > 0) SDL_SetWindowSize(m_Window, frame.width, frame.height);
    SDL_SetWindowPosition(m_Window, frame.x, frame.y);
  }
  double GetPointsPerPixel() override {
    if (!m_Window) return 1.0;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    SDL_GL_GetDrawableSize(m_Window, &pw, &ph);
    // The window size is in points and the drawable size in pixels, so 800 points over 1600 pixels
    // give 0.5. While either width is zero the scale stays 1, which also avoids dividing by zero.
    return w > 0 && pw > 0 ? static_cast<double>(w) / pw : 1.0;
  }
  bool IsFullScreen() override { return m_Window && (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN) != 0; }
  void MakeKeyAndFront() override {
    if (!m_Window) return;
    SDL_RaiseWindow(m_Window);
  }

 private:
  SDL_Window* m_Window;
};

// ---- The default calls ------------------------------------------------------------------------

void ResizeViewFont() {
  if (EAGLView* view = EAGLView::GetInstance()) view->ResizeFont();
}
EAGLView::Rect RequestedViewSize() {
  EAGLView* view = EAGLView::GetInstance();
  return view ? view->GetRequestedSize() : EAGLView::Rect{};
}
int32_t RunningMatchState() {
  int32_t state = -1;
  WithViewLogicLock([&] {
    if (TurnLogic* logic = TurnLogic::GetInstance()) state = static_cast<int32_t>(logic->GetMainState());
  });
  return state;
}
// The front end belongs to the logic thread: the pop-up is made under its lock.
void PopUpOnCurrentScreen(const char* textKey, const char* buttonKey) {
  WithViewLogicLock([&] {
    FrontendMan* frontEnd = FrontendMan::GetInstance();
    if (!frontEnd) return;
    ZelPtr<FrontEndCallback> none;
    ZelPtr<FrontEndCallback> noSecond;
    FrontendMan::PopUpNotification(frontEnd->GetCurrentScreen(), nullptr, textKey, buttonKey, none, nullptr,
                                   noSecond, nullptr, nullptr, nullptr, true);
  });
}
bool AppTitle(std::string& title) {
  bool found = false;
  WithViewLogicLock([&] {
    if (TextMan* text = TextMan::GetInstance()) {
      // The text is copied into title while the lock is held, so the caller does not depend on the
      // text manager's string afterwards.
      title = text->GetText("FEText.AppTitle").c_str();
      found = true;
    }
  });
  return found;
}

SDL_Window* AlertParent() {
  EAGLView* view = EAGLView::GetInstance();
  return view ? view->GetWindow() : nullptr;
}

// The picker's presenter: its work is the main thread's.
void PresentPicker() {
  // The mouse is released before the picker opens; DismissPicker does the reverse, closing first
  // and capturing afterwards.
  MainThreadQueue::Get().Post([] {
    OSXInput::GetInstance()->ReleaseMouse();
    if (VunksViewController* controller = VunksViewController::GetInstance()) controller->ShowAddressBook();
  });
}
void DismissPicker() {
  MainThreadQueue::Get().Post([] {
    if (VunksViewController* controller = VunksViewController::GetInstance()) controller->DismissAddressBook();
    // This stands outside the null test, so the mouse is taken back even when the controller has
    // gone.
    OSXInput::GetInstance()->CaptureMouse();
  });
}

// The invitation screens' mail, opened on the main thread.
// The game service's alerts come from the logic thread: the box is the main thread's.
void ShowGameCenterAlert(const char* title, const char* text, const char* button) {
  // The post does not wait, so the texts are copied into it: the caller's pointers may be dead
  // when the box opens. A std::string cannot be made from null, so all three must be given.
  MainThreadQueue::Get().Post([t = std::string(title), x = std::string(text), b = std::string(button)] {
    ShowAlert(AlertParent(), t.c_str(), x.c_str(), b.c_str());
  });
}

void ComposeMail(VunksViewController*, const EmailComposer::Params& mail) {
  // The mail client takes plain text: the body's HTML flag is not passed on.
  MainThreadQueue::Get().Post([mail] {
    // The controller passed in is ignored in favour of the one that exists when the post runs.
    // Absent fields go on as null, which keeps them apart from empty ones.
    if (VunksViewController* controller = VunksViewController::GetInstance())
      controller->ShowEmailComposer(mail.hasEmail ? mail.email.c_str() : nullptr,
                                    mail.hasSubject ? mail.subject.c_str() : nullptr,
                                    mail.hasBody ? mail.body.c_str() : nullptr);
  });
}

}  // namespace

VunksViewController::Calls VunksViewController::DefaultCalls() {
  Calls c;
  c.now = &FrameClock::MonotonicNowMs;
  c.resizeFont = &ResizeViewFont;
  c.requestedSize = &RequestedViewSize;
  // The game's view counts as hidden exactly while the social network's view is visible, so the
  // call fits without being negated.
  c.isViewHidden = &SocialNetworkIsViewVisible;
  c.matchState = &RunningMatchState;
  c.popUp = &PopUpOnCurrentScreen;
  c.appTitle = &AppTitle;
  return c;
}

// The window object must not be null, since it is asked for its state right here. Starting from
// the real full-screen state lets even the first size event be recognised as the end of full
// screen.
VunksViewController::VunksViewController(std::unique_ptr<Window> window, const Calls& calls)
    : m_Window(std::move(window)), m_Calls(calls) {
  g_Controller = this;
  m_WasFullScreen = m_Window->IsFullScreen();
}

VunksViewController::~VunksViewController() {
  // When a second controller replaces the first, the new one registers itself before the old one
  // is destroyed. The test keeps the old one from clearing the new instance.
  if (g_Controller == this) g_Controller = nullptr;
}

VunksViewController* VunksViewController::GetInstance() { return g_Controller; }

void VunksViewController::CreateForWindow(SDL_Window* window) {
  g_Owned = std::make_unique<VunksViewController>(std::make_unique<SdlWindow>(window));
  g_Owned->WindowDidLoad();
}

void VunksViewController::DestroyInstance() {
  // The composer was given a raw pointer to this controller, so it is detached before the
  // controller is destroyed. Posts still in the queue then find no instance and skip their call to
  // it.
  EmailComposer::GetInstance()->SetViewController(nullptr, nullptr);
  AddressBookContacts::AttachPicker({});
  GameCenterMan::SetAlertFunction(nullptr);
  g_Owned.reset();
}

void VunksViewController::WindowDidLoad() {
  // The zoom and full-screen buttons are the window manager's and stay as they are.
  ZelLogText(kZelLogUnit, kZelLogInfo, "LOADED!\n");
  AddressBookContacts::Presenter picker;
  picker.show = &PresentPicker;
  picker.dismiss = &DismissPicker;
  AddressBookContacts::AttachPicker(picker);
  EmailComposer::GetInstance()->SetViewController(this, &ComposeMail);
  GameCenterMan::Initialise(this);
  // The alert function is in place before authentication starts, so that an alert raised by it
  // already has a way to the screen.
  GameCenterMan::SetAlertFunction(&ShowGameCenterAlert);
  if (GameCenterMan::IsAvailable()) GameCenterMan::Authenticate();
  m_pCurrentLeaderboard.clear();
  m_WasFullScreen = m_Window->IsFullScreen();
}

// ---- Focus ------------------------------------------------------------------------------------

void VunksViewController::WindowFocusGained() {
  // A message box takes the focus from the window. Without this test, opening and closing one
  // would run the whole hand-over of mouse and keys.
  if (VunksiPhoneZIZAppDelegate::IsOwnMessageBoxShown()) return;
  WindowDidBecomeKey();
  WindowDidBecomeMain();
}

void VunksViewController::WindowFocusLost() {
  if (VunksiPhoneZIZAppDelegate::IsOwnMessageBoxShown()) return;
  WindowDidResignKey();
  WindowDidResignMain();
}

void VunksViewController::WindowDidBecomeKey() {
  OSXInput* input = OSXInput::GetInstance();
  input->ApplyRelease();
  // Getting the keyboard back is taken as the end of the dialog for which the mouse was released,
  // so it is captured again here.
  if (input->IsReleasedForDialog()) input->CaptureMouse();
}

void VunksViewController::WindowDidResignKey() { OSXMouse::GetInstance()->ShowSystemCursor(); }

void VunksViewController::WindowDidBecomeMain() {
  OSXInput* input = OSXInput::GetInstance();
  OSXMouse* mouse = OSXMouse::GetInstance();
  // The special keys are first given back in every case and taken again only in the branch where
  // the game gets its input. With the social view on top or the mouse released they therefore stay
  // enabled.
  if (m_bHandleSpecialKeys) input->EnableSpecialKeys();
  if (m_Calls.isViewHidden && m_Calls.isViewHidden()) {
    input->Deactivate();
  } else if (!input->IsMouseReleased()) {
    mouse->HideSystemCursor();
    input->Activate();
    const int32_t state = m_Calls.matchState ? m_Calls.matchState() : -1;
    // The state is -1 without a match, so this cursor is shown only while a match runs, and not
    // during the teleport-in state.
    if (state >= 0 && state != BaseTurnLogic::kStateTeleportIn) mouse->ShowCursor();
    if (m_bHandleSpecialKeys) input->DisableSpecialKeys();
  }
  input->ApplyRelease();
}

void VunksViewController::WindowDidResignMain() {
  OSXInput* input = OSXInput::GetInstance();
  input->Deactivate();
  if (m_bHandleSpecialKeys) input->EnableSpecialKeys();
  // On a loss of focus WindowDidResignKey has already shown the system cursor; this covers a call
  // of this method alone.
  if (input->IsMouseReleased()) OSXMouse::GetInstance()->ShowSystemCursor();
  input->ApplyRelease();
}

// ---- Size and full screen -----------------------------------------------------------------------

void VunksViewController::WindowDidResize() {
  // Each size event restarts the wait, so a drag does not rebuild the fonts at every step.
  m_ResizePending = true;
  m_LastResizeMs = m_Calls.now ? m_Calls.now() : 0;
  const bool fullScreen = m_Window->IsFullScreen();
  if (m_WasFullScreen && !fullScreen) WindowDidExitFullScreen();
  // The flag is brought up to date after each event, so a later size event, such as one that
  // follows the new frame, does not centre the window a second time.
  m_WasFullScreen = fullScreen;
}

void VunksViewController::Tick() {
  if (!m_ResizePending) return;
  const int64_t now = m_Calls.now ? m_Calls.now() : 0;
  // With size events at 1000, 1100 and 1150 ms, a Tick at 1300 sees 150 ms and returns; one at
  // 1350 sees 200 ms and goes on to the resize.
  if (now - m_LastResizeMs < kResizeSettleMs) return;
  m_ResizePending = false;
  if (m_Calls.resizeFont) m_Calls.resizeFont();
}

void VunksViewController::WindowDidExitFullScreen() {
  const EAGLView::Rect asked = m_Calls.requestedSize ? m_Calls.requestedSize() : EAGLView::Rect{};
  const double scale = m_Window->GetPointsPerPixel();
  Rect frame = m_Window->GetFrame();
  // The requested size is in pixels and the frame in points: 1600 by 1200 at a scale of 0.5
  // becomes 800 by 600. The cast drops any fraction.
  frame.width = static_cast<int32_t>(asked.width * scale);
  frame.height = static_cast<int32_t>(asked.height * scale);
  Rect screen;
  // On a 1440 by 900 screen at 0, 0 an 800 by 600 frame goes to 320, 150. A height of 1000 would
  // give y = -50, which is raised to 0, so the excess hangs off the bottom. Without screen bounds
  // the window keeps its present position.
  if (m_Window->GetScreenBounds(screen)) {
    // Centred, but never left of or above the screen's origin.
    frame.x = std::max(screen.x, screen.x + (screen.width - frame.width) / 2);
    frame.y = std::max(screen.y, screen.y + (screen.height - frame.height) / 2);
  }
  m_Window->SetFrame(frame);
  m_Window->MakeKeyAndFront();
}

void VunksViewController::CancelOperation() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Don't leave fullscreen please, Vunks view controller\n");
  bool cancelled = false;
  if (AddressBookContacts::GetInstance()->GetState(&cancelled)) AddressBookContacts::GetInstance()->Close(true);
}

// ---- Alerts ---------------------------------------------------------------------------------------

void VunksViewController::ShowAlertWithTitle(const char* text) {
  std::string title;
  if (m_Calls.appTitle && m_Calls.appTitle(title))
    ShowAlert(AlertParent(), title.c_str(), text ? text : "", "OK");
  else
    ShowAlert(AlertParent(), " ", "", "OK");
}

void VunksViewController::AchievementMetadata(const char* title, const char* achievedDescription, bool error) {
  // An error outranks the texts: a title that was passed along with it is not shown.
  if (error || !title) {
    ShowAlert(AlertParent(), "Achievement Earned", "Error in Achievement Earned", "OK");
    return;
  }
  ZelLogText(kZelLogUnit, kZelLogInfo, "Achievement Nofification to user\n");
  // A null description becomes an empty text, because a null pointer must not be appended to a
  // string.
  const std::string text =
      std::string("Congratulation you have earned Achievement ") + (achievedDescription ? achievedDescription : "");
  ShowAlert(AlertParent(), title, text.c_str(), "OK");
}

void VunksViewController::ProcessGameCenterAuth(const char* errorDescription) {
  if (!errorDescription) {
    ZelLogText(kZelLogUnit, kZelLogInfo, "******** Successfully logged into Game Center ********\n");
    return;
  }
  // Null has already been handled as success. The error text is copied because the caller's
  // pointer may no longer be valid when the main thread shows the alert.
  const std::string text = errorDescription;
  MainThreadQueue::Get().Post([text] {
    if (VunksViewController* controller = VunksViewController::GetInstance())
      controller->ShowAlertWithTitle(text.c_str());
  });
}

// ---- The contact picker -----------------------------------------------------------------------------

// No address book stands behind the picker on this desktop: the pick ends at once, cancelled.
void VunksViewController::ShowAddressBook() {
  // The pick is closed first, so it ends as cancelled even when no pop-up call is set.
  AddressBookContacts::GetInstance()->Close(true);
  if (m_Calls.popUp) m_Calls.popUp("FEText.AddressBookAccessError", "FEText.Ok");
}

// With no picker shown there is nothing to hide.
void VunksViewController::DismissAddressBook() {}

void VunksViewController::PeoplePickerDidCancel() { AddressBookContacts::GetInstance()->Close(true); }

// ---- Mail -------------------------------------------------------------------------------------------

void VunksViewController::ShowEmailComposer(const char* email, const char* subject, const char* body) {
  OpenMailComposer(email, subject, body);
}

// ---- The social network ----------------------------------------------------------------------------

ZelPtr<FrontEndCallback> FacadeCallback(void (VunksOSXFacebookWrapper::*fn)()) {
  ZelPtr<FrontEndCallback> callback;
  WithViewLogicLock([&] {
    callback = GenericCallback::ZeroParam<VunksOSXFacebookWrapper>::Make(fn, VunksOSXFacebookWrapper::GetCallbackReceiver());
  });
  return callback;
}

void PushSocialBackHandler() {
  // The 0 is stored with the handler and comes back as the argument of SocialNetworkCancel when
  // the player goes back.
  WithViewLogicLock([] { VunksViewControllerBackButtonWrap::GetInstance()->PushSocialViewBackHandler(0); });
}

void VunksViewController::SelectFBFriends() {
  // Success and failure have callbacks of their own here, whereas the wall post passes one
  // callback for both.
  SocialNetworkPerformOperation("me/friends?limit=100000", "GET", nlohmann::json::object(),
                                FacadeCallback(&VunksOSXFacebookWrapper::OnFriendsLoaded),
                                FacadeCallback(&VunksOSXFacebookWrapper::OnFriendsFailed));
  PushSocialBackHandler();
}

void VunksViewController::PostToFB(const std::string& caption) {
  const ZelPtr<FrontEndCallback> done = FacadeCallback(&VunksOSXFacebookWrapper::OnPostDone);
  SocialNetworkShowView();
  // Plain texts: the request escapes each parameter once.
  const SocialNetworkConfig& config = GetSocialNetworkConfig();
  // The JSON library turns this list into an object because each inner list is a pair that starts
  // with a string.
  nlohmann::json parameters = {{"link", config.feedLink},
                               {"name", config.feedName},
                               {"caption", caption},
                               {"description", config.feedDescription}};
  SocialNetworkPerformOperation("dialog/feed", "GET", parameters, done, done);
  PushSocialBackHandler();
  // The dialog needs the system's cursor and keys, so the game's input is switched off. Setting
  // the flag makes the later WindowDidBecomeMain and WindowDidResignMain calls switch the special
  // keys as well.
  OSXMouse::GetInstance()->ShowSystemCursor();
  OSXInput::GetInstance()->Deactivate();
  OSXInput::GetInstance()->EnableSpecialKeys();
  SetHandleSpecialKeys(true);
}

// ---- Game Center's presenter --------------------------------------------------------------------------

GameCenterDialogController* GameCenterDialogController::theInstance() {
  static GameCenterDialogController instance;
  return &instance;
}

void GameCenterDialogController::presentViewController() { OSXInput::GetInstance()->ReleaseMouseForDialog(); }

void GameCenterDialogController::dismissViewController() { OSXInput::GetInstance()->CaptureMouse(); }
