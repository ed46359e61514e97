// The prompt screen over a running match, a thousand rounds, one a tick from the first turn's
// InTurn: three prompts are queued on the prompt screen (as the network manager queues its
// messages), the tick shows their box, and all three are removed again, in an order that
// changes from round to round. The callback pool's free blocks, the named edges and their
// references, the back stack, the game flow's pause and open-prompt counts and the live root
// windows are where they were before the first round, and the match still reaches its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchChild.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using MatchTest::LinesStartingWith;
using MatchTest::RunMatchInChild;

constexpr uint32_t kRounds = 1000;

// What the rounds must leave as it was, as one line.
std::string Counts() {
  const CallbackPool* pool = CallbackPool::GetInstance();
  const FrontendMan* frontEnd = FrontendMan::GetInstance();
  const GameFlow* flow = GameFlow::GetInstance();
  uint32_t references = 0;
  for (uint32_t id = 0; id < ScreenEdgeManager::GetEdgeCapacity(); ++id)
    if (ScreenEdgeManager::IsValidEdge(static_cast<int32_t>(id)) >= 0)
      references += ScreenEdgeManager::GetEdgeRefCount(static_cast<int32_t>(id));
  return "pool " + std::to_string(pool ? pool->GetFreeCount() : 0) + " edges " +
         std::to_string(ScreenEdgeManager::GetLiveEdgeCount()) + " references " + std::to_string(references) +
         " back " + std::to_string(frontEnd ? frontEnd->GetBackStackDepth() : 0) + " pause " +
         std::to_string(flow ? flow->GetPauseCount() : -1) + " prompts " +
         std::to_string(flow ? flow->GetOverlayCount() : 0) + " windows " +
         std::to_string(RootWindow::StaticClass()->GetInstanceCount());
}

TEST(PromptSoak, AThousandRoundsOfThreePromptsOverARunningMatchLeaveEverythingAsItWas) {
  MatchSetUp s;
  s.control[0] = 5;
  s.control[1] = 5;
  s.seed = 3;
  s.turns = 6;
  const MatchTest::ChildRun run = RunMatchInChild(s, [](MatchRunner& runner, const MatchTest::Note& note) {
    struct Soak {
      bool started = false, done = false;
      uint32_t round = 0, shown = 0;
    };
    auto soak = std::make_shared<Soak>();
    runner.SetTickObserver([soak, note] {
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      if (soak->done || !logic) return;
      if (!soak->started) {
        if (logic->GetMainState() != BaseTurnLogic::kStateInTurn) return;
        // The prompt screen lives on once made: made first, then counted.
        soak->started = true;
        if (!GenericScreen::Open()) {
          note("no prompt screen");
          soak->done = true;
          return;
        }
        note("before " + Counts());
      } else {
        GenericScreen* prompt = GenericScreen::GetInstance();
        if (!prompt) {
          note("the prompt screen went in round " + std::to_string(soak->round));
          soak->done = true;
          return;
        }
        // The tick has shown the box of the round's prompts.
        if (prompt->GetPromptPopUp() && prompt->IsBusy()) ++soak->shown;
        static const char* const kOrders[3][3] = {
            {"Net", "Net", "Chat"}, {"Chat", "Net", "Net"}, {"Net", "Chat", "Net"}};
        for (const char* name : kOrders[soak->round % 3]) prompt->RemovePrompt(name);
        if (++soak->round == kRounds) {
          soak->done = true;
          note("after " + Counts());
          note("shown " + std::to_string(soak->shown));
          return;
        }
      }
      GenericScreen* prompt = GenericScreen::GetInstance();
      prompt->AddPrompt("Net", "FEText.Connecting", {0, 0, 0}, true);
      prompt->AddPrompt("Chat", "a message", {0, 100, 0}, false);
      prompt->AddPrompt("Net", "FEText.WaitingForPlayers", {0, 100, 0}, true);
    });
  });
  ASSERT_TRUE(run.finished);
  const std::vector<std::string> before = LinesStartingWith(run.lines, "note before ");
  const std::vector<std::string> after = LinesStartingWith(run.lines, "note after ");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u) << "the rounds did not all run";
  EXPECT_EQ(after[0].substr(11), before[0].substr(12));
  EXPECT_EQ(LinesStartingWith(run.lines, "note shown "), (std::vector<std::string>{"note shown " + std::to_string(kRounds)}))
      << "each round's box was up";
  EXPECT_EQ(LinesStartingWith(run.lines, "result ").size(), 1u);
}

}  // namespace
