// The statistics, leaderboard, score and achievement requests over the scripted connection:
// what each sends, in which order, and how each reply fills its record (bounded by the record,
// whatever the reply holds), with the failures a caller must see as failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RequestWorld.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/StatsRequests.h"

namespace {

using namespace RequestTest;
using Pool = OnlineRequestHandler;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// The length is passed by hand because the replies hold a zero byte, where building a string from
// the bare pointer would stop. In "0^bob\0" "1^2^3^4^5" the count is 5 + 1 + 9 = 15. The literal
// is split after \0 because "\01" would be read as one octal escape.
std::string Bytes(const char* text, size_t length) { return std::string(text, length); }

// ---- Player statistics -----------------------------------------------------------------------

struct StatsCase {
  const char* name;
  std::string reply;
  int32_t code;
  // What the record must hold after the second reply, so "prev" here means that the reply left the
  // first player in place.
  std::string playerName;
  std::vector<int32_t> counters;
};

// Two fetches run in each case. The first stores the player "prev" with 9, 8, 7, 6, 5, and the
// second gets the reply under test. That makes a record left alone distinguishable from one that
// was cleared: the bare code "0" must wipe "prev" to an empty name and five zeros, while "-1^"
// must leave it.
TEST(StatsRequests, EachStatisticsReplyFillsTheRecordAndANegativeOrEmptyOneKeepsThePreviousPlayer) {
  // Longer than the name field, so the name is cut at 124 characters. The counters must still be
  // found after the zero byte of the full name, which is why that case expects 7 as its first
  // counter.
  const std::string longName(200, 'n');
  const std::vector<StatsCase> cases = {
      {"a whole reply", Bytes("0^bob\0" "1^2^3^4^5", 15), 0, "bob", {1, 2, 3, 4, 5}},
      {"counters separated by bars", Bytes("0^bob\0" "10|20|30|40|50", 20), 0, "bob", {10, 20, 30, 40, 50}},
      {"a name holding separators", Bytes("0^a^b|c\0" "1^1^1^1^1", 17), 0, "a^b|c", {1, 1, 1, 1, 1}},
      {"a long name keeps 124 characters", "0^" + longName + std::string(1, '\0') + "7^0^0^0^0", 0,
       longName.substr(0, 124), {7, 0, 0, 0, 0}},
      {"two counters: the rest are 0", Bytes("0^bob\0" "1^2", 9), 0, "bob", {1, 2, 0, 0, 0}},
      {"a name without its zero byte", "0^bob", 0, "bob", {0, 0, 0, 0, 0}},
      {"a bare code", "0", 0, "", {0, 0, 0, 0, 0}},
      {"a negative code keeps the previous player", "-1^", -1, "prev", {9, 8, 7, 6, 5}},
      {"an empty reply keeps the previous player", "", kNoAccountResult, "prev", {9, 8, 7, 6, 5}},
  };
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      // Replies are handed out in the order they are queued, so this one answers the first fetch
      // and the case's reply answers the second.
      w.connector.Queue(ScriptedReply::Text(Enciphered(Bytes("0^prev\0" "9^8^7^6^5", 16))));
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      SendGetPlayerStats("ffffffff-4567-89ef-0123-456789abcdef", done.Callback());
      // Checked before any update runs: the status word already says sent, and the record is not
      // yet offered. A null pointer just asks whether a reply is there.
      EXPECT_EQ(GetChannelStatusWords().playerStats, kChannelSent);
      EXPECT_FALSE(GetPlayerStatsReply(nullptr));
      w.UntilCallback();
      SendGetPlayerStats("ffffffff-4567-89ef-0123-456789abcdef", done.Callback());
      w.UntilCallback();
      // One callback per fetch, including a fetch whose reply is empty or carries a negative code.
      EXPECT_EQ(done.runs, 2);
      const PlayerStatsReply* stats = nullptr;
      ASSERT_TRUE(GetPlayerStatsReply(&stats));
      ASSERT_NE(stats, nullptr);
      // The reply counts as done and stays readable even when its code is negative. A caller
      // therefore has to look at resultCode before taking the name and counters for those of the
      // player just asked for.
      EXPECT_EQ(stats->statusWord, kChannelDone);
      EXPECT_EQ(stats->resultCode, c.code);
      EXPECT_EQ(std::string(stats->name), c.playerName);
      EXPECT_EQ(std::vector<int32_t>(stats->counters, stats->counters + 5), c.counters);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "POST");
      EXPECT_EQ(sent.path, "/duzuz3/getPlayerStats.php");
      EXPECT_TRUE(sent.enciphered);
      // The whole list is compared, so an extra parameter such as a token would fail the test.
      EXPECT_EQ(sent.parameters, (Parameters{{"guid", "ffffffff-4567-89ef-0123-456789abcdef"}}));
    });
  }
}

