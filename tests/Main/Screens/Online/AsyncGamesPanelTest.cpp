// The games panel over a plain screen, with the real online services on the scripted connection
// and match folders in the fixture's scratch save folder: which listed matches get a cell and in
// which box style, the waiting text and a fresh list at every showing, a failed list, the game
// information panel that a cell opens (the opponent's side of every value, the clamped numbers,
// refuse or forfeit), entering, refusing and blocking the opponent, forfeiting, the close icon,
// and the games screen's operation that shows the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedGamesList.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/AsyncGameInfoPanel.h"
#include "VunksVUD/Screens/Online/AsyncGamesPanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

namespace OnlineScreensTest {
namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using Panel = AsyncGamesPanel;
using Cell = Q7_AsyncGameButton_GridItem;
using VunksTest::ListedGame;

// The same id that the scripted service signs in with. Match records must use it for the user's
// side, or the panel could not tell the user from the opponent.
constexpr const char* kMe = ScriptedOnline::kTestGuid;
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";

// An empty host, so that the panel's behaviour is tested without the games screen's own requests
// and controls. Only the tests near the end that need that screen push it.
class GamesHostScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(GamesHostScreen, XEntityClass)
};
const _ZELGUID kHostClsid = {0x5eb1a002, 0x7a02, 0x4e02, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x48}};
ZEL_CLASS_RECORD(GamesHostScreen, "GamesHostScreen", kHostClsid, &g_VunksVUDUnit, 0);
XEntityClass GamesHostScreen::s_Class(&s_GamesHostScreen_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<GamesHostScreen>);

// Edge names private to these tests, so that placing the panel does not move an edge that a screen
// itself uses.
constexpr const char *kTop = "gamesTestTop", *kBottom = "gamesTestBot", *kLeft = "gamesTestLeft",
                     *kRight = "gamesTestRight";

OnlineOptions Options() {
  OnlineOptions options;
  // The %player% texts show the substitution at work: "%player% to play" has to come out as "bob
  // to play". The turn label has no token here; a later test supplies one.
  options.texts = {{"FEText.AsyncPleaseWait", "Please wait"},
                   {"FEText.DEATHMATCH", "Deathmatch"},
                   {"FEText.Versus", "vs"},
                   {"FEText.YourTurn", "Your turn"},
                   {"FEText.TheirTurn", "%player% to play"},
                   {"FEText.FinalTurn", "Final turn"},
                   {"FEText.TimeRemaining", "Time left:"},
                   {"FEText.TurnNumber", "Turn"},
                   {"FEText.EnterGame", "Enter"},
                   {"FEText.Winning", "Winning"},
                   {"FEText.Losing", "Losing"},
                   {"FEText.Ranked", "Ranked"},
                   {"FEText.Friendly", "Friendly"},
                   {"FEText.RefuseGame", "Refuse"},
                   {"FEText.ForfeitGame", "Forfeit"},
                   {"FEText.RefuseInvitation", "Refuse %player%?"},
                   {"FEText.BlockPlayer", "Block %player%?"},
                   {"FEText.PlayerBlocked", "Blocked"},
                   {"FEText.ForfeitMessage", "Forfeit?"},
                   {"FEText.Yes", "Yes"},
                   {"FEText.No", "No"},
                   {"FEText.Ok", "OK"}};
  return options;
}

// A match of the signed-in user against bob: the user player 1 (or 2 when second), ranked, three
// turns in, the user to move when userMoves.
ListedGame Game(int32_t id, int32_t type = 0, int32_t turn = 3, bool second = false, bool userMoves = true) {
  ListedGame g;
  g.id = id;
  g.type = type;
  g.turn = turn;
  // The ids and the names switch seats together. With second set, bob is player 1 and the user
  // player 2, which lets a test check that the panel picks the opponent by id and not by a fixed
  // seat.
  g.player1 = second ? kBob : kMe;
  g.player2 = second ? kMe : kBob;
  g.name1 = second ? "bob" : "alice";
  g.name2 = second ? "alice" : "bob";
  g.mover = userMoves ? kMe : kBob;
  g.leader = kMe;
  // Inside the accepted range, so the default passes through unclamped; tests of the limits set
  // their own value.
  g.deadline = 86400;
  return g;
}

