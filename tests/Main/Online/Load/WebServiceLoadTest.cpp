// The web service under the load of two game clients: vunks-webservice on 127.0.0.1 on a free
// port (certificates made at test time), and two OnlineLoadClient processes, each running the
// game's pool of 32 slots over the real libcurl connection for 20 rounds of the echo endpoint
// (1,280 requests in all). Every slot must end with result 1 and its reply echo its own nonce;
// the server must never run more requests at once than it has worker threads, and its log must
// hold no parameter value. The test ends by itself after the last reply; a guard fails it after
// 120 s.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "LoadClients.h"
#include "Support/ProgramRun.h"
#include "Support/LoopbackWebService.h"
#include "Support/TempFolder.h"

namespace {

constexpr int kClients = 2;
constexpr int kRounds = 20;
constexpr int kSlots = 32;
constexpr int kGuardMs = 120000;
// The tags begin every nonce of a client, so a nonce in the server's log shows as its tag.
const char* const kTags[kClients] = {"LoadNonceA", "LoadNonceB"};
// Any 64 hex digits: the two sides only have to agree.
constexpr const char* kRequestKey = "3c0a9d51e27f48b6a5d4c3b2a1908f7e6d5c4b3a29180f7e6d5c4b3a291807f6";

nlohmann::json GetJson(httplib::Client& control, const std::string& path) {
  const auto reply = control.Get(path);
  if (!reply || reply->status != 200) return nlohmann::json();
  return nlohmann::json::parse(reply->body, nullptr, false);
}

TEST(WebServiceLoadTest, TwoClientsKeepAllThirtyTwoSlotsBusyForTwentyRoundsAndEveryReplyEchoesItsNonce) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  VunksTest::LoopbackWebService service("webload");
  const VunksTest::TempFolder& folder = service.Folder();
  VunksTest::LoopbackWebService::Options options;
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.control = true;
  options.moreArgs = {"--test-endpoints"};
  ASSERT_TRUE(service.Start(options));
  VunksTest::ServerProcess& server = service.Server();
  service.WriteClientConfig(folder.File("client.json"));
  // Every process keeps its data, state and home in the service's folder.
  const std::map<std::string, std::string>& env = service.Env();

  LoadTest::Clients clients;
  for (const char* tag : kTags) {
    clients.push_back(std::make_unique<ShellTest::ProgramRun>(
        VUNKS_LOAD_CLIENT,
        std::vector<std::string>{"--config", folder.File("client.json"), "--rounds", std::to_string(kRounds), "--tag",
                                 tag},
        env));
    ASSERT_TRUE(clients.back()->IsStarted());
  }
  // Until every client has said it is done (or stopped talking) or the guard runs out. The
  // server's log is read meanwhile: a full pipe would stop the server at its next log line.
  LoadTest::WaitUntilDone(clients, deadline, [&server] { (void)server.Output(); });
  const std::string done =
      "done: " + std::to_string(kRounds * kSlots) + " of " + std::to_string(kRounds * kSlots) + " echoed\n";
  for (size_t i = 0; i < clients.size(); ++i) {
    const int code = clients[i]->FinishWithin(LoadTest::MsLeft(deadline));
    EXPECT_EQ(code, 0) << kTags[i] << " (killed after the guard when -1):\n" << clients[i]->GetOutput();
    EXPECT_NE(clients[i]->GetOutput().find(done), std::string::npos) << clients[i]->GetOutput();
  }

  // The server's view: every request once, with a nonce of its own, and never more at once
  // than its workers.
  httplib::Client control("127.0.0.1", server.ControlPort());
  control.set_read_timeout(60);
  const nlohmann::json stats = GetJson(control, "/stats");
  ASSERT_TRUE(stats.is_object()) << server.Output();
  EXPECT_GT(stats["workers"].get<int>(), 0);
  EXPECT_LE(stats["maxBusy"].get<int>(), stats["workers"].get<int>());
  EXPECT_GE(stats["maxBusy"].get<int>(), 1);
  const nlohmann::json requests = GetJson(control, "/requests")["requests"];
  ASSERT_TRUE(requests.is_array());
  std::set<std::string> nonces;
  for (const nlohmann::json& request : requests) {
    EXPECT_EQ(request["endpoint"], "echo.php");
    for (const nlohmann::json& parameter : request["parameters"])
      if (parameter[0] == "nonce") nonces.insert(parameter[1].get<std::string>());
  }
  EXPECT_EQ(nonces.size(), static_cast<size_t>(kClients * kRounds * kSlots));
  EXPECT_GE(requests.size(), nonces.size());

  EXPECT_EQ(server.Stop(), 0);
  for (const char* tag : kTags)
    EXPECT_EQ(server.Output().find(tag), std::string::npos) << "a parameter value in the log:\n" << server.Output();
  EXPECT_NE(server.Output().find("echo.php"), std::string::npos) << server.Output();
}

}  // namespace
