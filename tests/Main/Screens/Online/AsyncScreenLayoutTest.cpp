// The asynchronous games screen's own part over the real online services on the scripted
// connection: the time since the last move, what the detail box shows of a match and whether
// it can be played here, the once-a-second timers, the busy Go button, what leaving does to the
// requests under way, the push with a game id, and where the controls stand at 480 x 320.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedControllers.h"
#include "Support/ScriptedGamesList.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_NetworkIcon.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/XRandom.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

// The signed-in user in these tests. Entry compares player1 with it to decide which half of the
// match summary holds the user's team.
constexpr const char* kMe = ScriptedOnline::kTestGuid;
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";

// ---- The time since the last move ----------------------------------------------------------------

TEST(AsyncScreenTimeAgo, TheSmallerNonZeroCountShowsInItsLargestUnit) {
  // One row is a pair of elapsed-seconds fields as text, the text key they must lead to and the
  // number that goes with it.
  struct Case {
    const char *first, *second;
    const char* key;
    int32_t count;
  };
  // Each count is a whole division that drops the rest: 119 / 60 gives 1, so the singular key, and
  // 120 / 60 gives 2, so the plural one. Below 60 the result is raised to 1 minute, as 45 shows.
  // The rows sit on both sides of each change of unit: 3599 is still 59 minutes, 3600 is 1 hour.
  const Case cases[] = {
      {"0", "45", Screen::kMinuteKey, 1},  // the 0 is ignored; seconds are never shown
      {"45", "0", Screen::kMinuteKey, 1},
      {"119", "0", Screen::kMinuteKey, 1},
      {"120", "0", Screen::kMinutesKey, 2},
      {"3599", "0", Screen::kMinutesKey, 59},
      {"3600", "0", Screen::kHourKey, 1},
      {"86399", "0", Screen::kHoursKey, 23},
      {"86400", "0", Screen::kDayKey, 1},
      {"172800", "0", Screen::kDaysKey, 2},
      {"7200", "60", Screen::kMinuteKey, 1},  // the smaller of two
      {"0", "0", Screen::kNoMovesKey, 0},
      {"soon", "later", Screen::kNoMovesKey, 0},  // no numbers read 0
      {"", "", Screen::kNoMovesKey, 0},
      // The server's numbers are kept to 0 .. a year before they count anything.
      {"-5", "0", Screen::kNoMovesKey, 0},
      {"99999999999999999999", "0", Screen::kDaysKey, 365},
      {"12abc", "0", Screen::kMinuteKey, 1},  // the digits up to the first other byte
  };
  // The 21 is the size bound given with both fields. The literals are shorter, so here their
  // terminator ends the reading before the bound does.
  for (const Case& c : cases) {
    const Screen::LastMove moved = Screen::TimeSinceLastMove(c.first, c.second, 21);
    EXPECT_STREQ(moved.key, c.key) << c.first << " / " << c.second;
    EXPECT_EQ(moved.count, c.count) << c.first << " / " << c.second;
  }
  // A field full of digits without a terminator is read up to its size.
  char full[21];
  // Twenty-one nines and no terminator, so only the size passed in stops the reading. The number
  // is far beyond 32 bits and has to end at the limit of a year, 31536000 seconds, which is 365
  // days.
  std::memset(full, '9', sizeof full);
  // Read up to its size of 3 this is 600 seconds, 10 minutes. Taking the fourth byte along would
  // make 6000 seconds and show as 1 hour.
  const char shortField[4] = {'6', '0', '0', '0'};  // 600 in 3 bytes, then a byte past the field
  EXPECT_EQ(Screen::TimeSinceLastMove(full, "0", sizeof full).count, 365);
  EXPECT_EQ(Screen::TimeSinceLastMove(shortField, "0", 3).count, 10);
}

// ---- The screen over the fixture -------------------------------------------------------------------

OnlineOptions Options() {
  // Short texts for the keys the screen looks up, so that an expected string tells which key was
  // used and what was put into it. VersusPlayer is filled from two sides: Versus gives "versus"
  // and the opponent's name follows, which makes "versus bob".
  OnlineOptions options;
  options.texts = {{"FEText.ChooseOpponent", "Choose"},
                   {"FEText.ContactingServer", "Contacting"},
                   {"FEText.SelectGame", "Pick a game"},
                   {"FEText.NoGames", "No games"},
                   {"FEText.InvalidGameWarning", "Invalid"},
                   {"FEText.WarningNoTurns", "No turns yet"},
                   {"FEText.NoMoves", "No moves"},
                   {"FEText.YourTurn", "Your turn"},
                   {"FEText.TheirTurn", "Turn of %player%"},
                   {"FEText.FinalTurn", "Final"},
                   {"FEText.Go", "Go"},
                   {"FEText.VersusPlayer", "%vs% %player%"},
                   {"FEText.Versus", "versus"},
                   {"FEText.Winning", "Winning"},
                   {"FEText.Losing", "Losing"},
                   {"FEText.TurnNumber", "Turn %num%"},
                   {"FEText.Ranked", "Ranked"},
                   {"FEText.Friendly", "Friendly"},
                   {"FEText.Day", "%num% day"},
                   {"FEText.Days", "%num% days"},
                   {"FEText.Hour", "%num% hour"},
                   {"FEText.Hours", "%num% hours"},
                   {"FEText.Minute", "%num% minute"},
                   {"FEText.Minutes", "%num% minutes"}};
  return options;
}

// One match of the current-games list as the service would report it.
struct Game {
  // The defaults describe a friendly match at turn 3 with the user as player 1 and bob to move,
  // 7200 seconds since the last move, 600 seconds to the deadline and a nudge allowed at once. A
  // test changes only the fields its case is about.
  int32_t id = 7;
  int32_t type = 1;          // 0 ranked, 1 friendly
  int32_t finalMarker = 1;   // 0 in the final turn
  std::string player1 = kMe, player2 = kBob;
  int32_t turn = 3;
  std::string mover = kBob;
  std::string elapsed1 = "0", elapsed2 = "7200";
  std::string leader;
  std::string name1 = "alice", name2 = "bob";
  int32_t deadline = 600;
  uint8_t avatar1 = 1, avatar2 = 2;
  int32_t nudge1 = 0, nudge2 = 0;
  std::string userTeam = "Reds";  // the user's team name in the match summary
};

// The array's size is deduced from the field, so the copy cannot run past it. The field is zeroed
// first, which terminates a shorter text and clears what a longer one left there. A text of N
// bytes or more fills the field to its last byte.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N));  // a full field is not terminated
}

