// The recent players screen and its cells over the real online services on the scripted
// connection: one cell per opponent name, the won flag, the saved selection, the three buttons
// by the friends lists, befriending (and the list asked for again), inviting, the screen leaving
// on a failed or empty list, a failed refresh shown; the cell's layout, date, result and avatar;
// and what twenty rounds leave behind.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Main/Screens/Online/SocialScreensKit.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using namespace SocialKit;
using Screen = Q7_RecentPlayersScreen;
using Cell = Q7_RecentPlayerGridItem;
using FrontEndHarness::UiWorld;

// Dereferences GetInstance() without a check, so call it only where the store exists; the tests
// here do so inside a WithOnlineScreens body.
SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
std::string Saved() { return Store().GetDataBuffer(Screen::kSelectionKey).c_str(); }
XString Text(const char* key) { return TextMan::GetInstance()->GetText(key); }
// Null when another kind of screen is on top, for example after this one has left by itself, so
// the tests assert the result before using it.
Screen* Current(OnlineScreens& o) { return dynamic_cast<Screen*>(o.Current()); }

// Three opponents: bob (won against), carol and dave.
std::vector<FinishedGame> Three() {
  // The fourth argument is the winner's guid: alice, the local player, beat bob, carol won her own
  // game, and dave's empty winner is a draw. The last one is the avatar id, and later tests look
  // for 3 (carol) and 4 (dave).
  return {Game(7, kBob, "bob", kAlice, 2), Game(6, kCarol, "carol", kCarol, 3), Game(5, kDave, "dave", "", 4)};
}

// The list held, the screen pushed over the social hub's place; the friends refresh answered
// when lists are given.
Screen* Open(Kit& k, const std::vector<FinishedGame>& games) {
  // The list has to be held before the push, because the screen goes back at once when it finds
  // none. A null result means either that the list was not held or that the screen is no longer on
  // top. The friends refresh stays unanswered here, so a test that needs the buttons calls
  // AnswerFriends itself.
  if (!k.HoldGames(games)) return nullptr;
  Screen::ScreenStackPush();
  k.o.ui.Frames(3);
  return Current(k.o);
}

struct Names {
  std::vector<std::string> cells, users;
};
Names CellNames(const Screen* s) {
  Names n;
  // The null test sits in the loop condition, so a missing screen gives two empty lists instead of
  // a crash.
  for (uint32_t i = 0; s && i < s->GetGrid()->GetItemCount(); ++i) {
    n.cells.emplace_back(s->GetCell(i)->GetName().c_str());
    n.users.emplace_back(s->GetCell(i)->GetUserName().c_str());
  }
  return n;
}

// The order is add friend, block, invite; every expected triple below reads that way.
std::vector<bool> Buttons(const Screen* s) {
  return {Enabled(s->GetAddFriendButton()), Enabled(s->GetBlockButton()), Enabled(s->GetInviteButton())};
}

TEST(RecentPlayers, OneCellPerOpponentNameTheFirstEntryWinningAndTheIndicesKept) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    // Entry 1 is bob again, and entry 3 another player who is also called bob.
    Screen* s = Open(k, {Game(1, kBob, "bob", kAlice), Game(2, kBob, "bob", kBob), Game(3, kCarol, "carol", kAlice),
                         Game(4, kDave, "bob", kAlice)});
    ASSERT_NE(s, nullptr);
    const Names n = CellNames(s);
    // A cell is named after its entry's index in the games list, not after its place in the grid.
    // Entries 1 and 3 are dropped because the name bob is taken, even though entry 3 has dave's
    // guid, so carol is the second cell but keeps the name contact2.
    EXPECT_EQ(n.cells, (std::vector<std::string>{"contact0", "contact2"}));
    EXPECT_EQ(n.users, (std::vector<std::string>{"bob", "carol"}));
    EXPECT_EQ(s->GetCell(0)->GetGuid(), kBob) << "the first entry's";
    // Entry 0 names alice as winner and entry 1 names bob, so a won result shows that the later
    // duplicate did not overwrite the first.
    EXPECT_EQ(s->GetCell(0)->GetResult(), Text(Cell::kWonKey));
  });
}

