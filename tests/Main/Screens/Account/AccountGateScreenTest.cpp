// The sign-in form in front of a screen that needs an account, over the online services on the
// scripted connection: the two pushes and when gate mode is set, how it starts with and without
// a saved account, the login state it follows, Close (also while a sign-in runs), the advert
// after closing, the logo's country and its navigation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/App/SignInScreens.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ExternalAccountsMan.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_ForgotPasswordScreen.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Screens/JovAdScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AccountLoginScreen;
using FrontEndHarness::UiWorld;

constexpr int kSettle = 20;  // the entry's move for the keyboard, and some
constexpr const char* kEmail = "carol@example.org";
constexpr const char* kPassword = "correct horse 7";
constexpr const char* kToken = "0123456789abcdef0123456789abcd";
constexpr const char* kNewToken = "fedcba9876543210fedcba98765432";
// The target behind the gate: a screen the tree has.
constexpr const char* kTarget = "Q7_AccountHelpScreen";

// The gate as the front end makes it, noting gate mode while it initialises and at its first
// update.
class RecordingGate : public Q7_AccountLoginScreen {
  ZEL_DECLARE_CLASS(RecordingGate, XEntityClass)

 public:
  // The front end creates the screen and may already have removed it when a test looks, so what
  // was seen is kept in statics and not in the object.
  static int s_ModeInInitialize;   // -1 not run, else 0 or 1
  static int s_ModeAtFirstUpdate;  // likewise
  void Initialize() override {
    // Read before the base class runs, so this is the mode on entry to Initialize.
    s_ModeInInitialize = GetGateMode() ? 1 : 0;
    Q7_AccountLoginScreen::Initialize();
  }
  uint32_t LogicUpdate(uint32_t timeMs) override {
    // Only the first update is noted: once the value is 0 or 1, later updates leave it alone.
    if (s_ModeAtFirstUpdate == -1) s_ModeAtFirstUpdate = GetGateMode() ? 1 : 0;
    return Q7_AccountLoginScreen::LogicUpdate(timeMs);
  }
};
int RecordingGate::s_ModeInInitialize = -1;
int RecordingGate::s_ModeAtFirstUpdate = -1;

}  // namespace
}  // namespace OnlineScreensTest

using OnlineScreensTest::RecordingGate;
// The record carries the login screen's own name and class id, with that screen's class as the
// parent, so this class can stand in its place when the front end makes the screen.
ZEL_CLASS_RECORD(RecordingGate, "Q7_AccountLoginScreen", CLSID_Q7_AccountLoginScreen, &g_VunksVUDUnit, 0);
XEntityClass RecordingGate::s_Class(&s_RecordingGate_Record, Q7_AccountLoginScreen::StaticClass(),
                                    &ZelFactory<RecordingGate>);

