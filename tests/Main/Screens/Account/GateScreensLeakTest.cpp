// The sign-in gate, its sign-up, the conquest screen and the account-details screen opened and
// left twenty times each, and the cloud-save panel shown and closed twenty times, each time
// through what holds the most. Afterwards the callback pool's free blocks (the nation cells'
// callbacks included), every class's live instances and the live edges are as before.
#include <gtest/gtest.h>

#include <string>

#include "Main/Screens/SetupScreens/Census.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/App/SignInScreens.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountMaintenanceScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/Account/Q7_CloudSaveModePanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGlobalConquestScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "XBase/XRandom.h"

namespace OnlineScreensTest {
namespace {

using FrontEndHarness::UiWorld;

// Frames given to a sliding panel to finish its move; an ordinary press gets only three.
constexpr int kSettle = 20;
// Measured rounds only: an unmeasured one runs first, so each scenario is played 21 times.
constexpr int kRounds = 20;

// One method per scenario. Each starts and ends with the test screen current, which is what lets
// the same method run again straight away. The asserts return from the method they stand in, so
// the caller has to ask for a fatal failure after each round.
struct Rounds {
  explicit Rounds(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen, Q7_AccountLoginScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountSignupScreen, Q7_AccountSignupScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountHelpScreen, Q7_AccountHelpScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountMaintenanceScreen, Q7_AccountMaintenanceScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGlobalConquestScreen, Q7_AsyncGlobalConquestScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_CloudSaveModePanel, Q7_CloudSaveModePanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AvatarSelectionPanel, Q7_AvatarSelectionPanel::StaticClass());
    InstallSignInScreens();
    if (!o.server->IsSavedAccountLoaded()) o.server->LoadSavedAccount();
  }
  // The front end is set on the class, not on this object's server, so an empty one is put back
  // when the scenario ends.
  ~Rounds() { ServerMan::SetSignInFrontEnd({}); }

  void Type(Q7_TextEntry* entry, const std::string& text) { o.Type(entry, text); }
  // A failed click ends only this helper: the round goes on to its next statement, and the test
  // notices the failure once the round returns.
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(3);
  }
  void PressPopUp() { o.PressPopUp(); }

