// The standing of a player in process: the statistics reply byte for byte, the boards' keeping
// rules with ties in arrival order, the positions of the filtered board, its time windows on
// the server's clock, the top, relative and friends views, pages and their refusals, the
// scores of one player, the achievements, and the own-account rule of the writes.
#include <gtest/gtest.h>

#include <tuple>

#include "WebService/StandingEndpoints.h"
#include "WorldTestKit.h"

namespace {

using namespace WebService;
using WebServiceTest::Params;
using WebServiceTest::World;

// Built from a count and a character because a "\0" literal would give an empty std::string:
// construction from a character pointer stops at the first zero byte.
const std::string kZero(1, '\0');

// Only Ann has counters, and nobody has a score or an achievement, so the tests can expect empty
// boards and zero flags until they write something themselves.
const char kFixtures[] = R"({
  "accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}, {"guid": 3, "name": "Cy"},
               {"guid": 4, "name": "Dee"}],
  "stats": [{"guid": 1, "won": 3, "lost": 1, "drawn": 2, "friendly": 5, "turns": 40}],
  "lists": [{"owner": 1, "kind": "friends", "members": [2, 3]}]
})";

// A board reply: the header, then rows of position, name and score.
std::string BoardText(int code, int rows, const std::vector<std::tuple<int, std::string, int64_t>>& entries) {
  // The row count is that of the whole filtered board, not of the entries sent, so a page past the
  // end still names it: BoardText(0, 60, {}) gives "0|60|^".
  std::string text = std::to_string(code) + "|" + std::to_string(rows) + "|";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += "|";
    // The zero byte ends the name and the score follows it directly, with no comma: position 1,
    // "Bo", 600 becomes "1,Bo", the zero byte, "600".
    text += std::to_string(std::get<0>(entries[i])) + "," + std::get<1>(entries[i]) + kZero +
            std::to_string(std::get<2>(entries[i]));
  }
  return text + "^";
}

// The extra parameters go behind the fixed ones in the order given. That order matters to the
// cases that send "filter" or "view" twice, where the first one counts.
std::string Board(World& world, int64_t asker, int board, Params extra = {}) {
  Params params = {{"guid", World::Guid(asker)}, {"op", "get"}, {"id", std::to_string(board)}};
  params.insert(params.end(), extra.begin(), extra.end());
  return world.PublicCall("leaderboards.php", params);
}

// The scores are one flat list of alternating board and score, so "4,200,8,1000" sets board 4 to
// 200 and board 8 to 1000 in one call.
std::string Set(World& world, int64_t account, const std::string& scores) {
  return world.OwnCall("leaderboards.php", account, {{"op", "set"}, {"scores", scores}});
}

// The board is passed as text, not as a number, so that cases can also ask for an empty or
// out-of-range one.
std::string ScoreOf(World& world, int64_t account, const std::string& board) {
  return world.PublicCall("leaderboards.php",
                          {{"guid", World::Guid(account)}, {"op", "get_score"}, {"id", board}}, true);
}

WEB_SERVICE_BACKEND_SUITE(StandingEndpointsTest);

