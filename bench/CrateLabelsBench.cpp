// One Q7_CrateHudMan::GraphicUpdate (the labels brought up to date for a drawn frame) of a
// headless match with every pooled crate but the barrels in play (52: 13 weapon, utility, health and coin crates) and a card in play that reveals their
// contents, the game itself held still at that tick; beside it a plain loop of 52
// VunksVUDApp::WorldToScreen calls, so the figure to read is the ratio of the two.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Hud/Q7_CrateHudMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "Xrm/XTextInstance.h"

namespace {

// The ticks the match may take to come up, and those it runs on before the measure.
constexpr uint32_t kStartTicks = 20000;
constexpr uint32_t kSettleTicks = 50;
constexpr uint32_t kCrates = 52;

// The match under way, kept for the reference and ended after it with the application.
MatchRunner* g_Runner = nullptr;

void Tick(VunksVUDApp& app, MatchRunner& runner) {
  app.AppLogicUpdate(20);
  app.AppRenderPass1(20);
  app.AppRenderPass2(20);
  runner.OnLogicUpdate();
}

// Every crate of the four labelled kinds placed in a row over the land, in play.
uint32_t PlaceCrates() {
  CrateMan* crates = CrateMan::GetInstance();
  if (!crates) return 0;
  uint32_t placed = 0;
  for (uint32_t kind : {CrateMan::kWeapon, CrateMan::kUtility, CrateMan::kHealth, CrateMan::kCoin})
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) {
      Crate* c = crates->GetCrate(kind, i);
      if (!c) continue;
      c->InitType(kind == CrateMan::kUtility ? kWeaponJetPack : kWeaponBazooka, 3);
      c->PlaceAt(100.0f + 20.0f * static_cast<float>(placed), 600.0f, true);
      c->SetInUse(true);
      ++placed;
    }
  return placed;
}

// The crate-spy card played for team 0 and in effect.
bool PlayCrateSpy() {
  CardsMan* cards = CardsMan::GetInstance();
  if (!cards) return false;
  int32_t hand[CardsMan::kHandSize];
  for (int32_t& slot : hand) slot = -1;
  hand[0] = kCardCrateSpy;
  cards->SetHand(0, hand);
  cards->PlayCard(kCardCrateSpy, 0);
  BaseCard* card = cards->GetCard(kCardCrateSpy, 0);
  if (!card) return false;
  card->SetActive(true);
  card->SetFinished(false);
  return Q7_CrateHudMan::AreContentsVisible();
}

void BM_CrateLabelsUpdate(benchmark::State& state) {
  if (!BenchGame::App()) {
    state.SkipWithError("the game application did not start");
    return;
  }
  VunksVUDApp& app = *BenchGame::App();
  MatchSetUp setUp;
  setUp.teams = 2;
  setUp.vunks = 2;
  setUp.level = "TwinHills";
  g_Runner = new MatchRunner(setUp, nullptr);
  MatchRunner& runner = *g_Runner;
  runner.RemoveSaveFolderAtEnd(BenchGame::SaveFolder());
  // The match under way, its HUD made, a few ticks on.
  uint32_t after = 0;
  for (uint32_t ticks = 0; ticks < kStartTicks && after < kSettleTicks && !runner.IsOver(); ++ticks) {
    Tick(app, runner);
    if (Q7_CrateHudMan::GetInstance()) ++after;
  }
  Q7_CrateHudMan* labels = Q7_CrateHudMan::GetInstance();
  if (!labels) {
    state.SkipWithError("the match has no crate labels");
    return;
  }
  if (PlaceCrates() != kCrates) {
    state.SkipWithError("the match has not 52 crates to place");
    return;
  }
  if (!PlayCrateSpy()) {
    state.SkipWithError("no card in play reveals the crates' contents");
    return;
  }
  labels->GraphicUpdate(20);
  for (auto _ : state) labels->GraphicUpdate(20);
  uint32_t shown = 0;
  for (uint32_t i = 0; i < Q7_CrateHudMan::kLabels; ++i)
    if (const XTextInstance* t = labels->GetLabel(i); t && t->IsVisible()) ++shown;
  state.counters["crates"] = kCrates;
  state.counters["shown"] = shown;
}
// The application is made once per process: one run of the benchmark.
BENCHMARK(BM_CrateLabelsUpdate)->Iterations(20000);

// The reference: 52 projections of a world point in a plain loop, through the same match's
// camera; then the match and the application end.
void BM_PlainWorldToScreen(benchmark::State& state) {
  const VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (!app) {
    state.SkipWithError("no match was measured");
    return;
  }
  float world[3] = {100.0f, 612.5f, 0.0f}, screen[3] = {};
  for (auto _ : state) {
    for (uint32_t i = 0; i < kCrates; ++i) {
      world[0] += 0.5f;
      app->WorldToScreen(world, screen);
      benchmark::DoNotOptimize(screen);
    }
  }
  state.counters["projections"] = kCrates;
}
BENCHMARK(BM_PlainWorldToScreen);

}  // namespace

int main(int argc, char** argv) { return BenchGame::RunThenEnd(argc, argv, g_Runner); }
