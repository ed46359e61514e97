// A full screen switch to a screen of the template (the old screen's KillChildren, its 221
// shared edges freed with it and made again by the new one, a title, a right-hand list of 12 rows
// and 16 slot buttons) beside as many std::string comparisons as the switch's edge look-ups by
// name make (each a scan of the live edges: the creations' misses over all of them, the
// controls' bindings over half of them on average), in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ControlResources.h"
#include "FrontEndRoot.h"
#include "FrontEndBenchMain.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"

namespace {

constexpr uint32_t kRows = 12;
constexpr uint32_t kButtons = 16;
// The slots of the buttons: the bottom bar's and the right panel's.
constexpr uint32_t kFirstButtonSlot = 16;
constexpr uint32_t kTemplateEdges = 221;
// Every control binds its four sides by name: the title, the list with its slider and
// background, the rows, the buttons, the notification button and the network icon.
constexpr uint32_t kBoundControls = 1 + 3 + kRows + kButtons + 2;

const _ZELGUID CLSID_BenchGenericScreen = {0x5eb1a0b1, 0x7c01, 0x4e01,
                                           {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x0b, 0x01}};

}  // namespace

// The screen switched to: the template with a title, the list and the buttons.
class BenchGenericScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(BenchGenericScreen, XEntityClass)

 public:
  void Initialize() override {
    Q7_GenericScreen::Initialize();
    CreateTitle(false);
    SetTitleText("Options", false);
    CreateRightPanel(false, 0, true, 0.135f, 0.5f);
    for (uint32_t i = 0; i < kRows; ++i) (void)AddTextOption("Row", 0, {}, false);
    for (uint32_t i = 0; i < kButtons; ++i) (void)AddTextButton("Go", kFirstButtonSlot + i, i % 4, {}, false);
  }
};
ZEL_CLASS_RECORD(BenchGenericScreen, "BenchGenericScreen", CLSID_BenchGenericScreen, &g_VunksVUDUnit, 0);
XEntityClass BenchGenericScreen::s_Class(&s_BenchGenericScreen_Record, Q7_GenericScreen::StaticClass(),
                                         &ZelFactory<BenchGenericScreen>);

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("GenericScreenBench"); }

// The front end as the game has it: the edge manager with its standard edges, the callback
// pool and the front-end manager at the root of the task tree, made once for the program.
struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(BenchGenericScreen::StaticClass(), 800) {}
  // Pushes the screen's entry and shows it (the current screen goes); the entry comes off
  // again so that the stack keeps its depth.
  void Switch() {
    man->PushScreenStack(new FrontendMan::ScreenStack("BenchGenericScreen", CLSID_BenchGenericScreen));
    man->ShowTopScreen();
    man->PopScreenStack();
  }
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

void BM_GenericScreenSwitch(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  fe.Switch();
  // The screen holds what it is meant to: the title, the last row and the last button.
  auto* screen = dynamic_cast<BenchGenericScreen*>(fe.man->GetCurrentScreen());
  BaseWindow* root = screen ? screen->GetRootWindow() : nullptr;
  if (!root || !root->FindChild("GnrcScrnTitle") || !root->FindChild("GnrcScrnRightPanel") ||
      !root->FindChild("Option11"))
    std::abort();
  for (auto _ : state) {
    fe.Switch();
    benchmark::DoNotOptimize(fe.man->GetCurrentScreen());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenericScreenSwitch);

// The comparisons of one switch: each of the 221 edges made after a scan of the edges live then
// (the standard ones and those made before it), each control's four bindings over half of all.
uint64_t ComparisonsOfASwitch() {
  FrontEnd& fe = TheFrontEnd();
  fe.Switch();
  const uint64_t all = ScreenEdgeManager::GetLiveEdgeCount();
  const uint64_t before = all - kTemplateEdges;
  uint64_t n = 0;
  for (uint64_t k = 0; k < kTemplateEdges; ++k) n += before + k;
  return n + 4ull * kBoundControls * all / 2;
}

void BM_StringComparisonsOfASwitch(benchmark::State& state) {
  static const uint64_t comparisons = ComparisonsOfASwitch();
  // Edge names of the template's length, differing only near their ends as its names do.
  std::vector<std::string> names;
  for (int i = 0; i < 256; ++i) names.push_back("GnrcScrnBottomButton" + std::to_string(i) + "Left");
  const std::string wanted = "GnrcScrnBottomButton999Left";
  for (auto _ : state) {
    uint64_t equal = 0;
    for (uint64_t i = 0; i < comparisons; ++i) equal += names[i & 255] == wanted ? 1 : 0;
    benchmark::DoNotOptimize(equal);
  }
  state.counters["comparisons"] = static_cast<double>(comparisons);
}
BENCHMARK(BM_StringComparisonsOfASwitch);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {2000, 600, 600}, &LoadResources); }
