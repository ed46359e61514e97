// The asynchronous games screen's list and actions over the real online services on the scripted
// connection: the grid each current-games reply builds (order, flashing, texts, tilts, styles),
// the remembered selection, the failed list, the team look repairs, Go for a new game, an
// invitation and a listed game, the cross's prompts (forfeit, refusal and block, final turn),
// the nudge's reply, the team for new games, and the summary panel offered after a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedGamesList.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncScreen;
using Cell = Q7_AsyncGameButton_GridItem;
using FrontEndHarness::UiWorld;
using VunksTest::FinishedGame;
using VunksTest::ListedGame;
using VunksTest::SummaryHalf;

// The three guids stand for the signed-in player and two possible opponents. Entries name the
// sides, the mover, the leader and the winner by guid, so comparing against kMe tells whose turn
// or win it is.
constexpr const char* kMe = ScriptedOnline::kTestGuid;
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr const char* kCarol = "c0c0c0c0-1111-4222-8333-444455556666";
// Settings key of the remembered selection. The cases below show its values: a game id for a
// listed game, 0 for New game, and 0xFFFFFFFF after a forfeit, when no game is remembered until
// the next list arrives.
constexpr const char* kSelection = "AsyncCurSel";
// Settings flag that makes the screen ask for the previous games after its list. The screen clears
// it as soon as it has asked, so the summary is offered once per match.
constexpr const char* kPostRound = "ShowPostPostRoundScreen";

// A plain screen stands under the game-type screen's class id where a case needs only the push.
class GameTypeStandIn : public BaseScreen {
  ZEL_DECLARE_CLASS(GameTypeStandIn, XEntityClass)
};
ZEL_CLASS_RECORD(GameTypeStandIn, "GameTypeStandIn", CLSID_Q7_AsyncGameTypeScreen, &g_VunksVUDUnit, 0);
XEntityClass GameTypeStandIn::s_Class(&s_GameTypeStandIn_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<GameTypeStandIn>);

// Every text is short and different from the others, so an expectation on a label or prompt
// identifies the text that was used. Placeholders are filled by the screen: "%player% to play"
// becomes "bob to play" in a cell's turn line.
OnlineOptions Options() {
  OnlineOptions options;
  options.texts = {{"FEText.Continue", "Continue"},
                   {"FEText.NewGame", "New game"},
                   {"FEText.Go", "Go"},
                   {"FEText.YourTurn", "Your turn"},
                   {"FEText.TheirTurn", "%player% to play"},
                   {"FEText.FinalTurn", "Final turn"},
                   {"FEText.Friendly", "Friendly"},
                   {"FEText.Ranked", "Ranked"},
                   {"FEText.Versus", "vs"},
                   {"FEText.Winning", "Winning"},
                   {"FEText.Losing", "Losing"},
                   {"FEText.SelectGame", "Pick a game"},
                   {"FEText.SelectGameToView", "Pick a game to view"},
                   {"FEText.ForfeitMessage", "Forfeit?"},
                   {"FEText.RefuseInvitation", "Refuse %player%?"},
                   {"FEText.BlockPlayer", "Block %player%?"},
                   {"FEText.PlayerBlocked", "Blocked"},
                   {"FEText.DeleteFinalTurn", "The final turn stays"},
                   {"FEText.Accept", "Accept"},
                   {"FEText.Yes", "Yes"},
                   {"FEText.No", "No"},
                   {"FEText.Ok", "OK"},
                   {"FEText.YouJustWon", "Won"},
                   {"FEText.YouJustLost", "Lost"},
                   {"FEText.YouJustDrawn", "Drawn"},
                   {"FEText.BlockUser", "Block"},
                   {"FEText.AddFriend", "Add"},
                   {"FEText.GameTypeText", "%gametype% %vs% %name%"}};
  return options;
}

// A ranked game of the signed-in player (player 1, or player 2 when second) against bob, three
// turns in, the player ahead.
ListedGame Game(int32_t id, bool yourTurn, bool finalTurn = false, bool second = false) {
  ListedGame g;
  g.id = id;
  g.player1 = second ? kBob : kMe;
  g.player2 = second ? kMe : kBob;
  g.name1 = second ? "bob" : "alice";
  g.name2 = second ? "alice" : "bob";
  // The mover alone decides whose turn it is, whichever side the player is on.
  g.mover = yourTurn ? kMe : kBob;
  // The field runs opposite to the parameter: 0 in the entry marks the final turn and 1 an
  // ordinary one.
  g.finalTurn = finalTurn ? 0 : 1;
  // The player leads by default, so a cell reads "Winning" with pose 2 unless a case changes the
  // leader or the turn.
  g.leader = kMe;
  return g;
}

// A friendly game nobody has played yet, in which the signed-in player (player 2 when second) is
// to set it up.
ListedGame Invitation(int32_t id, bool second, int32_t turn = 0) {
  // Starts from a game in which the player is to move. Type 1 is what the cells show as
  // "Friendly", and the empty leader leaves the standing text blank.
  ListedGame g = Game(id, true, false, second);
  g.type = 1;
  g.turn = turn;
  g.leader.clear();
  // The two sides get different avatar ids so that a case can tell which side was taken for the
  // opponent: 11 when the player is player 2, 22 when the player is player 1.
  g.avatar1[0] = 11;
  g.avatar2[0] = 22;
  return g;
}

// A team of the player's save with that name and name id.
void AddTeam(SaveGameData& save, const char* name, const char* nameId) {
  // ASSERT needs a function returning void, and a failure ends only this helper, not the calling
  // test.
  ZelPtr<TeamData> team = NewData<TeamData>();
  ASSERT_TRUE(team);
  team->SetTeamName(XString(name));
  team->SetTeamNameId(XString(nameId));
  // Appends to the save's team array, found by the field's offset in the save. Teams are numbered
  // in the order they were added, which is why the cases read them back with DataElement and an
  // index.
  ZelAppendMFCtr(&save, DataFieldOffset(&save, &save.m_Team), team.Get());
}

SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
// Reads the value the store holds in memory. To learn what is on the disk, a case first spoils
// this value and then calls Load.
uint32_t Saved() { return Store().GetUInt(SaveDictionaryStore::kSettingsDictionary, kSelection); }
// The last argument, false, keeps the change in memory only. The disk checks depend on that: a
// later Load has to bring back what the screen wrote, not the value set here.
void SetSaved(uint32_t value) { Store().SetUInt(SaveDictionaryStore::kSettingsDictionary, kSelection, value, false); }

