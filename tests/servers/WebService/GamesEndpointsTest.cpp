// The asynchronous games of the web service, in process: starting and pairing games (only with
// games whose first turn is in, a repeated start of an unmoved player 2 taking its game again,
// confirming after the inviter's first turn) with their refusals and the 30-game limit, the turn
// count and move times of the list at each step, the current and previous lists byte for byte, the turn rule
// with a client's retry, the turn body's limit and header, the summary of exactly 336 bytes, the
// ends with their pending entries, notifications and statistics, nudges on the service's clock,
// deadlines, blocking, and the 403 of every request without a live token.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <thread>

#include "Support/TempFolder.h"
#include "WebService/GamesEndpoints.h"
#include "WorldTestKit.h"

namespace {

using namespace WebService;
using WebServiceTest::Params;
using WebServiceTest::World;

const std::string kZero(1, '\0');

// Ann (1), Bo (2), Cy (3) and Di (4); Cy has blocked Bo.
const char kFixtures[] = R"({
  "accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}, {"guid": 3, "name": "Cy"},
               {"guid": 4, "name": "Di"}],
  "lists": [{"owner": 3, "kind": "blocked", "members": [2]}]
})";

const std::string G1 = World::Guid(1), G2 = World::Guid(2), G3 = World::Guid(3), G4 = World::Guid(4);

std::string Ranked(World& world, int64_t account) {
  return world.OwnCall("startGame.php", account, {{"type", "ranked"}, {"theme", "3"}, {"version", "20"}});
}
std::string FriendlyWith(World& world, int64_t account, const std::string& opponent) {
  return world.OwnCall("startGame.php", account,
                       {{"p1", World::Guid(account)}, {"p2", opponent}, {"type", "friendly"}, {"theme", "1"},
                        {"version", "20"}});
}
std::string AnyOpponent(World& world, int64_t account) {
  return world.OwnCall("startGame.php", account, {{"type", "friendly"}, {"theme", "2"}, {"version", "20"}});
}
std::string Confirm(World& world, int64_t account, int64_t game) {
  return world.OwnCall("startGame.php", account,
                       {{"type", "conf_game"}, {"theme", "0"}, {"version", "20"}, {"gameid", std::to_string(game)}});
}
std::string Current(World& world, int64_t account) {
  return world.OwnCall("getGames.php", account, {{"type", "current"}, {"version", "20"}});
}
std::string Previous(World& world, int64_t account) {
  return world.OwnCall("getGames.php", account, {{"type", "previous"}, {"version", "20"}, {"revision", "2"}});
}

// A turn as the game writes it: "ALL ", then its total size at offset 12, the rest fill.
std::string Turn(size_t size, char fill = 'x', uint32_t declared = 0) {
  std::string blob(size, fill);
  const uint32_t total = declared ? declared : static_cast<uint32_t>(size);
  blob.replace(0, 4, "ALL ");
  for (int i = 0; i < 4; ++i) blob[12 + static_cast<size_t>(i)] = static_cast<char>((total >> (8 * i)) & 0xff);
  return blob;
}

// A request of method 5: the parameters in the query, with the asker's "guid" first and its
// "token" last, and the body raw.
HttpReply Raw(World& world, int64_t account, Params params, const std::string& body) {
  params.insert(params.begin(), {"guid", World::Guid(account)});
  params.push_back({"token", World::TokenOf(account)});
  return world.Post("/duzuz3/turnData.php?" + WebServiceTest::Enciphered(WebServiceTest::JoinParams(params)) + "&t=FINAL",
                    body);
}
std::string SendTurn(World& world, int64_t account, int64_t game, int64_t number, const std::string& blob,
                     const std::string& winning = "-1") {
  return WebServiceTest::Deciphered(Raw(world, account,
                                        {{"game", std::to_string(game)}, {"type", "send"}, {"version", "20"},
                                         {"winning", winning}, {"turnno", std::to_string(number)}},
                                        blob)
                                        .body);
}
std::string SendMeta(World& world, int64_t account, int64_t game, const std::string& summary) {
  return WebServiceTest::Deciphered(
      Raw(world, account, {{"game", std::to_string(game)}, {"type", "send_meta"}}, summary).body);
}
// The raw reply of a turn fetch.
std::string FetchTurn(World& world, int64_t account, int64_t game) {
  return world.Own("turnData.php", account, {{"game", std::to_string(game)}, {"type", "get"}}).body;
}
std::string Meta(World& world, int64_t account, int64_t game) {
  return world.OwnCall("turnData.php", account, {{"game", std::to_string(game)}, {"type", "get_meta"}});
}
std::string End(World& world, int64_t account, int64_t game, Params extra = {}) {
  extra.insert(extra.begin(), {"game", std::to_string(game)});
  return world.OwnCall("endGame.php", account, extra);
}
std::string Nudge(World& world, int64_t account, int64_t game) {
  return world.OwnCall("nudge.php", account, {{"game", std::to_string(game)}}, true);
}

std::string Summary(char fill) { return std::string(kSummaryBytes, fill); }

// The keys of the account's notifications with their game, newest first.
std::vector<std::string> Notices(World& world, int64_t account) {
  std::vector<NotificationRow> rows;
  EXPECT_EQ(world.storage->DeliverNotifications(account, 32, rows), StoreStatus::kOk);
  std::vector<std::string> keys;
  for (const NotificationRow& row : rows)
    keys.push_back(std::to_string(row.type) + " " + row.key + " " + row.args + " " + std::to_string(row.gameId));
  return keys;
}
// The numbers of the account's type 2 pending entries.
std::vector<int64_t> ResultEntries(World& world, int64_t account) {
  std::vector<PendingDataRow> rows;
  EXPECT_EQ(world.storage->ReadPendingData(account, 32, 2, rows), StoreStatus::kOk);
  std::vector<int64_t> numbers;
  for (const PendingDataRow& row : rows) numbers.push_back(row.number);
  return numbers;
}
PlayerStatistics Stats(World& world, int64_t account) {
  PlayerStatistics stats;
  EXPECT_EQ(world.storage->FindStatistics(account, stats), StoreStatus::kOk);
  return stats;
}

WEB_SERVICE_BACKEND_SUITE(GamesEndpointsTest);

