// One logic and one graphics update of a screen with 40 coin counters that are counting (20
// gains, each counting into its own balance, a step on every update), beside one update of a
// screen with 40 plain static texts; both in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("CoinCounterBench"); }

constexpr uint32_t kControls = 40;
// Enough to count on every update of any run.
constexpr int32_t kGain = 100000000;

struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(BaseScreen::StaticClass(), 800) {
    // Registered after the root's own classes: queued, then taken into the registry.
    ZelRegisterClass(Q7_CoinControl::StaticClass());
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
  }
  // 40 ms an update: a counter of the default 30 ms interval steps on each.
  void Frame() {
    now += 40;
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

// A control's place: a grid of 8 by 5 cells of 50 by 30 points.
void Place(BaseScreenControlStruct& desc, uint32_t i) {
  desc.x = -200.0f + 50.0f * static_cast<float>(i % 8);
  desc.y = -60.0f + 30.0f * static_cast<float>(i / 8);
  desc.width = 48;
  desc.height = 28;
  desc.introType = 0;
  desc.rotationMin = desc.rotationMax = 0;
}

void BM_CountingCoinCounters(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  BaseScreen* screen = fe.OpenScreen<BaseScreen>();
  std::vector<ZelPtr<BaseWindow>> held;
  std::vector<Q7_CoinControl*> counters;
  for (uint32_t i = 0; i < kControls; ++i) {
    ScreenControlStruct_CoinControl desc;
    desc.name = "Counter";
    Place(desc, i);
    const bool gain = i % 2 == 0;
    desc.counterType = gain ? Q7_CoinControl::kModeGive : Q7_CoinControl::kModeTotal;
    desc.startValue = gain ? kGain : 0;
    held.push_back(screen->GetRootWindow()->AddControl(desc, screen));
    counters.push_back(Q7_CoinControl::Cast(held.back().Get()));
    if (!counters.back()) std::abort();
  }
  for (uint32_t i = 0; i < kControls; i += 2) counters[i]->StartCounting(counters[i + 1], nullptr);
  fe.Frame();
  for (auto _ : state) fe.Frame();
  for (Q7_CoinControl* c : counters)
    if (!c->IsCounting()) std::abort();
  state.counters["controls"] = kControls;
  fe.CloseScreen();
}
BENCHMARK(BM_CountingCoinCounters);

void BM_PlainStaticTexts(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  BaseScreen* screen = fe.OpenScreen<BaseScreen>();
  std::vector<ZelPtr<BaseWindow>> held;
  for (uint32_t i = 0; i < kControls; ++i) {
    ScreenControlStruct_StaticText desc;
    desc.name = "Text";
    Place(desc, i);
    desc.text = "1234";
    desc.lookUp = 0;
    desc.textTiltMin = desc.textTiltMax = 0;
    held.push_back(screen->GetRootWindow()->AddControl(desc, screen));
    if (!Q7_StaticText::Cast(held.back().Get())) std::abort();
  }
  fe.Frame();
  for (auto _ : state) fe.Frame();
  state.counters["controls"] = kControls;
  fe.CloseScreen();
}
BENCHMARK(BM_PlainStaticTexts);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {6000, 1500, 1500}, &LoadResources); }
