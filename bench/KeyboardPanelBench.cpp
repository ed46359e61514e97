// Opening the key-binding panel (its 48 cells, 24 of them showing key names the keyboard looks
// up) beside making 48 plain text cells in a grid list, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "TextCells.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/KeyboardControlsPanel.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("KeyboardPanelBench"); }

struct FrontEnd : FrontEndBench::FrontEndRoot {
  // Runs once, when TheFrontEnd is first called ahead of the timed loop, so the panel's class is
  // registered and the key bindings are set before a panel opens.
  FrontEnd() : FrontEndRoot(Q7_GenericScreen::StaticClass(), 1200) {
    ZelRegisterClass(KeyboardControlsPanel::StaticClass());
    OSXInputMapper::GetInstance()->SetDefaults(false);
  }
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

// The panel's four edges as the settings screen makes them.
std::vector<EdgeId> PanelEdges() {
  auto edge = [](const char* name, const char* base, float fraction, float multiplier, uint32_t axis) {
    // The axis picks the pair of screen edges an offset lies between: LEFT and RIGHT for a
    // horizontal one, TOP and BOTTOM for a vertical one.
    const bool across = axis == kEdgeAxis_Horizontal;
    return EdgeRelativeOffset::FindOrCreateBetween(
        name, EdgeId(ScreenEdgeManager::FindEdge(base)), EdgeId(ScreenEdgeManager::FindEdge(across ? "LEFT" : "TOP")),
        EdgeId(ScreenEdgeManager::FindEdge(across ? "RIGHT" : "BOTTOM")), fraction, multiplier, axis);
  };
  // The order matters: KeyboardPanelLeft looks up KeyboardPanelRight by name as its base, so that
  // edge has to be made first. A braced list evaluates its entries from left to right, which keeps
  // this true.
  return {edge("KeyboardPanelRight", "LEFT", 0.8f, 0.0f, kEdgeAxis_Horizontal),
          edge("KeyboardPanelLeft", "KeyboardPanelRight", -0.6f, 1.0f, kEdgeAxis_Horizontal),
          edge("KeyboardPanelTop", "TOP", -0.1f, 1.0f, kEdgeAxis_Vertical),
          edge("KeyboardPanelBottom", "BOTTOM", 0.15f, 1.0f, kEdgeAxis_Vertical)};
}

void BM_OpenKeyboardPanel(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  for (auto _ : state) {
    state.PauseTiming();
    BaseScreen* screen = fe.OpenScreen<Q7_GenericScreen>();
    // The record below refers to these edges by name, so they are made before the panel; the
    // vector holds their ids until the round ends.
    const std::vector<EdgeId> edges = PanelEdges();
    BasePanelStruct record;
    record.name = "KeyboardChangePanel";
    record.SetSides("KeyboardPanelTop", "KeyboardPanelBottom", "KeyboardPanelLeft", "KeyboardPanelRight",
                    "KeyboardPanelRight");
    record.boxStyle = 1;
    state.ResumeTiming();
    // The one step under the clock: the screen, the edges and the record are made before it, and
    // the check and the closing come after it, all with timing paused.
    const int32_t index = screen->AddPanelToScreen<KeyboardControlsPanel>(record);
    state.PauseTiming();
    auto* panel = dynamic_cast<KeyboardControlsPanel*>(screen->GetPanel(index));
    // A panel of another type makes the cast null and ends the run, as does a total other than 48,
    // so the fixed counter below and the 48 cells of the reference match what was opened.
    if (!panel || panel->GetKeyList()->GetItemCount() + panel->GetNameList()->GetItemCount() != 48) std::abort();
    fe.CloseScreen();
    // The clock must be running again here, since the next round begins with PauseTiming, which
    // expects a running timer.
    state.ResumeTiming();
  }
  state.counters["cells"] = 48;
}
BENCHMARK(BM_OpenKeyboardPanel)->Unit(benchmark::kMicrosecond);

// Takes the same 48 as the panel's cell total, so the two times compare directly, without scaling.
void BM_As48TextCells(benchmark::State& state) { FrontEndBench::MakeTextCells(state, 48); }
BENCHMARK(BM_As48TextCells)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {4000, 1200, 1200}, &LoadResources); }