namespace OnlineScreensTest {
namespace {

// The refused sign-in is checked by its message, so that message needs a known text here.
OnlineOptions Texts() {
  OnlineOptions options;
  options.texts = {{"FEText.ErrorIncorrectPassword", "Wrong password"}};
  return options;
}

// The web service's reply to a sign-in that succeeds.
std::string SignedInReply() {
  // The zero byte is added as a character of its own. Inside a literal it would end the text
  // there, and the fields after it would be lost.
  return std::string("0^") + ScriptedOnline::kTestGuid + "^" + kEmail + "^carol" + '\0' + "^1^0^0^" + kNewToken + "^";
}

// Sets up the classes, the saved account and the pushes that the tests below share, and reads the
// results back from the current screen. Make it before the first push, since the constructor puts
// the recording class in place and installs the sign-in screens.
struct Gate {
  explicit Gate(OnlineScreens& online) : o(online) {
    // The statics outlive a single run, and several tests make a Gate for each case of a loop.
    // Without the reset the second case would still see the mode noted in the first.
    RecordingGate::s_ModeInInitialize = RecordingGate::s_ModeAtFirstUpdate = -1;
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen, RecordingGate::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountHelpScreen, Q7_AccountHelpScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_JovAdScreen, JovAdScreen::StaticClass());
    InstallSignInScreens();
  }
  // The account file as a sign-in left it (the server's token, not a password), not loaded yet.
  void SaveAccount(int32_t externalType = 0, bool valid = true) {
    ServerAccountRecord record{};
    record.Valid = valid ? 1 : 0;
    std::snprintf(record.Guid, sizeof record.Guid, "%s", valid ? ScriptedOnline::kTestGuid : "");
    std::snprintf(record.Email, sizeof record.Email, "%s", kEmail);
    std::snprintf(record.UserName, sizeof record.UserName, "%s", "carol");
    std::snprintf(record.Password, sizeof record.Password, "%s", kToken);
    std::snprintf(record.ExternalId, sizeof record.ExternalId, "%s", externalType ? "10001" : "");
    record.ExternalType = externalType;
    GetChannelAccount() = record;
    ASSERT_TRUE(SaveAccountRecord());
    // Without this the account would still be in memory, and the tests couldn't tell a loaded
    // record from a leftover one.
    GetChannelAccount() = ServerAccountRecord{};
    ASSERT_FALSE(o.server->IsSavedAccountLoaded());
    o.server->SetLoginState(ServerMan::kLoginStateSignedOut);
  }
  // Pushes the form, with the help screen as its target in gate mode. The result is null when the
  // form has already left within the three frames, as it does for a valid saved account outside
  // gate mode; such callers ignore it.
  Screen* Push(bool gate = true) {
    if (gate)
      Screen::ScreenStackPush<ClsInfo<Q7_AccountHelpScreen>>(kTarget);
    else
      Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  // Null whenever another screen is current, which the tests use as the sign that the form has
  // gone. The pointer is only good while the form is on the stack.
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  bool SignInEnabled() const { return S() && !S()->GetSignInButton()->HasFlag(BaseWindow::kFlagDisabled, true); }
  bool PanelShown() const {
    // The index is compared with kNoPanel first, so IsPanelShown is asked only about a panel that
    // exists.
    return S() && S()->GetConnectingPanelIndex() != Screen::kNoPanel && S()->IsPanelShown(S()->GetConnectingPanelIndex());
  }
  // Waits for the panel, up to the limit, because it need not be up right after the press that
  // starts a sign-in.
  bool PanelComesUp() const { return o.Until([&] { return PanelShown(); }, 30); }
  void Type(Q7_TextEntry* entry, const std::string& text) { o.Type(entry, text); }
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(2);
  }
  void PressOk() { o.PressPopUp(); }
  std::vector<ScriptedOnline::Request> LogIns() const { return o.Sent("initUser.php", "LogIn"); }
  // Answers the requests that follow the LogIn with a plain success until the server reports
  // signed in. A round either answers a waiting request or, with none waiting, runs two frames for
  // the next one to be sent. Both kinds count towards the ten, so a chain that stalls ends in
  // false and not in an endless loop.
  bool AnswerTheChain() {
    for (int i = 0; i < 10 && o.server->GetLoginState() != ServerMan::kLoginStateSignedIn; ++i) {
      if (o.Waiting() == 0) {
        o.ui.Frames(2);
        continue;
      }
      if (!o.AnswerEnciphered("0^", 3)) return false;
    }
    return o.server->GetLoginState() == ServerMan::kLoginStateSignedIn;
  }
  OnlineScreens& o;
};

// ---- The pushes ----------------------------------------------------------------------------------

TEST(AccountGateScreen, ThePushesStackTheTargetBelowAndCloseLeavesPastIt) {
  // In gate mode the stack holds three screens and Close takes two of them, the form and its
  // target; outside it there are two and Close takes one. Either way TestScreenA is left.
  for (const bool gate : {true, false}) {
    SCOPED_TRACE(gate);
    WithOnlineScreens([&](OnlineScreens& o) {
      Gate g(o);
      Screen* s = g.Push(gate);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->GetGateMode(), gate);
      EXPECT_EQ(RecordingGate::s_ModeInInitialize, 0) << "gate mode is set only after Initialize";
      EXPECT_EQ(RecordingGate::s_ModeAtFirstUpdate, gate ? 1 : 0) << "and before the first update";
      if (gate)
        EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", kTarget, Screen::kName}));
      else
        EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", Screen::kName}));
      g.Press(Screen::kCloseName);
      o.ui.Frames(3);
      EXPECT_EQ(g.S(), nullptr);
      EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA"}));
      EXPECT_EQ(o.Shown(), "TestScreenA");
    });
  }
}

