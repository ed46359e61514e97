// The sign-in screen over the online services on the scripted connection (the real request
// builders and reply parsers run, the sign-in's messages shown as the game shows them): how it
// starts with and without a saved account, in gate mode and not; the login state it follows
// once an update; its two sign-ins; the web service's answers to a sign-in; Close, also while a
// sign-in runs; the back key; its layout at two shapes and its navigation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedControllers.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/App/SignInScreens.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Account/Q7_ForgotPasswordScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AccountLoginScreen2;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

constexpr int kSettle = 20;  // the entry's 250 ms move for the keyboard, and some
constexpr const char* kEmail = "alice@example.org";
constexpr const char* kPassword = "correct horse 7";
constexpr const char* kToken = "0123456789abcdef0123456789abcd";
constexpr const char* kNewToken = "fedcba9876543210fedcba98765432";
constexpr const char* kDestination = "Q7_AsyncScreen";

float P(const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge); }

// The texts of the sign-in's messages that the cases read back.
OnlineOptions Texts() {
  OnlineOptions options;
  options.texts = {{"FEText.ErrorIncorrectPassword", "Wrong password"},
                   {"FEText.ErrorUnknownUsername", "No such account"},
                   {"FEText.SuccessfulLogin", "Signed in"},
                   {"FEText.ErrorConnectingToFB", "No social network"},
                   {"FEText.NewSignIn.FailGP", "No games account"}};
  return options;
}

std::vector<std::string>& Broadcasts() {
  static std::vector<std::string> texts;
  return texts;
}

// The web service's reply to a sign-in that succeeds.
std::string SignedInReply() {
  return std::string("0^") + ScriptedOnline::kTestGuid + "^" + kEmail + "^alice" + '\0' + "^1^0^0^" + kNewToken + "^";
}

struct Login {
  explicit Login(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Screen::StaticClass());
    // The destination of the gate: a test screen of its own.
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, Q7_AsyncScreen::StaticClass());
    InstallSignInScreens();
    ServerMan::SignInFrontEnd frontEnd = ServerMan::GetSignInFrontEnd();
    frontEnd.broadcast = [](const char* text, uint32_t) { Broadcasts().emplace_back(text); };
    ServerMan::SetSignInFrontEnd(frontEnd);
    Broadcasts().clear();
  }
  ~Login() {
    ServerMan::SetSignInFrontEnd({});
    Broadcasts().clear();
  }

  // The account file as a sign-in left it (the server's token, not a password), not loaded yet:
  // the screen loads it as the title screen does.
  void SaveAccount(int32_t externalType = 0, const char* externalId = "", bool valid = true,
                   const char* email = kEmail) {
    ServerAccountRecord record{};
    record.Valid = valid ? 1 : 0;
    std::snprintf(record.Guid, sizeof record.Guid, "%s", valid ? ScriptedOnline::kTestGuid : "");
    std::snprintf(record.Email, sizeof record.Email, "%s", email);
    std::snprintf(record.UserName, sizeof record.UserName, "%s", "alice");
    std::snprintf(record.Password, sizeof record.Password, "%s", kToken);
    std::snprintf(record.ExternalId, sizeof record.ExternalId, "%s", externalId);
    record.ExternalType = externalType;
    GetChannelAccount() = record;
    ASSERT_TRUE(SaveAccountRecord());
    GetChannelAccount() = ServerAccountRecord{};
    ASSERT_FALSE(o.server->IsSavedAccountLoaded());
    o.server->SetLoginState(ServerMan::kLoginStateSignedOut);
  }
  Screen* Push(bool gate = false) {
    if (gate)
      Screen::ScreenStackPush<ClsInfo<Q7_AsyncScreen>>(kDestination);
    else
      Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  WindowInfo Info(const char* name) const { return o.Find(name); }
  bool SignInEnabled() const { return S() && !S()->GetSignInButton()->HasFlag(BaseWindow::kFlagDisabled, true); }
  bool PanelShown() const {
    return S() && S()->GetConnectingPanelIndex() != Screen::kNoPanel && S()->IsPanelShown(S()->GetConnectingPanelIndex());
  }
  // The panel slides in: shown within its move.
  bool PanelComesUp() const { return o.Until([&] { return PanelShown(); }, 30); }
  // Typed into the entry as the platform's keyboard hands it over, the edit then ended.
  void Type(Q7_TextEntry* entry, const std::string& text) { o.Type(entry, text); }
  void TypeBoth(const std::string& email = kEmail, const std::string& password = kPassword) {
    Type(S()->GetEmailEntry(), email);
    Type(S()->GetPasswordEntry(), password);
  }
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(2);
  }
  // The pop-up's first button pressed.
  void PressOk() { o.PressPopUp(); }
  std::vector<ScriptedOnline::Request> LogIns() const { return o.Sent("initUser.php", "LogIn"); }
  // Answers every request of the sign-in's chain after the sign-in request (the games and the
  // pending data, each with an empty list) until the login state is 11.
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