// Builds the entry ShowGameDetails takes from the readable Game. The plainly numbered fields get
// their meaning here: numberA is the match type, numberB the final-turn marker, numberD the turn
// and numberE the deadline.
CurrentGameEntry Entry(const Game& g) {
  CurrentGameEntry e;
  e.gameId = g.id;
  e.numberA = g.type;
  e.numberB = g.finalMarker;
  Put(e.player1Guid, g.player1);
  Put(e.player2Guid, g.player2);
  e.numberD = g.turn;
  Put(e.turnGuid, g.mover);
  Put(e.player1Text, g.elapsed1);
  Put(e.player2Text, g.elapsed2);
  Put(e.furtherGuid, g.leader);
  Put(e.player1Name, g.name1);
  Put(e.player2Name, g.name2);
  e.numberE = g.deadline;
  e.player1Avatar[0] = g.avatar1;
  e.player2Avatar[0] = g.avatar2;
  e.player1Number = g.nudge1;
  e.player2Number = g.nudge2;
  // The match summary holds player 1's half at the start of the block and player 2's from byte
  // 168, so the user's team goes to the half that fits the user's side. At most 32 bytes are
  // copied: a 40-letter name is cut there.
  const bool userIsPlayer1 = g.player1 == kMe;
  std::memcpy(e.block + (userIsPlayer1 ? 0 : 168), g.userTeam.data(), std::min<size_t>(g.userTeam.size(), 32));
  return e;
}

// The screen as the game opens it, over the fixture.
struct Games {
  // Puts the real classes behind their class ids. This has to come before the first push: Current
  // casts the top screen to Screen and gives null for another class.
  explicit Games(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncGameButton_GridItem, Q7_AsyncGameButton_GridItem::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_TeamButton, Q7_TeamButton::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_NetworkIcon, Q7_NetworkIcon::StaticClass());
  }
  // Opens a new screen on the stack and runs three frames to let it come up. The result is null
  // when the top of the stack is not this screen, so callers check it before use.
  Screen* Push() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return Current();
  }
  // Looks the top screen up on each call, so after a push or a step back it never hands out the
  // earlier screen. Show and Seconds use the result unchecked and need the screen on top.
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }
  // The entry shown in the details, as a cell of it would show it.
  void Show(const Game& g) {
    // The entry is a member rather than a local, so it outlives the call to the screen. The next
    // Show overwrites it.
    entry = Entry(g);
    Current()->ShowGameDetails(entry);
  }
  // A missing control reads as "(none)", which no test expects, so it fails the comparison with a
  // readable message instead of a crash.
  static std::string Text(const Q7_StaticText* t) { return t ? t->GetText().c_str() : "(none)"; }
  // A null window counts as hidden here and as disabled in Enabled below.
  static bool Visible(BaseWindow* w) { return w && w->IsShown(); }
  static bool Enabled(const BaseWindow* w) { return w && !w->HasFlag(BaseWindow::kFlagDisabled, false); }
  // One once-a-second step of the screen's logic update per call, on a clock of the test's own
  // far beyond the frames' (so that no frame runs a step of its own).
  void Seconds(int n) {
    // Each turn moves the clock on by 1001, just over a second in milliseconds, so every call is
    // due for one step whichever way the screen compares the limit. Seconds(2) from the start
    // calls with 100001001 and then 100002002.
    for (int i = 0; i < n; ++i) {
      m_Now += 1001;
      Current()->LogicUpdate(m_Now);
    }
  }
  // The match's folder made on this device.
  void Playable(int32_t gameId) {
    // The id is set first because the folder is made for the match object's current id. The object
    // keeps that id afterwards. A failed ASSERT ends only this helper; the calling test goes on.
    o.match.SetMatchId(gameId);
    ASSERT_FALSE(o.match.MakeSnapshotFolder().IsEmpty());
  }
  // Every request answered with a plain success (an empty list for a list) until none comes:
  // the list, and what its arrival sends (the badge count).
  void Drain() {
    // The answer itself is the loop's condition, so it ends as soon as nothing is left to answer.
    // The limit of ten keeps a request that is sent anew after every answer from looping for ever.
    for (int i = 0; i < 10 && o.AnswerEnciphered("0^"); ++i) {
    }
  }
  // The waiting requests answered oldest first with a plain success up to the first one to that
  // endpoint, which gets payload; false when none came.
  bool Reply(const std::string& endpoint, const std::string& payload) {
    // Up to sixteen requests are looked at. Before each one the screen gets at most five frames to
    // send something, since a request can follow from the answer before it.
    for (int i = 0; i < 16; ++i) {
      for (int f = 0; f < 5 && o.Waiting() == 0; ++f) o.ui.Frames(1);
      if (o.Waiting() == 0) return false;
      const std::vector<ScriptedOnline::Request> sent = o.Sent();
      // Sent keeps the answered requests too, and the waiting ones are its last entries. With 6
      // sent and 2 waiting the oldest waiting one is at index 4. Waiting is not 0 here, so the
      // index stays inside the list.
      if (sent[sent.size() - o.Waiting()].endpoint == endpoint) return o.AnswerEnciphered(payload);
      if (!o.AnswerEnciphered("0^")) return false;
    }
    return false;
  }
  // Empty when another screen is on top, which matches no control's name.
  std::string Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }
  // Counts every request to this endpoint so far, answered or not. A request for the previous
  // games goes to the same endpoint and counts as well.
  size_t GamesRequests() const { return o.Sent("getGames.php").size(); }

  OnlineScreens& o;
  CurrentGameEntry entry;
  uint32_t m_Now = 100000000;
};

