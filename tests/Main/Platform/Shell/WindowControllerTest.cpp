// The window controller over a fake window: the mouse handed back and forth with the focus,
// the window placed after full screen, the font resize after a live resize, the alerts, the
// contact picker with its pop-up and the work that other threads queue on the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FreshProgram.h"
#include "InProcessShell.h"
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Async/EmailComposer.h"
#include <nlohmann/json.hpp>

#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/ResetMessage.h"
#include "VunksiPhoneZIZ/Classes/VunksViewController.h"
#include "VunksiPhoneZIZ/Classes/VunksViewControllerBackButtonWrap.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"

namespace {

using Rect = VunksViewController::Rect;

struct FakeWindow : VunksViewController::Window {
  Rect screen{0, 0, 1280, 800};
  bool hasScreen = true;
  Rect frame{100, 50, 640, 480};
  double pointsPerPixel = 1.0;
  bool fullScreen = false;
  std::vector<Rect> frames;
  int raised = 0;
  bool GetScreenBounds(Rect& bounds) override {
    bounds = screen;
    return hasScreen;
  }
  Rect GetFrame() override { return frame; }
  void SetFrame(const Rect& f) override {
    frame = f;
    frames.push_back(f);
  }
  double GetPointsPerPixel() override { return pointsPerPixel; }
  bool IsFullScreen() override { return fullScreen; }
  void MakeKeyAndFront() override { ++raised; }
};

// What the calls saw; one scenario a process, so plain globals do.
int64_t g_Now = 0;
int g_FontResizes = 0;
EAGLView::Rect g_Requested;
bool g_ViewHidden = false;
int32_t g_MatchState = -1;
std::vector<std::string> g_PopUps;
bool g_HasTextMan = true;
struct AlertSeen {
  std::string title, text, button;
};
std::vector<AlertSeen> g_Alerts;
std::vector<std::string> g_Mails;

VunksViewController::Calls TestCalls() {
  VunksViewController::Calls c;
  c.now = [] { return g_Now; };
  c.resizeFont = [] { ++g_FontResizes; };
  c.requestedSize = [] { return g_Requested; };
  c.isViewHidden = [] { return g_ViewHidden; };
  c.matchState = [] { return g_MatchState; };
  c.popUp = [](const char* text, const char* button) { g_PopUps.push_back(std::string(text) + "/" + button); };
  c.appTitle = [](std::string& title) {
    if (!g_HasTextMan) return false;
    title = "Vunks Title";
    return true;
  };
  return c;
}

void RecordAlert(const char* title, const char* text, const char* button) { g_Alerts.push_back({title, text, button}); }
bool RecordMail(const char* url) {
  g_Mails.push_back(url);
  return true;
}

// A controller over a fake window in a process of its own, the main thread this one, no
// window calls (the flags alone), the mouse captured and input active to start with.
void WithController(const std::function<void(VunksViewController&, FakeWindow&)>& body) {
  VunksTest::InFreshProcess([&] {
    MainThreadQueue::Get().SetMainThread(std::this_thread::get_id());
    OSXInput::SetWindowCalls({});
    OSXInput::GetInstance()->CaptureMouse();
    OSXMouse::GetInstance()->HideCursor();
    auto owned = std::make_unique<FakeWindow>();
    FakeWindow& window = *owned;
    VunksViewController controller(std::move(owned), TestCalls());
    controller.WindowDidLoad();
    SetAlertFunction(&RecordAlert);
    SetMailOpener(&RecordMail);
    body(controller, window);
    MainThreadQueue::Get().Drain();
  });
}

}  // namespace

