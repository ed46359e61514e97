// The web service's requests of the player's world under the load of four game clients at once:
// vunks-webservice on 127.0.0.1 on a free port with a fresh database file, four worker threads
// and 32 fixture accounts (certificates made at test time), and four WorldLoadClient processes
// of eight accounts each, every account running 20 rounds of scores to boards 0 and 4, a message
// to a random other account, a notifications fetch with its acknowledgement (the messages found
// deleted) and a friends change, through the game's own requests over the real libcurl
// connection. Then the four drain what is left, and one reads both boards whole.
//
// Every board keeps each player's score under its rule (board 0 the highest, board 4 the lowest
// of its 20), every message is listed exactly once, new, for its recipient; no request ends with
// a 5xx or on a locked database, the server never runs more requests at once than its workers,
// and its log holds no message. The test ends by itself after the last reply; a guard fails it
// after 180 s. Then the same over two services sharing one PostgreSQL database, every client's
// requests alternating between them.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "LoadClients.h"
#include "LoadService.h"
#include "Support/LoopbackWebService.h"
#include "Support/PostgresCluster.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"
#include "WebService/WebStorage.h"

namespace {

constexpr int kClients = 4;
constexpr int kAccounts = 8;
constexpr int kTotal = kClients * kAccounts;
constexpr int kRounds = 20;
constexpr int kWorkers = 4;
constexpr int kGuardMs = 180000;
const char* const kTags[kClients] = {"WorldA", "WorldB", "WorldC", "WorldD"};
constexpr const char* kRequestKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f05f1e2d3c4b5a69788796a5b4c3d2e1f0";

// Accounts w1 to w32 with the passwords the clients sign in with.
std::string Fixtures() {
  std::string accounts;
  for (int n = 1; n <= kTotal; ++n) {
    const std::string name = "w" + std::to_string(n);
    accounts += std::string(n > 1 ? "," : "") + R"({"guid": )" + std::to_string(n) + R"(, "name": ")" + name +
                R"(", "email": ")" + name + R"(@example.invalid", "password": "pw-)" + name + R"(-load"})";
  }
  return R"({"accounts": [)" + accounts + "]}";
}

