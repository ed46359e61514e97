// The sign-in form in front of a screen that needs an account, over the online services on the
// scripted connection: the two pushes and gate mode, how it starts with and without a saved
// account, the login state it follows, its sign-ins, Close, the advert after closing, the logo's
// country, its layout and its navigation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/App/SignInScreens.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AccountLoginScreen;
using FrontEndHarness::WindowInfo;

// The target behind the gate: a screen the tree has.
constexpr const char* kTarget = "Q7_AccountHelpScreen";

struct Gate {
  explicit Gate(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountHelpScreen, Q7_AccountHelpScreen::StaticClass());
    InstallSignInScreens();
  }
  Screen* Push(bool gate = true) {
    if (gate)
      Screen::ScreenStackPush<ClsInfo<Q7_AccountHelpScreen>>(kTarget);
    else
      Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  void Press(const char* name) {
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(2);
  }
  OnlineScreens& o;
};

TEST(AccountGateScreen, ThePushesStackTheTargetBelowAndCloseLeavesPastIt) {
  for (const bool gate : {true, false}) {
    SCOPED_TRACE(gate);
    WithOnlineScreens([&](OnlineScreens& o) {
      Gate g(o);
      Screen* s = g.Push(gate);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->GetGateMode(), gate);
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

}  // namespace
}  // namespace OnlineScreensTest