TEST(AccountGateScreen, AnAdvertDueOnClosingIsPushedAfterIt) {
  for (const bool due : {true, false}) {
    SCOPED_TRACE(due);
    WithOnlineScreens([&](OnlineScreens& o) {
      Gate g(o);
      JovAdServerClient* adverts = JovAdServerClient::GetInstance();
      if (due) {
        JovAdRecord advert;
        // The advert and the client get the same location, and the interval is zero hours. The
        // assertion below confirms that this makes it due before the gate is pushed, so a missing
        // advert later is down to the closing.
        advert.SetLocation(3);
        advert.SetShowIntervalHours(0);
        ASSERT_TRUE(advert.SetTexts("Hello", "Yes", "No", "https://a.example/1", "", "", "id-1"));
        adverts->SetRequestLocation(3);
        adverts->SetAdvertForTests(advert, false);
        ASSERT_TRUE(adverts->IsAdvertDue());
      }
      ASSERT_NE(g.Push(), nullptr);
      g.Press(Screen::kCloseName);
      o.ui.Frames(3);
      if (due)
        EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "JovAdScreen"}));
      else
        EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA"}));
    });
  }
}

TEST(AccountGateScreen, TheLogoShowsThePlayersCountry) {
  for (const uint32_t country : {0u, 7u}) {
    SCOPED_TRACE(country);
    WithOnlineScreens([&](OnlineScreens& o) {
      Gate g(o);
      // Set before the push, so the form can take it up as it starts. Zero is tried as well as 7,
      // so a logo stuck on one value fails one of the cases.
      o.data.SetPlayerCountry(country);
      Screen* s = g.Push();
      ASSERT_NE(s, nullptr);
      Q7_Logo* logo = Q7_Logo::Cast(s->GetLogo());
      ASSERT_NE(logo, nullptr);
      EXPECT_EQ(logo->GetCountry(), static_cast<int32_t>(country));
    });
  }
}

// ---- Starting ------------------------------------------------------------------------------------

TEST(AccountGateScreen, AfterASignOutTheEntriesShowTheAddressAndAnEmptyPassword) {
  WithOnlineScreens([](OnlineScreens& o) {
    Gate g(o);
    // Signed out: the record keeps the e-mail and the token but is no longer valid.
    g.SaveAccount(0, false);
    Screen* s = g.Push();
    ASSERT_NE(s, nullptr);
    // The saved record isn't valid, so nothing may be sent on its behalf before the player presses
    // the button.
    EXPECT_TRUE(g.LogIns().empty());
    EXPECT_STREQ(s->GetEmailEntry()->GetText().c_str(), kEmail);
    EXPECT_TRUE(s->GetPasswordEntry()->GetText().IsEmpty());
    EXPECT_EQ(s->GetAccount().Password[0], '\0') << "the token is no password to sign in with";
    EXPECT_FALSE(g.SignInEnabled());
    EXPECT_TRUE(o.Find(Screen::kEmailEntryName).focused);
    // A password typed: only that field changes, the address stays.
    g.Type(s->GetPasswordEntry(), kPassword);
    EXPECT_TRUE(g.SignInEnabled());
    EXPECT_STREQ(s->GetAccount().Email, kEmail);
    EXPECT_STREQ(s->GetAccount().Password, kPassword);
    g.Type(s->GetEmailEntry(), "dave@example.org");
    EXPECT_STREQ(s->GetAccount().Email, "dave@example.org");
    EXPECT_STREQ(s->GetAccount().Password, kPassword);
    // The button needs both entries: it was disabled above with an address and no password, and
    // now it is with a password and no address.
    g.Type(s->GetEmailEntry(), "");
    EXPECT_FALSE(g.SignInEnabled());
    g.Type(s->GetEmailEntry(), kEmail);
    g.Press(Screen::kSignInName);
    EXPECT_TRUE(g.PanelComesUp());
    const std::vector<ScriptedOnline::Request> logIns = g.LogIns();
    // One press sends one request, and it carries the typed password, not the token from the file.
    ASSERT_EQ(logIns.size(), 1u);
    EXPECT_EQ(logIns[0].Param("email"), kEmail);
    EXPECT_EQ(logIns[0].Param("password"), kPassword);
    // Signed in: the target is shown.
    ASSERT_TRUE(o.AnswerEnciphered(SignedInReply(), 3));
    // The reply above settles only the LogIn. The requests after it must succeed too before the
    // form leaves and uncovers the target.
    ASSERT_TRUE(g.AnswerTheChain());
    o.ui.Frames(3);
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", kTarget}));
    EXPECT_EQ(o.Shown(), kTarget);
  });
}

