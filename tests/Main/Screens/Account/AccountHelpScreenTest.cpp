// The account help page: its one text inside the box's inner edges (the key itself in a
// language without the text), and the three ways back to the sign-in screen, which is made
// again from the signed-in account.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedControllers.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AccountHelpScreen;
using FrontEndHarness::WindowInfo;

constexpr const char* kHelpText = "An account keeps your games.";

// Positions grow upwards and to the right, as the checks below take TOP minus BOTTOM for the
// height and add to LEFT to move inwards.
float P(const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge); }

// Built first in each run, because the real screen classes have to be registered under their ids
// before a screen is pushed. It keeps only a reference, so it must not outlive the OnlineScreens
// it is given.
struct Help {
  explicit Help(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountHelpScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen2, Q7_AccountLoginScreen2::StaticClass());
  }
  // Looked up afresh at each call, so it is null as soon as a screen of another class is on top.
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  // With no help screen on top, or a text window of another class, this gives "(none)", so a
  // comparison fails readably instead of following a null pointer.
  std::string Shown() const {
    const auto* text = S() ? dynamic_cast<Q7_StaticText*>(S()->GetText()) : nullptr;
    return text ? text->GetText().c_str() : "(none)";
  }
  OnlineScreens& o;
};

TEST(AccountHelpScreen, TheTextFillsTheBoxsInnerEdges) {
  OnlineOptions options;
  options.texts = {{Screen::kHelpKey, kHelpText}};
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Help h(o);
        Screen::ScreenStackPush();
        o.ui.Frames(3);
        ASSERT_NE(h.S(), nullptr);
        EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AccountHelpScreen"}));
        // Margins and padding are all fractions of the height, the side margins too. With a height
        // of 320, pad is 9.6, the box starts 38.4 below TOP, ends 60.8 above BOTTOM and is inset
        // 25.6 at each side.
        const float H = P("TOP") - P("BOTTOM"), pad = 0.03f * H;
        EXPECT_NEAR(P("BackgroundTop"), P("TOP") - 0.12f * H, 0.01);
        EXPECT_NEAR(P("BackgroundBot"), P("BOTTOM") + 0.19f * H, 0.01);
        EXPECT_NEAR(P("BackgroundLeft"), P("LEFT") + 0.08f * H, 0.01);
        EXPECT_NEAR(P("BackgroundRight"), P("RIGHT") - 0.08f * H, 0.01);
        EXPECT_NEAR(P("Main_AL_Padding"), pad, 0.01);
        // The logo straddles the box's top edge.
        EXPECT_NEAR(P("Main_AL_Logo_Top"), P("BackgroundTop") + 4 * pad, 0.01);
        // Four pads above and two below make the logo six pads high, 0.18 of the height. Its upper
        // edge meets TOP, since four pads equal the box's 0.12 margin.
        EXPECT_NEAR(P("Main_AL_Logo_Bottom"), P("BackgroundTop") - 2 * pad, 0.01);

        const WindowInfo text = o.Find(Screen::kTextName);
        ASSERT_NE(text.window, nullptr);
        EXPECT_TRUE(text.visible);
        EXPECT_NEAR(text.top, P("BackgroundTop") - pad, 0.01);
        EXPECT_NEAR(text.bottom, P("BackgroundBot") + pad, 0.01);
        EXPECT_NEAR(text.left, P("BackgroundLeft") + pad, 0.01);
        EXPECT_NEAR(text.right, P("BackgroundRight") - pad, 0.01);
        EXPECT_EQ(h.Shown(), kHelpText);
        const auto* shown = dynamic_cast<Q7_StaticText*>(text.window);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetFitMode(), Q7_StaticText::kFitArea) << "wrapped into the area";
        // The box, the logo and the text: nothing of the template.
        std::vector<std::string> made;
        for (uint32_t i = 0; i < h.S()->GetRootWindow()->NumChildren(); ++i)
          made.emplace_back(h.S()->GetRootWindow()->GetChild(i)->GetName().c_str());
        // Stops the test here if there are fewer than three children, as begin() + 3 would then
        // run past the end of the vector.
        ASSERT_GE(made.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(made.begin(), made.begin() + 3),
                  (std::vector<std::string>{"Backing Box", "LogoMesh", "SearchPanelTitle"}));
        // The comparison above ignores children after the third, so this title is looked for by
        // name.
        EXPECT_EQ(o.Find("GnrcScrnTitle").window, nullptr);
        // "BackButton" is selected and pressed by the controller's back button.
        const ControlNavigationMap& nav = h.S()->GetNavigation();
        const int32_t back = nav.FindEntry(Screen::kBackName);
        ASSERT_GE(back, 0);
        EXPECT_EQ(nav.GetEntry(back)->shortcutButton, 2);
        EXPECT_TRUE(o.Find(Screen::kBackName).focused);
      },
      options);
  // A language without the text shows the key.
  WithOnlineScreens([](OnlineScreens& o) {
    Help h(o);
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    EXPECT_EQ(h.Shown(), Screen::kHelpKey);
  });
}

