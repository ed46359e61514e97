// The leaderboards screen over the real online services on the scripted connection: the first
// page's request and the toggles' flags, the rows built from replies (ranks, colours, paging
// rows, names from outside), merging pages (the kept limit, the page positions asked for,
// repeated rows), failures, leaving before a reply, the signed-out screen, and the board panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Main/Screens/TeamEditor/TeamEditorFixture.h"
#include "Support/NullAudioMan.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsPanel.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_LeaderboardsScreen;
using Cell = Q7_LeaderboardGridItem;

// Positions count from 0, while the screen shows position + 1: position 4 appears as rank "5".
struct Row {
  int32_t position;
  std::string name;
  int32_t score;
};
// The web service's reply: "0|<rows in the board>", then "|position,name", a zero byte and the
// score for each row, then "^".
std::string BoardPayload(const std::vector<Row>& rows) {
  // One row {0, "P0", 10000} gives "0|1|0,P0", a zero byte and "10000^". No rows give "0|0^", the
  // reply used for the empty board.
  std::string text = "0|" + std::to_string(rows.size());
  for (const Row& r : rows) {
    text += "|" + std::to_string(r.position) + "," + r.name;
    // Appended as a single character, since adding the literal "\0" would add nothing: a C string
    // ends at its first zero byte.
    text.push_back('\0');
    text += std::to_string(r.score);
  }
  return text + "^";
}
// Rows at positions from first on, named "P<position>", scores falling.
std::vector<Row> Rows(int32_t first, int32_t count) {
  std::vector<Row> rows;
  // Rows(4, 2) gives P4 with 9996 and P5 with 9995, so a row's name still tells its position after
  // pages have been merged or cut.
  for (int32_t i = 0; i < count; ++i) rows.push_back({first + i, "P" + std::to_string(first + i), 10000 - first - i});
  return rows;
}
// A reply record as the parser leaves it.
LeaderboardReply Record(const std::vector<Row>& rows) {
  LeaderboardReply reply;
  reply.entryCount = static_cast<int32_t>(rows.size());
  // The copy stops at 28 entries while entryCount takes the full size, so callers must not pass
  // more than 28 rows.
  for (size_t i = 0; i < rows.size() && i < 28; ++i) {
    reply.entries[i].position = rows[i].position;
    std::snprintf(reply.entries[i].name, sizeof reply.entries[i].name, "%s", rows[i].name.c_str());
    reply.entries[i].score = rows[i].score;
  }
  return reply;
}

// Puts the leaderboard and sign-in classes in place, opens the screen and then plays the service's
// side with Reply or FailAll, while Names, Row and Ranks read the list back. It keeps a reference
// to the OnlineScreens it is given, so it must not outlive that object.
struct Boards {
  explicit Boards(OnlineScreens& online, bool signIn = true) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_LeaderboardsScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_LeaderboardsPanel, Q7_LeaderboardsPanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_LeaderboardGridItem, Cell::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountLoginScreen, Q7_AccountLoginScreen::StaticClass());
    if (signIn) o.SignIn("alice");
  }
  Screen* Open() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return Current();
  }
  // The cast gives null when another kind of screen is on top. Open passes that null on for the
  // test to check, and the list readers below turn it into an empty result.
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }
  std::vector<ScriptedOnline::Request> Requests() const { return o.Sent("leaderboards.php", "get"); }
  bool Reply(const std::vector<Row>& rows) { return o.AnswerEnciphered(BoardPayload(rows)); }
  // Every attempt of the waiting request fails, its retries too.
  void FailAll() {
    // A retry may be queued only some frames after a failure, so one empty moment does not prove
    // the end. The loop stops after three rounds in a row with nothing waiting, a new request
    // setting quiet back to 0, and gives up after 60 rounds.
    for (int i = 0, quiet = 0; i < 60 && quiet < 3; ++i) {
      quiet = o.Waiting() == 0 ? quiet + 1 : 0;
      while (o.online.connector.AnswerOldest(ScriptedReply::Failure())) {
      }
      o.ui.Frames(1);
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    GridList* list = Current() ? Current()->GetRowList() : nullptr;
    for (uint32_t i = 0; list && i < list->GetItemCount(); ++i) names.emplace_back(list->GetItem(i)->GetName().c_str());
    return names;
  }
  // The index counts list rows and not entries: with "TopItem" and "EmptyTopItem" in front, the
  // first entry is Row(2).
  Cell* Row(uint32_t i) const {
    GridList* list = Current() ? Current()->GetRowList() : nullptr;
    return list ? Cell::Cast(list->GetItem(i)) : nullptr;
  }
  // The shown texts of the entry rows (the paging rows left out).
  std::vector<std::string> Ranks() const {
    std::vector<std::string> ranks;
    GridList* list = Current() ? Current()->GetRowList() : nullptr;
    for (uint32_t i = 0; list && i < list->GetItemCount(); ++i) {
      Cell* cell = Cell::Cast(list->GetItem(i));
      const std::string name = list->GetItem(i)->GetName().c_str();
      // Only two names are tested here; "EmptyTopItem" and "EmptyBottomItem" drop out because they
      // give no cell.
      if (cell && name != "TopItem" && name != "BottomItem") ranks.emplace_back(cell->GetRankPart()->GetText().c_str());
    }
    return ranks;
  }
  OnlineScreens& o;
};

