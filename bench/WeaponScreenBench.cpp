// One LogicUpdate and GraphicUpdate of the open in-game weapon screen with its 48 cells (every
// cell's enable check, the focused weapon's title and every cell's layout), in a headless match
// of two human teams on the level picture TwinHills, the screen opened by the turn logic at the
// first turn and the game held still; beside it the shared plain loop of virtual calls, as many
// as the update makes of the screen's and the cells' updates, so the figure to read is the
// ratio of the two.
// Then the host's side of the weapons panel in a challenge (which offers the Zozodo Vavozu): one
// update's 48 SetWeaponEnabled calls, one HighlightWeapon and the panel's own update with the
// ready button's pulse, beside a plain loop of 48 x 48 integer comparisons.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "PlainVirtualCalls.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Screens/SetupScreens/WeaponsPanel.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"

namespace {

// The ticks the match may take to reach its first turn's InTurn.
constexpr uint32_t kStartTicks = 20000;
// Ticks the opened screen runs before it is measured (the panel's slide and the first layout).
constexpr uint32_t kSettleTicks = 30;
// The calls one update makes: the screen's logic and graphic update and each cell's.
constexpr int kCalls = 2 * (1 + 48);

void Tick(VunksVUDApp& app, MatchRunner& runner) {
  app.AppLogicUpdate(20);
  app.AppRenderPass1(20);
  app.AppRenderPass2(20);
  runner.OnLogicUpdate();
}

bool InTurn() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic && logic->GetMainState() == BaseTurnLogic::kStateInTurn;
}

MatchRunner* g_Runner = nullptr;

void BM_WeaponScreenUpdate(benchmark::State& state) {
  if (!BenchGame::App()) {
    state.SkipWithError("the game application did not start");
    return;
  }
  VunksVUDApp& app = *BenchGame::App();
  MatchSetUp setUp;
  setUp.teams = 2;
  setUp.vunks = 2;
  setUp.level = "TwinHills";
  setUp.pads = {{0, 0}, {5, 2}, {8, 0}};  // the ready click
  g_Runner = new MatchRunner(setUp, nullptr);
  MatchRunner& runner = *g_Runner;
  runner.RemoveSaveFolderAtEnd(BenchGame::SaveFolder());
  for (uint32_t ticks = 0; ticks < kStartTicks && !InTurn() && !runner.IsOver(); ++ticks) Tick(app, runner);
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (!InTurn() || !logic) {
    state.SkipWithError("the match did not reach its first turn");
    return;
  }
  logic->OpenWeaponPanel();
  for (uint32_t i = 0; i < kSettleTicks; ++i) Tick(app, runner);
  WeaponsPanelScreen* screen = WeaponsPanelScreen::GetInstance();
  IWeaponsPanel* panel = screen ? screen->GetWeaponsPanel() : nullptr;
  GridList* grid = panel ? panel->GetGrid() : nullptr;
  if (!grid || grid->GetItemCount() != 48) {
    state.SkipWithError("the weapon screen did not open with its 48 cells");
    return;
  }
  uint32_t now = 100000;
  for (auto _ : state) {
    now += 20;
    screen->LogicUpdate(now);
    for (uint32_t i = 0; i < grid->GetItemCount(); ++i) {
      BaseGridItem* cell = grid->GetItem(i);
      cell->LogicUpdate(now);
      // Every cell lays itself out again, as after a change of its size or state.
      cell->MarkChanged(BaseGridItem::kSizeChanged);
      cell->GraphicUpdate(now);
    }
    screen->GraphicUpdate(now);
  }
  state.counters["cells"] = grid->GetItemCount();
  state.SetItemsProcessed(state.iterations() * kCalls);
}
// The application is made once per process: one run of the benchmark.
BENCHMARK(BM_WeaponScreenUpdate)->Iterations(5000);

void BM_PlainVirtualCalls(benchmark::State& state) { BenchReference::RunPlainVirtualCalls(state, kCalls); }
BENCHMARK(BM_PlainVirtualCalls);

// The screen opened again in a challenge, so that its panel carries the ready Vavozu button.
void BM_WeaponsPanelHostUpdate(benchmark::State& state) {
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  CommonGameData* common = CommonGameData::GetInstance();
  GameData* game = common ? common->GetGameData() : nullptr;
  if (!g_Runner || !BenchGame::App() || !logic || !game) {
    state.SkipWithError("no match under way (the weapon screen's benchmark runs first)");
    return;
  }
  VunksVUDApp& app = *BenchGame::App();
  logic->CloseWeaponPanel();
  for (uint32_t i = 0; i < 3; ++i) Tick(app, *g_Runner);
  game->SetLogicType(kLogicTypeChallenge);
  logic->OpenWeaponPanel();
  for (uint32_t i = 0; i < kSettleTicks; ++i) Tick(app, *g_Runner);
  WeaponsPanelScreen* screen = WeaponsPanelScreen::GetInstance();
  auto* panel = screen ? dynamic_cast<WeaponsPanel*>(screen->GetWeaponsPanel()) : nullptr;
  if (!panel || !panel->GetDonkeyButton() || !panel->GetGrid() || panel->GetGrid()->GetItemCount() != 48) {
    state.SkipWithError("the challenge's weapon screen did not open with its 48 cells and the Vavozu");
    return;
  }
  uint32_t count = 0;
  const int32_t* order = GetWeaponDisplayOrder(count);
  uint32_t turn = 0;
  for (auto _ : state) {
    ++turn;
    for (uint32_t i = 0; i < count; ++i) panel->SetWeaponEnabled(static_cast<uint32_t>(order[i]), ((i + turn) & 3) != 0);
    panel->HighlightWeapon(static_cast<uint32_t>(order[turn % count]));
    panel->LogicUpdate(20);
  }
  benchmark::DoNotOptimize(panel->GetDonkeyButton()->GetIconSize());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeaponsPanelHostUpdate)->Iterations(5000);

// The reference: every pair of 48 weapon ids compared, as a host that looked each id up by a
// plain scan would.
void BM_PlainIdComparisons(benchmark::State& state) {
  uint32_t count = 0;
  const int32_t* order = GetWeaponDisplayOrder(count);
  int32_t ids[48];
  for (uint32_t i = 0; i < 48; ++i) ids[i] = order[i % count];
  for (auto _ : state) {
    uint32_t same = 0;
    for (uint32_t i = 0; i < 48; ++i) {
      benchmark::DoNotOptimize(ids);
      for (uint32_t j = 0; j < 48; ++j) same += ids[i] == static_cast<int32_t>(j);
    }
    benchmark::DoNotOptimize(same);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainIdComparisons);

}  // namespace

int main(int argc, char** argv) { return BenchGame::RunThenEnd(argc, argv, g_Runner); }