// The screen as the game opens it, over the fixture, signed in.
struct Games {
  // The real classes must stand under these ids before Open, because the push creates the screen
  // by class id and Current and CellAt cast to the real types. Signing in comes last, still ahead
  // of any screen.
  explicit Games(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGameButton_GridItem, Cell::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamButton, Q7_TeamButton::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    o.SignIn();
  }
  // Pushes the screen with or without a game to select and runs three frames so that it is on top.
  // On return the request for the current games is still unanswered, so a case has to call List
  // before it looks at game cells. The result is null when another screen is on top.
  Screen* Open(bool withGame = false, unsigned int gameId = 0) {
    if (withGame)
      Screen::ScreenStackPush(gameId);
    else
      Screen::ScreenStackPush();
    o.ui.Frames(3);
    return Current();
  }
  // Null as soon as another screen covers or replaces this one. Grid, Count, CellAt and GoText
  // check for that, so they can be called after the screen was left.
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }

  // Answers the waiting requests oldest first, each other one with a plain success, up to the
  // next one that matches, which gets reply; false when none came.
  template <class Match>
  bool ReplyTo(Match matches, const ScriptedReply& reply) {
    // The bound of sixteen answers ends the search with false when the wanted request never comes,
    // even if the screen keeps sending others.
    for (int i = 0; i < 16; ++i) {
      // A request may be sent a few frames after the action that causes it, so up to five frames
      // run before the queue counts as empty.
      for (int f = 0; f < 5 && o.Waiting() == 0; ++f) o.ui.Frames(1);
      if (o.Waiting() == 0) return false;
      const std::vector<ScriptedOnline::Request> sent = o.Sent();
      // The sent list also holds the requests already answered, and the waiting ones are its tail.
      // With five sent and two waiting, the oldest waiting one is sent[3].
      const ScriptedOnline::Request& oldest = sent[sent.size() - o.Waiting()];
      if (matches(oldest)) return o.Answer(reply);
      // "0^" is status 0 with nothing after it. A request passed over this way is used up, so a
      // case must ask for replies in the order in which the requests go out.
      if (!o.AnswerEnciphered("0^")) return false;
    }
    return false;
  }
  bool Reply(const std::string& endpoint, const std::string& type, const std::string& payload) {
    // An empty type matches whatever type the request has, or none. The payload is enciphered
    // here, so callers write it in the clear.
    return ReplyTo(
        [&](const ScriptedOnline::Request& r) {
          return r.endpoint == endpoint && (type.empty() || r.Param("type") == type);
        },
        ScriptedReply::Text(ScriptedOnline::Enciphered(payload)));
  }
  // The list answered, then the badge count it resets, so that the channel's last request is a
  // success again.
  bool List(const std::vector<ListedGame>& games) {
    // Only the "current" type is taken. Anything waiting ahead of it, such as an endGame request,
    // gets a plain success on the way, which is how the forfeit cases reach the new list.
    if (!Reply("getGames.php", "current", VunksTest::CurrentGamesPayload(games))) return false;
    return Reply("push_notifications.php", "", "0^");
  }
  bool FailList() {
    // Matches the endpoint alone, whatever list was asked for. The channel retries a failed
    // request, so one call does not make the screen give up.
    return ReplyTo([](const ScriptedOnline::Request& r) { return r.endpoint == "getGames.php"; },
                   ScriptedReply::Failure());
  }
  // Go pressed and the version query answered up to date.
  bool Go() {
    // A press on Go first sends a version query, and the button's action follows only when that is
    // answered. Cases that call OnGO directly skip both steps.
    if (!o.Click(Screen::kGoName)) return false;
    // A prefix match, since rfind with position 0 can only find the word at the start. The reply
    // is plain text, unlike the enciphered answers of the other endpoints.
    return ReplyTo([](const ScriptedOnline::Request& r) { return r.endpoint.rfind("version", 0) == 0; },
                   ScriptedReply::Text("0.1"));
  }

  GridList* Grid() const { return Current() ? Current()->GetGamesGrid() : nullptr; }
  uint32_t Count() const { return Grid() ? Grid()->GetItemCount() : 0; }
  // Null when there is no grid or the item is not a game cell. Ids turns that null into 0.
  Cell* CellAt(uint32_t i) const { return Grid() ? Cell::Cast(Grid()->GetItem(i)) : nullptr; }
  // Looks the cell up by game id because the grid's order differs from the list's. Each list
  // builds the grid anew, so a case should ask again after List and not keep the pointer.
  Cell* CellOf(int32_t gameId) const {
    for (uint32_t i = 0; i < Count(); ++i)
      if (Cell* c = CellAt(i); c && c->GetGameId() == gameId) return c;
    return nullptr;
  }
  // The game ids of the grid's cells, 0 for the New game cell.
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < Count(); ++i) ids.push_back(CellAt(i) ? CellAt(i)->GetGameId() : 0);
    return ids;
  }
  void Press(BaseWindow* window) {
    // A missing window fails here by name of the check instead of crashing in the click. The
    // calling test still goes on, because ASSERT leaves only this helper.
    ASSERT_NE(window, nullptr);
    o.ui.Click(UiWorld::Info(window));
  }
  void PressCell(int32_t gameId) { Press(CellOf(gameId)); }
  // A null window counts as not marked, so a case that expects an unmarked cell should be sure
  // that the cell is listed.
  bool Marked(BaseWindow* window) const { return window && window->HasFlag(BaseWindow::kFlagSelected, false); }
  std::string GoText() const {
    const Q7_IconTextButton* go = Current() ? Current()->GetGoButton() : nullptr;
    return go ? go->GetText().c_str() : "(none)";
  }
  // The newest pop-up's first button (the rightmost) or second.
  void PopUpButton(uint32_t index) {
    ASSERT_NE(o.PopUp(), nullptr);
    o.ui.Frames(15);  // slid in
    // The button's place is read only now, after the slide, because a click goes to where the
    // window is at that moment.
    Press(o.PopUp()->GetButton(index));
    // Gives the button's handler time to run. It may open the next pop-up, as the refusal does
    // with its question about blocking, and PopUp then returns that one.
    o.ui.Frames(3);
  }

  OnlineScreens& o;
};

// ---- The grid ----------------------------------------------------------------------------------

TEST(AsyncScreenGames, TheGridPutsNewGameThenTheFinalTurnsThenThePlayersGamesThenTheOpponentsAndFlashesThePlayers) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        // A (your turn), B (your turn, final), C (your turn), D (their turn), E (their turn,
        // final), then five more of theirs so that the ninth and later cells exist.
        std::vector<ListedGame> games = {Game(1, true), Game(2, true, true), Game(3, true), Game(4, false),
                                         Game(5, false, true)};
        // Games 6 to 10 only lengthen the list: ids 9 and 10 are its ninth and tenth entries and
        // so fall outside the eight fixed tilts.
        for (int32_t id = 6; id <= 10; ++id) games.push_back(Game(id, false));
        ASSERT_TRUE(g.List(games));
        // The reply's order 1 to 10 becomes: New game as 0, the player's final turn 2, the
        // player's other games as 3 then 1, and the opponent's games in the reply's order. Game 5
        // is a final turn too but stays between 4 and 6, because the final turn moves a game
        // forward only when the player is to move.
        EXPECT_EQ(g.Ids(), (std::vector<int32_t>{0, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10}));
        for (int32_t id = 1; id <= 10; ++id) {
          SCOPED_TRACE(id);
          Cell* c = g.CellOf(id);
          ASSERT_NE(c, nullptr);
          // Ids 1 to 3 are the player's to move. Game 5 shows that a final turn alone does not
          // make a cell flash.
          EXPECT_EQ(c->IsFlashing(), id <= 3);
          const std::string turn = c->GetTurnText().c_str();
          // The final turn's text wins over the mover's: it shows for 2, the player's, and for 5,
          // the opponent's.
          EXPECT_EQ(turn, id == 2 || id == 5 ? "Final turn" : id <= 3 ? "Your turn" : "bob to play");
          // The first eight of the list take the screen's fixed tilts, the others the default range.
          const size_t k = static_cast<size_t>(id - 1);
          // The tilt follows the place in the reply, not in the grid. Game 1 is the fourth cell of
          // the grid but takes GetTilt(0). Minimum and maximum are equal, so a fixed tilt leaves
          // no range.
          if (k <= 7) {
            EXPECT_FLOAT_EQ(c->GetTiltMin(), Screen::GetTilt(static_cast<uint32_t>(k)));
            EXPECT_FLOAT_EQ(c->GetTiltMax(), Screen::GetTilt(static_cast<uint32_t>(k)));
          } else {
            EXPECT_FLOAT_EQ(c->GetTiltMin(), -0.02f);
            EXPECT_FLOAT_EQ(c->GetTiltMax(), 0.02f);
          }
          EXPECT_STREQ(c->GetOpponentName().c_str(), "bob");
          EXPECT_STREQ(c->GetGameTypeText().c_str(), "Ranked");
          EXPECT_STREQ(c->GetStandingText().c_str(), "Winning");
          // The pose goes with the standing: 2 when winning here, 1 when losing and 4 without a
          // standing in the next test.
          EXPECT_EQ(c->GetVunkPose(), 2);
        }
        EXPECT_FALSE(g.Current()->GetNewGameCell()->HasFlag(BaseWindow::kFlagDisabled, false));
      },
      Options());
}

