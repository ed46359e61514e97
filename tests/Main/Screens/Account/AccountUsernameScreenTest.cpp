// The user-name screen of a first social sign-in, over the online service on the scripted
// connection (the real sign-in request and its reply parser run) and the social network's
// wrapper driven by the test, since on this platform no social sign-in ever connects: the
// screen pushed as the service pushes it, its layout and navigation, the name and the random
// avatar it opens with, the record "SignIn" hands over and the request that goes out, the
// login states it waits through, the service's messages over it (a taken name asked again or
// given up), the error pop-up of an account that is not valid, the avatar panel, and the back
// key that gives the social sign-in up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/App/SignInScreens.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AccountUsernameScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

constexpr int kSettle = 20;  // the entry's 250 ms move for the keyboard, and some
constexpr const char* kExternalId = "4242";
// An avatar id the table lacks: the screen's draw must replace it.
constexpr uint8_t kForeignAvatar = 250;

float P(const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge); }

// The social account as the service holds it when it pushes the screen: its id, type, e-mail
// and name, no password, the request sent (login state 4).
ServerAccountRecord ExternalRecord(const char* name = "Ann") {
  ServerAccountRecord record{};
  std::snprintf(record.ExternalId, sizeof record.ExternalId, "%s", kExternalId);
  record.ExternalType = 1;
  std::snprintf(record.Email, sizeof record.Email, "%s", "ann@example.org");
  std::snprintf(record.UserName, sizeof record.UserName, "%s", name);
  std::snprintf(record.Phone, sizeof record.Phone, "%s", "5551234");
  record.Avatar[0] = kForeignAvatar;
  return record;
}

struct UserName {
  explicit UserName(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountUsernameScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    VunksOSXFacebookWrapper::GetInstance()->ResetForTests();
    // The service's messages shown over the current screen as the game shows them.
    InstallSignInScreens();
    // The sign-in's request slot, as the game reserves it at start-up.
    if (!o.server->IsSavedAccountLoaded()) o.server->LoadSavedAccount();
  }
  ~UserName() {
    ServerMan::SetSignInFrontEnd({});
    VunksOSXFacebookWrapper::GetInstance()->ResetForTests();
  }
  // The service's state at the push, then the push.
  Screen* Push(const ServerAccountRecord& record = ExternalRecord()) {
    o.server->SetAccountRecord(record);
    o.server->SetLoginState(ServerMan::kLoginStateRequestSent);
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  WindowInfo Info(const char* name) const { return o.Find(name); }
  std::string Typed() const { return S() && S()->GetUserEntry() ? S()->GetUserEntry()->GetText().c_str() : "(none)"; }
  // Typed as the platform's keyboard hands it over, the edit then ended.
  void Type(const std::string& text) {
    Q7_TextEntry* entry = S()->GetUserEntry();
    ASSERT_NE(entry, nullptr);
    entry->BeginEditing();
    o.ui.Frames(kSettle);
    OSXKeyboard::GetInstance()->SetText(text.c_str(), false);
    o.ui.Frames(3);
    entry->EndEditing();
    o.ui.Frames(kSettle);
  }
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(3);
  }
  bool PanelShown() const {
    return S() && S()->GetConnectingPanelIndex() != kScreenIndex_None &&
           S()->IsPanelShown(S()->GetConnectingPanelIndex());
  }
  ServerAccountRecord Handed() const {
    ServerAccountRecord record{};
    o.server->GetAccountRecord(record);
    return record;
  }
  std::vector<ScriptedOnline::Request> SignIns() const { return o.Sent("initUser.php", "LogIn"); }
  // The newest pop-up's button of that index pressed.
  void PressPopUp(uint32_t button) { o.PressPopUp(button); }
  std::string PopUpButton(uint32_t button) const { return o.PopUpButtonText(button); }
  // Signed in with the name and the avatar chosen: "SignIn" pressed, its request waiting.
  void SignIn() {
    Press(Screen::kSignInName);
    ASSERT_EQ(S()->GetState(), Screen::kStateSigningIn);
  }

  OnlineScreens& o;
};