// ---- Starting ------------------------------------------------------------------------------------

TEST(AccountLoginScreen, WithoutAValidAccountItWaitsForTheEntries) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    // The last attempt's e-mail and a token remain in the record: not a valid account.
    l.SaveAccount(0, "", false, "last@example.org");
    Screen* s = l.Push();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(l.LogIns().empty());
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AccountLoginScreen2"}));
    EXPECT_NE(s->GetCloseHandlerId(), -1) << "the close handler is on the back stack";
    EXPECT_TRUE(l.Info(Screen::kEmailEntryName).focused);
    EXPECT_STREQ(s->GetEmailEntry()->GetText().c_str(), "last@example.org");
    EXPECT_TRUE(s->GetPasswordEntry()->GetText().IsEmpty()) << "never filled from a record";
    EXPECT_EQ(s->GetAccount().Password[0], '\0') << "the token is not a password to sign in with";
    EXPECT_FALSE(l.SignInEnabled());
    EXPECT_FALSE(l.PanelShown());
    // Typed but not finished does not count; both finished with text enable "SignIn".
    Q7_TextEntry* password = s->GetPasswordEntry();
    password->BeginEditing();
    o.ui.Frames(kSettle);
    OSXKeyboard::GetInstance()->SetText(kPassword, false);
    o.ui.Frames(3);
    EXPECT_FALSE(l.SignInEnabled());
    password->EndEditing();
    o.ui.Frames(kSettle);
    EXPECT_TRUE(l.SignInEnabled());
    l.Type(s->GetEmailEntry(), "");
    EXPECT_FALSE(l.SignInEnabled()) << "an emptied e-mail disables it again";
    l.Type(s->GetEmailEntry(), kEmail);
    EXPECT_TRUE(l.SignInEnabled());
    EXPECT_EQ(s->GetPasswordEntry()->GetOptions(), Screen::kPasswordOptions);
    EXPECT_TRUE(s->GetPasswordEntry()->IsMasked());
    EXPECT_EQ(s->GetEmailEntry()->GetOptions(), Screen::kEmailOptions);
  });
}