// The panel on a plain screen, its frame 0.1 .. 0.9 of the screen, kept when hidden.
struct Games {
  explicit Games(OnlineScreens& online) : o(online) {
    using TeamEditor::Relative;
    // All classes are registered before anything is created from their ids. The cells and the
    // information panel are made later by the panel itself, so a missing entry would only show up
    // in the middle of a test.
    FrontEndTest::ReplaceClass(CLSID_AsyncGamesPanel, Panel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_AsyncGameInfoPanel, AsyncGameInfoPanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGameButton_GridItem, Cell::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    FrontEndTest::ReplaceClass(kHostClsid, GamesHostScreen::StaticClass());
    InitAccountRequests();
    o.SignIn();
    o.w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("GamesHostScreen", kHostClsid));
    o.w.frontEnd->ShowTopScreen();
    o.ui.Frames(3);
    // The bottom edge has to be made first because the top edge is measured from it: 0.1 of the
    // height plus 0.8 gives 0.9. The sides are set in by 0.1 from each border, so the panel is 0.8
    // of the screen in both directions.
    edges.push_back(Relative(kBottom, "TOP_OFF", "TOP", "BOTTOM", -0.9f, TeamEditor::kVertical, 0.0f));
    edges.push_back(Relative(kTop, kBottom, "TOP", "BOTTOM", 0.8f, TeamEditor::kVertical));
    edges.push_back(Relative(kLeft, "LEFT", "LEFT", "RIGHT", 0.1f, TeamEditor::kHorizontal));
    edges.push_back(Relative(kRight, "RIGHT", "LEFT", "RIGHT", -0.1f, TeamEditor::kHorizontal));
  }
  // Added and shown: it asks for the list at once.
  Panel* Open() {
    PanelStruct_Custom record;
    record.name = "GamesPanel";
    record.SetSides(kTop, kBottom, kLeft, kRight, kBottom);
    index = o.Current()->AddPanelToScreen<Panel>(record);
    // With no index there is nothing to show or look up. Returning null here lets the caller's
    // assertion stop the test before Show() uses the invalid index.
    if (index == kScreenIndex_None) return nullptr;
    Show();
    return Get();
  }
  void Show() {
    o.Current()->ShowPanel(index);
    // Enough frames for the panel to finish sliding in. Clicks are aimed at a window's current
    // place, so pressing something during the slide could miss it.
    o.ui.Frames(15);
  }
  void Hide() {
    o.Current()->HidePanel(index);
    o.ui.Frames(15);
  }
  // Looks the panel up by index each time, so a panel that has been removed gives null and not a
  // stale pointer. Info() does the same by name, which is how the tests see that the information
  // panel is gone.
  Panel* Get() const { return dynamic_cast<Panel*>(o.Current()->GetPanel(index)); }
  AsyncGameInfoPanel* Info() const { return dynamic_cast<AsyncGameInfoPanel*>(o.Current()->FindPanelByName("gameInfoPanel")); }