OnlineOptions MessageTexts() {
  OnlineOptions options;
  options.texts = {{"FEText.DuplicateUsernameRetry", "%username% instead?"},
                   {"FEText.ErrorUnknownUsername", "No such account"}};
  return options;
}

std::string Links(const ControlNavigationMap& nav, const char* name) {
  const int32_t at = nav.FindEntry(name);
  if (at < 0) return "(none)";
  const structControlNavigation* e = nav.GetEntry(at);
  std::string out;
  for (const auto* list : {&e->up, &e->down, &e->left, &e->right}) {
    for (const XString& n : *list) out += std::string(n.c_str()) + ",";
    out += "|";
  }
  return out;
}

TEST(AccountUsernameScreen, LayoutControlsAndNavigation) {
  WithOnlineScreens([](OnlineScreens& o) {
    UserName u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetState(), Screen::kStateReady);
    // A box a third of the screen's height in from each side, the avatar centred in it, the
    // entry and "SignIn" on the narrower span.
    const float h = P("TOP") - P("BOTTOM");
    EXPECT_NEAR(P("BackgroundLeft"), P("LEFT") + h / 3.0f, 0.01);
    EXPECT_NEAR(P("BackgroundRight"), P("RIGHT") - h / 3.0f, 0.01);
    EXPECT_NEAR(P("BackgroundTop"), P("TOP") - 0.12f * h, 0.01);
    EXPECT_NEAR(P("BackgroundBot"), P("BOTTOM") + 0.19f * h, 0.01);
    const float box = P("BackgroundRight") - P("BackgroundLeft");
    EXPECT_NEAR(P("signInLeft"), P("BackgroundLeft") + 0.2f * box, 0.01);
    const WindowInfo avatar = u.Info(Screen::kProfileName);
    EXPECT_NEAR((avatar.left + avatar.right) / 2, (P("BackgroundLeft") + P("BackgroundRight")) / 2, 0.01);
    const WindowInfo entry = u.Info(Screen::kUserEntryName);
    const WindowInfo signIn = u.Info(Screen::kSignInName);
    EXPECT_NEAR(entry.left, P("signInLeft"), 0.01);
    EXPECT_NEAR(entry.right, P("signInRight"), 0.01);
    EXPECT_NEAR(signIn.left, entry.left, 0.01);
    EXPECT_NEAR(signIn.right, entry.right, 0.01);
    EXPECT_LT(entry.top, avatar.bottom + 0.01f) << "the entry under the avatar";
    // "SignIn" straddles the box's bottom edge.
    EXPECT_GT(signIn.top, P("BackgroundBot"));
    EXPECT_LT(signIn.bottom, P("BackgroundBot"));

    // The controls in the table's order on the root (the back button the base adds after them).
    std::vector<std::string> made;
    BaseWindow* root = s->GetRootWindow();
    for (uint32_t i = 0; i < root->NumChildren(); ++i) made.emplace_back(root->GetChild(i)->GetName().c_str());
    const std::vector<std::string> names = {Screen::kBackingBoxName, Screen::kLogoName,     Screen::kSignInName,
                                            Screen::kProfileName,    Screen::kUserEntryName, Screen::kHeaderName};
    ASSERT_GE(made.size(), names.size());
    EXPECT_EQ(std::vector<std::string>(made.begin(), made.begin() + names.size()), names);
    for (const char* absent : {"Email Entry", "Password Entry", "Confirm Password Entry", "HeaderTextLeft"})
      EXPECT_EQ(u.Info(absent).window, nullptr) << absent;

    Q7_TextEntry* e = s->GetUserEntry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetOptions(), 0x20u);
    EXPECT_EQ(e->GetMaximumLength(), 31);
    EXPECT_EQ(e->GetFieldBytes(), 125u);

    // The connecting panel: hidden on "BOTTOM" until a sign-in starts, holding its text.
    BasePanel* panel = s->GetPanel(s->GetConnectingPanelIndex());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::string(panel->GetName().c_str()), Screen::kPanelName);
    EXPECT_FALSE(u.PanelShown());
    EXPECT_NEAR(P("Main_Connecting_Top2"), P("BOTTOM"), 0.01);
    EXPECT_NE(u.Info(Screen::kPanelTextName).window, nullptr);

    // The navigation table, "SignIn" selected first, pad button 2 on the back button.
    const ControlNavigationMap& nav = s->GetNavigation();
    EXPECT_EQ(Links(nav, "SignIn"), "User Entry,|BackButton,|BackButton,||");
    EXPECT_EQ(Links(nav, "Profile Button"), "|User Entry,|BackButton,||");
    EXPECT_EQ(Links(nav, "User Entry"), "Profile Button,|SignIn,BackButton,|BackButton,||");
    EXPECT_EQ(Links(nav, "BackButton"), "SignIn,User Entry,|||SignIn,|");
    EXPECT_EQ(nav.GetEntry(nav.FindEntry("BackButton"))->shortcutButton, 2);
    EXPECT_TRUE(u.Info(Screen::kSignInName).focused);
    o.Key(kKeyUp);
    EXPECT_TRUE(u.Info(Screen::kUserEntryName).focused);
    o.Key(kKeyUp);
    EXPECT_TRUE(u.Info(Screen::kProfileName).focused);
  });
}