TEST(AccountGateScreen, AValidSavedAccountSignsInByItself) {
  struct Case {
    const char* what;
    bool gate;
    std::string reply;  // "" for none
    std::vector<std::string> after;
  };
  // The same saved account takes three ways out. Outside gate mode the form doesn't wait for the
  // reply; in gate mode it waits, then success removes only the form, while a refusal removes the
  // target as well.
  const Case cases[] = {
      {"outside gate mode: left at the first update", false, "", {"TestScreenA"}},
      {"gate mode, success: the target shown", true, SignedInReply(), {"TestScreenA", kTarget}},
      {"gate mode, refused: both left", true, "-2^", {"TestScreenA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens([&](OnlineScreens& o) {
      Gate g(o);
      g.SaveAccount();
      (void)g.Push(c.gate);
      const std::vector<ScriptedOnline::Request> logIns = g.LogIns();
      // The request has gone out within the frames of the push, with no button pressed.
      ASSERT_EQ(logIns.size(), 1u);
      EXPECT_EQ(logIns[0].Param("email"), kEmail);
      if (!c.gate) {
        EXPECT_EQ(o.Stack(), c.after);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        // Leaves the lambda for this case only; the loop goes on with the gate mode cases.
        return;
      }
      // More frames without a reply: the form must still be there, waiting.
      o.ui.Frames(20);
      ASSERT_NE(g.S(), nullptr);
      EXPECT_TRUE(g.S()->IsWaitingForSavedSignIn());
      EXPECT_TRUE(g.PanelComesUp());
      o.Back();
      EXPECT_NE(g.S(), nullptr) << "the back key does nothing meanwhile";
      ASSERT_TRUE(o.AnswerEnciphered(c.reply, 3));
      // A refusal shows its message first. The screens are checked only after OK has been pressed.
      if (c.reply == "-2^") {
        EXPECT_EQ(o.PopUpMessage(), "Wrong password");
        g.PressOk();
      } else {
        ASSERT_TRUE(g.AnswerTheChain());
      }
      o.ui.Frames(3);
      EXPECT_EQ(o.Stack(), c.after);
      EXPECT_EQ(o.Shown(), c.after.back());
    }, Texts());
  }
}

TEST(AccountGateScreen, ASavedSocialAccountStillConnectedSignsInWithItsEmail) {
  WithOnlineScreens([](OnlineScreens& o) {
    Gate g(o);
    g.SaveAccount(ExternalAccountsMan::kTypeSocialNetwork);
    // The social network's sign-in is under way: not signed out.
    ASSERT_TRUE(o.server->GetExternalAccounts().Connect(ExternalAccountsMan::kTypeSocialNetwork));
    ASSERT_FALSE(o.server->GetExternalAccounts().IsSignedOut(ExternalAccountsMan::kTypeSocialNetwork));
    (void)g.Push(false);
    const std::vector<ScriptedOnline::Request> logIns = g.LogIns();
    ASSERT_EQ(logIns.size(), 1u);
    // The saved e-mail is sent although the record is of an external type.
    EXPECT_EQ(logIns[0].Param("email"), kEmail);
  });
}

