// A score table: one graphic update of a grid list of 100 score rows while it scrolls (the list,
// every row and every part of a row: rank, name and score texts, picture and boxes), beside the
// same of a grid list of 100 text cells; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "BoxMeshes.h"
#include "FrontEndBenchMain.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

using FrontEndBench::Root;

constexpr int kCells = 100;

template <class T>
ZelPtr<T> Descriptor(const char* name) {
  ZelPtr<T> d = XrmTest::MakeDescriptor<T>(name);
  if (!d) std::abort();
  return d;
}

// "NULL", "Font", the rows' placeholder picture and every box graphic.
void LoadResources() {
  std::vector<ZelPtr<XBaseResourceDescriptor>> held;
  held.push_back(ZelPtr<XBaseResourceDescriptor>(Descriptor<XNullDescriptor>("NULL").Get()));
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeText("Font").Get()));
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeSpriteSet("WIP", 256, 256).Get()));
  if (!FrontEndBench::AddBoxMeshes(held)) std::abort();
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) all.push_back(d.Get());
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("ScoreRowsBench", all.data(),
                                                           static_cast<uint32_t>(all.size())) != ZEL_OK)
    std::abort();
}

// The graphic pass of the task tree over a list and everything below it.
void GraphicPass(TaskObject& task, uint32_t now) {
  task.GraphicUpdate(now);
  for (TaskObject* child = task.GetFirstChild(); child; child = child->GetNextSibling()) GraphicPass(*child, now);
}

// A vertical list of one column of 5 rows on 800 x 500, no box, clipped, holding kCells cells
// made by the record's grid type; past its first frames.
GridList* MakeList(const char* name, BaseGridStruct& cell) {
  ScreenControlStruct_GridBox desc;
  desc.name = name;
  desc.width = 800;
  desc.height = 500;
  desc.rowsOrAspect = 5;
  desc.columns = 1;
  desc.verticalSpacing = 4;
  desc.scrollDirection = 1;
  desc.boxStyle = 0;
  desc.introType = 0;
  desc.requestedParent = Root();
  auto* list = new ZelPtr<GridList>(GridList::Create(desc));
  if (!*list) std::abort();
  for (int i = 0; i < kCells; ++i)
    if (!(*list)->CreateItem(&cell)) std::abort();
  for (uint32_t t = 20; t < 200; t += 20) GraphicPass(**list, t);
  return list->Get();
}

GridList* ScoreRows() {
  static GridList* list = [] {
    GridItemStruct_PlayerScore row;
    row.name = "Row";
    row.playerName = "Player name";
    row.rank = 12;
    row.score = 123456;
    return MakeList("Scores", row);
  }();
  return list;
}

GridList* TextCells() {
  static GridList* list = [] {
    GridItemStruct_Text text;
    text.name = "Cell";
    text.text = "Player name";
    return MakeList("Texts", text);
  }();
  return list;
}

void ScrollingFrames(benchmark::State& state, GridList* list) {
  const float far = static_cast<float>(list->GetLineCount());
  static uint32_t now = 1000;
  list->SetScrollTarget(0);
  list->SkipScrollAnimation();
  GraphicPass(*list, now += 20);
  bool down = false;
  for (auto _ : state) {
    // The target swaps ends every frame and a frame covers an eighth of the way, so the offset
    // never arrives: every frame places the cells again.
    list->SetScrollTarget((down = !down) ? far : 0);
    GraphicPass(*list, now += 20);
  }
  if (list->GetScrollOffset() < 1) state.SkipWithError("the list did not scroll");
  state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_ScoreRowsGridFrameWhileScrolling(benchmark::State& state) { ScrollingFrames(state, ScoreRows()); }
BENCHMARK(BM_ScoreRowsGridFrameWhileScrolling);

// The reference: the grid list's own cells, a text each.
void BM_TextCellsGridFrameWhileScrolling(benchmark::State& state) { ScrollingFrames(state, TextCells()); }
BENCHMARK(BM_TextCellsGridFrameWhileScrolling);

}  // namespace

int main(int argc, char** argv) {
  return FrontEndBench::Run(argc, argv, {4000, 1000, 3000, 400}, &LoadResources);
}