// The name of the social account enters the entry, and the record, only as a typed name
// would; the avatar is drawn among the unlocked ones and replaces the record's.
TEST(AccountUsernameScreen, OpensWithTheExternalNameAndARandomUnlockedAvatar) {
  const struct {
    const char* what;
    std::string name, shown;
  } cases[] = {
      {"a plain name", "Ann Lee", "Ann Lee"},
      {"a name of several-byte characters", "Zo\xC3\xAB", "Zo\xC3\xAB"},
      {"31 characters", std::string(31, 'n'), std::string(31, 'n')},
      {"32 characters: refused whole", std::string(32, 'n'), ""},
      {"a separator", "Ann^Lee", ""},
      {"colour markup", "%COL(255,0,0)%Ann", ""},
      {"a leading blank", " Ann", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens([&](OnlineScreens& o) {
      UserName u(o);
      Screen* s = u.Push(ExternalRecord(c.name.c_str()));
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(u.Typed(), c.shown);
      const ServerAccountRecord& copy = s->GetRecord();
      EXPECT_EQ(std::string(copy.UserName), c.shown) << "the record holds what the entry took";
      EXPECT_STREQ(copy.ExternalId, kExternalId);
      EXPECT_EQ(copy.ExternalType, 1);
      const int32_t row = FindAvatarIndex(copy.Avatar[0]);
      ASSERT_GE(row, 0) << "an avatar of the table replaced " << int(kForeignAvatar);
      EXPECT_TRUE(IsAvatarUnlocked(static_cast<uint32_t>(row)));
      Q7_AvatarIcon* icon = s->GetProfileButton();
      ASSERT_NE(icon, nullptr);
      for (uint32_t layer = 0; layer < 3; ++layer)
        EXPECT_EQ(icon->GetLayerGraphic(layer), GetAvatarLayerGraphic(static_cast<uint32_t>(row), layer));
    });
  }
}

// "SignIn" hands the record with the name typed, the avatar chosen and the phone cleared to the
// service, which sends it; the screen then waits, and neither a second press nor the back key
// does anything; a login state that stays 4 keeps the panel up.
TEST(AccountUsernameScreen, SignInHandsTheNameAndTheAvatarChosenAndWaits) {
  WithOnlineScreens([](OnlineScreens& o) {
    UserName u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    u.Type("Annie");
    EXPECT_EQ(std::string(s->GetRecord().UserName), "Annie");
    u.Press(Screen::kProfileName);
    auto* panel = dynamic_cast<Q7_AvatarSelectionPanel*>(s->FindPanelByName(Screen::kAvatarPanelName));
    ASSERT_NE(panel, nullptr);
    panel->OnAvatarChosen(52);
    o.ui.Frames(12);
    EXPECT_EQ(s->GetAvatarPanelIndex(), kScreenIndex_None);
    u.SignIn();

    EXPECT_TRUE(s->IsWaiting());
    EXPECT_TRUE(u.PanelShown());
    EXPECT_EQ(o.server->GetLoginState(), 4u);
    const ServerAccountRecord handed = u.Handed();
    EXPECT_STREQ(handed.UserName, "Annie");
    EXPECT_EQ(handed.Avatar[0], GetAvatarId(52));
    EXPECT_STREQ(handed.Phone, "");
    EXPECT_STREQ(handed.ExternalId, kExternalId);
    EXPECT_EQ(handed.ExternalType, 1);
    std::vector<ScriptedOnline::Request> sent = u.SignIns();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("username"), "Annie");
    EXPECT_EQ(sent[0].Param("avatar1"), std::to_string(GetAvatarId(52)));
    EXPECT_EQ(sent[0].Param("external_id"), kExternalId);
    EXPECT_EQ(sent[0].Param("email"), "ann@example.org");
    EXPECT_EQ(sent[0].Param("phonenum"), "");
    EXPECT_EQ(sent[0].Param("password"), "");

    // While it waits: another press, the back key and time change nothing.
    s->OnSignIn();
    o.Back();
    o.ui.Frames(50);
    EXPECT_EQ(o.Shown(), Screen::kName);
    EXPECT_EQ(u.SignIns().size(), 1u);
    EXPECT_TRUE(u.PanelShown());
    EXPECT_EQ(s->GetState(), Screen::kStateSigningIn);
    EXPECT_NE(s->GetBlockingBackHandlerId(), -1);
  });
}

