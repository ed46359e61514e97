// The new-account screen against vunks-webservice on 127.0.0.1: an account registered through
// the form, then the service's refusals as the screen shows them (the e-mail registered
// already, the user name taken, an e-mail the service does not take).
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "Support/LoopbackWebService.h"
#include "Support/MadeServerMan.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"

namespace OnlineScreensTest {
namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Screen = Q7_AccountEmailScreen;

// Frames the service's answer is waited for: far more than loopback needs.
constexpr int kServiceFrames = 200000;

// Runs the registration form against a real service rather than scripted replies. The constructor
// redirects saves, clock, reachability and frame service, and the destructor undoes this.
// StartService must succeed before Register is called, since it supplies the host, authority file
// and key.
struct Loopback : OnlineWorld {
  explicit Loopback(World& world) : OnlineWorld(world) {
    // The clock source below is a lambda without captures, so it reaches this object through the
    // static pointer. Only one Loopback may therefore be open at a time.
    s_Open = this;
    EXPECT_TRUE(saves.IsMade());
    SaveManager::SetSaveRoot(saves.Path().c_str());
    SetOnlineClockSource([] { return s_Open->ui.Now(); });
    reachability.Report(true);
    ui.SetFrameService(server.Get());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountEmailScreen, Screen::StaticClass());
  }
  ~Loopback() {
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    w.frontEnd->ClearBackStack();
    // Detached while the server member still exists, so that no later frame is handed a destroyed
    // object.
    ui.SetFrameService(nullptr);
    if (server) server->CancelAllRequests();
    ResetRequestChannel();
    // The store's files go before the save root is reset, while the root still names the temporary
    // folder.
    if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->DeleteFiles();
    SaveManager::SetSaveRoot(nullptr);
    ResetOnlineServiceConfig();
    SetOnlineClockSource(nullptr);
    s_Open = nullptr;
  }
  bool StartService() {
    VunksTest::LoopbackWebService::Options options;
    // Both sides must hold the same key: the service gets it as hex text here, the client as raw
    // bytes below.
    options.requestKey = VunksTest::LoopbackWebService::Hex(ScriptedOnline::Key().data(), ScriptedOnline::Key().size());
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    if (!service.Start(options)) return false;
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = service.Address();
    config.trustedAuthorities = service.AuthorityFile();
    config.requestKey = ScriptedOnline::Key();
    SetOnlineServiceConfig(config);
    return true;
  }
  // Tests the condition before each frame and once more after the last, so a result produced by
  // the final frame still counts.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < kServiceFrames; ++i) {
      if (done()) return true;
      ui.Frame();
      std::this_thread::yield();
    }
    return done();
  }
  Screen* S() const { return dynamic_cast<Screen*>(Current()); }
  Q7_PopUpPanel* PopUp() const {
    BaseScreen* s = Current();
    if (!s || w.frontEnd->GetPopUpCounter() == 0) return nullptr;
    // Pop-ups are numbered from zero, so with a counter of 2 the newest is "PopUp1".
    return dynamic_cast<Q7_PopUpPanel*>(
        s->FindPanelByName(("PopUp" + std::to_string(w.frontEnd->GetPopUpCounter() - 1)).c_str()));
  }
  // The form sent as filled in; what the screen shows once the service has answered: the
  // pop-up's message, or "" when the screen has left.
  std::string Register(const char* email, const char* user, const char* password) {
    Screen::ScreenStackPush();
    ui.Frames(3);
    Screen* s = S();
    if (!s) return "(no screen)";
    s->GetEmailEntry()->SetText(email);
    s->GetUserEntry()->SetText(user);
    s->GetPasswordEntry()->SetText(password);
    s->GetConfirmEntry()->SetText(password);
    ui.Frames(2);
    s->OnSignIn();
    // A form the screen refuses by itself never enters the registering state. Stopping here keeps
    // its local pop-up from passing for an answer of the service.
    if (s->GetState() != Screen::kStateRegistering) return "(not sent)";
    // Either outcome ends the wait: the screen leaves on success, or stays and opens a pop-up on
    // refusal.
    if (!Until([&] { return !S() || PopUp(); })) return "(no answer)";
    if (!S()) return "";
    Q7_StaticText* message = PopUp()->GetMessage();
    // Copied into a string because the screen and its pop-up are torn down next.
    const std::string shown = message ? message->GetText().c_str() : "(none)";
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    w.frontEnd->ClearBackStack();
    // Puts the base screen back after a refusal, so the next call pushes the form onto the same
    // stack as the first.
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
    return shown;
  }

  static inline Loopback* s_Open = nullptr;
  VunksTest::TempFolder saves{"vunks-new-account-saves"};
  VunksTest::LoopbackWebService service{"vunks-new-account-service"};
  ScriptedReachability reachability;
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
};

TEST(AccountEmailScreen, AgainstTheWebServiceOnLoopback) {
  WithFrontEnd([](World& w) {
    Loopback l(w);
    ASSERT_TRUE(l.StartService());
    // Done before the first registration, as the form expects the saved account to be loaded
    // already.
    l.server->LoadSavedAccount();
    EXPECT_EQ(l.Register("alice@example.test", "alice", "password1"), "") << "registered: back to the screen below";
    ServerAccountRecord account{};
    EXPECT_TRUE(GetAccountRecord(account));
    EXPECT_EQ(std::string(account.UserName), "alice");
    EXPECT_NE(std::string(account.Password), "password1") << "the service's token, not the password";
    EXPECT_NE(account.Password[0], '\0');
    // Only the e-mail repeats here and only the user name in the next call, so each refusal has a
    // single cause.
    EXPECT_EQ(l.Register("alice@example.test", "alice2", "password2"), "FEText.ErrorDuplicateEmail");
    EXPECT_EQ(l.Register("bob@example.test", "alice", "password3"), "FEText.ErrorDuplicateUsername");
    // An e-mail of the invalid look goes out as typed; the service refuses it.
    EXPECT_EQ(l.Register("bob", "bob", "password4"), "FEText.ErrorRegisteringAccount");
    // Succeeds only if the two refusals before it reserved neither this address nor this name.
    EXPECT_EQ(l.Register("bob@example.test", "bob", "password5"), "");
  });
}

}  // namespace
}  // namespace OnlineScreensTest
