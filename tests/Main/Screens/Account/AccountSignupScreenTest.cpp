// The two-page sign-up behind the sign-in gate, over the online services on the scripted
// connection (the real registration request and its reply parser run): the credentials page's
// rules as one table of forms, the pages and what turns them, the registration with its
// replies, an accepted one returning to the gate, which signs the new account in, the drawn
// avatar and the avatar picker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "XBase/XRandom.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AccountSignupScreen;
using FrontEndHarness::UiWorld;

// Frames run after the avatar picker is opened, closed or used, so that its panel has settled
// before the panel index, the record and the icon are read.
constexpr int kSettle = 20;
constexpr const char* kAddress = "carol@example.test";
constexpr const char* kPassword = "correct horse";
// Has 32 characters, of which the accepted reply and the expected login password both take the
// first 31. The two uses must keep the same length, or the sign-in check compares different texts.
constexpr const char* kToken = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// Builds the reply to a successful registration: the result code 0, then fields closed by "^". The
// NUL after "carol" has to be added as a one-character string, since a literal appended as a C
// string would end before it. Pass the result on as a std::string for the same reason.
std::string Accepted() {
  return std::string("0^") + ScriptedOnline::kTestGuid + "^" + kAddress + "^carol" + std::string(1, '\0') +
         "^7^0^0^" + std::string(kToken, 31) + "^";
}

// Drives the sign-up screen through the fixture, which it holds by reference and must not outlive.
// The helpers look the screen up afresh on each call instead of keeping a pointer, so they notice
// when it has closed.
struct Signup {
  explicit Signup(OnlineScreens& online) : o(online) {
    // The class ids are tied to these classes before any push, because the tests cast the current
    // screen and its panels to exactly these types.
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountSignupScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen, Q7_AccountLoginScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountHelpScreen, Q7_AccountHelpScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    // Loading the saved account also reserves the request slot a sign-in needs. The check leaves
    // an account that is already loaded alone.
    if (!o.server->IsSavedAccountLoaded()) o.server->LoadSavedAccount();
  }
  // Returns null when the sign-up screen is not on top after three frames, so a test asserts the
  // result before using it.
  Screen* Push() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  // Null as soon as another screen is on top, which is how the tests detect that the sign-up has
  // closed.
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  void Type(Q7_TextEntry* entry, const std::string& text) { o.Type(entry, text); }
  // Needs the sign-up screen on top, as S() is used unchecked. The table of forms calls this
  // repeatedly on one screen, so typing has to replace an entry's earlier text.
  void Credentials(const char* email, const char* password, const char* confirm) {
    Type(S()->GetEmailEntry(), email);
    Type(S()->GetPasswordEntry(), password);
    Type(S()->GetConfirmEntry(), confirm);
  }
  // A missed click leaves only this helper, not the calling test. Tests therefore assert the page
  // or the number of requests afterwards, before relying on what the press did.
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(2);
  }
  // Also false when the sign-up screen is not on top, so a false result means a disabled button
  // only while the screen is known to be there.
  bool NextEnabled() const { return S() && !S()->GetNextButton()->HasFlag(BaseWindow::kFlagDisabled, true); }
  // A control that does not exist counts as not shown, the same as a hidden one.
  bool Shown(const char* name) const {
    BaseWindow* w = o.Find(name).window;
    return w && w->IsShown();
  }
  std::string ButtonText() const { return o.PopUpButtonText(); }
  void PressPopUpButton() { o.PressPopUp(); }
  // The index is compared with kNoPanel first, so that IsPanelShown is asked only about a panel
  // that was made.
  bool PanelShown() const {
    return S() && S()->GetConnectingPanelIndex() != Screen::kNoPanel &&
           S()->IsPanelShown(S()->GetConnectingPanelIndex());
  }
  // Counts registrations only: the gate's sign-in goes to the same script but under "LogIn". The
  // list grows over a test, so the newest request is the last one.
  std::vector<ScriptedOnline::Request> Sent() const { return o.Sent("initUser.php", "NewUser"); }
  // "(none)" tells a missing entry apart from an empty one.
  std::string Text(Q7_TextEntry* entry) const { return entry ? entry->GetText().c_str() : "(none)"; }
  OnlineScreens& o;
};