// Each login state the wait reads: 0 ends it with the name kept, 11 with a valid account
// leaves, the states of a sign-in under way keep waiting.
TEST(AccountUsernameScreen, TheLoginStatesOfTheWait) {
  const struct {
    int32_t state;
    bool leaves, waits;
  } cases[] = {{0, false, false}, {4, false, true}, {5, false, true},
               {7, false, true},  {8, false, true}, {11, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    WithOnlineScreens([&](OnlineScreens& o) {
      UserName u(o);
      Screen* s = u.Push();
      ASSERT_NE(s, nullptr);
      u.Type("Annie");
      u.SignIn();
      if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
        store->SetBool(SaveDictionaryStore::kSettingsDictionary, Screen::kSeenCloudSaveKey, true, false);
      if (c.state == ServerMan::kLoginStateSignedIn) {
        ScriptedOnline::SignIn(*o.server, u.Handed());
      } else if (c.state == ServerMan::kLoginStateSignedOut) {
        // The sign-in ended unsigned: its request is over.
        o.server->AbandonSignIn();
      } else {
        o.server->SetLoginState(c.state);
      }
      o.ui.Frames(5);
      if (c.leaves) {
        EXPECT_EQ(o.Shown(), "TestScreenA");
        EXPECT_FALSE(SaveDictionaryStore::GetInstance()->GetBool(SaveDictionaryStore::kSettingsDictionary,
                                                                 Screen::kSeenCloudSaveKey));
        return;
      }
      ASSERT_EQ(u.S(), s);
      EXPECT_EQ(s->IsWaiting(), c.waits);
      EXPECT_EQ(u.PanelShown(), c.waits);
      EXPECT_EQ(s->GetState(), c.waits ? Screen::kStateSigningIn : Screen::kStateReady);
      EXPECT_EQ(s->GetBlockingBackHandlerId() != -1, c.waits);
      EXPECT_EQ(u.Typed(), "Annie");
      if (!c.waits) {
        // Ready again: "SignIn" sends the name once more; an emptied name is sent as it is
        // (the web service answers for it).
        u.SignIn();
        EXPECT_EQ(u.SignIns().size(), 2u);
        EXPECT_EQ(u.SignIns().back().Param("username"), "Annie");
        o.server->AbandonSignIn();
        o.ui.Frames(3);
        u.Type("");
        u.SignIn();
        ASSERT_EQ(u.SignIns().size(), 3u);
        EXPECT_EQ(u.SignIns().back().Param("username"), "");
      }
    });
  }
}

// Signed in (state 11) with an account that is not valid: the error pop-up of its reply code,
// once however long the state stays, and "FEText.Exit" makes the screen ready again.
TEST(AccountUsernameScreen, AnInvalidAccountAtTheEndShowsTheErrorOnce) {
  const struct {
    int32_t code;
    const char* message;
  } cases[] = {{-3, "FEText.ErrorDuplicateEmail"},
               {-4, "FEText.ErrorDuplicateEmail"},
               {-5, "FEText.ErrorDuplicateUsername"},
               {-1, "FEText.ErrorRegisteringAccount"},
               {-99, "FEText.ErrorRegisteringAccount"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    WithOnlineScreens([&](OnlineScreens& o) {
      UserName u(o);
      Screen* s = u.Push();
      ASSERT_NE(s, nullptr);
      u.SignIn();
      ServerAccountRecord record = u.Handed();
      record.Valid = 0;
      record.ResultCode = c.code;
      o.server->SetAccountRecord(record);
      o.server->SetLoginState(ServerMan::kLoginStateSignedIn);
      const uint32_t before = o.w.frontEnd->GetPopUpCounter();
      o.ui.Frames(30);
      EXPECT_EQ(o.w.frontEnd->GetPopUpCounter(), before + 1) << "shown once";
      EXPECT_EQ(o.PopUpMessage(), c.message);
      EXPECT_EQ(u.PopUpButton(0), "FEText.Exit");
      EXPECT_EQ(o.Shown(), Screen::kName);
      u.PressPopUp(0);
      EXPECT_EQ(s->GetState(), Screen::kStateReady);
      EXPECT_FALSE(s->IsWaiting());
      EXPECT_FALSE(u.PanelShown());
      EXPECT_EQ(s->GetBlockingBackHandlerId(), -1);
    });
  }
}

// The service's own messages over the screen: a taken name is offered again with a number on,
// "FEText.Yes" sends it (the screen keeps waiting) and "FEText.No" gives up; an unknown account
// shows its message, and its dismissal makes the screen ready with the name kept.
TEST(AccountUsernameScreen, TheServicesMessagesOverTheScreen) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    WithOnlineScreens([&](OnlineScreens& o) {
      UserName u(o);
      Screen* s = u.Push();
      ASSERT_NE(s, nullptr);
      u.Type("Annie");
      u.SignIn();
      ASSERT_TRUE(o.AnswerEnciphered("-5^", 5));
      ASSERT_NE(o.PopUp(), nullptr);
      EXPECT_EQ(o.PopUpMessage(), "Annie 1 instead?");
      EXPECT_EQ(u.PopUpButton(0), "FEText.Yes");
      EXPECT_EQ(u.PopUpButton(1), "FEText.No");
      EXPECT_EQ(s->GetState(), Screen::kStateSigningIn);
      u.PressPopUp(yes ? 0 : 1);
      if (!yes) {
        EXPECT_EQ(o.server->GetLoginState(), 0u);
        EXPECT_EQ(s->GetState(), Screen::kStateReady);
        EXPECT_FALSE(u.PanelShown());
        EXPECT_EQ(u.Typed(), "Annie");
        return;
      }
      EXPECT_TRUE(s->IsWaiting());
      EXPECT_TRUE(u.PanelShown());
      ASSERT_EQ(u.SignIns().size(), 2u);
      EXPECT_EQ(u.SignIns().back().Param("username"), "Annie 1");
      ASSERT_TRUE(o.AnswerEnciphered("-1^", 5));
      EXPECT_EQ(o.PopUpMessage(), "No such account");
      u.PressPopUp(0);
      o.ui.Frames(3);
      EXPECT_EQ(o.server->GetLoginState(), 0u);
      EXPECT_EQ(s->GetState(), Screen::kStateReady);
      EXPECT_FALSE(u.PanelShown());
      EXPECT_EQ(u.Typed(), "Annie") << "the entry keeps what was typed";
    }, MessageTexts());
  }
}

