// The tabbed results screen built from 60 statistics lines (56 text and card lines, two result
// lines, a campaign mission and its coins) with its social grid filled from a 100-entry
// leaderboard reply (scripted on the connection, read by the real parser: the 28 rows it keeps),
// beside building as many plain text cells in one bare grid; and one frame
// with the statistics tab shown beside a frame of an empty screen; each pair in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "TextCells.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Results/Q7_NewPostRoundScreen.h"
#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Shop/Q7_ShareButton.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "../tests/Support/MadeServerMan.h"
#include "../tests/Support/ScriptedOnline.h"

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("TabbedResultsBench"); }

using Stats = std::vector<FrontendMan::Stat>;
using Screen = Q7_NewPostRoundScreen;

constexpr uint32_t kStatLines = 60, kStatCells = 56, kReplyEntries = 100, kRowsKept = 28;
constexpr uint32_t kCells = kStatCells + kRowsKept;

const Stats& Records() {
  static const Stats stats = [] {
    Stats s;
    for (uint32_t i = 0; i < 44; ++i)
      s.push_back({XString(("Statistic " + std::to_string(i)).c_str()), i % 2 ? 0xFF00FFu : 0u, i % 2 ? 2u : 1u});
    for (uint32_t i = 0; i < 12; ++i) s.push_back({XString(("Card " + std::to_string(i)).c_str()), 0, 6});
    s.push_back({XString("TIME_01:23"), 0, 4});
    s.push_back({XString("Result"), 0x00FF00u, 4});
    s.push_back({XString(""), 0, 17});
    s.push_back({XString(""), 0x00050A14, 8});
    return s;
  }();
  return stats;
}

// The web service's reply of a board of 100 rows, enciphered.
const std::string& Reply() {
  static const std::string reply = [] {
    std::string r = "0|" + std::to_string(kReplyEntries);
    for (uint32_t i = 0; i < kReplyEntries; ++i) {
      r.append("|").append(std::to_string(i)).append(",Player ").append(std::to_string(i));
      r.push_back('\0');
      r += std::to_string(1000 - i);
    }
    return ScriptedOnline::Enciphered(r + "^");
  }();
  return reply;
}

struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Screen::StaticClass(), 1500) {
    for (ZelClass* cls : {Q7_VunkControl::StaticClass(), Q7_CoinControl::StaticClass(), Q7_ShareButton::StaticClass()})
      ZelRegisterClass(cls);
    // Signed in: the request channel's account valid and login state 11; each leaderboard
    // request answered as it starts.
    ScriptedOnline::SignIn(*server);
    online.connector.SetDefault(ScriptedReply::Text(Reply()));
  }
  // A screen of the class under the manager with the records set on it, initialised.
  BaseScreen* Open(ZelClass* cls, const Stats* stats) {
    return OpenScreen(cls, [stats](BaseScreen& s) {
      if (auto* tabbed = dynamic_cast<Screen*>(&s); tabbed && stats) tabbed->SetResults(*stats, {}, {}, {});
    });
  }
  void Frame() {
    now += 20;
    TaskMan::GetInstance()->LogicUpdate(now);
    ScreenEdgeManager::GetInstance()->GraphicUpdate(now);
    TaskMan::GetInstance()->GraphicUpdate(now);
  }
  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  uint32_t now = 1000;
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

void BM_TabbedResultsWithLeaderboard(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  for (auto _ : state) {
    state.PauseTiming();
    fe.CloseScreen();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fe.Open(Screen::StaticClass(), &Records()));
    // The reply read and the screen's callback run.
    for (int i = 0; i < 3; ++i) {
      fe.server->LogicUpdate(20);
      fe.Frame();
    }
  }
  auto* tabbed = dynamic_cast<Screen*>(fe.screen.Get());
  if (!tabbed || tabbed->GetStatsGrid()->GetItemCount() != kStatCells ||
      tabbed->GetSocialGrid()->GetItemCount() != kRowsKept)
    std::abort();
  state.counters["records"] = kStatLines;
  state.counters["cells"] = kCells;
}
BENCHMARK(BM_TabbedResultsWithLeaderboard)->Unit(benchmark::kMicrosecond);

void BM_AsManyTextCellsInABareGrid(benchmark::State& state) {
  FrontEndBench::MakeTextCellsInAFreshGrid(state, kCells, "Statistic", "cells");
}
BENCHMARK(BM_AsManyTextCellsInABareGrid)->Unit(benchmark::kMicrosecond);

// One frame of the tree with the tabbed screen on its statistics tab, or with an empty screen.
void OneFrame(benchmark::State& state, bool tabbed) {
  FrontEnd& fe = TheFrontEnd();
  BaseScreen* screen = fe.Open(tabbed ? Screen::StaticClass() : BaseScreen::StaticClass(), &Records());
  if (auto* t = dynamic_cast<Screen*>(screen)) t->ShowStatsTab();
  for (int i = 0; i < 20; ++i) fe.Frame();
  for (auto _ : state) fe.Frame();
}
void BM_StatisticsTabFrame(benchmark::State& state) { OneFrame(state, true); }
void BM_EmptyScreenFrame(benchmark::State& state) { OneFrame(state, false); }
BENCHMARK(BM_StatisticsTabFrame);
BENCHMARK(BM_EmptyScreenFrame);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {6000, 1500, 1500}, &LoadResources); }