// ---- The credentials page -----------------------------------------------------------------------

TEST(AccountSignupScreen, TheCredentialsPagesNextAndTheConfirmationsColours) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPage(), Screen::kPageCredentials);
    EXPECT_FALSE(u.NextEnabled());
    for (const char* name : {Screen::kEmailEntryName, Screen::kPasswordEntryName, Screen::kConfirmEntryName})
      EXPECT_TRUE(u.Shown(name)) << name;
    for (const char* name : {Screen::kImageBoxName, Screen::kProfileName, Screen::kUserEntryName})
      EXPECT_FALSE(u.Shown(name)) << name;
    // Next needs an "@" that is neither first nor last, a password of at least eight characters
    // and an equal confirmation. A mismatch is flagged only for a confirmation that is not empty.
    // Length goes by characters: the accented row has four two-byte letters and two single-byte
    // ones, 4 * 2 + 2 = 10 bytes, yet only six characters, so Next stays disabled.
    const struct {
      const char *email, *password, *confirm;
      bool next, mismatch;
    } forms[] = {
        {kAddress, kPassword, kPassword, true, false},
        {"a@b", "12345678", "12345678", true, false},  // the shortest of each
        {"", kPassword, kPassword, false, false},
        {"ab", kPassword, kPassword, false, false},     // no "@"
        {"@ab", kPassword, kPassword, false, false},    // "@" first
        {"ab@", kPassword, kPassword, false, false},    // "@" last
        {kAddress, "1234567", "1234567", false, false},  // seven characters
        {kAddress, "\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9", false,
         false},  // six characters in eleven bytes
        {kAddress, kPassword, "correct horsf", false, true},
        {kAddress, kPassword, "", false, false},  // an empty confirmation shows no mismatch
        {kAddress, "", "", false, false},
    };
    // The rows run in order on one screen, so they also check that a state is undone: the row
    // after "correct horsf" must bring both colour sets back from 17 and 14 to the normal ones.
    for (const auto& f : forms) {
      SCOPED_TRACE(std::string(f.email) + "|" + f.password + "|" + f.confirm);
      u.Credentials(f.email, f.password, f.confirm);
      EXPECT_EQ(u.NextEnabled(), f.next);
      EXPECT_EQ(s->GetConfirmTitle()->GetColourSet(), f.mismatch ? 17 : kColourSet_TextButton);
      EXPECT_EQ(s->GetConfirmEntry()->GetColourSet(), f.mismatch ? 14 : kColourSet_TextEditNormal);
      EXPECT_TRUE(o.Find(Screen::kEmailEntryName).focused) << "the page's first entry after a refresh";
    }
    EXPECT_TRUE(u.Sent().empty());
  });
}

// ---- The pages -----------------------------------------------------------------------------------

