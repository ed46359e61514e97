// The friends list panel over the asynchronous games screen, with the friends service's two
// lists answered by the scripted web service: the records it refuses, its layout, the cells of
// five friends in the service's order with the slider reaching the two out of view, no friends,
// a failed refresh, two showings before the reply, the title shown as its text, a refresh after
// the games screen has left the service cancelled, and a reply after the panel has gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Support/FriendListPanelKit.h"
#include "Support/FrontEndFixture.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedGamesList.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_Duzuz3FriendListPanel.h"
#include "VunksVUD/Screens/Online/Q7_InviteFriendsPanel.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/Zelmo.h"

namespace OnlineScreensTest {
namespace {

using Panel = Q7_Duzuz3FriendListPanel;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using VunksTest::FriendListPanelKit;

constexpr const char* kTitle = "Choose from your Vunks friends";
constexpr const char* kWait = "Please wait";

// Both keys come from the panel class and get plain English texts. The tests compare windows with
// these texts, so a key that was never looked up would be shown raw and fail them.
OnlineOptions Options() {
  OnlineOptions options;
  options.texts = {{Panel::kTitleKey, kTitle}, {Panel::kWaitKey, kWait}};
  return options;
}

// The number is padded to seven digits after the letter f, so Friend("Bob", 2) gets the GUID
// f0000002-1111-4222-8333-444455556666: 36 characters, which fit the 40 bytes with their
// terminator. It is also the first avatar byte, so n has to stay within 0 to 255 to survive the
// cast.
Player Friend(const char* name, int n) {
  char guid[40];
  std::snprintf(guid, sizeof guid, "f%07d-1111-4222-8333-444455556666", n);
  return {guid, name, {static_cast<uint8_t>(n), 0, 0}};
}

// Five friends as the web service lists them, not in order of name.
std::vector<Player> FiveFriends() {
  // Upper and lower case are mixed: a plain byte comparison would put Bob and Carol before adam,
  // whereas the order expected later is adam, Bob, Carol, dave, erin.
  return {Friend("erin", 1), Friend("Bob", 2), Friend("dave", 3), Friend("Carol", 4), Friend("adam", 5)};
}

// The panel's windows of that name.
std::vector<BaseWindow*> Children(BaseWindow* panel, const char* name) {
  // Only direct children are searched. A null panel gives an empty list, so a caller using at(0)
  // gets an exception and not a wrong window.
  std::vector<BaseWindow*> found;
  for (uint32_t i = 0; panel && i < panel->GetChildCount(); ++i)
    if (panel->GetChild(i)->GetName() == name) found.push_back(panel->GetChild(i));
  return found;
}

// A null panel or grid also gives an empty list. Tests that expect an empty grid therefore assert
// the panel first, or they would pass without one.
std::vector<std::string> CellNames(const Panel* panel) {
  std::vector<std::string> names;
  GridList* grid = panel ? panel->GetGrid() : nullptr;
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) names.emplace_back(grid->GetItem(i)->GetName().c_str());
  return names;
}

// The games screen opened signed in, its list of games answered empty, with the panel added.
struct FriendList {
  // The classes are put in place before anything is opened, so that what is created under these
  // ids afterwards is made from them. With onGamesScreen false the fixture's first screen stays
  // current and no games request is sent.
  explicit FriendList(OnlineScreens& online, bool onGamesScreen = true) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_Duzuz3FriendListPanel, Panel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_Contact_GridItem, Q7_Contact_GridItem::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_InviteFriendsPanel, Q7_InviteFriendsPanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, Q7_AsyncScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGameButton_GridItem, Q7_AsyncGameButton_GridItem::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamButton, Q7_TeamButton::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    o.SignIn();
    if (onGamesScreen) OpenGames();
  }
  // Returns void because the ASSERT macros leave the function with a plain return. Such a failure
  // ends this helper only; the constructor that called it still finishes.
  void OpenGames() {
    Q7_AsyncScreen::ScreenStackPush();
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "Q7_AsyncScreen");
    // The list of games, then whatever it leads to (the badge count), answered.
    for (int i = 0; i < 8; ++i) {
      // The next request gets up to five frames to appear. If none does, the screen has settled
      // and the loop ends; the outer limit of eight keeps a screen that goes on asking from
      // holding the test forever.
      for (int f = 0; f < 5 && o.Waiting() == 0; ++f) o.ui.Frames(1);
      if (o.Waiting() == 0) break;
      const std::vector<ScriptedOnline::Request> sent = o.Sent();
      // Requests are answered in the order they were sent, so the oldest open one lies Waiting()
      // places from the end: with 7 sent and 2 waiting it is sent[5].
      const ScriptedOnline::Request& oldest = sent[sent.size() - o.Waiting()];
      // No friends request may go out before the panel is shown. The tests count exactly one after
      // the first showing, and one answered here would upset that count.
      ASSERT_NE(oldest.endpoint, "friends.php");
      ASSERT_TRUE(oldest.endpoint == "getGames.php" ? o.AnswerEnciphered(VunksTest::CurrentGamesPayload({}))
                                                    : o.AnswerEnciphered("0^"));
    }
  }
  // The panel added to the current screen and slid in.
  Panel* Show(bool removeWhenHidden = false) {
    // The index is kept because ShowAgain and Hide address the same panel by it. With
    // removeWhenHidden true the panel is destroyed once hidden, and ShowAgain can no longer be
    // used.
    index = kit.Add(*o.Current(), removeWhenHidden);
    EXPECT_NE(index, kScreenIndex_None);
    return ShowAgain();
  }
  // Needs the index set by Show. Fifteen frames let the slide-in end, after which kShown must be
  // set. The pointer is returned even when that check fails, and may be null, so callers assert on
  // it.
  Panel* ShowAgain() {
    o.Current()->ShowPanel(index);
    o.ui.Frames(15);
    Panel* panel = Get();
    EXPECT_TRUE(panel && panel->HasPanelFlag(BasePanel::kShown));
    return panel;
  }
  // As many frames as for a showing, so that the slide-out is over before a test reads the cells
  // or shows the panel again.
  void Hide() {
    o.Current()->HidePanel(index);
    o.ui.Frames(15);
  }
  Panel* Get() const { return FriendListPanelKit::Find(o.Current()); }
  // The friends service's two lists answered.
  bool Reply(const std::vector<Player>& friendsList, const std::vector<Player>& blocked = {}) {
    // One refresh asks for two lists, friends first and blocked players second. The && leaves the
    // second alone when the first could not be answered. An empty vector is a proper reply: a list
    // with nobody in it.
    return o.AnswerEnciphered(UserListPayload(friendsList)) && o.AnswerEnciphered(UserListPayload(blocked));
  }
  // Every attempt of the refresh's friends list fails (it is tried again on the way) until the
  // service gives up.
  bool FailRefresh() {
    // Each pass fails at most one waiting request and then runs a frame, in which the next attempt
    // can go out. Sixty passes are the limit, so a service that never gave up would make this
    // return false and not hang.
    for (int i = 0; i < 60 && !o.friends.IsCancelled(); ++i) {
      if (o.Waiting() > 0) o.online.connector.AnswerOldest(ScriptedReply::Failure());
      o.ui.Frames(1);
    }
    o.ui.Frames(3);
    // Cancelled alone is not enough: with a request still open, the next showing's reply could go
    // to the wrong one.
    return o.friends.IsCancelled() && o.Waiting() == 0;
  }
  // Counts what was sent since the test began, answered or not, so a test looking for a new
  // request compares with an earlier count.
  size_t FriendsRequests() const { return o.Sent("friends.php", "get_all_friends").size(); }

  OnlineScreens& o;
  FriendListPanelKit kit;
  int32_t index = kScreenIndex_None;
};

