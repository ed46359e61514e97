// The team editor's selection panel: its 150 ms slide in over a list of 16 team cells (eight
// frames of 20 ms, each the screen's logic updates, the edge pass and the graphic updates, then
// parked again at once) beside a plain loop updating as many floats as the slide moves edges in
// those frames, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "PreviewMeshes.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/World/BaseMesh.h"

namespace {

constexpr int kTeams = 16;
constexpr int kSlideFrames = 8;  // 150 ms in frames of 20 ms, the last arriving

void LoadResources() { FrontEndBench::LoadControlResources("TeamEditorBench"); }

// The front end with a plain screen, a save of 16 teams and the selection panel built on it.
struct Slide : FrontEndBench::FrontEndRoot {
  Slide() : FrontEndRoot(Q7_TeamSelectionPanel::StaticClass(), 800) {
    save = ZelPtr<SaveGameData>(static_cast<SaveGameData*>(static_cast<XContainer*>(SaveGameData::StaticClass()->CreateInstance())));
    for (int i = 0; i < kTeams; ++i) {
      ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
      team->SetTeamName(XString(("Team " + std::to_string(i)).c_str()));
      team->SetDefaultTeam(i >= kTeams - 4);
      team->SetNumVunks(4);
      ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), team.Get());
    }
    data.SetSaveGameData(save.Get());
    ZelIUnknown* made = BaseScreen::StaticClass()->CreateInstance();
    if (!made) std::abort();
    screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(static_cast<IXSerializable*>(made)));
    TaskMan::GetInstance()->AddChild(man.Get(), screen.Get());
    screen->Initialize();
    screen->PostInitialize();
    PanelStruct_TeamSelection record;
    record.name = "Bench";
    record.removeWhenHidden = 0;
    index = screen->AddPanelToScreen<Q7_TeamSelectionPanel>(record);
    panel = screen->GetPanel(index);
    auto* selection = dynamic_cast<Q7_TeamSelectionPanel*>(panel);
    if (!panel || !selection || !selection->GetTeamList() || selection->GetTeamList()->GetItemCount() != kTeams)
      std::abort();
    for (int k = 0; k < 2; ++k) Run();  // the cells' first frames
  }
  // One slide in, frame by frame, and the panel parked again; the edges whose place the slide
  // changed in its last frame, counted when asked.
  uint32_t Run(bool count = false) {
    screen->ShowPanel(index, true);
    uint32_t moved = 0;
    for (int f = 0; f < kSlideFrames; ++f) {
      now += 20;
      FrontEndBench::LogicPass(*screen, now);
      ScreenEdgeManager::GetInstance()->GraphicUpdate(now);
      if (count && f == 0)
        for (uint32_t id = 0; id < ScreenEdgeManager::GetEdgeCapacity(); ++id)
          moved += ScreenEdgeManager::IsValidEdge(static_cast<int32_t>(id)) == ZEL_OK &&
                           ScreenEdgeManager::HasEdgeMoved(static_cast<int32_t>(id))
                       ? 1
                       : 0;
      FrontEndBench::GraphicPass(*screen, now);
    }
    panel->Hide(true);
    panel->SetSlideTarget(0.0f, true);
    return moved;
  }
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  ZelPtr<BaseScreen> screen;
  int32_t index = -1;
  BasePanel* panel = nullptr;
  uint32_t now = 1000;
};

Slide& TheSlide() {
  static Slide* slide = new Slide;  // lives to the end of the program
  return *slide;
}

void BM_TeamSelectionSlide(benchmark::State& state) {
  Slide& slide = TheSlide();
  for (auto _ : state) benchmark::DoNotOptimize(slide.Run());
  if (slide.panel->GetShowProgress() > 0.01f) state.SkipWithError("the panel was not parked again");
  state.SetItemsProcessed(state.iterations() * kTeams);
}
BENCHMARK(BM_TeamSelectionSlide);

// The reference: as many floats as the slide moves edges, each recomputed from a base, a
// fraction and a distance, in each of the slide's frames.
void BM_PlainEdgeFloats(benchmark::State& state) {
  static const uint32_t moved = TheSlide().Run(true);
  std::vector<float> edges(moved ? moved : 1, 1.0f);
  float multiplier = 0;
  for (auto _ : state) {
    for (int f = 0; f < kSlideFrames; ++f) {
      multiplier += 0.125f;
      for (size_t i = 0; i < edges.size(); ++i) edges[i] = edges[i] * 0.5f + 0.3f * multiplier * 371.2f;
    }
    benchmark::DoNotOptimize(edges.data());
  }
  state.counters["edges"] = static_cast<double>(moved);
  state.SetItemsProcessed(state.iterations() * kTeams);
}
BENCHMARK(BM_PlainEdgeFloats);

}  // namespace

int main(int argc, char** argv) {
  ZelRegisterClass(BaseMesh::StaticClass());
  ZelRegisterClass(BaseVunkMesh::StaticClass());
  ZelRegisterClass(Q7_VunkControl::StaticClass());
  ZelRegisterClass(Q7_TeamGridItem::StaticClass());
  return FrontEndBench::Run(argc, argv, {2000, 600, 600}, &LoadResources);
}