  // A match folder of that game id for the signed-in user.
  void Folder(int32_t id) {
    // The folder name is made for the signed-in user, so this may be called only after the
    // constructor has signed in. It also has to come before the list is answered, because the
    // folders decide which matches get a cell.
    char user[kUserFolderNameBytes] = {};
    MakeUserFolderName(user, sizeof user);
    // The folder is left empty: its existence alone makes the match count as played here. Calling
    // this again for the same id does no harm.
    std::filesystem::create_directories(o.saves.File(std::string("AsyncSnapshots/") + user + "/" + std::to_string(id)));
  }
  // The oldest waiting request answered: it must go to that endpoint.
  bool Reply(const std::string& endpoint, const std::string& payload) {
    // A follow-up request may take a few frames to go out, so the helper waits briefly for one. If
    // none appears it returns false, and the caller's assertion reports it.
    for (int f = 0; f < 5 && o.Waiting() == 0; ++f) o.ui.Frames(1);
    const std::vector<ScriptedOnline::Request> sent = o.Sent();
    // Waiting requests are the last ones in the sent list, so the oldest is at size minus waiting:
    // with five sent and two waiting it is index 3. The zero test must come first, since with
    // nothing waiting that index would be one past the end.
    if (o.Waiting() == 0 || sent[sent.size() - o.Waiting()].endpoint != endpoint) return false;
    return o.AnswerEnciphered(payload);
  }
  // The list answered, then the badge count it clears, so that the last request succeeded.
  bool List(const std::vector<ListedGame>& games) {
    // The order is fixed by the panel: the badge request follows a list that arrived. If the first
    // reply fails, the second is not attempted.
    return Reply("getGames.php", VunksTest::CurrentGamesPayload(games)) && Reply("push_notifications.php", "0^");
  }
  // The list request failed, the service's tries again included; then the badge cleared.
  bool FailList() {
    if (!o.Answer(ScriptedReply::Failure())) return false;
    // Fails repeated list requests, eight at most, and stops as soon as the oldest waiting request
    // is for another endpoint. The badge request is thus left unanswered, and the caller decides
    // how it ends.
    for (int i = 0; i < 8 && !o.Sent().empty() && o.Waiting() > 0 &&
                    o.Sent()[o.Sent().size() - o.Waiting()].endpoint == "getGames.php" &&
                    o.Answer(ScriptedReply::Failure());)
      ++i;
    return true;
  }

  GridList* Grid() const { return Get() ? Get()->GetGamesGrid() : nullptr; }
  uint32_t Count() const { return Grid() ? Grid()->GetItemCount() : 0; }
  // Gives null when the panel or its grid is missing, or when the item is not a match cell, so the
  // helpers built on it need no checks of their own.
  Cell* CellAt(uint32_t i) const { return Grid() ? Cell::Cast(Grid()->GetItem(i)) : nullptr; }
  Cell* CellOf(int32_t id) const {
    for (uint32_t i = 0; i < Count(); ++i)
      if (Cell* c = CellAt(i); c && c->GetGameId() == id) return c;
    return nullptr;
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    // An item that is not a match cell is recorded as -1 and not skipped, so it makes the
    // comparison with the expected ids fail instead of going unnoticed.
    for (uint32_t i = 0; i < Count(); ++i) ids.push_back(CellAt(i) ? CellAt(i)->GetGameId() : -1);
    return ids;
  }
  void Press(BaseWindow* window) {
    // A fatal assertion leaves only this helper, not the calling test, which carries on. Callers
    // therefore check the effect of the press as well.
    ASSERT_NE(window, nullptr);
    o.ui.Click(UiWorld::Info(window));
  }
  // The cell pressed: the information panel slides in.
  AsyncGameInfoPanel* OpenInfo(int32_t id) {
    Press(CellOf(id));
    o.ui.Frames(15);
    // Null if the press opened nothing; one test relies on exactly that result.
    return Info();
  }
  BaseWindow* InfoWindow(const char* name) const {
    return Info() ? UiWorld::Find(Info(), name).window : nullptr;
  }
  // The texts of the information panel's windows of that name.
  std::vector<std::string> InfoTexts(const char* name) const {
    std::vector<std::string> texts;
    if (!Info()) return texts;
    // Goes through the direct children in order, because several windows may share one name. The
    // order matters to callers: under the turn name, the first text says whose turn it is and the
    // second carries the number.
    for (uint32_t i = 0; i < Info()->GetChildCount(); ++i)
      if (auto* t = dynamic_cast<Q7_StaticText*>(Info()->GetChild(i)); t && t->GetName() == name)
        texts.emplace_back(t->GetText().c_str());
    return texts;
  }
  void PopUpButton(uint32_t button) {
    ASSERT_NE(o.PopUp(), nullptr);
    // The pop-up needs time to settle before its button can be hit, and the frames after the press
    // let it close and its answer take effect.
    o.ui.Frames(15);
    Press(o.PopUp()->GetButton(button));
    o.ui.Frames(15);
  }
  std::string WaitText() const {
    auto* t = Get() ? dynamic_cast<Q7_StaticText*>(Get()->GetWaitText()) : nullptr;
    // "(none)" stands for a missing text window, which keeps it apart from a window that shows an
    // empty text.
    return t ? t->GetText().c_str() : "(none)";
  }