// First one match with every row filled, then variants of it on the same screen, then the limits
// on the server's numbers.
TEST(AsyncScreenDetails, TheRowsShowTheMatchWithTheOpponentsNameAsItStands) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        Game game;
        game.leader = kMe;
        game.name2 = "FEText.Winning";  // a name that is a text key shows as it stands
        // The folder comes before the details because showing a match decides whether it can be
        // played here. All variants below keep the id 7 and so share this folder; without it Go
        // could give way to the warning.
        g.Playable(game.id);
        g.Show(game);
        EXPECT_EQ(Games::Text(s->GetGameTypeText()), "Friendly");
        EXPECT_EQ(Games::Text(s->GetVersusText()), "versus FEText.Winning");
        EXPECT_EQ(Games::Text(s->GetStandingText()), "Winning");
        // The name is put in for %player% as plain text and not looked up again, so
        // "FEText.Winning" does not turn into "Winning" here.
        EXPECT_EQ(Games::Text(s->GetTurnText()), "Turn of FEText.Winning") << "no token is ever shown";
        EXPECT_EQ(Games::Text(s->GetTurnNumberText()), "Turn 3");
        // Player 1's "0" is ignored and 7200 / 3600 gives 2, hence the plural text.
        EXPECT_EQ(Games::Text(s->GetLastMoveText()), "2 hours");
        EXPECT_EQ(Games::Text(s->GetStatusText()), "");
        EXPECT_EQ(s->GetSelectedGameId(), 7);
        EXPECT_STREQ(s->GetOpponentGuid().c_str(), kBob);
        EXPECT_EQ(s->GetDeadlineSecondsLeft(), 600);
        EXPECT_STREQ(s->GetTeamButton()->GetText().c_str(), "Reds");
        EXPECT_FALSE(Games::Enabled(s->GetTeamButton())) << "the match has the user's team already";
        // The casts give the list one element type, which a braced list in a range-for needs.
        for (BaseWindow* w : {static_cast<BaseWindow*>(s->GetAvatarIcon()), static_cast<BaseWindow*>(s->GetEndGameButton()),
                              static_cast<BaseWindow*>(s->GetNudgeButton()), static_cast<BaseWindow*>(s->GetGoButton())}) {
          EXPECT_TRUE(Games::Visible(w)) << w->GetName().c_str();
          EXPECT_TRUE(Games::Enabled(w)) << w->GetName().c_str();
        }
        // Selecting a match saves it at once.
        EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetUInt(Screen::kSelectionKey), 7u);

        struct Case {
          const char* what;
          Game game;
          std::string standing, turn;
          bool nudgeShown;
        };
        // The sides are swapped: the user is player 2, so the opponent's name has to come from
        // name1. The leader is bob, hence "Losing", and with the user to move there is nobody to
        // nudge.
        Game ranked;
        ranked.type = 0;
        ranked.player1 = kBob;
        ranked.player2 = kMe;
        ranked.name1 = "bob";
        ranked.leader = kBob;
        ranked.mover = kMe;
        ranked.elapsed1 = "45";
        ranked.elapsed2 = "0";
        // At turn 0 nobody can be ahead yet, so the standing stays empty although the leader field
        // names the user.
        Game fresh;
        fresh.turn = 0;
        fresh.leader = kMe;
        // An empty seat. The missing name shows as "?" in the rows, and no nudge is offered
        // although the user is not the one to move.
        Game nobody;
        nobody.player2 = "";
        nobody.name2 = "";
        // The final marker of 0 wins over the mover: the row reads "Final" and not "Turn of bob",
        // and the nudge is hidden.
        Game last;
        last.finalMarker = 0;
        last.leader = "";
        const Case cases[] = {
            {"the opponent leads, the user moves", ranked, "Losing", "Your turn", false},
            {"turn 0", fresh, "", "Turn of bob", true},
            {"no opponent yet", nobody, "", "Turn of ?", false},
            {"the final turn, no leader", last, "", "Final", false},
        };
        // All cases go through the same screen, so each one also shows that nothing of the match
        // before it stays: "Losing" must be gone when the match at turn 0 follows.
        for (const Case& c : cases) {
          g.Show(c.game);
          EXPECT_EQ(Games::Text(s->GetStandingText()), c.standing) << c.what;
          EXPECT_EQ(Games::Text(s->GetTurnText()), c.turn) << c.what;
          EXPECT_EQ(Games::Visible(s->GetNudgeButton()), c.nudgeShown) << c.what;
        }
        g.Show(ranked);
        EXPECT_EQ(Games::Text(s->GetGameTypeText()), "Ranked");
        EXPECT_EQ(Games::Text(s->GetLastMoveText()), "1 minute");
        g.Show(nobody);
        EXPECT_STREQ(s->GetOpponentName().c_str(), "?");
        EXPECT_EQ(Games::Text(s->GetVersusText()), "versus ?");
        // A nudge not allowed yet leaves the graphic there but disabled.
        Game waiting;
        // With the user as player 1 the wait is read from player 2's number. 3600 seconds are
        // left, so the graphic shows but cannot be pressed.
        waiting.nudge2 = 3600;
        g.Show(waiting);
        EXPECT_TRUE(Games::Visible(s->GetNudgeButton()));
        EXPECT_FALSE(Games::Enabled(s->GetNudgeButton()));
        EXPECT_EQ(s->GetNudgeSecondsLeft(), 3600);
        // Server numbers are clamped before they count.
        waiting.nudge2 = -40;
        // Still within a signed 32-bit number, whose limit is 2147483647, so it is the screen's
        // own limit that cuts the value and not an overflow on the way. At the other end the -40
        // becomes 0.
        waiting.deadline = 2000000000;
        g.Show(waiting);
        EXPECT_EQ(s->GetNudgeSecondsLeft(), 0);
        EXPECT_EQ(s->GetDeadlineSecondsLeft(), Screen::kMaxServerSeconds);
      },
      Options());
}

// Both names are longer than their fields, so Put and Entry fill these to the last byte and the
// screen has no terminator to stop at.
TEST(AsyncScreenDetails, ANameFillingItsWholeFieldIsReadUpToItsBound) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        Game game;
        game.name2 = std::string(200, 'z');
        game.userTeam = std::string(40, 'R');
        g.Show(game);
        // The name keeps 125 letters of the 200, while the versus row shows 124 of them after
        // "versus ".
        EXPECT_EQ(s->GetOpponentName().GetLength(), 125u);
        EXPECT_EQ(Games::Text(s->GetVersusText()), "versus " + std::string(124, 'z'));
        // Entry put 32 of the 40 letters into the block, and all 32 have to show.
        EXPECT_STREQ(s->GetTeamButton()->GetText().c_str(), std::string(32, 'R').c_str());
      },
      Options());
}

// ---- Validity ------------------------------------------------------------------------------------