TEST(AccountLoginScreen, AValidSavedAccountSignsInByItself) {
  struct Case {
    const char* what;
    bool gate;
    std::string reply;  // "" for none
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"outside gate mode: left at the first update", false, "", {"TestScreenA"}},
      {"gate mode, success: the destination shown", true, SignedInReply(), {"TestScreenA", kDestination}},
      {"gate mode, refused: both left", true, "-2^", {"TestScreenA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens([&](OnlineScreens& o) {
      Login l(o);
      l.SaveAccount();
      if (c.gate)
        Screen::ScreenStackPush<ClsInfo<Q7_AsyncScreen>>(kDestination);
      else
        Screen::ScreenStackPush();
      o.ui.Frames(3);
      const std::vector<ScriptedOnline::Request> logIns = l.LogIns();
      ASSERT_EQ(logIns.size(), 1u);
      EXPECT_EQ(logIns[0].Param("email"), kEmail);
      EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateRequestSent));
      if (!c.gate) {
        EXPECT_EQ(o.Stack(), c.after);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        return;
      }
      // In gate mode it stays with the connecting panel up while the sign-in runs.
      o.ui.Frames(20);
      ASSERT_NE(l.S(), nullptr);
      EXPECT_TRUE(l.S()->GetGateMode());
      EXPECT_TRUE(l.S()->IsWaitingForSavedSignIn());
      EXPECT_TRUE(l.PanelComesUp());
      o.Back();
      EXPECT_NE(l.S(), nullptr) << "the back key does nothing meanwhile";
      ASSERT_TRUE(o.AnswerEnciphered(c.reply, 3));
      if (c.reply == "-2^") {
        EXPECT_EQ(o.PopUpMessage(), "Wrong password");
        l.PressOk();
      } else {
        ASSERT_TRUE(l.AnswerTheChain());
      }
      o.ui.Frames(3);
      EXPECT_EQ(o.Stack(), c.after);
      EXPECT_EQ(o.Shown(), c.after.back());
    }, Texts());
  }
}

TEST(AccountLoginScreen, ASavedSocialAccountTriesTheSocialNetworkAndOnThisPlatformWaits) {
  struct Case {
    int32_t type;
    bool silent;
    bool connects;  // the wrapper tries (the social network); else it fails at once
    const char* message;
  };
  for (const Case& c : {Case{1, true, true, "No social network"}, Case{2, false, false, "No games account"}}) {
    SCOPED_TRACE(c.type);
    WithOnlineScreens([&](OnlineScreens& o) {
      Login l(o);
      l.SaveAccount(c.type, "10001");
      Screen* s = l.Push();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(o.server->IsSilentSocialLogin(), c.silent);
      EXPECT_TRUE(l.LogIns().empty());
      EXPECT_NE(s->GetCloseHandlerId(), -1);
      if (c.connects) {
        // The connection runs: the screen waits for it, the back key doing nothing.
        EXPECT_TRUE(l.PanelComesUp());
        EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateExternalPending));
        o.Back();
        ASSERT_EQ(l.S(), s);
        // This platform's social network: the connection fails.
        VunksOSXFacebookWrapper::GetInstance()->OnLoginFailed();
        o.ui.Frames(3);
      }
      EXPECT_EQ(o.PopUpMessage(), c.message);
      EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateExternalFailed));
      EXPECT_FALSE(l.PanelShown());
      l.PressOk();
      EXPECT_EQ(o.Shown(), "Q7_AccountLoginScreen2") << "the player signs in by hand";
      o.Back();
      EXPECT_EQ(l.S(), nullptr) << "the back key closes it";
    }, Texts());
  }
}

// ---- The login state -----------------------------------------------------------------------------