TEST(RecentPlayers, TheWonFlagComparesTheFirst36CharactersOfAServiceGuid) {
  const std::string alice = kAlice;
  struct Case {
    std::string winner;
    bool won;
  };
  const std::vector<Case> cases = {
      {alice, true},
      {alice + "X", true},  // a 37th byte of its own
      {std::string(kBob), false},
      {"", false},  // a draw
      {alice.substr(0, 35), false},
      {"zz23abcd-4567-89ab-cdef-0123456789ab", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner);
    char field[40] = {};
    // At most 37 bytes go into the zeroed 40, so the field always ends in a zero. The "X" case
    // keeps its extra byte after the 36 that are compared, while the 35-character case meets a
    // zero where the last character should be and does not match.
    std::memcpy(field, c.winner.data(), c.winner.size() < 37 ? c.winner.size() : 37);
    EXPECT_EQ(Screen::IsWon(field, kAlice), c.won);
  }
  // An empty id for the player and a null winner field both count as not won.
  EXPECT_FALSE(Screen::IsWon(kAlice, ""));
  EXPECT_FALSE(Screen::IsWon(nullptr, kAlice));
}

TEST(RecentPlayers, TheSavedSelectionIsRestoredAndTheFirstOpponentTakenWithout) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k, Three());
    ASSERT_NE(s, nullptr);
    // Nothing saved: the marker stood in memory, then the first was selected and saved.
    EXPECT_EQ(Saved(), "bob");
    EXPECT_EQ(s->GetSelectedName(), "bob");
    EXPECT_EQ(s->GetUserNameText()->GetText(), "bob");
    EXPECT_TRUE(s->GetAvatar()->IsShown());
    // The third chosen, then the screen made again.
    ASSERT_TRUE(o.Click("contact2"));
    // The click is handled over the following frames, so the saved name is read only after them.
    o.ui.Frames(3);
    EXPECT_EQ(Saved(), "dave");
    o.Back();
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    // Fetched again because the earlier pointer belongs to the screen that Back() left. The games
    // list is not held a second time: the one from Open still serves the new screen.
    s = Current(o);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSelectedName(), "dave");
    EXPECT_EQ(s->GetSelectedGuid(), kDave);
    // Dave is entry 2 of Three(), so cell 2 carries the selected flag and the avatar id is his 4.
    EXPECT_TRUE(s->GetCell(2)->HasFlag(BaseWindow::kFlagSelected, false));
    EXPECT_EQ(s->GetSelectedAvatar(0), 4);
  });
}

TEST(RecentPlayers, TheMarkerAloneInTheStoreMeansNoSelection) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    // Written before the screen opens, so that it reads the marker as if it were a saved name. The
    // marker must not be taken for an opponent: the first entry is selected and replaces it in the
    // store.
    Store().SetString(Screen::kSelectionKey, Screen::kNoSelection, false);
    Screen* s = Open(k, Three());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSelectedName(), "bob");
    EXPECT_EQ(Saved(), "bob");
  });
}

TEST(RecentPlayers, TheButtonsWaitForTheFriendsListsAndThenFollowThem) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k, Three());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Buttons(s), (std::vector<bool>{false, false, false})) << "before the refresh";
    ASSERT_TRUE(o.Click("contact1"));
    o.ui.Frames(3);
    EXPECT_EQ(Buttons(s), (std::vector<bool>{false, false, false})) << "a selection does not enable them early";
    // The first list holds the friends and the second the blocked players: bob goes in one, carol
    // in the other, and dave in neither.
    ASSERT_TRUE(k.AnswerFriends({{kBob, "bob"}}, {{kCarol, "carol"}}));
    EXPECT_TRUE(s->AreFriendsLoaded());
    struct Case {
      const char* cell;
      std::vector<bool> buttons;
    };
    // A friend cannot be added again, a blocked player can be neither blocked again nor invited,
    // and a player on neither list has all three buttons.
    for (const Case& c : {Case{"contact0", {false, true, true}}, Case{"contact1", {true, false, false}},
                          Case{"contact2", {true, true, true}}}) {
      SCOPED_TRACE(c.cell);
      ASSERT_TRUE(o.Click(c.cell));
      o.ui.Frames(3);
      EXPECT_EQ(Buttons(s), c.buttons);
    }
  });
}