TEST(LeaderboardsScreen, TheFirstPageAndEachToggleAskWithTheirFlagsAndTheTogglesWaitForTheReply) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o);
    Screen* s = b.Open();
    ASSERT_NE(s, nullptr);
    // 24 is 8 | 16: 8 goes with the filter "alltime" and 16 with the view "top", as the table
    // below shows.
    EXPECT_EQ(s->GetRequestFlags(), 24u);
    ASSERT_EQ(b.Requests().size(), 1u);
    const ScriptedOnline::Request first = b.Requests()[0];
    EXPECT_EQ(first.Param("id"), "0");
    EXPECT_EQ(first.Param("filter"), "alltime");
    EXPECT_EQ(first.Param("view"), "top");
    EXPECT_FALSE(first.Has("start")) << "a first page carries no position";
    ASSERT_TRUE(b.Reply(Rows(0, 3)));
    EXPECT_FALSE(s->AreTogglesDisabled());

    struct Press {
      void (Screen::*toggle)();
      uint32_t flags;
      const char* param;
      const char* value;
    };
    // The presses run on one screen, each starting from the flags of the one before: 24, then 17,
    // 18, 20, 24, 17, 33, 17 and 81. The filter holds one bit of 1, 2, 4 and 8 at a time and wraps
    // from 8 to 1; the view swaps 16 and 32; friends adds 64 and leaves the rest alone.
    const Press presses[] = {
        {&Screen::OnToggleFilter, 1 | 16, "filter", "daily"},   {&Screen::OnToggleFilter, 2 | 16, "filter", "weekly"},
        {&Screen::OnToggleFilter, 4 | 16, "filter", "monthly"}, {&Screen::OnToggleFilter, 8 | 16, "filter", "alltime"},
        {&Screen::OnToggleFilter, 1 | 16, "filter", "daily"},   {&Screen::OnToggleView, 1 | 32, "view", "relative"},
        {&Screen::OnToggleView, 1 | 16, "view", "top"},         {&Screen::OnToggleFriends, 1 | 16 | 64, "friends", ""},
    };
    for (const Press& p : presses) {
      SCOPED_TRACE(std::string(p.param) + "=" + p.value);
      (s->*p.toggle)();
      // The toggles must lock at the press itself, before another frame runs; otherwise a quick
      // second press could change the flags while the first reply is on its way.
      EXPECT_TRUE(s->AreTogglesDisabled());
      EXPECT_EQ(s->GetRequestFlags(), p.flags);
      o.ui.Frames(2);
      const ScriptedOnline::Request r = b.Requests().back();
      EXPECT_TRUE(r.Has(p.param));
      EXPECT_EQ(r.Param(p.param), p.value);
      ASSERT_TRUE(b.Reply(Rows(0, 2)));
      EXPECT_FALSE(s->AreTogglesDisabled());
    }
    Q7_IconTextButton* filter = Q7_IconTextButton::Cast(s->GetToggles()[0]);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetIconGraphicId(), 314) << "daily";
  });
}

