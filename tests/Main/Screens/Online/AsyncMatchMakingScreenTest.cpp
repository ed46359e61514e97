// The match-making screen over the real online services on the scripted connection: its three
// columns at two display sizes with their texts and icons, the ranked press (one request for two
// presses, the default style, the guards), the global and friendly pushes by entry (and what
// they do while those screens are not built), and what going back does to a ranked request
// still waiting.
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchMakingScreen.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncMatchMakingScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

// The screens the global and friendly buttons lead to stand under their class ids where a case
// wants them made (the global one is not built yet).
class GlobalStandIn : public BaseScreen {
  ZEL_DECLARE_CLASS(GlobalStandIn, XEntityClass)
};
ZEL_CLASS_RECORD(GlobalStandIn, "GlobalStandIn", CLSID_Q7_AsyncGlobalConquestScreen, &g_VunksVUDUnit, 0);
XEntityClass GlobalStandIn::s_Class(&s_GlobalStandIn_Record, BaseScreen::StaticClass(), &ZelFactory<GlobalStandIn>);
class FriendlyStandIn : public BaseScreen {
  ZEL_DECLARE_CLASS(FriendlyStandIn, XEntityClass)
};
ZEL_CLASS_RECORD(FriendlyStandIn, "FriendlyStandIn", CLSID_Q7_AsyncFindOpponentScreen, &g_VunksVUDUnit, 0);
XEntityClass FriendlyStandIn::s_Class(&s_FriendlyStandIn_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<FriendlyStandIn>);

// Every key of the screen with a text of its own.
OnlineOptions Options() {
  // Each key has a different text, so a title, subtitle or info line that lands in the wrong place
  // or the wrong column shows up as a wrong string.
  OnlineOptions options;
  options.texts = {{"FEText.ChooseOpponent", "Choose your opponent"},
                   {"FEText.NewRanked", "Ranked"},
                   {"FEText.NewRankedSub", "Anyone"},
                   {"FEText.NewRankedInfo", "A ranked match"},
                   {"FEText.NewGlobal", "Global"},
                   {"FEText.NewGlobalSub", "The world"},
                   {"FEText.NewGlobalInfo", "Conquer it"},
                   {"FEText.NewFriendly", "Friendly"},
                   {"FEText.NewFriendlySub", "A friend"},
                   {"FEText.NewFriendlyInfo", "Pick one"}};
  return options;
}

// Puts the real class under its id before pushing, because the push goes by class id, then runs
// three frames so that the screen is up. The result is null when some other screen is current, so
// callers assert on it before using it.
Screen* Open(OnlineScreens& o) {
  FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchMakingScreen, Screen::StaticClass());
  Screen::ScreenStackPush();
  o.ui.Frames(3);
  return dynamic_cast<Screen*>(o.Current());
}

float Width(const WindowInfo& w) { return w.right - w.left; }