// ---- Leaderboards ----------------------------------------------------------------------------

struct Row {
  int32_t position;
  std::string name;
  int32_t score;
};

// Position and name are parted by a comma, name and score by a zero byte: Entry(0, "alice", 500)
// gives "0,alice", a zero byte, then "500". The zero is added as a one-character string because
// appending the literal "\0" would add nothing.
std::string Entry(int32_t position, const std::string& name, int32_t score) {
  return std::to_string(position) + "," + name + std::string(1, '\0') + std::to_string(score);
}

// Builds a complete reply with code 0 and the row count as its second number. Board(2) gives
// "0|2|", the entry p0 with 1000, "|", the entry p1 with 999, then "^". Positions and names start
// at first, while scores count down from 1000 whatever first is.
std::string Board(int32_t rows, int32_t first = 0) {
  std::string text = "0|" + std::to_string(rows);
  for (int32_t i = 0; i < rows; ++i) text += "|" + Entry(first + i, "p" + std::to_string(first + i), 1000 - i);
  return text + "^";
}

// The expected rows for Board with the same arguments. Its name and score formulas must stay equal
// to those in Board, or the cases with 28 and 31 entries fail for no fault of the parser.
std::vector<Row> Rows(int32_t count, int32_t first = 0) {
  std::vector<Row> rows;
  for (int32_t i = 0; i < count; ++i) rows.push_back({first + i, "p" + std::to_string(first + i), 1000 - i});
  return rows;
}

struct BoardCase {
  const char* name;
  std::string reply;
  // The reply's first two numbers. The second is kept as sent and is not compared with the
  // entries: "0|60" followed by two closed entries gives 60, two rows and no incomplete mark.
  int32_t code, second;
  // Expected when an entry is cut short, when no entry follows the numbers, or when entries did
  // not fit. A last entry that merely lacks its closing separator is still whole.
  bool incomplete;
  std::vector<Row> rows;
};