TEST(AccountLoginScreen, TheLoginStateReadOnceAnUpdate) {
  struct Case {
    int32_t state;
    bool gate;
    bool panel;    // still up
    int leftBy;    // screens left (0: stays)
  };
  const Case cases[] = {
      {0, false, false, 0}, {2, false, false, 0}, {3, false, true, 0}, {4, false, true, 0},
      {5, false, true, 0},  {7, false, true, 0},  {8, false, true, 0}, {11, false, false, 1},
      {0, true, false, 0},  {4, true, true, 0},   {11, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + (c.gate ? " gate" : ""));
    WithOnlineScreens([&](OnlineScreens& o) {
      Login l(o);
      Screen* s = l.Push(c.gate);
      ASSERT_NE(s, nullptr);
      // A sign-in running, the panel up.
      o.server->SetLoginState(ServerMan::kLoginStateRequestSent);
      s->SetConnectingPanelVisible(true);
      o.ui.Frames(20);
      ASSERT_TRUE(l.PanelComesUp());
      ASSERT_NE(s->GetConnectingBackHandlerId(), -1);
      const size_t before = o.Stack().size();
      // 3 is the social network's connection under way.
      if (c.state == ServerMan::kLoginStateExternalPending)
        o.server->BeginExternalSignIn(ExternalAccountsMan::kTypeSocialNetwork);
      else
        o.server->SetLoginState(c.state);
      o.ui.Frames(20);
      if (c.leftBy) {
        EXPECT_EQ(l.S(), nullptr);
        EXPECT_EQ(o.Stack().size(), before - c.leftBy);
        return;
      }
      ASSERT_EQ(l.S(), s);
      EXPECT_EQ(s->GetState(), c.state);
      EXPECT_EQ(l.PanelShown(), c.panel);
      EXPECT_EQ(s->GetConnectingBackHandlerId() != -1, c.panel);
      // The back key: nothing while the panel is up, else it closes.
      o.Back();
      EXPECT_EQ(l.S() != nullptr, c.panel);
    });
  }
}

TEST(AccountLoginScreen, EachUpdateShowsTheQueuedMessageAndALeaveRefreshesTheGames) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    Screen* s = l.Push();
    ASSERT_NE(s, nullptr);
    o.server->SetLoginState(ServerMan::kLoginStateRequestSent);
    o.server->PopupQueueMessage(ServerMan::kMessageSignInFailed, "FEText.ErrorLoggingIn", "Could not sign in",
                                "FEText.Ok", 0);
    o.ui.Frames(2);
    EXPECT_EQ(o.PopUpMessage(), "Could not sign in");
    l.PressOk();
    EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateSignedOut));
    // Signed in meanwhile: the screen goes and the current games are asked for.
    CommonGameData::SetSaveLoaded(true);
    o.SignIn();
    const size_t before = o.Sent("getGames.php").size();
    o.ui.Frames(3);
    EXPECT_EQ(l.S(), nullptr);
    EXPECT_GT(o.Sent("getGames.php").size(), before);
  });
}

// ---- Signing in ----------------------------------------------------------------------------------

TEST(AccountLoginScreen, SignInSendsTheTypedAccountWithoutTheSocialOne) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    // The record still names a social account, though not a valid one.
    l.SaveAccount(1, "10001", false);
    VunksTest::LogCapture log;
    Screen* s = l.Push();
    ASSERT_NE(s, nullptr);
    l.TypeBoth();
    ASSERT_TRUE(l.SignInEnabled());
    l.Press(Screen::kSignInName);
    EXPECT_TRUE(l.PanelComesUp());
    const std::vector<ScriptedOnline::Request> logIns = l.LogIns();
    ASSERT_EQ(logIns.size(), 1u);
    EXPECT_EQ(logIns[0].Param("email"), kEmail);
    EXPECT_EQ(logIns[0].Param("password"), kPassword);
    ServerAccountRecord handed{};
    (void)o.server->GetAccountRecord(handed);
    EXPECT_EQ(handed.ExternalType, 0);
    EXPECT_STREQ(handed.ExternalId, "");
    EXPECT_STREQ(handed.Password, kPassword);
    EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateRequestSent));
    EXPECT_EQ(log.Count(kPassword), 0u) << "the password is in no log line";
  });
}

TEST(AccountLoginScreen, TheSocialNetworkButtonFailsOnThisPlatform) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    Screen* s = l.Push();
    ASSERT_NE(s, nullptr);
    l.Press(Screen::kSocialName);
    EXPECT_EQ(o.analytics.Events("Facebook"), std::vector<std::string>{"Facebook|Change State|Login Button Pressed"});
    EXPECT_FALSE(o.server->IsSilentSocialLogin());
    EXPECT_TRUE(l.PanelComesUp());
    VunksOSXFacebookWrapper::GetInstance()->OnLoginFailed();
    o.ui.Frames(3);
    EXPECT_EQ(o.PopUpMessage(), "No social network");
    EXPECT_FALSE(l.PanelShown());
    EXPECT_EQ(s->GetConnectingBackHandlerId(), -1);
    EXPECT_TRUE(l.LogIns().empty());
  }, Texts());
}

