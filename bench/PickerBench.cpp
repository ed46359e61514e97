// The team editor's pickers: building the hat picker (95 cells, 20 of them turning meshes) and
// the gravestone picker (33 meshes) beside making as many plain text cells in a grid list; and a
// frame of the editor with the hat grid shown, one while that grid scrolls, beside a frame of the
// editor without a picker (each frame the screen's logic updates, the edge pass and the graphic
// updates); each pair in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "PreviewMeshes.h"
#include "TextCells.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Screens/TeamEditor/Q7_IconGridPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"
#include "VunksVUD/World/BaseMesh.h"

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("PickerBench"); }

template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// The front end with the editor's classes and a save of three teams of the player's own.
struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Q7_TeamSettingsScreen::StaticClass(), 1600) {
    ZelRegisterClass(Q7_IconGridPanel::StaticClass());
    ZelRegisterClass(Q7_VunkCustomizationPanel::StaticClass());
    ZelRegisterPendingClasses();
    save = MakeData<SaveGameData>();
    for (int i = 0; i < 3; ++i) {
      ZelPtr<TeamData> team = MakeData<TeamData>();
      team->SetTeamName(XString(("Team " + std::to_string(i)).c_str()));
      team->SetTeamNameId(XString(("Team " + std::to_string(i) + "  1").c_str()));
      team->SetNumVunks(4);
      XString* names = team->m_VunkNames.Edit(4);
      uint32_t* classes = team->m_VunkClasses.Edit(4);
      for (uint32_t j = 0; j < 4; ++j) {
        names[j] = XString(("Vunk " + std::to_string(j)).c_str());
        classes[j] = j;
      }
      ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), team.Get());
    }
    data.SetSaveGameData(save.Get());
    data.SetGameData(MakeData<GameData>().Get());
  }
  Q7_TeamSettingsScreen* Open() {
    Close();
    screen = ZelPtr<BaseScreen>(
        dynamic_cast<BaseScreen*>(static_cast<IXSerializable*>(Q7_TeamSettingsScreen::StaticClass()->CreateInstance())));
    if (!screen) std::abort();
    TaskMan::GetInstance()->AddChild(man, screen.Get());
    screen->Initialize();
    screen->PostInitialize();
    for (int k = 0; k < 3; ++k) Frame();
    return dynamic_cast<Q7_TeamSettingsScreen*>(screen.Get());
  }
  void Close() {
    if (!screen) return;
    screen->CleanUp();
    TaskMan::GetInstance()->RemoveChild(man, screen.Get());
    screen.Reset();
  }
  void Frame() {
    now += 20;
    FrontEndBench::LogicPass(*screen, now);
    ScreenEdgeManager::GetInstance()->GraphicUpdate(now);
    FrontEndBench::GraphicPass(*screen, now);
  }
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  ZelPtr<BaseScreen> screen;
  uint32_t now = 1000;
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

// The picker of that position built on a fresh editor, the building timed.
void BuildPicker(benchmark::State& state, uint32_t closedId, uint32_t cells) {
  FrontEnd& fe = TheFrontEnd();
  for (auto _ : state) {
    state.PauseTiming();
    Q7_TeamSettingsScreen* editor = fe.Open();
    state.ResumeTiming();
    closedId == 0 ? editor->CreateHatPanel() : editor->CreateGravestonePanel();
    state.PauseTiming();
    auto* picker = dynamic_cast<Q7_IconGridPanel*>(editor->GetPanel(static_cast<int32_t>(editor->GetPickerPanel(closedId))));
    if (!picker || picker->GetButtonCount() != cells) std::abort();
    state.ResumeTiming();
  }
  fe.Close();
  state.counters["cells"] = cells;
}

using FrontEndBench::MakeTextCells;

void BM_BuildHatPicker(benchmark::State& state) { BuildPicker(state, 0, 95); }
BENCHMARK(BM_BuildHatPicker)->Unit(benchmark::kMicrosecond);

void BM_As95TextCells(benchmark::State& state) { MakeTextCells(state, 95); }
BENCHMARK(BM_As95TextCells)->Unit(benchmark::kMicrosecond);

void BM_BuildGravestonePicker(benchmark::State& state) { BuildPicker(state, 4, 33); }
BENCHMARK(BM_BuildGravestonePicker)->Unit(benchmark::kMicrosecond);

void BM_As33TextCells(benchmark::State& state) { MakeTextCells(state, 33); }
BENCHMARK(BM_As33TextCells)->Unit(benchmark::kMicrosecond);

// Frames of the editor: 0 without a picker, 1 with the hat grid shown, 2 while it scrolls.
void EditorFrames(benchmark::State& state, int kind) {
  FrontEnd& fe = TheFrontEnd();
  Q7_TeamSettingsScreen* editor = fe.Open();
  GridList* grid = nullptr;
  if (kind > 0) {
    editor->CreateHatPanel();
    const int32_t index = static_cast<int32_t>(editor->GetPickerPanel(0));
    auto* picker = dynamic_cast<Q7_IconGridPanel*>(editor->GetPanel(index));
    if (!picker) std::abort();
    editor->ShowPanel(index, true);
    for (int k = 0; k < 12; ++k) fe.Frame();
    grid = picker->GetGrid();
    if (!grid || grid->GetLineCount() < 4) std::abort();
  }
  int frame = 0;
  for (auto _ : state) {
    // Back and forth over the grid's lines, a new target every 30 frames.
    if (kind == 2 && frame++ % 30 == 0) grid->SetScrollTarget(grid->GetScrollTarget() > 0 ? 0.0f : 20.0f);
    fe.Frame();
  }
  fe.Close();
}

void BM_EditorFrame(benchmark::State& state) { EditorFrames(state, 0); }
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond);

void BM_EditorFrameWithHatGrid(benchmark::State& state) { EditorFrames(state, 1); }
BENCHMARK(BM_EditorFrameWithHatGrid)->Unit(benchmark::kMicrosecond);

void BM_EditorFrameWhileTheHatGridScrolls(benchmark::State& state) { EditorFrames(state, 2); }
BENCHMARK(BM_EditorFrameWhileTheHatGridScrolls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ZelRegisterClass(BaseMesh::StaticClass());
  ZelRegisterClass(BaseVunkMesh::StaticClass());
  ZelRegisterClass(Q7_VunkControl::StaticClass());
  ZelRegisterClass(Q7_VunkGridItem::StaticClass());
  return FrontEndBench::Run(argc, argv, {4000, 1600, 1600}, &LoadResources);
}
