// Two devices of an asynchronous match replaying each other's turns exactly, on the match
// runner's headless game: each turn is played on the device whose turn it is, from a pad
// script, and sent; the blob taken from the connection goes to a fresh game on the other device,
// which replays it and must stand where the sender stood at the hand-over that ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AsyncTurnRun.h"
#include "MatchChild.h"

namespace {

using AsyncTurns::DeviceRun;
using AsyncTurns::RunDevice;
using MatchTest::LinesStartingWith;
using Strings = std::vector<std::string>;

// Each plan of the match's six turns does on the match's land what it is for, played as the
// turns of a local match of the same set-up.
TEST(AsyncTurnMatchTest, EachTurnPlanDoesWhatItIsForOnTheMatchsLand) {
  const std::vector<AsyncTurns::TurnPlan> plans = AsyncTurns::MatchPlans();
  DeviceRun run;
  run.probe.assign(plans.begin() + 2, plans.end());
  const AsyncTurns::DeviceResult result = RunDevice(run);
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(LinesStartingWith(result.lines, "error"), Strings{});
  Strings expected;
  for (const AsyncTurns::TurnPlan& plan : run.probe) expected.push_back(std::string("action ") + plan.name + " seen");
  EXPECT_EQ(LinesStartingWith(result.lines, "action"), expected);
}

}  // namespace
