// The new-account screen pushed by its entry, with the online services on the scripted
// connection (the real registration request and its reply parser run): its layout and
// navigation at 480 x 320, the form's refusals as one table of presses, the registration and
// its replies, a registration the service accepts returning to the sign-in screen (which then
// signs the new account in by itself), the e-mail's look, the initial avatar's draws, the
// avatar picker, and the typed password kept out of the log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedControllers.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "XBase/XRandom.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AccountEmailScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

constexpr int kSettle = 20;  // an entry's 250 ms move for the keyboard, a pop-up's slide, and some
constexpr const char* kAddress = "alice@example.test";
constexpr const char* kPassword = "correct horse";
constexpr const char* kToken = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

float P(const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge); }

// The web service's answer to an accepted registration (before it is enciphered).
std::string Accepted(const std::string& email = kAddress, const std::string& name = "alice") {
  return std::string("0^") + ScriptedOnline::kTestGuid + "^" + email + "^" + name + std::string(1, '\0') + "^7^0^0^" +
         std::string(kToken, 31) + "^";
}

struct NewAccount {
  explicit NewAccount(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountEmailScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Q7_AccountLoginScreen2::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    // What the sign-in screen below has done before it opens this one.
    if (!o.server->IsSavedAccountLoaded()) o.server->LoadSavedAccount();
  }
  Screen* Push() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  // Typed into the entry as the platform's keyboard hands it over, the edit then ended.
  void Type(Q7_TextEntry* entry, const std::string& text) { o.Type(entry, text); }
  // The form filled as a screen pre-fills its entries (the checks of each entry run).
  void Fill(const char* email, const char* user, const char* password, const char* confirm) {
    S()->GetEmailEntry()->SetText(email);
    S()->GetUserEntry()->SetText(user);
    S()->GetPasswordEntry()->SetText(password);
    S()->GetConfirmEntry()->SetText(confirm);
    o.ui.Frames(2);
  }
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(2);
  }
  // The pop-up's one button, its text, and the pop-up gone after it is pressed.
  std::string ButtonText() const { return o.PopUpButtonText(); }
  void PressPopUpButton() { o.PressPopUp(); }
  bool PanelShown() const {
    return S() && S()->GetConnectingPanelIndex() != kScreenIndex_None &&
           S()->IsPanelShown(S()->GetConnectingPanelIndex());
  }
  std::vector<ScriptedOnline::Request> Sent() const { return o.Sent("initUser.php", "NewUser"); }
  std::string Text(Q7_TextEntry* entry) const { return entry ? entry->GetText().c_str() : "(none)"; }

  OnlineScreens& o;
};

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