// Each reply goes to a fresh world, so nothing from an earlier board can fill a gap. Cut entries
// are counted rather than dropped: "3" without a comma gives a row of 0, "" and 0, and "3,ann"
// without its zero byte keeps position 3 and the name but has score 0.
TEST(StatsRequests, EachLeaderboardReplyFillsAtMost28EntriesAndMarksWhatIsMissing) {
  // Of these 200 characters 127 are kept, and the score 9 behind the name must still be read, so
  // the parser has to skip the part that did not fit.
  const std::string longName(200, 'x');
  const std::vector<BoardCase> cases = {
      {"two entries", "0|60|" + Entry(0, "alice", 500) + "|" + Entry(1, "bob", 400) + "^", 0, 60, false,
       {{0, "alice", 500}, {1, "bob", 400}}},
      {"the last entry without its closing separator", "0|1|" + Entry(4, "ann", 7), 0, 1, false, {{4, "ann", 7}}},
      {"a code and a second number without entries", "0|0|^", 0, 0, true, {}},
      {"an unknown board", "-1|0|^", -1, 0, true, {}},
      {"no bar after the second number", "0|5", 0, 5, true, {}},
      {"no bar at all", "3", 3, 0, true, {}},
      {"an entry cut before its comma counts with its parts zero", "0|5|3", 0, 5, true, {{0, "", 0}}},
      {"an entry cut before its name's zero byte", "0|5|" + Entry(0, "a", 1) + "|3,ann", 0, 5, true,
       {{0, "a", 1}, {3, "ann", 0}}},
      {"a name holding separators ends only at its zero byte", "0|1|" + Entry(2, "a|b^c,d", 9) + "^", 0, 1, false,
       {{2, "a|b^c,d", 9}}},
      {"a long name keeps 127 bytes", "0|1|" + Entry(0, longName, 9) + "^", 0, 1, false,
       {{0, longName.substr(0, 127), 9}}},
      {"28 entries fill the record", Board(28), 0, 28, false, Rows(28)},
      {"31 entries keep 28 and mark the rest missing", Board(31), 0, 31, true, Rows(28)},
      {"a caret ends the list", "0|9|" + Entry(0, "a", 1) + "^|" + Entry(1, "b", 2), 0, 9, false, {{0, "a", 1}}},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      // A default page means that no page is asked for. The board number and flags do not matter
      // to the reply's parsing, which is what this test looks at.
      SendGetLeaderboard(3, kLeaderboardAllTime | kLeaderboardTop, LeaderboardPage{}, done.Callback());
      // Until the reply has been handled there is no record to read.
      EXPECT_FALSE(GetLeaderboardReply(nullptr));
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      const LeaderboardReply* board = nullptr;
      ASSERT_TRUE(GetLeaderboardReply(&board));
      ASSERT_NE(board, nullptr);
      EXPECT_EQ(board->resultCode, c.code);
      EXPECT_EQ(board->secondNumber, c.second);
      EXPECT_EQ(board->incomplete != 0, c.incomplete);
      // This has to stop the case on a mismatch, since the loop below indexes the record's entries
      // by the expected row count.
      ASSERT_EQ(board->entryCount, static_cast<int32_t>(c.rows.size()));
      for (size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board->entries[i].position, c.rows[i].position);
        EXPECT_EQ(std::string(board->entries[i].name), c.rows[i].name);
        EXPECT_EQ(board->entries[i].score, c.rows[i].score);
      }
    });
  }
}

// A good board is fetched first, so that a second request that fails has an older record it could
// wrongly leave on offer. Both kinds of failure must withdraw it, and they stay distinguishable by
// their result.
TEST(StatsRequests, AnEmptyLeaderboardReplyFailsTheRequestAndAFailedOneKeepsNoRecordAvailable) {
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "an empty reply" : "a failed request");
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(Board(2))));
      w.connector.Queue(empty ? ScriptedReply::Text(Enciphered("")) : ScriptedReply::Failure());
      // Anything sent after the two queued replies fails as well, so a further attempt could not
      // turn the failure into a success.
      w.connector.SetDefault(ScriptedReply::Failure());
      Counter done;
      SendGetLeaderboard(0, kLeaderboardTop, LeaderboardPage{}, done.Callback());
      w.UntilCallback();
      ASSERT_TRUE(GetLeaderboardReply(nullptr));
      SendGetLeaderboard(0, kLeaderboardTop, LeaderboardPage{}, done.Callback());
      w.UntilCallback();
      EXPECT_EQ(done.runs, 2);
      // An empty text did arrive but is refused, whereas a failed connection reports the HTTP
      // failure.
      EXPECT_EQ(GetLastRequestResult(), empty ? kChannelRefused : kChannelHttpFailed);
      const LeaderboardReply* board = nullptr;
      EXPECT_FALSE(GetLeaderboardReply(&board));
      // The out pointer is left null when there is no record, so a caller who ignores the return
      // value does not get the earlier board.
      EXPECT_EQ(board, nullptr);
    });
  }
}

struct FilterCase {
  const char* name;
  uint32_t flags;
  LeaderboardPage page;
  Parameters after;  // what follows "guid", "op" and "id"
};

// Sets just the two fields that are sent as "start" and "count"; the others keep their defaults.
LeaderboardPage Page(int32_t start, int32_t count) {
  LeaderboardPage page;
  page.start = start;
  page.count = count;
  return page;
}

