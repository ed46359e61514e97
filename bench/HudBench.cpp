// One HudMan::LogicUpdate and GraphicUpdate of a headless match of four human teams of four (16
// Vunks, labels over every one) on the level picture TwinHills, with every HUD element but the
// weapon screen shown and every on-screen button up and the current Vunk's Bazooka charging (the
// power guide drawn), the game itself held still at that tick; beside it a plain loop of the
// same number of VunksVUDApp::WorldToScreen calls as one such update makes, so the figure to
// read is the ratio of the two.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"

namespace {

// The ticks the match may take to reach the charging Bazooka of its first turn.
constexpr uint32_t kStartTicks = 20000;
// Ticks of charging before the HUD is measured (the power guide part way up).
constexpr uint32_t kChargeTicks = 10;

// The HUD's projection as the game installs it, counting its calls.
uint64_t g_Projections = 0;
bool CountingProjection(const float* world, float* screen) {
  ++g_Projections;
  const VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (!app) return false;
  app->WorldToScreen(world, screen);
  return true;
}

void Tick(VunksVUDApp& app, MatchRunner& runner) {
  app.AppLogicUpdate(20);
  app.AppRenderPass1(20);
  app.AppRenderPass2(20);
  runner.OnLogicUpdate();
}

bool Charging() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetWeapon() : nullptr;
  return held && held->GetState() == Weapon::kStateCharging;
}

// The match under way, kept for the reference and ended after it with the application.
MatchRunner* g_Runner = nullptr;

// The projections one HUD update makes, counted by BM_HudUpdate for the reference.
uint64_t g_ProjectionsPerUpdate = 0;

void BM_HudUpdate(benchmark::State& state) {
  if (!BenchGame::App()) {
    state.SkipWithError("the game application did not start");
    return;
  }
  VunksVUDApp& app = *BenchGame::App();
  MatchSetUp setUp;
  setUp.teams = 4;
  setUp.vunks = 4;
  setUp.level = "TwinHills";
  // The ready click, then the fire button held from the turn's 20th tick.
  setUp.pads = {{0, 0}, {5, 2}, {8, 0}, {20, 0x10}};
  {
    g_Runner = new MatchRunner(setUp, nullptr);
    MatchRunner& runner = *g_Runner;
    runner.RemoveSaveFolderAtEnd(BenchGame::SaveFolder());
    uint32_t ticks = 0, charged = 0;
    for (; ticks < kStartTicks && charged < kChargeTicks && !runner.IsOver(); ++ticks) {
      Tick(app, runner);
      if (Charging()) ++charged;
    }
    HudMan* hud = HudMan::GetInstance();
    if (charged < kChargeTicks || !hud) {
      state.SkipWithError("the match did not reach a charging Bazooka");
    } else {
      // Every element but the weapon screen: the buttons' bits, the pad, the labels, the aim.
      for (uint32_t e = 1; e < HudMan::kNumElements; ++e) hud->ShowElement(e);
      // The elements display no touch button themselves: every button is raised as the HUD
      // raises one, with its variant of the style (its tick then keeps one of each magnet and
      // strike pair up: 13 of the 15).
      HudControls& controls = const_cast<HudControls&>(hud->GetControls());
      for (HudButton& button : controls.buttons) button.Raise(controls.style);
      HudMan::SetProjectionHook(&CountingProjection);
      g_Projections = 0;
      hud->LogicUpdate(20);
      hud->GraphicUpdate(20);
      g_ProjectionsPerUpdate = g_Projections;
      for (auto _ : state) {
        hud->LogicUpdate(20);
        hud->GraphicUpdate(20);
      }
      state.counters["projections"] = static_cast<double>(g_ProjectionsPerUpdate);
      state.counters["vunks"] = 16;
      uint32_t up = 0;
      for (const HudButton& button : controls.buttons) up += button.state == 1 ? 1u : 0u;
      state.counters["buttons"] = up;
      if (!Charging()) state.SkipWithError("the Bazooka stopped charging");
    }
  }
  // The application stays for the reference, which ends it.
}
// The application is made once per process: one run of the benchmark.
BENCHMARK(BM_HudUpdate)->Iterations(20000);

// The reference: as many projections of a world point as one HUD update makes, in a plain loop,
// through the same match's camera; then the match and the application end.
void BM_PlainWorldToScreen(benchmark::State& state) {
  const VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (!app || g_ProjectionsPerUpdate == 0) {
    state.SkipWithError("no HUD update was measured");
    return;
  }
  const uint64_t n = g_ProjectionsPerUpdate;
  float world[3] = {100.0f, 200.0f, 0.0f}, screen[3] = {};
  for (auto _ : state) {
    for (uint64_t i = 0; i < n; ++i) {
      world[0] += 0.5f;
      app->WorldToScreen(world, screen);
      benchmark::DoNotOptimize(screen);
    }
  }
  state.counters["projections"] = static_cast<double>(n);
}
BENCHMARK(BM_PlainWorldToScreen);

}  // namespace

int main(int argc, char** argv) { return BenchGame::RunThenEnd(argc, argv, g_Runner); }