TEST(AsyncScreenGames, EachCellShowsItsGamesStyleStandingAndOpponent) {
  // Each row is one listed game with what its cell must show. The rows differ from a plain game in
  // as few fields as possible, so a failure points to the rule that broke.
  struct Case {
    const char* name;
    ListedGame game;
    uint32_t boxStyle;
    const char* standing;
    int32_t pose;
    const char* opponent;
  };
  std::vector<Case> cases;
  // Box style 11 needs all of this at once: a friendly game, the player as player 2 and turn 1.
  // The next two rows change one condition each, the turn and then the side, and both fall back to
  // 6.
  cases.push_back({"an invitation to the player as player 2 at turn 1", Invitation(1, true, 1), 11, "", 4, "bob"});
  cases.push_back({"the same at turn 2", Invitation(2, true, 2), 6, "", 4, "bob"});
  cases.push_back({"an invitation from the player as player 1", Invitation(3, false, 1), 6, "", 4, "bob"});
  ListedGame noLeader = Game(4, false);
  // An empty leader means that nobody is ahead, which shows as no text and pose 4, neither winning
  // nor losing.
  noLeader.leader.clear();
  cases.push_back({"no leading player", noLeader, 6, "", 4, "bob"});
  ListedGame turnZero = Game(5, false);
  // The leader is still the player here, yet at turn 0 no standing is shown: the turn is
  // considered as well as the leader.
  turnZero.turn = 0;
  cases.push_back({"turn 0", turnZero, 6, "", 4, "bob"});
  ListedGame behind = Game(6, false);
  behind.leader = kBob;
  cases.push_back({"the opponent ahead", behind, 6, "Losing", 1, "bob"});
  ListedGame nameless = Game(7, false);
  // The player is player 1, so name2 is the opponent's. When it is empty the cell shows "?" so
  // that the line is not blank.
  nameless.name2.clear();
  cases.push_back({"an opponent without a name", nameless, 6, "Winning", 2, "?"});
  ListedGame asSecond = Game(8, false, false, true);
  // With the player as player 2 the opponent's name comes from name1. The name "carol" differs
  // from the default, so the value shown must have come from this entry's first side.
  asSecond.name1 = "carol";
  cases.push_back({"the player as player 2", asSecond, 6, "Winning", 2, "carol"});
  WithOnlineScreens(
      [&](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        std::vector<ListedGame> games;
        for (const Case& c : cases) games.push_back(c.game);
        ASSERT_TRUE(g.List(games));
        for (const Case& c : cases) {
          SCOPED_TRACE(c.name);
          // Found by id, since the invitations are the player's turn and the grid does not keep
          // the order of the rows.
          Cell* cell = g.CellOf(c.game.id);
          ASSERT_NE(cell, nullptr);
          EXPECT_EQ(cell->GetBoxStyle(), static_cast<int32_t>(c.boxStyle));
          EXPECT_STREQ(cell->GetStandingText().c_str(), c.standing);
          EXPECT_EQ(cell->GetVunkPose(), c.pose);
          EXPECT_STREQ(cell->GetOpponentName().c_str(), c.opponent);
        }
        EXPECT_STREQ(g.CellOf(1)->GetGameTypeText().c_str(), "Friendly");
      },
      Options());
}

TEST(AsyncScreenGames, AnEmptyListLeavesOnlyNewGameSelectedAndGoOpensTheGameTypeScreen) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({}));
        ASSERT_EQ(g.Count(), 1u);
        BaseGridItem* newGame = g.Current()->GetNewGameCell();
        // The grid's only item has to be the very cell the screen keeps as its New game cell, not
        // just a cell that looks like it.
        ASSERT_EQ(g.Grid()->GetItem(0), newGame);
        EXPECT_FALSE(newGame->HasFlag(BaseWindow::kFlagDisabled, false));
        EXPECT_TRUE(g.Marked(newGame));
        EXPECT_EQ(g.GoText(), "Continue");
        // 0 is the stored form of the New game selection.
        EXPECT_EQ(Saved(), 0u);

        // Go logs, and the game-type screen's entry is pushed by name and class id.
        FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGameTypeScreen, GameTypeStandIn::StaticClass());
        // The capture starts right before Go so that only the output of the press and of the
        // version answer is searched.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(g.Go());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("***** OnGO"), std::string::npos);
        ASSERT_FALSE(o.Stack().empty());
        EXPECT_EQ(o.Stack().back(), Q7_AsyncGameTypeScreen::kName);
        EXPECT_EQ(o.Shown(), "GameTypeStandIn");
      },
      Options());
}

// ---- Selections and the settings ---------------------------------------------------------------

TEST(AsyncScreenGames, ASelectionIsSavedOnDiskAtOnceNewGameSavesZeroAndAStaleIdSelectsNothing) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Game(7, true), Game(8, false)}));
        // Pressing a cell selects the game and writes its id to the disk at once, without waiting
        // for the screen to close.
        g.PressCell(8);
        EXPECT_EQ(g.Current()->GetSelectedGameId(), 8);
        // What the store holds in memory is put back from the disk by a load.
        SetSaved(12345);
        ASSERT_EQ(Store().Load(), 0);
        EXPECT_EQ(Saved(), 8u);

        g.Press(g.Current()->GetNewGameCell());
        // The screen's own id for "no game" is -1, while the stored value for New game is 0. The
        // two must not be mixed up.
        EXPECT_EQ(g.Current()->GetSelectedGameId(), -1);
        SetSaved(12345);
        ASSERT_EQ(Store().Load(), 0);
        EXPECT_EQ(Saved(), 0u);

        // A saved game no longer listed: nothing selected, the details cleared.
        SetSaved(99);
        // Sends a new request for the current games, which the next List answers. The selection is
        // worked out again from the stored value when that answer arrives.
        g.Current()->GetAndUpdateGames();
        ASSERT_TRUE(g.List({Game(7, true)}));
        EXPECT_EQ(g.Current()->GetSelectedGameId(), -1);
        EXPECT_FALSE(g.Marked(g.CellOf(7)));
        EXPECT_FALSE(g.Marked(g.Current()->GetNewGameCell()));
        // The stale id is left in the store: selecting nothing does not write anything.
        EXPECT_EQ(Saved(), 99u);
      },
      Options());
}

TEST(AsyncScreenGames, AGameWithTheIdMinusOneIsNeverSaved) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        // Set before Open so that the screen starts with it. As a signed number 0xFFFFFFFF is -1,
        // the same as the first game's id, so "nothing remembered" and that game cannot be told
        // apart in the store.
        SetSaved(0xFFFFFFFFu);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Game(-1, true), Game(5, false)}));
        EXPECT_EQ(Saved(), 0xFFFFFFFFu);
        g.PressCell(5);
        EXPECT_EQ(Saved(), 5u);
        // After 5 was saved, a press on the game with id -1 must leave 5 in place. Writing -1
        // would store the "nothing remembered" value.
        g.PressCell(-1);
        EXPECT_EQ(Saved(), 5u);
      },
      Options());
}

