// The grid list: one frame of a list of 100 and of 500 cells while it scrolls (every cell placed
// again) beside a plain loop writing as many positions; and adding 500 cells one by one (each
// add scans the ids for the next free one) beside appending as many to a vector with a running
// maximum; in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FrontEndBenchMain.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"

namespace {

using FrontEndBench::Root;

constexpr int kMostCells = 500;

void LoadResources() {
  ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  XBaseResourceDescriptor* all[] = {null.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("GridListBench", all, 1) != ZEL_OK) std::abort();
}

// A vertical list of 4 columns and 5 rows on 800 x 500, no box, clipped.
ZelPtr<GridList> MakeList(const char* name) {
  ScreenControlStruct_GridBox desc;
  desc.name = name;
  desc.width = 800;
  desc.height = 500;
  desc.rowsOrAspect = 5;
  desc.columns = 4;
  desc.horizontalSpacing = desc.verticalSpacing = 4;
  desc.scrollDirection = 1;
  desc.boxStyle = 0;
  desc.introType = 0;
  desc.requestedParent = Root();
  ZelPtr<GridList> list = GridList::Create(desc);
  if (!list) std::abort();
  return list;
}

ZelPtr<BaseGridItem> MakeCell(BaseWindow* parent) {
  ZelPtr<BaseGridItem> cell = CreateByClassId<BaseGridItem>(CLSID_BaseGridItem);
  if (!cell) std::abort();
  cell->SetName("Cell");
  parent->AddChild(cell.Get());
  return cell;
}

// A list of n cells, past its first frames.
GridList* ScrollingList(int n) {
  static auto* lists = new ZelPtr<GridList>[2];
  ZelPtr<GridList>& list = lists[n == kMostCells ? 1 : 0];
  if (!list) {
    list = MakeList("Scrolling");
    for (int i = 0; i < n; ++i) list->AddItem(MakeCell(list.Get()).Get());
    for (uint32_t t = 20; t < 200; t += 20) list->GraphicUpdate(t);
  }
  return list.Get();
}

void BM_GridListFrameWhileScrolling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GridList* list = ScrollingList(n);
  const float far = static_cast<float>(list->GetLineCount());
  static uint32_t now = 1000;
  list->SetScrollTarget(0);
  list->SkipScrollAnimation();
  list->GraphicUpdate(now += 20);
  bool down = false;
  for (auto _ : state) {
    // The target swaps ends every frame and a frame covers an eighth of the way, so the offset
    // never arrives: every frame lays the cells out again.
    list->SetScrollTarget((down = !down) ? far : 0);
    benchmark::DoNotOptimize(list->GraphicUpdate(now += 20));
  }
  if (list->GetScrollOffset() < 1) state.SkipWithError("the list did not scroll");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GridListFrameWhileScrolling)->Arg(100)->Arg(kMostCells);

// The reference: as many positions written, row and column from the index.
void BM_PlainPositionWrites(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<XVector3> positions(static_cast<size_t>(n));
  float scroll = 0;
  for (auto _ : state) {
    scroll += 0.01f;
    for (int i = 0; i < n; ++i)
      positions[static_cast<size_t>(i)] = {static_cast<float>(i % 4) * 200 - 300,
                                           250 - static_cast<float>(i / 4) * 100 + scroll * 100, 0};
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainPositionWrites)->Arg(100)->Arg(kMostCells);

void BM_GridListAddCellsOneByOne(benchmark::State& state) {
  static GridList* list = (new ZelPtr<GridList>(MakeList("Adding")))->Get();
  // The cells belong to another window, so emptying the list leaves them for the next round.
  static auto* cells = [] {
    auto* made = new std::vector<ZelPtr<BaseGridItem>>;
    for (int i = 0; i < kMostCells; ++i) made->push_back(MakeCell(Root()));
    return made;
  }();
  for (auto _ : state) {
    for (const ZelPtr<BaseGridItem>& cell : *cells) list->AddItem(cell.Get());
    benchmark::DoNotOptimize(list->GetItem(kMostCells - 1));
    list->RemoveAllItems();
  }
  state.SetItemsProcessed(state.iterations() * kMostCells);
}
BENCHMARK(BM_GridListAddCellsOneByOne);

// The reference: as many ids appended, the next one from a running maximum.
void BM_AppendWithRunningMaximum(benchmark::State& state) {
  std::vector<uint32_t> ids;
  ids.reserve(16);
  for (auto _ : state) {
    uint32_t largest = 0;
    for (int i = 0; i < kMostCells; ++i) {
      ids.push_back(largest + 1);
      largest = std::max(largest, ids.back());
    }
    benchmark::DoNotOptimize(ids.data());
    ids.clear();
  }
  state.SetItemsProcessed(state.iterations() * kMostCells);
}
BENCHMARK(BM_AppendWithRunningMaximum);

}  // namespace

int main(int argc, char** argv) {
  return FrontEndBench::Run(argc, argv, {16, 16, 2 * kMostCells + 300}, &LoadResources);
}