TEST(AccountSignupScreen, NextTurnsThePageAndBackReturnsWithTheTextsKept) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    u.Credentials(kAddress, kPassword, kPassword);
    ASSERT_TRUE(u.NextEnabled());
    u.Press(Screen::kNextName);
    EXPECT_EQ(s->GetPage(), Screen::kPageProfile);
    EXPECT_TRUE(u.Sent().empty()) << "nothing is sent before the profile page's Next";
    // Sent() sees only registrations; this rules out any other request left waiting.
    EXPECT_EQ(o.Waiting(), 0u);
    for (const char* name : {Screen::kImageBoxName, Screen::kProfileName, Screen::kUserEntryName})
      EXPECT_TRUE(u.Shown(name)) << name;
    EXPECT_FALSE(u.Shown(Screen::kEmailEntryName));
    EXPECT_TRUE(o.Find(Screen::kUserEntryName).focused);
    EXPECT_FALSE(u.NextEnabled()) << "no user name yet";
    u.Type(s->GetUserEntry(), "carol");
    EXPECT_TRUE(u.NextEnabled());
    // Back, then the back key: the credentials page with every text, then the screen closes.
    u.Press(Screen::kBackName);
    // Turning a page hides its controls but keeps them, so the user name can still be read from
    // its entry while the credentials page is up.
    EXPECT_EQ(s->GetPage(), Screen::kPageCredentials);
    EXPECT_EQ(u.Text(s->GetEmailEntry()), kAddress);
    EXPECT_EQ(u.Text(s->GetPasswordEntry()), kPassword);
    EXPECT_EQ(u.Text(s->GetConfirmEntry()), kPassword);
    EXPECT_EQ(u.Text(s->GetUserEntry()), "carol");
    u.Press(Screen::kNextName);
    ASSERT_EQ(s->GetPage(), Screen::kPageProfile);
    // On the profile page the back key acts like the Back button. The pointer comparison below
    // shows that the same screen stayed, not a new one pushed in its place.
    o.Back();
    o.ui.Frames(2);
    ASSERT_EQ(u.S(), s);
    EXPECT_EQ(s->GetPage(), Screen::kPageCredentials);
    // From the credentials page the back key closes the screen, so s is not used after this.
    o.Back();
    o.ui.Frames(3);
    EXPECT_EQ(u.S(), nullptr);
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_TRUE(u.Sent().empty());
  });
}

// ---- Registration --------------------------------------------------------------------------------

TEST(AccountSignupScreen, RegistrationAndItsReplies) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    // The social network signed in: registering signs it out.
    static int disconnects = 0;
    // Static, so that the lambda reaches it without a capture; reset here because its value would
    // otherwise carry over when the test is repeated in one process.
    disconnects = 0;
    VunksOSXFacebookWrapper::PlatformCalls calls;
    calls.disconnect = [] { ++disconnects; };
    VunksOSXFacebookWrapper::SetPlatformCalls(calls);
    VunksOSXFacebookWrapper* social = VunksOSXFacebookWrapper::GetInstance();
    social->OnLoggedIn();
    ASSERT_TRUE(social->IsLoggedIn());
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    u.Credentials(kAddress, kPassword, kPassword);
    u.Press(Screen::kNextName);
    u.Type(s->GetUserEntry(), "carol");
    // The page after a refusal is the one holding the entry to correct: the e-mail for -3 and -4,
    // the user name for -5. The last row has the accepting code 0, but an id that is no GUID still
    // counts as a failure.
    const struct {
      const char* reply;
      const char* message;
      int32_t page;
    } replies[] = {
        {"-3^", "FEText.ErrorDuplicateEmail", Screen::kPageCredentials},
        {"-4^", "FEText.ErrorDuplicateEmail", Screen::kPageCredentials},
        {"-5^", "FEText.ErrorDuplicateUsername", Screen::kPageProfile},
        {"-6^", "FEText.ErrorRegisteringAccount", Screen::kPageProfile},
        {"0^not a guid^", "FEText.ErrorRegisteringAccount", Screen::kPageProfile},
    };
    size_t sent = 0;
    for (const auto& r : replies) {
      SCOPED_TRACE(r.reply);
      // Filled again in every round, so that the empty "phonenum" below shows the number is left
      // out of the request, not that there was none to send.
      std::snprintf(GetChannelAccount().Phone, sizeof GetChannelAccount().Phone, "%s", "5550100");
      // After a duplicate e-mail the screen is back on the credentials page, so the next round
      // presses Next twice: once to turn the page, once to register. After the other replies one
      // press is enough.
      if (s->GetPage() != Screen::kPageProfile) u.Press(Screen::kNextName);
      ASSERT_EQ(s->GetPage(), Screen::kPageProfile);
      u.Press(Screen::kNextName);
      // Must be an assertion, since back() on an empty list is undefined.
      ASSERT_EQ(u.Sent().size(), ++sent);
      // Copied, because Sent() returns a temporary list and a pointer or iterator into it would
      // dangle after this statement.
      const ScriptedOnline::Request req = u.Sent().back();
      EXPECT_EQ(req.Param("email"), kAddress);
      EXPECT_EQ(req.Param("username"), "carol");
      EXPECT_EQ(req.Param("password"), kPassword);
      EXPECT_EQ(req.Param("phonenum"), "");
      EXPECT_EQ(req.Param("external_id"), "");
      EXPECT_EQ(req.Param("avatar1"), std::to_string(s->GetRecord().Avatar[0]));
      EXPECT_TRUE(u.PanelShown());
      EXPECT_EQ(s->GetState(), Screen::kStateRegistering);
      // An id of -1 means no handler is registered. While the request runs, one is, and it
      // swallows the back key pressed next.
      EXPECT_NE(s->GetBlockingBackHandlerId(), -1);
      o.Back();
      EXPECT_EQ(u.S(), s) << "the back key does nothing while it runs";
      ASSERT_TRUE(o.AnswerEnciphered(r.reply));
      EXPECT_EQ(o.PopUpMessage(), r.message);
      EXPECT_EQ(u.ButtonText(), "FEText.Exit");
      u.PressPopUpButton();
      EXPECT_EQ(s->GetState(), Screen::kStateReady);
      EXPECT_FALSE(u.PanelShown());
      EXPECT_EQ(s->GetBlockingBackHandlerId(), -1);
      EXPECT_EQ(s->GetPage(), r.page);
      // Checks that the controls really drawn agree with the page number the screen reports.
      EXPECT_EQ(u.Shown(Screen::kEmailEntryName), r.page == Screen::kPageCredentials);
      EXPECT_EQ(u.Text(s->GetPasswordEntry()), kPassword);
      EXPECT_EQ(u.Text(s->GetUserEntry()), "carol");
    }
    EXPECT_EQ(disconnects, 1) << "signed out once; afterwards it is no longer signed in";
    EXPECT_EQ(s->GetRecord().ExternalType, 0);
    // The wrapper is shared by the whole process, so the counting call is taken out again before
    // other tests use it.
    VunksOSXFacebookWrapper::SetPlatformCalls({});
  });
}

