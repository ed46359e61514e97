// The account screens opened and left twenty times each over the scripted connection, each
// time through what holds the most: the sign-in screen with a sign-in the service refuses, the
// help page, the new-account screen with the avatar panel and a refused registration, the
// user-name screen with the avatar panel and a refused sign-in. Afterwards the callback pool's
// free blocks, every class's live instances and the live edges are as before.
#include <gtest/gtest.h>

#include <string>

#include "Main/Screens/SetupScreens/Census.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/App/SignInScreens.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "XBase/XRandom.h"

namespace OnlineScreensTest {
namespace {

using FrontEndHarness::UiWorld;

constexpr int kSettle = 20;  // the entry's 250 ms move for the keyboard, and some
constexpr int kRounds = 20;

struct Rounds {
  explicit Rounds(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Q7_AccountLoginScreen2::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountUsernameScreen, Q7_AccountUsernameScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountEmailScreen, Q7_AccountEmailScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountHelpScreen, Q7_AccountHelpScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    InstallSignInScreens();
    if (!o.server->IsSavedAccountLoaded()) o.server->LoadSavedAccount();
  }
  ~Rounds() { ServerMan::SetSignInFrontEnd({}); }

  void Type(Q7_TextEntry* entry, const std::string& text) { o.Type(entry, text); }
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(3);
  }
  void PressPopUp(uint32_t button) { o.PressPopUp(button); }
  // The service refuses the sign-in waiting; its message dismissed.
  void Refuse(const char* reply) {
    ASSERT_TRUE(o.AnswerEnciphered(reply, 5));
    PressPopUp(0);
  }

  // The sign-in screen: an e-mail and a password typed, the sign-in refused, then Close.
  void SignInRound() {
    Q7_AccountLoginScreen2::ScreenStackPush();
    o.ui.Frames(3);
    auto* s = dynamic_cast<Q7_AccountLoginScreen2*>(o.Current());
    ASSERT_NE(s, nullptr);
    Type(s->GetEmailEntry(), "bob@example.org");
    Type(s->GetPasswordEntry(), "wrong password");
    Press(Q7_AccountLoginScreen2::kSignInName);
    Refuse("-2^");
    ASSERT_EQ(o.server->GetLoginState(), 0u);
    Press(Q7_AccountLoginScreen2::kCloseName);
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  // The help page: opened, then back.
  void HelpRound() {
    Q7_AccountHelpScreen::ScreenStackPush();
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), Q7_AccountHelpScreen::kName);
    o.Back(5);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  // The new-account screen: the form filled, the avatar panel opened and an avatar chosen, the
  // registration refused (a registered e-mail), its message left with "FEText.Exit", then back.
  void NewAccountRound() {
    using Screen = Q7_AccountEmailScreen;
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    auto* s = dynamic_cast<Screen*>(o.Current());
    ASSERT_NE(s, nullptr);
    Type(s->GetUserEntry(), "bob");
    Type(s->GetEmailEntry(), "bob@example.org");
    Type(s->GetPasswordEntry(), "password1");
    Type(s->GetConfirmEntry(), "password1");
    Press(Screen::kProfileName);
    auto* panel = dynamic_cast<Q7_AvatarSelectionPanel*>(s->FindPanelByName(Screen::kAvatarPanelName));
    ASSERT_NE(panel, nullptr);
    panel->OnAvatarChosen(7);
    o.ui.Frames(12);
    Press(Screen::kSignInName);
    ASSERT_TRUE(o.AnswerEnciphered("-3^", 5));
    PressPopUp(0);
    ASSERT_EQ(s->GetState(), Screen::kStateReady);
    o.Back(5);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  // The user-name screen: the avatar panel opened and an avatar chosen, a name typed, the
  // sign-in refused, then back.
  void UserNameRound() {
    ServerAccountRecord record{};
    std::snprintf(record.ExternalId, sizeof record.ExternalId, "%s", "4242");
    record.ExternalType = 1;
    std::snprintf(record.UserName, sizeof record.UserName, "%s", "Ann");
    o.server->SetAccountRecord(record);
    o.server->SetLoginState(ServerMan::kLoginStateRequestSent);
    Q7_AccountUsernameScreen::ScreenStackPush();
    o.ui.Frames(3);
    auto* s = dynamic_cast<Q7_AccountUsernameScreen*>(o.Current());
    ASSERT_NE(s, nullptr);
    Press(Q7_AccountUsernameScreen::kProfileName);
    auto* panel = dynamic_cast<Q7_AvatarSelectionPanel*>(s->FindPanelByName(Q7_AccountUsernameScreen::kAvatarPanelName));
    ASSERT_NE(panel, nullptr);
    panel->OnAvatarChosen(7);
    o.ui.Frames(12);
    Type(s->GetUserEntry(), "Annie");
    Press(Q7_AccountUsernameScreen::kSignInName);
    Refuse("-1^");
    ASSERT_EQ(s->GetState(), Q7_AccountUsernameScreen::kStateReady);
    o.Back(5);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  OnlineScreens& o;
};

TEST(AccountScreensLeaks, OpeningAndLeavingEachScreenTwentyTimesLeavesNothingBehind) {
  const struct {
    const char* screen;
    void (Rounds::*round)();
  } screens[] = {{"Q7_AccountLoginScreen2", &Rounds::SignInRound},
                 {"Q7_AccountHelpScreen", &Rounds::HelpRound},
                 {"Q7_AccountEmailScreen", &Rounds::NewAccountRound},
                 {"Q7_AccountUsernameScreen", &Rounds::UserNameRound}};
  for (const auto& c : screens) {
    SCOPED_TRACE(c.screen);
    WithOnlineScreens([&](OnlineScreens& o) {
      Rounds r(o);
      // Every round draws the same (the initial avatar, the controls' tilts), so that a round
      // shows the same pictures: what the program keeps of a picture once shown (the picture
      // cache's slots) is made by the first round.
      constexpr uint32_t kSeed = 0x5eed;
      ZelRandSeed(kSeed);
      (r.*c.round)();
      if (::testing::Test::HasFatalFailure()) return;
      const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
      for (int i = 0; i < kRounds; ++i) {
        SCOPED_TRACE(i);
        ZelRandSeed(kSeed);
        (r.*c.round)();
        if (::testing::Test::HasFatalFailure()) return;
      }
      SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
      // Every round but the help page's sent its one request.
      const size_t sent = o.Sent("initUser.php", "LogIn").size() + o.Sent("initUser.php", "NewUser").size();
      EXPECT_EQ(sent, c.round == &Rounds::HelpRound ? 0u : static_cast<size_t>(kRounds + 1));
    });
  }
}

}  // namespace
}  // namespace OnlineScreensTest