// The web service's answers, as the request layer reads them: -2 a wrong password, -1 no such
// account, else the account with a fresh token.
TEST(AccountLoginScreen, TheServicesAnswersToASignIn) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    Screen* s = l.Push();
    ASSERT_NE(s, nullptr);
    l.TypeBoth(kEmail, "wrong password");
    l.Press(Screen::kSignInName);
    ASSERT_TRUE(l.PanelComesUp());
    ASSERT_TRUE(o.AnswerEnciphered("-2^", 3));
    EXPECT_EQ(o.PopUpMessage(), "Wrong password");
    // The panel stays up until the player has answered: the pop-up only sets it aside.
    o.ui.Frames(kSettle);
    BasePanel* panel = s->GetPanel(s->GetConnectingPanelIndex());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(s->IsPanelShown(s->GetConnectingPanelIndex()) || (panel->GetPanelFlags() & BasePanel::kSuspended))
        << std::hex << panel->GetPanelFlags();
    EXPECT_NE(s->GetConnectingBackHandlerId(), -1);
    l.PressOk();
    EXPECT_FALSE(l.PanelShown());
    EXPECT_STREQ(s->GetEmailEntry()->GetText().c_str(), kEmail);
    EXPECT_STREQ(s->GetPasswordEntry()->GetText().c_str(), "wrong password");
    EXPECT_TRUE(l.SignInEnabled());

    l.Type(s->GetEmailEntry(), "nobody@example.org");
    l.Press(Screen::kSignInName);
    ASSERT_TRUE(o.AnswerEnciphered("-1^", 3));
    EXPECT_EQ(o.PopUpMessage(), "No such account");
    l.PressOk();

    l.TypeBoth();
    l.Press(Screen::kSignInName);
    ASSERT_EQ(l.LogIns().size(), 3u);
    ASSERT_TRUE(o.AnswerEnciphered(SignedInReply(), 3));
    ASSERT_FALSE(Broadcasts().empty());
    EXPECT_EQ(Broadcasts().back(), "Signed in");
    ASSERT_TRUE(l.AnswerTheChain());
    o.ui.Frames(3);
    EXPECT_TRUE(o.server->IsLoggedIn());
    EXPECT_EQ(l.S(), nullptr);
    EXPECT_EQ(o.Shown(), "TestScreenA");
  }, Texts());
}

// ---- Close ---------------------------------------------------------------------------------------

TEST(AccountLoginScreen, CloseForgetsTheAccountAndLeaves) {
  for (const bool gate : {false, true}) {
    SCOPED_TRACE(gate);
    WithOnlineScreens([&](OnlineScreens& o) {
      Login l(o);
      Screen* s = l.Push(gate);
      ASSERT_NE(s, nullptr);
      // A record left from before, valid but not signed in.
      ServerAccountRecord record{};
      record.Valid = 1;
      std::snprintf(record.Guid, sizeof record.Guid, "%s", ScriptedOnline::kTestGuid);
      std::snprintf(record.Password, sizeof record.Password, "%s", kToken);
      GetChannelAccount() = record;
      o.server->SetAccountRecord(record);
      // A game of the last list, as a games reply leaves it.
      const_cast<KnownGamesList&>(GetKnownGames()).ids[0] = 41;
      o.ui.Frames(1);
      const size_t before = o.Stack().size();
      l.Press(Screen::kCloseName);
      o.ui.Frames(2);
      EXPECT_EQ(l.S(), nullptr);
      EXPECT_EQ(o.Stack().size(), before - (gate ? 2 : 1));
      EXPECT_EQ(GetChannelAccount().Valid, 0);
      EXPECT_STREQ(GetChannelAccount().Guid, "");
      EXPECT_STREQ(GetChannelAccount().Password, "") << "the token wiped";
      for (int32_t id : GetKnownGames().ids) EXPECT_EQ(id, 0);
      EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateSignedOut));
    });
  }
}