TEST_P(GamesEndpointsTest, StartsPairRankedGamesOfOthersOnlyAndFriendlyGamesNeedAKnownOpponentWhoDoesNotBlock) {
  World world(kFixtures);
  struct Case {
    const char* label;
    std::string reply;
    std::string expected;
  };
  // Evaluated in order: each row is one request.
  const std::vector<Case> cases = {
      {"a first ranked game waits", Ranked(world, 1), "1^0^0"},
      {"Ann's first turn", SendTurn(world, 1, 1, 1, Turn(64)), "1^"},
      {"never with oneself", Ranked(world, 1), "2^0^0"},
      {"Bo joins the oldest waiting game with its first turn in", Ranked(world, 2), "1^0^1"},
      {"Bo's turn", SendTurn(world, 2, 1, 2, Turn(64)), "1^"},
      {"Ann's second game has no turn yet: Cy's own waits", Ranked(world, 3), "3^0^0"},
      {"Cy's first turn", SendTurn(world, 3, 3, 1, Turn(64)), "3^"},
      {"Bo, blocked by Cy, is not paired with Cy", Ranked(world, 2), "4^0^0"},
      {"Di joins Cy's game", Ranked(world, 4), "3^0^1"},
      {"a friendly game of Ann and Bo", FriendlyWith(world, 1, G2), "5^0^0"},
      {"an unknown opponent", FriendlyWith(world, 1, World::Guid(99)), "-1^0^0"},
      {"an opponent who blocks the asker", FriendlyWith(world, 2, G3), "-1^0^0"},
      {"an opponent the asker blocks", FriendlyWith(world, 3, G2), "-1^0^0"},
      {"oneself", FriendlyWith(world, 1, G1), "-1^0^0"},
      {"\"p1\" not the asker",
       world.OwnCall("startGame.php", 1, {{"p1", G4}, {"p2", G2}, {"type", "friendly"}, {"version", "20"}}), "-1^0^0"},
      {"a friendly game waiting for any opponent", AnyOpponent(world, 4), "6^0^0"},
      {"Ann may not confirm her own game", Confirm(world, 1, 5), "-1^0^0"},
      {"Ann's first turn of the friendly game", SendTurn(world, 1, 5, 1, Turn(64)), "5^"},
      {"Bo confirms", Confirm(world, 2, 5), "5^0^1"},
      {"a ranked game is not confirmed", Confirm(world, 2, 1), "-1^0^0"},
      {"an unknown game", Confirm(world, 2, 77), "-1^0^0"},
      {"without the version", world.OwnCall("startGame.php", 4, {{"type", "ranked"}, {"theme", "3"}}), "-1^0^0"},
      {"another version", world.OwnCall("startGame.php", 4, {{"type", "ranked"}, {"version", "19"}}), "-1^0^0"},
      {"an unknown type", world.OwnCall("startGame.php", 4, {{"type", "solo"}, {"version", "20"}}), "-1^0^0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.reply, c.expected) << c.label;
  EXPECT_EQ(world.storage->Counts().games, 6) << "no refused start made a game";
  GameRow game;
  ASSERT_EQ(world.storage->FindGame(5, game), StoreStatus::kOk);
  EXPECT_EQ(game.theme, 1);
  EXPECT_EQ(game.toMove, 1) << "player 1 moved first";
  EXPECT_TRUE(game.confirmed);
  ASSERT_EQ(world.storage->FindGame(6, game), StoreStatus::kOk);
  EXPECT_EQ(game.type, GameType::kFriendly);
  EXPECT_EQ(game.theme, 2);
  EXPECT_EQ(game.state, GameState::kWaiting);
  EXPECT_EQ(Notices(world, 2), (std::vector<std::string>{"1 Notify.NewTurn name,Ann 5", "1 Notify.NewFriendlyGame name,Ann 5"}));
}

// What a match's start requests meet, each scenario in a fresh world. A row marked "as it was"
// must leave every game of the store unchanged (none made, none saved).
TEST_P(GamesEndpointsTest, StartsMeetOnlyGamesWhoseFirstTurnIsInAndARepeatOfAnUnmovedPlayerTwoTakesItsGameAgain) {
  enum Kind { kRanked, kAny, kInvite, kConfirm, kTurn };
  struct Step {
    int64_t account;
    Kind kind;
    int64_t game;    // the game of a confirm or a turn; the opponent of an invitation
    int64_t number;  // a turn's number
    std::string expected;
    bool asItWas = false;
  };
  struct Scenario {
    const char* label;
    std::vector<Step> steps;
    int64_t games;  // the store's games at the end
  };
  const std::vector<Scenario> scenarios = {
      {"two ranked requests of different users before the first one's first turn: two waiting games",
       {{1, kRanked, 0, 0, "1^0^0"}, {2, kRanked, 0, 0, "2^0^0"}},
       2},
      {"after the first turn: one game with both, the joiner answered with flag 1",
       {{1, kRanked, 0, 0, "1^0^0"}, {1, kTurn, 1, 1, "1^"}, {2, kRanked, 0, 0, "1^0^1"}, {2, kTurn, 1, 2, "1^"}},
       1},
      {"a waiting player's own game without its turn is met by nobody, the one with it by the next",
       {{1, kRanked, 0, 0, "1^0^0"}, {2, kRanked, 0, 0, "2^0^0"}, {2, kTurn, 2, 1, "2^"}, {4, kRanked, 0, 0, "2^0^1"},
        {3, kRanked, 0, 0, "3^0^0"}},
       3},
      {"a repeated ranked request of a paired player 2 who has not moved: that game, nothing else changes",
       {{1, kRanked, 0, 0, "1^0^0"}, {1, kTurn, 1, 1, "1^"}, {2, kRanked, 0, 0, "1^0^1"}, {4, kRanked, 0, 0, "2^0^0"},
        {4, kTurn, 2, 1, "2^"}, {2, kRanked, 0, 0, "1^0^1", true}, {2, kRanked, 0, 0, "1^0^1", true}},
       2},
      {"once player 2 has moved, a ranked request pairs anew",
       {{1, kRanked, 0, 0, "1^0^0"}, {4, kRanked, 0, 0, "2^0^0"}, {4, kTurn, 2, 1, "2^"}, {1, kTurn, 1, 1, "1^"},
        {2, kRanked, 0, 0, "1^0^1"}, {2, kTurn, 1, 2, "1^"}, {2, kRanked, 0, 0, "2^0^1"}},
       2},
      {"player 1 repeating a ranked request is not given back its game",
       {{1, kRanked, 0, 0, "1^0^0"}, {1, kTurn, 1, 1, "1^"}, {2, kRanked, 0, 0, "1^0^1"}, {1, kRanked, 0, 0, "2^0^0"}},
       2},
      {"any opponent: friendly games only, after their first turn, and a repeat takes the paired game again",
       {{1, kAny, 0, 0, "1^0^0"}, {3, kRanked, 0, 0, "2^0^0"}, {3, kTurn, 2, 1, "2^"}, {2, kAny, 0, 0, "3^0^0"},
        {1, kTurn, 1, 1, "1^"}, {4, kAny, 0, 0, "1^0^1"}, {4, kAny, 0, 0, "1^0^1", true}, {4, kRanked, 0, 0, "2^0^1"}},
       3},
      {"\"conf_game\" before the inviter's first turn gives -1; after it, flag 1",
       {{1, kInvite, 2, 0, "1^0^0"}, {2, kConfirm, 1, 0, "-1^0^0", true}, {1, kTurn, 1, 1, "1^"},
        {1, kConfirm, 1, 0, "-1^0^0", true}, {4, kConfirm, 1, 0, "-1^0^0", true}, {2, kConfirm, 1, 0, "1^0^1"},
        {2, kConfirm, 1, 0, "1^0^1", true}, {2, kTurn, 1, 2, "1^"}},
       1},
      {"an invitation is not an any-opponent game: it is not given back to the invitee's request",
       {{1, kInvite, 2, 0, "1^0^0"}, {1, kTurn, 1, 1, "1^"}, {2, kAny, 0, 0, "2^0^0"}},
       2},
  };
  for (const Scenario& scenario : scenarios) {
    World world(kFixtures);
    // Every game of the store as it stands (its revision counts its changes).
    const auto games = [&] {
      std::vector<std::pair<int64_t, int64_t>> rows;
      for (int64_t id = 1; id <= world.storage->Counts().games; ++id) {
        GameRow game;
        EXPECT_EQ(world.storage->FindGame(id, game), StoreStatus::kOk);
        rows.emplace_back(id, game.revision);
      }
      return rows;
    };
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      const auto before = games();
      std::string reply;
      switch (step.kind) {
        case kRanked: reply = Ranked(world, step.account); break;
        case kAny: reply = AnyOpponent(world, step.account); break;
        case kInvite: reply = FriendlyWith(world, step.account, World::Guid(step.game)); break;
        case kConfirm: reply = Confirm(world, step.account, step.game); break;
        case kTurn: reply = SendTurn(world, step.account, step.game, step.number, Turn(64)); break;
      }
      EXPECT_EQ(reply, step.expected) << scenario.label << ", step " << i + 1;
      if (step.asItWas) {
        EXPECT_EQ(games(), before) << scenario.label << ", step " << i + 1;
      }
    }
    EXPECT_EQ(world.storage->Counts().games, scenario.games) << scenario.label;
  }
}

// The list's turn count and move times at each step of a match: a new game has its creator to
// move at turn 0 with no move made; each accepted turn's number is the count; a player who has
// moved never reads "0", even within the second of the move.
TEST_P(GamesEndpointsTest, TheListGivesTheTurnCountThePlayerToMoveAndMoveTimesAtEachStepOfAMatch) {
  World world(kFixtures);
  // Turns, player to move, S1 and S2 of the account's first listed game.
  const auto fields = [&](int64_t account) {
    const std::string list = Current(world, account);
    std::vector<std::string> parts;
    size_t from = 0;
    for (int i = 0; i < 11; ++i) {
      const size_t at = list.find('^', from);
      if (at == std::string::npos) break;
      parts.push_back(list.substr(from, at - from));
      from = at + 1;
    }
    return parts.size() == 11 ? parts[6] + " " + parts[7] + " " + parts[9] + " " + parts[10] : "(no entry) " + list;
  };
  struct Step {
    const char* label;
    int64_t advanceMs;  // the service's clock moves on by this first
    std::function<std::string()> request;
    std::string expected;
    std::string listed;  // turns, player to move, S1 and S2 of the game in both lists after it
  };
  const std::vector<Step> steps = {
      {"a new ranked game", 0, [&] { return Ranked(world, 1); }, "1^0^0", "0 " + G1 + " 0 0"},
      {"Ann's first turn, in the same millisecond", 0, [&] { return SendTurn(world, 1, 1, 1, Turn(64)); }, "1^",
       "1  1 0"},
      {"Bo joins", 4000, [&] { return Ranked(world, 2); }, "1^0^1", "1 " + G2 + " 4 0"},
      {"Bo's turn 2", 0, [&] { return SendTurn(world, 2, 1, 2, Turn(64)); }, "1^", "2 " + G1 + " 4 1"},
      {"Ann's turn 3, 2.5 s on", 2500, [&] { return SendTurn(world, 1, 1, 3, Turn(64)); }, "1^",
       "3 " + G2 + " 1 2"},
      {"Bo's turn 4, 0.5 s on", 500, [&] { return SendTurn(world, 2, 1, 4, Turn(64)); }, "1^", "4 " + G1 + " 1 1"},
  };
  for (const Step& step : steps) {
    world.Advance(step.advanceMs);
    EXPECT_EQ(step.request(), step.expected) << step.label;
    EXPECT_EQ(fields(1), step.listed) << step.label << ": Ann's list";
    // Bo reads the same once he plays the game.
    if (&step >= &steps[2]) {
      EXPECT_EQ(fields(2), step.listed) << step.label << ": Bo's list";
    }
  }
}

TEST_P(GamesEndpointsTest, AnAskerPlayingThirtyGamesStartsNoMoreUntilOneEnds) {
  World world(kFixtures);
  for (int i = 1; i <= kMaxGames; ++i) ASSERT_EQ(Ranked(world, 1), std::to_string(i) + "^0^0");
  EXPECT_EQ(Ranked(world, 1), "-2^0^0");
  EXPECT_EQ(FriendlyWith(world, 1, G2), "-2^0^0");
  EXPECT_EQ(AnyOpponent(world, 1), "-2^0^0");
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64)), "1^");
  EXPECT_EQ(Ranked(world, 2), "1^0^1") << "another player still joins one";
  EXPECT_EQ(End(world, 1, 30, {{"retire", "1"}}), "0");
  EXPECT_EQ(Ranked(world, 1), "31^0^0");
  // Bo at the limit still takes up the game he was paired into and has not moved in: that
  // starts nothing.
  for (int i = 2; i <= kMaxGames; ++i) ASSERT_EQ(FriendlyWith(world, 2, G4), std::to_string(30 + i) + "^0^0") << i;
  EXPECT_EQ(FriendlyWith(world, 2, G4), "-2^0^0");
  EXPECT_EQ(AnyOpponent(world, 2), "-2^0^0");
  EXPECT_EQ(Ranked(world, 2), "1^0^1");
  const std::string list = Current(world, 1);
  size_t entries = 0;
  for (size_t at = 0; (at = list.find(" UTC^", at)) != std::string::npos; at += 5) ++entries;
  EXPECT_EQ(entries, static_cast<size_t>(kMaxGames)) << "the list holds at most 30";
  EXPECT_EQ(list.substr(0, 3), "31^") << "newest first";
}