// The reply gives the counters in the order won, lost, drawn, friendly, turns. An account without
// counters gets five zeros, while an unknown or absent GUID gets the bare "-1^".
TEST_P(StandingEndpointsTest, PlayerStatisticsAnswerTheNameItsZeroByteAndTheFiveCounters) {
  World world(kFixtures);
  const struct {
    const char* label;
    std::string guid;
    std::string reply;
  } cases[] = {
      {"counters from the fixtures", World::Guid(1), "0^Ann" + kZero + "3^1^2^5^40"},
      {"no counters yet", World::Guid(2), "0^Bo" + kZero + "0^0^0^0^0"},
      {"an unknown GUID", World::Guid(99), "-1^"},
      {"no GUID", "", "-1^"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(world.PublicCall("getPlayerStats.php", {{"guid", c.guid}}), c.reply) << c.label;
  // Counters added by the games add up.
  ASSERT_EQ(world.storage->AddStatistics(2, {1, 0, 1, 2, 17}), StoreStatus::kOk);
  // Each counter is summed on its own: 1+1 won, 0+1 lost, 1+0 drawn, 2+0 friendly and 17+3 turns,
  // which gives the 2^1^1^2^20 below.
  ASSERT_EQ(world.storage->AddStatistics(2, {1, 1, 0, 0, 3}), StoreStatus::kOk);
  EXPECT_EQ(world.PublicCall("getPlayerStats.php", {{"guid", World::Guid(2)}}), "0^Bo" + kZero + "2^1^1^2^20");
}

// The steps build on each other: the later boards and the last kept value of board 0 depend on the
// scores sent before, so moving a step changes the expected rows after it.
TEST_P(StandingEndpointsTest, EachBoardKeepsAPlayersScoreByItsRuleAndRanksTiesInArrivalOrder) {
  World world(kFixtures);
  // Board 0 keeps the higher: Ann's 400 after her 500 is dropped, and Bo's equal 500 ranks
  // after Ann's, which came first, also when he sends it again.
  EXPECT_EQ(Set(world, 1, "0,500"), "0");
  EXPECT_EQ(Set(world, 2, "0,500"), "0");
  EXPECT_EQ(Set(world, 3, "0,700"), "0");
  EXPECT_EQ(Set(world, 1, "0,400"), "0");
  EXPECT_EQ(Set(world, 2, "0,500"), "0");
  // Dee asks but has no score, so the board has three rows and none for the asker. The repeated
  // 500 of Bo must not count as a new arrival, nor may Ann's dropped 400 move her.
  EXPECT_EQ(Board(world, 4, 0), BoardText(0, 3, {{0, "Cy", 700}, {1, "Ann", 500}, {2, "Bo", 500}}));
  // A better score arrives anew: Bo's 600 passes Ann.
  EXPECT_EQ(Set(world, 2, "0,600"), "0");
  EXPECT_EQ(Board(world, 4, 0), BoardText(0, 3, {{0, "Cy", 700}, {1, "Bo", 600}, {2, "Ann", 500}}));

  // One batch of each player over the boards whose rules differ, then a second batch.
  EXPECT_EQ(Set(world, 1, "4,300,5,300,6,300,7,300,8,1200,9,300,10,300,1,300"), "0");
  // The second value goes up on some boards and down on others. Boards 1 and 4 hold their first
  // 300 against 200 and 350, so 1 keeps the higher and 4 the lower. Boards 5 and 7 take the fall
  // to 250 and 200, 8 and 10 fall as well, and 9 rises to 350. Board 6 gets 300 twice.
  EXPECT_EQ(Set(world, 1, "4,350,5,250,6,300,7,200,8,900,9,350,10,100,1,200"), "0");
  // The row for board 0 checks that the batches left it alone: neither names it, so Ann's 500 from
  // the first part must still be there.
  const struct {
    const char* board;
    const char* kept;
  } kept[] = {{"1", "0^300"},  {"4", "0^300"}, {"5", "0^250"}, {"6", "0^300"}, {"7", "0^200"},
              {"8", "0^900"},  {"9", "0^350"}, {"10", "0^100"}, {"0", "0^500"}};
  for (const auto& k : kept) EXPECT_EQ(ScoreOf(world, 1, k.board), k.kept) << "board " << k.board;
  // Lower boards rank the lower first, ties in arrival order again; board 8 ranks the higher.
  EXPECT_EQ(Set(world, 2, "4,300"), "0");
  // Cy's 200 arrives last on board 4 and still ranks first, because the score decides before the
  // arrival does. On board 8 his 1000 passes the 900 that Ann kept.
  EXPECT_EQ(Set(world, 3, "4,200,8,1000"), "0");
  EXPECT_EQ(Board(world, 1, 4), BoardText(0, 3, {{0, "Cy", 200}, {1, "Ann", 300}, {2, "Bo", 300}}));
  // Two rows, although Bo and Dee would read a default of 1000 on board 8: a default is an answer
  // to get_score and never becomes a row.
  EXPECT_EQ(Board(world, 1, 8), BoardText(0, 2, {{0, "Cy", 1000}, {1, "Ann", 900}}));
  // "id" and "score" set one board.
  EXPECT_EQ(world.OwnCall("leaderboards.php", 4, {{"op", "set"}, {"id", "3"}, {"score", "4294967295"}}), "0");
  // 4294967295 is 2^32 - 1, the largest score that fits 32 unsigned bits. The next number up is
  // among the refused batches of the following test.
  EXPECT_EQ(ScoreOf(world, 4, "3"), "0^4294967295");
}

// Two kinds of answer are kept apart here: a write that is refused as a whole, and a read that
// finds no score and falls back to the board's default.
TEST_P(StandingEndpointsTest, AMalformedBatchIsRefusedWholeAndAScoreOfNoOneHasItsDefault) {
  World world(kFixtures);
  // Board 0 keeps the higher score, so this 100 works as a probe: if the good pair "0,900" of any
  // refused batch were stored, the read after the loop would show 900.
  ASSERT_EQ(Set(world, 1, "0,100"), "0");
  std::string many;
  // The loop runs up to and including kMaxScorePairs, which makes one pair more than the limit.
  // The pairs are valid in themselves, so their number is the one thing wrong.
  for (size_t i = 0; i <= kMaxScorePairs; ++i) many += std::string(i ? "," : "") + "0,900";
  const struct {
    const char* label;
    Params params;
  } bad[] = {
      {"an odd count", {{"scores", "0,900,1"}}},
      {"a board past 10 after a good pair", {{"scores", "0,900,11,5"}}},
      {"a negative score", {{"scores", "0,-900"}}},
      {"a closing comma", {{"scores", "0,900,"}}},
      {"an empty field", {{"scores", "0,,900"}}},
      {"an empty batch", {{"scores", ""}}},
      {"letters", {{"scores", "a,b"}}},
      {"a score over 32 bits", {{"scores", "0,4294967296"}}},
      {"a sign", {{"scores", "+0,900"}}},
      {"too many pairs", {{"scores", many}}},
      {"neither scores nor id", {}},
      {"an id past 10", {{"id", "11"}, {"score", "900"}}},
      {"an id without a score", {{"id", "0"}}},
  };
  for (const auto& b : bad) {
    // "op" comes first and the case's own parameters follow. The call is made as the account that
    // is read afterwards, so the refusal comes from the content and not from the own-account rule.
    Params params = {{"op", "set"}};
    params.insert(params.end(), b.params.begin(), b.params.end());
    EXPECT_EQ(world.OwnCall("leaderboards.php", 1, params), "-1") << b.label;
  }
  EXPECT_EQ(ScoreOf(world, 1, "0"), "0^100") << "nothing of a refused batch is kept";
  // A known player without a score gets the default, 1000 on board 8 and 0 on boards 0 and 10. An
  // unknown player or board gets "-1^", so that a caller can tell "no score" from "no such thing".
  const struct {
    const char* label;
    int64_t account;
    const char* board;
    const char* reply;
  } scores[] = {
      {"board 8 without a score", 2, "8", "0^1000"},
      {"board 0 without a score", 2, "0", "0^0"},
      {"board 10 without a score", 2, "10", "0^0"},
      {"a kept score", 1, "0", "0^100"},
      {"board 11", 1, "11", "-1^"},
      {"no board", 1, "", "-1^"},
      {"an unknown player", 99, "0", "-1^"},
  };
  for (const auto& s : scores) EXPECT_EQ(ScoreOf(world, s.account, s.board), s.reply) << s.label;
  // A board read that is refused keeps the shape of a board reply, with code -1 and no rows,
  // unlike the short "-1^" of get_score.
  for (const char* board : {"11", "-1", "x", ""})
    EXPECT_EQ(world.PublicCall("leaderboards.php", {{"guid", World::Guid(1)}, {"op", "get"}, {"id", board}}),
              "-1|0|^")
        << "board \"" << board << "\"";
}

// Sixty players on board 0, score 1000 - n for player n, so that player n is at position n - 1.
std::string SixtyPlayers() {
  // For n = 45 this gives the name P45, the score 955 and, as higher scores rank first, position
  // 44 on the full board.
  std::string accounts, scores;
  for (int n = 1; n <= 60; ++n) {
    // The comma goes before each item but the first, since JSON allows none after the last.
    accounts += std::string(n > 1 ? "," : "") + R"({"guid": )" + std::to_string(n) + R"(, "name": "P)" +
                std::to_string(n) + R"("})";
    scores += std::string(n > 1 ? "," : "") + R"({"guid": )" + std::to_string(n) + R"(, "board": 0, "score": )" +
              std::to_string(1000 - n) + "}";
  }
  // The friends are listed out of score order on purpose: the expected board 3, 12, 45, 50 can
  // then come only from ranking, not from the order of the list.
  return R"({"accounts": [)" + accounts + R"(], "scores": [)" + scores +
         R"(], "lists": [{"owner": 45, "kind": "friends", "members": [3, 50, 12]}]})";
}

