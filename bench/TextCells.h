// Benchmark support: the plain reference many front-end benchmarks set beside their cells, a
// grid list under the benchmarks' root filled with as many text cells.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "FrontEndBenchMain.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

namespace FrontEndBench {

// The grid, made once for the program.
inline GridList* TextGrid() {
  static ZelPtr<BaseWindow>* grid = new ZelPtr<BaseWindow>([] {
    ScreenControlStruct_GridBox desc;
    desc.name = "BenchGrid";
    desc.width = 300;
    desc.height = 200;
    desc.columns = 5;
    desc.requestedParent = Root();
    ZelPtr<BaseWindow> made = BaseScreen::CreateControl(desc, nullptr);
    if (!dynamic_cast<GridList*>(made.Get())) std::abort();
    return made;
  }());
  return dynamic_cast<GridList*>(grid->Get());
}

// Each round the grid emptied (untimed), then count text cells made in it.
inline void MakeTextCells(benchmark::State& state, uint32_t count) {
  GridList* grid = TextGrid();
  for (auto _ : state) {
    state.PauseTiming();
    grid->RemoveAllItems();
    state.ResumeTiming();
    for (uint32_t i = 0; i < count; ++i) {
      GridItemStruct_Text cell;
      cell.name = "Cell";
      cell.text = "Text";
      cell.lookUp = 0;
      cell.itemId = i;
      if (!grid->CreateItem(&cell)) std::abort();
    }
  }
  state.counters["cells"] = count;
}

// Each round a grid list of one column made afresh under the benchmarks' root (untimed, the last
// round's cleaned up and removed), then count text cells showing text appended to it; the count
// is reported under counter.
inline void MakeTextCellsInAFreshGrid(benchmark::State& state, uint32_t count, const char* text,
                                      const char* counter) {
  RootWindow* root = Root();
  ZelPtr<BaseWindow> grid;
  for (auto _ : state) {
    state.PauseTiming();
    if (grid) {
      grid->CleanUp();
      root->RemoveChild(grid.Get());
    }
    ScreenControlStruct_GridBox desc;
    desc.width = 400;
    desc.height = 300;
    desc.rowsOrAspect = 7.5f;
    desc.columns = 1;
    desc.requestedParent = root;
    grid = BaseScreen::CreateControl(desc, nullptr);
    GridList* list = GridList::Cast(grid.Get());
    if (!list) std::abort();
    state.ResumeTiming();
    for (uint32_t i = 0; i < count; ++i) {
      GridItemStruct_Text cell;
      cell.text = text;
      cell.lookUp = 0;
      benchmark::DoNotOptimize(list->CreateItem(&cell, GridList::kAppend));
    }
  }
  state.counters[counter] = count;
}

}  // namespace FrontEndBench