TEST_P(GamesEndpointsTest, TheGamesListsCarryEveryFieldByteForByte) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  const std::string waiting = "1^0^1^0^" + G1 + "^^0^" + G1 + "^2023-11-14 UTC^0^0^^Ann" + kZero + kZero +
                              "604800^0^0^0^0^0^0^0^0^0^^";
  EXPECT_EQ(Current(world, 1), waiting) << "waiting: no second player, Ann to move";
  EXPECT_EQ(Current(world, 2), "") << "a game lists only its own players";
  world.Advance(60000);
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64)), "1^");
  ASSERT_EQ(SendMeta(world, 1, 1, Summary('s')), "0");
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  world.Advance(60000);
  ASSERT_EQ(SendTurn(world, 2, 1, 2, Turn(64), "1"), "1^");
  world.Advance(30000);
  EXPECT_EQ(Current(world, 1), "1^0^1^0^" + G1 + "^" + G2 + "^2^" + G1 + "^2023-11-14 UTC^90^30^" + G2 + "^Ann" +
                                   kZero + "Bo" + kZero + "604770^0^0^0^0^0^0^0^0^336^" + Summary('s') + "^");
  EXPECT_EQ(Nudge(world, 2, 1), "0^3600");
  world.Advance(1000);
  const std::string afterNudge = Current(world, 2);
  EXPECT_NE(afterNudge.find("^3599^0^336^"), std::string::npos) << "Ann may be nudged again in 3599 s";
  // The result: a draw enters the final turn (marker 0); completed by the one to move, it is a
  // previous game.
  EXPECT_EQ(End(world, 1, 1), "0");
  EXPECT_EQ(Current(world, 1).substr(0, 6), "1^0^0^");
  EXPECT_EQ(End(world, 2, 1, {{"complete", "1"}}), "0") << "not Bo's turn: nothing changes";
  EXPECT_EQ(Previous(world, 1), "");
  world.Advance(5000);
  EXPECT_EQ(End(world, 1, 1, {{"complete", "1"}}), "0");
  EXPECT_EQ(Current(world, 1), "");
  const std::string ended = std::to_string(WebServiceTest::kWorldStartMs / 1000 + 156);
  EXPECT_EQ(Previous(world, 1), "1^0^2^" + ended + "^^" + G2 + "^Bo" + kZero + "0^0^0^0^336^" + Summary('s') + "^");
  EXPECT_EQ(Previous(world, 2), "1^0^2^" + ended + "^^" + G1 + "^Ann" + kZero + "0^0^0^0^336^" + Summary('s') + "^");
  EXPECT_EQ(Previous(world, 3), "") << "a finished game lists only its own players";
  for (const Params& bad : std::vector<Params>{{{"type", "current"}},
                                               {{"type", "previous"}, {"version", "20"}},
                                               {{"type", "other"}, {"version", "20"}}})
    EXPECT_EQ(world.OwnCall("getGames.php", 1, bad), "-1^");
}