// The back key, "BackButton" and pad button 2 each return to the sign-in screen, which starts
// again from the signed-in account: what was typed there before is not kept.
TEST(AccountHelpScreen, EveryWayBackReturnsToTheSignInScreenMadeAgain) {
  // Each way back runs in its own WithOnlineScreens call, with its own screens and account.
  for (const char* how : {"back key", "BackButton", "pad button 2"}) {
    SCOPED_TRACE(how);
    WithOnlineScreens([&](OnlineScreens& o) {
      Help h(o);
      VunksTest::BackButtonPad pad;
      ExternalControllerInterface::SetInstance(&pad);
      ExternalPads* pads = ExternalPads::GetInstance();
      pads->Start();
      pads->Update(1000);
      // A signed-out account the sign-in screen fills its e-mail entry from.
      o.server->LoadSavedAccount();
      // Zeroed, so Valid stays 0: a valid account would make the sign-in screen sign in by itself
      // instead of waiting at its entries.
      ServerAccountRecord account{};
      std::snprintf(account.Email, sizeof account.Email, "%s", "bob@example.org");
      account.ResultCode = kNoAccountResult;
      GetChannelAccount() = account;
      // The same record goes to the channel account and to the server object, so the two agree.
      o.server->SetAccountRecord(account);

      Q7_AccountLoginScreen2::ScreenStackPush();
      o.ui.Frames(3);
      ASSERT_EQ(o.Shown(), "Q7_AccountLoginScreen2");
      auto* email = Q7_TextEntry::Cast(o.Find("Email Entry").window);
      ASSERT_NE(email, nullptr);
      EXPECT_EQ(std::string(email->GetText().c_str()), "bob@example.org");
      // Differs from the account's e-mail, so the check after the return can tell a remade screen
      // from one that was merely uncovered.
      email->SetText("typed@example.org");
      ASSERT_TRUE(o.Click("Help Button"));
      o.ui.Frames(3);
      ASSERT_NE(h.S(), nullptr);
      EXPECT_EQ(o.Stack(),
                (std::vector<std::string>{"TestScreenA", "Q7_AccountLoginScreen2", "Q7_AccountHelpScreen"}));

      if (std::string(how) == "back key") {
        o.Back();
      } else if (std::string(how) == "BackButton") {
        o.ui.Frames(10);
        ASSERT_TRUE(o.Click(Screen::kBackName));
        o.ui.Frames(3);
      } else {
        // The button acts when let go, so one pad update has to see it down and a later one up,
        // with frames run after each.
        pad.pressed = true;
        pads->Update(1020);
        o.ui.Frames(2);
        EXPECT_EQ(o.Shown(), Screen::kName) << "held, nothing happens";
        pad.pressed = false;
        pads->Update(1040);
        o.ui.Frames(6);
      }
      EXPECT_EQ(o.Shown(), "Q7_AccountLoginScreen2");
      EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AccountLoginScreen2"}));
      // Found again because the earlier pointer belongs to the screen that was replaced.
      email = Q7_TextEntry::Cast(o.Find("Email Entry").window);
      ASSERT_NE(email, nullptr);
      EXPECT_EQ(std::string(email->GetText().c_str()), "bob@example.org");
      // Neither opening the sign-in screen nor making it again may send a request for this
      // account.
      EXPECT_TRUE(o.Sent().empty());
      // The pad is a local of this lambda, so the shared pointer to it is cleared before it goes
      // out of scope.
      ExternalControllerInterface::SetInstance(nullptr);
      pads->Start();
      pads->Update(2000);
    });
  }
}

}  // namespace
}  // namespace OnlineScreensTest