TEST(AsyncScreenValidity, AMatchWithoutItsFolderIsPlayableOnlyAsTheUsersFreshFriendlyTurn) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        // The folder flag also picks the match id. The warning is the text expected in the
        // control, and warningShown tells apart whether the control can be seen.
        struct Case {
          const char* what;
          Game game;
          bool folder;
          std::string warning;
          bool warningShown, goShown, refreshShown, green;
        };
        // Ranked, at turn 3 and the user's move. The earlier turns should have left a folder on
        // this device, so without one the match is refused.
        Game stale;
        stale.type = 0;
        stale.mover = kMe;
        // Turn 0 with bob to move: a missing folder is no fault yet. The warning text is set but
        // stays hidden, and Go remains.
        Game noTurns;
        noTurns.type = 0;
        noTurns.turn = 0;
        Game invited;  // the user is player 2, to move at turn 1
        invited.player1 = kBob;
        invited.player2 = kMe;
        invited.name1 = "bob";
        invited.mover = kMe;
        invited.turn = 1;
        // A copy of the invitation with the sides swapped. Turn, mover and type stay the same, so
        // the difference in the green button comes from the user's side alone.
        Game started = invited;  // the user started it as player 1
        started.player1 = kMe;
        started.player2 = kBob;
        started.name1 = "alice";
        started.name2 = "bob";
        const Case cases[] = {
            {"a ranked match without folder", stale, false, "Invalid", true, false, false, false},
            {"the same with its folder", stale, true, "", false, true, true, false},
            {"a ranked match at turn 0 for the opponent", noTurns, false, "No turns yet", false, true, true, false},
            {"an invitation at turn 1", invited, false, "", false, true, true, true},
            {"the user's own friendly at turn 1", started, false, "", false, true, true, false},
        };
        for (const Case& c : cases) {
          Game game = c.game;
          // A folder made for one case is still there for the next, so the cases without a folder
          // use an id for which none was ever made.
          game.id = c.folder ? 51 : 52;
          if (c.folder) g.Playable(game.id);
          g.Show(game);
          // An empty warning means that the text is not compared, only that it is hidden. The
          // match at turn 0 names its text although it is not shown.
          if (!c.warning.empty()) {
            EXPECT_EQ(Games::Text(s->GetWarningText()), c.warning) << c.what;
          }
          EXPECT_EQ(Games::Visible(s->GetWarningText()), c.warningShown) << c.what;
          EXPECT_EQ(Games::Visible(s->GetGoButton()), c.goShown) << c.what;
          EXPECT_EQ(Games::Enabled(s->GetGoButton()), c.goShown) << c.what;
          EXPECT_EQ(Games::Visible(s->GetRefreshButton()), c.refreshShown) << c.what;
          if (c.warningShown) {
            EXPECT_FALSE(Games::Enabled(s->GetTeamButton())) << c.what;
          }
          Q7_IconTextButton* go = s->GetGoButton();
          // Comparing the two truth values checks both directions: green where it is expected, and
          // another style everywhere else.
          EXPECT_EQ(go->GetBoxStyle() == static_cast<int32_t>(Screen::kGreenBoxStyle), c.green) << c.what;
          if (c.green) {
            EXPECT_EQ(go->GetColourSet(), static_cast<int32_t>(Screen::kGreenColourSet));
            EXPECT_STREQ(go->GetText().c_str(), "Go");
            EXPECT_EQ(go->GetIconGraphicId(), Screen::kGoGraphic);
            EXPECT_EQ(go->GetArrangement(), 3);
          }
          // The next case starts from a screen made afresh.
          g.Push();
          // The push put another screen on top, so the pointer has to be fetched again before the
          // next case uses it.
          s = g.Current();
          ASSERT_NE(s, nullptr);
        }
      },
      Options());
}

// ---- Timers ----------------------------------------------------------------------------------------

TEST(AsyncScreenTimers, ADeadlineCountOfOneStartsOneCheckAfterOneSecondAndZeroNever) {
  // Each count gets a fixture of its own, so no request of one run can be counted in another.
  for (const int32_t deadline : {1, 0, -3}) {
    WithOnlineScreens(
        [deadline](OnlineScreens& o) {
          InitAccountRequests();  // the check-games slot, as the saved account's load reserves it
          o.SignIn();
          Games g(o);
          Screen* s = g.Push();
          ASSERT_NE(s, nullptr);
          ASSERT_TRUE(o.AnswerEnciphered(""));
          Game game;
          game.deadline = deadline;
          g.Show(game);
          // Taken after the match is shown, so the requests of the opening are left out and the
          // difference below holds only what the timer sends.
          const size_t before = o.Sent().size();
          g.Seconds(1);
          o.ui.Frames(3);
          // A deadline of 1 falls to 0 on the first step and sends one check. A deadline of 0 has
          // nothing to count down, and -3 is raised to 0 before it counts.
          EXPECT_EQ(o.Sent().size() - before, deadline == 1 ? 1u : 0u) << deadline;
          if (deadline == 1) {
            EXPECT_EQ(o.Sent().back().Param("guid"), kMe);
          }
          // Five more steps at 0 must not send the check again: it belongs to reaching 0, not to
          // being there.
          g.Seconds(5);
          o.ui.Frames(3);
          EXPECT_EQ(o.Sent().size() - before, deadline == 1 ? 1u : 0u) << deadline;
        },
        Options());
  }
}

// The list is asked for after 1800 steps without a refresh, and a push notification asks for it
// without waiting for the count.
TEST(AsyncScreenTimers, HalfAnHourWithoutARequestOrAPushNotificationRefreshesTheList) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(g.GamesRequests(), 1u) << "asked for on opening, signed in";
        g.Drain();
        // The screen's first update counted a second already.
        const int counted = static_cast<int>(s->GetSecondsSinceRefresh());
        // The steps already counted are taken off to stop exactly one short. With 1 counted, 1798
        // steps reach 1799 and nothing is sent; the single step after that makes 1800.
        g.Seconds(1799 - counted);
        o.ui.Frames(3);
        EXPECT_EQ(g.GamesRequests(), 1u);
        g.Seconds(1);
        o.ui.Frames(3);
        EXPECT_EQ(g.GamesRequests(), 2u);
        // The count starts over with the request, so the next half hour runs from here.
        EXPECT_EQ(s->GetSecondsSinceRefresh(), 0u);
        EXPECT_EQ(Games::Text(s->GetStatusText()), "Contacting");
        g.Drain();

        o.server->OnPushNotification(1, "Your turn", "");
        o.ui.Frames(2);
        EXPECT_EQ(Games::Text(s->GetStatusText()), "Contacting");
        // The service asks for the pending data first; the list follows it.
        for (int i = 0; i < 5 && g.GamesRequests() < 3; ++i) ASSERT_TRUE(o.AnswerEnciphered(""));
        EXPECT_EQ(g.GamesRequests(), 3u);
      },
      Options());
}

