// The hand selection screen over a collection of every card (two copies of each of the 46, so
// the deck holds 46 cells) with a full hand of ten: one graphics update of its 46 deck cells and
// 10 hand cells, each laying itself out again as after a change of its size or state, and the
// screen's own; beside the shared plain loop of as many virtual calls. Then one take into the
// hand and its removal (each refreshes the hand's cells and the deck over its 46 cells, which
// rebuilds only the faces whose card changed: the taken card's cell stays, disabled), beside a
// plain loop of as many virtual calls as the two deck refreshes visit cells. Run through
// scripts/bench: nothing is saved.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "CardResources.h"
#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "PlainVirtualCalls.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"

namespace {

constexpr int kDeckCells = CardBench::kCards, kHandCells = 10;
// One graphics update: every cell's and the screen's.
constexpr int kUpdateCalls = kDeckCells + kHandCells + 1;
// One take and its removal: the deck refreshed twice over its cells.
constexpr int kTakeCalls = 2 * kDeckCells;

void LoadResources() {
  ZelPtr<XMeshDescriptor> button = XrmTest::MakeDescriptor<XMeshDescriptor>("FEStandardButton");
  if (!button) std::abort();
  XrmTest::SetMeshContent(button.Get(), {{XString("Width"), 1.0f}, {XString("Height"), 2.0f},
                                         {XString("Skew"), 4.0f}, {XString("BorderScale"), 8.0f}});
  CardBench::LoadCardResources("HandSelectionBench", {ZelPtr<XBaseResourceDescriptor>(button.Get())});
}

// The front end with the screen open over the collection, nine cards in the hand (the tenth
// slot is the one the take benchmark fills and empties).
struct HandSelection : FrontEndBench::FrontEndRoot {
  HandSelection() : FrontEndRoot(SelectHandScreen::StaticClass(), 1200) {
    // The save's containers, which the front end's classes do not hold.
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.ResetSaveData();
    for (uint32_t card = 1; card <= static_cast<uint32_t>(kDeckCells); ++card) {
      data.AddCardToDeck(card);
      data.AddCardToDeck(card);
    }
    screen = OpenScreen<SelectHandScreen>();
    if (!screen || !screen->GetDeckGrid() || screen->GetDeckGrid()->GetItemCount() != kDeckCells ||
        !screen->GetHandGrid() || screen->GetHandGrid()->GetItemCount() != kHandCells)
    {
      std::fprintf(stderr, "the hand selection screen has %u deck and %u hand cells\n",
                   screen && screen->GetDeckGrid() ? screen->GetDeckGrid()->GetItemCount() : 0u,
                   screen && screen->GetHandGrid() ? screen->GetHandGrid()->GetItemCount() : 0u);
      std::abort();
    }
    for (int32_t card = 1; card < kHandCells; ++card) screen->TakeIntoHand(card);
  }
  CommonGameData data;
  SelectHandScreen* screen = nullptr;
};

HandSelection& TheScreen() {
  static HandSelection* screen = new HandSelection;  // lives to the end of the program
  return *screen;
}

void BM_HandSelectionGraphicsUpdate(benchmark::State& state) {
  HandSelection& h = TheScreen();
  h.screen->TakeIntoHand(kHandCells);  // a full hand
  GridList* grids[] = {h.screen->GetDeckGrid(), h.screen->GetHandGrid()};
  uint32_t now = 100000;
  for (auto _ : state) {
    now += 20;
    for (GridList* grid : grids)
      for (uint32_t i = 0; i < grid->GetItemCount(); ++i) {
        BaseGridItem* cell = grid->GetItem(i);
        cell->MarkChanged(BaseGridItem::kSizeChanged);
        cell->GraphicUpdate(now);
      }
    h.screen->GraphicUpdate(now);
  }
  h.screen->RemoveFromHand(kHandCells - 1);
  state.counters["cells"] = grids[0]->GetItemCount() + grids[1]->GetItemCount();
  state.SetItemsProcessed(state.iterations() * kUpdateCalls);
}
BENCHMARK(BM_HandSelectionGraphicsUpdate);

void BM_PlainVirtualCallsOfAnUpdate(benchmark::State& state) {
  BenchReference::RunPlainVirtualCalls(state, kUpdateCalls);
}
BENCHMARK(BM_PlainVirtualCallsOfAnUpdate);

void BM_TakeIntoHandAndRemove(benchmark::State& state) {
  HandSelection& h = TheScreen();
  int32_t hand[BaseHandScreen::kHandSize];
  int32_t card = kHandCells;
  for (auto _ : state) {
    card = card % kDeckCells + 1;
    if (card < kHandCells) card = kHandCells;  // one not in the hand yet
    h.screen->TakeIntoHand(card);
    h.screen->RemoveFromHand(kHandCells - 1);
  }
  h.screen->GetHand(hand);
  if (hand[kHandCells - 2] < 0 || hand[kHandCells - 1] != -1) state.SkipWithError("the hand was not kept at nine");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TakeIntoHandAndRemove);

void BM_PlainVirtualCallsOfATake(benchmark::State& state) { BenchReference::RunPlainVirtualCalls(state, kTakeCalls); }
BENCHMARK(BM_PlainVirtualCallsOfATake);

}  // namespace

int main(int argc, char** argv) {
  return FrontEndBench::Run(argc, argv, {1200, 600, 1200, 400}, &LoadResources);
}