TEST(AccountEmailScreen, LayoutControlsAndNavigation) {
  WithOnlineScreens([](OnlineScreens& o) {
    NewAccount n(o);
    Screen* s = n.Push();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetState(), Screen::kStateReady);
    o.ui.Frames(2);
    // The box on the display of 480 x 320 (y up about the centre).
    const float H = P("TOP") - P("BOTTOM"), W = P("RIGHT") - P("LEFT");
    ASSERT_GT(H, 300);
    EXPECT_NEAR(P("BackgroundTop"), P("TOP") - 0.12f * H, 0.01);
    EXPECT_NEAR(P("BackgroundBot"), P("BOTTOM") + 0.19f * H, 0.01);
    EXPECT_NEAR(P("BackgroundLeft"), P("LEFT") + 0.08f * H, 0.01);
    EXPECT_NEAR(P("BackgroundRight"), P("RIGHT") - 0.08f * H, 0.01);
    const float boxW = P("BackgroundRight") - P("BackgroundLeft"), boxH = P("BackgroundTop") - P("BackgroundBot");
    EXPECT_NEAR(P("centerEdge"), P("BackgroundLeft") + 0.5f * boxW, 0.01);
    // The button straddles the box's bottom edge; the entries of the left column lie a third of
    // an entry's height apart.
    EXPECT_NEAR(P("signInTop") - P("BackgroundBot"), P("BackgroundBot") - P("signInBot"), 0.01);
    EXPECT_NEAR(P("signInTop") - P("signInBot"), 2 * 0.08474576f * boxH, 0.01);
    const float entryH = P("usernameTop") - P("usernameBot");
    EXPECT_NEAR(entryH, 0.1694915f * boxH, 0.01);
    EXPECT_NEAR(P("emailBot"), P("avatarTop") - entryH, 0.01);
    EXPECT_NEAR(P("passwordTop"), P("emailBot") - entryH / 3, 0.01);
    EXPECT_NEAR(P("passwordConfirmBot"), P("passwordConfirmTop") - entryH, 0.01);
    // The e-mail column's left margin is the user name's right one.
    EXPECT_NEAR(P("emailLeft") - P("BackgroundLeft"), P("BackgroundRight") - P("usernameRight"), 0.01);

    // The controls under their names, in the table's order, on the screen's root.
    std::vector<std::string> made;
    BaseWindow* root = s->GetRootWindow();
    for (uint32_t i = 0; i < root->NumChildren(); ++i) made.emplace_back(root->GetChild(i)->GetName().c_str());
    const std::vector<std::string> names = {"Backing Box",     "LogoMesh",       "SignIn",
                                            "Profile Button",  "User Entry",     "Email Entry",
                                            "Password Entry",  "Confirm Password Entry", "HeaderTextLeft",
                                            "HeaderTextRight"};
    ASSERT_GE(made.size(), names.size());
    EXPECT_EQ(std::vector<std::string>(made.begin(), made.begin() + static_cast<long>(names.size())), names);
    const WindowInfo email = o.Find("Email Entry");
    EXPECT_NEAR(email.top, P("avatarTop"), 0.01);
    EXPECT_NEAR(email.right, P("centerEdge"), 0.01);
    const WindowInfo avatar = o.Find("Profile Button");
    EXPECT_NEAR(avatar.left, P("avatarLeft"), 0.01);
    EXPECT_NEAR(avatar.bottom, P("avatarBot"), 0.01);
    auto* signIn = dynamic_cast<Q7_IconTextButton*>(s->GetSignInButton());
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->GetIconGraphicId(), 143);
    EXPECT_FLOAT_EQ(signIn->GetRotation(), 0.0f);

    // The entries: options, lengths and the byte fields of the record they fill.
    const struct {
      Q7_TextEntry* entry;
      uint32_t options;
      int32_t minLength, maxLength;
      uint32_t fieldBytes;
      bool masked;
    } entries[] = {{s->GetUserEntry(), 0x20, 0, 31, 125, false},
                   {s->GetEmailEntry(), 0x70, 3, 256, 256, false},
                   {s->GetPasswordEntry(), 0x63, 8, 32, 32, true},
                   {s->GetConfirmEntry(), 0x61, 8, 32, 32, true}};
    for (const auto& e : entries) {
      ASSERT_NE(e.entry, nullptr);
      SCOPED_TRACE(e.entry->GetName().c_str());
      EXPECT_EQ(e.entry->GetOptions(), e.options);
      EXPECT_EQ(e.entry->GetMinimumLength(), e.minLength);
      EXPECT_EQ(e.entry->GetMaximumLength(), e.maxLength);
      EXPECT_EQ(e.entry->GetFieldBytes(), e.fieldBytes);
      EXPECT_EQ(e.entry->IsMasked(), e.masked);
      EXPECT_TRUE(e.entry->GetText().IsEmpty());
    }

    // The connecting panel: hidden on "BOTTOM" (its top edge slides), and its text.
    BasePanel* panel = s->GetPanel(s->GetConnectingPanelIndex());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::string(panel->GetName().c_str()), Screen::kPanelName);
    EXPECT_FALSE(panel->HasPanelFlag(BasePanel::kShown));
    EXPECT_NEAR(P("Main_Connecting_Top2"), P("BOTTOM"), 0.01);
    EXPECT_NEAR(P("Main_Connecting_Left2"), P("LEFT") + 0.25f * W, 0.01);
    EXPECT_NEAR(P("Main_Connecting_Right2"), P("RIGHT") - 0.25f * W, 0.01);
    EXPECT_NE(o.Find("Email title").window, nullptr);

    // The navigation: the table's links, "Email Entry" first, pad button 2 on "BackButton".
    EXPECT_TRUE(o.Find("Email Entry").focused);
    const ControlNavigationMap& nav = s->GetNavigation();
    const std::pair<const char*, const char*> links[] = {
        {"Email Entry", "|Password Entry,||Profile Button,|"},
        {"Password Entry", "Email Entry,|Confirm Password Entry,||Profile Button,|"},
        {"Confirm Password Entry", "Password Entry,|SignIn,BackButton,||User Entry,|"},
        {"SignIn", "Confirm Password Entry,|BackButton,|Confirm Password Entry,|User Entry,|"},
        {"Profile Button", "|User Entry,|Email Entry,||"},
        {"User Entry", "Profile Button,|SignIn,|Confirm Password Entry,||"},
        {"BackButton", "SignIn,Confirm Password Entry,||||"},
    };
    for (const auto& [name, expected] : links) EXPECT_EQ(Links(nav, name), expected) << name;
    const int32_t back = nav.FindEntry("BackButton");
    ASSERT_GE(back, 0);
    EXPECT_EQ(nav.GetEntry(back)->shortcutButton, 2);
    // The keys walk the table.
    const std::pair<uint32_t, const char*> walk[] = {{kKeyDown, "Password Entry"},
                                                     {kKeyDown, "Confirm Password Entry"},
                                                     {kKeyDown, "SignIn"},
                                                     {kKeyRight, "User Entry"},
                                                     {kKeyUp, "Profile Button"},
                                                     {kKeyLeft, "Email Entry"}};
    for (const auto& [key, to] : walk) {
      o.Key(key);
      EXPECT_TRUE(o.Find(to).focused) << to;
    }
  });
}