TEST(LeaderboardsScreen, RepliesGiveRowsWithRanksColoursAndPagingRows) {
  struct Case {
    const char* label;
    std::vector<Row> rows;
    std::vector<std::string> ranks;
    std::vector<uint32_t> colours;  // of the entry rows; empty: not checked
    bool previous, next;
  };
  // The signed-in player is "alice", so the rows at indexes 4 and 6 get colour set 22, while
  // "Alice" at index 7 gets 11, the same as P9 at index 5.
  std::vector<Row> own = Rows(4, 8);
  own[4].name = "alice";
  own[6].name = "alice";
  own[7].name = "Alice";  // names compare exactly
  // A row whose position equals the one before it shows "-" instead of a number: positions 0, 1,
  // 1, 3, 3, 3, 6 show as 1, 2, -, 4, -, -, 7.
  std::vector<Row> ties = {{0, "a", 9}, {1, "b", 8}, {1, "c", 8}, {3, "d", 7}, {3, "e", 7}, {3, "f", 7}, {6, "g", 1}};
  std::vector<std::string> ranks28;
  for (int i = 1; i <= 28; ++i) ranks28.push_back(std::to_string(i));
  const std::vector<Case> cases = {
      {"28 rows from the top", Rows(0, 28), ranks28, {}, true, true},
      {"equal ranks show once", ties, {"1", "2", "-", "4", "-", "-", "7"}, {}, true, true},
      {"the player's rows", own, {"5", "6", "7", "8", "9", "10", "11", "12"}, {2, 2, 2, 2, 22, 11, 22, 11}, true, true},
      {"an empty first page", {}, {}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WithOnlineScreens([&](OnlineScreens& o) {
      Boards b(o);
      ASSERT_NE(b.Open(), nullptr);
      ASSERT_TRUE(b.Reply(c.rows));
      EXPECT_EQ(b.Ranks(), c.ranks);
      const std::vector<std::string> names = b.Names();
      const bool previous = !names.empty() && names[0] == "TopItem";
      const bool next = !names.empty() && names.back() == "BottomItem";
      EXPECT_EQ(previous, c.previous);
      EXPECT_EQ(next, c.next);
      if (previous) {
        EXPECT_EQ(names[1], "EmptyTopItem");
        EXPECT_STREQ(b.Row(0)->GetNamePart()->GetText().c_str(), Screen::kPreviousText);
        EXPECT_STREQ(b.Row(0)->GetRankPart()->GetText().c_str(), "");
      }
      if (next) {
        EXPECT_EQ(names[names.size() - 2], "EmptyBottomItem");
      }
      const uint32_t offset = previous ? 2 : 0;
      for (size_t i = 0; i < c.colours.size(); ++i)
        EXPECT_EQ(b.Row(offset + static_cast<uint32_t>(i))->GetColourSet(), static_cast<int32_t>(c.colours[i])) << i;
      // Window names are the list's child count when each was made.
      for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(names[offset + i], std::to_string(i));
    });
  }
}

TEST(LeaderboardsScreen, MergingKeepsFewerThanAHundredAndSelectsTheNewEnd) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o);
    Screen* s = b.Open();
    ASSERT_NE(s, nullptr);
    // These are positions 100 to 127. With the two pages of 28 and the one of 6 that follow, 100
    // to 189 are kept: 90 rows, nothing dropped.
    ASSERT_TRUE(b.Reply(Rows(100, 28)));
    // 90 kept, a page below of 20: the first 20 go.
    s->MergeReply(Record(Rows(128, 28)), true);
    s->MergeReply(Record(Rows(156, 28)), true);
    s->MergeReply(Record(Rows(184, 6)), true);
    ASSERT_EQ(s->GetEntries().size(), 90u);
    // With true the page joins at the bottom. 90 + 20 would make 110, so as many rows as the page
    // brings leave from the other end: 100 to 119 go and 120 to 209 stay.
    s->MergeReply(Record(Rows(190, 20)), true);
    ASSERT_EQ(s->GetEntries().size(), 90u);
    EXPECT_EQ(s->GetEntries().front().position, 120);
    EXPECT_EQ(s->GetEntries().back().name, "P209");
    GridList* list = s->GetRowList();
    EXPECT_EQ(list->GetSelectedIndex(), list->GetItemCount() - 1);
    // 95 kept, a page above of 10: the last 10 go and the new ten stand at the top in order.
    s->MergeReply(Record(Rows(210, 5)), true);
    ASSERT_EQ(s->GetEntries().size(), 95u);
    // With false the page joins at the top and the cut is made at the bottom: 95 + 10 would be
    // 105, so 205 to 214 go and 110 to 204 stay.
    s->MergeReply(Record(Rows(110, 10)), false);
    ASSERT_EQ(s->GetEntries().size(), 95u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s->GetEntries()[i].name, "P" + std::to_string(110 + i));
    EXPECT_EQ(s->GetEntries().back().name, "P204");
    EXPECT_EQ(list->GetSelectedIndex(), 0u);
    EXPECT_EQ(s->GetEntries()[10].name, "P120") << "earlier pages keep their names";
  });
}

