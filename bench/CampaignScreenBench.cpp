// The campaign screen: its Initialize (the base's team button, toggle, Go and 14 edges, the 36
// list cells with up to five pictures each, the mission panel's 19 controls on its 32 edges,
// the stored selection applied) with the screen let go again, beside creating and releasing as
// many plain windows and as many edges, in the same run. Run through scripts/bench: the screen
// saves its selection into the scratch save folder it gives.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

// What the Initialize makes: 36 cells of a box, a text and up to five pictures; the panel's 19
// controls; the base's title, list, slider, team button, toggle and Go with their parts.
constexpr int kWindows = 36 * 7 + 19 + 20;
// The base's 14 edges and the mission panel's 32.
constexpr int kEdges = 14 + 32;

void LoadResources() { FrontEndBench::LoadControlResources("CampaignScreenBench"); }

template <class T>
ZelPtr<T> New() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// The front end and a save of one team of the player's own, the first introduction seen.
struct Campaign : FrontEndBench::FrontEndRoot {
  Campaign() : FrontEndRoot(Q7_CampaignScreen::StaticClass(), 1200) {
    save = New<SaveGameData>();
    ZelPtr<TeamData> team = New<TeamData>();
    if (!save || !team) std::abort();
    team->SetTeamName(XString("Bench"));
    team->SetNumVunks(4);
    ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), team.Get());
    data.SetSaveGameData(save.Get());
    if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
      store->SetBool(Q7_CampaignScreen::kFirstTimeKey, true, false);
  }
  ZelPtr<Q7_CampaignScreen> Open() {
    ZelIUnknown* made = Q7_CampaignScreen::StaticClass()->CreateInstance();
    if (!made) std::abort();
    ZelPtr<Q7_CampaignScreen> screen(static_cast<Q7_CampaignScreen*>(static_cast<IXSerializable*>(made)));
    TaskMan::GetInstance()->AddChild(man.Get(), screen.Get());
    screen->Initialize();
    screen->PostInitialize();
    return screen;
  }
  void Close(ZelPtr<Q7_CampaignScreen>& screen) {
    screen->CleanUp();
    TaskMan::GetInstance()->RemoveChild(man.Get(), screen.Get());
    screen.Reset();
  }
  CommonGameData data;
  ZelPtr<SaveGameData> save;
};

Campaign& TheCampaign() {
  static Campaign* campaign = new Campaign;  // lives to the end of the program
  return *campaign;
}

void BM_CampaignInitialize(benchmark::State& state) {
  Campaign& c = TheCampaign();
  for (auto _ : state) {
    ZelPtr<Q7_CampaignScreen> screen = c.Open();
    if (!screen->GetRightPanel() || screen->GetRightPanel()->GetItemCount() != 36) {
      state.SkipWithError("the campaign screen did not build its 36 cells");
      return;
    }
    c.Close(screen);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CampaignInitialize);

// The reference: as many plain windows made, parented and let go, and as many relative edges
// made on the standard edges and released.
void BM_PlainWindowsAndEdges(benchmark::State& state) {
  TheCampaign();
  const int32_t top = ScreenEdgeManager::FindEdge("TOP"), bottom = ScreenEdgeManager::FindEdge("BOTTOM");
  if (top < 0 || bottom < 0) {
    state.SkipWithError("no standard edges");
    return;
  }
  std::vector<ZelPtr<BaseWindow>> windows;
  std::vector<int32_t> edges;
  windows.reserve(kWindows);
  edges.reserve(kEdges);
  for (auto _ : state) {
    ZelPtr<BaseWindow> root(static_cast<BaseWindow*>(static_cast<IXSerializable*>(BaseWindow::StaticClass()->CreateInstance())));
    for (int i = 0; i < kWindows; ++i) {
      windows.emplace_back(static_cast<BaseWindow*>(static_cast<IXSerializable*>(BaseWindow::StaticClass()->CreateInstance())));
      root->AddChild(windows.back().Get());
    }
    for (int i = 0; i < kEdges; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "BenchEdge%d", i);
      edges.push_back(ScreenEdgeManager::CreateRelativeEdge(name, top, top, bottom, kEdgeAxis_Vertical,
                                                            -0.01f * static_cast<float>(i), 1.0f, false, nullptr));
    }
    for (ZelPtr<BaseWindow>& w : windows) root->RemoveChild(w.Get());
    for (int32_t e : edges) ScreenEdgeManager::ReleaseEdge(e);
    windows.clear();
    edges.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainWindowsAndEdges);

}  // namespace

int main(int argc, char** argv) {
  ZelRegisterClass(Q7_GenericGameScreen::StaticClass());
  ZelRegisterClass(Q7_MultiIconTextGridItem::StaticClass());
  return FrontEndBench::Run(argc, argv, {4000, 600, 1200}, &LoadResources);
}