// ---- The login state -----------------------------------------------------------------------------

TEST(AccountGateScreen, TheLoginStateReadOnceAnUpdate) {
  struct Case {
    int32_t state;
    bool gate;
    bool panel;  // still up
    int leftBy;  // screens left (0: stays)
  };
  // Outside gate mode, 0 and 2 take the panel down, 3, 4, 5, 7 and 8 leave it up, and 11 closes
  // the form. Gate mode changes only how far 11 goes: from three screens it leaves one, where the
  // plain push goes from two to one.
  const Case cases[] = {
      {0, false, false, 0}, {2, false, false, 0}, {3, false, true, 0}, {4, false, true, 0},
      {5, false, true, 0},  {7, false, true, 0},  {8, false, true, 0}, {11, false, false, 1},
      {0, true, false, 0},  {4, true, true, 0},   {11, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + (c.gate ? " gate" : ""));
    WithOnlineScreens([&](OnlineScreens& o) {
      Gate g(o);
      Screen* s = g.Push(c.gate);
      ASSERT_NE(s, nullptr);
      // Each case starts from a sent request with the panel up and its back handler in place, so
      // what is seen afterwards is the effect of the new state alone.
      o.server->SetLoginState(ServerMan::kLoginStateRequestSent);
      s->SetConnectingPanelVisible(true);
      o.ui.Frames(20);
      ASSERT_TRUE(g.PanelComesUp());
      ASSERT_NE(s->GetConnectingBackHandlerId(), -1);
      const size_t before = o.Stack().size();
      // This state is entered by starting an external sign-in; the others are simply set.
      if (c.state == ServerMan::kLoginStateExternalPending)
        o.server->BeginExternalSignIn(ExternalAccountsMan::kTypeSocialNetwork);
      else
        o.server->SetLoginState(c.state);
      o.ui.Frames(20);
      if (c.leftBy) {
        EXPECT_EQ(g.S(), nullptr);
        EXPECT_EQ(o.Stack().size(), before - c.leftBy);
        return;
      }
      ASSERT_EQ(g.S(), s);
      EXPECT_EQ(s->GetState(), c.state);
      EXPECT_EQ(g.PanelShown(), c.panel);
      // The handler's life follows the panel's: an id while the panel is up, -1 once it is down. A
      // handler left behind would keep swallowing the back key on a form that is usable again.
      EXPECT_EQ(s->GetConnectingBackHandlerId() != -1, c.panel);
      o.Back();
      EXPECT_EQ(g.S() != nullptr, c.panel) << "the back key: nothing while the panel is up, else Close";
    });
  }
}

// ---- Close ---------------------------------------------------------------------------------------

TEST(AccountGateScreen, CloseWhileASignInRunsLeavesNobodySignedIn) {
  WithOnlineScreens([](OnlineScreens& o) {
    Gate g(o);
    Screen* s = g.Push();
    ASSERT_NE(s, nullptr);
    g.Type(s->GetEmailEntry(), kEmail);
    g.Type(s->GetPasswordEntry(), kPassword);
    g.Press(Screen::kSignInName);
    ASSERT_EQ(g.LogIns().size(), 1u);
    ASSERT_TRUE(g.PanelComesUp());
    BaseWindow* close = o.Find(Screen::kCloseName).window;
    ASSERT_NE(close, nullptr);
    // Activated directly on the window and not through Press, as the connecting panel is up at
    // this point.
    close->Activate();
    o.ui.Frames(3);
    EXPECT_EQ(g.S(), nullptr);
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA"})) << "gate mode: past the target";
    (void)o.AnswerEnciphered(SignedInReply(), 5);
    // The reply to the abandoned sign-in arrives after the form has gone. The extra frames give a
    // late effect time to show before the state is checked. Whether the reply could still be
    // delivered doesn't matter, so its result is dropped.
    o.ui.Frames(20);
    EXPECT_FALSE(o.server->IsLoggedIn());
    EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateSignedOut));
    // Read again from the file, so the check covers what was saved and not just what is in memory.
    LoadAccountRecord();
    EXPECT_EQ(GetChannelAccount().Valid, 0) << "nothing saved";
  });
}