TEST_P(GamesEndpointsTest, ATurnComesFromThePlayerToMoveWithTheNextNumberAndARetryChangesNothing) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  ASSERT_EQ(Ranked(world, 3), "2^0^0");
  const std::string first = Turn(40000, 'a');
  const std::string second = Turn(500, 'b');
  EXPECT_EQ(FetchTurn(world, 1, 1), "-1^\n") << "no turn yet";
  struct Case {
    const char* label;
    int64_t account;
    int64_t number;
    std::string blob;
    std::string expected;
  };
  const std::vector<Case> waiting = {
      {"Cy does not play the game", 3, 1, first, "0^"},
      {"a number beyond the next", 1, 2, first, "0^"},
      {"number 0", 1, 0, first, "0^"},
      {"Ann's first turn", 1, 1, first, "1^"},
      {"a retry of it", 1, 1, first, "1^"},
      {"the same number with other bytes", 1, 1, second, "0^"},
      {"Ann is no longer to move", 1, 2, second, "0^"},
  };
  for (const Case& c : waiting) EXPECT_EQ(SendTurn(world, c.account, 1, c.number, c.blob), c.expected) << c.label;
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  const std::vector<Case> running = {
      {"the number again from Bo", 2, 1, first, "0^"},
      {"Ann is still not to move", 1, 2, second, "0^"},
      {"Cy still does not play the game", 3, 2, second, "0^"},
      {"Bo's turn", 2, 2, second, "1^"},
      {"Bo's retry", 2, 2, second, "1^"},
      {"Bo is no longer to move", 2, 3, first, "0^"},
      {"an old number", 1, 1, first, "0^"},
  };
  for (const Case& c : running) EXPECT_EQ(SendTurn(world, c.account, 1, c.number, c.blob), c.expected) << c.label;
  GameRow game;
  ASSERT_EQ(world.storage->FindGame(1, game), StoreStatus::kOk);
  EXPECT_EQ(game.turns, 2);
  EXPECT_EQ(game.toMove, 0);
  EXPECT_EQ(FetchTurn(world, 1, 1), "1^" + second + "\n");
  EXPECT_EQ(FetchTurn(world, 3, 1), "-1^\n") << "only the game's players fetch its turns";
  EXPECT_EQ(world.OwnCall("turnData.php", 1, {{"game", "1"}, {"ack", "get"}}), "0");
  EXPECT_EQ(world.OwnCall("turnData.php", 1, {{"game", "1"}, {"ack", "send"}, {"version", "20"}}), "0");
  EXPECT_EQ(world.OwnCall("turnData.php", 1, {{"game", "1"}, {"ack", "send"}}), "-1") << "without the version";
  EXPECT_EQ(Notices(world, 2), (std::vector<std::string>{})) << "Ann's turn came before Bo joined";
  EXPECT_EQ(Notices(world, 1), (std::vector<std::string>{"1 Notify.NewTurn name,Bo 1"})) << "once, not for the retry";
}

TEST_P(GamesEndpointsTest, ATurnBodyIsAtMostOneMebibyteBeginsWithItsHeaderAndStatesItsOwnSize) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  std::string notAll = Turn(100);
  notAll[0] = 'B';
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"not beginning \"ALL \"", notAll},
      {"a size at offset 12 that is not its length", Turn(100, 'x', 101)},
      {"shorter than its header", std::string("ALL ", 4)},
      {"empty", std::string()},
  };
  for (const auto& [label, blob] : refused) EXPECT_EQ(SendTurn(world, 1, 1, 1, blob), "0^") << label;
  EXPECT_EQ(WebServiceTest::Deciphered(world.Own("turnData.php", 1, {{"game", "1"}, {"type", "send"}, {"version", "20"},
                                                                     {"winning", "0"}, {"turnno", "1"}})
                                           .body),
            "0^")
      << "a turn comes only as a raw body";
  EXPECT_EQ(WebServiceTest::Deciphered(Raw(world, 1, {{"game", "1"}, {"type", "send"}, {"winning", "0"}, {"turnno", "1"}},
                                           Turn(100))
                                           .body),
            "0^")
      << "without the version";
  const std::string largest = Turn(kMaxTurnBytes, 'L');
  EXPECT_EQ(SendTurn(world, 1, 1, 1, largest), "1^");
  EXPECT_EQ(FetchTurn(world, 1, 1), "1^" + largest + "\n");
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  const HttpReply tooLarge = Raw(world, 2,
                                 {{"game", "1"}, {"type", "send"}, {"version", "20"}, {"winning", "0"}, {"turnno", "2"}},
                                 Turn(kMaxTurnBytes + 1));
  EXPECT_EQ(tooLarge.status, 413) << "refused before it reaches the game";
  GameRow game;
  ASSERT_EQ(world.storage->FindGame(1, game), StoreStatus::kOk);
  EXPECT_EQ(game.turns, 1);
}

TEST_P(GamesEndpointsTest, TheSummaryIsExactly336BytesAndTheMetaReplyNamesPlayersAndWinner) {
  World world(kFixtures);
  ASSERT_EQ(FriendlyWith(world, 1, G2), "1^0^0");
  ASSERT_EQ(Ranked(world, 3), "2^0^0");
  EXPECT_EQ(Meta(world, 1, 1), "-2^") << "no result yet: nothing to apply";
  for (const size_t size : {size_t{0}, kSummaryBytes - 1, kSummaryBytes + 1})
    EXPECT_EQ(SendMeta(world, 1, 1, std::string(size, 'm')), "-1") << size;
  EXPECT_EQ(SendMeta(world, 3, 1, Summary('m')), "-1") << "Cy does not play it";
  const std::string summary = Summary('\0').replace(116, 4, "Reds");
  EXPECT_EQ(SendMeta(world, 2, 1, summary), "0");
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64)), "1^");
  EXPECT_EQ(End(world, 2, 1, {{"winner", G2}}), "0");
  EXPECT_EQ(Meta(world, 1, 1), "0^1^1^" + G1 + "^Ann" + kZero + "2^" + G2 + "^Bo" + kZero + "336^" + summary);
  EXPECT_EQ(Meta(world, 3, 1), "-1^");
  EXPECT_EQ(Meta(world, 3, 2), "-2^") << "waiting for player 2";
  EXPECT_EQ(End(world, 3, 2, {{"retire", "1"}}), "0");
  EXPECT_EQ(Meta(world, 3, 2), "0^0^0^" + G3 + "^Cy" + kZero + "0^^" + kZero + "0^") << "ended empty, no player 2";
  EXPECT_EQ(Meta(world, 1, 9), "-1^");
}