  OnlineScreens& o;
  std::vector<EdgeId> edges;
  int32_t index = kScreenIndex_None;
};

// ---- The grid ----------------------------------------------------------------------------------

TEST(AsyncGamesPanel, ListsMatchesWithAFolderOrFreshFriendlyOnesAndMarksTheFreshOnes) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        struct Row {
          ListedGame game;
          bool folder;
          bool listed;
          uint32_t boxStyle;
        };
        ListedGame nameless = Game(8, 1, 1);
        nameless.name2.clear();
        // A match is listed if it has a folder, or if it is friendly and no further than turn 1.
        // Match 6 therefore drops out while match 7, equal but for its folder, stays. Style 11
        // falls to friendly matches at turn 1 and ranked ones at turn 0; the other listed matches
        // get style 6, including the friendly one at turn 0.
        const std::vector<Row> rows = {
            {Game(1, 0, 3), true, true, 6},    // ranked, played here
            {Game(2, 0, 3), false, false, 0},  // ranked, played on another device
            {Game(3, 1, 0), false, true, 6},   // friendly at turn 0
            {Game(4, 1, 1), false, true, 11},  // friendly at turn 1
            {Game(5, 0, 0), true, true, 11},   // ranked at turn 0
            {Game(6, 1, 2), false, false, 0},  // friendly past turn 1, no folder
            {Game(7, 1, 2), true, true, 6},    // friendly past turn 1, played here
            {nameless, false, true, 11},       // no opponent's name
        };
        std::vector<ListedGame> games;
        std::vector<int32_t> listed;
        for (const Row& r : rows) {
          // Folders are made in the same pass that builds the reply, so all of them exist by the
          // time the list is answered.
          if (r.folder) g.Folder(r.game.id);
          games.push_back(r.game);
          if (r.listed) listed.push_back(r.game.id);
        }
        ASSERT_NE(g.Open(), nullptr);
        EXPECT_EQ(g.WaitText(), "Please wait");
        ASSERT_TRUE(g.List(games));
        EXPECT_EQ(g.Get()->GetWaitText(), nullptr);
        EXPECT_EQ(o.Sent("push_notifications.php").size(), 1u) << "the badge cleared";
        // Compares order as well as content: the cells must keep the order of the reply, with the
        // unlisted matches simply left out.
        ASSERT_EQ(g.Ids(), listed);
        for (const Row& r : rows) {
          if (!r.listed) continue;
          SCOPED_TRACE(r.game.id);
          Cell* c = g.CellOf(r.game.id);
          ASSERT_NE(c, nullptr);
          EXPECT_EQ(c->GetBoxStyle(), static_cast<int32_t>(r.boxStyle));
          EXPECT_STREQ(c->GetGameTypeText().c_str(), "Deathmatch");
          EXPECT_STREQ(c->GetVersusText().c_str(), "vs");
          // Only the opponent's name was cleared in match 8; the id is still there. The question
          // mark thus depends on the missing name, not on a missing player.
          EXPECT_STREQ(c->GetOpponentName().c_str(), r.game.id == 8 ? "?" : "bob");
        }
      },
      Options());
}