TEST(AsyncScreenGames, AScreenPushedWithAGameSelectsItWhenTheListArrivesAndOnlyThen) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        // The remembered game 3 is listed as well, so the case shows that the pushed id 4 takes
        // precedence over it.
        SetSaved(3);
        ASSERT_NE(g.Open(true, 4), nullptr);
        // The id given to the push cannot be selected before the list brings its cell, so until
        // then the screen reports no game.
        EXPECT_EQ(g.Current()->GetSelectedGameId(), -1);
        ASSERT_TRUE(g.List({Game(3, true), Game(4, false)}));
        EXPECT_EQ(g.Current()->GetSelectedGameId(), 4);
        EXPECT_TRUE(g.Marked(g.CellOf(4)));
        // The next list goes back to the saved selection, which is the shown game now.
        g.Current()->GetAndUpdateGames();
        ASSERT_TRUE(g.List({Game(3, true), Game(4, false)}));
        EXPECT_EQ(g.Current()->GetSelectedGameId(), 4);
      },
      Options());
}

// ---- Failures ----------------------------------------------------------------------------------

TEST(AsyncScreenGames, AFailedListLogsAndLeavesTheScreen) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        testing::internal::CaptureStdout();
        // The channel tries again before it gives up.
        ASSERT_TRUE(g.FailList());
        // Each pass fails one more retry. The loop ends when the screen has been left, when no
        // list request comes any more, or after eight passes, so it cannot run on.
        for (int i = 0; i < 8 && o.Shown() == "Q7_AsyncScreen" && g.FailList();) ++i;
        o.ui.Frames(3);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("***** GamesListUpdated - DisableButtons 2"), std::string::npos) << out;
        // The screen that was under this one is shown again: the failure closes the games screen
        // and does not leave it empty.
        EXPECT_EQ(o.Shown(), "TestScreenA");
      },
      Options());
}

TEST(AsyncScreenGames, ACellPressWhileARequestRunsOnlyMarksTheCell) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Game(7, true), Game(8, false)}));
        // The first press happens while the service is idle, so game 7 is both marked and saved.
        // That gives the second press something to differ from.
        g.PressCell(7);
        ASSERT_EQ(g.Current()->GetSelectedGameId(), 7);
        // The refresh's request is under way.
        g.Current()->GetAndUpdateGames();
        g.PressCell(8);
        // The grid moves its mark by itself. The screen ignores the press while the request runs,
        // so the stored selection stays 7 although cell 8 carries the mark.
        EXPECT_TRUE(g.Marked(g.CellOf(8)));
        EXPECT_FALSE(g.Marked(g.CellOf(7)));
        EXPECT_EQ(Saved(), 7u);
      },
      Options());
}

// ---- The team look -----------------------------------------------------------------------------

TEST(AsyncScreenGames, ValidateTeamLookEmptiesUnknownAccessoriesAndMendsSkinAndClass) {
  // The first five values go in, the result is whether nothing had to be changed, and the rest are
  // the values expected afterwards.
  struct Case {
    const char* name;
    const char *hat, *glasses, *moustache, *skin;
    uint8_t vunkClass;
    bool clean;
    const char *hatAfter, *glassesAfter, *moustacheAfter, *skinAfter;
    uint8_t classAfter;
  };
  // An empty accessory is valid and means nothing worn. An unknown accessory becomes empty, but an
  // unknown skin becomes "Skin001". Classes 0 to 3 are kept and 4 or more becomes 0. Each part is
  // mended by itself: the row with the unknown hat and class 9 keeps its glasses.
  const Case cases[] = {
      {"a clean look", "Hat001", "Glasses001", "Moustache001", "Skin002", 3, true, "Hat001", "Glasses001",
       "Moustache001", "Skin002", 3},
      {"nothing worn", "", "", "", "", 0, true, "", "", "", "", 0},
      {"an unknown hat and class 9", "Unknown", "Glasses001", "", "", 9, false, "", "Glasses001", "", "", 0},
      {"unknown glasses and moustache", "Hat001", "Monocle", "Walrus", "", 1, false, "Hat001", "", "", "", 1},
      {"an unknown skin", "", "", "", "Plaid", 2, false, "", "", "", "Skin001", 2},
      {"class 4", "", "", "", "", 4, false, "", "", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The function mends its arguments in place, so each row works on its own copies and the table
    // stays as written.
    XString hat(c.hat), glasses(c.glasses), moustache(c.moustache), skin(c.skin);
    uint8_t vunkClass = c.vunkClass;
    EXPECT_EQ(Screen::ValidateTeamLook(hat, glasses, moustache, skin, vunkClass), c.clean);
    EXPECT_STREQ(hat.c_str(), c.hatAfter);
    EXPECT_STREQ(glasses.c_str(), c.glassesAfter);
    EXPECT_STREQ(moustache.c_str(), c.moustacheAfter);
    EXPECT_STREQ(skin.c_str(), c.skinAfter);
    EXPECT_EQ(vunkClass, c.classAfter);
  }
}

TEST(AsyncScreenGames, AGameWithAnUnknownLookShowsItRepairedAndLogsOnce) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        ListedGame bad = Game(3, false);
        // The player is player 1 in this game, so the second half is the opponent's, and that is
        // the look the cell shows.
        bad.half2.hat = "Unknown";
        bad.half2.glasses = "Glasses001";
        bad.half2.vunkClass = 9;
        ListedGame clean = Game(4, false);
        clean.half2.hat = "Hat002";
        clean.half2.vunkClass = 1;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(g.List({bad, clean}));
        const std::string out = testing::internal::GetCapturedStdout();
        size_t logged = 0;
        // Counts how often the message occurs. Each search starts one character past the previous
        // hit, so the loop moves forward until nothing is found. The game with the clean look must
        // not add a second line.
        for (size_t at = out.find("Errors within team metadata found"); at != std::string::npos;
             at = out.find("Errors within team metadata found", at + 1))
          ++logged;
        EXPECT_EQ(logged, 1u) << out;
        Cell* c = g.CellOf(3);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->GetAccessoryName(0).c_str(), "");
        EXPECT_STREQ(c->GetAccessoryName(1).c_str(), "Glasses001");
        // Class 9 is outside the range and comes back as 0, while the known glasses from the same
        // half are kept.
        EXPECT_EQ(c->GetVunkClass(), 0);
        EXPECT_STREQ(g.CellOf(4)->GetAccessoryName(0).c_str(), "Hat002");
        EXPECT_EQ(g.CellOf(4)->GetVunkClass(), 1);
      },
      Options());
}

// ---- Go ----------------------------------------------------------------------------------------

TEST(AsyncScreenGames, GoForAnInvitationOpensItsMatchSettingsWithTheOpponentWhicheverSideThePlayerIs) {
  // Both sides are run because the opponent's name, guid and avatar come from the first half of
  // the entry in one case and from the second in the other.
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "the player as player 2" : "the player as player 1");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchSettingsScreen, Q7_AsyncMatchSettingsScreen::StaticClass());
          ASSERT_NE(g.Open(), nullptr);
          ListedGame invite = Invitation(31, second);
          invite.name1 = second ? "bob" : "alice";
          invite.name2 = second ? "alice" : "bob";
          ASSERT_TRUE(g.List({invite}));
          g.PressCell(31);
          ASSERT_EQ(g.Current()->GetSelectedGameId(), 31);
          // Without the match's folder on this device Go is not offered: Go's handler itself.
          g.Current()->OnGO();
          o.ui.Frames(3);
          auto* settings = dynamic_cast<Q7_AsyncMatchSettingsScreen*>(o.Current());
          ASSERT_NE(settings, nullptr);
          EXPECT_STREQ(settings->GetOpponentName().c_str(), "bob");
          EXPECT_STREQ(settings->GetOpponentId().c_str(), kBob);
          // Invitation gives player 1 the avatar 11 and player 2 the avatar 22, so the expected
          // number is that of the side the player is not on.
          EXPECT_EQ(settings->GetOpponentAvatarId(), second ? 11 : 22);
          EXPECT_EQ(settings->GetGameId(), 31);
        },
        Options());
  }
}