// No reply at all (the request layer's -99): the general failure, and the profile page kept.
TEST(AccountSignupScreen, ARequestWithoutAReplyKeepsTheProfilePage) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    u.Credentials(kAddress, kPassword, kPassword);
    u.Press(Screen::kNextName);
    u.Type(s->GetUserEntry(), "carol");
    u.Press(Screen::kNextName);
    ASSERT_EQ(u.Sent().size(), 1u);
    // Each attempt of the connection fails.
    for (int i = 0; i < 60 && !o.PopUp(); ++i) {
      // Fails whatever attempts are waiting, then runs a frame so that the request layer can try
      // again or give up. The limit of 60 rounds turns a pop-up that never comes into a failed
      // check instead of an endless loop.
      while (o.online.connector.AnswerOldest(ScriptedReply::Failure())) {
      }
      o.ui.Frames(1);
    }
    EXPECT_EQ(o.PopUpMessage(), "FEText.ErrorRegisteringAccount");
    EXPECT_EQ(u.ButtonText(), "FEText.Exit");
    u.PressPopUpButton();
    EXPECT_EQ(s->GetPage(), Screen::kPageProfile);
    EXPECT_EQ(s->GetState(), Screen::kStateReady);
  });
}

// The reply arrives when its screen is already gone. With the screen open, "-5^" brings up the
// duplicate name pop-up, so a pop-up counter of 0 at the end shows that nothing handled it.
TEST(AccountSignupScreen, CloseWhileTheRequestRunsCallsNothingAfterwards) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    u.Credentials(kAddress, kPassword, kPassword);
    u.Press(Screen::kNextName);
    u.Type(s->GetUserEntry(), "carol");
    u.Press(Screen::kNextName);
    ASSERT_EQ(u.Sent().size(), 1u);
    BaseWindow* close = o.Find(Screen::kCloseName).window;
    ASSERT_NE(close, nullptr);
    // Unlike the back key, the close button works while the registration is running.
    close->Activate();
    o.ui.Frames(3);
    EXPECT_EQ(u.S(), nullptr);
    ASSERT_TRUE(o.AnswerEnciphered("-5^"));
    o.ui.Frames(5);
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_EQ(o.w.frontEnd->GetPopUpCounter(), 0u);
  });
}

