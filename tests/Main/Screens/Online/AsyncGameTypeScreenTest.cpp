// The game-type screen over the real online services on the scripted connection: where its two
// buttons stand and what they show, which controls are usable while the web service is busy, a
// match request is pending or the transport is unreachable, Ranked through the version query to
// one ranked request without a style name (and the refusals), the busy guard of the game's flow,
// leaving while the query runs, Friendly's push and the way back with Ranked selected, and the
// keys.
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XInput/DisplayMetrics.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncGameTypeScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

// Another player's id, used only as the subject of an avatar request that keeps the service
// occupied. The tests check only that the request was accepted and is being held, never whose
// picture it asked for.
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
// The tests expect this version to let the ranked start go on and kNewer to bring up the
// new-version prompt. The two values lie far apart, so neither outcome hangs on a close comparison
// with the game's own version.
constexpr const char* kUpToDate = "0.1";
constexpr const char* kNewer = "999.0";
constexpr const char* kNoVersion = "latest";  // no version text: the query fails

// A plain screen under the find-opponent screen's class id: this screen's side ends at the push.
class FindOpponentStandIn : public BaseScreen {
  ZEL_DECLARE_CLASS(FindOpponentStandIn, XEntityClass)
};
ZEL_CLASS_RECORD(FindOpponentStandIn, "FindOpponentStandIn", CLSID_Q7_AsyncFindOpponentScreen, &g_VunksVUDUnit, 0);
XEntityClass FindOpponentStandIn::s_Class(&s_FindOpponentStandIn_Record, BaseScreen::StaticClass(),
                                          &ZelFactory<FindOpponentStandIn>);

// Every key gets a different text, so an expectation on a button or a pop-up message also proves
// that the right key was looked up. Two keys sharing one text would let a mix-up pass.
OnlineOptions Options() {
  OnlineOptions options;
  options.texts = {{"FEText.ChooseOpponent", "Play Online"},
                   {"FEText.NewRanked", "Ranked"},
                   {"FEText.NewRankedInfo", "Against anyone"},
                   {"FEText.NewFriendly", "Friendly"},
                   {"FEText.NewFriendlyInfo", "Against a friend"},
                   {"FEText.Ok", "OK"},
                   {"FEText.TooManyAsyncGames", "Too many games"},
                   {"FEText.UnableToStartAsync", "Unable to start"}};
  return options;
}

// The transport's reach as the matchmaking layer would report it, for as long as it lives.
TransportReach g_Reach = TransportReach::kNoTransport;
// Scope guard around a process-wide hook. Declare it before the screen is pushed, so that the
// screen's first updates already see the scripted reach, and keep at most one alive, because all
// instances share g_Reach.
struct ScriptedReach {
  explicit ScriptedReach(TransportReach reach) {
    g_Reach = reach;
    // The lambda captures nothing and reads the global at each call, so the answer follows g_Reach
    // and not a value fixed when the query was installed.
    SetTransportReachQuery([] { return g_Reach; });
  }
  ~ScriptedReach() {
    // The hook and the value both outlive a single test, so both are put back here. A query left
    // installed would carry one test's reach into the next.
    SetTransportReachQuery(nullptr);
    g_Reach = TransportReach::kNoTransport;
  }
  // A copy would run the destructor a second time and remove the query while the first guard still
  // counts on it.
  ScriptedReach(const ScriptedReach&) = delete;
  ScriptedReach& operator=(const ScriptedReach&) = delete;
};