TEST(AsyncScreenGames, GoForAListedGameOpensItUnlessARequestIsPendingTheServiceIsBusyOrTheGameIsComing) {
  // The state and request numbers are written into the game's flow, and opens says whether Go may
  // still start the match then. Only the row with both at 0 opens it.
  struct Case {
    const char* name;
    uint32_t state, request;
    bool opens;
  };
  const Case cases[] = {{"front end", 0, 0, true},   {"waiting for the game", 4, 0, false},
                        {"in game", 5, 0, false},    {"leaving", 7, 0, false},
                        {"game asked for", 0, 2, false}, {"quit asked for", 0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          ASSERT_NE(g.Open(), nullptr);
          // A friendly game at turn 1 with the player (player 1) to move is played on any device.
          ListedGame game = Game(12, true);
          game.type = 1;
          game.turn = 1;
          ASSERT_TRUE(g.List({game}));
          g.PressCell(12);
          ASSERT_EQ(g.Current()->GetSelectedGameId(), 12);
          // The press happens while the flow is still idle, so the query goes out in every row.
          // What is checked is that the flow is looked at again when the answer arrives, not only
          // at the press.
          ASSERT_TRUE(g.o.Click(Screen::kGoName));
          // The version query is answered after the flow changed.
          g_Flow.state = c.state;
          g_Flow.request = c.request;
          ASSERT_TRUE(g.ReplyTo([](const ScriptedOnline::Request& r) { return r.endpoint.rfind("version", 0) == 0; },
                                ScriptedReply::Text("0.1")));
          EXPECT_EQ(o.match.IsRequestPending(), c.opens);
          // The match id is compared with 12 only in the row that opens the game.
          EXPECT_EQ(o.match.GetMatchId(), c.opens ? 12 : o.match.GetMatchId());
        },
        Options());
  }
}

TEST(AsyncScreenGames, GoDoesNothingWhileAMatchRequestIsPendingOrTheServiceIsBusy) {
  for (bool pending : {true, false}) {
    SCOPED_TRACE(pending ? "a match request pending" : "a request of the pool running");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({Game(12, true), Game(13, true)}));
          g.PressCell(12);
          ASSERT_EQ(g.Current()->GetSelectedGameId(), 12);
          // Two ways of being busy: a match request for game 13, or a nudge for game 13 running in
          // the service's pool. Game 12 stays selected, so if Go did act, the match id would
          // change to 12.
          if (pending)
            o.match.OpenMatch(13);
          else
            ASSERT_GE(o.server->NudgePlayer(13, ZelPtr<FrontEndCallback>()), 0);
          o.ui.Frames(1);
          // Guards the case itself: if nothing were running by now, Go would be free to act and
          // the checks below would test something else.
          ASSERT_TRUE(o.server->IsBusy() || o.match.IsRequestPending());
          const int32_t before = o.match.GetMatchId();
          const size_t sent = o.Sent("getGames.php").size();
          g.Current()->OnGO();
          o.ui.Frames(2);
          EXPECT_EQ(o.match.GetMatchId(), before);
          EXPECT_EQ(o.Sent("getGames.php").size(), sent);
          // Go neither starts a match request of its own nor ends the one that is pending.
          EXPECT_EQ(o.match.IsRequestPending(), pending);
        },
        Options());
  }
}

// ---- The cross ---------------------------------------------------------------------------------

TEST(AsyncScreenGames, TheCrossOfAFinalTurnOnlyTellsAndSendsNothing) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Game(5, true, true)}));
        g.PressCell(5);
        // Counted before the cross is pressed, so the later comparison covers the prompt, its
        // button and the frames in between.
        const size_t sent = o.Sent().size();
        g.Press(g.Current()->GetEndGameButton());
        ASSERT_NE(o.PopUp(), nullptr);
        EXPECT_EQ(o.PopUpMessage(), "The final turn stays");
        EXPECT_NE(o.PopUp()->GetButton(0), nullptr);
        // A message with a single button: a game in its final turn cannot be given up, so there is
        // no choice to offer.
        EXPECT_EQ(o.PopUp()->GetButton(1), nullptr);
        g.PopUpButton(0);
        EXPECT_EQ(o.Sent().size(), sent);
        EXPECT_TRUE(o.Sent("endGame.php").empty());
      },
      Options());
}

TEST(AsyncScreenGames, ForfeitingTheOnlyGameSelectsNewGameAndOneOfSeveralTheFirstOfTheNewList) {
  for (bool several : {false, true}) {
    SCOPED_TRACE(several ? "one of several" : "the only game");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          ASSERT_NE(g.Open(), nullptr);
          std::vector<ListedGame> games = {Game(5, false)};
          // Game 5 is put in the middle, so that selecting the first game of the new list differs
          // from selecting a neighbour of the old place.
          if (several) games = {Game(6, true), Game(5, false), Game(7, false)};
          ASSERT_TRUE(g.List(games));
          g.PressCell(5);
          g.Press(g.Current()->GetEndGameButton());
          EXPECT_EQ(o.PopUpMessage(), "Forfeit?");
          g.PopUpButton(0);
          ASSERT_FALSE(o.Sent("endGame.php").empty());
          EXPECT_EQ(o.Sent("endGame.php").back().Param("game"), "5");
          // Forfeiting clears the remembered selection before the new list arrives. Otherwise the
          // next list would look for game 5, find nothing and select nothing, as with any stale
          // id.
          EXPECT_EQ(Saved(), 0xFFFFFFFFu);
          games.erase(std::remove_if(games.begin(), games.end(), [](const ListedGame& x) { return x.id == 5; }),
                      games.end());
          // The endGame request is still waiting here and gets a plain success from List on the
          // way to the new list.
          ASSERT_TRUE(g.List(games));
          if (several) {
            // Without a remembered game the screen takes the first one left, here 6, and saves it
            // as if it had been pressed.
            EXPECT_EQ(g.Current()->GetSelectedGameId(), 6);
            EXPECT_TRUE(g.Marked(g.CellOf(6)));
            EXPECT_EQ(Saved(), 6u);
          } else {
            // With no game left the selection falls to New game: no game id on the screen, the New
            // game cell marked and 0 in the store.
            EXPECT_EQ(g.Current()->GetSelectedGameId(), -1);
            EXPECT_TRUE(g.Marked(g.Current()->GetNewGameCell()));
            EXPECT_EQ(Saved(), 0u);
          }
        },
        Options());
  }
}

