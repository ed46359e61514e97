// The web service's asynchronous games under the load of game clients at once. First four:
// vunks-webservice on 127.0.0.1 on a free port with a fresh database file, four worker threads
// and 32 fixture accounts (certificates made at test time), and four GamesLoadClient processes
// of eight accounts each, which play 16 friendly games of 10 turns (turn blobs of 2,000 to
// 60,000 bytes) all at once, every game between accounts of two different clients, through
// the game's own requests as ServerMan's operations over the real libcurl connection.
//
// Every fetched turn equals the one sent for its turn number; each account's lists show only
// its own game, whose count of turns advances by one a turn and whose player to move is the
// one the count gives (player 1 after an even count); each account's finished games and
// statistics in the service are the game it played, with its result; no client's ring drops an
// operation; no request is refused or ends with a 5xx or on a locked database, and the server
// never runs more requests at once than its workers. The test ends by itself after the last game; a guard
// fails it after 300 s. Then the same over two services sharing one PostgreSQL database (a cluster
// of the test program's own), every client's requests alternating between them, and last 200
// accounts of eight clients playing 100 games so (a guard of ten minutes): the database's totals
// afterwards must be what the clients did, each game's result paid once; and those 100 games once
// more with the second service killed midway (SIGKILL) and started again on its port, the
// clients' failed requests retried as the game retries them (10 s later): nothing lost, nothing
// counted twice.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LoadClients.h"
#include "LoadService.h"
#include "Support/LoopbackWebService.h"
#include "Support/PostgresCluster.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"
#include "WebService/WebStorage.h"

namespace {

constexpr int kTurns = 10;
constexpr int kWorkers = 4;
constexpr int kGuardMs = 300000;
constexpr const char* kRequestKey = "4b5a69788796a5b4c3d2e1f00f1e2d3c5f1e2d3c4b5a69788796a5b4c3d2e1f0";

// Accounts g1 to gN with the passwords the clients sign in with.
std::string Fixtures(int total) {
  std::string accounts;
  for (int n = 1; n <= total; ++n) {
    const std::string name = "g" + std::to_string(n);
    accounts += std::string(n > 1 ? "," : "") + R"({"guid": )" + std::to_string(n) + R"(, "name": ")" + name +
                R"(", "email": ")" + name + R"(@example.invalid", "password": "pw-)" + name + R"(-load"})";
  }
  return R"({"accounts": [)" + accounts + "]}";
}

std::string Guid(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", static_cast<unsigned>(n));
  return text;
}

// The lines of out that match line, as their captured fields.
std::vector<std::vector<std::string>> Lines(const std::string& out, const std::regex& line) {
  std::vector<std::vector<std::string>> found;
  for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m) {
    std::vector<std::string> fields;
    for (size_t i = 1; i < m->size(); ++i) fields.push_back((*m)[i].str());
    found.push_back(fields);
  }
  return found;
}

struct Game {
  std::string player1, player2, winner;
  bool ended = false;
};

// How a run plays: clients of accounts each (half the accounts start a game against one of the
// other half, of another client), on one service on a SQLite file or on two services sharing one
// PostgreSQL database of the test program's own cluster, every client's requests alternating
// between the two.
struct GamesRun {
  int clients = 4;
  int accounts = 8;
  bool postgres = false;
  int guardMs = kGuardMs;
  // The second service is killed once the first has answered this many requests, and started
  // again on its port (0: never).
  int killAfter = 0;
};