TEST(AsyncGamesPanel, EachShowingAsksForAFreshListAndEachHidingEmptiesTheGrid) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        g.Folder(1);
        g.Folder(2);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Game(1), Game(2)}));
        EXPECT_EQ(g.Ids(), (std::vector<int32_t>{1, 2}));
        g.Hide();
        EXPECT_EQ(g.Count(), 0u);
        EXPECT_EQ(g.Get()->GetWaitText(), nullptr);
        g.Show();
        EXPECT_EQ(g.WaitText(), "Please wait");
        EXPECT_EQ(g.Count(), 0u);
        // Match 1 still has its folder but is absent from this reply, so its disappearance shows
        // that the grid is rebuilt from the new list and not merged with the old one. Match 3
        // needs no folder, being friendly at turn 0.
        ASSERT_TRUE(g.List({Game(2), Game(3, 1, 0)}));
        EXPECT_EQ(g.Ids(), (std::vector<int32_t>{2, 3}));
        EXPECT_EQ(o.Sent("getGames.php").size(), 2u);
        // The slider scrolls the grid and the grid the slider.
        BaseSliderControl* slider = g.Get()->GetGamesSlider();
        ASSERT_NE(slider, nullptr);
        // Both directions are checked because each connection carries only one of them: with one
        // missing, either dragging the slider would not move the grid or scrolling the grid would
        // leave the slider behind.
        EXPECT_TRUE(g.Grid()->IsConnectedTo(slider));
        EXPECT_TRUE(slider->IsConnectedTo(g.Grid()));
      },
      Options());
}

TEST(AsyncGamesPanel, AFailedListLeavesTheGridEmptyAndAFailedRequestLetsNoCellOpenAnything) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        g.Folder(1);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.FailList());
        ASSERT_TRUE(g.Reply("push_notifications.php", "0^"));
        EXPECT_EQ(g.Count(), 0u);
        EXPECT_EQ(g.Get()->GetWaitText(), nullptr);
        // A list, then the badge request fails: the cells stay, and pressing one opens nothing.
        g.Hide();
        g.Show();
        // Answers the list alone, not through List(), because here the badge request has to fail
        // afterwards.
        ASSERT_TRUE(g.Reply("getGames.php", VunksTest::CurrentGamesPayload({Game(1)})));
        ASSERT_TRUE(o.Answer(ScriptedReply::Failure()));
        // The failed request may be sent again, so failures are given until nothing waits, with a
        // bound that keeps the loop from running on.
        for (int i = 0; i < 8 && o.Waiting() > 0 && o.Answer(ScriptedReply::Failure());) ++i;
        ASSERT_EQ(g.Ids(), (std::vector<int32_t>{1}));
        // The list itself arrived and its cell is present, so what stops the panel from opening is
        // the failure of the most recent request. This is why List() always answers the badge
        // request too.
        EXPECT_EQ(g.OpenInfo(1), nullptr);
      },
      Options());
}

// ---- The information panel ---------------------------------------------------------------------