TEST(RecentPlayers, BefriendingAsksForTheGamesAgainAndKeepsTheSelection) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k, Three());
    ASSERT_NE(s, nullptr);
    // Without this answer the buttons would stay disabled and the click on add friend below would
    // do nothing.
    ASSERT_TRUE(k.AnswerFriends({}));
    ASSERT_TRUE(o.Click("contact2"));
    o.ui.Frames(3);
    ASSERT_TRUE(o.Click(Screen::kAddFriendName));
    o.ui.Frames(3);
    EXPECT_EQ(Buttons(s), (std::vector<bool>{false, false, false})) << "while it runs";
    const std::vector<ScriptedOnline::Request> adds = o.Sent("friends.php", "add_friend");
    ASSERT_EQ(adds.size(), 1u);
    // Counted before the add is answered, so that the one extra request further down can only come
    // from what follows it.
    const size_t gamesBefore = o.Sent("getGames.php").size();
    // The replies go in the order the requests arise: the add itself, then the friends lists, then
    // the games.
    ASSERT_TRUE(o.AnswerEnciphered("0^"));
    ASSERT_TRUE(k.AnswerFriends({{kDave, "dave"}}));
    ASSERT_EQ(o.Sent("getGames.php").size(), gamesBefore + 1) << "the games asked for again";
    ASSERT_TRUE(k.AnswerGames(Three()));
    EXPECT_EQ(CellNames(s).users, (std::vector<std::string>{"bob", "carol", "dave"}));
    // Dave is not the default choice, so finding him still selected shows that the refreshed list
    // kept the selection and did not fall back to bob.
    EXPECT_EQ(s->GetSelectedName(), "dave");
    EXPECT_EQ(Buttons(s), (std::vector<bool>{false, true, true})) << "now a friend";
  });
}

TEST(RecentPlayers, InvitingOpensTheMatchSettingsWithTheShownOpponent) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    ASSERT_NE(Open(k, Three()), nullptr);
    ASSERT_TRUE(k.AnswerFriends({}));
    ASSERT_TRUE(o.Click("contact1"));
    o.ui.Frames(3);
    ASSERT_TRUE(o.Click(Screen::kInviteName));
    o.ui.Frames(3);
    auto* settings = dynamic_cast<Q7_AsyncMatchSettingsScreen*>(o.Current());
    ASSERT_NE(settings, nullptr);
    // Name, guid and avatar id must all come from entry 1, the clicked cell, and not from bob, who
    // was selected when the screen opened.
    EXPECT_EQ(settings->GetOpponentName(), "carol");
    EXPECT_EQ(settings->GetOpponentId(), kCarol);
    EXPECT_EQ(settings->GetOpponentAvatarId(), 3);
    EXPECT_EQ(o.Stack().back(), "Q7_AsyncMatchSettingsScreen");
    EXPECT_EQ(o.Stack()[o.Stack().size() - 2], "Q7_RecentPlayersScreen") << "it stays below";
  });
}

TEST(RecentPlayers, AnEntryWithoutAServiceGuidIsShownButCannotBeActedOn) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k, {Game(1, "not-a-guid", "eve", kAlice)});
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(k.AnswerFriends({}));
    EXPECT_EQ(CellNames(s).users, std::vector<std::string>{"eve"});
    EXPECT_EQ(Buttons(s), (std::vector<bool>{false, false, false}));
    // Called directly, since the disabled buttons would not pass a click on; the handlers
    // themselves have to refuse an entry whose guid is malformed.
    s->OnAddFriend();
    s->OnInvite();
    o.ui.Frames(3);
    EXPECT_TRUE(o.Sent("friends.php", "add_friend").empty());
    EXPECT_EQ(o.Shown(), "Q7_RecentPlayersScreen");
  });
}

TEST(RecentPlayers, AFailedOrEmptyListReturnsToThePreviousScreen) {
  for (bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "failed" : "empty");
    WithOnlineScreens([&](OnlineScreens& o) {
      Kit k(o);
      if (fail) {
        ASSERT_TRUE(o.server->RequestPreviousGames({}));
        // One failure may be followed by another request, so each waiting one is failed until none
        // is left. The limit of ten keeps the test from looping forever.
        for (int i = 0; i < 10 && o.Waiting() > 0; ++i) {
          o.online.connector.AnswerOldest(ScriptedReply::Failure());
          o.ui.Frames(2);
        }
      } else {
        ASSERT_TRUE(k.HoldGames({}));
      }
      Screen::ScreenStackPush();
      o.ui.Frames(5);
      // TestScreenA is the screen below, so the recent players screen has taken itself off the
      // stack.
      EXPECT_EQ(o.Shown(), "TestScreenA");
    });
  }
}