// Every press of "SignIn" on a form it refuses: the message with "FEText.Ok", nothing sent, the
// form ready again with the entries as they were.
TEST(AccountEmailScreen, TheFormsRefusals) {
  WithOnlineScreens([](OnlineScreens& o) {
    NewAccount n(o);
    ASSERT_NE(n.Push(), nullptr);
    const struct {
      const char *email, *user, *password, *confirm, *message;
    } cases[] = {
        {"", "alice", "password1", "password1", "FEText.ErrorEmptyEmail"},
        {"", "alice", "password1", "password2", "FEText.ErrorEmptyEmail"},  // the e-mail is checked first
        {kAddress, "alice", "password1", "password2", "FEText.ErrorPasswordsDontMatch"},
        {kAddress, "alice", "password1", "password1 ", "FEText.ErrorPasswordsDontMatch"},
        {kAddress, "", "password1", "password1", "FEText.ErrorEmptyUsername"},
        {kAddress, "", "password1", "password2", "FEText.ErrorPasswordsDontMatch"},
        {kAddress, "alice", "short", "short", "FEText.ErrorPasswordTooShort"},
        {kAddress, "alice", "", "", "FEText.ErrorPasswordTooShort"},  // two empty passwords match
        {kAddress, "alice", "\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9",
         "FEText.ErrorPasswordTooShort"},  // six characters in eleven bytes
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.email) + "|" + c.user + "|" + c.password + "|" + c.confirm);
      n.Fill(c.email, c.user, c.password, c.confirm);
      n.Press("SignIn");
      EXPECT_EQ(o.PopUpMessage(), c.message);
      EXPECT_EQ(n.ButtonText(), "FEText.Ok");
      n.PressPopUpButton();
      EXPECT_EQ(o.PopUp(), nullptr);
      EXPECT_EQ(n.S()->GetState(), Screen::kStateReady);
      EXPECT_FALSE(n.PanelShown());
      EXPECT_EQ(n.Text(n.S()->GetEmailEntry()), c.email);
      EXPECT_EQ(n.Text(n.S()->GetUserEntry()), c.user);
    }
    EXPECT_TRUE(n.Sent().empty());
    EXPECT_EQ(o.Waiting(), 0u);
    // Back on the ready form leaves for the screen below, nothing sent.
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_TRUE(o.Sent().empty());
  });
}