// ---- The other buttons ---------------------------------------------------------------------------

TEST(AccountGateScreen, TheSocialNetworkButtonLogsItsEventAndForgotPasswordOpensItsScreen) {
  WithOnlineScreens([](OnlineScreens& o) {
    Gate g(o);
    // Only this test opens the forgotten password screen, so its class is put in place here and
    // not in Gate. It must happen before the button is pressed.
    FrontEndTest::ReplaceClass(CLSID_Q7_ForgotPasswordScreen, Q7_ForgotPasswordScreen::StaticClass());
    Screen* s = g.Push();
    ASSERT_NE(s, nullptr);
    g.Press(Screen::kSocialName);
    EXPECT_EQ(o.analytics.Events("Facebook"), std::vector<std::string>{"Facebook|Change State|Login Button Pressed"});
    EXPECT_TRUE(g.PanelComesUp());
    EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateExternalPending));
    // This platform's social network: the connection fails, the panel goes, the form stays.
    VunksOSXFacebookWrapper::GetInstance()->OnLoginFailed();
    o.ui.Frames(kSettle);
    EXPECT_FALSE(g.PanelShown());
    ASSERT_EQ(g.S(), s);
    // A message may or may not come up after the failure. If there is one, it is closed first so
    // that the next press reaches the form.
    if (o.PopUp()) g.PressOk();
    o.ui.Frames(kSettle);
    g.Press(Screen::kForgotName);
    o.ui.Frames(2);
    // The new screen goes on top and the form stays below it, still with the target underneath.
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", kTarget, Screen::kName, "Q7_ForgotPasswordScreen"}));
  });
}

// ---- Navigation ----------------------------------------------------------------------------------

TEST(AccountGateScreen, NavigationTable) {
  WithOnlineScreens([](OnlineScreens& o) {
    Gate g(o);
    Screen* s = g.Push();
    ASSERT_NE(s, nullptr);
    const ControlNavigationMap& nav = s->GetNavigation();
    // Writes one entry as text: up, down, left and right in that order, each name followed by a
    // comma and each direction closed by a bar. "|New User,||Email Entry,|" thus reads as nothing
    // up, New User down, nothing left, Email Entry right. The order of names within a direction is
    // compared too.
    const auto links = [&](const char* name) {
      const structControlNavigation* e = nav.GetEntry(nav.FindEntry(name));
      // A control without an entry gives a text that matches no row, so it fails with its name and
      // without a null access.
      if (!e) return std::string("(none)");
      std::string out;
      for (const auto* list : {&e->up, &e->down, &e->left, &e->right}) {
        for (const XString& n : *list) out += std::string(n.c_str()) + ",";
        out += "|";
      }
      return out;
    };
    const std::pair<const char*, const char*> table[] = {
        {"Close Button", "|New User,||Email Entry,|"},
        {"Email Entry", "Close Button,|Password Entry,Forgot password,FacebookSignin,|Close Button,||"},
        {"Password Entry", "Email Entry,|Forgot password,FacebookSignin,|Close Button,||"},
        {"Forgot password", "Password Entry,Email Entry,|FacebookSignin,SignIn,New User,|Close Button,||"},
        {"New User", "Forgot password,|||FacebookSignin,SignIn,|"},
        {"FacebookSignin", "Forgot password,Password Entry,||New User,|SignIn,|"},
        {"SignIn", "Forgot password,||FacebookSignin,New User,||"},
    };
    for (const auto& [name, expected] : table) EXPECT_EQ(links(name), expected) << name;
    // The entry selected at the start is the e-mail one, the top field of the form in the table's
    // up and down links.
    EXPECT_EQ(std::string(nav.GetSelected().c_str()), Screen::kEmailEntryName);
    const structControlNavigation* close = nav.GetEntry(nav.FindEntry(Screen::kCloseName));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->shortcutButton, 2);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