TEST(AccountLoginScreen, CloseWhileASignInRunsLeavesNobodySignedInWhenItsReplyArrives) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    Screen* s = l.Push();
    ASSERT_NE(s, nullptr);
    l.TypeBoth();
    l.Press(Screen::kSignInName);
    ASSERT_EQ(l.LogIns().size(), 1u);
    ASSERT_TRUE(l.PanelComesUp());
    // While the panel is up only the panel takes the pointer: the cross's press as it fires.
    BaseWindow* close = o.Find(Screen::kCloseName).window;
    ASSERT_NE(close, nullptr);
    close->Activate();
    o.ui.Frames(3);
    EXPECT_EQ(l.S(), nullptr);
    // The reply that was on its way finds nothing to answer.
    (void)o.AnswerEnciphered(SignedInReply(), 5);
    o.ui.Frames(20);
    EXPECT_FALSE(o.server->IsLoggedIn());
    EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateSignedOut));
    EXPECT_EQ(GetChannelAccount().Valid, 0);
    EXPECT_TRUE(Broadcasts().empty());
    LoadAccountRecord();
    EXPECT_EQ(GetChannelAccount().Valid, 0) << "nothing saved";
    EXPECT_STRNE(GetChannelAccount().Password, kNewToken);
  });
}

// ---- Layout and navigation -------------------------------------------------------------------

TEST(AccountLoginScreen, LayoutAtTwoShapes) {
  struct Shape {
    float w, h;
  };
  for (const Shape shape : {Shape{480, 320}, Shape{1024, 768}}) {
    SCOPED_TRACE(shape.w);
    WithOnlineScreens([&](OnlineScreens& o) {
      o.ui.SetDisplay(shape.w, shape.h);
      o.ui.Frames(2);
      Login l(o);
      Screen* s = l.Push();
      ASSERT_NE(s, nullptr);
      o.ui.Frames(2);
      const float top = P("TOP"), bottom = P("BOTTOM"), left = P("LEFT"), right = P("RIGHT");
      const float H = top - bottom, W = right - left;
      const WindowInfo box = l.Info(Screen::kBackingBoxName);
      EXPECT_NEAR(box.top, top - 0.12f * H, 0.01);
      EXPECT_NEAR(box.bottom, bottom + 0.18f * H, 0.01);
      EXPECT_NEAR(box.left, left + 0.08f * H, 0.01);
      EXPECT_NEAR(box.right, right - 0.08f * H, 0.01);
      EXPECT_NEAR(P("Main_AL_Padding"), 0.03f * H, 0.01);
      // The hidden panel lies at the bottom edge; shown, it covers 0.6 to 0.8 of the height
      // above the bottom and the middle half of the width.
      EXPECT_NEAR(P("Main_Connecting_Top"), bottom, 0.01);
      o.server->SetLoginState(ServerMan::kLoginStateRequestSent);
      s->SetConnectingPanelVisible(true);
      o.ui.Frames(30);
      EXPECT_NEAR(P("Main_Connecting_Top"), bottom + 0.6f * H, 0.01);
      EXPECT_NEAR(P("Main_Connecting_Bottom"), bottom + 0.8f * H, 0.01);
      EXPECT_NEAR(P("Main_Connecting_Left"), left + 0.25f * W, 0.01);
      EXPECT_NEAR(P("Main_Connecting_Right"), right - 0.25f * W, 0.01);
      BasePanel* panel = s->GetPanel(s->GetConnectingPanelIndex());
      ASSERT_NE(panel, nullptr);
      EXPECT_STREQ(panel->GetName().c_str(), Screen::kPanelName);
      // The controls in the table's order on the root.
      const std::vector<std::string> names = {Screen::kHelpName,    Screen::kBackingBoxName, Screen::kCloseName,
                                              Screen::kEmailEntryName, Screen::kPasswordEntryName,
                                              Screen::kForgotName,  Screen::kNewUserName,    Screen::kSocialName,
                                              Screen::kSignInName,  Screen::kHeaderName,     Screen::kLogoName};
      std::vector<std::string> made;
      BaseWindow* root = s->GetRootWindow();
      for (uint32_t i = 0; i < root->NumChildren(); ++i) made.emplace_back(root->GetChild(i)->GetName().c_str());
      EXPECT_EQ(made, names);
    });
  }
}