TEST(AsyncScreenTimers, WhileTheServiceIsBusyGoStaysDisabledAndTheFirstIdleUpdateEnablesIt) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        // The opening list request is left unanswered on purpose: it is what keeps the service
        // busy for the checks below.
        ASSERT_GT(o.Waiting(), 0u);
        ASSERT_TRUE(o.server->IsBusy());
        Game game;
        game.mover = kMe;
        g.Playable(game.id);
        g.Show(game);
        // No frame has run since the details were shown, so this is still their own setting. The
        // next frame's update sees the busy service and disables the button.
        EXPECT_TRUE(Games::Enabled(s->GetGoButton())) << "the details enable it";
        o.ui.Frames(1);
        EXPECT_FALSE(Games::Enabled(s->GetGoButton())) << "the busy service overrides them";
        g.Drain();
        ASSERT_FALSE(o.server->IsBusy());
        EXPECT_TRUE(Games::Enabled(s->GetGoButton()));
      },
      Options());
}

// A listed game of the user (player 1) against bob, the opponent to move, with its folder here.
VunksTest::ListedGame Listed(int32_t id, int32_t nudgeSeconds = 0, const std::string& name = "bob") {
  // The user is player 1, so the wait for a nudge goes to nudge2 and the team name to the first
  // half. A name with a leading "?" gives an opponent without a name.
  VunksTest::ListedGame g;
  g.id = id;
  g.player1 = kMe;
  g.player2 = kBob;
  g.mover = kBob;
  g.name2 = name;
  g.nudge2 = nudgeSeconds;
  g.half1.teamName = "Reds";
  return g;
}

TEST(AsyncScreenTimers, TheRefreshButtonComesBackOnTheThirdStepAfterAPress) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        g.Drain();
        // The press sends the list request at once, the second after the opening one, and starts
        // the cool-down. Two steps leave the button disabled, and the third enables it and sets
        // the count back to 3.
        s->OnRefresh();
        EXPECT_FALSE(Games::Enabled(s->GetRefreshButton()));
        EXPECT_EQ(g.GamesRequests(), 2u);
        g.Seconds(2);
        EXPECT_FALSE(Games::Enabled(s->GetRefreshButton()));
        g.Seconds(1);
        EXPECT_TRUE(Games::Enabled(s->GetRefreshButton()));
        EXPECT_FALSE(s->IsRefreshCooling());
        EXPECT_EQ(s->GetRefreshCooldown(), 3);
        // Outside a cool-down the button is enabled again every second.
        s->GetRefreshButton()->SetFlag(BaseWindow::kFlagDisabled, true);
        g.Seconds(1);
        EXPECT_TRUE(Games::Enabled(s->GetRefreshButton()));
      },
      Options());
}

TEST(AsyncScreenTimers, AnAcceptedNudgeComesBackAfterItsSecondsAndAgainEveryTimeButNotForANamelessOpponent) {
  // A name that starts with "?" counts as no name: for it the wait after a nudge never runs down.
  for (const std::string name : {"bob", "?bob"}) {
    SCOPED_TRACE(name);
    WithOnlineScreens(
        [&name](OnlineScreens& o) {
          o.SignIn();
          Games g(o);
          // The folder and the saved selection have to be there before the push, so that the
          // list's arrival selects match 21 and finds it playable.
          g.Playable(21);
          SaveDictionaryStore::GetInstance()->SetUInt(Screen::kSelectionKey, 21u, false);
          Screen* s = g.Push();
          ASSERT_NE(s, nullptr);
          ASSERT_TRUE(g.Reply("getGames.php", VunksTest::CurrentGamesPayload({Listed(21, 0, name)})));
          g.Drain();
          ASSERT_EQ(s->GetSelectedGameId(), 21);
          s->OnNudge();
          // The reply is the plain success "0^" with the seconds until the next nudge behind it,
          // here 60.
          ASSERT_TRUE(g.Reply("nudge.php", "0^60"));
          ASSERT_TRUE(s->IsNudgeSent());
          // The accepted nudge asks for the list again, which tells the same wait.
          ASSERT_TRUE(g.Reply("getGames.php", VunksTest::CurrentGamesPayload({Listed(21, 60, name)})));
          g.Drain();
          ASSERT_EQ(s->GetNudgeSecondsLeft(), 60);
          Q7_StaticGraphic* nudge = s->GetNudgeButton();
          EXPECT_FALSE(Games::Enabled(nudge));
          // After 59 steps one second is still left, so the graphic has to stay disabled. The
          // sixtieth step ends the wait.
          g.Seconds(59);
          EXPECT_FALSE(Games::Enabled(nudge));
          g.Seconds(1);
          if (name[0] == '?') {
            EXPECT_FALSE(Games::Enabled(nudge));
            EXPECT_EQ(s->GetNudgeSecondsLeft(), 60) << "never counts down";
            // Leaves the test body here, as the checks below are for an opponent with a name.
            return;
          }
          EXPECT_TRUE(Games::Enabled(nudge));
          // The count goes back to 60 instead of staying at 0, so it runs again. Disabling the
          // graphic by hand makes the end of the second round visible.
          EXPECT_EQ(s->GetNudgeSecondsLeft(), 60);
          nudge->SetFlag(BaseWindow::kFlagDisabled, true);
          g.Seconds(59);
          EXPECT_FALSE(Games::Enabled(nudge));
          g.Seconds(1);
          EXPECT_TRUE(Games::Enabled(nudge)) << "and again a minute later";
        },
        Options());
  }
}

// The lock depends on the state of the match object and not on a time: it lasts as long as the
// request does and ends on a step after it.
TEST(AsyncScreenTimers, GoLocksTheButtonsAndTheGridUntilTheMatchObjectIsIdleAgain) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        g.Playable(21);
        SaveDictionaryStore::GetInstance()->SetUInt(Screen::kSelectionKey, 21u, false);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(g.Reply("getGames.php", VunksTest::CurrentGamesPayload({Listed(21)})));
        g.Drain();
        ASSERT_EQ(s->GetSelectedGameId(), 21);
        s->OnGO();
        ASSERT_TRUE(s->AreButtonsLockedByGo());
        ASSERT_TRUE(o.match.IsRequestPending());
        o.ui.Frames(20);
        ASSERT_TRUE(Q7_NetworkIcon::HasShownIcon()) << "the busy service showed the network icon";
        // Three steps would be enough to end the refresh button's cool-down, but they must not end
        // this lock while the request is pending.
        g.Seconds(3);
        EXPECT_TRUE(s->AreButtonsLockedByGo()) << "while the match's request runs";
        EXPECT_FALSE(Games::Enabled(s->GetEndGameButton()));
        // The match's request ends (here refused): the screen is usable again.
        o.match.CancelMatchRequest();
        o.ui.Frames(2);
        // A step of the logic update has to follow the end of the request, since the screen learns
        // of it by looking there. The end-game button, the avatar, Go and the grid all have to
        // come back.
        g.Seconds(1);
        EXPECT_FALSE(s->AreButtonsLockedByGo());
        EXPECT_TRUE(Games::Enabled(s->GetEndGameButton()));
        EXPECT_TRUE(Games::Enabled(s->GetAvatarIcon()));
        EXPECT_TRUE(Games::Visible(s->GetGoButton()));
        EXPECT_TRUE(Games::Enabled(s->GetGamesGrid()));
      },
      Options());
}

