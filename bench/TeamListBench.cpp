// The team list: one logic and one graphic update of a scrolling list showing six team cells
// (four creature previews each, 24 in all) beside the same list of six text cells, in the same
// run. The list's target swaps between its top and a quarter of a line down every frame, so every
// frame lays the cells out again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEndBenchMain.h"
#include "PreviewMeshes.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

using FrontEndBench::Root;

constexpr int kCells = 6;

// "NULL", the font and the four class meshes with every idle clip and the accessory locators.
void LoadResources() {
  std::vector<ZelPtr<XBaseResourceDescriptor>> held;
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get()));
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeText("Font").Get()));
  FrontEndBench::AppendPreviewMeshes(held);
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) all.push_back(d.Get());
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("TeamListBench", all.data(),
                                                           static_cast<uint32_t>(all.size())) != ZEL_OK)
    std::abort();
}

// A vertical list of six rows of one column on 400 x 600, no box, clipped, holding eight cells.
ZelPtr<GridList> MakeList(const char* name) {
  ScreenControlStruct_GridBox desc;
  desc.name = name;
  desc.width = 400;
  desc.height = 600;
  desc.rowsOrAspect = kCells;
  desc.columns = 1;
  desc.horizontalSpacing = desc.verticalSpacing = 0;
  desc.scrollDirection = 1;
  desc.boxStyle = 0;
  desc.introType = 0;
  desc.requestedParent = Root();
  ZelPtr<GridList> list = GridList::Create(desc);
  if (!list) std::abort();
  return list;
}

ZelPtr<TeamData> MakeTeam(int i) {
  ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
  if (!team) std::abort();
  team->SetTeamName(XString(("Team " + std::to_string(i)).c_str()));
  team->SetControl(static_cast<uint32_t>(i % 6));
  team->SetAlliedGroup(static_cast<uint32_t>(i % 4 + 1));
  team->SetNumVunks(4);
  uint32_t* classes = team->m_VunkClasses.Edit(4);
  for (uint32_t k = 0; k < 4; ++k) classes[k] = k;
  return team;
}

struct Lists {
  ZelPtr<GridList> teams, texts;
  std::vector<ZelPtr<TeamData>> teamData;
};

// Both lists past their first frames: the team cells' previews made.
Lists& TheLists() {
  static Lists* lists = [] {
    auto* l = new Lists;
    ZelLocalRandSeed(6);
    l->teams = MakeList("Teams");
    l->texts = MakeList("Texts");
    for (int i = 0; i < kCells + 2; ++i) {
      l->teamData.push_back(MakeTeam(i));
      GridItemStruct_Team team;
      team.name = "Team";
      team.team = l->teamData.back();
      team.boxStyle = 0;
      team.rotationMin = team.rotationMax = 0;
      if (!l->teams->CreateItem(&team)) std::abort();
      GridItemStruct_Text text;
      text.name = "Text";
      text.text = "Team";
      text.boxStyle = 0;
      text.rotationMin = text.rotationMax = 0;
      if (!l->texts->CreateItem(&text)) std::abort();
    }
    for (uint32_t t = 20; t < 400; t += 20)
      for (GridList* list : {l->teams.Get(), l->texts.Get()}) {
        FrontEndBench::LogicPass(*list, t);
        FrontEndBench::GraphicPass(*list, t);
      }
    return l;
  }();
  return *lists;
}

int CountPreviews(GridList& list) {
  int n = 0;
  for (uint32_t i = 0; BaseGridItem* cell = list.GetItem(i); ++i)
    if (Q7_TeamGridItem* team = Q7_TeamGridItem::Cast(cell))
      for (uint32_t k = 0; k < Q7_TeamGridItem::kVunkCount; ++k) n += team->GetPreview(k) ? 1 : 0;
  return n;
}

// The target swaps between the top and a quarter of a line down every frame, and a frame covers
// a part of the way: the cells move every frame, the first six always in view.
void Scroll(benchmark::State& state, GridList& list) {
  static uint32_t now = 1000;
  bool down = false;
  for (auto _ : state) {
    list.SetScrollTarget((down = !down) ? 0.25f : 0.0f);
    now += 20;
    FrontEndBench::LogicPass(list, now);
    FrontEndBench::GraphicPass(list, now);
  }
  if (list.GetScrollOffset() <= 0) state.SkipWithError("the list did not scroll");
  state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_TeamListFrameWhileScrolling(benchmark::State& state) {
  GridList& list = *TheLists().teams;
  if (CountPreviews(list) < kCells * 4) state.SkipWithError("the visible team cells have no previews");
  Scroll(state, list);
}
BENCHMARK(BM_TeamListFrameWhileScrolling);

// The reference: the same list of six text cells.
void BM_TextListFrameWhileScrolling(benchmark::State& state) { Scroll(state, *TheLists().texts); }
BENCHMARK(BM_TextListFrameWhileScrolling);

}  // namespace

int main(int argc, char** argv) {
  ZelRegisterClass(BaseMesh::StaticClass());
  ZelRegisterClass(BaseVunkMesh::StaticClass());
  ZelRegisterClass(Q7_VunkControl::StaticClass());
  ZelRegisterClass(Q7_TeamGridItem::StaticClass());
  return FrontEndBench::Run(argc, argv, {256, 128, 256}, &LoadResources);
}