// Back while ready gives the social sign-in up: the wrapper disconnected, the external account
// cleared from the service's record, login state 0, the screen below shown.
TEST(AccountUsernameScreen, BackWhileReadyGivesTheSocialSignInUp) {
  for (const char* how : {"back key", "back button"}) {
    SCOPED_TRACE(how);
    WithOnlineScreens([&](OnlineScreens& o) {
      UserName u(o);
      VunksOSXFacebookWrapper* wrapper = VunksOSXFacebookWrapper::GetInstance();
      wrapper->SetUserDetails(0, XString("ann@example.org"), XString("Ann"), XString(kExternalId));
      wrapper->OnLoggedIn();
      ASSERT_TRUE(wrapper->IsLoggedIn());
      ASSERT_NE(u.Push(), nullptr);
      if (std::string(how) == "back key") {
        o.Back(5);
      } else {
        ASSERT_TRUE(o.Click("BackButton"));
        o.ui.Frames(5);
      }
      EXPECT_EQ(o.Shown(), "TestScreenA");
      EXPECT_EQ(o.server->GetLoginState(), 0u);
      const ServerAccountRecord record = u.Handed();
      EXPECT_STREQ(record.ExternalId, "");
      EXPECT_EQ(record.ExternalType, 0);
      EXPECT_FALSE(wrapper->IsLoggedIn()) << "the social account is disconnected";
      EXPECT_TRUE(u.SignIns().empty()) << "nothing was sent";
    });
  }
}