// ---- Failures ---------------------------------------------------------------------------------------

TEST(AsyncScreenFailures, AListRequestTheServiceDroppedLeavesTheBusyStateUntilTheNextRefresh) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        g.Drain();
        // The channel busy and its queue full: the next list request is dropped.
        ASSERT_TRUE(o.server->RequestPreviousGames({}));
        for (int i = 0; i < 8; ++i) o.server->SetBadgeCount(0);
        s->GetAndUpdateGames();
        EXPECT_EQ(Games::Text(s->GetStatusText()), "Contacting");
        g.Drain();
        EXPECT_EQ(Games::Text(s->GetStatusText()), "Contacting") << "no list came";
        // The previous games use the same endpoint and make the second request. A third would mean
        // that the list request had been sent after all.
        EXPECT_EQ(g.GamesRequests(), 2u) << "the opening list and the previous games only";
        // The queue is empty again, so this press gets its request through. Even an empty list as
        // the answer ends the busy state.
        s->OnRefresh();
        ASSERT_TRUE(g.Reply("getGames.php", "0^"));
        g.Drain();
        EXPECT_EQ(Games::Text(s->GetStatusText()), "Pick a game");
      },
      Options());
}

// ---- Navigation ---------------------------------------------------------------------------------------

TEST(AsyncScreenNavigation, EachKeyReachesTheFirstListedNeighbourThatTakesTheFocus) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        g.Playable(21);
        SaveDictionaryStore::GetInstance()->SetUInt(Screen::kSelectionKey, 21u, false);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(g.Reply("getGames.php", VunksTest::CurrentGamesPayload({Listed(21)})));
        g.Drain();
        ASSERT_EQ(s->GetSelectedGameId(), 21);
        const std::string list = "GnrcScrnRightPanel", go = Screen::kGoName, refresh = Screen::kRefreshName,
                          back = "BackButton", cross = Screen::kEndGameNavName, nudge = Screen::kNudgeName;
        struct Step {
          std::string from;
          uint32_t key;
          std::string to;
          const char* disabled = nullptr;  // a control that cannot take the focus for this step
        };
        // Where a direction has a second choice, the step is listed again with the first choice
        // disabled. Left from the list goes to the nudge graphic, and to the cross when the nudge
        // graphic is disabled.
        const Step steps[] = {
            {list, kKeyDown, go},
            {list, kKeyLeft, nudge},
            {list, kKeyLeft, cross, Screen::kNudgeName},
            {go, kKeyUp, list},
            {go, kKeyLeft, refresh},
            {go, kKeyLeft, back, Screen::kRefreshName},
            {refresh, kKeyUp, nudge},
            {refresh, kKeyUp, cross, Screen::kNudgeName},
            {refresh, kKeyLeft, back},
            {refresh, kKeyRight, go},
            {back, kKeyUp, cross},
            {back, kKeyRight, refresh},
            {back, kKeyRight, go, Screen::kRefreshName},
            {cross, kKeyDown, back},
            {cross, kKeyRight, nudge},
            {cross, kKeyRight, list, Screen::kNudgeName},
            {nudge, kKeyDown, refresh},
            {nudge, kKeyDown, back, Screen::kRefreshName},
            {nudge, kKeyLeft, cross},
            {nudge, kKeyRight, list},
        };
        for (const Step& step : steps) {
          SCOPED_TRACE(step.from + " -> " + step.to);
          BaseWindow* off = step.disabled ? o.Find(step.disabled).window : nullptr;
          if (step.disabled) {
            ASSERT_NE(off, nullptr);
          }
          if (off) off->SetFlag(BaseWindow::kFlagDisabled, true);
          // The grid moves its own selection until its last cell.
          s->GetGamesGrid()->SetSelectedIndex(s->GetGamesGrid()->GetItemCount() - 1);
          // The focus is put on the starting control for every step, so a step does not depend on
          // where the one before it ended. Only one frame runs before the key, because the
          // once-a-second step enables the refresh button again.
          s->GetNavigation().SetSelected(step.from.c_str());
          o.ui.Frames(1);
          o.Key(step.key);
          EXPECT_EQ(g.Focus(), step.to);
          // The same screen serves all steps, so the control has to be usable again before the
          // next one.
          if (off) off->SetFlag(BaseWindow::kFlagDisabled, false);
        }
      },
      Options());
}

// Going back happens on the release of the button and not on the press. The pads are updated with
// times of the test's own, apart from the frames.
TEST(AsyncScreenNavigation, PadButtonTwoGoesBack) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        VunksTest::BackButtonPad pad;
        ExternalControllerInterface::SetInstance(&pad);
        ExternalPads* pads = ExternalPads::GetInstance();
        pads->Start();
        pads->Update(1000);
        o.SignIn();
        Games g(o);
        ASSERT_NE(g.Push(), nullptr);
        g.Drain();
        pad.pressed = true;
        pads->Update(1020);
        o.ui.Frames(2);
        EXPECT_EQ(o.Shown(), "Q7_AsyncScreen") << "held, nothing happens";
        pad.pressed = false;
        pads->Update(1040);
        o.ui.Frames(6);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        // The pad is a local of this test, so the shared pointer to it has to be cleared before it
        // goes out of scope. Starting and updating the pads once more lets them take in that no
        // controller is left.
        ExternalControllerInterface::SetInstance(nullptr);
        pads->Start();
        pads->Update(2000);
      },
      Options());
}

// ---- Opening and leaving ----------------------------------------------------------------------------