TEST(AsyncScreenGames, RefusingAnInvitationRetiresThenAsksToBlockNoLeavesTheOpponentAndYesBlocks) {
  for (bool block : {false, true}) {
    SCOPED_TRACE(block ? "yes" : "no");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          // Gives the friends service empty lists first, so bob starts out neither a friend nor
          // blocked.
          ASSERT_TRUE(o.GiveFriends({}));
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({Invitation(9, true, 1)}));
          g.PressCell(9);
          g.Press(g.Current()->GetEndGameButton());
          EXPECT_EQ(o.PopUpMessage(), "Refuse bob?");
          g.PopUpButton(0);
          // The refusal is sent as soon as the first prompt is confirmed. The question about
          // blocking comes on top and its answer does not affect the refusal.
          ASSERT_EQ(o.Sent("endGame.php").size(), 1u);
          EXPECT_EQ(o.PopUpMessage(), "Block bob?");
          g.PopUpButton(block ? 0 : 1);
          o.ui.Frames(3);
          const auto blocks = o.Sent("", "add_blocked");
          if (!block) {
            EXPECT_TRUE(blocks.empty());
            // Returns from the lambda only, so the loop still runs the case in which the player
            // blocks.
            return;
          }
          ASSERT_EQ(blocks.size(), 1u);
          bool names = false;
          // Searches the values of all parameters for bob's guid, so the check does not depend on
          // the parameter's name.
          for (const auto& [name, value] : blocks.back().params) names = names || value == kBob;
          EXPECT_TRUE(names);
          // The change and both lists come back empty-handed but successful; then the player is told.
          for (int i = 0; i < 12 && o.PopUpMessage() != "Blocked" && o.AnswerEnciphered(UserListPayload({}));) ++i;
          EXPECT_TRUE(o.Until([&] { return o.PopUpMessage() == "Blocked"; }, 20)) << o.PopUpMessage();
        },
        Options());
  }
}

TEST(AsyncScreenGames, TheBlockAfterARefusalIsForTheRefusedOpponentWhenTheNewListSelectedAnotherGame) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_TRUE(o.GiveFriends({}));
        ASSERT_NE(g.Open(), nullptr);
        ListedGame carols = Game(4, false);
        // Carol takes bob's place on the second side, by guid and by name, so the two games differ
        // in their opponent.
        carols.player2 = kCarol;
        carols.name2 = "carol";
        ASSERT_TRUE(g.List({carols, Invitation(9, true, 1)}));
        g.PressCell(9);
        g.Press(g.Current()->GetEndGameButton());
        g.PopUpButton(0);
        ASSERT_EQ(o.PopUpMessage(), "Block bob?");
        // The list without the refused game arrives first and selects carol's.
        ASSERT_TRUE(g.List({carols}));
        ASSERT_EQ(g.Current()->GetSelectedGameId(), 4);
        ASSERT_STREQ(g.Current()->GetOpponentGuid().c_str(), kCarol);
        // The screen's current opponent is carol by now. The block therefore has to use the guid
        // kept from the refusal, and reading the current one would block the wrong player.
        g.PopUpButton(0);
        const auto blocks = o.Sent("", "add_blocked");
        ASSERT_EQ(blocks.size(), 1u);
        bool bob = false, carol = false;
        for (const auto& [name, value] : blocks.back().params) {
          bob = bob || value == kBob;
          carol = carol || value == kCarol;
        }
        EXPECT_TRUE(bob);
        EXPECT_FALSE(carol);
      },
      Options());
}

TEST(AsyncScreenGames, AnInvitationTurnsGoGreenAndNewGamePutsItBack) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Invitation(9, true, 1)}));
        g.PressCell(9);
        const Q7_IconTextButton* go = g.Current()->GetGoButton();
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(g.GoText(), "Go");
        // The same button object is restyled, not replaced, so the pointer taken above stays good
        // for the checks after New game is pressed.
        EXPECT_EQ(go->GetColourSet(), 7);
        EXPECT_EQ(go->GetBoxStyle(), 11);
        g.Press(g.Current()->GetNewGameCell());
        EXPECT_EQ(g.GoText(), "Continue");
        EXPECT_EQ(go->GetColourSet(), 2);
        EXPECT_EQ(go->GetBoxStyle(), 6);
        EXPECT_EQ(go->GetIconGraphicId(), 14);
        // Pressing New game also moves the key focus to Go, so the player can continue without
        // steering there.
        EXPECT_EQ(g.Current()->GetNavigation().GetSelected(), XString(Screen::kGoName));
      },
      Options());
}

TEST(AsyncScreenGames, ThePlayersOwnGuidIsNeverBlocked) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_TRUE(o.GiveFriends({}));
        ASSERT_NE(g.Open(), nullptr);
        // A broken entry that names the player on both sides.
        ListedGame self = Invitation(9, true, 1);
        // Invitation already makes the player player 2, so now both sides carry the same guid and
        // the "opponent" is the player.
        self.player1 = kMe;
        ASSERT_TRUE(g.List({self}));
        g.PressCell(9);
        // The confirmation is called directly, as if both prompts had been answered with yes, so
        // only its own check of the guid stands between the entry and a request.
        g.Current()->OnBlockConfirmed();
        o.ui.Frames(3);
        EXPECT_TRUE(o.Sent("", "add_blocked").empty());
      },
      Options());
}

// ---- The team for new games, the nudge ---------------------------------------------------------

TEST(AsyncScreenGames, NewGameMakesTheShownTeamTheSavesCurrentTeam) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        // The teams and the current index have to be in the save before Open, because the screen
        // takes its first team from there.
        AddTeam(*o.save, "Reds", "reds-id");
        AddTeam(*o.save, "Blues", "blues-id");
        o.save->SetCurrentTeamIndex(1);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({}));
        // The expected team is read from the save's array by index, so the later pointer
        // comparison is against the save's own element.
        const TeamData* second = DataElement<TeamData>(o.save->m_Team, 1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(g.Current()->GetSelectedTeamIndex(), 1);
        EXPECT_EQ(o.save->GetCurrentTeamIndex(), 1u);
        EXPECT_STREQ(g.Current()->GetTeamButton()->GetText().c_str(), second->GetTeamName().c_str());
        // A listed game in which the player has no team yet offers the team for new games: the
        // save's current team stays the one shown.
        g.Current()->GetAndUpdateGames();
        ASSERT_TRUE(g.List({Game(3, true)}));
        // Selecting a listed game must not move the save's current team: the index stays 1 and the
        // button keeps showing the same element.
        g.PressCell(3);
        ASSERT_EQ(g.Current()->GetSelectedGameId(), 3);
        EXPECT_EQ(o.save->GetCurrentTeamIndex(), 1u);
        EXPECT_EQ(g.Current()->GetTeamButton()->GetTeam(), second);
      },
      Options());
}

