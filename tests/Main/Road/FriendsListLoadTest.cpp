// The friends and block lists under load: one loopback web service (four worker threads, a fresh
// database file) whose fixtures give each of eight accounts 2,000 friends and 500 blocked
// players, and eight instances of the game (the online roads' client, each a process of its own
// with a save folder of its own, all at once), each signed in as one account. Each opens its
// friends list, removes the selected friend and leaves, then opens its block list, makes the
// selected player a friend (which takes them off it) and leaves, ten times.
//
// Within the guard of 180 s every list shows all its cells (2,000 and 1,999 friends, the block
// list one shorter each round), the service receives exactly 80 adds and 80 removes, no instance
// fails a step, crashes or logs an exhausted callback pool or panel slot, and after the last
// round each instance's free callback blocks, live objects and layout edges are what they were
// after the first. The wall time of each list's fill is printed, not checked.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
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
constexpr int kFriends = 2000;
constexpr int kBlocked = 500;
constexpr int kWorkers = 4;
constexpr int kGuardMs = 180000;
// The players' fixture numbers are 1 to 8; the others' start here: friends first, then the
// blocked players, the same for every player.
constexpr int kFirstOther = 101;
constexpr const char* kRequestKey = "5a4b3c2d1e0f69785a4b3c2d1e0f69785a4b3c2d1e0f69785a4b3c2d1e0f6978";

std::string Player(int n) { return "lister" + std::to_string(n); }
std::string Email(int n) { return Player(n) + "@example.invalid"; }
std::string Password(int n) { return "pass-" + Player(n) + "-8"; }

std::string Fixtures() {
  std::string accounts, lists;
  for (int n = 1; n <= kInstances; ++n) {
    accounts += (accounts.empty() ? "" : ",") + std::string(R"({"guid": )") + std::to_string(n) + R"(, "name": ")" +
                Player(n) + R"(", "email": ")" + Email(n) + R"(", "password": ")" + Password(n) + R"("})";
    std::string friends, blocked;
    for (int i = 0; i < kFriends + kBlocked; ++i)
      (i < kFriends ? friends : blocked) += (i == 0 || i == kFriends ? "" : ",") + std::to_string(kFirstOther + i);
    lists += (lists.empty() ? "" : ",") + std::string(R"({"owner": )") + std::to_string(n) +
             R"(, "kind": "friends", "members": [)" + friends + R"(]}, {"owner": )" + std::to_string(n) +
             R"(, "kind": "blocked", "members": [)" + blocked + "]}";
  }
  char name[32];
  for (int i = 0; i < kFriends + kBlocked; ++i) {
    std::snprintf(name, sizeof name, "%s%04d", i < kFriends ? "friend" : "blocked", i);
    accounts += R"(, {"guid": )" + std::to_string(kFirstOther + i) + R"(, "name": ")" + name + R"(", "avatars": [)" +
                std::to_string(1 + i % 3) + ", 0, 0]}";
  }
  return R"({"accounts": [)" + accounts + R"(], "lists": [)" + lists + "]}";
}

