// Asynchronous matches under load: one loopback web service (four worker threads, a fresh
// database file) and eight accounts in four friendly matches played at once, each match's game
// processes run one after the other by turns and the four matches side by side (at most eight
// processes at a time, while the accounts register; four after). Each match is played for its
// two placement turns and six turns after them with the same pad script, in the default style,
// whose Vunks outlast the six shots.
//
// Within 300 s every match has its eight turns accepted exactly once, every process's values of
// the match's check agree with its opponent's for every turn both print, no process's operation
// ring drops an operation, and the service never runs more requests at once than its workers,
// none ending with a 5xx. A guard fails the test after 300 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AsyncMatchRuns.h"
#include "Main/Online/Load/LoadService.h"

namespace {

using AsyncMatch::Lines;
using Clock = std::chrono::steady_clock;

constexpr int kMatches = 4;
constexpr int kTurns = 8;  // the two placement turns and six after them
constexpr int kWorkers = 4;
constexpr int kGuardMs = 300000;

int MsLeft(Clock::time_point deadline) {
  return static_cast<int>(std::max<int64_t>(
      0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

std::string Account(int n) { return "load" + std::to_string(n); }
std::string NewUser(int n) {
  return "newuser " + Account(n) + "@example.invalid " + Account(n) + " pass-" + Account(n) + "-8 expect result=1\n";
}

// One match's runs, their outputs in order; turn k (1-based) is played by player 1 when odd.
struct MatchRuns {
  int players[2] = {};
  std::string guids[2];
  std::string game;
  std::vector<std::string> outs[2];
  std::string failure;
};

TEST(AsyncMatchLoadTest, FourMatchesOfEightTurnsBetweenEightAccountsAtOnce) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kGuardMs);
  AsyncMatch::Service service("vunks-async-load", kWorkers);
  ASSERT_TRUE(service.Start());
  const std::string pads = AsyncMatch::Pads("Bazooka.txt");

  // The eight accounts register at once.
  std::vector<MatchRuns> matches(kMatches);
  {
    std::vector<std::unique_ptr<AsyncMatch::Player>> runs;
    for (int n = 0; n < 2 * kMatches; ++n)
      runs.push_back(std::make_unique<AsyncMatch::Player>(service, Account(n), NewUser(n), 0));
    for (int n = 0; n < 2 * kMatches; ++n) {
      std::string out;
      EXPECT_EQ(runs[n]->Finish(MsLeft(deadline), out), 0) << out;
      const auto guid = Lines(out, "online 1 newuser result 1 code [0-9-]+ guid ([0-9a-f-]{36})\n");
      ASSERT_EQ(guid.size(), 1u) << out;
      MatchRuns& m = matches[n / 2];
      m.players[n % 2] = n;
      m.guids[n % 2] = guid[0][0];
    }
  }

  // Each match by turns in a thread of its own: player 1 asks player 2 for a friendly match,
  // player 2 takes it up from the list, then both take their turns.
  const auto play = [&](MatchRuns& m) {
    for (int k = 1; k <= kTurns && m.failure.empty(); ++k) {
      const int side = (k - 1) % 2;
      std::string script = "saved expect result=1\n";
      if (k == 1)
        script += "async-friendly " + pads + " " + m.guids[1] + " expect result=1\n";
      else if (k == 2)
        script += "async-open " + m.game + " " + pads + " expect result=1\n";
      else
        script += "async-turn " + pads + " expect result=1\n";
      if (k == kTurns) script += "games expect result=1\n";
      AsyncMatch::Player player(service, Account(m.players[side]), script, k);
      std::string out;
      const int code = player.Finish(MsLeft(deadline), out);
      m.outs[side].push_back(out);
      if (code != 0) m.failure = "turn " + std::to_string(k) + " exited " + std::to_string(code) + ":\n" + out;
      const auto match = Lines(out, "online [0-9]+ match ([0-9]+) (new|joined|resumed) turn ([0-9]+)\n");
      if (k == 1 && match.size() == 1) m.game = match[0][0];
      if (m.game.empty() && m.failure.empty()) m.failure = "no match started:\n" + out;
    }
  };
  std::vector<std::thread> threads;
  for (MatchRuns& m : matches) threads.emplace_back(play, std::ref(m));
  for (std::thread& t : threads) t.join();

  for (const MatchRuns& m : matches) {
    SCOPED_TRACE("match " + m.game);
    ASSERT_EQ(m.failure, "");
    std::map<int, int> sent;
    AsyncMatch::Checks checks[2];
    for (int side = 0; side < 2; ++side)
      for (const std::string& out : m.outs[side]) {
        for (const auto& s : Lines(out, "online [0-9]+ sent turn ([0-9]+) result ([0-9]+)\n")) {
          EXPECT_EQ(s[1], "1") << out;
          EXPECT_EQ((std::stoi(s[0]) - 1) % 2, side) << "sent by the player whose turn it was:\n" << out;
          ++sent[std::stoi(s[0])];
        }
        const auto ring = Lines(out, "online [0-9]+ async-[a-z]+ result [0-9]+ code [0-9-]+ ring ([0-9]+) ([0-9]+)");
        ASSERT_EQ(ring.size(), 1u) << out;
        EXPECT_EQ(ring[0][0], "0") << "an operation was dropped:\n" << out;
        EXPECT_EQ(Lines(out, "online [0-9]+ desync").size(), 0u) << out;
        AsyncMatch::AddChecks(out, checks[side]);
      }
    std::map<int, int> once;
    for (int k = 1; k <= kTurns; ++k) once[k] = 1;
    EXPECT_EQ(sent, once) << "every turn sent and accepted once";
    EXPECT_GT(AsyncMatch::CompareChecks(checks[0], checks[1]), 0);
    // The service holds the eight turns of the match, which goes on.
    const std::string& last = m.outs[(kTurns - 1) % 2].back();
    EXPECT_NE(last.find(" " + m.game + ",1,1," + std::to_string(kTurns) + ","), std::string::npos) << last;
  }

  int requests = 0;
  LoadTest::CheckWorkers(service.Server(), kWorkers, &requests);
  EXPECT_GT(requests, 0);
  LoadTest::StopWithCleanLog(service.Server());
  EXPECT_GT(MsLeft(deadline), 0) << "the guard of " << kGuardMs << " ms passed";
}

}  // namespace