TEST(AccountLoginScreen, NavigationTableAndPadButtonTwoOnTheCross) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    Screen* s = l.Push();
    ASSERT_NE(s, nullptr);
    const ControlNavigationMap& nav = s->GetNavigation();
    const auto links = [&](const char* name) {
      const structControlNavigation* e = nav.GetEntry(nav.FindEntry(name));
      if (!e) return std::string("(none)");
      std::string out;
      for (const auto* list : {&e->up, &e->down, &e->left, &e->right}) {
        for (const XString& n : *list) out += std::string(n.c_str()) + ",";
        out += "|";
      }
      return out;
    };
    const std::pair<const char*, const char*> table[] = {
        {"Help Button", "|New User,|Close Button,||"},
        {"Close Button", "|Email Entry,||Help Button,|"},
        {"Email Entry", "Close Button,|Password Entry,||New User,|"},
        {"Password Entry", "Email Entry,|Forgot password,||FacebookSignin,New User,|"},
        {"Forgot password", "Password Entry,|SignIn,|Password Entry,|FacebookSignin,New User,|"},
        {"FacebookSignin", "New User,|SignIn,|Password Entry,||"},
        {"SignIn", "Forgot password,||||"},
        {"New User", "Help Button,|FacebookSignin,Forgot password,|Email Entry,||"},
    };
    for (const auto& [name, expected] : table) EXPECT_EQ(links(name), expected) << name;
    EXPECT_EQ(std::string(nav.GetSelected().c_str()), "Email Entry");
    const structControlNavigation* close = nav.GetEntry(nav.FindEntry(Screen::kCloseName));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->shortcutButton, 2);
    o.Key(kKeyDown);
    EXPECT_TRUE(l.Info(Screen::kPasswordEntryName).focused);
    // A controller's button 2, let go: the cross's press, which closes the screen.
    VunksTest::BackButtonPad pad;
    ExternalControllerInterface::SetInstance(&pad);
    ExternalPads* pads = ExternalPads::GetInstance();
    pads->Start();
    pads->Update(1000);
    pad.pressed = true;
    pads->Update(1020);
    o.ui.Frames(2);
    ASSERT_EQ(l.S(), s);
    pad.pressed = false;
    pads->Update(1040);
    o.ui.Frames(6);
    EXPECT_EQ(l.S(), nullptr);
    EXPECT_EQ(o.Shown(), "TestScreenA");
    ExternalControllerInterface::SetInstance(nullptr);
    pads->Start();
    pads->Update(2000);
  });
}

TEST(AccountLoginScreen, ForgotPasswordOpensItsScreenByItsEntry) {
  WithOnlineScreens([](OnlineScreens& o) {
    Login l(o);
    FrontEndTest::ReplaceClass(CLSID_Q7_ForgotPasswordScreen, Q7_ForgotPasswordScreen::StaticClass());
    ASSERT_NE(l.Push(), nullptr);
    l.Press(Screen::kForgotName);
    o.ui.Frames(2);
    EXPECT_EQ(o.Stack(),
              (std::vector<std::string>{"TestScreenA", "Q7_AccountLoginScreen2", "Q7_ForgotPasswordScreen"}));
  });
}

}  // namespace
}  // namespace OnlineScreensTest