TEST(LeaderboardsScreen, PagesAskFromTheKeptPositionsAndARepeatedRowIsNotAddedTwice) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o);
    Screen* s = b.Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(b.Reply(Rows(40, 28)));
    o.ui.Frames(30);  // the list scrolls down to its last row
    ASSERT_TRUE(o.Click("BottomItem"));
    o.ui.Frames(2);
    EXPECT_TRUE(s->AreTogglesDisabled());
    ScriptedOnline::Request below = b.Requests().back();
    // The last kept position is 67, so the next page starts at 68.
    EXPECT_EQ(below.Param("start"), "68");
    EXPECT_EQ(below.Param("count"), "28");
    // A service that ignores the position repeats the first page: nothing is added twice.
    ASSERT_TRUE(b.Reply(Rows(40, 28)));
    EXPECT_EQ(s->GetEntries().size(), 28u);
    EXPECT_FALSE(s->AreTogglesDisabled());
    s->OnShowPrevious();
    o.ui.Frames(2);
    ScriptedOnline::Request above = b.Requests().back();
    // 40 - 28 = 12: the page above covers 12 to 39 and ends right before the first kept row.
    EXPECT_EQ(above.Param("start"), "12");
    EXPECT_EQ(above.Param("count"), "28");
    ASSERT_TRUE(b.Reply(Rows(12, 28)));
    EXPECT_EQ(s->GetEntries().size(), 56u);
    EXPECT_EQ(s->GetEntries().front().position, 12);
    s->OnShowPrevious();
    o.ui.Frames(2);
    above = b.Requests().back();
    // 12 - 28 would fall below 0, so the start stays at 0 and the count shrinks to 12; asking for
    // 28 from 0 would bring 12 to 27 a second time.
    EXPECT_EQ(above.Param("start"), "0");
    EXPECT_EQ(above.Param("count"), "12");
  });
}

TEST(LeaderboardsScreen, NamesFromTheServiceShowAsTheyStandWithinTheirBound) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o);
    ASSERT_NE(b.Open(), nullptr);
    const std::string longName(127, 'x');
    // The literal is split because a hex escape takes in all the hex digits that follow it, and
    // "c" and "d" are hex digits too.
    const std::string picture = "ab\xEE\x80\x85" "cd";  // U+E005 draws a picture
    ASSERT_TRUE(b.Reply({{0, longName, 3}, {1, "%COL(255,0,0)%red", 2}, {2, picture, 1}}));
    const std::vector<std::string> shown = {b.Row(2)->GetNamePart()->GetText().c_str(),
                                            b.Row(3)->GetNamePart()->GetText().c_str(),
                                            b.Row(4)->GetNamePart()->GetText().c_str()};
    EXPECT_EQ(shown[0], longName);
    // Each % is doubled, so the name shows the sign itself and is not read as a colour code. This
    // makes the text longer, here from 17 to 19 characters, which is why the bound below is
    // checked on the shown text.
    EXPECT_EQ(shown[1], "%%COL(255,0,0)%%red");
    EXPECT_EQ(shown[2], "abcd");
    for (const std::string& s : shown) EXPECT_LE(s.size(), 127u);
    EXPECT_EQ(b.Row(3)->GetColourSet(), 2) << "the row's colour, not the name's";
  });
}