// A valid form sends one "NewUser" with the phone number cleared and waits with the connecting
// panel up; the replies the service can give, as one table.
TEST(AccountEmailScreen, RegistrationAndItsReplies) {
  WithOnlineScreens([](OnlineScreens& o) {
    NewAccount n(o);
    Screen* s = n.Push();
    ASSERT_NE(s, nullptr);
    n.Fill("ab", "alice", kPassword, kPassword);  // an e-mail of the invalid look is sent all the same
    const struct {
      ScriptedReply reply;
      const char* message;
    } replies[] = {
        {ScriptedReply::Text(ScriptedOnline::Enciphered("-3^")), "FEText.ErrorDuplicateEmail"},
        {ScriptedReply::Text(ScriptedOnline::Enciphered("-4^")), "FEText.ErrorDuplicateEmail"},
        {ScriptedReply::Text(ScriptedOnline::Enciphered("-5^")), "FEText.ErrorDuplicateUsername"},
        {ScriptedReply::Text(ScriptedOnline::Enciphered("-6^")), "FEText.ErrorRegisteringAccount"},
        {ScriptedReply::Text(ScriptedOnline::Enciphered("-1^")), "FEText.ErrorRegisteringAccount"},
        {ScriptedReply::Text(ScriptedOnline::Enciphered("-2^")), "FEText.ErrorRegisteringAccount"},
        {ScriptedReply::Text(ScriptedOnline::Enciphered("-17^")), "FEText.ErrorRegisteringAccount"},
        {ScriptedReply::Text(ScriptedOnline::Enciphered("0^not a guid^")), "FEText.ErrorRegisteringAccount"},
        {ScriptedReply::Failure(), "FEText.ErrorRegisteringAccount"},  // no reply (-99); the last case: it is retried
    };
    size_t sent = 0;
    for (const auto& r : replies) {
      SCOPED_TRACE(r.message);
      // The record of the last failure holds a phone number the form must not send.
      std::snprintf(GetChannelAccount().Phone, sizeof GetChannelAccount().Phone, "%s", "5550100");
      n.Press("SignIn");
      ASSERT_EQ(n.Sent().size(), ++sent);
      const ScriptedOnline::Request req = n.Sent().back();
      EXPECT_TRUE(req.form);
      EXPECT_EQ(req.Param("email"), "ab");
      EXPECT_EQ(req.Param("username"), "alice");
      EXPECT_EQ(req.Param("password"), kPassword);
      EXPECT_EQ(req.Param("phonenum"), "");
      EXPECT_EQ(req.Param("external_id"), "");
      EXPECT_EQ(req.Param("avatar1"), std::to_string(s->GetRecord().Avatar[0]));
      EXPECT_FALSE(req.Has("avatar2"));
      EXPECT_TRUE(n.PanelShown());
      EXPECT_EQ(s->GetState(), Screen::kStateRegistering);
      EXPECT_NE(s->GetBlockingBackHandlerId(), -1) << "a handler that does nothing holds the back key";
      // A second press and the back key do nothing while it runs.
      s->OnSignIn();
      o.Back();
      EXPECT_EQ(n.Sent().size(), sent);
      EXPECT_EQ(o.Shown(), Screen::kName);
      EXPECT_TRUE(n.PanelShown());

      ASSERT_TRUE(o.Answer(r.reply));
      // A failed exchange is tried again by the connection: each attempt fails.
      for (int i = 0; i < 60 && !o.PopUp(); ++i) {
        while (o.online.connector.AnswerOldest(r.reply)) {
        }
        o.ui.Frames(1);
      }
      EXPECT_EQ(o.PopUpMessage(), r.message);
      EXPECT_EQ(n.ButtonText(), "FEText.Exit");
      EXPECT_EQ(s->GetState(), Screen::kStateRegistering) << "until the button";
      n.PressPopUpButton();
      EXPECT_EQ(s->GetState(), Screen::kStateReady);
      EXPECT_FALSE(n.PanelShown());
      EXPECT_EQ(s->GetBlockingBackHandlerId(), -1);
      EXPECT_EQ(n.Text(s->GetEmailEntry()), "ab");
      EXPECT_EQ(n.Text(s->GetPasswordEntry()), kPassword);
      EXPECT_EQ(n.Text(s->GetConfirmEntry()), kPassword);
      EXPECT_EQ(o.Shown(), Screen::kName);
    }
    // Ready again, the back key leaves.
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

// Accepted: "SeenCloudSaveMsg" false, back to the sign-in screen, which signs the new account
// in by itself with the token the service handed out; the typed password is kept nowhere.
TEST(AccountEmailScreen, AnAcceptedRegistrationReturnsToTheSignInScreenWhichSignsIn) {
  WithOnlineScreens([](OnlineScreens& o) {
    NewAccount n(o);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    ASSERT_NE(store, nullptr);
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, Screen::kSeenCloudSaveKey, true, false);
    // The sign-in screen, waiting for input, and its "New User".
    Q7_AccountLoginScreen2::ScreenStackPush();
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), "Q7_AccountLoginScreen2");
    ASSERT_TRUE(o.Click("New User"));
    o.ui.Frames(3);
    ASSERT_NE(n.S(), nullptr);
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AccountLoginScreen2", "Q7_AccountEmailScreen"}));

    // Typed as the player types, each edit ending.
    VunksTest::LogCapture log;
    n.Type(n.S()->GetUserEntry(), "alice");
    n.Type(n.S()->GetEmailEntry(), kAddress);
    n.Type(n.S()->GetPasswordEntry(), kPassword);
    n.Type(n.S()->GetConfirmEntry(), kPassword);
    EXPECT_EQ(std::string(n.S()->GetRecord().UserName), "alice");
    EXPECT_EQ(std::string(n.S()->GetRecord().Email), kAddress);
    EXPECT_EQ(std::string(n.S()->GetConfirmText()), kPassword);
    n.Press("SignIn");
    ASSERT_EQ(n.Sent().size(), 1u);
    ASSERT_TRUE(o.AnswerEnciphered(Accepted()));
    EXPECT_FALSE(store->GetBool(SaveDictionaryStore::kSettingsDictionary, Screen::kSeenCloudSaveKey));

    // The sign-in screen found the new account, with the service's token in place of the typed
    // password, and signs in with it by itself (leaving once it has started).
    ServerAccountRecord account{};
    (void)o.server->GetAccountRecord(account);
    EXPECT_EQ(std::string(account.Guid), ScriptedOnline::kTestGuid);
    EXPECT_EQ(std::string(account.Password), std::string(kToken, 31));
    EXPECT_EQ(account.Avatar[0], 7);
    ASSERT_TRUE(o.Until([&] { return !o.Sent("initUser.php", "LogIn").empty(); }, 20));
    const ScriptedOnline::Request login = o.Sent("initUser.php", "LogIn").front();
    EXPECT_EQ(login.Param("email"), kAddress);
    EXPECT_EQ(login.Param("password"), std::string(kToken, 31));
    EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateRequestSent));
    EXPECT_TRUE(o.Until([&] { return o.Stack() == std::vector<std::string>{"TestScreenA"}; }, 20));
    EXPECT_EQ(log.Text().find(kPassword), std::string::npos) << "the typed password is in no log line";
  });
}