TEST_P(GamesEndpointsTest, EndsRecordTheResultOnceWithPendingEntriesNotificationsAndStatistics) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64)), "1^");
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  ASSERT_EQ(SendTurn(world, 2, 1, 2, Turn(64)), "1^");
  ASSERT_EQ(SendTurn(world, 1, 1, 3, Turn(64)), "1^");
  EXPECT_EQ(End(world, 3, 1, {{"winner", G3}}), "-1") << "Cy does not play it";
  EXPECT_EQ(End(world, 1, 1, {{"winner", G3}}), "-1") << "the winner is not a player";
  EXPECT_EQ(End(world, 1, 1, {{"winner", G1}}), "0");
  EXPECT_EQ(End(world, 2, 1, {{"winner", G2}}), "0") << "a repeat changes nothing";
  EXPECT_EQ(End(world, 2, 1), "0");
  EXPECT_EQ(ResultEntries(world, 1), (std::vector<int64_t>{1}));
  EXPECT_EQ(ResultEntries(world, 2), (std::vector<int64_t>{1}));
  EXPECT_EQ(Stats(world, 1).won, 1);
  EXPECT_EQ(Stats(world, 1).turns, 2);
  EXPECT_EQ(Stats(world, 2).lost, 1);
  EXPECT_EQ(Stats(world, 2).turns, 1);
  EXPECT_EQ(Meta(world, 2, 1).substr(0, 6), "0^0^3^");
  // The final turn is Bo's: he may send one more turn, and only he completes the game.
  EXPECT_EQ(SendTurn(world, 1, 1, 4, Turn(64)), "0^") << "not Ann's turn";
  EXPECT_EQ(SendTurn(world, 2, 1, 4, Turn(64, 'f')), "1^");
  EXPECT_EQ(SendTurn(world, 1, 1, 5, Turn(64)), "0^") << "no turn after the final one";
  EXPECT_EQ(End(world, 1, 1, {{"complete", "1"}}), "0");
  EXPECT_EQ(Previous(world, 1), "") << "Ann does not complete Bo's final turn";
  EXPECT_EQ(End(world, 2, 1, {{"complete", "1"}}), "0");
  EXPECT_EQ(Previous(world, 2).substr(0, 6 + 0), "1^0^4^");
  EXPECT_NE(Previous(world, 2).find("^" + G1 + "^" + G1 + "^Ann"), std::string::npos) << "Ann won";

  // A retirement: the asker loses, the opponent wins and hears of it; retiring again changes nothing.
  ASSERT_EQ(FriendlyWith(world, 3, G4), "2^0^0");
  EXPECT_EQ(End(world, 4, 2, {{"retire", "1"}}), "0");
  EXPECT_EQ(End(world, 4, 2, {{"retire", "1"}}), "0");
  EXPECT_EQ(End(world, 3, 2), "0") << "a finished game takes no result";
  EXPECT_EQ(ResultEntries(world, 3), (std::vector<int64_t>{2}));
  EXPECT_EQ(ResultEntries(world, 4), (std::vector<int64_t>{2}));
  EXPECT_EQ(Notices(world, 3), (std::vector<std::string>{"1 Notify.PlayerRetired name,Di 2"}));
  EXPECT_EQ(Meta(world, 3, 2).substr(0, 6), "0^1^0^");
  EXPECT_NE(Meta(world, 3, 2).find(kZero + "1^" + G4), std::string::npos) << "player 1, Cy, won";
  EXPECT_EQ(Stats(world, 3).friendly, 1);
  EXPECT_EQ(Stats(world, 4).friendly, 1);
  EXPECT_EQ(Stats(world, 3).won, 0);

  // A draw of a ranked game.
  ASSERT_EQ(Ranked(world, 3), "3^0^0");
  ASSERT_EQ(SendTurn(world, 3, 3, 1, Turn(64)), "3^");
  ASSERT_EQ(Ranked(world, 4), "3^0^1");
  EXPECT_EQ(End(world, 4, 3), "0");
  EXPECT_EQ(Stats(world, 3).drawn, 1);
  EXPECT_EQ(Stats(world, 4).drawn, 1);
  EXPECT_EQ(Meta(world, 4, 3).find(kZero + "0^" + G4), Meta(world, 4, 3).find(kZero)) << "no winner";
}