TEST(FriendListPanel, IsRegisteredAndRefusesRecordsOfOtherPanelTypes) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        // Registration and set-up need no games list, so this test stays on the fixture's first
        // screen.
        FriendList f(o, false);
        ZelClass* cls = Zelmo::GetInstance()->FindClass(CLSID_Q7_Duzuz3FriendListPanel);
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->GetName(), "Q7_Duzuz3FriendListPanel");
        EXPECT_TRUE(cls->IsKindOf(BasePanel::StaticClass()));
        EXPECT_EQ(Panel::StaticClass()->GetCategory(), 9u);

        BaseScreen* screen = o.Current();
        PanelStruct_InviteFriend other;  // panel type 13
        // Name and sides are filled in, which leaves the record's type as the one thing to refuse
        // it for.
        other.name = FriendListPanelKit::kPanelName;
        other.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "TOP");
        EXPECT_EQ(screen->AddPanelToScreen<Panel>(other), kScreenIndex_None);
        EXPECT_EQ(Panel::Create(nullptr), nullptr);

        ZelIUnknown* made = ZelCreateInstance(CLSID_Q7_Duzuz3FriendListPanel);
        ASSERT_NE(made, nullptr);
        // The panel is made by hand so that Setup's own result can be read; through the screen a
        // refusal shows only as kScreenIndex_None. The ZelPtr keeps the panel for the three Setup
        // calls below.
        ZelPtr<Panel> panel(static_cast<Panel*>(static_cast<IXSerializable*>(made)));
        other.parent = screen->GetPanelParentWindow();
        EXPECT_EQ(panel->Setup(other), static_cast<ZelResult>(0x80000008u));
        PanelStruct_Custom nameless;  // the base set-up refuses it
        nameless.parent = screen->GetPanelParentWindow();
        nameless.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "TOP");
        EXPECT_EQ(panel->Setup(nameless), static_cast<ZelResult>(0x80000008u));
        // Only the name changes between the refused call and this one, so the name was the reason
        // for the refusal. It also shows that a refused Setup leaves the panel fit for another
        // try.
        nameless.name = "named";
        EXPECT_EQ(panel->Setup(nameless), ZEL_OK);
      },
      Options());
}