// Both ends are included and positions count from 0, so Rows(56, 59) is four rows, P57 with 943 to
// P60 with 940.
std::vector<std::tuple<int, std::string, int64_t>> Rows(int first, int last) {
  std::vector<std::tuple<int, std::string, int64_t>> rows;
  for (int p = first; p <= last; ++p) rows.push_back({p, "P" + std::to_string(p + 1), 1000 - (p + 1)});
  return rows;
}

// Sixty rows are more than two full pages of 28, which leaves room to see a relative view cut at
// either end as well as one in the middle.
TEST_P(StandingEndpointsTest, PagesViewsAndTheFriendsBoardGiveTheRowsOfTheirPlacesInTheFilteredBoard) {
  World world(SixtyPlayers());
  // A relative view starts 14 places above the asker: player 31 is at position 30, so it runs from
  // 16 to 43. It is shifted, not shortened, at the ends: player 59 at position 58 would start at
  // 44 but gets 32 to 59, the last 28. A page is not shifted: start 56 gives the four rows left.
  // Positions on the friends' board count within that board, so P45 is at 2 there and at 44 on the
  // full one.
  const struct {
    const char* label;
    int64_t asker;
    Params extra;
    std::string reply;
  } cases[] = {
      {"a first page", 1, {}, BoardText(0, 60, Rows(0, 27))},
      {"the top, all time", 40, {{"filter", "alltime"}, {"view", "top"}}, BoardText(0, 60, Rows(0, 27))},
      {"the second page", 1, {{"start", "28"}, {"count", "28"}}, BoardText(0, 60, Rows(28, 55))},
      {"the last rows", 1, {{"start", "56"}, {"count", "28"}}, BoardText(0, 60, Rows(56, 59))},
      {"a count over 28 gives 28", 1, {{"start", "3"}, {"count", "100000"}}, BoardText(0, 60, Rows(3, 30))},
      {"a count alone starts at 0", 1, {{"count", "2"}}, BoardText(0, 60, Rows(0, 1))},
      {"a start alone gives 28", 1, {{"start", "10"}}, BoardText(0, 60, Rows(10, 37))},
      {"count 0", 1, {{"start", "0"}, {"count", "0"}}, BoardText(0, 60, {})},
      {"a start past the end", 1, {{"start", "100000"}, {"count", "5"}}, BoardText(0, 60, {})},
      {"relative, the asker in the middle", 31, {{"view", "relative"}}, BoardText(0, 60, Rows(16, 43))},
      {"relative near the top", 3, {{"view", "relative"}}, BoardText(0, 60, Rows(0, 27))},
      {"relative near the end", 59, {{"view", "relative"}}, BoardText(0, 60, Rows(32, 59))},
      {"relative before top", 31, {{"view", "relative"}, {"view", "top"}}, BoardText(0, 60, Rows(16, 43))},
      {"a page ignores the view", 31, {{"view", "relative"}, {"start", "0"}, {"count", "2"}},
       BoardText(0, 60, Rows(0, 1))},
      {"relative for an unknown asker", 99, {{"view", "relative"}}, BoardText(0, 60, Rows(0, 27))},
      {"the friends of 45 and 45, in their own places", 45, {{"friends", ""}},
       BoardText(0, 4, {{0, "P3", 997}, {1, "P12", 988}, {2, "P45", 955}, {3, "P50", 950}})},
      {"a page of the friends' board", 45, {{"friends", ""}, {"start", "2"}, {"count", "1"}},
       BoardText(0, 4, {{2, "P45", 955}})},
      {"a player without friends", 7, {{"friends", ""}}, BoardText(0, 1, {{0, "P7", 993}})},
      {"the friends of an unknown asker", 99, {{"friends", ""}}, BoardText(0, 0, {})},
      {"another board is empty", 1, {{"filter", "alltime"}}, BoardText(0, 60, Rows(0, 27))},
  };
  for (const auto& c : cases) EXPECT_EQ(Board(world, c.asker, 0, c.extra), c.reply) << c.label;
  // The sixty scores are all on board 0, so another board must come back empty with a row count of
  // 0.
  EXPECT_EQ(Board(world, 1, 9), BoardText(0, 0, {}));

  // A start or count that is not a decimal 0-100,000 is refused with 400, whatever else.
  for (const char* name : {"start", "count"})
    for (const char* value : {"-1", "100001", "1e3", " 1", "+1", "", "0x10", "28 ", "99999999999999999999"}) {
      // Send is used because the HTTP status has to be read. A bad start or count is refused by
      // status, whereas a bad board id is refused inside the reply's text.
      const HttpReply reply = world.Send(
          "leaderboards.php", {{"guid", World::Guid(1)}, {"op", "get"}, {"id", "0"}, {name, value}}, false);
      EXPECT_EQ(reply.status, 400) << name << "=\"" << value << "\"";
    }
}

