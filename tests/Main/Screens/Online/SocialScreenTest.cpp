// The social hub over the real friends service and online services on the scripted connection:
// which options each answer enables and where the focus goes, the previous-games request that
// fails or is dropped, a failed refresh shown and left, leaving during the refresh, coming back
// from an option, and the callbacks and edges the screen leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Screens/Online/SocialScreensKit.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using namespace SocialKit;
using Screen = Q7_SocialScreen;

// Plays whole visits to the hub: a Kit signs in, Open pushes the screen, and the test then answers
// the requests the screen has sent. The answers follow the order in which the hub asks, which is
// friends, blocked players, then previous games, because the last request goes out only after the
// first two are answered. Each test runs inside its own WithOnlineScreens call, and the table
// tests make a new call for each row. Current gives null when another screen is on top, so the
// pointer is asserted before it is used.
Screen* Current(OnlineScreens& o) { return dynamic_cast<Screen*>(o.Current()); }

// Takes a built Kit because its constructor registers the screen classes and signs in, which has
// to happen before the push.
Screen* Open(Kit& k) {
  Screen::ScreenStackPush();
  k.o.ui.Frames(3);
  return Current(k.o);
}

// One row of the table below. Rows are filled by position, so a field added or moved here shifts
// the values of each row. With gamesFail set, the games list is not sent.
struct OptionsCase {
  const char* what;
  std::vector<Player> friendsList, blocked;
  // The previous-games answer: the games, or a failed request.
  std::vector<FinishedGame> games;
  bool gamesFail = false;
  bool friends, recent, block;
  const char* focus;
  // The focus after one press of the down key.
  const char* afterDown;
};

TEST(SocialScreen, EachOptionIsOfferedOnlyWhenItHasSomethingToShow) {
  const std::vector<FinishedGame> one = {Game(1, kBob, "bob", kAlice)};
  const std::vector<OptionsCase> cases = {
      {"friends, nobody blocked, no games", {{kBob, "bob"}}, {}, {}, false, true, false, false, "Duzuz3_Friends",
       "BackButton"},
      {"friends and games, nobody blocked", {{kBob, "bob"}}, {}, one, false, true, true, false, "Duzuz3_Friends",
       "Recent_Players"},
      {"nothing at all", {}, {}, {}, false, false, false, false, "BackButton", "BackButton"},
      {"only blocked players", {}, {{kCarol, "carol"}}, {}, false, false, false, true, "Block_List", "BackButton"},
      {"only games", {}, {}, one, false, false, true, false, "Recent_Players", "BackButton"},
      {"the previous games failed", {{kBob, "bob"}}, {}, {}, true, true, false, false, "Duzuz3_Friends",
       "BackButton"},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens([&](OnlineScreens& o) {
      Kit k(o);
      Screen* s = Open(k);
      ASSERT_NE(s, nullptr);
      // Until the refresh has finished all three wait, disabled.
      for (BaseWindow* cell : {s->GetFriendsCell(), s->GetRecentCell(), s->GetBlockCell()}) {
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(Enabled(cell));
      }
      // The focus waits on the back button and moves to an option only when the answers enable
      // one.
      EXPECT_EQ(k.Focus(), "BackButton");
      ASSERT_TRUE(k.AnswerFriends(c.friendsList, c.blocked));
      ASSERT_EQ(o.Sent("getGames.php", "").size(), 1u) << "the previous games asked for after the friends";
      if (c.gamesFail) {
        // A failed request may be tried again, so attempts are failed until nothing is waiting.
        // The limit of ten keeps endless retries from hanging the test.
        for (int i = 0; i < 10 && o.Waiting() > 0; ++i) {
          o.online.connector.AnswerOldest(ScriptedReply::Failure());
          o.ui.Frames(2);
        }
      } else {
        ASSERT_TRUE(k.AnswerGames(c.games));
      }
      o.ui.Frames(3);
      EXPECT_EQ(Enabled(s->GetFriendsCell()), c.friends);
      EXPECT_EQ(Enabled(s->GetRecentCell()), c.recent);
      EXPECT_EQ(Enabled(s->GetBlockCell()), c.block);
      // When friends and recent players are both enabled, friends takes the focus and down leads
      // to Recent_Players. With only blocked players the focus starts on Block_List and down leads
      // to BackButton.
      EXPECT_EQ(k.Focus(), c.focus);
      o.Key(kKeyDown);
      EXPECT_EQ(k.Focus(), c.afterDown) << "disabled options are skipped";
      // A failed previous-games request stays silent, unlike a failed friends refresh: it costs
      // the recent players option and nothing else.
      EXPECT_EQ(o.PopUp(), nullptr);
      EXPECT_EQ(o.Shown(), "Q7_SocialScreen");
    });
  }
}

TEST(SocialScreen, APreviousGamesRequestDroppedFromTheFullQueueLeavesRecentPlayersDisabled) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k);
    ASSERT_NE(s, nullptr);
    // The two lists are answered one at a time instead of through AnswerFriends, because the queue
    // has to be filled between them.
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({{kBob, "bob"}})));
    ASSERT_TRUE(o.Until([&] { return o.Sent("friends.php", "get_all_blocked").size() == 1 && o.Waiting() == 1; }, 10));
    // The channel busy and its queue full when the friends are in.
    ASSERT_TRUE(o.server->RequestPreviousGames({}));
    // These calls matter only for the room they take in the queue.
    for (int i = 0; i < 8; ++i) o.server->SetBadgeCount(0);
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
    o.ui.Frames(5);
    EXPECT_TRUE(Enabled(s->GetFriendsCell()));
    EXPECT_FALSE(Enabled(s->GetRecentCell()));
    EXPECT_EQ(o.Shown(), "Q7_SocialScreen");
  });
}