  // The gate in front of the help page: a refused sign-in, then Close past the target.
  void GateRound() {
    Q7_AccountLoginScreen::ScreenStackPush<ClsInfo<Q7_AccountHelpScreen>>("Q7_AccountHelpScreen");
    o.ui.Frames(3);
    // Nobody is signed in, so the gate must be on top here and not the help page it was given as
    // target.
    auto* s = dynamic_cast<Q7_AccountLoginScreen*>(o.Current());
    ASSERT_NE(s, nullptr);
    Type(s->GetEmailEntry(), "bob@example.org");
    Type(s->GetPasswordEntry(), "wrong password");
    Press(Q7_AccountLoginScreen::kSignInName);
    ASSERT_TRUE(o.AnswerEnciphered("-2^", 5));
    PressPopUp();
    // The connecting panel slides away first: until then only it takes the pointer.
    o.ui.Frames(kSettle);
    Press(Q7_AccountLoginScreen::kCloseName);
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  // The sign-up: both pages, an avatar chosen, a refused registration, then back twice.
  void SignupRound() {
    using Screen = Q7_AccountSignupScreen;
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    auto* s = dynamic_cast<Screen*>(o.Current());
    ASSERT_NE(s, nullptr);
    Type(s->GetEmailEntry(), "bob@example.org");
    Type(s->GetPasswordEntry(), "password1");
    Type(s->GetConfirmEntry(), "password1");
    // Next serves twice in this round: here it turns from the credentials to the profile page,
    // further down it submits the registration.
    Press(Screen::kNextName);
    Press(Screen::kProfileName);
    auto* panel = dynamic_cast<Q7_AvatarSelectionPanel*>(s->FindPanelByName(Screen::kAvatarPanelName));
    ASSERT_NE(panel, nullptr);
    panel->OnAvatarChosen(7);
    o.ui.Frames(12);
    Type(s->GetUserEntry(), "bob");
    Press(Screen::kNextName);
    ASSERT_TRUE(o.AnswerEnciphered("-5^", 5));
    PressPopUp();
    // The refusal leaves the sign-up on its profile page and ready again, so two steps back are
    // needed: one to the credentials page, one off the screen.
    ASSERT_EQ(s->GetState(), Screen::kStateReady);
    o.Back(5);
    o.Back(5);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  // The conquest screen: a nation chosen, then back.
  void ConquestRound() {
    Q7_AsyncGlobalConquestScreen::ScreenStackPush();
    o.ui.Frames(3);
    auto* s = dynamic_cast<Q7_AsyncGlobalConquestScreen*>(o.Current());
    ASSERT_NE(s, nullptr);
    // The test sets the player's own country to 7, so 3 picks a different nation.
    s->OnCountrySelected(3);
    o.ui.Frames(3);
    o.Back(5);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  void MaintenanceRound() {
    Q7_AccountMaintenanceScreen::ScreenStackPush();
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), Q7_AccountMaintenanceScreen::kName);
    o.Back(5);
    ASSERT_EQ(o.Shown(), "TestScreenA");
  }

  // The cloud-save panel on the test screen: shown, its mode pressed, closed by the back key.
  void CloudPanelRound() {
    BaseScreen* screen = o.Current();
    // The panel and its edges are made in the first, unmeasured round only. Later rounds reuse the
    // stored index, so the census compares showing and closing, not creation.
    if (panel == kScreenIndex_None) {
      static constexpr AccountLayout::EdgeRow kEdges[] = {
          {"LeakCloud_Top", "TOP", "TOP", "BOTTOM", -0.1f, kEdgeAxis_Vertical},
          {"LeakCloud_Bottom", "BOTTOM", "TOP", "BOTTOM", 0.1f, kEdgeAxis_Vertical},
          {"LeakCloud_Left", "LEFT", "LEFT", "RIGHT", 0.2f, kEdgeAxis_Horizontal},
          {"LeakCloud_Right", "RIGHT", "LEFT", "RIGHT", -0.2f, kEdgeAxis_Horizontal},
      };
      // The edges come before the record, whose sides refer to them by name.
      AccountLayout::MakeEdges(kEdges, edges);
      PanelStruct_CloudSaveMode record;
      record.name = "LeakCloud";
      record.SetSides("LeakCloud_Top", "LeakCloud_Bottom", "LeakCloud_Left", "LeakCloud_Right", "LeakCloud_Top");
      panel = screen->AddPanelToScreen<Q7_CloudSaveModePanel>(record);
      ASSERT_NE(panel, kScreenIndex_None);
    }
    screen->ShowPanel(panel);
    o.ui.Frames(kSettle);
    auto* p = dynamic_cast<Q7_CloudSaveModePanel*>(screen->GetPanel(panel));
    ASSERT_NE(p, nullptr);
    p->OnModePressed();
    // With the panel up, back closes the panel and leaves the screen; the slide out must finish
    // before the check below.
    o.Back(3);
    o.ui.Frames(kSettle);
    ASSERT_FALSE(screen->IsPanelShown(panel));
  }

  OnlineScreens& o;
  // Keeps its value between rounds because one object plays them all; kScreenIndex_None means not
  // created yet.
  int32_t panel = kScreenIndex_None;
  std::vector<EdgeId> edges;
};

TEST(GateScreensLeaks, OpeningAndLeavingEachTwentyTimesLeavesNothingBehind) {
  const struct {
    const char* what;
    void (Rounds::*round)();
  } rounds[] = {{"gate", &Rounds::GateRound},
                {"sign-up", &Rounds::SignupRound},
                {"conquest", &Rounds::ConquestRound},
                {"account details", &Rounds::MaintenanceRound},
                {"cloud-save panel", &Rounds::CloudPanelRound}};
  for (const auto& c : rounds) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens([&](OnlineScreens& o) {
      Rounds r(o);
      o.data.SetPlayerCountry(7);
      constexpr uint32_t kSeed = 0x5eed;
      // The same seed goes in before every round, so random draws repeat and cannot make the
      // counts differ.
      ZelRandSeed(kSeed);
      (r.*c.round)();
      // This leaves only the lambda. The failure flag belongs to the whole test, so the scenarios
      // that follow also stop here after their first round.
      if (::testing::Test::HasFatalFailure()) return;
      // Taken after one full round, so whatever is created once on first use is already in the
      // baseline.
      const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
      for (int i = 0; i < kRounds; ++i) {
        SCOPED_TRACE(i);
        ZelRandSeed(kSeed);
        (r.*c.round)();
        if (::testing::Test::HasFatalFailure()) return;
      }
      // A single instance kept per round would show here as 20 more than before.
      SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
    });
  }
}

}  // namespace
}  // namespace OnlineScreensTest