// The clock only moves forward, and each step crosses one more boundary: first the day, then the
// week, then the month. The expected rows depend on all the steps before.
TEST_P(StandingEndpointsTest, TheDailyWeeklyAndMonthlyBoardsHoldTheScoresOfTheirPeriodOnTheServersClock) {
  World world(kFixtures);  // Tuesday 14 November 2023, 22:13 UTC
  const auto board = [&](const char* filter) { return Board(world, 1, 0, {{"filter", filter}}); };
  ASSERT_EQ(Set(world, 1, "0,500"), "0");
  for (const char* filter : {"daily", "weekly", "monthly", "alltime"})
    EXPECT_EQ(board(filter), BoardText(0, 1, {{0, "Ann", 500}})) << filter;
  // The clock goes from 22:13 to 00:13, past midnight but inside the same week and month, so the
  // daily board alone starts afresh.
  world.Advance(2 * WebServiceTest::kHourMs);  // Wednesday 00:13
  // Ann's 400 is below her 500, so the weekly and all-time boards drop it. On the new day she has
  // no score yet and it is kept, which puts her behind Bo's 450 there.
  ASSERT_EQ(Set(world, 1, "0,400"), "0");
  ASSERT_EQ(Set(world, 2, "0,450"), "0");
  EXPECT_EQ(board("daily"), BoardText(0, 2, {{0, "Bo", 450}, {1, "Ann", 400}})) << "a new day holds its own best";
  EXPECT_EQ(board("weekly"), BoardText(0, 2, {{0, "Ann", 500}, {1, "Bo", 450}}));
  EXPECT_EQ(board("alltime"), BoardText(0, 2, {{0, "Ann", 500}, {1, "Bo", 450}}));
  // Five days after Wednesday 15 November is Monday the 20th, still in November: the week's scores
  // are gone from view while the month's remain.
  world.Advance(5 * WebServiceTest::kDayMs);  // Monday 20 November: a new week
  EXPECT_EQ(board("daily"), BoardText(0, 0, {}));
  EXPECT_EQ(board("weekly"), BoardText(0, 0, {}));
  EXPECT_EQ(board("monthly"), BoardText(0, 2, {{0, "Ann", 500}, {1, "Bo", 450}}));
  // Eleven more days lead from 20 November to 1 December, and of the four windows the all-time one
  // alone still has rows.
  world.Advance(11 * WebServiceTest::kDayMs);  // Friday 1 December: a new month
  EXPECT_EQ(board("monthly"), BoardText(0, 0, {}));
  EXPECT_EQ(board("alltime"), BoardText(0, 2, {{0, "Ann", 500}, {1, "Bo", 450}}));
  // The daily board is empty at this point and the all-time board has two rows, so the reply shows
  // which of the two filters was applied.
  EXPECT_EQ(Board(world, 1, 0, {{"filter", "daily"}, {"filter", "alltime"}}), BoardText(0, 0, {}))
      << "the first filter holds";

  // The periods: days at midnight UTC, weeks from Monday, months by the calendar.
  const struct {
    // Milliseconds since 1970, UTC. Pairs that must differ are one millisecond apart across a
    // boundary; most pairs that must agree are the first and last millisecond of one period.
    int64_t a, b;
    ScoreWindow window;
    bool same;
  } periods[] = {
      {1700006399999, 1700006400000, ScoreWindow::kDaily, false},    // 23:59:59.999 and 00:00 UTC
      {1700438399999, 1700438400000, ScoreWindow::kWeekly, false},   // Sunday 19 and Monday 20 Nov
      {1700352000000, 1700438399999, ScoreWindow::kWeekly, true},    // Sunday 19, both ends
      {1701388799999, 1701388800000, ScoreWindow::kMonthly, false},  // 30 November and 1 December
      {1706745599999, 1706745600000, ScoreWindow::kMonthly, false},  // 31 January and 1 February 2024
      {1709164800000, 1709251199999, ScoreWindow::kMonthly, true},   // 29 February 2024, both ends
      {0, 1709251199999, ScoreWindow::kAllTime, true},
  };
  // The two periods are compared with each other and not with fixed values, so the test does not
  // depend on how ScorePeriod numbers them.
  for (const auto& p : periods)
    EXPECT_EQ(ScorePeriod(p.window, p.a) == ScorePeriod(p.window, p.b), p.same) << p.a << " " << p.b;
}