TEST(RecentPlayers, AFailedRefreshIsShownAndTheListsFetchedAgain) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k, Three());
    ASSERT_NE(s, nullptr);
    // Open left the friends refresh waiting, and that is the request made to fail here.
    ASSERT_TRUE(k.FailUntilPopUp());
    EXPECT_EQ(o.PopUpMessage(), FriendsActionWatch::kFailedMessageKey);
    k.PressPopUp(0);
    ASSERT_EQ(o.Shown(), "Q7_RecentPlayersScreen");
    ASSERT_TRUE(k.AnswerFriends({{kBob, "bob"}}));
    EXPECT_EQ(Buttons(s), (std::vector<bool>{false, true, true})) << "bob, now known to be a friend";
  });
}

TEST(RecentPlayers, AFailedAddIsShownAndTheButtonsFollowTheListsFetchedAgain) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k, Three());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(k.AnswerFriends({}));
    ASSERT_TRUE(o.Click(Screen::kAddFriendName));
    o.ui.Frames(3);
    ASSERT_EQ(o.Sent("friends.php", "add_friend").size(), 1u);
    ASSERT_TRUE(k.FailUntilPopUp());
    EXPECT_EQ(o.PopUpMessage(), FriendsActionWatch::kFailedMessageKey);
    k.PressPopUp(0);
    ASSERT_EQ(o.Shown(), "Q7_RecentPlayersScreen");
    ASSERT_TRUE(k.AnswerFriends({}));
    // The failed add must not leave the buttons disabled as they are while it runs; the fresh,
    // empty lists turn all three on.
    EXPECT_EQ(Buttons(s), (std::vector<bool>{true, true, true})) << "bob still no friend";
  });
}

// ---- The cell ------------------------------------------------------------------------------------

TEST(RecentPlayerCell, PlacesTheAvatarAndTheThreeLinesFromTheCellsSize) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    Screen* s = Open(k, Three());
    ASSERT_NE(s, nullptr);
    Cell* cell = s->GetCell(0);
    ASSERT_NE(cell, nullptr);
    struct Size {
      float w, h;
    };
    // The two sizes differ in proportion, so a measure taken from the wrong side shows up. The
    // avatar follows the height alone: 84 with a margin of 8 at height 100, 50.4 with 4.8 at
    // height 60.
    for (const Size z : {Size{400, 100}, Size{300, 60}}) {
      SCOPED_TRACE(z.w);
      cell->SetSize(z.w, z.h);
      o.ui.Frames(2);
      const FrontEndHarness::WindowInfo box = UiWorld::Info(cell);
      const FrontEndHarness::WindowInfo pic = UiWorld::Info(cell->GetAvatarIcon());
      const float cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
      EXPECT_NEAR(pic.right - pic.left, 0.84f * z.h, 0.01);
      EXPECT_NEAR(pic.top - pic.bottom, 0.84f * z.h, 0.01);
      EXPECT_NEAR(pic.left - box.left, 0.08f * z.h, 0.01);
      EXPECT_NEAR(box.top - pic.top, 0.08f * z.h, 0.01);
      EXPECT_NEAR(pic.bottom - box.bottom, 0.08f * z.h, 0.01);
      // Offsets of the line centres from the cell's centre, with y growing upwards, so the name is
      // on top. Each line is 0.3 of the height, so the three touch without overlapping.
      const float ys[] = {0.3f, 0.0f, -0.3f};
      Q7_StaticText* lines[] = {cell->GetNameText(), cell->GetDateText(), cell->GetResultText()};
      for (int i = 0; i < 3; ++i) {
        const FrontEndHarness::WindowInfo t = UiWorld::Info(lines[i]);
        EXPECT_NEAR(t.right - t.left, 0.5f * z.w, 0.01);
        EXPECT_NEAR(t.top - t.bottom, 0.3f * z.h, 0.01);
        EXPECT_NEAR((t.left + t.right) / 2 - cx, 0.0625f * z.w, 0.01);
        EXPECT_NEAR((t.top + t.bottom) / 2 - cy, ys[i] * z.h, 0.01);
      }
    }
    // Places are measured from the cell's centre. At 400 by 100 the avatar spans -192 to -108 and
    // the text -75 to 125, which keeps the two apart.
    const Cell::Places p = Cell::Arrange(400, 100);
    EXPECT_FLOAT_EQ(p.avatarSide, 84);
    EXPECT_FLOAT_EQ(p.avatarX - p.avatarSide / 2, -200 + 8);
    EXPECT_FLOAT_EQ(p.textWidth, 200);
    EXPECT_FLOAT_EQ(p.textHeight, 30);
    EXPECT_FLOAT_EQ(p.textX, 25);
    EXPECT_FLOAT_EQ(p.nameY, 30);
    EXPECT_FLOAT_EQ(p.resultY, -30);
  });
}