TEST(LeaderboardsScreen, AFailedFirstPageShowsTheConnectionMessageAndAFailedPageBringsItsRowBack) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Boards b(o);
        Screen* s = b.Open();
        ASSERT_NE(s, nullptr);
        b.FailAll();
        EXPECT_TRUE(b.Names().empty());
        EXPECT_FALSE(s->AreTogglesDisabled());
        const FrontEndHarness::WindowInfo lost = o.Find("ConnectionLost");
        ASSERT_NE(lost.window, nullptr);
        EXPECT_TRUE(lost.window->IsShown());
        EXPECT_STREQ(Q7_StaticText::Cast(lost.window)->GetText().c_str(), "Lost");

        s->OnToggleView();
        ASSERT_TRUE(b.Reply(Rows(5, 4)));
        EXPECT_FALSE(lost.window->IsShown());
        s->OnShowNext();
        // The row goes away as soon as the page is asked for, so it cannot be pressed again while
        // the request is running.
        EXPECT_NE(b.Names().back(), "BottomItem");
        b.FailAll();
        EXPECT_EQ(b.Names().back(), "BottomItem") << "the failed page's row is back";
        EXPECT_EQ(s->GetEntries().size(), 4u);
      },
      OnlineOptions{{{"FEText.ConnectionLost.Message", "Lost"}}});
}

TEST(LeaderboardsScreen, ARefusedRequestGivesTheTogglesBackAndAReplyAfterLeavingRunsNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o);
    Screen* s = b.Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(b.Reply(Rows(0, 3)));
    // Eight operations wait behind one in flight: the ninth is refused at once.
    o.server->RequestLeaderboard(1, 24, nullptr);
    for (int i = 0; i < 8; ++i) o.server->RequestLeaderboard(1, 24, nullptr);
    const uint32_t refused = o.server->GetRefusedOperationCount();
    s->OnToggleFilter();
    EXPECT_EQ(o.server->GetRefusedOperationCount(), refused + 1);
    o.ui.Frames(3);
    EXPECT_FALSE(s->AreTogglesDisabled());
    EXPECT_EQ(s->GetEntries().size(), 3u) << "the rows stay";
    EXPECT_EQ(b.Names().back(), "BottomItem");
    // A request refused on this side is not a lost connection: no message window is made, unlike
    // after a failed first page.
    EXPECT_EQ(o.Find("ConnectionLost").window, nullptr);
    // This clears the waiting requests out of the queue; otherwise the next toggle would be
    // refused too, and no request would be open when the screen is left.
    b.FailAll();

    s->OnToggleView();
    o.ui.Frames(2);
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
    b.Reply(Rows(0, 28));
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

TEST(LeaderboardsScreen, SignedOutItAsksNothingAndItsTapLeadsThroughTheSignInScreen) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o, false);
    Screen* s = b.Open();
    ASSERT_NE(s, nullptr);
    o.ui.Frames(3);
    EXPECT_TRUE(b.Requests().empty());
    EXPECT_TRUE(s->AreTogglesDisabled());
    const FrontEndHarness::WindowInfo tap = o.Find("LoginTap");
    ASSERT_NE(tap.window, nullptr);
    auto* list = s->GetRowList();
    const float listTop = list->GetPosition().y + list->GetSize().y / 2;
    const float listBottom = list->GetPosition().y - list->GetSize().y / 2;
    auto* text = Q7_StaticText::Cast(tap.window);
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->GetPosition().y, (listTop + listBottom) / 2, 0.5f);
    // The text's height comes from the list's width and not from its height: a list 400 wide gives
    // 80.
    EXPECT_NEAR(text->GetSize().y, 0.2f * list->GetSize().x, 0.5f);
    s->OnLoginTap();
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "Q7_AccountLoginScreen");
    EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_LeaderboardsScreen", "Q7_LeaderboardsScreen",
                                                   "Q7_AccountLoginScreen"}));
  });
}

TEST(LeaderboardsScreen, BackFromTheScreenBelowTheGateLeavesBothLeaderboardsEntries) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o);
    // Pushing one entry by hand before Open gives two leaderboards entries in a row, the same
    // order that the tap leaves under the sign-in screen. A single Back must take both away, or
    // the player would land on the leaderboards again.
    o.w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("Q7_LeaderboardsScreen", CLSID_Q7_LeaderboardsScreen));
    ASSERT_NE(b.Open(), nullptr);
    ASSERT_TRUE(b.Reply(Rows(0, 2)));
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_EQ(o.Stack(), std::vector<std::string>{"TestScreenA"});
  });
}

