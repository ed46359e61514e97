// One LogicUpdate and GraphicUpdate of the turn hand-over manager in a headless match of four
// human teams of four on the level picture TwinHills, during the first hand-over with the band
// arrived and a change playing on every creature's segment of every bar (queued again, outside
// the timing, whenever they have all played); beside it the shared plain loop of as many virtual
// calls as one such update makes (the manager's two, the panel's update and each bar's step), so
// the figure to read is the ratio of the two.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "PlainVirtualCalls.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"

namespace {

// The ticks the match may take to reach its first hand-over with the band arrived.
constexpr uint32_t kStartTicks = 20000;
constexpr uint32_t kTeams = 4, kVunks = 4;
// The calls of one measured update: the manager's two, the panel's update and the bars' steps.
constexpr int kCallsPerUpdate = 2 + 1 + static_cast<int>(kTeams);

void Tick(VunksVUDApp& app, MatchRunner& runner) {
  app.AppLogicUpdate(20);
  app.AppRenderPass1(20);
  app.AppRenderPass2(20);
  runner.OnLogicUpdate();
}

bool InHandOver() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance();
  return logic && hotSeat && logic->GetMainState() == BaseTurnLogic::kStateHotSeat && hotSeat->IsHandOverActive() &&
         hotSeat->IsBandShown();
}

// Every creature's segment of every bar gets a change: a shrink of half its length, or, for one
// already short, a growth of as much.
void QueueChanges(Q7_TeamHealthsControl& panel, uint32_t& queued) {
  for (uint32_t t = 0; t < panel.GetTeamCount(); ++t) {
    const Q7_TeamHealthControl* bar = panel.GetBar(t);
    if (!bar) continue;
    for (uint32_t j = 0; j < kVunks; ++j) {
      const bool shrink = bar->GetSegmentLength(j) > 0.5f;
      panel.OnHealthChanged(t, static_cast<int32_t>(j), shrink ? 0.5f : -0.5f, shrink ? 1.0f : -1.0f);
      ++queued;
    }
  }
}

MatchRunner* g_Runner = nullptr;

void BM_HotSeatUpdate(benchmark::State& state) {
  if (!BenchGame::App()) {
    state.SkipWithError("the game application did not start");
    return;
  }
  VunksVUDApp& app = *BenchGame::App();
  MatchSetUp setUp;
  setUp.teams = kTeams;
  setUp.vunks = kVunks;
  setUp.level = "TwinHills";
  g_Runner = new MatchRunner(setUp, nullptr);
  MatchRunner& runner = *g_Runner;
  runner.RemoveSaveFolderAtEnd(BenchGame::SaveFolder());
  for (uint32_t ticks = 0; ticks < kStartTicks && !InHandOver() && !runner.IsOver(); ++ticks) Tick(app, runner);
  Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance();
  Q7_TeamHealthsControl* panel = hotSeat ? hotSeat->GetPanel() : nullptr;
  if (!InHandOver() || !panel || panel->GetTeamCount() != kTeams) {
    state.SkipWithError("the match did not reach a hand-over of four teams with the band arrived");
    return;
  }
  uint32_t now = 0, queued = 0;
  QueueChanges(*panel, queued);
  for (auto _ : state) {
    if (!panel->HasPendingChanges()) {
      state.PauseTiming();
      QueueChanges(*panel, queued);
      state.ResumeTiming();
    }
    now += 20;
    benchmark::DoNotOptimize(hotSeat->LogicUpdate(now));
    benchmark::DoNotOptimize(hotSeat->GraphicUpdate(now));
  }
  state.counters["changes"] = static_cast<double>(queued);
  state.counters["calls"] = kCallsPerUpdate;
  // The application stays for the reference's run; main ends it.
}
BENCHMARK(BM_HotSeatUpdate)->Iterations(20000);

// The reference: the same number of calls in a plain virtual-call loop.
void BM_PlainVirtualCalls(benchmark::State& state) { BenchReference::RunPlainVirtualCalls(state, kCallsPerUpdate); }
BENCHMARK(BM_PlainVirtualCalls);

}  // namespace

int main(int argc, char** argv) { return BenchGame::RunThenEnd(argc, argv, g_Runner); }