// On one service over a SQLite file, or (postgres) on two services sharing one PostgreSQL
// database of the test program's own cluster, every client's requests alternating between them.
void PlayWorld(bool postgres) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  VunksTest::LoopbackWebService service("worldload");
  const VunksTest::TempFolder& folder = service.Folder();
  VunksTest::LoopbackWebService::Options options;
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.control = true;
  options.fixtures = Fixtures();
  options.passwordIterations = 1000;
  options.moreArgs = {"--db", folder.File("world.db"), "--workers", std::to_string(kWorkers)};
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
  service.WriteClientConfig(folder.File("client.json"));
  std::vector<VunksTest::ServerProcess*> servers = {&service.Server()};
  VunksTest::LoopbackWebService other("worldload2");
  if (postgres) {
    VunksTest::LoopbackWebService::Options second = options;
    second.fixtures.clear();  // in the database already
    ASSERT_TRUE(other.Start(second));
    other.WriteClientConfig(folder.File("client2.json"));
    servers.push_back(&other.Server());
  }

  // Runs the four clients at once with more switches; their outputs once all are done.
  auto runClients = [&](const std::vector<std::string>& more) {
    LoadTest::Clients clients;
    for (int i = 0; i < kClients; ++i) {
      const std::string home = folder.File(kTags[i]);
      std::vector<std::string> args{"--config", folder.File("client.json"), "--first", std::to_string(1 + i * kAccounts),
                                    "--accounts", std::to_string(kAccounts), "--total", std::to_string(kTotal),
                                    "--rounds", std::to_string(kRounds), "--tag", kTags[i]};
      args.insert(args.end(), more.begin(), more.end());
      if (postgres) args.insert(args.begin() + 2, {"--config2", folder.File("client2.json")});
      if (i == 0 && !more.empty()) args.push_back("--boards");
      clients.push_back(std::make_unique<ShellTest::ProgramRun>(
          VUNKS_WORLD_LOAD_CLIENT, args,
          std::map<std::string, std::string>{
              {"HOME", home}, {"XDG_DATA_HOME", home + "/data"}, {"XDG_STATE_HOME", home + "/state"}}));
      EXPECT_TRUE(clients.back()->IsStarted());
    }
    LoadTest::WaitUntilDone(clients, deadline);
    std::string all;
    for (size_t i = 0; i < clients.size(); ++i) {
      const int code = clients[i]->FinishWithin(LoadTest::MsLeft(deadline));
      const std::string& out = clients[i]->GetOutput();
      EXPECT_EQ(code, 0) << kTags[i] << " (killed after the guard when -1):\n" << out;
      EXPECT_NE(out.find("done: " + std::to_string(kAccounts) + " of " + std::to_string(kAccounts) + " accounts\n"),
                std::string::npos)
          << out;
      all += out;
    }
    return all;
  };
  const std::string rounds = runClients({});
  const std::string drained = runClients({"--drain"});

  // Every message sent is listed once, new, for its recipient.
  std::map<std::string, int> sent, got;
  const std::regex sentLine("sent ([0-9a-f-]{36}) ([0-9a-f]{8})\n"), gotLine("got ([0-9a-f-]{36}) ([0-9a-f]{8}) ([01])\n");
  for (std::sregex_iterator m(rounds.begin(), rounds.end(), sentLine), end; m != end; ++m)
    ++sent[(*m)[1].str() + " " + (*m)[2].str()];
  for (const std::string* out : {&rounds, &drained})
    for (std::sregex_iterator m(out->begin(), out->end(), gotLine), end; m != end; ++m) {
      ++got[(*m)[1].str() + " " + (*m)[2].str()];
      EXPECT_EQ((*m)[3], "1") << "listed new: " << (*m)[0];
    }
  int messages = 0;
  for (const auto& [key, count] : sent) messages += count;
  EXPECT_EQ(messages, kTotal * kRounds);
  EXPECT_EQ(got, sent) << "each message listed exactly once for its recipient";

  // Each board keeps every player's score under its rule.
  std::map<std::string, std::string> kept0, kept4, row0, row4;
  const std::regex keptLine("kept (w[0-9]+) ([0-9]+) ([0-9]+)\n"), rowLine("row ([04]) [0-9]+ (w[0-9]+) ([0-9]+)\n");
  for (std::sregex_iterator m(rounds.begin(), rounds.end(), keptLine), end; m != end; ++m) {
    kept0[(*m)[1]] = (*m)[2];
    kept4[(*m)[1]] = (*m)[3];
  }
  for (std::sregex_iterator m(drained.begin(), drained.end(), rowLine), end; m != end; ++m) {
    auto& rows = (*m)[1] == "0" ? row0 : row4;
    EXPECT_EQ(rows.count((*m)[2]), 0u) << "one row a player: " << (*m)[0];
    rows[(*m)[2]] = (*m)[3];
  }
  EXPECT_EQ(kept0.size(), static_cast<size_t>(kTotal));
  EXPECT_EQ(row0, kept0) << "board 0 keeps the highest";
  EXPECT_EQ(row4, kept4) << "board 4 keeps the lowest";

  int requests = 0;
  for (VunksTest::ServerProcess* server : servers) {
    int answered = 0;
    ASSERT_NO_FATAL_FAILURE(LoadTest::CheckWorkers(*server, kWorkers, &answered));
    if (postgres) {
      EXPECT_GE(answered, 2 * kTotal * kRounds) << "each service took its share";
    }
    requests += answered;
  }
  EXPECT_GE(requests, 5 * kTotal * kRounds);

  for (VunksTest::ServerProcess* server : servers) {
    const std::string log = LoadTest::StopWithCleanLog(*server);
    EXPECT_NE(log.find("notifications.php"), std::string::npos) << log;
    EXPECT_NE(log.find("friends.php"), std::string::npos) << log;
    EXPECT_EQ(log.find("m-World"), std::string::npos) << "no message in the log";
    EXPECT_EQ(log.find("pw-"), std::string::npos) << log;
    if (cluster) {
      EXPECT_EQ(log.find(cluster->Password()), std::string::npos) << log;
    }
  }
}

TEST(WorldRequestsLoadTest, FourClientsOfEightAccountsKeepScoresMessagesAndFriendsAtOnce) { PlayWorld(false); }

TEST(WorldRequestsLoadTest, TheSameOverTwoServicesSharingOnePostgresDatabase) {
  if (VunksTest::PostgresCluster::Absent()) GTEST_SKIP() << "PostgreSQL is not installed on this machine: scripts/setup installs it";
  PlayWorld(true);
}

}  // namespace