TEST(SocialScreen, AFailedRefreshIsShownAndItsOkReturnsToTheHub) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    ASSERT_NE(Open(k), nullptr);
    // One failure need not end the refresh, so attempts are failed until the pop-up shows or sixty
    // frames have passed.
    ASSERT_TRUE(k.FailUntilPopUp());
    EXPECT_EQ(o.PopUpMessage(), FriendsActionWatch::kFailedMessageKey);
    EXPECT_EQ(o.Shown(), "Q7_SocialScreen") << "the pop-up is read first";
    k.PressPopUp(0);
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_TRUE(o.friends.IsCancelled()) << "nothing still running reaches the hub";
  });
}

TEST(SocialScreen, LeavingDuringTheRefreshReachesNobodyAndTheServiceStaysCancelled) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    ASSERT_NE(Open(k), nullptr);
    // The friends request is still unanswered here, so the refresh is cut off midway.
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_TRUE(o.friends.IsCancelled());
    // The answers arriving now change nothing and ask for nothing more.
    (void)k.AnswerFriends({{kBob, "bob"}});
    o.ui.Frames(3);
    // On an open hub the friends answers lead to this request, so its absence shows that the late
    // answers were not acted on.
    EXPECT_TRUE(o.Sent("getGames.php").empty());
    EXPECT_TRUE(o.friends.IsCancelled()) << "until the next screen resets it";
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

TEST(SocialScreen, ComingBackFromTheFriendsListRebuildsTheOptionsDisabledUntilTheNewRefresh) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k);
    ASSERT_NE(s, nullptr);
    // The first visit has a friend and nothing else, so the other two options enabled later can
    // come only from the second refresh.
    ASSERT_TRUE(k.AnswerFriends({{kBob, "bob"}}));
    ASSERT_TRUE(k.AnswerGames({}));
    ASSERT_TRUE(o.Click(Screen::kFriendsCell));
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), "Q7_FriendsList");
    o.Back();
    // The pointer is fetched again because the earlier one may not outlive the visit to the
    // friends list. Null would mean that Back landed elsewhere.
    s = Current(o);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(Enabled(s->GetFriendsCell()));
    EXPECT_FALSE(Enabled(s->GetRecentCell()));
    EXPECT_FALSE(Enabled(s->GetBlockCell()));
    // Requests are counted over the whole test: one from opening the hub and one from coming back.
    EXPECT_EQ(o.Sent("friends.php", "get_all_friends").size(), 2u) << "refreshed again";
    ASSERT_TRUE(k.AnswerFriends({{kBob, "bob"}}, {{kCarol, "carol"}}));
    ASSERT_TRUE(k.AnswerGames({Game(1, kBob, "bob", kAlice)}));
    EXPECT_TRUE(Enabled(s->GetFriendsCell()));
    EXPECT_TRUE(Enabled(s->GetRecentCell()));
    EXPECT_TRUE(Enabled(s->GetBlockCell()));
  });
}

TEST(SocialScreen, TheOptionsOpenTheirScreens) {
  struct Case {
    const char* cell;
    const char* shown;
    // Tells the two uses of Q7_FriendsList apart. It is not read for the recent players row, where
    // the cast below gives null.
    bool friendsMode;
  };
  for (const Case& c : {Case{Screen::kFriendsCell, "Q7_FriendsList", true},
                        Case{Screen::kBlockCell, "Q7_FriendsList", false},
                        Case{Screen::kRecentCell, "Q7_RecentPlayersScreen", false}}) {
    SCOPED_TRACE(c.cell);
    WithOnlineScreens([&](OnlineScreens& o) {
      Kit k(o);
      ASSERT_NE(Open(k), nullptr);
      // A friend, a blocked player and a game together enable all three cells, so the same answers
      // serve each row.
      ASSERT_TRUE(k.AnswerFriends({{kBob, "bob"}}, {{kCarol, "carol"}}));
      ASSERT_TRUE(k.AnswerGames({Game(1, kDave, "dave", kAlice)}));
      ASSERT_TRUE(o.Click(c.cell));
      o.ui.Frames(3);
      EXPECT_EQ(o.Shown(), c.shown);
      if (auto* list = dynamic_cast<Q7_FriendsList*>(o.Current())) {
        EXPECT_EQ(list->IsFriendsMode(), c.friendsMode);
      }
      EXPECT_EQ((std::vector<std::string>{"TestScreenA", "Q7_SocialScreen", c.shown}), o.Stack());
    });
  }
}

TEST(SocialScreen, OpeningAndLeavingTwentyTimesLeavesNoCallbackOrEdgeBehind) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    // A failed ASSERT returns from this lambda only, so the loop below goes on with the next
    // round.
    auto round = [&] {
      ASSERT_NE(Open(k), nullptr);
      ASSERT_TRUE(k.AnswerFriends({{kBob, "bob"}}));
      ASSERT_TRUE(k.AnswerGames({Game(1, kBob, "bob", kAlice)}));
      o.Back();
      ASSERT_EQ(o.Shown(), "TestScreenA");
    };
    // The first round is not measured, so anything set up on first use and then kept does not
    // count as a leak.
    round();
    const uint32_t pool = CallbackPool::GetInstance()->GetFreeCount();
    const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
    for (int i = 0; i < 20; ++i) round();
    // One callback lost per visit would leave the free count 20 lower, and one edge left per visit
    // would raise the edge count by 20.
    EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), pool);
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