int MsLeft(Clock::time_point deadline) {
  return static_cast<int>(std::max<int64_t>(
      0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

TEST(FriendsListLoadTest, EightInstancesOpenTheirListsOfTwoThousandFriendsTenTimesEachChangingTwo) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kGuardMs);
  VunksTest::LoopbackWebService service("vunks-friends-load");
  VunksTest::LoopbackWebService::Options options;
  options.fixtures = Fixtures();
  options.requestKey = kRequestKey;
  options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
  options.passwordIterations = 1000;
  options.control = true;
  options.moreArgs = {"--db", service.Folder().File("service.db"), "--workers", std::to_string(kWorkers)};
  ASSERT_TRUE(service.Start(options));
  const std::string config = service.WriteClientConfig(service.Folder().File("client.json"));

  // The block list's length before each round and after the last.
  std::map<std::string, std::string> values{{"friends", std::to_string(kFriends)},
                                            {"fewer", std::to_string(kFriends - 1)}};
  for (int r = 0; r <= kRounds; ++r) values["b" + std::to_string(r)] = std::to_string(kBlocked - r);

  std::vector<std::unique_ptr<ProgramRun>> runs;
  for (int n = 1; n <= kInstances; ++n) {
    const std::string home = service.Folder().File(Player(n));
    const std::map<std::string, std::string> env{{"HOME", home},
                                                 {"XDG_DATA_HOME", home + "/share"},
                                                 {"XDG_STATE_HOME", home + "/state"},
                                                 {"WAYLAND_DISPLAY", ""},
                                                 {"DISPLAY", ""},
                                                 {"SDL_VIDEODRIVER", "dummy"}};
    std::vector<std::string> args{"friends-load", "/ONLINECONFIG:" + config, "email=" + Email(n),
                                  "password=" + Password(n)};
    for (const auto& [k, v] : values) args.push_back(k + "=" + v);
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

    // Every list with all its cells: friends, one fewer after the remove; the block list one
    // shorter each round.
    const auto lists = Lines(out, "road friends-list (friends|block) cells ([0-9]+) selected \\[[^\n]*\\] fill ([0-9]+) ms\n");
    ASSERT_EQ(lists.size(), 4u * kRounds) << out;
    std::string fills;
    for (int r = 0; r < kRounds; ++r) {
      const std::vector<std::string> expected[] = {{"friends", std::to_string(kFriends)},
                                                   {"friends", std::to_string(kFriends - 1)},
                                                   {"block", std::to_string(kBlocked - r)},
                                                   {"block", std::to_string(kBlocked - r - 1)}};
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(std::vector<std::string>(lists[4 * r + k].begin(), lists[4 * r + k].begin() + 2), expected[k])
            << "round " << r << ", list " << k;
        fills += " " + lists[4 * r + k][2];
      }
    }
    std::printf("%s: the lists filled in (ms):%s\n", Player(n).c_str(), fills.c_str());

    // The pool, the live objects and the edges come back to where they stood after the first
    // round.
    const auto counts = Lines(out, "road counts pool ([0-9]+) instances ([0-9]+) edges ([0-9]+)\n");
    ASSERT_EQ(counts.size(), static_cast<size_t>(kRounds)) << out;
    EXPECT_EQ(counts.back(), counts.front()) << "pool, instances and edges after the first and the last round";
    std::printf("%s: after the first and the last round %s free callback blocks, %s live objects, %s edges\n", Player(n).c_str(),
                counts.back()[0].c_str(), counts.back()[1].c_str(), counts.back()[2].c_str());
  }

  // Exactly one add and one remove a round of each instance.
  httplib::Client control("127.0.0.1", service.ControlPort());
  control.set_read_timeout(60);
  const auto reply = control.Get("/requests");
  ASSERT_TRUE(reply && reply->status == 200);
  const nlohmann::json list = nlohmann::json::parse(reply->body, nullptr, false);
  ASSERT_TRUE(list.is_object());
  std::map<std::string, int> ops;
  for (const nlohmann::json& r : list["requests"]) {
    if (r.value("endpoint", "").find("friends.php") == std::string::npos) continue;
    for (const nlohmann::json& p : r["parameters"])
      if (p.is_array() && p.size() == 2 && p[0] == "op" && p[1].is_string()) ++ops[p[1].get<std::string>()];
  }
  EXPECT_EQ(ops["add_friend"], kInstances * kRounds);
  EXPECT_EQ(ops["remove_friend"], kInstances * kRounds);
  EXPECT_EQ(ops["add_blocked"], 0);
  EXPECT_EQ(ops["remove_blocked"], 0);
  ASSERT_EQ(service.Server().Stop(), 0);
  const std::string log = service.Server().Output();
  EXPECT_EQ(log.find("status=5"), std::string::npos) << "a request ended with a 5xx:\n" << log;
}

}  // namespace