// Opens the screen afresh at each size and compares positions as fractions of the width between
// the LEFT and RIGHT edges. Both displays are 3:2 (480 by 320 and 1620 by 1080), so one table of
// fractions serves both, while the margins scale with the height.
TEST(AsyncMatchMakingScreen, ThreeColumnsWithTheirTextsAndIconsAtTwoDisplaySizes) {
  struct Shape {
    float w, h;
  };
  for (const Shape shape : {Shape{480, 320}, Shape{1620, 1080}}) {
    SCOPED_TRACE(shape.h);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          // The size is set before the screen opens, so the screen is laid out for that display
          // from the start rather than resized while it is up.
          o.ui.SetDisplay(shape.w, shape.h);
          o.ui.Frames(2);
          Screen* screen = Open(o);
          ASSERT_NE(screen, nullptr);
          o.ui.Frames(3);
          EXPECT_EQ(o.Shown(), "Q7_AsyncMatchMakingScreen");
          EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AsyncMatchMakingScreen"}));
          auto* title = Q7_StaticText::Cast(screen->GetTitle());
          ASSERT_NE(title, nullptr);
          EXPECT_STREQ(title->GetText().c_str(), "Choose your opponent");

          const float left = ScreenEdgeManager::FindEdgePosition("LEFT");
          const float W = ScreenEdgeManager::FindEdgePosition("RIGHT") - left;
          // The columns are evenly spaced: 0.34833336 - 0.03 and 0.66666672 - 0.34833336 are both
          // 0.31833336 of the width.
          const float lefts[] = {0.03f, 0.34833336f, 0.66666672f};
          const std::vector<std::vector<std::string>> texts = {{"Ranked", "Anyone", "A ranked match"},
                                                               {"Global", "The world", "Conquer it"},
                                                               {"Friendly", "A friend", "Pick one"}};
          // Graphic ids in button order. The middle button has graphic 0, yet the check on GetIcon
          // below still wants an icon control for it.
          const int32_t icons[] = {200, 0, 271};
          // Gives 8 at a height of 320 and 27 at 1080.
          const float margin = shape.h / 40;
          for (uint32_t i = 0; i < Screen::kButtonCount; ++i) {
            SCOPED_TRACE(i);
            const std::string n = std::to_string(i);
            // The named edges are checked first and the button's own window after them, so a
            // failure tells whether the edge or the placing of the button is off. The window gets
            // the wider tolerance, 1e-3 instead of 1e-4.
            EXPECT_NEAR((ScreenEdgeManager::FindEdgePosition(("ButtonLeft" + n).c_str()) - left) / W, lefts[i], 1e-4);
            EXPECT_NEAR((ScreenEdgeManager::FindEdgePosition(("ButtonRight" + n).c_str()) -
                         ScreenEdgeManager::FindEdgePosition(("ButtonLeft" + n).c_str())) /
                            W,
                        Screen::kWidth, 1e-4);
            Q7_MultiTextButton* button = screen->GetButton(i);
            ASSERT_NE(button, nullptr);
            const WindowInfo at = UiWorld::Info(button);
            EXPECT_NEAR((at.left - left) / W, lefts[i], 1e-3);
            EXPECT_NEAR(Width(at) / W, Screen::kWidth, 1e-3);
            EXPECT_TRUE(at.visible);
            // The texts found for the keys, each shown as it stands, and the icon.
            EXPECT_EQ(std::vector<std::string>({button->GetTitle().c_str(), button->GetSubtitle().c_str(),
                                                button->GetMultiText().c_str()}),
                      texts[i]);
            ASSERT_NE(button->GetTitleControl(), nullptr);
            EXPECT_STREQ(button->GetTitleControl()->GetText().c_str(), texts[i][0].c_str());
            EXPECT_EQ(button->GetIconGraphicId(), icons[i]);
            EXPECT_NE(button->GetIcon(), nullptr);
            EXPECT_EQ(button->GetLayoutMode(), Q7_MultiTextButton::kStacked);
            // Both margins are a fortieth of the display's height: the title is one margin below
            // the top and two margins narrower than the button.
            const WindowInfo titleAt = UiWorld::Info(button->GetTitleControl());
            // Vertical positions grow upwards here, so the title, which lies lower, has the
            // smaller top and the difference is positive.
            EXPECT_NEAR(at.top - titleAt.top, margin, 0.05f);
            // One margin on the left and one on the right: 16 units at a height of 320, 54 at
            // 1080.
            EXPECT_NEAR(Width(at) - Width(titleAt), 2 * margin, 0.05f);
          }
          if (shape.h == 1080) {
            EXPECT_FLOAT_EQ(margin, 27.0f);
          }
        },
        Options());
  }
}

// Both presses come before any answer, so the second one meets a request that is still pending and
// must add nothing to it.
TEST(AsyncMatchMakingScreen, RankedTwiceSendsOneRequestInTheDefaultStyle) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Screen* screen = Open(o);
        ASSERT_NE(screen, nullptr);
        // A friendly match set a style before.
        asyncStyleName.AssignText("FEText.Pro");
        ASSERT_TRUE(o.Click("MatchMakingRanked"));
        ASSERT_TRUE(o.Click("MatchMakingRanked"));
        o.ui.Frames(5);
        const std::vector<ScriptedOnline::Request> starts = o.Sent("startGame.php");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].Param("type"), "ranked");
        // An empty style name stands for the default style. The ranked press has to clear the
        // global, or the style left by an earlier friendly match would carry over into this one.
        EXPECT_TRUE(asyncStyleName.IsEmpty()) << asyncStyleName.c_str();
        EXPECT_TRUE(o.match.IsRequestPending());
      },
      Options());
}

