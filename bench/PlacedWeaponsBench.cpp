// One match tick of the weapons a level puts on the land: 64 armed mines watching for Vunks, 12
// electromagnets and 30 burning flames among the 320 bodies the collision manager holds (the
// weapon manager's pooled entities and plain bodies resting on the ground), beside the bare
// collision step of the same 320 bodies measured in the same run.
#include <benchmark/benchmark.h>

#include "PlacedWeaponsField.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"

namespace {

using PlacedWeapons::Field;
using PlacedWeapons::Walk;

Field& GetField() {
  static Field field([](Field&) {}, [](Field&) {});
  return field;
}

void BM_PlacedWeaponsTick(benchmark::State& state) {
  Field& f = GetField();
  uint32_t now = 100000;
  for (auto _ : state) {
    now += 20;
    f.ground.tasks->SetGameTime(now);
    Walk(f.weapons.Get(), now);
    for (auto& b : f.plain) b->LogicUpdate(now);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bodies"] = static_cast<double>(f.bodies.size());
  uint32_t moving = 0;
  for (CollidableEntity* b : f.bodies) moving += b->IsAtRest() ? 0 : 1;
  state.counters["moving"] = static_cast<double>(moving);
}
BENCHMARK(BM_PlacedWeaponsTick);

// The reference: the bare collision step of the same bodies.
void BM_CollisionStepOfTheSameBodies(benchmark::State& state) { PlacedWeapons::CollisionStepOf(GetField(), state); }
BENCHMARK(BM_CollisionStepOfTheSameBodies);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses}); }