// Runs statements of the test's own on the case's store, as an operator would: on the SQLite
// file at path, or on the test program's PostgreSQL database.
bool RunOnStore(const std::string& path, const std::string& sql) {
  if (WebServiceTest::CaseBackend() == WebServiceTest::Backend::kSqlite) {
    sqlite3* db = nullptr;
    char* message = nullptr;
    const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    EXPECT_TRUE(ok) << sql << ": " << (message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
  }
  std::string why;
  VunksTest::PostgresCluster* cluster = VunksTest::PostgresCluster::Shared(why);
  if (!cluster) {
    ADD_FAILURE() << why;
    return false;
  }
  const std::string port = std::to_string(cluster->Port());
  const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
  const char* values[] = {"127.0.0.1", port.c_str(), "vunks", cluster->Password().c_str(), "postgres", nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  PGresult* r = PQexec(conn, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  EXPECT_TRUE(ok) << sql << ": " << PQerrorMessage(conn);
  PQclear(r);
  PQfinish(conn);
  return ok;
}

// While it lives, every write of a statistics counter fails inside the database (as a full disk
// or a dropped connection would), after the game and the pending entries of its result were
// written in the same request.
class FailingStatisticsWrites {
 public:
  explicit FailingStatisticsWrites(std::string path) : m_Path(std::move(path)) {
    m_Made = RunOnStore(m_Path, Sqlite() ? "CREATE TRIGGER fail_stats BEFORE UPDATE ON player_stats"
                                           " BEGIN SELECT RAISE(ABORT, 'injected failure'); END"
                                         : "CREATE OR REPLACE FUNCTION fail_stats() RETURNS trigger LANGUAGE plpgsql"
                                           " AS $$BEGIN RAISE EXCEPTION 'injected failure'; END$$;"
                                           " CREATE TRIGGER fail_stats BEFORE INSERT OR UPDATE ON player_stats"
                                           " FOR EACH ROW EXECUTE FUNCTION fail_stats()");
  }
  ~FailingStatisticsWrites() { End(); }
  FailingStatisticsWrites(const FailingStatisticsWrites&) = delete;
  FailingStatisticsWrites& operator=(const FailingStatisticsWrites&) = delete;
  bool Made() const { return m_Made; }
  void End() {
    if (m_Made)
      RunOnStore(m_Path, Sqlite() ? "DROP TRIGGER fail_stats"
                                  : "DROP TRIGGER fail_stats ON player_stats; DROP FUNCTION fail_stats()");
    m_Made = false;
  }

 private:
  static bool Sqlite() { return WebServiceTest::CaseBackend() == WebServiceTest::Backend::kSqlite; }
  std::string m_Path;
  bool m_Made = false;
};

std::string Counters(const PlayerStatistics& s) {
  return "won " + std::to_string(s.won) + " lost " + std::to_string(s.lost) + " drawn " + std::to_string(s.drawn) +
         " friendly " + std::to_string(s.friendly) + " turns " + std::to_string(s.turns);
}

// A result whose writes fail leaves the game as it was (still played, as the client sees it) and
// pays nothing; the client's request made again records it and pays it once, and once more
// changes nothing. Each way a result is recorded, between Ann and Bo.
TEST_P(GamesEndpointsTest, AResultWhoseWritesFailLeavesTheGameUnendedAndTheRetryPaysItOnce) {
  struct Case {
    const char* label;
    std::function<void(World&)> play;                // plays game 1 up to its end
    std::function<std::string(World&)> end;          // the request that records the result
    std::string failedReply;                          // its reply while the writes fail
    GameState recorded;                               // the game's state once recorded
    std::string annCounters, boCounters;
    const char* annNotice;                            // what Ann hears of it, or null
  };
  const Case cases[] = {
      {"a result sent",
       [](World& w) {
         ASSERT_EQ(Ranked(w, 1), "1^0^0");
         ASSERT_EQ(SendTurn(w, 1, 1, 1, Turn(64)), "1^");
         ASSERT_EQ(Ranked(w, 2), "1^0^1");
         ASSERT_EQ(SendTurn(w, 2, 1, 2, Turn(64)), "1^");
       },
       [](World& w) { return End(w, 2, 1, {{"winner", G2}}); }, "<bad>", GameState::kFinalTurn,
       "won 0 lost 1 drawn 0 friendly 0 turns 1", "won 1 lost 0 drawn 0 friendly 0 turns 1", nullptr},
      {"a retirement", [](World& w) { ASSERT_EQ(FriendlyWith(w, 1, G2), "1^0^0"); },
       [](World& w) { return End(w, 2, 1, {{"retire", "1"}}); }, "<bad>", GameState::kFinished,
       "won 0 lost 0 drawn 0 friendly 1 turns 0", "won 0 lost 0 drawn 0 friendly 1 turns 0", "Notify.PlayerRetired"},
      {"a deadline passed",
       [](World& w) {
         ASSERT_EQ(FriendlyWith(w, 1, G2), "1^0^0");
         ASSERT_EQ(SendTurn(w, 1, 1, 1, Turn(64)), "1^");
         w.Advance(kGameDeadlineMs);
       },
       [](World& w) { return w.PublicCall("checkGames.php", {{"guid", G1}}); }, "0", GameState::kFinished,
       "won 0 lost 0 drawn 0 friendly 1 turns 1", "won 0 lost 0 drawn 0 friendly 1 turns 0", "Notify.GameTimeoutWin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VunksTest::TempFolder folder("gameresult");
    const bool sqlite = WebServiceTest::CaseBackend() == WebServiceTest::Backend::kSqlite;
    World world(kFixtures, sqlite ? folder.Path() + "/store.db" : ":memory:");
    c.play(world);
    if (HasFatalFailure()) return;
    GameRow before;
    ASSERT_EQ(world.storage->FindGame(1, before), StoreStatus::kOk);
    FailingStatisticsWrites failing(folder.Path() + "/store.db");
    ASSERT_TRUE(failing.Made());
    EXPECT_EQ(c.end(world), c.failedReply);
    GameRow game;
    ASSERT_EQ(world.storage->FindGame(1, game), StoreStatus::kOk);
    EXPECT_EQ(game.state, before.state) << "the game does not read as ended";
    EXPECT_EQ(game.revision, before.revision);
    EXPECT_EQ(Meta(world, 1, 1), "-2^") << "still played, as the client sees it";
    EXPECT_EQ(ResultEntries(world, 1), std::vector<int64_t>{});
    EXPECT_EQ(ResultEntries(world, 2), std::vector<int64_t>{});
    EXPECT_EQ(Counters(Stats(world, 1)), Counters(PlayerStatistics()));
    EXPECT_EQ(Counters(Stats(world, 2)), Counters(PlayerStatistics()));

    failing.End();
    for (int retry = 0; retry < 2; ++retry) {
      SCOPED_TRACE(retry == 0 ? "the client's retry" : "one more");
      EXPECT_EQ(c.end(world), "0");
      ASSERT_EQ(world.storage->FindGame(1, game), StoreStatus::kOk);
      EXPECT_EQ(game.state, c.recorded);
      EXPECT_EQ(ResultEntries(world, 1), std::vector<int64_t>{1});
      EXPECT_EQ(ResultEntries(world, 2), std::vector<int64_t>{1});
      EXPECT_EQ(Counters(Stats(world, 1)), c.annCounters);
      EXPECT_EQ(Counters(Stats(world, 2)), c.boCounters);
    }
    const std::vector<std::string> notices = Notices(world, 1);
    if (c.annNotice) {
      EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                              [&](const std::string& n) { return n.find(c.annNotice) != std::string::npos; }),
                1);
    }
  }
}

// A reply lost after the result was written (the service answered 500): the client's retry finds
// the result recorded and pays nothing more.
TEST_P(GamesEndpointsTest, AResultWhoseReplyIsLostIsPaidOnceThroughTheClientsRetry) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64)), "1^");
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  world.core->AddFault("endGame.php", FaultKind::kStatus500, 1);
  EXPECT_EQ(world.Own("endGame.php", 1, {{"game", "1"}, {"winner", G1}}).status, 500);
  EXPECT_EQ(End(world, 1, 1, {{"winner", G1}}), "0");
  EXPECT_EQ(ResultEntries(world, 1), std::vector<int64_t>{1});
  EXPECT_EQ(ResultEntries(world, 2), std::vector<int64_t>{1});
  EXPECT_EQ(Counters(Stats(world, 1)), "won 1 lost 0 drawn 0 friendly 0 turns 1");
  EXPECT_EQ(Counters(Stats(world, 2)), "won 0 lost 1 drawn 0 friendly 0 turns 0");
}

