// The worst match tick of the world the weapons leave on the land: 64 armed mines, 30 burning
// flames, 12 electromagnets, 8 tracking sentry guns and 4 open black holes among the 320 bodies
// the collision manager holds (the weapon manager's pooled entities and plain bodies resting
// on the ground), with 80 live explosions, beside the bare collision step of the same bodies
// measured in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "PlacedWeaponsField.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/ExplosionMan.h"

namespace {

using PlacedWeapons::Field;
using PlacedWeapons::Walk;

struct World {
  World()
      : field(
            [this](Field& f) {
              explosions = static_cast<ExplosionMan*>(
                  TaskMan::CreateChildTask(f.root.Get(), CLSID_ExplosionMan, "ExplosionMan", "Field"));
            },
            [this](Field& f) {
              WeaponMan* weapons = f.weapons.Get();
              for (uint32_t i = 0; i < WeaponMan::kSentryGunPool.count; ++i) {
                weapons->PlaceSentryGun(f.At(20.0f + (f.width - 40.0f) * static_cast<float>(i) / 8.0f), i % 2 == 0, -1, 50);
                if (SentryGun* gun = weapons->GetSentryGun(i)) gun->SetState(SentryGun::kStateTracking);
              }
              // Four holes open in the air above the ground, each reaching the bodies below it.
              for (uint32_t i = 0; i < WeaponMan::kBlackHolePool.count; ++i) {
                BlackholeRound* hole = weapons->TakeBlackHole();
                const float x = f.width * (0.2f + 0.2f * static_cast<float>(i));
                hole->ResetRound(1000, XVector3{x, f.Surface(x) + 12.0f, 0.0f}, 0, false, false);
                hole->SetAtRest(true);
                hole->OpenHole();
                holes.push_back(hole);
              }
            }) {}
  // The live list topped up to 80 small explosions high in the air (they push and hurt nothing).
  void TopUpExplosions() {
    for (uint32_t i = explosions->GetLiveCount(); i < ExplosionMan::kMaxLive; ++i) {
      ExplosionData record;
      record.fOuterRadiusDamage = 35.0f;
      record.fPosX = field.width * static_cast<float>(i) / 80.0f;
      record.fPosY = 5000.0f;
      explosions->AddExplosion(&record, nullptr);
    }
  }

  ZelPtr<ExplosionMan> explosions;
  std::vector<BlackholeRound*> holes;
  Field field;
};

World& GetWorld() {
  static World world;
  return world;
}

void BM_WorstWorldTick(benchmark::State& state) {
  World& w = GetWorld();
  Field& f = w.field;
  uint32_t now = 100000;
  for (auto _ : state) {
    if (w.explosions->GetLiveCount() < ExplosionMan::kMaxLive) {
      state.PauseTiming();
      w.TopUpExplosions();
      state.ResumeTiming();
    }
    now += 20;
    f.ground.tasks->SetGameTime(now);
    w.explosions->LogicUpdate(now);
    Walk(f.weapons.Get(), now);
    for (auto& b : f.plain) b->LogicUpdate(now);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bodies"] = static_cast<double>(f.bodies.size());
  state.counters["explosions"] = static_cast<double>(w.explosions->GetLiveCount());
  uint32_t open = 0;
  for (const BlackholeRound* hole : w.holes) open += hole->IsActive() && hole->IsOpen() ? 1 : 0;
  state.counters["open holes"] = static_cast<double>(open);
}
BENCHMARK(BM_WorstWorldTick);

// The reference: the bare collision step of the same bodies.
void BM_CollisionStepOfTheSameBodies(benchmark::State& state) { PlacedWeapons::CollisionStepOf(GetWorld().field, state); }
BENCHMARK(BM_CollisionStepOfTheSameBodies);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses}); }