TEST(AccountSignupScreen, AnAcceptedRegistrationReturnsToTheGateWhichSignsIn) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    ASSERT_NE(store, nullptr);
    // Set to true first, so that reading false after the reply proves the accepted registration
    // cleared it.
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, Screen::kSeenCloudSaveKey, true, false);
    Q7_AccountLoginScreen::ScreenStackPush<ClsInfo<Q7_AccountHelpScreen>>("Q7_AccountHelpScreen");
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), "Q7_AccountLoginScreen");
    u.Press(Q7_AccountLoginScreen::kNewUserName);
    o.ui.Frames(3);
    ASSERT_NE(u.S(), nullptr);
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AccountHelpScreen", "Q7_AccountLoginScreen",
                                                   "Q7_AccountSignupScreen"}));
    u.Credentials(kAddress, kPassword, kPassword);
    u.Press(Screen::kNextName);
    u.Type(u.S()->GetUserEntry(), "carol");
    u.Press(Screen::kNextName);
    ASSERT_EQ(u.Sent().size(), 1u);
    ASSERT_TRUE(o.AnswerEnciphered(Accepted()));
    EXPECT_FALSE(store->GetBool(SaveDictionaryStore::kSettingsDictionary, Screen::kSeenCloudSaveKey));
    // The gate, made anew in gate mode, signs the new account in with the service's token.
    ASSERT_TRUE(o.Until([&] { return !o.Sent("initUser.php", "LogIn").empty(); }, 20));
    const ScriptedOnline::Request login = o.Sent("initUser.php", "LogIn").front();
    EXPECT_EQ(login.Param("email"), kAddress);
    // The password sent is the token from the reply, not the one typed on the credentials page.
    EXPECT_EQ(login.Param("password"), std::string(kToken, 31));
    auto* gate = dynamic_cast<Q7_AccountLoginScreen*>(o.Current());
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->GetGateMode());
  });
}

// ---- The avatar ----------------------------------------------------------------------------------

std::vector<std::pair<std::string, uint32_t>> g_Draws;
// The observer is a plain function without a context argument, so the draws go to a global list. A
// null tag is stored as an empty string, as std::string cannot be built from null.
void RecordDraw(const char* tag, uint32_t value) { g_Draws.emplace_back(tag ? tag : "", value); }

// The screen draws until it meets an unlocked avatar or reaches kMaxAvatarDraws. With everything
// locked it uses up all the draws and keeps the last one; on a new save it must stop earlier.
// Either way the record holds the avatar of the last draw.
TEST(AccountSignupScreen, TheDrawnAvatarTakesAtMost128Draws) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "every avatar locked" : "a new save");
    OnlineOptions options;
    if (locked) options.lockFlags[0] = 0;
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Signup u(o);
          // The list still holds the first pass's draws when the second begins.
          g_Draws.clear();
          ZelSetRandTagObserver(&RecordDraw);
          Screen* s = u.Push();
          // Removed before the first assertion, which could leave the test with the observer still
          // installed.
          ZelSetRandTagObserver(nullptr);
          ASSERT_NE(s, nullptr);
          std::vector<uint32_t> indices;
          // Only draws with the avatar tag count; each raw value is mapped to a table index in the
          // range of the avatar count.
          for (const auto& [tag, value] : g_Draws)
            if (tag == Screen::kAvatarTag) indices.push_back(XRandom::ToRange(value, GetAvatarCount()));
          ASSERT_FALSE(indices.empty());
          EXPECT_EQ(indices.size() == kMaxAvatarDraws, locked);
          EXPECT_LE(indices.size(), kMaxAvatarDraws);
          EXPECT_EQ(s->GetRecord().Avatar[0], GetAvatarId(indices.back()));
        },
        options);
  }
}