TEST(FriendListPanel, LaysOutTitleGridSliderAndCloseButtonOnThePanel) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        FriendList f(o);
        Panel* panel = f.Show();
        ASSERT_NE(panel, nullptr);
        // Edges are looked up by name, so the expectations follow the fixture's screen size.
        // Positions grow upwards: TOP minus BOTTOM is a positive height.
        const auto at = [](const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge); };
        const float H = at("TOP") - at("BOTTOM"), W = at("RIGHT") - at("LEFT");
        const float top = at(FriendListPanelKit::kTop), bottom = at(FriendListPanelKit::kBottom);
        const float left = at(FriendListPanelKit::kLeft), right = at(FriendListPanelKit::kRight);
        const float P = top - bottom;
        // H is the screen's height and P the panel's. Because they differ, the lines below can
        // tell which one a control is sized by: with H 100 the close button is 6.4 high (0.08 of
        // 80) and the title 8 (0.08 of 100).
        ASSERT_NEAR(P, 0.8f * H, 0.01);

        const WindowInfo close = UiWorld::Info(Children(panel, Panel::kCloseName).at(0));
        EXPECT_NEAR(close.top, top, 0.01);
        EXPECT_NEAR(close.left, left, 0.01);
        // Height and width both come from the panel's height, which makes the button square.
        EXPECT_NEAR(close.top - close.bottom, 0.08f * P, 0.01);
        EXPECT_NEAR(close.right - close.left, 0.08f * P, 0.01);

        const WindowInfo title = UiWorld::Info(Children(panel, Panel::kTitleName).at(0));
        // With H 100 the title starts 1 below the panel's top and ends 9 below it, and that is
        // where the grid and the slider have to begin.
        EXPECT_NEAR(title.top, top - 0.01f * H, 0.01);
        EXPECT_NEAR(title.top - title.bottom, 0.08f * H, 0.01);
        EXPECT_NEAR(title.left, left, 0.01);
        EXPECT_NEAR(title.right, right, 0.01);

        // With nothing to scroll the slider folds its strip away and the grid reaches the right.
        GridList* grid = panel->GetGrid();
        ASSERT_NE(grid, nullptr);
        // Read before the reply, while the grid is empty. Five friends on three rows then have to
        // move this same edge to the left.
        EXPECT_NEAR(UiWorld::Info(grid).right, right, 0.01);
        ASSERT_TRUE(f.Reply(FiveFriends()));
        o.ui.Frames(30);
        // The strip is a twentieth of the screen's width times the horizontal aspect. The grid's
        // right edge and the slider's left edge must both lie at right minus strip, with no gap
        // and no overlap.
        const float strip = 0.05f * W * ScreenEdgeManager::GetInstance()->GetHorizontalAspect();
        const WindowInfo g = UiWorld::Info(grid);
        EXPECT_NEAR(g.top, title.bottom, 0.01);
        EXPECT_NEAR(g.bottom, bottom, 0.01);
        EXPECT_NEAR(g.left, left, 0.01);
        EXPECT_NEAR(g.right, right - strip, 0.01);
        EXPECT_FLOAT_EQ(grid->GetColumns(), 1.0f);
        EXPECT_FLOAT_EQ(grid->GetRows(), 3.0f);
        EXPECT_TRUE(grid->IsVertical());

        auto* slider = BaseSliderControl::Cast(Children(panel, Panel::kSliderName).at(0));
        ASSERT_NE(slider, nullptr);
        const WindowInfo s = UiWorld::Info(slider);
        EXPECT_NEAR(s.left, right - strip, 0.01);
        EXPECT_NEAR(s.right, right, 0.01);
        EXPECT_NEAR(s.top, title.bottom, 0.01);
        // The link is checked from both ends, since one end alone would not show that the other
        // knows its partner.
        EXPECT_TRUE(grid->IsConnectedTo(slider));
        EXPECT_TRUE(slider->IsConnectedTo(grid));
      },
      Options());
}