// Parameter order is fixed by the request and not by how the caller combines the flags:
// kLeaderboardTop | kLeaderboardRelative still sends "relative" first. Flags do not exclude one
// another, so 127, with its seven low bits set, sends seven parameters. A page's start goes out as
// given, while a count of 100 is lowered to the 28 entries the record can hold.
TEST(StatsRequests, TheLeaderboardRequestSendsItsFiltersInOrderThenThePageOnlyWhenGiven) {
  const std::vector<FilterCase> cases = {
      {"daily and around the player", kLeaderboardDaily | kLeaderboardRelative, {},
       {{"filter", "daily"}, {"view", "relative"}}},
      {"around the player comes before the top", kLeaderboardTop | kLeaderboardRelative, {},
       {{"view", "relative"}, {"view", "top"}}},
      {"friends only, with an empty value", kLeaderboardFriends, {}, {{"friends", ""}}},
      {"every flag", 127, {},
       {{"filter", "daily"},
        {"filter", "weekly"},
        {"filter", "monthly"},
        {"filter", "alltime"},
        {"view", "relative"},
        {"view", "top"},
        {"friends", ""}}},
      {"no flag", 0, {}, {}},
      {"a second page after the filters", kLeaderboardAllTime | kLeaderboardTop, Page(28, 28),
       {{"filter", "alltime"}, {"view", "top"}, {"start", "28"}, {"count", "28"}}},
      {"a count beyond the record asks for 28", kLeaderboardWeekly, Page(56, 100),
       {{"filter", "weekly"}, {"start", "56"}, {"count", "28"}}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      // No answer is needed, because the test ends once it has looked at the request.
      w.connector.SetDefault(ScriptedReply::Withheld());
      SendGetLeaderboard(7, c.flags, c.page, nullptr);
      EXPECT_EQ(GetChannelRequestType(), kRequestLeaderboard);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "POST");
      EXPECT_EQ(sent.path, "/duzuz3/leaderboards.php");
      EXPECT_TRUE(sent.enciphered);
      // The part common to all cases, with the signed-in player's own GUID. The case's filters and
      // page are appended after it, so the comparison covers order as well as content.
      Parameters expected = {{"guid", kWorldGuid}, {"op", "get"}, {"id", "7"}};
      expected.insert(expected.end(), c.after.begin(), c.after.end());
      // A public read: no token.
      EXPECT_EQ(sent.parameters, expected);
    });
  }
}

struct SetCase {
  const char* name;
  // Chooses between SendSetScores with a ready-made list and SendSetScore with one board and
  // score.
  bool batch;
  std::string reply;
  int32_t result;
};

// Both setters share one request type and path and differ in their parameters: the list goes out
// unchanged as "scores", a single score as "id" and "score". For a batch, a reply of "-1" arrives
// correctly at the HTTP level and must still end as refused.
TEST(StatsRequests, TheScoreSettingRequestsCarryTheTokenLastAndARefusedBatchIsAFailure) {
  const std::vector<SetCase> cases = {
      {"a batch kept", true, "0", kChannelSucceeded},
      {"a batch refused", true, "-1", kChannelRefused},
      {"one score kept", false, "0", kChannelSucceeded},
      {"an empty reply", false, "", kChannelRefused},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      if (c.batch)
        SendSetScores("0,150,4,3200", done.Callback());
      else
        SendSetScore(4, 3200, done.Callback());
      EXPECT_EQ(GetChannelRequestType(), kRequestSetScores);
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(GetLastRequestResult(), c.result);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "POST");
      EXPECT_EQ(sent.path, "/duzuz3/leaderboards.php");
      EXPECT_TRUE(sent.enciphered);
      // The token stands at the end in both forms, and comparing the full list checks that place
      // too.
      const Parameters expected =
          c.batch
              ? Parameters{{"guid", kWorldGuid}, {"op", "set"}, {"scores", "0,150,4,3200"}, {"token", kWorldToken}}
              : Parameters{{"guid", kWorldGuid}, {"op", "set"}, {"id", "4"}, {"score", "3200"}, {"token", kWorldToken}};
      EXPECT_EQ(sent.parameters, expected);
    });
  }
}