TEST(WindowControllerTest, FocusHandsTheMouseToTheSystemAndTakesItBack) {
  WithController([](VunksViewController& controller, FakeWindow&) {
    OSXInput* input = OSXInput::GetInstance();
    OSXMouse* mouse = OSXMouse::GetInstance();
    // Lost: the system cursor back, input off.
    controller.WindowFocusLost();
    EXPECT_FALSE(mouse->IsSystemCursorHidden());
    EXPECT_FALSE(input->IsActive());

    // Regained during a match's teleport-in: input on, the system cursor hidden, the software
    // cursor not shown; in a turn it is.
    g_MatchState = BaseTurnLogic::kStateTeleportIn;
    controller.WindowFocusGained();
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(mouse->IsSystemCursorHidden());
    EXPECT_FALSE(mouse->IsCursorVisible());
    controller.WindowFocusLost();
    g_MatchState = BaseTurnLogic::kStateInTurn;
    controller.WindowFocusGained();
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(mouse->IsCursorVisible());

    // A dialog released the mouse: the focus coming back captures it again.
    input->ReleaseMouseForDialog();
    controller.WindowFocusLost();
    controller.WindowFocusGained();
    EXPECT_FALSE(input->IsMouseReleased());
    EXPECT_FALSE(input->IsReleasedForDialog());
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(mouse->IsSystemCursorHidden());

    // Released for the system (not a dialog): regaining the focus keeps it so.
    input->ReleaseMouse();
    controller.WindowFocusGained();
    EXPECT_TRUE(input->IsMouseReleased());
    EXPECT_FALSE(input->IsActive());
    input->CaptureMouse();

    // The social network's view covers the game: input stays off, special keys follow.
    g_ViewHidden = true;
    controller.SetHandleSpecialKeys(true);
    controller.WindowFocusLost();
    controller.WindowFocusGained();
    EXPECT_FALSE(input->IsActive());
    EXPECT_TRUE(input->AreSpecialKeysEnabled());
    g_ViewHidden = false;
    controller.WindowFocusGained();
    EXPECT_TRUE(input->IsActive());
    EXPECT_FALSE(input->AreSpecialKeysEnabled());
  });
}

TEST(WindowControllerTest, LeavingFullScreenCentresTheWindowButNeverPastTheScreensOrigin) {
  struct Case {
    Rect screen;
    double requestedW, requestedH, pointsPerPixel;
    Rect expected;
  };
  const Case cases[] = {
      {{0, 0, 1280, 800}, 640, 480, 1.0, {320, 160, 640, 480}},
      {{100, 40, 1280, 800}, 640, 480, 1.0, {420, 200, 640, 480}},
      {{0, 0, 800, 600}, 1024, 768, 1.0, {0, 0, 1024, 768}},       // smaller screen: its origin
      {{50, 30, 800, 600}, 1024, 768, 1.0, {50, 30, 1024, 768}},
      {{0, 0, 1280, 800}, 1280, 960, 0.5, {320, 160, 640, 480}},  // backing pixels to points
  };
  for (const Case& c : cases) {
    WithController([&c](VunksViewController& controller, FakeWindow& window) {
      window.screen = c.screen;
      g_Requested = EAGLView::Rect{0, 0, c.requestedW, c.requestedH};
      window.pointsPerPixel = c.pointsPerPixel;
      window.fullScreen = true;
      controller.WindowDidResize();
      EXPECT_TRUE(window.frames.empty()) << "still in full screen";
      window.fullScreen = false;
      controller.WindowDidResize();
      ASSERT_EQ(window.frames.size(), 1u);
      const Rect& f = window.frames[0];
      EXPECT_EQ(f.x, c.expected.x);
      EXPECT_EQ(f.y, c.expected.y);
      EXPECT_EQ(f.width, c.expected.width);
      EXPECT_EQ(f.height, c.expected.height);
      EXPECT_EQ(window.raised, 1);
    });
  }
  // Without a screen the window keeps its origin.
  WithController([](VunksViewController& controller, FakeWindow& window) {
    window.hasScreen = false;
    g_Requested = EAGLView::Rect{0, 0, 320, 240};
    controller.WindowDidExitFullScreen();
    ASSERT_EQ(window.frames.size(), 1u);
    EXPECT_EQ(window.frames[0].x, 100);
    EXPECT_EQ(window.frames[0].y, 50);
    EXPECT_EQ(window.frames[0].width, 320);
  });
}

TEST(WindowControllerTest, ALiveResizeResizesTheFontsOnce200MsAfterItsLastSizeEvent) {
  WithController([](VunksViewController& controller, FakeWindow&) {
    for (int64_t t : {1000, 1050, 1100}) {
      g_Now = t;
      controller.WindowDidResize();
      controller.Tick();
    }
    g_Now = 1299;
    controller.Tick();
    EXPECT_EQ(g_FontResizes, 0);
    g_Now = 1300;
    controller.Tick();
    EXPECT_EQ(g_FontResizes, 1);
    g_Now = 5000;
    controller.Tick();
    EXPECT_EQ(g_FontResizes, 1);
  });
}