// Leaving while the registration runs: its late reply calls nobody.
TEST(AccountEmailScreen, AReplyAfterTheScreenHasGoneCallsNobody) {
  WithOnlineScreens([](OnlineScreens& o) {
    NewAccount n(o);
    ASSERT_NE(n.Push(), nullptr);
    n.Fill(kAddress, "alice", kPassword, kPassword);
    n.Press("SignIn");
    ASSERT_EQ(n.Sent().size(), 1u);
    o.w.frontEnd->DestroyCurrentScreen();
    o.ui.Frames(2);
    ASSERT_TRUE(o.AnswerEnciphered("-5^"));
    o.ui.Frames(5);
    EXPECT_EQ(o.Current(), nullptr);
    EXPECT_EQ(o.w.frontEnd->GetPopUpCounter(), 0u);
  });
}

TEST(AccountEmailScreen, TheEmailsLook) {
  const std::pair<const char*, bool> looks[] = {{"a@b", true},   {"@b", false},  {"a@", false}, {"ab", false},
                                                {"", false},     {"@bc", false}, {"ab@", false}, {"a@b@c", true},
                                                {kAddress, true}};
  for (const auto& [text, valid] : looks) EXPECT_EQ(Screen::HasEmailLook(text), valid) << text;
  EXPECT_FALSE(Screen::HasEmailLook(nullptr));
  WithOnlineScreens([&](OnlineScreens& o) {
    NewAccount n(o);
    ASSERT_NE(n.Push(), nullptr);
    Q7_TextEntry* email = n.S()->GetEmailEntry();
    for (const auto& [text, valid] : looks) {
      email->SetText(text);
      o.ui.Frames(2);
      EXPECT_EQ(email->HasInvalidLook(), !valid) << text;
    }
    // The confirmation shows the invalid look while it differs from the password.
    Q7_TextEntry* password = n.S()->GetPasswordEntry();
    Q7_TextEntry* confirm = n.S()->GetConfirmEntry();
    password->SetText(kPassword);
    confirm->SetText("correct horsf");
    o.ui.Frames(2);
    EXPECT_FALSE(password->HasInvalidLook());
    EXPECT_TRUE(confirm->HasInvalidLook());
    confirm->SetText(kPassword);
    o.ui.Frames(2);
    EXPECT_FALSE(confirm->HasInvalidLook());
    password->SetText("correct horses");
    o.ui.Frames(2);
    EXPECT_TRUE(confirm->HasInvalidLook()) << "a change of the password is checked too";
  });
}