TEST(AccountSignupScreen, TheAvatarPicker) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    u.Credentials(kAddress, kPassword, kPassword);
    u.Press(Screen::kNextName);
    const uint8_t drawn = s->GetRecord().Avatar[0];
    u.Press(Screen::kProfileName);
    o.ui.Frames(kSettle);
    const int32_t open = s->GetAvatarPanelIndex();
    ASSERT_NE(open, Screen::kNoPanel);
    // Pressed again while the picker is open: nothing.
    s->OnProfileButton();
    o.ui.Frames(2);
    EXPECT_EQ(s->GetAvatarPanelIndex(), open);
    // Closed without a choice: the drawn avatar stays.
    o.Back();
    o.ui.Frames(kSettle);
    EXPECT_EQ(s->GetAvatarPanelIndex(), Screen::kNoPanel);
    EXPECT_EQ(s->GetRecord().Avatar[0], drawn);
    EXPECT_EQ(s->GetPage(), Screen::kPageProfile) << "the back key closed the picker only";
    // A choice.
    u.Press(Screen::kProfileName);
    o.ui.Frames(kSettle);
    auto* picker = dynamic_cast<Q7_AvatarSelectionPanel*>(s->GetPanel(s->GetAvatarPanelIndex()));
    ASSERT_NE(picker, nullptr);
    // The choice has to differ from the drawn avatar, or the check below would pass without any
    // change. The picker takes a table index while the record holds the avatar's id: if the drawn
    // id is that of index 52, index 53 is chosen.
    const uint32_t chosen = drawn == GetAvatarId(52) ? 53 : 52;
    picker->OnAvatarChosen(chosen);
    o.ui.Frames(kSettle);
    EXPECT_EQ(s->GetRecord().Avatar[0], GetAvatarId(chosen));
    Q7_AvatarIcon* icon = s->GetProfileButton();
    ASSERT_NE(icon, nullptr);
    for (uint32_t layer = 0; layer < 3; ++layer)
      EXPECT_EQ(icon->GetLayerGraphic(layer), GetAvatarLayerGraphic(chosen, layer)) << layer;
  });
}

TEST(AccountSignupScreen, NavigationTable) {
  WithOnlineScreens([](OnlineScreens& o) {
    Signup u(o);
    Screen* s = u.Push();
    ASSERT_NE(s, nullptr);
    const ControlNavigationMap& nav = s->GetNavigation();
    // Writes an entry as up|down|left|right|, with a comma after each name. "Profile Button" gives
    // "Close Button,|User Entry,Back button,|Close Button,||": one control up, two down, one left
    // and none right.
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
    // One table serves both pages, so a list can name controls of each: up from "Back button" runs
    // through the three credentials entries and then the two profile controls. The order within a
    // list is part of the comparison.
    const std::pair<const char*, const char*> table[] = {
        {"Close Button", "|Profile Button,Back button,||Email Entry,Profile Button,|"},
        {"Email Entry", "Close Button,|Password Entry,Confirm Password Entry,Back button,|Close Button,||"},
        {"Password Entry", "Email Entry,|Confirm Password Entry,|Close Button,||"},
        {"Confirm Password Entry", "Password Entry,Email Entry,|Next button,Back button,|Close Button,||"},
        {"Back button",
         "Confirm Password Entry,Password Entry,Email Entry,User Entry,Profile Button,||Close Button,|Next button,|"},
        {"Next button", "Confirm Password Entry,Password Entry,User Entry,Profile Button,||Back button,||"},
        {"Profile Button", "Close Button,|User Entry,Back button,|Close Button,||"},
        {"User Entry", "Profile Button,|Next button,Back button,|Close Button,||"},
    };
    for (const auto& [name, expected] : table) EXPECT_EQ(links(name), expected) << name;
    const structControlNavigation* back = nav.GetEntry(nav.FindEntry(Screen::kBackName));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shortcutButton, 2);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