// ---- A player's score on one board (pooled) ---------------------------------------------------

struct ScoreCase {
  const char* name;
  std::string reply;
  // The code from the reply, kept apart from the slot's own result, which is a success in all of
  // these cases.
  int32_t code;
  float value;
};

// A pooled request reports through its slot rather than through the channel words. "-1^55" shows
// the rule for the value: the 55 is dropped because the code is negative. Callers must check the
// code, since a score of 0 alone can also mean a refusal, a bare code or an empty reply.
TEST(StatsRequests, TheScoreReplyGivesTheScoreAndZeroAfterANegativeCodeOrAnEmptyReply) {
  const std::vector<ScoreCase> cases = {
      {"a score", "0^1234", 0, 1234.0f},
      {"a negative code", "-1^55", -1, 0.0f},
      {"a bare code", "0", 0, 0.0f},
      {"an empty reply", "", kNoAccountResult, 0.0f},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      const int32_t slot = RequestPlayerScore(8, "ffffffff-4567-89ef-0123-456789abcdef", done.Callback());
      // A negative slot would mean that the request was not taken on, and waiting for it would
      // make no sense.
      ASSERT_GE(slot, 0);
      const SlotAnswer answer = AwaitSlot(w, slot);
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(answer.result, Pool::kResultSucceeded);
      EXPECT_EQ(answer.code, c.code);
      // Exact comparison works here because 0 and 1234 are both represented exactly in a float.
      EXPECT_EQ(answer.value, c.value);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "GET");
      EXPECT_EQ(sent.path, "/duzuz3/leaderboards.php");
      EXPECT_TRUE(sent.enciphered);
      EXPECT_EQ(sent.parameters,
                (Parameters{{"guid", "ffffffff-4567-89ef-0123-456789abcdef"}, {"op", "get_score"}, {"id", "8"}}));
    });
  }
}

// ---- Achievements ------------------------------------------------------------------------------

std::string Numbers(int32_t count, const char* end = "") {
  std::string text;
  for (int32_t i = 0; i < count; ++i) text += (i % 3 == 0 ? "1|" : "0|");
  return text + end;
}

struct AchievementsCase {
  const char* name;
  std::string reply;
  bool succeeds;
};

// A number counts once its closing bar is there, so 22 numbers followed by a bare "1" are still
// too few. A caret ends the list at once: five numbers, a caret and 18 more hold 23 bars in total
// and fail all the same.
TEST(StatsRequests, OnlyAnAchievementsReplyOfAtLeast23NumbersGivesTheFlags) {
  const std::vector<AchievementsCase> cases = {
      {"23 numbers", Numbers(23), true},
      {"23 numbers and a caret", Numbers(23, "^"), true},
      {"24 numbers take the first 23", Numbers(24), true},
      {"other non-zero numbers are earned too", "7|0|0|1|-2|" + Numbers(18), true},
      {"22 numbers", Numbers(22), false},
      {"22 numbers and one without its bar", Numbers(22, "1"), false},
      {"a caret after 5", Numbers(5, "^") + Numbers(18), false},
      {"an empty reply", "", false},
  };
  for (const AchievementsCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      SignedInWithToken();
      EXPECT_FALSE(GetAchievementFlags(nullptr)) << "before the first request";
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      // All flags come from one reply, and the slot number is needed just to wait for the outcome.
      const int32_t slot = RequestAllAchievements(done.Callback());
      ASSERT_GE(slot, 0);
      EXPECT_FALSE(GetAchievementFlags(nullptr)) << "while it runs";
      const SlotAnswer answer = AwaitSlot(w, slot);
      EXPECT_EQ(answer.result, c.succeeds ? Pool::kResultSucceeded : Pool::kResultFailed);
      const uint8_t* flags = nullptr;
      // The flags are offered exactly when the request succeeded; a short list does not give a
      // partly filled set.
      EXPECT_EQ(GetAchievementFlags(&flags), c.succeeds);
      if (c.succeeds) {
        ASSERT_NE(flags, nullptr);
        const std::string text = c.reply;
        std::vector<int> expected, got;
        size_t at = 0;
        // Reads the expected flags from the reply itself and turns any non-zero number into 1, so
        // "7" and "-2" both expect 1. It stops at kAchievementCount, which leaves the 24th number
        // of the longer list unread.
        for (int i = 0; i < kAchievementCount; ++i) {
          const size_t bar = text.find('|', at);
          expected.push_back(std::stoi(text.substr(at, bar - at)) != 0 ? 1 : 0);
          at = bar + 1;
          got.push_back(flags[i]);
        }
        EXPECT_EQ(got, expected);
      }
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "GET");
      EXPECT_EQ(sent.path, "/duzuz3/achievements.php");
      EXPECT_TRUE(sent.enciphered);
      // Reading needs no token, unlike ReportAchievements further down, which sends one.
      EXPECT_EQ(sent.parameters, (Parameters{{"op", "get_all"}, {"guid", kWorldGuid}}));
    });
  }
}