TEST(AsyncGamesPanel, TheInformationPanelTakesTheOpponentsSideAndClampedNumbers) {
  // The last three numbers are what the panel should show, not what the server sent. Where the two
  // differ, the row tests a limit.
  struct Case {
    const char* label;
    ListedGame game;
    std::string turnLine, button;
    int32_t time, nudge, turn;
  };
  // This row and the next mirror each other: the opponent's nudge value is 900 and the user's own
  // is 50, in opposite seats. Reading the wrong side would show 50, and always reading the same
  // seat would fail one of the two rows.
  ListedGame second = Game(4, 0, 3, true, false);  // the user is player 2, bob (player 1) to move
  second.nudge1 = 900;                             // bob's side: when the user may nudge bob
  second.nudge2 = 50;                              // the user's side: when bob may nudge the user
  second.deadline = 3600;
  ListedGame first = Game(5, 0, 3, false, false);  // the user is player 1, bob to move
  first.nudge1 = 50;
  first.nudge2 = 900;
  first.deadline = 99999999;  // past a year
  ListedGame invitation = Game(6, 1, 1);           // a friendly invitation for the user to answer
  // A negative wait is raised to zero. As player 1 the user takes the value from player 2's side,
  // so this is the field that counts.
  invitation.nudge2 = -5;
  invitation.turn = 1;
  // Goes past several limits at once: turn 500000 is cut to 100000 and a deadline of -20 becomes
  // 0. With finalTurn at 0 the turn line reads "Final turn", even though the user is the one to
  // move.
  ListedGame huge = Game(7, 0, 500000);
  huge.deadline = -20;
  huge.finalTurn = 0;
  const std::vector<Case> cases = {
      {"the user second", second, "bob to play", "Forfeit", 3600, 900, 3},
      {"the user first", first, "bob to play", "Forfeit", 31536000, 900, 3},
      {"an invitation", invitation, "Your turn", "Refuse", 86400, 0, 1},
      {"the final turn, numbers past their bounds", huge, "Final turn", "Forfeit", 0, 0, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          // Needed for the ranked rows, which would get no cell without it. The invitation would
          // be listed either way, so making one for every row does not affect the result.
          g.Folder(c.game.id);
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({c.game}));
          AsyncGameInfoPanel* info = g.OpenInfo(c.game.id);
          ASSERT_NE(info, nullptr);
          EXPECT_TRUE(info->HasPanelFlag(BasePanel::kModal));
          EXPECT_EQ(info->GetBoxStyle(), 1u);
          EXPECT_EQ(info->GetScreenIndex(), g.Get()->GetInfoPanelIndex());
          EXPECT_STREQ(info->GetOpponentName().c_str(), "bob");
          EXPECT_EQ(info->GetGameId(), c.game.id);
          EXPECT_EQ(info->GetTurnNumber(), c.turn);
          // The countdowns have made their first step already.
          EXPECT_NEAR(info->GetNudgeCountdown(), c.nudge, 1);
          // The tolerance of one covers the step taken while the panel was sliding in. It also
          // fits the rows that expect zero, where the countdown has nothing left to count.
          EXPECT_NEAR(info->GetTimeRemaining(), c.time, 1);
          const std::vector<std::string> turns = g.InfoTexts(AsyncGameInfoPanel::kTurnName);
          ASSERT_FALSE(turns.empty());
          EXPECT_EQ(turns.front(), c.turnLine);
          // Compares the whole list, so the button must appear exactly once: Refuse and Forfeit
          // are two texts for the same window, never two buttons side by side.
          EXPECT_EQ(g.InfoTexts(AsyncGameInfoPanel::kForfeitName), (std::vector<std::string>{c.button}));
        },
        Options());
  }
}

TEST(AsyncGamesPanel, AnOpponentWithoutANameIsAQuestionMarkInTheInformationPanel) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ListedGame open = Game(3, 1, 0);
        open.player2.clear();
        open.name2.clear();
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({open}));
        AsyncGameInfoPanel* info = g.OpenInfo(3);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->GetOpponentName().c_str(), "?");
      },
      Options());
}

TEST(AsyncGamesPanel, EnterOpensTheMatchUnlessAMatchRequestIsPending) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        g.Folder(5);
        g.Folder(6);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Game(5), Game(6)}));
        ASSERT_NE(g.OpenInfo(5), nullptr);
        g.Press(g.InfoWindow(AsyncGameInfoPanel::kEnterName));
        EXPECT_EQ(o.match.GetMatchId(), 5);
        ASSERT_TRUE(o.match.IsRequestPending());
        // Calls the handler directly with the other listed match, so the refusal comes from the
        // handler's own check on the pending request and not from a button that cannot be reached.
        g.Get()->OnEnterGame(6);
        EXPECT_EQ(o.match.GetMatchId(), 5) << "one match request at a time";
        // Ends the request that the first press started, so the fixture is not torn down with a
        // match still pending.
        o.match.CancelMatchRequest();
      },
      Options());
}