// The screen as the games screen opens it, over the fixture, signed in.
struct GameType {
  explicit GameType(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGameTypeScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncFindOpponentScreen, FindOpponentStandIn::StaticClass());
    o.SignIn();
  }
  // The frames let the pushed screen be created, shown and updated before it is looked up. The
  // result is null if some other screen is on top, which is why callers assert on it first.
  Screen* Push() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return Current();
  }
  // Looked up again at each call instead of being stored, since going back or pushing another
  // screen can destroy the window. It gives null whenever the current screen is not the game-type
  // screen.
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }
  // A null window counts as not enabled, so a missing button fails an "enabled" expectation
  // instead of crashing the test.
  static bool Enabled(BaseWindow* w) { return w && !w->HasFlag(BaseWindow::kFlagDisabled, false); }
  // This and the two helpers below dereference Current() without a check. Call them only while the
  // game-type screen is the current one.
  bool RankedEnabled() const { return Enabled(Current()->GetRankedButton()); }
  bool FriendlyEnabled() const { return Enabled(Current()->GetFriendlyButton()); }
  // Usable means enabled and shown together. The button table test therefore also checks IsShown()
  // by itself, to prove that the button is really hidden when the player may not leave.
  bool NotificationUsable() const {
    BaseWindow* n = Current()->GetNotificationButton();
    return Enabled(n) && n->IsShown();
  }
  std::string Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }
  bool PressRanked() { return o.Click(Screen::kRankedName); }
  // Frames until the match object is idle and the screen's next update has run.
  bool UntilIdle() {
    // Both conditions are needed: the match object can be pending before its request is on the
    // link, and the link can be busy with a request that has nothing to do with a match. The two
    // frames afterwards matter because the buttons change in the screen's own update, not at the
    // moment the services fall idle.
    const bool idle = o.Until([&] { return !o.match.IsRequestPending() && !o.server->IsBusy(); }, 40);
    o.ui.Frames(2);
    return idle;
  }

  OnlineScreens& o;
};

// ---- The screen --------------------------------------------------------------------------------

TEST(AsyncGameTypeScreen, TheTwoButtonsFillTheirBandsAndShowTheirTextsAndIcons) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        GameType g(o);
        ASSERT_NE(g.Push(), nullptr);
        EXPECT_TRUE(o.w.frontEnd->IsSuppressingInvites()) << "invitations are held back";
        const float top = ScreenEdgeManager::FindEdgePosition("TOP");
        const float bottom = ScreenEdgeManager::FindEdgePosition("BOTTOM");
        // All vertical checks are shares of the usable height, so they hold at any display size.
        // With a height of 1000, Ranked lies 250 to 475 below the top edge and Friendly 250 to 475
        // above the bottom edge.
        const float H = top - bottom;
        const WindowInfo ranked = o.Find(Screen::kRankedName), friendly = o.Find(Screen::kFriendlyName);
        ASSERT_NE(ranked.window, nullptr);
        ASSERT_NE(friendly.window, nullptr);
        EXPECT_NEAR((top - ranked.top) / H, 0.25f, 0.01f);
        EXPECT_NEAR((top - ranked.bottom) / H, 0.475f, 0.01f);
        EXPECT_NEAR((friendly.bottom - bottom) / H, 0.25f, 0.01f);
        EXPECT_NEAR((friendly.top - bottom) / H, 0.475f, 0.01f);
        // The gap follows from the two bands: Friendly's upper side is 0.475 above the bottom,
        // which is 0.525 below the top, and Ranked ends at 0.475, leaving 0.05.
        EXPECT_NEAR((ranked.bottom - friendly.top) / H, 0.05f, 0.01f);
        // Both span the panel area of the template's slot 0.
        const Q7_GenericScreen::Slot& slot = g.Current()->GetSlot(0);
        for (const WindowInfo& b : {ranked, friendly}) {
          EXPECT_NEAR(b.left, ScreenEdgeManager::GetEdgePosition(slot.left), 0.6f);
          EXPECT_NEAR(b.right, ScreenEdgeManager::GetEdgePosition(slot.right), 0.6f);
        }

        struct Look {
          Q7_MultiTextButton* button;
          const char *title, *info;
          int32_t icon;
        };
        for (const Look& l : {Look{g.Current()->GetRankedButton(), "Ranked", "Against anyone", Screen::kRankedIcon},
                              Look{g.Current()->GetFriendlyButton(), "Friendly", "Against a friend", Screen::kFriendlyIcon}}) {
          SCOPED_TRACE(l.title);
          ASSERT_NE(l.button, nullptr);
          EXPECT_STREQ(l.button->GetTitle().c_str(), l.title);
          EXPECT_STREQ(l.button->GetMultiText().c_str(), l.info);
          EXPECT_EQ(l.button->GetIconGraphicId(), l.icon);
          EXPECT_EQ(l.button->GetLayoutMode(), Q7_MultiTextButton::kIconLeft);
          EXPECT_FLOAT_EQ(l.button->GetTitleFraction(), 0.25f);
          EXPECT_TRUE(GameType::Enabled(l.button));
        }
        EXPECT_EQ(g.Focus(), Screen::kRankedName);
        EXPECT_TRUE(g.NotificationUsable());
        EXPECT_TRUE(g.Current()->IsBackButtonEnabled());

        o.Back();
        EXPECT_EQ(o.Shown(), "TestScreenA");
        // Checked after leaving, since the hold on invitations belongs to the screen's stay. If it
        // were not released here, invitations would remain held back on the screens that follow.
        EXPECT_FALSE(o.w.frontEnd->IsSuppressingInvites());
      },
      Options());
}

