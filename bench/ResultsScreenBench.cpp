// The results screen built from a list of 60 records (40 statistics rows, 12 card rows, 6 result
// rows, a grade and a flag pair) beside building as many plain text cells in one bare grid; and
// one frame with the statistics page shown beside a frame of an empty screen; each pair in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "TextCells.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("ResultsScreenBench"); }

using Stats = std::vector<FrontendMan::Stat>;

// 40 statistics rows (plain and team rows), 12 card rows, 6 result rows, a grade, a flag pair.
const Stats& Records() {
  static const Stats stats = [] {
    Stats s;
    for (int i = 0; i < 40; ++i) s.push_back({XString(("Statistic " + std::to_string(i)).c_str()), i % 2 ? 0xFF00FFu : 0u,
                                              i % 2 ? 2u : 1u});
    for (int i = 0; i < 12; ++i) s.push_back({XString(("Card " + std::to_string(i)).c_str()), 0, 6});
    for (int i = 0; i < 6; ++i) s.push_back({XString(("Result " + std::to_string(i)).c_str()), 0x00FF00u, 4});
    s.push_back({XString(""), 0x0102, 5});
    s.push_back({XString(""), 0x01000000, 16});
    return s;
  }();
  return stats;
}
constexpr uint32_t kRows = 58;

struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Q7_PostRoundScreen::StaticClass(), 1200) { ZelRegisterClass(Q7_VunkControl::StaticClass()); }
  // A screen of the class under the manager with the records set on it, initialised.
  BaseScreen* Open(ZelClass* cls, const Stats* stats) {
    return OpenScreen(cls, [stats](BaseScreen& s) {
      if (auto* results = dynamic_cast<Q7_PostRoundScreen*>(&s); results && stats) results->SetResults(*stats, {}, {}, {});
    });
  }
  // One frame of the task tree as the game runs it.
  void Frame() {
    now += 20;
    TaskMan::GetInstance()->LogicUpdate(now);
    ScreenEdgeManager::GetInstance()->GraphicUpdate(now);
    TaskMan::GetInstance()->GraphicUpdate(now);
  }
  uint32_t now = 1000;
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

void BM_ResultsScreenInitialize(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  for (auto _ : state) {
    state.PauseTiming();
    fe.CloseScreen();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fe.Open(Q7_PostRoundScreen::StaticClass(), &Records()));
  }
  auto* results = dynamic_cast<Q7_PostRoundScreen*>(fe.screen.Get());
  if (!results || results->GetStatisticsGrid()->GetItemCount() != 40 || results->GetCardsGrid()->GetItemCount() != 12)
    std::abort();
  state.counters["records"] = static_cast<double>(Records().size());
}
BENCHMARK(BM_ResultsScreenInitialize)->Unit(benchmark::kMicrosecond);

void BM_AsManyTextCellsInABareGrid(benchmark::State& state) {
  FrontEndBench::MakeTextCellsInAFreshGrid(state, kRows, "Statistic", "records");
}
BENCHMARK(BM_AsManyTextCellsInABareGrid)->Unit(benchmark::kMicrosecond);

// One frame of the tree with the results screen on its statistics page, or with an empty screen.
void OneFrame(benchmark::State& state, bool results) {
  FrontEnd& fe = TheFrontEnd();
  BaseScreen* screen = fe.Open(results ? Q7_PostRoundScreen::StaticClass() : BaseScreen::StaticClass(), &Records());
  if (auto* r = dynamic_cast<Q7_PostRoundScreen*>(screen)) r->ShowPage(Q7_PostRoundScreen::kPageStatistics);
  for (int i = 0; i < 20; ++i) fe.Frame();
  for (auto _ : state) fe.Frame();
}
void BM_StatisticsPageFrame(benchmark::State& state) { OneFrame(state, true); }
void BM_EmptyScreenFrame(benchmark::State& state) { OneFrame(state, false); }
BENCHMARK(BM_StatisticsPageFrame);
BENCHMARK(BM_EmptyScreenFrame);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {4000, 1200, 1200}, &LoadResources); }