// The profile button opens one avatar panel however often it is pressed; closing it without a
// choice keeps the avatar, and so does a choice that arrives after its panel went.
TEST(AccountUsernameScreen, TheAvatarPanelOpensOnceAndClosingKeepsTheAvatar) {
  WithOnlineScreens([](OnlineScreens& o) {
    UserName u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    const uint8_t drawn = s->GetRecord().Avatar[0];
    s->OnProfileButton();
    s->OnProfileButton();
    o.ui.Frames(12);
    int panels = 0;
    for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i)
      if (BasePanel* p = s->GetPanel(BaseScreen::kFirstPanelIndex + static_cast<int32_t>(i)))
        panels += std::string(p->GetName().c_str()) == Screen::kAvatarPanelName;
    EXPECT_EQ(panels, 1);
    o.Back(12);
    EXPECT_EQ(s->GetAvatarPanelIndex(), kScreenIndex_None);
    EXPECT_EQ(o.Shown(), Screen::kName) << "the back key closed the panel, not the screen";
    EXPECT_EQ(s->GetRecord().Avatar[0], drawn);
    s->OnProfileButton();
    o.ui.Frames(12);
    EXPECT_NE(s->GetAvatarPanelIndex(), kScreenIndex_None) << "it opens again";
    // A choice that arrives once its panel has gone changes nothing and lets a new one open.
    s->HidePanel(s->GetAvatarPanelIndex());
    o.ui.Frames(20);
    ASSERT_EQ(s->FindPanelByName(Screen::kAvatarPanelName), nullptr);
    s->OnAvatarChosen();
    EXPECT_EQ(s->GetAvatarPanelIndex(), kScreenIndex_None);
    EXPECT_EQ(s->GetRecord().Avatar[0], drawn);
    s->OnProfileButton();
    o.ui.Frames(12);
    EXPECT_NE(s->FindPanelByName(Screen::kAvatarPanelName), nullptr);
  });
}

// The whole road on this platform's terms: the wrapper connects (as the test says), the service
// looks the external id up, finds no user and pushes the screen with the account's name.
TEST(AccountUsernameScreen, TheServicePushesItForAnExternalIdItDoesNotKnow) {
  WithOnlineScreens([](OnlineScreens& o) {
    UserName u(o);
    VunksOSXFacebookWrapper* wrapper = VunksOSXFacebookWrapper::GetInstance();
    o.server->BeginExternalSignIn(1);
    o.ui.Frames(2);
    wrapper->SetUserDetails(0, XString("ann@example.org"), XString("Ann"), XString(kExternalId));
    wrapper->OnLoggedIn();
    o.ui.Frames(2);
    const std::vector<ScriptedOnline::Request> lookUps = o.Sent("GetUser.php", "get_guid");
    ASSERT_EQ(lookUps.size(), 1u);
    ASSERT_TRUE(o.AnswerEnciphered("-1^", 5));
    ASSERT_EQ(o.Shown(), Screen::kName);
    EXPECT_EQ(u.Typed(), "Ann");
    EXPECT_STREQ(u.S()->GetRecord().ExternalId, kExternalId);
    EXPECT_EQ(o.server->GetLoginState(), 4u);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