TEST(AsyncScreenOpening, SignedInTheScreenAsksForTheListAndShowsTheBusyState) {
  for (const bool signedIn : {true, false}) {
    WithOnlineScreens(
        [signedIn](OnlineScreens& o) {
          if (signedIn) o.SignIn();
          Games g(o);
          Screen* s = g.Push();
          ASSERT_NE(s, nullptr);
          EXPECT_EQ(g.GamesRequests(), signedIn ? 1u : 0u);
          EXPECT_EQ(Games::Text(s->GetStatusText()), signedIn ? "Contacting" : "");
          // Go follows the service's load alone while the screen is up.
          EXPECT_EQ(Games::Enabled(s->GetGoButton()), !signedIn);
          EXPECT_FALSE(Games::Enabled(s->GetTeamButton()));
          for (BaseWindow* w : {static_cast<BaseWindow*>(s->GetVersusText()), static_cast<BaseWindow*>(s->GetTurnText()),
                                static_cast<BaseWindow*>(s->GetAvatarIcon()),
                                static_cast<BaseWindow*>(s->GetEndGameButton()),
                                static_cast<BaseWindow*>(s->GetNudgeButton()),
                                static_cast<BaseWindow*>(s->GetWarningText())})
            EXPECT_FALSE(Games::Visible(w)) << w->GetName().c_str();
          EXPECT_TRUE(Games::Visible(s->GetStatusText()));
          EXPECT_TRUE(Games::Visible(s->GetTeamButton()));
          EXPECT_TRUE(Games::Visible(s->GetRefreshButton()));
        },
        Options());
  }
}

// The game-state draws seen while an observer is set.
std::vector<std::string> g_Draws;
// A draw may come without a tag, and a std::string must not be built from a null pointer.
void SeeDraw(const char* tag, uint32_t) { g_Draws.emplace_back(tag ? tag : "(none)"); }

TEST(AsyncScreenOpening, EveryScreenMadeRefillsTheTiltsFromSixteenTaggedDraws) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Games g(o);
        // Set only around the push, so the draws of the opening are recorded and nothing later.
        // Other code may draw in those frames too, which is why the loop below keeps only the tags
        // that begin with the constructor's name.
        ZelSetRandTagObserver(&SeeDraw);
        ASSERT_NE(g.Push(), nullptr);
        ZelSetRandTagObserver(nullptr);
        std::vector<std::string> ours;
        for (const std::string& tag : g_Draws)
          if (tag.rfind("Q7_AsyncScreen::Q7_AsyncScreen", 0) == 0) ours.push_back(tag);
        ASSERT_EQ(ours.size(), 16u);
        // The draws come in pairs, "wonk 1" and then "wonk 2", so an even index has to end in 1
        // and an odd one in 2.
        for (size_t i = 0; i < ours.size(); ++i)
          EXPECT_EQ(ours[i], std::string("Q7_AsyncScreen::Q7_AsyncScreen -- i[m_fTiltIndex] wonk ") + (i % 2 ? "2" : "1"));
        // The tilts are static and shared by all screens, so they have to be copied before the
        // next push overwrites them.
        float first[Screen::kTiltCount];
        for (uint32_t i = 0; i < Screen::kTiltCount; ++i) {
          first[i] = Screen::GetTilt(i);
          EXPECT_LE(first[i], 0.01f);
          EXPECT_GE(first[i], -0.01f);
        }
        ASSERT_NE(g.Push(), nullptr);
        // One changed tilt is enough, since a single value may come out the same twice by chance.
        bool changed = false;
        for (uint32_t i = 0; i < Screen::kTiltCount; ++i) changed = changed || Screen::GetTilt(i) != first[i];
        EXPECT_TRUE(changed) << "the next screen draws its own";
      },
      Options());
}

TEST(AsyncScreenOpening, PushedWithAGameIdTheScreenKeepsItForTheList) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        // The id only waits in the screen until the list arrives. Until then the selected id stays
        // at -1, which stands for none.
        Screen::ScreenStackPush(41u);
        o.ui.Frames(3);
        ASSERT_NE(g.Current(), nullptr);
        EXPECT_EQ(g.Current()->GetGameIdToSelect(), 41);
        EXPECT_EQ(g.Current()->GetSelectedGameId(), -1) << "nothing is selected before the list";
        EXPECT_EQ(o.Stack().back(), "Q7_AsyncScreen");
        // A number that is no game id selects nothing.
        Screen::ScreenStackPush(0x80000000u);
        o.ui.Frames(3);
        ASSERT_NE(g.Current(), nullptr);
        EXPECT_EQ(g.Current()->GetGameIdToSelect(), -1);
      },
      Options());
}

TEST(AsyncScreenLeaving, LeavingSignedInCancelsTheMatchRequestAndNoCallbackRunsAfterwards) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        ASSERT_NE(g.Push(), nullptr);
        // Answers the opening request, so that the list request below is a new one and under way
        // when the screen goes.
        ASSERT_TRUE(o.AnswerEnciphered(""));
        g.Current()->GetAndUpdateGames();  // a list request in flight
        o.match.RequestFriendlyMatch(kBob);
        ASSERT_TRUE(o.match.IsRequestPending());
        // Capturing starts before the screen is left, so that the output of leaving is searched as
        // well as that of the late answers.
        testing::internal::CaptureStdout();
        o.Back();
        EXPECT_NE(o.Shown(), "Q7_AsyncScreen");
        EXPECT_FALSE(o.match.IsRequestPending());
        // What was under way ends now, with no screen to call.
        while (o.Waiting() > 0) ASSERT_TRUE(o.online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered(""))));
        o.ui.Frames(10);
        const std::string out = testing::internal::GetCapturedStdout();
        // The callbacks are looked for by their names in the output; finding either would mean
        // that one ran after its screen had gone.
        EXPECT_EQ(out.find("GamesListUpdated"), std::string::npos) << out;
        EXPECT_EQ(out.find("OnViewGameButton"), std::string::npos) << out;
      },
      Options());
}

// ---- Layout ----------------------------------------------------------------------------------------