// The slot is used again on purpose. If the flags were tied to whatever the slot last did, the
// score request's success would pass for a get_all.
TEST(StatsRequests, TheFlagsAreThoseOfTheLastGetAllEvenAfterItsSlotWentBackToThePool) {
  WithRequests([](World& w) {
    SignedInWithToken();
    w.connector.Queue(ScriptedReply::Text(Enciphered(Numbers(23))));
    w.connector.Queue(ScriptedReply::Text(Enciphered("0^1")));
    const int32_t slot = RequestAllAchievements(nullptr);
    ASSERT_GE(slot, 0);
    // Nobody waits on the slot here; repeated updates let the request finish and the pool take the
    // slot back, which the next line confirms before the reuse is tried.
    for (int i = 0; i < 10; ++i) w.Update();
    ASSERT_FALSE(g_pOnlineRequestHandler->IsInUse(slot));
    ASSERT_TRUE(GetAchievementFlags(nullptr));
    // Another request takes the same slot and succeeds: the flags are still the get_all's.
    const int32_t other = RequestPlayerScore(0, kWorldGuid, nullptr);
    // Without this match the test would prove nothing about reuse.
    EXPECT_EQ(other, slot);
    for (int i = 0; i < 10; ++i) w.Update();
    const uint8_t* flags = nullptr;
    ASSERT_TRUE(GetAchievementFlags(&flags));
    // Numbers(23) begins "1|0|", so these two values show that the flags still come from the first
    // reply.
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    // A later get_all that fails takes them back.
    w.connector.Queue(ScriptedReply::Failure());
    w.connector.SetDefault(ScriptedReply::Failure());
    ASSERT_GE(RequestAllAchievements(nullptr), 0);
    for (int i = 0; i < 10; ++i) w.Update();
    EXPECT_FALSE(GetAchievementFlags(nullptr));
    ResetStatsRequests();
    EXPECT_FALSE(GetAchievementFlags(nullptr));
  });
}

// Here a negative code makes the slot itself fail, whereas RequestPlayerScore succeeds with the
// negative code in its answer. A caller reporting achievements can rely on the slot's result
// alone.
TEST(StatsRequests, TheAchievementReportCarriesTheTokenLastAndARefusedListFails) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"0", Pool::kResultSucceeded}, {"-1", Pool::kResultFailed}, {"", Pool::kResultFailed}};
  for (const auto& [reply, result] : cases) {
    SCOPED_TRACE(reply);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
      Counter done;
      // The list of numbers is passed on as written, in one "id" parameter.
      const int32_t slot = ReportAchievements("0,3,17", done.Callback());
      ASSERT_GE(slot, 0);
      EXPECT_EQ(AwaitSlot(w, slot).result, result);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.verb, "GET");
      EXPECT_EQ(sent.path, "/duzuz3/achievements.php");
      EXPECT_EQ(sent.parameters,
                (Parameters{{"op", "set"}, {"guid", kWorldGuid}, {"id", "0,3,17"}, {"token", kWorldToken}}));
    });
  }
}

}  // namespace
