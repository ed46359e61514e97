// One logic tick of a headless match, two human teams of four on the level picture TwinHills
// with idle pads, run by the match runner as the program runs it; beside it the plain loop of
// the same number of virtual calls TaskManagerBench measures its scheduler against, so the
// figure to read is the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "HeadlessGame.h"
#include "PlainVirtualCalls.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

namespace {

// The ticks the match may take to reach its first turn.
constexpr uint32_t kStartTicks = 20000;

void Tick(VunksVUDApp& app, MatchRunner& runner) {
  app.AppLogicUpdate(20);
  app.AppRenderPass1(20);
  app.AppRenderPass2(20);
  runner.OnLogicUpdate();
}

void BM_MatchTick(benchmark::State& state) {
  if (!BenchGame::App()) {
    state.SkipWithError("the game application did not start");
    return;
  }
  VunksVUDApp& app = *BenchGame::App();
  MatchSetUp setUp;
  setUp.vunks = 4;
  setUp.level = "TwinHills";
  {
    MatchRunner runner(setUp, nullptr);
    runner.RemoveSaveFolderAtEnd(BenchGame::SaveFolder());
    uint32_t ticks = 0;
    for (; ticks < kStartTicks; ++ticks) {
      Tick(app, runner);
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      if (logic && logic->GetMainState() == BaseTurnLogic::kStateInTurn) break;
    }
    if (ticks == kStartTicks) {
      state.SkipWithError("the match did not reach its first turn");
    } else {
      for (auto _ : state) Tick(app, runner);
    }
    DestroyGameApplication();
  }
}
// The application is made once per process: one run of the benchmark.
BENCHMARK(BM_MatchTick)->Iterations(2000);

// The reference: the same number of virtual calls as TaskManagerBench's update, without the
// scheduler.
void BM_PlainVirtualCalls(benchmark::State& state) {
  BenchReference::RunPlainVirtualCalls(state, BenchReference::kTaskManagerCalls);
}
BENCHMARK(BM_PlainVirtualCalls);

}  // namespace

BENCHMARK_MAIN();