TEST(AsyncGamesPanel, RefusingRetiresHidesTheInformationPanelAndBlocksTheOpponentNeverTheUser) {
  // Run with the user in each seat, since the player to block has to be worked out from the match.
  // Code that always took player 2 would pass the first round and block the user in the second.
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "the user second" : "the user first");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Games g(o);
          // Settled before the panel opens, because Reply() looks only at the oldest waiting
          // request and expects it to be the panel's list.
          ASSERT_TRUE(o.GiveFriends({}));
          ASSERT_NE(g.Open(), nullptr);
          ASSERT_TRUE(g.List({Game(9, 1, 1, second)}));
          ASSERT_NE(g.OpenInfo(9), nullptr);
          g.Press(g.InfoWindow(AsyncGameInfoPanel::kForfeitName));
          EXPECT_EQ(o.PopUpMessage(), "Refuse bob?");
          g.PopUpButton(0);
          ASSERT_EQ(o.Sent("endGame.php").size(), 1u);
          EXPECT_EQ(o.Sent("endGame.php").back().Param("game"), "9");
          // The panel is first hidden and only then removed, which takes a number of frames, so
          // the test polls until the lookup by name finds nothing.
          EXPECT_TRUE(o.Until([&] { return g.Info() == nullptr; }, 30)) << "hidden and removed";
          // The offer to block is a second pop-up that follows the refusal. It has to be answered
          // separately, and the block request is sent only after that.
          EXPECT_EQ(o.PopUpMessage(), "Block bob?");
          g.PopUpButton(0);
          const auto blocks = o.Sent("", "add_blocked");
          ASSERT_EQ(blocks.size(), 1u);
          // The player blocked; the request's own "guid" is the sender, the user.
          EXPECT_EQ(blocks.back().Param("CredentialsValue"), kBob);
          EXPECT_EQ(blocks.back().Param("guid"), kMe);
        },
        Options());
  }
}

TEST(AsyncGamesPanel, ForfeitingRetiresAndHidesTheInformationPanelAndTheCloseIconHidesThePanel) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        g.Folder(4);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({Game(4)}));
        ASSERT_NE(g.OpenInfo(4), nullptr);
        // The same window that refuses an invitation. This match is ranked and past its start, so
        // the pop-up asks about forfeiting and names no player.
        g.Press(g.InfoWindow(AsyncGameInfoPanel::kForfeitName));
        EXPECT_EQ(o.PopUpMessage(), "Forfeit?");
        g.PopUpButton(0);
        ASSERT_EQ(o.Sent("endGame.php").size(), 1u);
        EXPECT_EQ(o.Sent("endGame.php").back().Param("game"), "4");
        EXPECT_TRUE(o.Until([&] { return g.Info() == nullptr; }, 30));
        // The games panel is back; its close icon hides it.
        EXPECT_TRUE(o.Until([&] { return g.Get()->HasPanelFlag(BasePanel::kShown); }, 30));
        // Waits for the games panel to be shown again before pressing, because its close icon
        // cannot be used while the panel is still out of the way.
        g.Press(g.Get()->GetCloseIcon());
        o.ui.Frames(15);
        EXPECT_TRUE(g.Get()->HasPanelFlag(BasePanel::kHidden));
        // Closing by the icon must empty the grid just as HidePanel does, so the next showing
        // starts from a fresh list.
        EXPECT_EQ(g.Count(), 0u);
      },
      Options());
}

TEST(AsyncGamesPanel, TheCloseIconIsASquareOfAPanelWidthShareAtTheTopLeftCorner) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        ASSERT_NE(g.Open(), nullptr);
        const WindowInfo close = UiWorld::Info(g.Get()->GetCloseIcon());
        const float left = ScreenEdgeManager::FindEdgePosition(kLeft), right = ScreenEdgeManager::FindEdgePosition(kRight);
        const float top = ScreenEdgeManager::FindEdgePosition(kTop);
        EXPECT_NEAR(close.left, left, 0.5);
        EXPECT_NEAR(close.top, top, 0.5);
        EXPECT_NEAR(close.right - close.left, 0.08f * (right - left), 0.5);
        // The height is compared with a share of the panel's width, not of its height, which is
        // what makes the icon square. In a panel 800 wide both sides are 64, whatever the panel's
        // height.
        EXPECT_NEAR(close.top - close.bottom, 0.08f * (right - left), 0.5);
      },
      Options());
}

// ---- The games screen's operation ---------------------------------------------------------------