TEST(FriendListPanel, TheTitleShowsItsTextAndTheWaitTextLastsUntilTheListIsIn) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        FriendList f(o);
        Panel* panel = f.Show();
        ASSERT_NE(panel, nullptr);
        // The title is the text of its key as it stands.
        auto* title = Q7_StaticText::Cast(Children(panel, Panel::kTitleName).at(0));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(std::string(title->GetText().c_str()), kTitle);
        const std::vector<BaseWindow*> waits = Children(panel, Panel::kWaitName);
        // Exactly one wait text, and it is the one the panel points at. The later checks rely on
        // this: the window and the pointer have to go together.
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(waits[0], panel->GetPleaseWait());
        EXPECT_EQ(std::string(Q7_StaticText::Cast(waits[0])->GetText().c_str()), kWait);
        const WindowInfo wait = UiWorld::Info(waits[0]);
        EXPECT_NEAR(wait.top, ScreenEdgeManager::FindEdgePosition(FriendListPanelKit::kTop), 0.01);
        EXPECT_NEAR(wait.bottom, ScreenEdgeManager::FindEdgePosition(FriendListPanelKit::kBottom), 0.01);
        // One showing starts one refresh; the single Reply below would not cover a second.
        EXPECT_EQ(f.FriendsRequests(), 1u);

        // No friends: the text goes and the grid stays empty.
        ASSERT_TRUE(f.Reply({}));
        // An empty list ends the wait like any other. If the text went only with the first cell, a
        // player without friends would wait forever.
        EXPECT_TRUE(Children(panel, Panel::kWaitName).empty());
        EXPECT_EQ(panel->GetPleaseWait(), nullptr);
        EXPECT_EQ(panel->GetGrid()->GetItemCount(), 0u);
      },
      [] {
        // The title's text is also a key: looking it up again would show that key's text.
        OnlineOptions options = Options();
        options.texts.emplace_back(kTitle, "looked up twice");
        return options;
      }());
}

TEST(FriendListPanel, FiveFriendsFillTheGridInTheServicesOrderAndTheSliderReachesTheLastTwo) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        FriendList f(o);
        Panel* panel = f.Show();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(f.Reply(FiveFriends()));
        o.ui.Frames(5);
        // Cells are named by their place in the grid and not by friend, so these names say nothing
        // about the order. The contact names collected below do.
        EXPECT_EQ(CellNames(panel), (std::vector<std::string>{"contact0", "contact1", "contact2", "contact3", "contact4"}));
        GridList* grid = panel->GetGrid();
        std::vector<std::string> shown;
        for (uint32_t i = 0; i < grid->GetItemCount(); ++i) {
          auto* cell = Q7_Contact_GridItem::Cast(grid->GetItem(i));
          ASSERT_NE(cell, nullptr);
          shown.emplace_back(cell->GetContactName().c_str());
          // Cell i must carry the avatar and the GUID of friend i in the service's own list, not
          // just the right name.
          EXPECT_EQ(cell->GetAvatar(0), o.friends.GetFriend(i)->avatar[0]);
          EXPECT_EQ(std::string(cell->GetContactGuid().c_str()), o.friends.GetFriend(i)->guid);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"adam", "Bob", "Carol", "dave", "erin"}));
        EXPECT_TRUE(Children(panel, Panel::kWaitName).empty());

        // Three cells in view; the slider moves the list to the last two.
        EXPECT_FLOAT_EQ(grid->GetVisibleLineCount(), 3.0f);
        EXPECT_EQ(grid->GetLineCount(), 5u);
        EXPECT_FLOAT_EQ(grid->GetScrollTarget(), 0.0f);
        auto* slider = BaseSliderControl::Cast(Children(panel, Panel::kSliderName).at(0));
        ASSERT_NE(slider, nullptr);
        EXPECT_GT(slider->GetRange(), 0.0f);
        // Scrolling by the whole range from the start reaches the end in whatever unit the slider
        // counts.
        slider->ScrollBy(slider->GetRange());
        o.ui.Frames(30);
        EXPECT_NEAR(grid->GetScrollTarget(), 2.0f, 0.01);
        // The target is where the list is heading, the offset where it stands. The offset may
        // still lag slightly after thirty frames, which its wider tolerance allows for.
        EXPECT_NEAR(grid->GetScrollOffset(), 2.0f, 0.05);
      },
      Options());
}

