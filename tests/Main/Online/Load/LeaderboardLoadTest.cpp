// The web service's leaderboards under the load of four game clients at once: vunks-webservice
// on 127.0.0.1 on a free port with a fresh database file and four worker threads, seeded through
// its fixtures with the world of LeaderboardLoadWorld.h (10,000 players over the eleven boards,
// 64 askers with friends), and four LeaderboardLoadClient processes, each keeping 16 of the
// game's leaderboard requests in flight until it has 200 replies, cycling boards, time filters,
// views, the friends board and pages. Every reply, read by the game's own parser, must hold at
// most 28 rows in position order, each the row the world ranks there, and on a friends board
// only the asker and its friends; no request ends with a 5xx, and the server never runs more
// requests at once than its workers. The test ends by itself after the last reply; a guard fails
// it after 120 s.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LeaderboardLoadWorld.h"
#include "LoadClients.h"
#include "LoadService.h"
#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"

namespace {

using namespace LeaderboardLoad;

constexpr int kClients = 4;
constexpr int kRequests = 200;
constexpr int kInFlight = 16;
constexpr int kWorkers = 4;
constexpr int kGuardMs = 120000;
const char* const kTags[kClients] = {"BoardsA", "BoardsB", "BoardsC", "BoardsD"};
constexpr const char* kRequestKey = "69788796a5b4c3d2e1f00f1e2d3c4b5a5f1e2d3c4b5a69788796a5b4c3d2e1f0";

// The world as the service's fixtures: the accounts without passwords (nobody signs in), the
// askers' friends lists, and the scores player by player.
std::string Fixtures() {
  std::string text = R"({"accounts": [)";
  for (int n = 1; n <= kPlayers; ++n)
    text += std::string(n > 1 ? "," : "") + R"({"guid": )" + std::to_string(n) + R"(, "name": ")" + Name(n) + "\"}";
  text += R"(], "lists": [)";
  for (int a = 1; a <= kAskers; ++a) {
    text += std::string(a > 1 ? "," : "") + R"({"owner": )" + std::to_string(a) +
            R"(, "kind": "friends", "members": [)";
    const std::vector<int> friends = Friends(a);
    for (size_t i = 0; i < friends.size(); ++i) text += (i ? "," : "") + std::to_string(friends[i]);
    text += "]}";
  }
  text += R"(], "scores": [)";
  bool first = true;
  for (int n = 1; n <= kPlayers; ++n)
    for (int board = 0; board < kBoards; ++board) {
      if (!HasScore(n, board)) continue;
      text += std::string(first ? "" : ",") + R"({"guid": )" + std::to_string(n) + R"(, "board": )" +
              std::to_string(board) + R"(, "score": )" + std::to_string(Score(n, board)) + "}";
      first = false;
    }
  return text + "]}";
}

TEST(LeaderboardLoadTest, FourClientsOfSixteenRequestsInFlightReadTheSeededBoardsRowForRow) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  VunksTest::LoopbackWebService service("boardsload");
  const VunksTest::TempFolder& folder = service.Folder();
  VunksTest::LoopbackWebService::Options options;
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.control = true;
  options.fixtures = Fixtures();
  options.moreArgs = {"--db", folder.File("boards.db"), "--workers", std::to_string(kWorkers)};
  const auto seeding = std::chrono::steady_clock::now();
  ASSERT_TRUE(service.Start(options));
  const auto seeded = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - seeding);
  // The seeding is a small part of the guard.
  EXPECT_LT(seeded.count(), kGuardMs / 4);
  service.WriteClientConfig(folder.File("client.json"));

  LoadTest::Clients clients;
  for (int i = 0; i < kClients; ++i) {
    const std::string home = folder.File(kTags[i]);
    clients.push_back(std::make_unique<ShellTest::ProgramRun>(
        VUNKS_LEADERBOARD_LOAD_CLIENT,
        std::vector<std::string>{"--config", folder.File("client.json"), "--client", std::to_string(i), "--requests",
                                 std::to_string(kRequests), "--inflight", std::to_string(kInFlight), "--tag", kTags[i]},
        std::map<std::string, std::string>{
            {"HOME", home}, {"XDG_DATA_HOME", home + "/data"}, {"XDG_STATE_HOME", home + "/state"}}));
    EXPECT_TRUE(clients.back()->IsStarted());
  }
  LoadTest::WaitUntilDone(clients, deadline);
  for (int i = 0; i < kClients; ++i) {
    const int code = clients[static_cast<size_t>(i)]->FinishWithin(LoadTest::MsLeft(deadline));
    const std::string& out = clients[static_cast<size_t>(i)]->GetOutput();
    EXPECT_EQ(code, 0) << kTags[i] << " (killed after the guard when -1):\n" << out;
    EXPECT_NE(out.find("done: " + std::to_string(kRequests) + " of " + std::to_string(kRequests) + " replies\n"),
              std::string::npos)
        << out;
    // Its requests were in flight side by side.
    EXPECT_NE(out.find("most in flight: " + std::to_string(kInFlight) + "\n"), std::string::npos) << out;
  }

  int requests = 0;
  ASSERT_NO_FATAL_FAILURE(LoadTest::CheckWorkers(service.Server(), kWorkers, &requests));
  EXPECT_GE(requests, kClients * kRequests);
  const std::string log = LoadTest::StopWithCleanLog(service.Server());
  EXPECT_NE(log.find("leaderboards.php"), std::string::npos) << log;
}

}  // namespace