TEST(AsyncGamesPanel, TheGamesScreenShowsItModalAndRemovesItOnceHiddenSoALateListReachesNothing) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        // Registered here and not in Games, since only this test creates the real games screen and
        // its buttons.
        FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, Q7_AsyncScreen::StaticClass());
        FrontEndTest::ReplaceClass(CLSID_Q7_TeamButton, Q7_TeamButton::StaticClass());
        Q7_AsyncScreen::ScreenStackPush();
        o.ui.Frames(3);
        auto* screen = dynamic_cast<Q7_AsyncScreen*>(o.Current());
        ASSERT_NE(screen, nullptr);
        const size_t lists = o.Sent("getGames.php").size();
        screen->ShowOptionsPanel();
        o.ui.Frames(15);
        // The panel is found through the index the screen keeps, so this also checks that the
        // screen recorded the panel it opened.
        auto* panel = dynamic_cast<Panel*>(screen->GetPanel(screen->GetOptionsPanelIndex()));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetName(), "OptionsPanel");
        EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kModal));
        EXPECT_EQ(panel->GetBoxStyle(), 1u);
        EXPECT_NE(panel->GetWaitText(), nullptr) << "the list asked for";
        (void)lists;
        const float H = ScreenEdgeManager::FindEdgePosition("TOP") - ScreenEdgeManager::FindEdgePosition("BOTTOM");
        const float W = ScreenEdgeManager::FindEdgePosition("RIGHT") - ScreenEdgeManager::FindEdgePosition("LEFT");
        EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("PopupTopEdge") -
                        ScreenEdgeManager::FindEdgePosition("PopupBottomEdge"),
                    0.9f * H, 0.5);
        // The frame is off centre: 0.125 of the width is left free on the left but only 0.0125 on
        // the right, so the panel takes 0.8625 of the width.
        EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("PopupLeftEdge") - ScreenEdgeManager::FindEdgePosition("LEFT"),
                    0.125f * W, 0.5);
        EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("RIGHT") - ScreenEdgeManager::FindEdgePosition("PopupRightEdge"),
                    0.0125f * W, 0.5);
        g.Press(panel->GetCloseIcon());
        // Unlike the panel in Games, which is kept when hidden, this one is removed by its screen.
        // The lookup by index must therefore end in null, not in a hidden panel.
        EXPECT_TRUE(o.Until([&] { return screen->GetPanel(screen->GetOptionsPanelIndex()) == nullptr; }, 30));
        // Every reply still on its way reaches nobody (the sanitizer build sees a call into the
        // destroyed panel).
        for (int i = 0; i < 8 && o.Waiting() > 0 && o.AnswerEnciphered("0^");) ++i;
        // A few more frames, so that any work put off by the late replies also runs while the
        // panel no longer exists.
        o.ui.Frames(5);
        EXPECT_EQ(o.Shown(), "Q7_AsyncScreen");
      },
      Options());
}

TEST(AsyncGamesPanel, TheTurnNumbersLabelLeavesOutTheTextsPlaceForTheNumber) {
  // The label's text holds the games screen's token for the number; the information panel
  // writes the number after the label.
  OnlineOptions options = Options();
  options.texts.emplace_back("FEText.TurnNumber", "Turn %num%");
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        const ListedGame game = Game(5);
        g.Folder(game.id);
        ASSERT_NE(g.Open(), nullptr);
        ASSERT_TRUE(g.List({game}));
        ASSERT_NE(g.OpenInfo(game.id), nullptr);
        const std::vector<std::string> turns = g.InfoTexts(AsyncGameInfoPanel::kTurnName);
        // Two windows share the turn name: index 0 holds the line saying whose turn it is, index 1
        // the label with the number. The size is asserted first because the next line reads index
        // 1.
        ASSERT_EQ(turns.size(), 2u);
        // The 3 comes from the default turn in Game(). The token must leave no trace: neither
        // "%num%" nor a second number may appear in the text.
        EXPECT_EQ(turns[1], "Turn 3");
      },
      options);
}

}  // namespace
}  // namespace OnlineScreensTest
