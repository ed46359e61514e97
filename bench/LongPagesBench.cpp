// The how-to-play screen's Initialize (the template, the topic list and the page list of the
// keyboard pages with every item made) beside making as many plain static texts as the page list
// holds items; and one graphic update of the page list while it scrolls beside one with it at
// rest; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "ControlResources.h"
#include "FrontEndRoot.h"
#include "FrontEndBenchMain.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Screens/Q7_HowToPlayScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("LongPagesBench"); }

// The front end as the game has it, made once for the program: the edge manager with its
// standard edges, the callback pool and the front-end manager at the root of the task tree.
struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Q7_HowToPlayScreen::StaticClass(), 1200) {}
  // A how-to-play screen under the manager, initialised; the one before it taken down first.
  Q7_HowToPlayScreen* Open() {
    Close();
    screen = ZelPtr<Q7_HowToPlayScreen>(dynamic_cast<Q7_HowToPlayScreen*>(
        static_cast<IXSerializable*>(Q7_HowToPlayScreen::StaticClass()->CreateInstance())));
    if (!screen) std::abort();
    TaskMan::GetInstance()->AddChild(man, screen.Get());
    screen->Initialize();
    return screen.Get();
  }
  void Close() {
    if (!screen) return;
    screen->CleanUp();
    TaskMan::GetInstance()->RemoveChild(man, screen.Get());
    screen.Reset();
  }
  // Frames of the task tree as the game runs them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 20;
      TaskMan::GetInstance()->LogicUpdate(now);
      ScreenEdgeManager::GetInstance()->GraphicUpdate(now);
      TaskMan::GetInstance()->GraphicUpdate(now);
    }
  }
  ZelPtr<Q7_HowToPlayScreen> screen;
  uint32_t now = 1000;
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

// How many items the keyboard pages' list holds.
uint32_t ItemCount() {
  static const uint32_t count = [] {
    Q7_List* list = TheFrontEnd().Open()->GetPageList();
    if (!list || list->NumChildren() < 60) std::abort();
    return list->NumChildren();
  }();
  return count;
}

void BM_HowToPlayInitialize(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  const uint32_t items = ItemCount();
  for (auto _ : state) {
    state.PauseTiming();
    fe.Close();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fe.Open());
  }
  state.counters["items"] = items;
}
BENCHMARK(BM_HowToPlayInitialize)->Unit(benchmark::kMicrosecond);

void BM_AsManyPlainTexts(benchmark::State& state) {
  const uint32_t items = ItemCount();
  RootWindow* root = FrontEndBench::Root();
  std::vector<ZelPtr<BaseWindow>> made;
  made.reserve(items);
  for (auto _ : state) {
    state.PauseTiming();
    for (ZelPtr<BaseWindow>& window : made) {
      window->CleanUp();
      root->RemoveChild(window.Get());
    }
    made.clear();
    state.ResumeTiming();
    for (uint32_t i = 0; i < items; ++i) {
      ScreenControlStruct_StaticText desc;
      desc.text = "Text";
      desc.width = 300;
      desc.height = 40;
      desc.requestedParent = root;
      made.push_back(BaseScreen::CreateControl(desc, nullptr));
      if (!made.back()) std::abort();
    }
    benchmark::DoNotOptimize(made.data());
  }
  state.counters["items"] = items;
}
BENCHMARK(BM_AsManyPlainTexts)->Unit(benchmark::kMicrosecond);

// One graphic update of the page list, moved a little before each (scrolling) or not (at rest).
void PageListUpdate(benchmark::State& state, bool scrolling) {
  FrontEnd& fe = TheFrontEnd();
  Q7_List* list = fe.Open()->GetPageList();
  fe.Frames(20);
  const float limit = list->GetScrollLimit();
  if (limit <= 0) std::abort();
  uint32_t frame = 0;
  for (auto _ : state) {
    if (scrolling) {
      const float p = static_cast<float>(frame % 400) * limit / 200.0f;
      list->RecieveRemoteValue(SliderConnection::kValuePosition, p > limit ? 2 * limit - p : p);
    }
    ++frame;
    fe.now += 20;
    ScreenEdgeManager::GetInstance()->GraphicUpdate(fe.now);
    benchmark::DoNotOptimize(list->GraphicUpdate(fe.now));
  }
}
void BM_PageListScrolling(benchmark::State& state) { PageListUpdate(state, true); }
void BM_PageListAtRest(benchmark::State& state) { PageListUpdate(state, false); }
BENCHMARK(BM_PageListScrolling);
BENCHMARK(BM_PageListAtRest);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {4000, 1200, 1200}, &LoadResources); }
