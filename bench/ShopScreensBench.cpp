// The shop's screens: building the card-pack shop over 24 packs (its controls, the explanation
// cell and a pack cell each, with its texts and three pictures) beside building as many plain
// text cells in one bare grid; and one update of the new-cards screen while 30 cards wait to be
// revealed (the coin readout, the reveal's clock and the skip's keys) beside one update of an
// empty generic screen; each pair in the same run. Nothing is saved: the settings dictionaries
// live in the benchmark's scratch home.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CardResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"
#include "VunksVUD/Shop/Q7_GenericShopScreen.h"
#include "VunksVUD/Shop/Q7_NewCardsScreen.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelAlloc.h"

namespace {

constexpr int kPacks = 24, kCards = 30;

void LoadResources() { CardBench::LoadCardResources("ShopScreensBench"); }

std::string PackFile() {
  std::string text;
  for (int i = 0; i < kPacks; ++i) {
    const std::string id = "CardPack" + std::to_string(i);
    text += id + "\n{\nID=" + id + "\nName=Bench.Pack\nCost=" + std::to_string(100 + i) +
            "\nGraphic=kGraphicID_BronzeNormal\nCard=HealthRations\n}\n";
  }
  return text;
}

struct Shop : FrontEndBench::FrontEndRoot {
  Shop() : FrontEndRoot(Q7_BuyCardsScreen::StaticClass(), 1200) {
    for (ZelClass* cls : {Q7_GenericShopScreen::StaticClass(), Q7_NewCardsScreen::StaticClass(),
                          Q7_CardPackGridItem::StaticClass()})
      ZelRegisterClass(cls);
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.ResetSaveData();
    packs = ZelPtr<CardPackParserMan>(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
    const std::string file = PackFile();
    packs->LoadText(file.data(), static_cast<uint32_t>(file.size()));
    if (packs->GetNumPacks() != static_cast<uint32_t>(kPacks)) std::abort();
  }
  CommonGameData data;
  ZelPtr<CardPackParserMan> packs;
};

Shop& TheShop() {
  static Shop* shop = new Shop;  // lives to the end of the program
  return *shop;
}

void BM_BuildCardPackShop(benchmark::State& state) {
  Shop& s = TheShop();
  uint32_t cells = 0;
  for (auto _ : state) {
    auto* screen = s.OpenScreen<Q7_BuyCardsScreen>();
    cells = screen && screen->GetGrid() ? screen->GetGrid()->GetItemCount() : 0;
    benchmark::DoNotOptimize(cells);
  }
  s.CloseScreen();
  if (cells != kPacks + 1) state.SkipWithError("the shop did not list every pack");
  state.SetItemsProcessed(state.iterations() * kPacks);
}
BENCHMARK(BM_BuildCardPackShop);

// The reference: a bare grid of the shop's list's size and as many plain text cells in it.
void BM_BuildPlainTextCells(benchmark::State& state) {
  (void)TheShop();
  uint32_t cells = 0;
  for (auto _ : state) {
    ScreenControlStruct_GridBox desc;
    desc.name = "PlainGrid";
    desc.width = 600;
    desc.height = 400;
    desc.rowsOrAspect = 2.5f;
    desc.columns = 1;
    desc.scrollDirection = 1;
    desc.boxStyle = 0;
    desc.introType = 0;
    desc.requestedParent = FrontEndBench::Root();
    ZelPtr<GridList> grid = GridList::Create(desc);
    if (!grid) std::abort();
    for (int i = 0; i < kPacks; ++i) {
      GridItemStruct_Text cell;
      cell.name = "Text";
      cell.text = "Bench.Pack";
      cell.lookUp = 1;
      grid->CreateItem(&cell);
    }
    cells = grid->GetItemCount();
    benchmark::DoNotOptimize(cells);
    grid->CleanUp();
    grid->Close();
  }
  if (cells != kPacks) state.SkipWithError("the grid did not take every cell");
  state.SetItemsProcessed(state.iterations() * kPacks);
}
BENCHMARK(BM_BuildPlainTextCells);

void BM_NewCardsUpdateWhileRevealing(benchmark::State& state) {
  Shop& s = TheShop();
  const std::vector<ePlayingCard> cards(kCards, kCardHealthRations);
  std::vector<ePlayingCard> one(1, kCardHealthRations);
  std::vector<uint32_t> count(1, kCards);
  auto* screen = dynamic_cast<Q7_NewCardsScreen*>(s.OpenScreen(Q7_NewCardsScreen::StaticClass(), [&](BaseScreen& made) {
    if (auto* c = dynamic_cast<Q7_NewCardsScreen*>(&made)) c->SetAwardedCards(one, count);
  }));
  if (!screen || screen->GetAwardedCards().size() != cards.size()) std::abort();
  // The first update starts the reveal's clock at time 1; every later one stays before the
  // first card is due, so each is an update of a screen still revealing.
  screen->LogicUpdate(1);
  for (auto _ : state) benchmark::DoNotOptimize(screen->LogicUpdate(2));
  if (screen->GetRevealed() != 0) state.SkipWithError("a card was revealed");
  s.CloseScreen();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewCardsUpdateWhileRevealing);

// The reference: one update of an empty generic screen.
void BM_EmptyGenericScreenUpdate(benchmark::State& state) {
  Shop& s = TheShop();
  BaseScreen* screen = s.OpenScreen(Q7_GenericScreen::StaticClass(), [](BaseScreen&) {});
  screen->LogicUpdate(1);
  for (auto _ : state) benchmark::DoNotOptimize(screen->LogicUpdate(2));
  s.CloseScreen();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyGenericScreenUpdate);

}  // namespace

int main(int argc, char** argv) {
  return FrontEndBench::Run(argc, argv, {1200, 600, 1200, 400}, &LoadResources);
}