TEST(FriendListPanel, ShowingAgainEmptiesTheGridAndTwoShowingsBeforeTheReplyMakeOneSetOfCells) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        FriendList f(o);
        Panel* panel = f.Show();
        ASSERT_NE(panel, nullptr);
        // Hidden before any reply, so the first refresh is still in flight when the panel is shown
        // again.
        f.Hide();
        ASSERT_EQ(f.ShowAgain(), panel);
        EXPECT_EQ(Children(panel, Panel::kWaitName).size(), 1u) << "one please-wait text";
        EXPECT_EQ(f.FriendsRequests(), 1u) << "the first showing's refresh goes on";
        ASSERT_TRUE(f.Reply(FiveFriends()));
        o.ui.Frames(5);
        EXPECT_EQ(o.Waiting(), 0u);
        // One pair of answers serves both showings. If each showing had its own callback filling
        // the grid, there would be ten cells here.
        EXPECT_EQ(CellNames(panel).size(), 5u);
        EXPECT_TRUE(Children(panel, Panel::kWaitName).empty());

        // Hiding keeps the cells; the next showing empties the grid until its list is in.
        f.Hide();
        EXPECT_EQ(CellNames(panel).size(), 5u);
        ASSERT_EQ(f.ShowAgain(), panel);
        EXPECT_TRUE(CellNames(panel).empty());
        ASSERT_TRUE(f.Reply({Friend("zed", 9)}));
        // Cells left from the longer list would show up as contact1 and onwards.
        EXPECT_EQ(CellNames(panel), std::vector<std::string>{"contact0"});
      },
      Options());
}

TEST(FriendListPanel, AFailedRefreshKeepsTheWaitTextAndTheNextShowingTriesAgain) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        FriendList f(o);
        Panel* panel = f.Show();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(f.FailRefresh());
        // Taken after the service gave up, so the check below does not depend on how many requests
        // the failed refresh needed. The next showing must add exactly one.
        const size_t failed = f.FriendsRequests();
        EXPECT_EQ(Children(panel, Panel::kWaitName).size(), 1u);
        EXPECT_TRUE(CellNames(panel).empty());
        f.Hide();
        ASSERT_EQ(f.ShowAgain(), panel);
        // The text of the failed showing is still there, and the new showing must not lay a second
        // one over it.
        EXPECT_EQ(Children(panel, Panel::kWaitName).size(), 1u);
        ASSERT_EQ(f.FriendsRequests(), failed + 1);
        ASSERT_TRUE(f.Reply(FiveFriends()));
        EXPECT_EQ(CellNames(panel).size(), 5u);
      },
      Options());
}

TEST(FriendListPanel, RefreshesAfterTheGamesScreenWasOpenedAndLeft) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        FriendList f(o);
        o.Back(5);
        ASSERT_EQ(o.Shown(), "TestScreenA");
        // The point of the test rests on this state: without a cancelled service the refresh below
        // would not show that a showing can start it again.
        ASSERT_TRUE(o.friends.IsCancelled()) << "the games screen cancels the service as it goes";
        // Show adds the panel to whatever screen is current, which is TestScreenA now.
        Panel* panel = f.Show();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(f.FriendsRequests(), 1u);
        ASSERT_TRUE(f.Reply(FiveFriends()));
        EXPECT_EQ(CellNames(panel).size(), 5u);
        EXPECT_TRUE(Children(panel, Panel::kWaitName).empty());
      },
      Options());
}

TEST(FriendListPanel, TheCloseButtonHidesItAndAReplyAfterThePanelHasGoneReachesNothing) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        FriendList f(o);
        CallbackPool* pool = CallbackPool::GetInstance();
        ASSERT_NE(pool, nullptr);
        o.ui.Frames(2);
        // The yardstick for the last check, taken with the games screen settled and the panel not
        // yet made, so that a difference at the end can be put down to the panel.
        const uint32_t freeBefore = pool->GetFreeCount();
        Panel* panel = f.Show(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(f.FriendsRequests(), 1u);
        // The friends request is still unanswered here, so the panel goes while the refresh it
        // started is under way.
        ASSERT_TRUE(o.Click(Panel::kCloseName));
        o.ui.Frames(15);
        EXPECT_EQ(f.Get(), nullptr);
        EXPECT_EQ(Panel::StaticClass()->GetInstanceCount(), 0u) << "the panel is destroyed";
        // The refresh goes on; the panel's callback is not held nor called (the sanitizer build
        // sees any call).
        ASSERT_TRUE(f.Reply(FiveFriends()));
        o.ui.Frames(5);
        // The service takes the list in all the same; only the panel's part has ended.
        EXPECT_EQ(o.friends.GetFriendCount(), 5);
        EXPECT_EQ(pool->GetFreeCount(), freeBefore) << "no callback of the panel is left";
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