// What the draws of the initial avatar saw.
std::vector<std::pair<std::string, uint32_t>> g_Draws;
void RecordDraw(const char* tag, uint32_t value) { g_Draws.emplace_back(tag ? tag : "", value); }

TEST(AccountEmailScreen, TheInitialAvatarIsDrawnUnderItsTagAmongTheUnlockedOnes) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "every avatar locked" : "a new save");
    OnlineOptions options;
    if (locked) options.lockFlags[0] = 0;
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          NewAccount n(o);
          g_Draws.clear();
          ZelSetRandTagObserver(&RecordDraw);
          Screen* s = n.Push();
          ZelSetRandTagObserver(nullptr);
          ASSERT_NE(s, nullptr);
          std::vector<uint32_t> indices;
          for (const auto& [tag, value] : g_Draws)
            if (tag == Screen::kAvatarTag) indices.push_back(XRandom::ToRange(value, GetAvatarCount()));
          ASSERT_FALSE(indices.empty());
          EXPECT_LE(indices.size(), kMaxAvatarDraws);
          if (locked) {
            EXPECT_EQ(indices.size(), kMaxAvatarDraws);
          }
          const uint8_t id = s->GetRecord().Avatar[0];
          EXPECT_EQ(id, GetAvatarId(indices.back()));
          EXPECT_EQ(IsAvatarUnlocked(indices.back()), !locked);
          Q7_AvatarIcon* icon = s->GetProfileButton();
          ASSERT_NE(icon, nullptr);
          for (uint32_t layer = 0; layer < 3; ++layer)
            EXPECT_EQ(icon->GetLayerGraphic(layer), GetAvatarLayerGraphic(indices.back(), layer)) << layer;
        },
        options);
  }
}