TEST(RecentPlayerCell, TheDateIsTheLocalEndTimeAndAnUnconvertibleOneShowsNone) {
  // In a child of its own: the time zone and the time locale are the process's.
  WithOnlineScreens([](OnlineScreens& o) {
    // The expected strings hold only in UTC and the C time locale, so both are set before anything
    // is formatted.
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_NE(std::setlocale(LC_TIME, "C"), nullptr);
    struct Case {
      int64_t endTime;
      const char* shown;
    };
    // 86399 is the last second of the first day. Two to the power 62 seconds, either way, is a
    // year too large for the calendar structure, so the conversion fails and the text is empty.
    for (const Case& c : {Case{0, "01/01/70 00:00:00"}, Case{86399, "01/01/70 23:59:59"},
                          Case{int64_t{1} << 62, ""}, Case{-(int64_t{1} << 62), ""}}) {
      SCOPED_TRACE(c.endTime);
      EXPECT_EQ(Cell::FormatEndTime(c.endTime), c.shown);
    }
    // On the cell, with the two results and a name shown as it stands.
    Kit k(o);
    Screen* s = Open(k, {Game(1, kBob, "%COL(255,0,0)%bob", kAlice, 2, 86399), Game(2, kCarol, "carol", "", 3, 0)});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetCell(0)->GetDateText()->GetText(), "01/01/70 23:59:59");
    EXPECT_EQ(s->GetCell(1)->GetDateText()->GetText(), "01/01/70 00:00:00");
    EXPECT_EQ(s->GetCell(0)->GetResultText()->GetText(), Text(Cell::kWonKey));
    // Carol's game has no winner: a draw has no text of its own and shows the lost one.
    EXPECT_EQ(s->GetCell(1)->GetResultText()->GetText(), Text(Cell::kLostKey));
    // If both keys gave the same text, the two result checks above would prove nothing.
    EXPECT_NE(Text(Cell::kWonKey), Text(Cell::kLostKey));
    EXPECT_EQ(s->GetCell(0)->GetNameText()->GetText(), Q7_Contact_GridItem::ShownName("%COL(255,0,0)%bob"));
    EXPECT_NE(s->GetCell(0)->GetNameText()->GetText(), "%COL(255,0,0)%bob") << "its markup escaped";
  });
}

TEST(RecentPlayerCell, AnAvatarIdMissingFromTheTableShowsTheNoAvatarGraphic) {
  WithOnlineScreens([](OnlineScreens& o) {
    uint8_t missing = 0;
    // Searches downwards for an id the avatar table lacks and stops at the first; zero means none
    // was found, which the assertion below catches.
    for (uint32_t id = 255; id > 0 && !missing; --id)
      if (FindAvatarIndex(static_cast<uint8_t>(id)) < 0) missing = static_cast<uint8_t>(id);
    ASSERT_NE(missing, 0);
    Kit k(o);
    Screen* s = Open(k, {Game(1, kBob, "bob", kAlice, missing)});
    ASSERT_NE(s, nullptr);
    // All three layers are checked on both the cell's icon and the screen's larger avatar, since
    // each looks the id up for itself.
    for (uint32_t layer = 0; layer < 3; ++layer) {
      EXPECT_EQ(s->GetCell(0)->GetAvatarIcon()->GetLayerGraphic(layer), 203);
      EXPECT_EQ(s->GetAvatar()->GetLayerGraphic(layer), 203);
    }
  });
}

TEST(RecentPlayers, OpeningAndLeavingTwentyTimesLeavesNoCallbackOrEdgeBehind) {
  WithOnlineScreens([](OnlineScreens& o) {
    Kit k(o);
    ASSERT_TRUE(k.HoldGames(Three()));
    // A failed ASSERT inside the lambda leaves only the lambda, so the rounds after it still run.
    auto round = [&] {
      Screen::ScreenStackPush();
      o.ui.Frames(3);
      ASSERT_NE(Current(o), nullptr);
      // Answered in each round, so that no friends request is still waiting when the screen is
      // left.
      ASSERT_TRUE(k.AnswerFriends({{kBob, "bob"}}));
      o.Back();
      ASSERT_EQ(o.Shown(), "TestScreenA");
    };
    // One round runs before the counts are taken, so that anything the first opening sets up for
    // good is not mistaken for a leak.
    round();
    const uint32_t pool = CallbackPool::GetInstance()->GetFreeCount();
    const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), pool);
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