TEST(AsyncGameTypeScreen, TheButtonsFollowTheServiceAndTheMatchAndLeavingFollowsTheTransportToo) {
  struct Case {
    bool busy, pending, unreachable;
  };
  // All eight combinations of the three conditions. Each runs in a fixture of its own, so a
  // request left over from one row cannot make the next one busy.
  const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
                        {false, false, true},  {true, false, true},  {false, true, true},  {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "busy " << c.busy << ", pending " << c.pending << ", unreachable "
                                      << c.unreachable);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          ScriptedReach reach(c.unreachable ? TransportReach::kUnreachable : TransportReach::kReachable);
          GameType g(o);
          ASSERT_NE(g.Push(), nullptr);
          // A pooled request held by the service keeps the link busy; a ranked request asked for
          // is pending from the moment it is asked (and keeps the link busy once sent).
          if (c.busy) {
            // No reply is given to this request, so the service stays busy for as long as the row
            // needs. A negative result would mean that it was not accepted and the row would test
            // an idle link.
            ASSERT_GE(o.server->RequestUserAvatar(kBob, {}), 0);
          }
          if (c.pending) o.match.RequestRankedMatch();
          o.ui.Frames(2);
          // Proves that the setup took effect before the buttons are judged; otherwise a request
          // that never started would make the row check the wrong state.
          ASSERT_EQ(o.server->IsBusy() || o.match.IsRequestPending(), c.busy || c.pending);
          const bool ready = !c.busy && !c.pending;
          // An unreachable transport opens the way out but never enables the two match buttons.
          // For busy, not pending, unreachable: ready is false and leave is true, so Ranked and
          // Friendly stay disabled while Back and the notification button work. Unreachable by
          // itself disables nothing.
          const bool leave = ready || c.unreachable;
          EXPECT_EQ(g.RankedEnabled(), ready);
          EXPECT_EQ(g.FriendlyEnabled(), ready);
          EXPECT_EQ(g.Current()->IsBackButtonEnabled(), leave);
          EXPECT_EQ(g.NotificationUsable(), leave);
          EXPECT_EQ(g.Current()->GetNotificationButton()->IsShown(), leave);

          // Once all is over the screen is usable again.
          o.match.CancelMatchRequest();
          while (o.Waiting() > 0) o.Answer(ScriptedReply::Failure(), 1);
          // The loop above runs until no request waits, because a failed request may be sent again
          // and would need another answer. The scripted reach is still in force here, so the
          // checks below show recovery through the services alone.
          ASSERT_TRUE(g.UntilIdle());
          EXPECT_TRUE(g.RankedEnabled());
          EXPECT_TRUE(g.FriendlyEnabled());
          EXPECT_TRUE(g.Current()->IsBackButtonEnabled());
          EXPECT_TRUE(g.NotificationUsable());
        },
        Options());
  }
}

// ---- Ranked ------------------------------------------------------------------------------------

