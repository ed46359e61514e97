// The social hub and the recent opponents under load: one loopback web service (four worker
// threads, a fresh database file) whose fixtures give each of eight accounts 200 friends and 30
// games in their final turn against 30 opponents, and eight instances of the game (the online
// roads' client, each a process of its own with a save folder of its own, all at once), each
// signed in as one account. Each completes its thirty games (they become its previous games),
// then opens the social hub and its recent opponents and leaves both, ten times.
//
// Within the guard of 120 s every list fills (30 cells each time), the service answers every
// request (no 5xx), no instance fails a step or logs an exhausted callback pool or panel slot,
// and after the last round each instance's free callback blocks, live objects and layout edges
// are what they were after the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Support/LoopbackWebService.h"
#include "Support/OutputLines.h"
#include "Support/ProgramRun.h"

namespace {

using ShellTest::ProgramRun;
using VunksTest::Lines;
using Clock = std::chrono::steady_clock;

constexpr int kInstances = 8;
constexpr int kRounds = 10;
constexpr int kFriends = 200;
constexpr int kGames = 30;
constexpr int kWorkers = 4;
constexpr int kGuardMs = 120000;
// The players are 1 to 8; their friends and opponents start here, the same for every player.
constexpr int kFirstOther = 101;
constexpr const char* kRequestKey = "6b5a4c3d2e1f70896b5a4c3d2e1f70896b5a4c3d2e1f70896b5a4c3d2e1f7089";

std::string Player(int n) { return "social" + std::to_string(n); }
std::string Email(int n) { return Player(n) + "@example.invalid"; }
std::string Password(int n) { return "pass-" + Player(n) + "-8"; }
// Player n's k-th game (0 to 29).
int GameId(int n, int k) { return n * 100 + k; }

std::string Fixtures() {
  std::string accounts, lists, games;
  for (int n = 1; n <= kInstances; ++n) {
    accounts += (accounts.empty() ? "" : ",") + std::string(R"({"guid": )") + std::to_string(n) + R"(, "name": ")" +
                Player(n) + R"(", "email": ")" + Email(n) + R"(", "password": ")" + Password(n) + R"("})";
    std::string friends;
    for (int i = 0; i < kFriends; ++i) friends += (i == 0 ? "" : ",") + std::to_string(kFirstOther + i);
    lists += (lists.empty() ? "" : ",") + std::string(R"({"owner": )") + std::to_string(n) +
             R"(, "kind": "friends", "members": [)" + friends + "]}";
    // Four turns sent: the player, seat 0, saw the final turn and completes the game.
    for (int k = 0; k < kGames; ++k)
      games += (games.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(GameId(n, k)) +
               R"(, "players": [)" + std::to_string(n) + ", " + std::to_string(kFirstOther + k) +
               R"(], "turns": 4, "leading": )" + std::to_string(k % 2) + R"(, "finalTurn": true})";
  }
  for (int i = 0; i < kFriends; ++i)
    accounts += R"(, {"guid": )" + std::to_string(kFirstOther + i) + R"(, "name": "rival)" + std::to_string(i) +
                R"(", "avatars": [)" + std::to_string(1 + i % 3) + ", 0, 0]}";
  return R"({"accounts": [)" + accounts + R"(], "lists": [)" + lists + R"(], "games": [)" + games + "]}";
}

int MsLeft(Clock::time_point deadline) {
  return static_cast<int>(std::max<int64_t>(
      0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

TEST(SocialScreensLoadTest, EightInstancesOpenTheSocialHubAndThirtyRecentOpponentsTenTimesEach) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kGuardMs);
  VunksTest::LoopbackWebService service("vunks-social-load");
  VunksTest::LoopbackWebService::Options options;
  options.fixtures = Fixtures();
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.passwordIterations = 1000;
  options.control = true;
  options.moreArgs = {"--db", service.Folder().File("service.db"), "--workers", std::to_string(kWorkers)};
  ASSERT_TRUE(service.Start(options));
  const std::string config = service.WriteClientConfig(service.Folder().File("client.json"));

  std::vector<std::unique_ptr<ProgramRun>> runs;
  for (int n = 1; n <= kInstances; ++n) {
    const std::string home = service.Folder().File(Player(n));
    const std::map<std::string, std::string> env{{"HOME", home},
                                                 {"XDG_DATA_HOME", home + "/share"},
                                                 {"XDG_STATE_HOME", home + "/state"},
                                                 {"WAYLAND_DISPLAY", ""},
                                                 {"DISPLAY", ""},
                                                 {"SDL_VIDEODRIVER", "dummy"}};
    std::vector<std::string> args{"social-load", "/ONLINECONFIG:" + config, "email=" + Email(n),
                                  "password=" + Password(n), "cells=" + std::to_string(kGames)};
    for (int k = 0; k < kGames; ++k) args.push_back("g" + std::to_string(10 + k) + "=" + std::to_string(GameId(n, k)));
    runs.push_back(std::make_unique<ProgramRun>(VUNKS_ONLINE_ROAD_CLIENT, args, env));
  }

  for (int n = 1; n <= kInstances; ++n) {
    SCOPED_TRACE(Player(n));
    ProgramRun& run = *runs[n - 1];
    const int code = run.FinishWithin(MsLeft(deadline));
    const std::string out = run.GetOutput();
    ASSERT_EQ(code, 0) << "(-1: killed after the guard)\n" << out;
    EXPECT_EQ(Lines(out, "road done: ([0-9]+) of \\1 steps held\n").size(), 1u) << out;
    EXPECT_EQ(out.find("all blocks in use"), std::string::npos) << "the callback pool ran out:\n" << out;
    EXPECT_EQ(out.find("no free panel slot"), std::string::npos) << "the panel slots ran out:\n" << out;
    EXPECT_EQ(out.find(Password(n)), std::string::npos) << "a credential shown";
    EXPECT_EQ(Lines(out, "road recent-players cells 30 selected \\[[^\n]*\\]\n").size(), static_cast<size_t>(kRounds))
        << out;
    const auto counts = Lines(out, "road counts pool ([0-9]+) instances ([0-9]+) edges ([0-9]+)\n");
    ASSERT_EQ(counts.size(), static_cast<size_t>(kRounds)) << out;
    EXPECT_EQ(counts.back(), counts.front()) << "pool, instances and edges after the first and the last round";
  }
  ASSERT_EQ(service.Server().Stop(), 0);
  const std::string log = service.Server().Output();
  EXPECT_EQ(log.find("status=5"), std::string::npos) << "a request ended with a 5xx:\n" << log;
}

}  // namespace