// Each case sets one blocking condition and leaves the others at rest, so every guard is tested by
// itself: three flow states, two flow requests and a busy service.
TEST(AsyncMatchMakingScreen, RankedIsIgnoredWhileAGameIsBeingEnteredOrTheServiceIsBusy) {
  struct Case {
    const char* what;
    uint32_t state, request;
    bool busy;
  };
  for (const Case c : {Case{"entering", 4, 0, false}, Case{"in a game", 5, 0, false}, Case{"leaving", 7, 0, false},
                       Case{"game asked for", 0, 2, false}, Case{"quit asked for", 0, 5, false},
                       Case{"service busy", 0, 0, true}}) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          o.SignIn();
          Screen* screen = Open(o);
          ASSERT_NE(screen, nullptr);
          // A look-up of its own keeps the service busy while it waits.
          if (c.busy) {
            ASSERT_GE(o.server->FindUserGuidAny("someone", {}), 0);
          }
          o.ui.Frames(2);
          // The flow is changed only once the screen is open and settled, so that opening it does
          // not run under the blocked state.
          g_Flow.state = c.state;
          g_Flow.request = c.request;
          asyncStyleName.AssignText("FEText.Pro");
          // The handler is called directly, which tests the guard inside it and not whether the
          // button can be pressed.
          screen->OnRanked();
          o.ui.Frames(3);
          EXPECT_FALSE(o.match.IsRequestPending());
          // The style set above must survive, which shows that the guards come before the style is
          // cleared: an ignored press has no side effect.
          EXPECT_STREQ(asyncStyleName.c_str(), "FEText.Pro");
          EXPECT_TRUE(o.Sent("startGame.php").empty());
          // g_Flow is global and would reach into the next case. The checks since it was changed
          // are EXPECTs, which do not return early, so this reset is reached even when one of them
          // fails.
          g_Flow = {};
        },
        Options());
  }
}

TEST(AsyncMatchMakingScreen, GoingBackWhileTheRankedRequestWaitsLeavesNothingPending) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        ASSERT_NE(Open(o), nullptr);
        ASSERT_TRUE(o.Click("MatchMakingRanked"));
        o.ui.Frames(3);
        // The request has to be on its way before going back. Otherwise the test would only show
        // that an unsent request is dropped.
        ASSERT_EQ(o.Sent("startGame.php").size(), 1u);
        ASSERT_TRUE(o.match.IsRequestPending());
        o.Back();
        EXPECT_EQ(o.Shown(), "TestScreenA");
        // Operation 0 means that the match object waits for nothing; the queue of the service has
        // to be empty as well.
        EXPECT_EQ(o.match.GetPendingOp(), 0u);
        EXPECT_EQ(o.server->GetQueuedCount(), 0u);
        // A late answer starts nothing: nobody waits for it.
        if (o.Waiting() > 0) {
          ASSERT_TRUE(o.AnswerEnciphered("12^0^0^"));
        }
        o.ui.Frames(5);
        EXPECT_EQ(o.match.GetPendingOp(), 0u);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        EXPECT_EQ(o.PopUp(), nullptr);
        // Going back must also destroy the screen. An instance still counted here would mean that
        // something, such as the dropped request, holds on to it.
        EXPECT_EQ(Screen::StaticClass()->GetInstanceCount(), 0u);
      },
      Options());
}

TEST(AsyncMatchMakingScreen, GlobalAndFriendlyPushTheirScreensByEntryOrStayWhileThoseAreNotBuilt) {
  struct Case {
    const char* button;
    const char* entry;
    const _ZELGUID* clsid;
    ZelClass* standIn;
    bool mayBePending;  // the screen's push is by entry only while its class is not built
  };
  const Case cases[] = {
      {"MatchMakingGlobal", "Q7_AsyncGlobalConquestScreen", &CLSID_Q7_AsyncGlobalConquestScreen,
       GlobalStandIn::StaticClass(), false},
      {"MatchMakingFriendly", "Q7_AsyncFindOpponentScreen", &CLSID_Q7_AsyncFindOpponentScreen,
       FriendlyStandIn::StaticClass(), false},
  };
  for (const Case& c : cases) {
    for (const bool built : {false, true}) {
      if (!built && !c.mayBePending) continue;
      SCOPED_TRACE(std::string(c.entry) + (built ? " built" : " pending"));
      WithOnlineScreens(
          [&](OnlineScreens& o) {
            // Has to come before the click, since the push looks the class up by its id.
            if (built) FrontEndTest::ReplaceClass(*c.clsid, c.standIn);
            ASSERT_NE(Open(o), nullptr);
            ASSERT_TRUE(o.Click(c.button));
            o.ui.Frames(3);
            if (built) {
              EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AsyncMatchMakingScreen", c.entry}));
              // Entries count from the bottom: 0 is TestScreenA, 1 the match-making screen and 2
              // the screen just pushed.
              const FrontendMan::ScreenStack* top = o.w.frontEnd->GetScreenStackEntry(2);
              ASSERT_NE(top, nullptr);
              EXPECT_TRUE(top->GetClassId() == *c.clsid);
              EXPECT_EQ(o.Current()->GetClass(), c.standIn);
            } else {
              EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AsyncMatchMakingScreen"}));
              EXPECT_EQ(o.Shown(), "Q7_AsyncMatchMakingScreen");
            }
          },
          Options());
    }
  }
}

}  // namespace
}  // namespace OnlineScreensTest