TEST(AsyncGameTypeScreen, RankedAsksForTheVersionOnceThenForOneRankedMatchWithoutAStyleName) {
  struct Case {
    const char* what;
    const char* version;
    bool ranked;
  };
  const Case cases[] = {
      {"up to date", kUpToDate, true},
      {"the query failed", kNoVersion, true},
      {"a newer version", kNewer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          GameType g(o);
          ASSERT_NE(g.Push(), nullptr);
          // Left by an earlier friendly attempt.
          asyncStyleName.AssignText("FEText.Pro");
          const uint32_t popUps = o.w.frontEnd->GetPopUpCounter();
          ASSERT_TRUE(g.PressRanked());
          EXPECT_TRUE(g.Current()->IsVersionQueryPending());
          EXPECT_FALSE(g.RankedEnabled()) << "the query keeps the service busy";
          // A second press, through the button and straight to the handler, while it runs.
          g.PressRanked();
          // Calling the handler directly goes round the disabled button, so this press can only be
          // stopped by the handler's own check that a query is already running.
          g.Current()->OnRanked();
          o.ui.Frames(2);
          EXPECT_EQ(o.Sent("version_osx").size(), 1u) << "one query for three presses";
          ASSERT_TRUE(o.AnswerVersion(c.version));
          o.ui.Frames(3);
          EXPECT_EQ(o.Sent("version_osx").size(), 1u);
          if (!c.ranked) {
            EXPECT_GT(o.w.frontEnd->GetPopUpCounter(), popUps) << "the new-version prompt";
            EXPECT_FALSE(o.match.IsRequestPending());
            EXPECT_TRUE(o.Sent("startGame.php").empty());
            EXPECT_STREQ(asyncStyleName.c_str(), "FEText.Pro") << "nothing was started";
            // Leaves only the lambda for this row. The expectations after it hold just for the two
            // rows in which the match starts, including the one whose version query failed.
            return;
          }
          EXPECT_EQ(o.w.frontEnd->GetPopUpCounter(), popUps);
          // The request need not go out in the frame that handles the version answer, so up to ten
          // frames are allowed. Later checks index the first startGame.php request, which this
          // assertion guarantees to exist.
          ASSERT_TRUE(o.Until([&] { return o.Sent("startGame.php").size() == 1; }, 10));
          const ScriptedOnline::Request start = o.Sent("startGame.php")[0];
          EXPECT_EQ(start.Param("type"), "ranked");
          EXPECT_FALSE(start.Has("p1"));
          EXPECT_FALSE(start.Has("p2"));
          // The name must be emptied as well as left out of the request, because it is a global
          // that would otherwise outlive this start.
          EXPECT_STREQ(asyncStyleName.c_str(), "");
          EXPECT_TRUE(o.match.IsRequestPending());
          EXPECT_FALSE(g.RankedEnabled());
          EXPECT_FALSE(g.FriendlyEnabled());
          EXPECT_FALSE(g.Current()->IsBackButtonEnabled());
          // A ranked start that still arrives now does nothing more.
          g.Current()->StartRankedMatch();
          o.ui.Frames(5);
          EXPECT_EQ(o.Sent("startGame.php").size(), 1u);
        },
        Options());
  }
}