void PlayGames(const GamesRun& run) {
  const int kClients = run.clients, kAccounts = run.accounts, kTotal = kClients * kAccounts, kGames = kTotal / 2;
  const bool postgres = run.postgres;
  std::vector<std::string> kTags;
  for (int i = 0; i < kClients; ++i) kTags.push_back("Games" + std::string(1, static_cast<char>('A' + i)));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(run.guardMs);
  VunksTest::LoopbackWebService service("gamesload");
  const VunksTest::TempFolder& folder = service.Folder();
  VunksTest::LoopbackWebService::Options options;
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.control = true;
  options.fixtures = Fixtures(kTotal);
  options.passwordIterations = 1000;
  options.moreArgs = {"--db", folder.File("games.db"), "--workers", std::to_string(kWorkers)};
  VunksTest::PostgresCluster* cluster = nullptr;
  if (postgres) {
    std::string why;
    cluster = VunksTest::PostgresCluster::Shared(why);
    ASSERT_TRUE(cluster) << why;
    auto store = WebService::OpenPostgresStorage(cluster->Uri(), cluster->Password(), why);
    ASSERT_TRUE(store && WebService::EmptyPostgresStorage(*store, why)) << why;
    options.moreArgs = {"--db", cluster->Uri(), "--db-password-file", cluster->PasswordFile(), "--workers",
                        std::to_string(kWorkers)};
  }
  ASSERT_TRUE(service.Start(options));
  VunksTest::ServerProcess& server = service.Server();
  service.WriteClientConfig(folder.File("client.json"));
  // The second process on the same database: the fixtures are there already.
  VunksTest::LoopbackWebService other("gamesload2");
  std::vector<VunksTest::ServerProcess*> servers = {&server};
  if (postgres) {
    VunksTest::LoopbackWebService::Options second = options;
    second.fixtures.clear();
    ASSERT_TRUE(other.Start(second));
    // Its clients trust its own authority, in its own folder.
    other.WriteClientConfig(folder.File("client2.json"));
    servers.push_back(&other.Server());
  }

  LoadTest::Clients clients;
  for (int i = 0; i < kClients; ++i) {
    const std::string home = folder.File(kTags[i]);
    std::vector<std::string> args = {"--config", folder.File("client.json"), "--first",
                                     std::to_string(1 + i * kAccounts), "--accounts", std::to_string(kAccounts),
                                     "--total", std::to_string(kTotal), "--tag", kTags[static_cast<size_t>(i)]};
    if (postgres) args.insert(args.begin() + 2, {"--config2", folder.File("client2.json")});
    clients.push_back(std::make_unique<ShellTest::ProgramRun>(
        VUNKS_GAMES_LOAD_CLIENT, args,
        std::map<std::string, std::string>{
            {"HOME", home}, {"XDG_DATA_HOME", home + "/data"}, {"XDG_STATE_HOME", home + "/state"}}));
    EXPECT_TRUE(clients.back()->IsStarted());
  }
  if (postgres && run.killAfter > 0) {
    // Midway, the second service dies at once and comes back on its port: the requests it had
    // and those sent meanwhile fail and are retried by the clients as the game retries them.
    httplib::Client control("127.0.0.1", server.ControlPort());
    control.set_read_timeout(60);
    int answered = 0;
    while (answered < run.killAfter && std::chrono::steady_clock::now() < deadline) {
      const auto reply = control.Get("/stats");
      if (reply && reply->status == 200)
        answered = nlohmann::json::parse(reply->body, nullptr, false).value("requests", 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GE(answered, run.killAfter) << "the run never reached its midpoint";
    const int port = other.Port();
    EXPECT_EQ(other.Server().Kill(), -1);
    VunksTest::LoopbackWebService::Options again = options;
    again.fixtures.clear();
    again.port = port;
    ASSERT_TRUE(other.Start(again));
    servers.back() = &other.Server();
  }
  LoadTest::WaitUntilDone(clients, deadline);
  std::vector<std::string> outs;
  std::string all;
  for (size_t i = 0; i < clients.size(); ++i) {
    const int code = clients[i]->FinishWithin(LoadTest::MsLeft(deadline));
    const std::string& out = clients[i]->GetOutput();
    EXPECT_EQ(code, 0) << kTags[static_cast<size_t>(i)] << " (killed after the guard when -1):\n" << out;
    EXPECT_NE(out.find("done: " + std::to_string(kAccounts) + " of " + std::to_string(kAccounts) + " accounts\n"),
              std::string::npos)
        << out;
    // No operation was dropped from a full ring.
    const auto ring = Lines(out, std::regex("ring ([0-9]+) ([0-9]+)\n"));
    ASSERT_EQ(ring.size(), 1u) << out;
    EXPECT_EQ(ring[0][0], "0") << kTags[static_cast<size_t>(i)];
    EXPECT_LE(std::stoi(ring[0][1]), 8);
    outs.push_back(out);
    all += out;
  }

  // The games: one for each of the first half of the accounts, against an account of another
  // client, each confirmed by its second player (once player 1's first turn is in).
  const std::string guid = "([0-9a-f-]{36})", guidOrNone = "([0-9a-f-]{36}|-)";
  std::map<std::string, Game> games;
  for (const auto& f : Lines(all, std::regex("game ([0-9]+) " + guid + " " + guid + "\n"))) {
    EXPECT_EQ(games.count(f[0]), 0u) << "one game a number: " << f[0];
    games[f[0]] = Game{f[1], f[2], "", false};
  }
  ASSERT_EQ(games.size(), static_cast<size_t>(kGames));
  std::set<std::string> players;
  for (const auto& [id, game] : games) {
    EXPECT_TRUE(players.insert(game.player1).second && players.insert(game.player2).second) << id;
    EXPECT_NE((std::stoi(game.player1.substr(24), nullptr, 16) - 1) / kAccounts,
              (std::stoi(game.player2.substr(24), nullptr, 16) - 1) / kAccounts)
        << "the two players of game " << id << " are in different clients";
  }
  for (const auto& f : Lines(all, std::regex("confirmed ([0-9-]+) " + guid + " ([0-9-]+)\n"))) {
    ASSERT_EQ(games.count(f[0]), 1u) << f[0];
    EXPECT_EQ(f[1], games[f[0]].player2);
    EXPECT_EQ(f[2], "1");
  }
  for (const auto& f : Lines(all, std::regex("ended ([0-9]+) " + guidOrNone + "\n"))) {
    ASSERT_EQ(games.count(f[0]), 1u) << f[0];
    games[f[0]].ended = true;
    games[f[0]].winner = f[1] == "-" ? "" : f[1];
  }

  // Every turn was sent once by the player whose turn it was, and fetched once by the other,
  // byte for byte.
  std::map<std::string, std::string> sent, got;  // "game turn" -> "size hash"
  for (const auto& f : Lines(all, std::regex("sent " + guid + " ([0-9]+) ([0-9]+) ([0-9]+) ([0-9a-f]{16})\n"))) {
    ASSERT_EQ(games.count(f[1]), 1u) << f[1];
    const Game& game = games[f[1]];
    const int turn = std::stoi(f[2]);
    EXPECT_EQ(f[0], turn % 2 == 1 ? game.player1 : game.player2) << "turn " << turn << " of game " << f[1];
    EXPECT_GE(std::stoi(f[3]), 2000);
    EXPECT_LE(std::stoi(f[3]), 60000);
    EXPECT_TRUE(sent.emplace(f[1] + " " + f[2], f[3] + " " + f[4]).second) << "sent once: " << f[1] << " " << f[2];
  }
  for (const auto& f : Lines(all, std::regex("got " + guid + " ([0-9]+) ([0-9]+) ([0-9]+) ([0-9a-f]{16})\n"))) {
    ASSERT_EQ(games.count(f[1]), 1u) << f[1];
    const int turn = std::stoi(f[2]);
    EXPECT_EQ(f[0], turn % 2 == 1 ? games[f[1]].player2 : games[f[1]].player1) << "turn " << turn;
    EXPECT_TRUE(got.emplace(f[1] + " " + f[2], f[3] + " " + f[4]).second) << "fetched once: " << f[1] << " " << f[2];
  }
  EXPECT_EQ(sent.size(), static_cast<size_t>(kGames * kTurns));
  EXPECT_EQ(got, sent) << "each turn fetched as it was sent";

  // Each account's lists, in the order its client read them and sent its turns: its own game
  // only, friendly, the count never going back nor passing the turn after the last one the
  // account knows of (seen or sent by it), and the player to move the one the count gives.
  std::map<std::string, std::map<std::string, int>> lastSeen;  // account -> game -> turns
  std::map<std::string, int> lastSent;                         // account -> its last turn
  size_t seenLines = 0;
  const std::regex seenLine("seen " + guid + " ([0-9-]+) ([0-9-]+) ([0-9-]+) " + guidOrNone + " " + guidOrNone + " " +
                            guidOrNone + "\n"),
      sentLine("sent " + guid + " [0-9]+ ([0-9]+) ");
  for (const std::string& out : outs)
    for (const auto& l : Lines(out, std::regex("((seen|sent) [^\n]*\n)"))) {
      std::smatch f;
      if (std::regex_search(l[0], f, sentLine)) {
        lastSent[f[1]] = std::stoi(f[2]);
        continue;
      }
      ASSERT_TRUE(std::regex_match(l[0], f, seenLine)) << l[0];
      ++seenLines;
      SCOPED_TRACE(f[1].str() + " sees game " + f[2].str() + " at " + f[4].str() + " turns");
      ASSERT_EQ(games.count(f[2]), 1u);
      const Game& game = games[f[2]];
      EXPECT_TRUE(f[1] == game.player1 || f[1] == game.player2) << "a game lists only its own players";
      EXPECT_EQ(f[6], game.player1);
      EXPECT_EQ(f[7], game.player2);
      EXPECT_EQ(f[3], "1") << "friendly";
      const int turns = std::stoi(f[4]);
      EXPECT_GE(turns, 0);
      EXPECT_LE(turns, kTurns);
      EXPECT_EQ(f[5], turns % 2 == 0 ? game.player1 : game.player2) << "the player to move";
      auto& mine = lastSeen[f[1]];
      const auto before = mine.find(f[2]);
      if (before == mine.end()) {
        EXPECT_EQ(mine.size(), 0u) << "one game an account";
        EXPECT_LE(turns, lastSent[f[1]] + 1);
      } else {
        EXPECT_GE(turns, before->second);
        EXPECT_LE(turns, std::max(before->second, lastSent[f[1]]) + 1);
      }
      mine[f[2]] = turns;
    }
  EXPECT_GE(seenLines, static_cast<size_t>(kGames * kTurns));
  for (const auto& [id, game] : games) {
    EXPECT_TRUE(game.ended) << id;
    // Player 2 sent the last turn. The list it reads after it shows the game at that turn,
    // unless player 1 has fetched it and completed the game in between: then the game has left
    // the list, and the last count player 2 saw is the one before its turn.
    EXPECT_EQ(lastSent[game.player2], kTurns) << "player 2 of game " << id << " sent the last turn";
    EXPECT_GE(lastSeen[game.player2][id], kTurns - 1) << "player 2 of game " << id << " saw the turn before it";
  }

  // The service's finished games and statistics of each account: the one game it played.
  std::map<std::string, int> finished;
  for (const auto& f : Lines(all, std::regex("previous " + guid + " ([0-9-]+) ([0-9-]+) ([0-9-]+) " + guidOrNone +
                                             " " + guidOrNone + "\n"))) {
    SCOPED_TRACE(f[0] + " lists game " + f[1] + " as finished");
    ++finished[f[0]];
    ASSERT_EQ(games.count(f[1]), 1u);
    const Game& game = games[f[1]];
    EXPECT_EQ(f[2], "1");
    EXPECT_EQ(f[3], std::to_string(kTurns));
    EXPECT_EQ(f[4], game.winner.empty() ? "-" : game.winner);
    EXPECT_EQ(f[5], f[0] == game.player1 ? game.player2 : game.player1) << "the opponent";
  }
  std::map<std::string, int> statistics;
  const std::regex statsLine("stats " + guid + " ([0-9-]+) ([0-9-]+) ([0-9-]+) ([0-9-]+) ([0-9-]+)\n");
  for (const auto& f : Lines(all, statsLine)) {
    SCOPED_TRACE(f[0]);
    EXPECT_EQ(f[1] + " " + f[2] + " " + f[3], "0 0 0") << "no ranked game";
    EXPECT_EQ(f[4], "1") << "one friendly game";
    EXPECT_EQ(f[5], std::to_string(kTurns / 2)) << "its turns";
    ++statistics[f[0]];
  }
  for (int n = 1; n <= kTotal; ++n) {
    EXPECT_EQ(finished[Guid(n)], 1) << "account " << n;
    EXPECT_EQ(statistics[Guid(n)], 1) << "account " << n;
  }

  if (cluster) {
    // The database's totals afterwards are what the clients did: the games, each finished at its
    // last turn, and one result entry for each of its players, whichever process recorded it.
    std::string error;
    auto store = WebService::OpenPostgresStorage(cluster->Uri(), cluster->Password(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->Counts().games, kGames);
    EXPECT_EQ(store->Counts().accounts, kTotal);
    for (const auto& [id, game] : games) {
      WebService::GameRow row;
      ASSERT_EQ(store->FindGame(std::stoll(id), row), WebService::StoreStatus::kOk) << id;
      EXPECT_EQ(row.state, WebService::GameState::kFinished) << id;
      EXPECT_EQ(row.turns, kTurns) << id;
      for (const int64_t account : row.players) {
        std::vector<WebService::PendingDataRow> entries;
        ASSERT_EQ(store->ReadPendingData(account, 64, 2, entries), WebService::StoreStatus::kOk);
        ASSERT_EQ(entries.size(), 1u) << "account " << account << ": one result, paid once";
        EXPECT_EQ(entries[0].number, std::stoll(id));
      }
    }
  }

  int requests = 0;
  for (VunksTest::ServerProcess* s : servers) {
    int answered = 0;
    ASSERT_NO_FATAL_FAILURE(LoadTest::CheckWorkers(*s, kWorkers, &answered));
    if (postgres && run.killAfter == 0) {
      EXPECT_GE(answered, kGames * kTurns) << "each process served its clients";
    }
    requests += answered;
  }
  if (run.killAfter == 0) {
    EXPECT_GE(requests, kGames * kTurns * 4);
  }

  for (VunksTest::ServerProcess* s : servers) {
    const std::string log = LoadTest::StopWithCleanLog(*s);
    EXPECT_NE(log.find("turnData.php"), std::string::npos) << log;
    EXPECT_NE(log.find("getGames.php"), std::string::npos) << log;
    EXPECT_EQ(log.find("status=4"), std::string::npos) << "no request refused:\n" << log;
    EXPECT_EQ(log.find("pw-"), std::string::npos) << log;
    if (cluster) {
      EXPECT_EQ(log.find(cluster->Password()), std::string::npos) << log;
    }
  }
}

TEST(GameRequestsLoadTest, FourClientsOfEightAccountsPlaySixteenFriendlyGamesOfTenTurnsAtOnce) {
  PlayGames(GamesRun{});
}

TEST(GameRequestsLoadTest, TheSameGamesOverTwoServicesSharingOnePostgresDatabase) {
  if (VunksTest::PostgresCluster::Absent()) GTEST_SKIP() << "PostgreSQL is not installed on this machine: scripts/setup installs it";
  PlayGames(GamesRun{4, 8, true, kGuardMs});
}

// Two hundred accounts play a hundred games to their end over the two services, at most ten
// minutes.
TEST(GameRequestsLoadTest, TwoHundredAccountsPlayAHundredGamesOverTwoServicesSharingOnePostgresDatabase) {
  if (VunksTest::PostgresCluster::Absent()) GTEST_SKIP() << "PostgreSQL is not installed on this machine: scripts/setup installs it";
  PlayGames(GamesRun{8, 25, true, 600000});
}

// The same, the second service killed midway and started again: nothing is lost, nothing is
// counted twice.
TEST(GameRequestsLoadTest, AHundredGamesLoseNothingWhenOneOfTheTwoServicesIsKilledAndStartedAgainMidway) {
  if (VunksTest::PostgresCluster::Absent()) GTEST_SKIP() << "PostgreSQL is not installed on this machine: scripts/setup installs it";
  PlayGames(GamesRun{8, 25, true, 600000, 1500});
}

}  // namespace