TEST_P(GamesEndpointsTest, ANudgeReachesTheOpponentToMoveAtMostOnceAnHourOfTheServicesClock) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  EXPECT_EQ(Nudge(world, 1, 1), "-1^0") << "no opponent yet";
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64)), "1^");
  EXPECT_EQ(Nudge(world, 1, 1), "-1^0") << "still no opponent";
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  EXPECT_EQ(Nudge(world, 2, 1), "-1^0") << "Bo is to move himself";
  EXPECT_EQ(Nudge(world, 3, 1), "-1^0") << "Cy does not play it";
  EXPECT_EQ(Nudge(world, 1, 9), "-1^0");
  EXPECT_EQ(Nudge(world, 1, 1), "0^3600");
  EXPECT_EQ(Nudge(world, 1, 1), "-2^3600");
  world.Advance(1800 * 1000);
  EXPECT_EQ(Nudge(world, 1, 1), "-2^1800");
  world.Advance(1800 * 1000 - 1);
  EXPECT_EQ(Nudge(world, 1, 1), "-2^1");
  world.Advance(1);
  EXPECT_EQ(Nudge(world, 1, 1), "0^3600");
  EXPECT_EQ(Notices(world, 2), (std::vector<std::string>{"1 Notify.NudgePlayer name,Ann 1", "1 Notify.NudgePlayer name,Ann 1"}));
}

TEST_P(GamesEndpointsTest, AGameWhosePlayerToMoveLetsSevenDaysPassEndsForTheWaitingPlayer) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64)), "1^");
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  ASSERT_EQ(Ranked(world, 3), "2^0^0");
  world.Advance(kGameDeadlineMs - 1);
  EXPECT_NE(Current(world, 2), "") << "not yet";
  world.Advance(1);
  EXPECT_EQ(Current(world, 1), "");
  EXPECT_EQ(Previous(world, 1).substr(0, 2), "1^");
  EXPECT_NE(Previous(world, 1).find("^" + G1 + "^" + G2 + "^Bo"), std::string::npos) << "Ann, who waited, won";
  EXPECT_EQ(Notices(world, 1), (std::vector<std::string>{"1 Notify.GameTimeoutWin  1"}));
  EXPECT_EQ(Notices(world, 2), (std::vector<std::string>{"1 Notify.GameTimeoutLose  1"}));
  EXPECT_EQ(ResultEntries(world, 2), (std::vector<int64_t>{1}));
  EXPECT_EQ(Stats(world, 2).lost, 1);
  // Cy's game found no second player: it ends empty on Cy's next request.
  EXPECT_EQ(Current(world, 3), "");
  EXPECT_EQ(Notices(world, 3), (std::vector<std::string>{"1 Notify.GameTimeoutEmpty  2"}));
  EXPECT_EQ(ResultEntries(world, 3), (std::vector<int64_t>{2}));
  EXPECT_EQ(Stats(world, 3).drawn, 0) << "an empty game was played by nobody";

  // checkGames.php ends a game whose players send nothing, once.
  ASSERT_EQ(FriendlyWith(world, 4, G3), "3^0^0");
  world.Advance(kGameDeadlineMs);
  EXPECT_EQ(world.PublicCall("checkGames.php", {{"guid", G1}}), "0");
  EXPECT_EQ(world.PublicCall("checkGames.php", {{"guid", G1}}), "0");
  GameRow game;
  ASSERT_EQ(world.storage->FindGame(3, game), StoreStatus::kOk);
  EXPECT_EQ(game.state, GameState::kFinished);
  EXPECT_EQ(game.winner, 1) << "Cy waited for Di";
  EXPECT_EQ(ResultEntries(world, 3), (std::vector<int64_t>{2, 3}));
  EXPECT_EQ(Stats(world, 3).friendly, 1);
}

TEST_P(GamesEndpointsTest, StartsAndTurnsSentAtOnceNeverSeatAPlayerTwiceNorCountATurnTwice) {
  std::string accounts;
  for (int i = 1; i <= 8; ++i)
    accounts += std::string(i > 1 ? ", " : "") + "{\"guid\": " + std::to_string(i) + ", \"name\": \"P" + std::to_string(i) + "\"}";
  World world("{\"accounts\": [" + accounts + "]}");
  constexpr int kStarts = 4;
  std::vector<std::vector<std::string>> replies(8);
  {
    std::vector<std::thread> threads;
    for (int64_t account = 1; account <= 8; ++account)
      threads.emplace_back([&, account] {
        // Each start is followed by the asker's turn in its game (turn 1 of a new game, turn 2 of
        // a joined one), as the game does: only then is a new game met, and only then does a
        // player 2 start anew.
        for (int i = 0; i < kStarts; ++i) {
          const std::string reply = Ranked(world, account);
          replies[static_cast<size_t>(account - 1)].push_back(reply);
          const size_t hat = reply.find('^');
          if (hat == std::string::npos || reply.size() < 4) continue;
          const std::string id = reply.substr(0, hat);
          const std::string sent =
              SendTurn(world, account, std::stoll(id), reply.back() == '1' ? 2 : 1, Turn(64, static_cast<char>('a' + i)));
          if (sent != id + "^") replies[static_cast<size_t>(account - 1)].push_back("turn refused: " + sent);
        }
      });
    for (std::thread& t : threads) t.join();
  }
  std::map<std::string, int> joins;
  int joined = 0;
  for (const auto& list : replies)
    for (const std::string& reply : list) {
      ASSERT_TRUE(reply.size() > 4 && (reply.compare(reply.size() - 4, 4, "^0^0") == 0 ||
                                       reply.compare(reply.size() - 4, 4, "^0^1") == 0))
          << reply;
      if (reply.back() == '1') ++joins[reply], ++joined;
    }
  for (const auto& [reply, count] : joins) EXPECT_EQ(count, 1) << "game " << reply << " joined twice";
  int seats = 0;
  int full = 0;
  for (int64_t id = 1; id <= world.storage->Counts().games; ++id) {
    GameRow game;
    ASSERT_EQ(world.storage->FindGame(id, game), StoreStatus::kOk);
    seats += (game.players[0] != 0) + (game.players[1] != 0);
    if (game.players[1] != 0) {
      ++full;
      EXPECT_NE(game.players[0], game.players[1]);
      EXPECT_EQ(game.state, GameState::kRunning);
      EXPECT_EQ(game.turns, 2) << "joined only after its first turn";
    } else {
      EXPECT_EQ(game.turns, 1);
    }
  }
  EXPECT_EQ(seats, 8 * kStarts) << "every start took exactly one seat";
  EXPECT_EQ(full, joined);

  // One turn sent twice at once (a client's retry racing its first try): counted once.
  ASSERT_EQ(FriendlyWith(world, 1, World::Guid(2)).back(), '0');
  const int64_t game = world.storage->Counts().games;
  const std::string blob = Turn(30000, 't');
  std::string first, second;
  std::thread a([&] { first = SendTurn(world, 1, game, 1, blob); });
  std::thread b([&] { second = SendTurn(world, 1, game, 1, blob); });
  a.join();
  b.join();
  EXPECT_EQ(first, std::to_string(game) + "^");
  EXPECT_EQ(second, std::to_string(game) + "^");
  GameRow row;
  ASSERT_EQ(world.storage->FindGame(game, row), StoreStatus::kOk);
  EXPECT_EQ(row.turns, 1);
  size_t newTurns = 0;
  for (const std::string& notice : Notices(world, 2))
    newTurns += notice.find("Notify.NewTurn") != std::string::npos &&
                notice.substr(notice.rfind(' ') + 1) == std::to_string(game);
  EXPECT_EQ(newTurns, 1u);
}