TEST(AsyncGameTypeScreen, ARefusalShowsItsMessageAndTheButtonsComeBackOnceTheMatchIsIdle) {
  struct Case {
    const char* reply;
    const char* message;
  };
  // Only the first code has a message of its own. The other two, different from each other, must
  // both end in the general text, which shows that the screen does not depend on one particular
  // code for it.
  for (const Case& c : {Case{"-2^0^0", "Too many games"}, Case{"-1^0^0", "Unable to start"},
                        Case{"-7^0^0", "Unable to start"}}) {
    SCOPED_TRACE(c.reply);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          GameType g(o);
          ASSERT_NE(g.Push(), nullptr);
          ASSERT_TRUE(g.PressRanked());
          ASSERT_TRUE(o.AnswerVersion(kUpToDate));
          ASSERT_TRUE(o.Until([&] { return o.Sent("startGame.php").size() == 1; }, 10));
          ASSERT_TRUE(o.AnswerEnciphered(c.reply));
          // The message and the buttons are checked only after this wait, because the buttons are
          // re-enabled by an update that finds the match idle, not by the reply itself.
          ASSERT_TRUE(g.UntilIdle());
          EXPECT_EQ(o.PopUpMessage(), c.message);
          ASSERT_NE(o.PopUp(), nullptr);
          ASSERT_NE(o.PopUp()->GetButton(0), nullptr);
          EXPECT_STREQ(o.PopUp()->GetButton(0)->GetText().c_str(), "OK");
          EXPECT_EQ(o.PopUp()->GetButton(1), nullptr) << "one button";
          EXPECT_TRUE(g.RankedEnabled());
          EXPECT_TRUE(g.FriendlyEnabled());
          EXPECT_TRUE(g.Current()->IsBackButtonEnabled());
          EXPECT_EQ(o.Shown(), Screen::kName) << "the screen stays";
        },
        Options());
  }
}

TEST(AsyncGameTypeScreen, ARankedStartDoesNothingWhileTheGameIsEnteredPlayedOrLeft) {
  struct Case {
    uint32_t state, request;
  };
  // Each row sets one of the two flow fields and leaves the other at zero, so either field alone
  // has to be enough to hold the start back.
  for (const Case c : {Case{4, 0}, Case{5, 0}, Case{7, 0}, Case{0, 2}, Case{0, 5}}) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << ", request " << c.request);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          GameType g(o);
          ASSERT_NE(g.Push(), nullptr);
          asyncStyleName.AssignText("FEText.Pro");
          // Written after the push, so the screen opens in an idle flow and only the start under
          // test meets the changed values.
          g_Flow.state = c.state;
          g_Flow.request = c.request;
          g.Current()->StartRankedMatch();
          o.ui.Frames(3);
          EXPECT_FALSE(o.match.IsRequestPending());
          EXPECT_STREQ(asyncStyleName.c_str(), "FEText.Pro");
          // Clearing the flow and starting again shows that the earlier call was blocked by these
          // fields and not by something else in the setup. It also leaves the global idle for the
          // tests that follow.
          g_Flow.state = g_Flow.request = 0;
          g.Current()->StartRankedMatch();
          EXPECT_TRUE(o.match.IsRequestPending()) << "and once the flow is idle it starts";
        },
        Options());
  }
}

TEST(AsyncGameTypeScreen, LeavingWhileTheQueryRunsDropsItsAnswerAndCancelsTheMatch) {
  for (const char* version : {kUpToDate, kNewer}) {
    SCOPED_TRACE(version);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          // Only an unreachable transport lets the player leave while the link is busy.
          ScriptedReach reach(TransportReach::kUnreachable);
          GameType g(o);
          ASSERT_NE(g.Push(), nullptr);
          ASSERT_TRUE(g.PressRanked());
          ASSERT_TRUE(g.Current()->IsVersionQueryPending());
          // Taken before leaving, so that a prompt raised either by going back or by the late
          // answer would show up as a difference.
          const uint32_t popUps = o.w.frontEnd->GetPopUpCounter();
          o.Back();
          ASSERT_EQ(o.Shown(), "TestScreenA");
          o.AnswerVersion(version);
          o.ui.Frames(5);
          // The newer version would normally prompt and the up-to-date one would start a match.
          // Running both shows that neither branch is taken once the screen is gone.
          EXPECT_EQ(o.w.frontEnd->GetPopUpCounter(), popUps);
          EXPECT_FALSE(o.match.IsRequestPending());
          EXPECT_TRUE(o.Sent("startGame.php").empty());
        },
        Options());
  }

  // A ranked request still waiting to be sent is cancelled with the screen.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ScriptedReach reach(TransportReach::kUnreachable);
        GameType g(o);
        ASSERT_NE(g.Push(), nullptr);
        ASSERT_TRUE(g.PressRanked());
        ASSERT_TRUE(o.AnswerVersion(kUpToDate));
        ASSERT_TRUE(o.Until([&] { return o.Sent("startGame.php").size() == 1; }, 10));
        // The match is pending here, so Back is usable only because the transport is scripted as
        // unreachable. Without that guard the test could not leave the screen at this point.
        ASSERT_TRUE(g.Current()->IsBackButtonEnabled());
        o.Back();
        ASSERT_EQ(o.Shown(), "TestScreenA");
        EXPECT_FALSE(o.match.IsRequestPending());
      },
      Options());
}