TEST(LeaderboardsScreen, ThePanelListsTheBoardsAndChoosingOrClosingGivesTheTogglesBack) {
  WithOnlineScreens([](OnlineScreens& o) {
    Boards b(o);
    Screen* s = b.Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(b.Reply(Rows(0, 2)));
    s->OnToggleLeaderboard();
    o.ui.Frames(15);
    EXPECT_TRUE(s->AreTogglesDisabled());
    const FrontEndHarness::WindowInfo grid = o.Find("LeaderboardPanel");
    ASSERT_NE(grid.window, nullptr);
    GridList* list = nullptr;
    // "GridBox" is looked for among the panel's own children first, since a search over everything
    // could find a list of that name elsewhere; that search is only the fallback.
    for (uint32_t i = 0; i < grid.window->GetChildCount() && !list; ++i)
      if (grid.window->GetChild(i)->GetName() == "GridBox") list = GridList::Cast(grid.window->GetChild(i));
    if (!list) list = GridList::Cast(o.Find("GridBox").window);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> order;
    for (uint32_t i = 0; i < list->GetItemCount(); ++i) order.emplace_back(list->GetItem(i)->GetName().c_str());
    EXPECT_EQ(order, (std::vector<std::string>{"LboardItem8", "LboardItem0", "LboardItem1", "LboardItem2", "LboardItem3",
                                               "LboardItem4", "LboardItem5", "LboardItem6", "LboardItem7", "LboardItem9",
                                               "LboardItem10"}));
    // Index 3 holds board 2, because board 8 at the front moves boards 0 to 7 down by one.
    list->GetItem(3)->RunCallback();  // board 2
    o.ui.Frames(15);
    EXPECT_EQ(s->GetBoard(), 2);
    EXPECT_EQ(b.Requests().back().Param("id"), "2");
    auto* board = Q7_IconTextButton::Cast(s->GetToggles()[2]);
    EXPECT_EQ(board->GetIconGraphicId(), 238);
    ASSERT_TRUE(b.Reply(Rows(0, 2)));
    EXPECT_FALSE(s->AreTogglesDisabled());

    // Closing: the negative sound, no board touched, the toggles back. Many times over.
    TeamEditorTest::AudioApp audio;
    for (int i = 0; i < 200; ++i) {
      s->OnToggleLeaderboard();
      o.ui.Frames(2);
      // Looked up again in each round, since a pointer kept from the round before could belong to
      // a panel that is already gone.
      auto* panel = dynamic_cast<Q7_LeaderboardsPanel*>(o.Find("LeaderboardPanel").window);
      ASSERT_NE(panel, nullptr) << "opening " << i;
      const size_t sounds = audio.Audio().GetCreatedSounds().size();
      panel->OnClose();
      EXPECT_EQ(audio.Audio().GetCreatedSounds().size(), sounds + 1) << "the negative sound";
      o.ui.Frames(12);
      ASSERT_FALSE(s->AreTogglesDisabled());
    }
    EXPECT_EQ(s->GetBoard(), 2);
  });
}

TEST(LeaderboardRowCell, ItsPartsAreLaidOutFromItsSize) {
  // x is measured from the middle of the cell, whose sides lie at -200 and 200, so rank and score
  // mirror each other at -160 and 160. A rank 76 wide reaches from -198 to -122.
  const Cell::Layout plain = Cell::ComputeLayout(400, 40, false);
  EXPECT_NEAR(plain.name.width, 236, 0.01f);
  EXPECT_NEAR(plain.name.height, 36, 0.01f);
  EXPECT_NEAR(plain.rank.width, 76, 0.01f);
  EXPECT_NEAR(plain.rank.x, -160, 0.01f);
  EXPECT_NEAR(plain.score.x, 160, 0.01f);
  // With a flag, the rank shrinks to a square of 18 (-199 to -181), the flag takes -159 to -121
  // and the arrow at -172 stands between them. Together they fill about the space that the rank
  // alone has in the plain layout.
  const Cell::Layout flagged = Cell::ComputeLayout(400, 40, true);
  EXPECT_NEAR(flagged.flag.width, 38, 0.01f);
  EXPECT_NEAR(flagged.flag.x, -140, 0.01f);
  EXPECT_NEAR(flagged.rank.width, 18, 0.01f);
  EXPECT_NEAR(flagged.rank.height, 18, 0.01f);
  EXPECT_NEAR(flagged.rank.x, -190, 0.01f);
  EXPECT_NEAR(flagged.arrow.x, -172, 0.01f);
}

}  // namespace
}  // namespace OnlineScreensTest