TEST(AsyncScreenGames, OnlyAnAcceptedNudgeSetsTheCountdownAndAFailedOneCanBeTriedAgain) {
  // The part of the reply before "^" is the status and the part after it the countdown in seconds.
  // A countdown counts only with status 0.
  struct Case {
    const char* name;
    ScriptedReply reply;
    bool accepted;
    int32_t countdown;
  };
  // The countdown is kept within 0 and 31536000: 1e30 would not fit in an int32_t and becomes the
  // upper limit, and -5 becomes 0. The refused row also carries 60, which must be ignored because
  // its status is -1.
  const Case cases[] = {
      {"accepted, 60 s", ScriptedReply::Text(ScriptedOnline::Enciphered("0^60")), true, 60},
      {"accepted with a huge number", ScriptedReply::Text(ScriptedOnline::Enciphered("0^1e30")), true, 31536000},
      {"accepted with a negative number", ScriptedReply::Text(ScriptedOnline::Enciphered("0^-5")), true, 0},
      {"refused", ScriptedReply::Text(ScriptedOnline::Enciphered("-1^60")), false, 0},
      {"failed", ScriptedReply::Failure(), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({Game(21, false)}));
          g.PressCell(21);
          Q7_StaticGraphic* nudge = g.Current()->GetNudgeButton();
          ASSERT_NE(nudge, nullptr);
          g.Current()->OnNudge();
          // The button is disabled when the nudge is sent, before any reply, so a second press
          // cannot send another while the first one runs.
          EXPECT_TRUE(nudge->HasFlag(BaseWindow::kFlagDisabled, false));
          auto nudgeRequest = [](const ScriptedOnline::Request& r) { return r.endpoint == "nudge.php"; };
          ASSERT_TRUE(g.ReplyTo(nudgeRequest, c.reply));
          // A request that fails on the way is tried again before its answer comes.
          for (int i = 0; i < 6 && c.reply.kind == ScriptedReply::Failure().kind && o.Waiting() > 0; ++i)
            ASSERT_TRUE(g.ReplyTo(nudgeRequest, c.reply));
          EXPECT_EQ(g.Current()->IsNudgeSent(), c.accepted);
          EXPECT_EQ(g.Current()->GetNudgeCooldown(), c.countdown);
          // After a refusal or a failure the button must come back, since nothing else would let
          // the player try again. The single getGames request is the one from opening the screen:
          // a failed nudge does not fetch the list again.
          if (!c.accepted) {
            EXPECT_FALSE(nudge->HasFlag(BaseWindow::kFlagDisabled, false));
            EXPECT_EQ(o.Sent("getGames.php").size(), 1u);
          }
        },
        Options());
  }
}

// ---- Keys --------------------------------------------------------------------------------------

TEST(AsyncScreenGames, TheKeysFollowTheLinkTableAndGoLeftSkipsARefreshThatCannotTakeFocus) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        // Playable on any device: Go and refresh are shown.
        ListedGame game = Game(5, true);
        game.type = 1;
        game.turn = 1;
        ASSERT_TRUE(g.List({game}));
        const ControlNavigationMap& nav = g.Current()->GetNavigation();
        using Links = std::vector<std::string>;
        // Each list holds the targets for one direction in order of preference. Focus goes to the
        // first that can take it, so the order matters and the comparison below is exact.
        struct Row {
          const char* name;
          Links up, down, left, right;
        };
        const Row rows[] = {
            {"NotificationButton", {}, {"TeamButton", "EndGameButton", "BackButton"}, {}, {"GnrcScrnRightPanel"}},
            {"TeamButton", {"NotificationButton"}, {"EndGameButton", "prodGraphic", "BackButton"}, {},
             {"GnrcScrnRightPanel"}},
            {"GnrcScrnRightPanel", {}, {"GoButton"}, {"prodGraphic", "EndGameButton", "TeamButton", "NotificationButton"},
             {"GnrcScrnPanelSlider"}},
            {"GnrcScrnPanelSlider", {}, {"GoButton"}, {"GnrcScrnRightPanel"}, {}},
            {"GoButton", {"GnrcScrnRightPanel", "NotificationButton"}, {}, {"RefreshButton", "BackButton"}, {}},
            {"RefreshButton", {"prodGraphic", "EndGameButton", "TeamButton", "NotificationButton"}, {}, {"BackButton"},
             {"GoButton"}},
            {"BackButton", {"EndGameButton", "TeamButton", "NotificationButton"}, {}, {}, {"RefreshButton", "GoButton"}},
            {"EndGameButton", {"TeamButton", "NotificationButton"}, {"BackButton"}, {}, {"prodGraphic", "GnrcScrnRightPanel"}},
            {"prodGraphic", {"TeamButton", "NotificationButton"}, {"RefreshButton", "BackButton"}, {"EndGameButton"},
             {"GnrcScrnRightPanel"}},
        };
        // Turns the map's strings into standard ones, so that whole lists can be compared and a
        // failure prints their contents.
        auto names = [](const std::vector<XString>& list) {
          Links out;
          for (const XString& n : list) out.emplace_back(n.c_str());
          return out;
        };
        for (const Row& r : rows) {
          SCOPED_TRACE(r.name);
          const int32_t at = nav.FindEntry(r.name);
          // A name without an entry gives a negative index, which must not reach GetEntry.
          ASSERT_GE(at, 0);
          const structControlNavigation* e = nav.GetEntry(at);
          EXPECT_EQ(names(e->up), r.up);
          EXPECT_EQ(names(e->down), r.down);
          EXPECT_EQ(names(e->left), r.left);
          EXPECT_EQ(names(e->right), r.right);
        }
        EXPECT_EQ(nav.GetEntry(nav.FindEntry("BackButton"))->shortcutButton, 2);

        // From Go, left goes to refresh; while refresh is disabled, to the back button.
        g.PressCell(5);
        g.Current()->GetNavigation().SetSelected(Screen::kGoName);
        o.Key(kKeyLeft);
        EXPECT_STREQ(g.Current()->GetNavigation().GetSelected().c_str(), Screen::kRefreshName);
        g.Current()->GetNavigation().SetSelected(Screen::kGoName);
        // Disabled by hand, because with this game listed the refresh button is otherwise ready to
        // take the focus. Go's left list is RefreshButton then BackButton, so the second one is
        // taken.
        g.Current()->GetRefreshButton()->SetFlag(BaseWindow::kFlagDisabled, true);
        o.Key(kKeyLeft);
        EXPECT_STREQ(g.Current()->GetNavigation().GetSelected().c_str(), "BackButton");
      },
      Options());
}

// ---- The summary panel -------------------------------------------------------------------------

// The previous games answered and both friends lists after them, as the list that asked brings
// them: the summary panel, when one came.
BasePanel* Summary(Games& g, const std::vector<FinishedGame>& finished, const std::vector<Player>& friendsList,
                   const std::vector<Player>& blocked) {
  // The order is fixed: the previous games, then the friends, then the blocked players. The last
  // two look alike as payloads, so swapping them would turn a friend into a blocked player. Null
  // means a reply was not wanted or no panel came, so a case that expects a panel asserts on it.
  if (!g.Reply("getGames.php", "previous", VunksTest::PreviousGamesPayload(finished))) return nullptr;
  if (!g.o.AnswerEnciphered(UserListPayload(friendsList))) return nullptr;
  if (!g.o.AnswerEnciphered(UserListPayload(blocked))) return nullptr;
  g.o.ui.Frames(3);
  Screen* s = g.Current();
  // The panel is looked up by the index the screen keeps for its summary. In the friend's case
  // there is none and the result is null.
  return s ? s->GetPanel(s->GetSummaryPanelIndex()) : nullptr;
}

std::string PanelText(Games& g, const char* name) {
  // Looks the control up by name among the shown windows. A missing control, or one that is not a
  // text, gives "(none)", which shows up in the failure message.
  const FrontEndHarness::WindowInfo at = g.o.Find(name);
  auto* text = dynamic_cast<Q7_StaticText*>(at.window);
  return text ? text->GetText().c_str() : "(none)";
}

FinishedGame Finished(int32_t id, const std::string& winner) {
  // A finished game in which the first half is the player's and the second bob's. The accessories
  // end in 001 and 002, so a look can be traced to its half. The winner is a guid, or empty for a
  // draw.
  FinishedGame f;
  f.id = id;
  f.winner = winner;
  f.opponent = kBob;
  f.name = "bob";
  f.half1 = {"Mine", "Hat001", "Glasses001", "Moustache001", "", "", "Team.Name.0", 0};
  f.half2 = {"Bobs", "Hat002", "Glasses002", "Moustache002", "", "", "bobs-team", 0};
  return f;
}