TEST_P(GamesEndpointsTest, EveryGamesRequestWithoutALiveTokenGets403AndNoLogLineHoldsATokenOrATurn) {
  World world(kFixtures);
  ASSERT_EQ(Ranked(world, 1), "1^0^0");
  ASSERT_EQ(SendTurn(world, 1, 1, 1, Turn(64, 'Q')), "1^");
  ASSERT_EQ(Ranked(world, 2), "1^0^1");
  const std::vector<std::tuple<const char*, Params, bool>> requests = {
      {"startGame.php", {{"type", "ranked"}, {"version", "20"}}, false},
      {"getGames.php", {{"type", "current"}, {"version", "20"}}, false},
      {"turnData.php", {{"game", "1"}, {"type", "get"}}, false},
      {"turnData.php", {{"game", "1"}, {"type", "get_meta"}}, false},
      {"endGame.php", {{"game", "1"}, {"retire", "1"}}, false},
      {"nudge.php", {{"game", "1"}}, true},
  };
  for (const auto& refusal : WebServiceTest::Refusals(2, 1))
    for (const auto& [endpoint, params, get] : requests) {
      const HttpReply reply = WebServiceTest::SendRefused(world, endpoint, refusal, params, get);
      EXPECT_EQ(reply.status, 403) << endpoint << " with " << refusal.label;
      EXPECT_EQ(reply.body, "") << endpoint;
    }
  GameRow game;
  ASSERT_EQ(world.storage->FindGame(1, game), StoreStatus::kOk);
  EXPECT_EQ(game.state, GameState::kRunning) << "no refused request ended it";
  EXPECT_EQ(world.storage->Counts().games, 1);
  for (const std::string& line : world.Log()) {
    EXPECT_EQ(line.find(World::TokenOf(1)), std::string::npos) << line;
    EXPECT_EQ(line.find("QQQQ"), std::string::npos) << line;
  }
}

// Two web-service processes on one PostgreSQL database, each client's requests alternating
// between them: starts and turns sent at once pair no game twice and seat every start once, a
// turn sent through both at once is stored once, and a result sent through both at once is paid
// once.
class GamesAcrossServicesTest : public WebServiceTest::BackendTest {};
INSTANTIATE_TEST_SUITE_P(Backends, GamesAcrossServicesTest, ::testing::Values(WebServiceTest::Backend::kPostgres),
                         WebServiceTest::BackendName);

TEST_P(GamesAcrossServicesTest, TwoServicesOnOneDatabasePairEachGameOnceAndStoreEachTurnAndResultOnce) {
  constexpr int kPlayers = 12;
  std::string accounts;
  for (int i = 1; i <= kPlayers; ++i)
    accounts += std::string(i > 1 ? ", " : "") + "{\"guid\": " + std::to_string(i) + ", \"name\": \"P" + std::to_string(i) + "\"}";
  World first("{\"accounts\": [" + accounts + "]}");
  World second(World::SameDatabase{}, first);
  World* const services[2] = {&first, &second};
  constexpr int kStarts = 4;
  std::vector<std::vector<std::string>> replies(kPlayers);
  {
    std::vector<std::thread> threads;
    for (int64_t account = 1; account <= kPlayers; ++account)
      threads.emplace_back([&, account] {
        int request = static_cast<int>(account);
        const auto next = [&]() -> World& { return *services[request++ % 2]; };
        for (int i = 0; i < kStarts; ++i) {
          const std::string reply = Ranked(next(), account);
          replies[static_cast<size_t>(account - 1)].push_back(reply);
          const size_t hat = reply.find('^');
          if (hat == std::string::npos || reply.size() < 4) continue;
          const std::string id = reply.substr(0, hat);
          const std::string sent = SendTurn(next(), account, std::stoll(id), reply.back() == '1' ? 2 : 1,
                                            Turn(64, static_cast<char>('a' + i)));
          if (sent != id + "^") replies[static_cast<size_t>(account - 1)].push_back("turn refused: " + sent);
        }
      });
    for (std::thread& t : threads) t.join();
  }
  std::map<std::string, int> joins;
  int joined = 0;
  for (const auto& list : replies)
    for (const std::string& reply : list) {
      ASSERT_TRUE(reply.size() > 4 && (reply.compare(reply.size() - 4, 4, "^0^0") == 0 ||
                                       reply.compare(reply.size() - 4, 4, "^0^1") == 0))
          << reply;
      if (reply.back() == '1') ++joins[reply], ++joined;
    }
  for (const auto& [reply, count] : joins) EXPECT_EQ(count, 1) << "game " << reply << " joined twice";
  int seats = 0, full = 0;
  const int64_t games = second.storage->Counts().games;
  for (int64_t id = 1; id <= games; ++id) {
    GameRow game;
    ASSERT_EQ(second.storage->FindGame(id, game), StoreStatus::kOk);
    seats += (game.players[0] != 0) + (game.players[1] != 0);
    if (game.players[1] != 0) {
      ++full;
      EXPECT_NE(game.players[0], game.players[1]);
      EXPECT_EQ(game.turns, 2) << "joined only after its first turn";
    } else {
      EXPECT_EQ(game.turns, 1);
    }
  }
  EXPECT_EQ(seats, kPlayers * kStarts) << "every start took exactly one seat";
  EXPECT_EQ(full, joined);

  // One turn sent through both at once (a client's retry reaching the other process): stored
  // once, and each process answers it as accepted.
  ASSERT_EQ(FriendlyWith(first, 1, World::Guid(2)).back(), '0');
  const int64_t game = first.storage->Counts().games;
  const std::string blob = Turn(30000, 't');
  std::string a, b;
  std::thread ta([&] { a = SendTurn(first, 1, game, 1, blob); });
  std::thread tb([&] { b = SendTurn(second, 1, game, 1, blob); });
  ta.join();
  tb.join();
  EXPECT_EQ(a, std::to_string(game) + "^");
  EXPECT_EQ(b, std::to_string(game) + "^");
  GameRow row;
  ASSERT_EQ(first.storage->FindGame(game, row), StoreStatus::kOk);
  EXPECT_EQ(row.turns, 1);

  // A result sent through both at once: one pending entry each, the counters moved once.
  ASSERT_EQ(Confirm(second, 2, game), std::to_string(game) + "^0^1");
  ASSERT_EQ(SendTurn(second, 2, game, 2, Turn(64)), std::to_string(game) + "^");
  const PlayerStatistics before1 = Stats(first, 1), before2 = Stats(first, 2);
  std::string e1, e2;
  std::thread t1([&] { e1 = End(first, 1, game, {{"winner", World::Guid(1)}}); });
  std::thread t2([&] { e2 = End(second, 1, game, {{"winner", World::Guid(1)}}); });
  t1.join();
  t2.join();
  EXPECT_EQ(e1, "0");
  EXPECT_EQ(e2, "0");
  std::vector<int64_t> entries1 = ResultEntries(second, 1), entries2 = ResultEntries(second, 2);
  EXPECT_EQ(std::count(entries1.begin(), entries1.end(), game), 1);
  EXPECT_EQ(std::count(entries2.begin(), entries2.end(), game), 1);
  EXPECT_EQ(Stats(second, 1).friendly, before1.friendly + 1);
  EXPECT_EQ(Stats(second, 2).friendly, before2.friendly + 1);
}

}  // namespace