TEST(AccountEmailScreen, TheAvatarPicker) {
  WithOnlineScreens([](OnlineScreens& o) {
    NewAccount n(o);
    Screen* s = n.Push();
    ASSERT_NE(s, nullptr);
    const uint8_t first = s->GetRecord().Avatar[0];
    const auto panels = [&] {
      int count = 0;
      for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i) {
        BasePanel* p = s->GetPanel(BaseScreen::kFirstPanelIndex + static_cast<int32_t>(i));
        if (p && std::string(p->GetName().c_str()) == Screen::kAvatarPanelName) ++count;
      }
      return count;
    };
    // However often it is pressed, one picker.
    for (int i = 0; i < 3; ++i) s->OnProfileButton();
    o.ui.Frames(kSettle);
    EXPECT_EQ(panels(), 1);
    auto* picker = dynamic_cast<Q7_AvatarSelectionPanel*>(s->GetPanel(s->GetAvatarPanelIndex()));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->HasOwnBackButton());
    // Closed without a choice: nothing changes, and its slot is freed.
    o.Back();
    o.ui.Frames(kSettle);
    EXPECT_EQ(s->GetAvatarPanelIndex(), kScreenIndex_None);
    EXPECT_EQ(s->GetRecord().Avatar[0], first);
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(o.Shown(), Screen::kName) << "the back key closed the picker only";

    // A choice: avatar id 1 and the icon's three layers.
    ASSERT_TRUE(o.Click(Screen::kProfileName));
    o.ui.Frames(kSettle);
    picker = dynamic_cast<Q7_AvatarSelectionPanel*>(s->GetPanel(s->GetAvatarPanelIndex()));
    ASSERT_NE(picker, nullptr);
    const uint32_t chosen = first == GetAvatarId(52) ? 53 : 52;  // a row with a second layer
    picker->OnAvatarChosen(chosen);
    o.ui.Frames(kSettle);
    EXPECT_EQ(s->GetRecord().Avatar[0], GetAvatarId(chosen));
    EXPECT_EQ(s->GetAvatarPanelIndex(), kScreenIndex_None);
    Q7_AvatarIcon* icon = s->GetProfileButton();
    for (uint32_t layer = 0; layer < 3; ++layer) {
      EXPECT_EQ(icon->GetLayerGraphic(layer), GetAvatarLayerGraphic(chosen, layer)) << layer;
      EXPECT_EQ(icon->GetLayerAlignment(layer), GetAvatarLayerAlignment(chosen, layer)) << layer;
      EXPECT_FLOAT_EQ(icon->GetLayerScale(layer), GetAvatarLayerScale(chosen, layer)) << layer;
    }
    // The chosen avatar goes with the registration.
    n.Fill(kAddress, "alice", kPassword, kPassword);
    n.Press("SignIn");
    ASSERT_EQ(n.Sent().size(), 1u);
    EXPECT_EQ(n.Sent()[0].Param("avatar1"), std::to_string(GetAvatarId(chosen)));
  });
}

TEST(AccountEmailScreen, PadButtonTwoGoesBack) {
  WithOnlineScreens([](OnlineScreens& o) {
    VunksTest::BackButtonPad pad;
    ExternalControllerInterface::SetInstance(&pad);
    ExternalPads* pads = ExternalPads::GetInstance();
    pads->Start();
    pads->Update(1000);
    NewAccount n(o);
    ASSERT_NE(n.Push(), nullptr);
    pad.pressed = true;
    pads->Update(1020);
    o.ui.Frames(2);
    pad.pressed = false;
    pads->Update(1040);
    o.ui.Frames(6);
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_TRUE(o.Sent().empty());
    ExternalControllerInterface::SetInstance(nullptr);
    pads->Start();
    pads->Update(2000);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
