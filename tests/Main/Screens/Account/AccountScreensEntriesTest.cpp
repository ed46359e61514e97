// The entries of the account screens (the sign-in screen, the new account, the user name, the
// sign-in gate and its sign-up's credentials page; the help page has none), one table over every entry of every screen, typed as the
// platform keyboard hands text over: the web service's separators, "%", "\" and a leading blank
// are refused everywhere; a user name takes 31 characters; an e-mail and a password take what
// fits their record fields (256 and 32 bytes with the terminator), in bytes of UTF-8; what an
// entry keeps is what its screen's record holds after the edit; and a masked entry's text
// reaches no log line.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/App/SignInScreens.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace OnlineScreensTest {
namespace {

constexpr int kSettle = 20;  // the entry's 250 ms move for the keyboard, and some

enum class Kind { kEmail, kUserName, kPassword, kConfirmation };

// One entry of an account screen and where its screen keeps the text.
struct EntryOf {
  const char* screen;
  const char* window;
  Kind kind;
  std::function<std::string(BaseScreen*)> stored;
};

std::string Field(const char* bytes, size_t size) { return std::string(bytes, strnlen(bytes, size)); }

const std::vector<EntryOf>& Entries() {
  using Login = Q7_AccountLoginScreen2;
  using UserName = Q7_AccountUsernameScreen;
  using NewAccount = Q7_AccountEmailScreen;
  using Gate = Q7_AccountLoginScreen;
  using Signup = Q7_AccountSignupScreen;
  const auto record = [](BaseScreen* s) -> const ServerAccountRecord& { return dynamic_cast<NewAccount*>(s)->GetRecord(); };
  static const std::vector<EntryOf> entries = {
      {Login::kName, Login::kEmailEntryName, Kind::kEmail,
       [](BaseScreen* s) {
         const ServerAccountRecord& r = dynamic_cast<Login*>(s)->GetAccount();
         return Field(r.Email, sizeof r.Email);
       }},
      {Login::kName, Login::kPasswordEntryName, Kind::kPassword,
       [](BaseScreen* s) {
         const ServerAccountRecord& r = dynamic_cast<Login*>(s)->GetAccount();
         return Field(r.Password, sizeof r.Password);
       }},
      {NewAccount::kName, NewAccount::kUserEntryName, Kind::kUserName,
       [record](BaseScreen* s) { return Field(record(s).UserName, sizeof record(s).UserName); }},
      {NewAccount::kName, NewAccount::kEmailEntryName, Kind::kEmail,
       [record](BaseScreen* s) { return Field(record(s).Email, sizeof record(s).Email); }},
      {NewAccount::kName, NewAccount::kPasswordEntryName, Kind::kPassword,
       [record](BaseScreen* s) { return Field(record(s).Password, sizeof record(s).Password); }},
      {NewAccount::kName, NewAccount::kConfirmEntryName, Kind::kConfirmation,
       [](BaseScreen* s) {
         return Field(dynamic_cast<NewAccount*>(s)->GetConfirmText(), AccountEntries::kConfirmationBytes);
       }},
      {UserName::kName, UserName::kUserEntryName, Kind::kUserName,
       [](BaseScreen* s) {
         const ServerAccountRecord& r = dynamic_cast<UserName*>(s)->GetRecord();
         return Field(r.UserName, sizeof r.UserName);
       }},
      {Gate::kName, Gate::kEmailEntryName, Kind::kEmail,
       [](BaseScreen* s) {
         const ServerAccountRecord& r = dynamic_cast<Gate*>(s)->GetAccount();
         return Field(r.Email, sizeof r.Email);
       }},
      {Gate::kName, Gate::kPasswordEntryName, Kind::kPassword,
       [](BaseScreen* s) {
         const ServerAccountRecord& r = dynamic_cast<Gate*>(s)->GetAccount();
         return Field(r.Password, sizeof r.Password);
       }},
      {Signup::kName, Signup::kEmailEntryName, Kind::kEmail,
       [](BaseScreen* s) {
         const ServerAccountRecord& r = dynamic_cast<Signup*>(s)->GetRecord();
         return Field(r.Email, sizeof r.Email);
       }},
      {Signup::kName, Signup::kPasswordEntryName, Kind::kPassword,
       [](BaseScreen* s) {
         const ServerAccountRecord& r = dynamic_cast<Signup*>(s)->GetRecord();
         return Field(r.Password, sizeof r.Password);
       }},
      {Signup::kName, Signup::kConfirmEntryName, Kind::kConfirmation,
       [](BaseScreen* s) { return Field(dynamic_cast<Signup*>(s)->GetConfirmText(), AccountEntries::kConfirmationBytes); }},
  };
  return entries;
}

std::string Repeat(const std::string& piece, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

// A text and the kinds of entry that keep it (all others refuse it).
struct Case {
  const char* what;
  std::string text;
  std::vector<Kind> keptBy;
};

const std::vector<Case>& Cases() {
  const std::string e = "\xC3\xA9";  // two bytes
  const std::vector<Kind> all = {Kind::kEmail, Kind::kUserName, Kind::kPassword, Kind::kConfirmation};
  static const std::vector<Case> cases = {
      {"a caret", "ab^cd", {}},
      {"a bar", "ab|cd", {}},
      {"a percent sign", "ab%cd", {}},
      {"a backslash", "ab\\cd", {}},
      {"a leading blank", " abcd", {}},
      {"an inner blank", "ab cd", all},
      {"31 characters", std::string(31, 'x'), all},
      {"32 characters: the password's field is full, a user name takes 31", std::string(32, 'x'), {Kind::kEmail}},
      {"31 e-acute: a user name's 62 bytes fit its field", Repeat(e, 31), {Kind::kEmail, Kind::kUserName}},
      {"15 e-acute and one: 31 bytes", Repeat(e, 15) + "x", all},
      {"16 e-acute: 32 bytes", Repeat(e, 16), {Kind::kEmail, Kind::kUserName}},
      {"255 e-mail bytes", std::string(243, 'e') + "@example.com", {Kind::kEmail}},
      {"the 256th e-mail byte", std::string(244, 'e') + "@example.com", {}},
      {"127 e-acute and one: 255 bytes", Repeat(e, 127) + "e", {Kind::kEmail}},
      {"128 e-acute: 256 bytes", Repeat(e, 128), {}},
  };
  return cases;
}

bool Keeps(const Case& c, Kind kind) {
  for (Kind k : c.keptBy)
    if (k == kind) return true;
  return false;
}

struct Screens {
  explicit Screens(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Q7_AccountLoginScreen2::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountUsernameScreen, Q7_AccountUsernameScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountEmailScreen, Q7_AccountEmailScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen, Q7_AccountLoginScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountSignupScreen, Q7_AccountSignupScreen::StaticClass());
    InstallSignInScreens();
    if (!o.server->IsSavedAccountLoaded()) o.server->LoadSavedAccount();
  }
  ~Screens() { ServerMan::SetSignInFrontEnd({}); }

  BaseScreen* Open(const std::string& name) {
    // Each screen over the test screen alone: the stack holds ten entries, the table more rows.
    while (o.w.frontEnd->GetScreenStackDepth() > 1) o.w.frontEnd->PopScreenStack();
    if (name == Q7_AccountLoginScreen2::kName) {
      Q7_AccountLoginScreen2::ScreenStackPush();
    } else if (name == Q7_AccountEmailScreen::kName) {
      Q7_AccountEmailScreen::ScreenStackPush();
    } else if (name == Q7_AccountLoginScreen::kName) {
      Q7_AccountLoginScreen::ScreenStackPush();
    } else if (name == Q7_AccountSignupScreen::kName) {
      Q7_AccountSignupScreen::ScreenStackPush();
    } else {
      ServerAccountRecord record{};
      std::snprintf(record.ExternalId, sizeof record.ExternalId, "%s", "4242");
      record.ExternalType = 1;
      o.server->SetAccountRecord(record);
      o.server->SetLoginState(ServerMan::kLoginStateRequestSent);
      Q7_AccountUsernameScreen::ScreenStackPush();
    }
    o.ui.Frames(3);
    return o.Shown() == name ? o.Current() : nullptr;
  }
  void Type(Q7_TextEntry* entry, const std::string& text) {
    entry->BeginEditing();
    o.ui.Frames(kSettle);
    OSXKeyboard::GetInstance()->SetText(text.c_str(), false);
    o.ui.Frames(3);
    entry->EndEditing();
    o.ui.Frames(kSettle);
  }

  OnlineScreens& o;
};

TEST(AccountScreensEntries, EveryEntryKeepsWhatItsFieldHoldsAndRefusesTheRest) {
  WithOnlineScreens([](OnlineScreens& o) {
    Screens screens(o);
    VunksTest::LogCapture log;
    const std::string kept = "kept";
    for (const EntryOf& entry : Entries()) {
      SCOPED_TRACE(std::string(entry.screen) + " " + entry.window);
      BaseScreen* s = screens.Open(entry.screen);
      ASSERT_NE(s, nullptr);
      auto* control = Q7_TextEntry::Cast(s->GetRootWindow()->FindChild(entry.window));
      ASSERT_NE(control, nullptr);
      for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A text that every entry keeps first, so that a refusal shows as that text staying.
        screens.Type(control, kept);
        ASSERT_EQ(std::string(control->GetText().c_str()), kept);
        log.Clear();
        screens.Type(control, c.text);
        const bool keeps = Keeps(c, entry.kind);
        EXPECT_EQ(std::string(control->GetText().c_str()), keeps ? c.text : kept);
        EXPECT_EQ(entry.stored(s), keeps ? c.text : kept) << "the record holds what the entry holds";
        if (control->IsMasked()) {
          EXPECT_EQ(log.Text().find(c.text), std::string::npos) << "a masked text in the log";
        }
      }
    }
  });
}

}  // namespace
}  // namespace OnlineScreensTest