TEST(AsyncScreenGames, TheSummaryNamesTheResultByTheWinnerAndComesOnceForTheFirstFinishedGame) {
  struct Case {
    const char* name;
    std::string winner;
    const char* result;
  };
  const Case cases[] = {{"a draw", "", "Drawn"}, {"the player won", kMe, "Won"}, {"the opponent won", kBob, "Lost"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          // Set before the list is answered, because the screen reads the flag then and asks for
          // the previous games.
          Store().SetBool(SaveDictionaryStore::kSettingsDictionary, kPostRound, true, false);
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({Game(3, true)}));
          // Asked once, and the offer is gone from the disk too.
          EXPECT_FALSE(Store().GetBool(SaveDictionaryStore::kSettingsDictionary, kPostRound));
          // The same trick as with the selection: true goes into memory only, so a false after
          // Load proves that the screen had written the cleared flag to the disk.
          Store().SetBool(SaveDictionaryStore::kSettingsDictionary, kPostRound, true, false);
          ASSERT_EQ(Store().Load(), 0);
          EXPECT_FALSE(Store().GetBool(SaveDictionaryStore::kSettingsDictionary, kPostRound));

          // A second finished game with another opponent, so the request sent by the add button
          // tells which of the two the panel is about.
          FinishedGame second = Finished(2, c.winner);
          second.name = "carol";
          second.opponent = kCarol;
          BasePanel* panel = Summary(g, {Finished(1, c.winner), second}, {}, {});
          ASSERT_NE(panel, nullptr);
          EXPECT_STREQ(panel->GetName().c_str(), "GameSummeryPanel");
          EXPECT_EQ(PanelText(g, "SearchPanelTitle"), c.result);
          EXPECT_FALSE(g.Current()->GetSummaryBlockButton()->HasFlag(BaseWindow::kFlagDisabled, false));
          EXPECT_FALSE(g.Current()->GetSummaryAddFriendButton()->HasFlag(BaseWindow::kFlagDisabled, false));
          // The panel is about the first finished game's opponent.
          g.Press(g.Current()->GetSummaryAddFriendButton());
          const auto adds = o.Sent("", "add_friend");
          ASSERT_EQ(adds.size(), 1u);
          bool bob = false;
          for (const auto& [name, value] : adds.back().params) bob = bob || value == kBob;
          EXPECT_TRUE(bob);
          // Three answers in this order: the change itself, then the friends and the blocked list,
          // which are fetched again after it. Left waiting, they would stand ahead of the next
          // list.
          ASSERT_TRUE(o.AnswerEnciphered("0^"));
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
          // Only one previous-games request for the two finished games, and no second one later.
          g.Current()->GetAndUpdateGames();
          ASSERT_TRUE(g.List({Game(3, true)}));
          // Current, previous and current again make three. A fourth would mean that the refresh
          // had asked for the previous games once more.
          EXPECT_EQ(o.Sent("getGames.php").size(), 3u);
        },
        Options());
  }
}

TEST(AsyncScreenGames, NoSummaryForAFriendAndABlockedOpponentGetsTheBlockButtonDisabled) {
  for (bool isFriend : {true, false}) {
    SCOPED_TRACE(isFriend ? "a friend" : "blocked");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          Store().SetBool(SaveDictionaryStore::kSettingsDictionary, kPostRound, true, false);
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({}));
          const Player bob{kBob, "bob"};
          // Bob is put on one of the two lists only, so each run shows the effect of that list
          // alone.
          BasePanel* panel = Summary(g, {Finished(1, kBob)}, isFriend ? std::vector<Player>{bob} : std::vector<Player>{},
                                     isFriend ? std::vector<Player>{} : std::vector<Player>{bob});
          if (isFriend) {
            EXPECT_EQ(panel, nullptr);
            // No panel means its buttons were never made, so the getters give null. The return
            // then skips the checks that would use them.
            EXPECT_EQ(g.Current()->GetSummaryBlockButton(), nullptr);
            return;
          }
          ASSERT_NE(panel, nullptr);
          EXPECT_TRUE(g.Current()->GetSummaryBlockButton()->HasFlag(BaseWindow::kFlagDisabled, false));
          EXPECT_FALSE(g.Current()->GetSummaryAddFriendButton()->HasFlag(BaseWindow::kFlagDisabled, false));
        },
        Options());
  }
}

TEST(AsyncScreenGames, AnAcceptedAddOrBlockFlipsTheSummarysTwoButtons) {
  for (bool add : {true, false}) {
    SCOPED_TRACE(add ? "add" : "block");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          Store().SetBool(SaveDictionaryStore::kSettingsDictionary, kPostRound, true, false);
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({}));
          ASSERT_NE(Summary(g, {Finished(1, kBob)}, {}, {}), nullptr);
          // Both pointers are taken before the press and used after the lists have come back, so
          // the same two buttons must change state in place and not be made anew.
          BaseWindow* addButton = g.Current()->GetSummaryAddFriendButton();
          BaseWindow* blockButton = g.Current()->GetSummaryBlockButton();
          g.Press(add ? addButton : blockButton);
          // The change, then both lists again.
          ASSERT_TRUE(o.AnswerEnciphered("0^"));
          // The lists have to reflect the change that was asked for: bob is on the first after an
          // add and on the second after a block.
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(add ? std::vector<Player>{{kBob, "bob"}} : std::vector<Player>{})));
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(add ? std::vector<Player>{} : std::vector<Player>{{kBob, "bob"}})));
          o.ui.Frames(3);
          // The button that was used is disabled and the other stays usable: after an add, bob can
          // still be blocked, and after a block he can still be added.
          EXPECT_EQ(addButton->HasFlag(BaseWindow::kFlagDisabled, false), add);
          EXPECT_EQ(blockButton->HasFlag(BaseWindow::kFlagDisabled, false), !add);
          EXPECT_FALSE(o.Sent("", add ? "add_friend" : "add_blocked").empty());
        },
        Options());
  }
}

TEST(AsyncScreenGames, TheSummarysCreatureWearsTheOpponentsLookWhicheverSideThePlayerWas) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "the player as player 2" : "the player as player 1");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          AddTeam(*o.save, "Reds", "reds-id");
          // Read back from the save so that the name id below is exactly the one stored there.
          const TeamData* mine = DataElement<TeamData>(o.save->m_Team, 0);
          ASSERT_NE(mine, nullptr);
          Store().SetBool(SaveDictionaryStore::kSettingsDictionary, kPostRound, true, false);
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({}));
          FinishedGame f = Finished(1, kBob);
          // The team's name id is what ties a half to the player. With the save's own id in it,
          // this half is the player's and the other one is the opponent's.
          f.half1.teamNameId = mine->GetTeamNameId().c_str();
          // Swapping the halves puts the player on the second side while winner and opponent stay
          // as they are, so only the name id can tell which look is whose.
          if (second) std::swap(f.half1, f.half2);
          ASSERT_NE(Summary(g, {f}, {}, {}), nullptr);
          Q7_VunkControl* vunk = g.Current()->GetSummaryVunkPreview();
          ASSERT_NE(vunk, nullptr);
          // The accessories ending in 002 are bob's in both runs. Any ending in 001 would mean
          // that the creature wears the player's own look.
          EXPECT_STREQ(vunk->GetAccessory(0).c_str(), "Hat002");
          EXPECT_STREQ(vunk->GetAccessory(1).c_str(), "Glasses002");
          EXPECT_STREQ(vunk->GetAccessory(2).c_str(), "Moustache002");
          // Classes run from 0 to 3, the range that ValidateTeamLook keeps.
          EXPECT_LT(vunk->GetVunkClass(), 4u);
        },
        Options());
  }
}

}  // namespace
}  // namespace OnlineScreensTest