TEST(WindowControllerTest, AlertsCarryTheTitleTextAndOneOkAndTheirFocusChangesNothing) {
  WithController([](VunksViewController& controller, FakeWindow&) {
    controller.ShowAlertWithTitle("Could not sign in");
    g_HasTextMan = false;
    controller.ShowAlertWithTitle("Could not sign in");
    controller.AchievementMetadata(nullptr, nullptr, false);
    controller.AchievementMetadata("Sharpshooter", "Hit from afar", true);
    controller.AchievementMetadata("Sharpshooter", "Hit from afar", false);
    ASSERT_EQ(g_Alerts.size(), 5u);
    const std::vector<std::vector<std::string>> expected = {
        {"Vunks Title", "Could not sign in", "OK"},
        {" ", "", "OK"},
        {"Achievement Earned", "Error in Achievement Earned", "OK"},
        {"Achievement Earned", "Error in Achievement Earned", "OK"},
        {"Sharpshooter", "Congratulation you have earned Achievement Hit from afar", "OK"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(g_Alerts[i].title, expected[i][0]) << i;
      EXPECT_EQ(g_Alerts[i].text, expected[i][1]) << i;
      EXPECT_EQ(g_Alerts[i].button, expected[i][2]) << i;
    }

    // The box takes the focus while it is up: that changes neither input nor the cursor.
    SetAlertFunction([](const char*, const char*, const char*) {
      EXPECT_TRUE(VunksiPhoneZIZAppDelegate::IsOwnMessageBoxShown());
      VunksViewController::GetInstance()->WindowFocusLost();
      VunksViewController::GetInstance()->WindowFocusGained();
    });
    controller.WindowFocusGained();
    ASSERT_TRUE(OSXInput::GetInstance()->IsActive());
    controller.ShowAlertWithTitle("x");
    EXPECT_TRUE(OSXInput::GetInstance()->IsActive());
    EXPECT_TRUE(OSXMouse::GetInstance()->IsSystemCursorHidden());
    EXPECT_FALSE(VunksiPhoneZIZAppDelegate::IsOwnMessageBoxShown());

    // A failed Game Center sign-in schedules its alert on the main thread.
    SetAlertFunction(&RecordAlert);
    g_Alerts.clear();
    controller.ProcessGameCenterAuth("The server said no");
    EXPECT_TRUE(g_Alerts.empty());
    MainThreadQueue::Get().Drain();
    ASSERT_EQ(g_Alerts.size(), 1u);
    EXPECT_EQ(g_Alerts[0].text, "");  // no text manager in this case: the bare alert
  });
}

TEST(WindowControllerTest, WithoutADisplayAnAlertIsOneLogLine) {
  if (ShellTest::RanInAFreshProgram()) return;
  VunksTest::InFreshProcess([] {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SetAlertFunction(nullptr);
    VunksTest::LogCapture log;
    ShowAlert(nullptr, "Vunks", "The text", "OK");
    EXPECT_EQ(log.Count("Alert (no display): Vunks: The text\n"), 1u);
    EXPECT_EQ(log.Count("\n"), 1u);
    EXPECT_FALSE(IsOwnMessageBoxShown());
  });
}

TEST(WindowControllerTest, TheContactPickerEndsCancelledWithTheAccessErrorPopUp) {
  WithController([](VunksViewController&, FakeWindow&) {
    AddressBookContacts* contacts = AddressBookContacts::GetInstance();
    contacts->Open();
    bool cancelled = false;
    EXPECT_TRUE(contacts->GetState(&cancelled));
    contacts->Open();  // open already: nothing more is asked for
    EXPECT_TRUE(g_PopUps.empty()) << "the picker is the main thread's";
    MainThreadQueue::Get().Drain();
    EXPECT_FALSE(contacts->GetState(&cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(contacts->GetEmailCount(), 0u);
    EXPECT_EQ(contacts->GetPhoneCount(), 0u);
    EXPECT_EQ(g_PopUps, std::vector<std::string>{"FEText.AddressBookAccessError/FEText.Ok"});
    EXPECT_FALSE(OSXInput::GetInstance()->IsMouseReleased()) << "captured again after the pick";
    EXPECT_TRUE(OSXInput::GetInstance()->IsActive());
  });
}

// The logic thread's requests wait for the main loop: nothing of them runs on that thread.
TEST(WindowControllerTest, RequestsFromTheLogicThreadRunWhenTheMainLoopDrainsItsQueue) {
  WithController([](VunksViewController&, FakeWindow&) {
    MainThreadQueue& queue = MainThreadQueue::Get();
    const size_t before = queue.Pending();
    std::thread logic([] {
      AddressBookContacts::GetInstance()->Open();
      EXPECT_TRUE(EmailComposer::GetInstance()->ShowComposer("friend@example.org", "Play Vunks", "Come and play", true));
    });
    logic.join();
    EXPECT_EQ(queue.Pending(), before + 2);
    EXPECT_TRUE(g_PopUps.empty());
    EXPECT_TRUE(g_Mails.empty());
    EXPECT_FALSE(OSXInput::GetInstance()->IsMouseReleased()) << "the release waits for the main thread too";
    queue.Drain();
    EXPECT_EQ(g_PopUps.size(), 1u);
    ASSERT_EQ(g_Mails.size(), 1u);
    EXPECT_EQ(g_Mails[0], "mailto:friend@example.org?SUBJECT=Play%20Vunks&BODY=Come%20and%20play");
  });
}

// Over the game's own front end (the shell run headless in this process): one overlay back
// handler at a time, and the contact picker's pop-up on the current screen.
TEST(WindowControllerTest, TheBackHandlerRecordAndThePickersPopUpOverTheFrontEnd) {
  if (ShellTest::RanInAFreshProgram()) return;
  VunksTest::InFreshProcess([] {
    VunksViewControllerBackButtonWrap* wrap = VunksViewControllerBackButtonWrap::GetInstance();
    wrap->PushAddressBookBackHandler();  // no front end yet: nothing
    EXPECT_EQ(wrap->GetBackHandlerId(), -1);
    ShellTest::InProcessShell shell(false);
    ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
    ASSERT_TRUE(shell.RunUntilFrontEnd());
    ASSERT_NE(VunksViewController::GetInstance(), nullptr) << "the launch made the controller";
    uint32_t depth = 0;
    int32_t index = -1;
    shell.WithLogic([&] {
      FrontendMan* frontEnd = FrontendMan::GetInstance();
      depth = frontEnd->GetBackStackDepth();
      wrap->PushAddressBookBackHandler();
      EXPECT_GE(wrap->GetBackHandlerId(), 0);
      EXPECT_EQ(frontEnd->GetBackStackDepth(), depth + 1);
      wrap->PushSocialViewBackHandler(0);  // replaces the first
      EXPECT_EQ(frontEnd->GetBackStackDepth(), depth + 1);
      wrap->RemoveBackHandler();
      EXPECT_EQ(wrap->GetBackHandlerId(), -1);
      EXPECT_EQ(frontEnd->GetBackStackDepth(), depth);
      AddressBookContacts::GetInstance()->Open();
    });
    shell.Frames(3);
    shell.WithLogic([&] {
      bool cancelled = false;
      EXPECT_FALSE(AddressBookContacts::GetInstance()->GetState(&cancelled));
      EXPECT_TRUE(cancelled);
      // The pop-up stands on the current screen with its own back handler.
      EXPECT_EQ(FrontendMan::GetInstance()->GetBackStackDepth(), depth + 1);
      // A friend list of nobody still opens the friend-selection panel, with no letter in it.
      VunksOSXFacebookWrapper* facebook = VunksOSXFacebookWrapper::GetInstance();
      facebook->ParseFriendList(nlohmann::json::array());
      facebook->OnFriendsLoaded();
      BaseScreen* screen = FrontendMan::GetInstance()->GetCurrentScreen();
      ASSERT_NE(screen, nullptr);
      auto* panel = dynamic_cast<Q7_FacebookFriendSelectionPanel*>(screen->FindPanelByName("FBFrndPckr"));
      ASSERT_NE(panel, nullptr);
      EXPECT_TRUE(panel->GetFriendsByLetter().empty());
      ASSERT_NE(panel->GetLetterGrid(), nullptr);
      EXPECT_EQ(panel->GetLetterGrid()->GetItemCount(), 0u);
      index = panel->GetScreenIndex();
    });
    shell.Frames(60);  // its slide in
    shell.WithLogic([&] {
      BaseScreen* screen = FrontendMan::GetInstance()->GetCurrentScreen();
      ASSERT_NE(screen, nullptr);
      EXPECT_TRUE(screen->IsPanelShown(index));
      auto* panel = dynamic_cast<Q7_FacebookFriendSelectionPanel*>(screen->GetPanel(index));
      ASSERT_NE(panel, nullptr);
      VunksOSXFacebookWrapper::GetInstance()->SetInvitee(XString("Bea"), XString("5"));
      panel->OnBack();
      EXPECT_STREQ(VunksOSXFacebookWrapper::GetInstance()->GetUserID(1).c_str(), "");
    });
  });
}
