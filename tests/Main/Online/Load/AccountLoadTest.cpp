// The web service's accounts and cloud saves under the load of four game clients at once:
// vunks-webservice on 127.0.0.1 on a free port with a fresh database file and two worker
// threads (certificates made at test time), and four AccountLoadClient processes of 16 accounts
// each, every account registering, signing in, storing a 64 KiB cloud save and fetching it back
// through the game's own requests over the real libcurl connection. Every account must come
// through with a GUID of its own and its save byte for byte; no request may end with a 5xx or
// on a locked database, the server never runs more requests at once than its workers, and its
// log holds no address or password. The test ends by itself after the last reply; a guard fails
// it after 180 s. Then the same over two services sharing one PostgreSQL database, every
// client's requests alternating between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LoadClients.h"
#include "LoadService.h"
#include "Support/ProgramRun.h"
#include "Support/LoopbackWebService.h"
#include "Support/PostgresCluster.h"
#include "Support/TempFolder.h"
#include "WebService/WebStorage.h"

namespace {

constexpr int kClients = 4;
constexpr int kAccounts = 16;
constexpr int kSaveBytes = 64 * 1024;
constexpr int kWorkers = 2;
constexpr int kGuardMs = 180000;
const char* const kTags[kClients] = {"LoadUserA", "LoadUserB", "LoadUserC", "LoadUserD"};
constexpr const char* kRequestKey = "5f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";

// The accounts on one service over a SQLite file, or (postgres) on two services sharing one
// PostgreSQL database of the test program's own cluster, every client's requests alternating
// between them: an account made through one signs in, saves and reads its save through either.
void PlayAccounts(bool postgres) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  VunksTest::LoopbackWebService service("accountload");
  const VunksTest::TempFolder& folder = service.Folder();
  VunksTest::LoopbackWebService::Options options;
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.control = true;
  // A password record that takes a moment to make, so that requests wait for the workers.
  options.passwordIterations = 20000;
  options.moreArgs = {"--db", folder.File("accounts.db"), "--workers", std::to_string(kWorkers)};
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
  VunksTest::LoopbackWebService other("accountload2");
  if (postgres) {
    ASSERT_TRUE(other.Start(options));
    other.WriteClientConfig(folder.File("client2.json"));
    servers.push_back(&other.Server());
  }

  LoadTest::Clients clients;
  for (const char* tag : kTags) {
    // Each client keeps its account file in a save folder of its own.
    const std::string home = folder.File(tag);
    clients.push_back(std::make_unique<ShellTest::ProgramRun>(
        VUNKS_ACCOUNT_LOAD_CLIENT,
        postgres ? std::vector<std::string>{"--config", folder.File("client.json"), "--config2",
                                            folder.File("client2.json"), "--accounts", std::to_string(kAccounts),
                                            "--tag", tag, "--bytes", std::to_string(kSaveBytes)}
                 : std::vector<std::string>{"--config", folder.File("client.json"), "--accounts",
                                            std::to_string(kAccounts), "--tag", tag, "--bytes",
                                            std::to_string(kSaveBytes)},
        std::map<std::string, std::string>{
            {"HOME", home}, {"XDG_DATA_HOME", home + "/data"}, {"XDG_STATE_HOME", home + "/state"}}));
    ASSERT_TRUE(clients.back()->IsStarted());
  }
  LoadTest::WaitUntilDone(clients, deadline);
  const std::string done = "done: " + std::to_string(kAccounts) + " of " + std::to_string(kAccounts) + " accounts\n";
  std::set<std::string> guids;
  const std::regex guidLine("account [0-9]+ guid ([0-9a-f-]{36})\n");
  for (size_t i = 0; i < clients.size(); ++i) {
    const int code = clients[i]->FinishWithin(LoadTest::MsLeft(deadline));
    const std::string& out = clients[i]->GetOutput();
    EXPECT_EQ(code, 0) << kTags[i] << " (killed after the guard when -1):\n" << out;
    EXPECT_NE(out.find(done), std::string::npos) << out;
    for (std::sregex_iterator m(out.begin(), out.end(), guidLine), end; m != end; ++m) guids.insert((*m)[1]);
  }
  // Every account its own GUID.
  EXPECT_EQ(guids.size(), static_cast<size_t>(kClients * kAccounts));

  int requests = 0;
  for (VunksTest::ServerProcess* server : servers) {
    int answered = 0;
    ASSERT_NO_FATAL_FAILURE(LoadTest::CheckWorkers(*server, kWorkers, &answered));
    // With two, each took its half: two requests for each account at the least.
    EXPECT_GE(answered, (postgres ? 2 : 4) * kClients * kAccounts);
    requests += answered;
  }
  // Four requests for each account at the least.
  EXPECT_GE(requests, 4 * kClients * kAccounts);

  for (VunksTest::ServerProcess* server : servers) {
    const std::string log = LoadTest::StopWithCleanLog(*server);
    EXPECT_NE(log.find("initUser.php"), std::string::npos) << log;
    EXPECT_NE(log.find("file_man.php"), std::string::npos) << log;
    // No address or password in the log.
    EXPECT_EQ(log.find("@example.invalid"), std::string::npos) << log;
    EXPECT_EQ(log.find("pw-"), std::string::npos) << log;
    if (cluster) {
      EXPECT_EQ(log.find(cluster->Password()), std::string::npos) << log;
    }
  }
}

TEST(AccountLoadTest, FourClientsOfSixteenAccountsRegisterSignInAndKeepTheirCloudSavesAtOnce) { PlayAccounts(false); }

TEST(AccountLoadTest, TheSameOverTwoServicesSharingOnePostgresDatabase) {
  if (VunksTest::PostgresCluster::Absent()) GTEST_SKIP() << "PostgreSQL is not installed on this machine: scripts/setup installs it";
  PlayAccounts(true);
}

}  // namespace