TEST(AsyncScreenLayout, TheDetailBoxAndItsControlsStandInTheirPlacesAt480x320) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Games g(o);
        Screen* s = g.Push();
        ASSERT_NE(s, nullptr);
        Game game;
        // With a leader the standing row has a text, so that all six rows can be checked as
        // visible further down.
        game.leader = kMe;
        g.Show(game);
        o.ui.Frames(2);
        // All sizes derive from the screen height. The margin mw is 0.025 * 320 = 8, and the
        // checks allow half a unit for rounding.
        const float h = 320.0f, mw = 0.025f * h;
        // A name that is not found is reported here, but the empty info is still returned and the
        // checks after it go on.
        const auto at = [&](const char* name) {
          const WindowInfo info = o.Find(name);
          EXPECT_NE(info.window, nullptr) << name;
          return info;
        };
        const WindowInfo box = at(Screen::kLeftBoxName);
        const WindowInfo team = UiWorld::Info(s->GetTeamButton());
        const WindowInfo grid = UiWorld::Info(s->GetGamesGrid());
        // The box hangs below the team button, down to the grid's bottom.
        EXPECT_NEAR(box.top, team.bottom - mw, 0.5f);
        EXPECT_NEAR(box.bottom, grid.bottom, 0.5f);
        EXPECT_NEAR(box.left, team.left, 0.5f);
        EXPECT_NEAR(box.right, team.right - mw, 0.5f);
        EXPECT_LT(box.bottom, box.top);

        // The nudge graphic overhangs the box's lower right corner by 0.018 H both ways.
        const WindowInfo nudge = at(Screen::kNudgeName);
        EXPECT_NEAR(nudge.right, box.right + 0.018f * h, 0.5f);
        EXPECT_NEAR(nudge.bottom, box.bottom - 0.018f * h, 0.5f);
        EXPECT_NEAR(nudge.right - nudge.left, 0.18f * h, 0.5f);
        EXPECT_NEAR(nudge.top - nudge.bottom, 0.18f * h, 0.5f);
        // The cross: a square of 0.09 H in the upper left inner corner.
        const WindowInfo cross = at(Screen::kEndGameNavName);
        EXPECT_NEAR(cross.left, box.left + mw, 0.5f);
        EXPECT_NEAR(cross.top, box.top - mw, 0.5f);
        EXPECT_NEAR(cross.right - cross.left, 0.09f * h, 0.5f);
        EXPECT_NEAR(cross.top - cross.bottom, 0.09f * h, 0.5f);
        // The avatar: a square of 0.82 w set in by 0.18 w from the box's top and right.
        const float w = 0.21f * h - mw;
        const WindowInfo avatar = at(Screen::kAvatarName);
        EXPECT_NEAR(avatar.right, box.right - 0.18f * w, 0.5f);
        EXPECT_NEAR(avatar.top, box.top - 0.18f * w, 0.5f);
        EXPECT_NEAR(avatar.right - avatar.left, 0.82f * w, 0.5f);
        EXPECT_NEAR(avatar.top - avatar.bottom, 0.82f * w, 0.5f);
        // The refresh button ends at the box's right, as wide as its slot is high.
        const WindowInfo refresh = UiWorld::Info(s->GetRefreshButton());
        EXPECT_NEAR(refresh.right, box.right, 0.5f);
        EXPECT_NEAR(refresh.right - refresh.left, refresh.top - refresh.bottom, 0.5f);

        // The rows stack down the inner box: type and versus a sixth each, a gap, three rows of
        // 0.1417 of it, and the last move down to the inner bottom.
        const float innerTop = box.top - mw, innerBottom = box.bottom + mw, d = innerTop - innerBottom;
        struct Row {
          Q7_StaticText* text;
          float top, bottom;
        };
        // 0.575 is what the other parts take of the inner height: a third for type and versus,
        // 0.075 for the gap and a sixth for the last move. The remaining 0.425 is shared by three
        // rows, about 0.1417 each.
        const float row = (1.0f - 0.575f) / 3.0f;
        // The edges run from top to bottom. A row lies between two neighbours, except that the
        // stretch from edges[2] to edges[3] is the gap and belongs to no row.
        const float edges[] = {innerTop,
                               innerTop - d / 6,
                               innerTop - d / 3,
                               innerTop - d / 3 - 0.075f * d,
                               innerTop - d / 3 - 0.075f * d - row * d,
                               innerTop - d / 3 - 0.075f * d - 2 * row * d,
                               innerTop - d / 3 - 0.075f * d - 3 * row * d,
                               innerBottom};
        const Row rows[] = {{s->GetGameTypeText(), edges[0], edges[1]},   {s->GetVersusText(), edges[1], edges[2]},
                            {s->GetStandingText(), edges[3], edges[4]},   {s->GetTurnText(), edges[4], edges[5]},
                            {s->GetTurnNumberText(), edges[5], edges[6]}, {s->GetLastMoveText(), edges[6], edges[7]}};
        for (const Row& r : rows) {
          const WindowInfo info = UiWorld::Info(r.text);
          EXPECT_NEAR(info.top, r.top, 0.5f) << r.text->GetName().c_str();
          EXPECT_NEAR(info.bottom, r.bottom, 0.5f) << r.text->GetName().c_str();
          EXPECT_TRUE(info.visible) << r.text->GetName().c_str();
        }
        // Checks the table above rather than a window: 1 - 1/3 - 0.075 - 0.425 leaves a sixth, so
        // the last row is as high as the first two.
        EXPECT_NEAR(edges[6] - edges[7], d / 6, 0.5f);
        // The type and versus rows lie between the cross and the avatar; the others left of the
        // nudge graphic.
        EXPECT_NEAR(UiWorld::Info(s->GetVersusText()).left, cross.right, 0.5f);
        EXPECT_NEAR(UiWorld::Info(s->GetVersusText()).right, avatar.left, 0.5f);
        EXPECT_NEAR(UiWorld::Info(s->GetTurnText()).right, nudge.left, 0.5f);
        // The status line covers the inner box; the warning stands in the Go button's place.
        const WindowInfo status = UiWorld::Info(s->GetStatusText());
        EXPECT_NEAR(status.top, innerTop, 0.5f);
        EXPECT_NEAR(status.bottom, innerBottom, 0.5f);
        const WindowInfo go = UiWorld::Info(s->GetGoButton());
        const WindowInfo warning = UiWorld::Info(s->GetWarningText());
        EXPECT_NEAR(warning.top, go.top, 0.5f);
        EXPECT_NEAR(warning.right, go.right, 0.5f);
        // Names as the layout gives them: three windows share the turn-number row's.
        EXPECT_STREQ(s->GetStatusText()->GetName().c_str(), "turnNumberText");
        EXPECT_STREQ(s->GetLastMoveText()->GetName().c_str(), "turnNumberText");
        EXPECT_STREQ(s->GetVersusText()->GetName().c_str(), "VS. TEXT");
        EXPECT_STREQ(s->GetNudgeButton()->GetName().c_str(), "prodGraphic");
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