// ---- Friendly and the keys ---------------------------------------------------------------------

TEST(AsyncGameTypeScreen, FriendlyPushesTheFindOpponentScreenAndBackSelectsRankedAgain) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        GameType g(o);
        ASSERT_NE(g.Push(), nullptr);
        o.Key(kKeyDown);
        ASSERT_EQ(g.Focus(), Screen::kFriendlyName);
        o.Key(kKeySelect);
        // The stack holds the name under which the real screen is pushed, while the next check
        // sees the class that was created for it. Together they prove the push without running the
        // real find-opponent screen.
        EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", Screen::kName, Q7_AsyncFindOpponentScreen::kName}));
        EXPECT_EQ(o.Shown(), "FindOpponentStandIn");
        EXPECT_TRUE(o.Sent().empty());

        o.Current()->ReturnToPreviousScreen();
        o.ui.Frames(3);
        // The earlier window is not kept under the pushed one, so the focus on Friendly is lost
        // with it and the new window starts on Ranked again.
        ASSERT_NE(g.Current(), nullptr) << "re-created";
        EXPECT_EQ(g.Focus(), Screen::kRankedName);
      },
      Options());
}

TEST(AsyncGameTypeScreen, EachKeyReachesTheFirstListedNeighbourThatTakesTheFocus) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        GameType g(o);
        ASSERT_NE(g.Push(), nullptr);
        const std::string ranked = Screen::kRankedName, friendly = Screen::kFriendlyName;
        const std::string notification = "NotificationButton", back = "BackButton";
        struct Step {
          uint32_t key;
          std::string focus;
        };
        // The steps form one walk starting at Ranked, each depending on where the last one ended.
        // Vertically the order is notification, Ranked, Friendly, Back; Left and Right have no
        // neighbour to go to from Ranked, and Up at the notification button stays there.
        const Step steps[] = {{kKeyDown, friendly}, {kKeyDown, back},         {kKeyUp, friendly},
                              {kKeyUp, ranked},     {kKeyUp, notification},    {kKeyDown, ranked},
                              {kKeyLeft, ranked},   {kKeyRight, ranked},       {kKeyUp, notification},
                              {kKeyUp, notification}};
        for (const Step& s : steps) {
          o.Key(s.key);
          EXPECT_EQ(g.Focus(), s.focus);
        }
        ControlNavigationMap& nav = g.Current()->GetNavigation();
        const structControlNavigation* entry = nav.GetEntry(nav.FindEntry("BackButton"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->shortcutButton, Screen::kBackPadButton);
      },
      Options());

  // Ranked and Friendly disabled (the link busy, the transport down): the moves skip them.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        // The unreachable transport is essential: with the link merely busy, Back and the
        // notification button would be disabled too and the keys would have nowhere to go.
        ScriptedReach reach(TransportReach::kUnreachable);
        GameType g(o);
        ASSERT_NE(g.Push(), nullptr);
        ASSERT_GE(o.server->RequestUserAvatar(kBob, {}), 0);
        o.ui.Frames(2);
        ASSERT_FALSE(g.RankedEnabled());
        o.Key(kKeyUp);
        EXPECT_EQ(g.Focus(), "NotificationButton");
        o.Key(kKeyDown);
        // From the notification button, Down passes over both disabled buttons in one press and
        // lands on Back; the Up that follows makes the same jump the other way.
        EXPECT_EQ(g.Focus(), "BackButton");
        o.Key(kKeyUp);
        EXPECT_EQ(g.Focus(), "NotificationButton");
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