// Account 1 earns achievements step by step, and each expectation includes those earned before, so
// the order of the reports matters.
TEST_P(StandingEndpointsTest, AchievementsAnswerTwentyThreeFlagsAndKeepWhatWasEarned) {
  World world(kFixtures);
  const auto all = [&](int64_t account) {
    return world.PublicCall("achievements.php", {{"op", "get_all"}, {"guid", World::Guid(account)}}, true);
  };
  const auto report = [&](const std::string& ids) {
    return world.OwnCall("achievements.php", 1, {{"op", "set"}, {"id", ids}}, true);
  };
  // One entry for each id from 0 to 22, each closed by its own bar, with neither a leading code
  // nor a closing "^": flags({0, 3}) starts "1|0|0|1|".
  const auto flags = [](std::initializer_list<int> earned) {
    std::string text;
    for (int i = 0; i < 23; ++i) text += std::find(earned.begin(), earned.end(), i) != earned.end() ? "1|" : "0|";
    return text;
  };
  EXPECT_EQ(all(1), flags({}));
  EXPECT_EQ(report("0,3,17"), "0");
  EXPECT_EQ(all(1), flags({0, 3, 17}));
  EXPECT_EQ(all(2), flags({})) << "another player's are their own";
  // 22 is the last valid id. The 3 is already earned and also repeated within the list, and
  // neither makes the report fail.
  EXPECT_EQ(report("22,3,3"), "0");
  EXPECT_EQ(all(1), flags({0, 3, 17, 22}));
  std::string twentyThree, twentyFour;
  for (int i = 0; i < 23; ++i) twentyThree += std::string(i ? "," : "") + std::to_string(i);
  // The added 0 is a valid id, so this list can be refused only for having 24 entries, one more
  // than there are achievements.
  twentyFour = twentyThree + ",0";
  // Lists such as "0,,1" hold the valid id 1, which is not earned yet, so storing part of a
  // refused list would show in the flags read afterwards.
  for (const char* bad : {"", "23", "-1", "0,,1", "0,1,", ",0", "a", "1 ", "0;1"})
    EXPECT_EQ(report(bad), "-1") << "\"" << bad << "\"";
  EXPECT_EQ(report(twentyFour), "-1");
  EXPECT_EQ(all(1), flags({0, 3, 17, 22})) << "a malformed list changes nothing";
  // The full list comes after the malformed ones: once every flag is set, a partly stored list
  // could no longer be noticed.
  EXPECT_EQ(report(twentyThree), "0");
  EXPECT_EQ(all(1), flags({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_EQ(all(99), "-1^");
}

// Each write is tried with each refusal from Refusals(1, 2). The bodies are valid in themselves,
// so the refusal must come from the token or the account.
TEST_P(StandingEndpointsTest, WritesWithoutALiveTokenOfTheirAccountGet403AndChangeNothing) {
  World world(kFixtures);
  const struct {
    const char* label;
    const char* endpoint;
    Params params;
    bool get;
  } writes[] = {
      {"scores", "leaderboards.php", {{"op", "set"}, {"scores", "0,900"}}, false},
      {"one score", "leaderboards.php", {{"op", "set"}, {"id", "0"}, {"score", "900"}}, false},
      {"achievements", "achievements.php", {{"op", "set"}, {"id", "5"}}, true},
  };
  for (const auto& w : writes)
    for (const auto& refusal : WebServiceTest::Refusals(1, 2)) {
      const HttpReply reply = WebServiceTest::SendRefused(world, w.endpoint, refusal, w.params, w.get);
      EXPECT_EQ(reply.status, 403) << w.label << ", " << refusal.label;
      EXPECT_EQ(reply.body, "") << w.label << ", " << refusal.label;
    }
  // Both accounts named in the refusals are read, so a write credited to either of them would show
  // as 900 instead of the default 0.
  EXPECT_EQ(ScoreOf(world, 1, "0"), "0^0");
  EXPECT_EQ(ScoreOf(world, 2, "0"), "0^0");
  std::string none;
  for (int i = 0; i < 23; ++i) none += "0|";
  EXPECT_EQ(world.PublicCall("achievements.php", {{"op", "get_all"}, {"guid", World::Guid(1)}}, true), none);
  // The reads are public: no token is needed.
  EXPECT_EQ(world.PublicCall("getPlayerStats.php", {{"guid", World::Guid(1)}}).substr(0, 2), "0^");
  // Spelled out rather than built with BoardText: code 0, no rows, and nothing between the last
  // bar and the closing mark.
  EXPECT_EQ(Board(world, 3, 0), "0|0|^");
}

}  // namespace
