// One match tick of the weapons a level puts on the land: 64 armed mines watching for Vunks, 12
// electromagnets and 30 burning flames among the 320 bodies the collision manager holds (the
// weapon manager's pooled entities and plain bodies resting on the ground), beside the bare
// collision step of the same 320 bodies measured in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"

namespace {

using CreatureBench::Make;

struct Field {
  Field() {
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    ground.tasks->SetRootTask(root.Get());
    activities = static_cast<ActivityMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_ActivityMan, "ActivityMan", "Field"));
    weapons = static_cast<WeaponMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_WeaponMan, "WeaponMan", "Field"));
    ground.tasks->SetGameTime(1000);
    const float width = ground.land->GetLandscape()->GetWorldWidth();
    const auto at = [&](float x) { return XVector3{x, Surface(x), 0.0f}; };
    for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i) {
      weapons->PlaceMine(at(10.0f + (width - 20.0f) * static_cast<float>(i) / 64.0f), 2, 3.0f);
      MineRound* mine = static_cast<MineRound*>(weapons->GetMine(i));
      mine->SetFuseTime(0);
      mine->SetState(MineRound::kStateArmed);
    }
    for (uint32_t i = 0; i < WeaponMan::kElectromagnetPool.count; ++i)
      weapons->PlaceElectromagnet(at(15.0f + (width - 30.0f) * static_cast<float>(i) / 12.0f), i % 2 == 0, 50);
    for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i) {
      Flame* flame = weapons->GetFlame(i);
      flame->Activate();
      flame->Restore(at(12.0f + (width - 24.0f) * static_cast<float>(i) / 30.0f), 1000000, 1000000, 1000, 1.0f);
    }
    // Plain bodies on the ground fill the collision manager's other slots.
    for (uint32_t i = 0; ground.collisions->GetEntityCount() < CollisionMan::kMaxSlots; ++i) {
      ZelPtr<CollidableEntity> b(static_cast<CollidableEntity*>(
          static_cast<IXSerializable*>(ZelFactory<CollidableEntity>(CollidableEntity::StaticClass()))));
      b->Initialize();
      CollisionRecord r;
      r.type = CollisionRecord::kTypeBarrel;
      r.flags = CollisionRecord::kCollideLand | CollisionRecord::kTypeBarrel;
      r.halfWidth = r.halfHeight = 1.0f;
      b->RegisterCollision(r);
      if (b->GetCollisionIndex() < 0) break;
      b->SetPosition(at(5.0f + static_cast<float>(i % 150) * (width - 10.0f) / 150.0f), true);
      plain.push_back(b);
    }
    // Every body of the collision manager, for the reference step.
    for (TaskObject* c = weapons->GetFirstChild(); c; c = c->GetNextSibling())
      if (CollidableEntity* b = dynamic_cast<CollidableEntity*>(c); b && b->GetCollisionIndex() >= 0)
        bodies.push_back(b);
    for (auto& b : plain) bodies.push_back(b.Get());
  }
  ~Field() {
    for (auto& b : plain) b->CleanUp();
    ground.tasks->KillTree();
  }
  float Surface(float x) { return ground.land->GetLandscape()->GetGroundBelow(x, 300.0f, 300.0f) + 1.5f; }

  CreatureBench::Ground ground;
  CommonGameData common;
  ZelPtr<BaseManager> root;
  ZelPtr<ActivityMan> activities;
  ZelPtr<WeaponMan> weapons;
  std::vector<ZelPtr<CollidableEntity>> plain;
  std::vector<CollidableEntity*> bodies;
};

Field& GetField() {
  static Field field;
  return field;
}

// The task tree's walk of a subtree: a paused task is skipped with its children.
void Walk(TaskObject* task, uint32_t now) {
  if (task->IsPaused()) return;
  task->LogicUpdate(now);
  for (TaskObject* c = task->GetFirstChild(); c; c = c->GetNextSibling()) Walk(c, now);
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
void BM_CollisionStepOfTheSameBodies(benchmark::State& state) {
  Field& f = GetField();
  uint32_t now = 100000;
  for (auto _ : state) {
    now += 20;
    for (CollidableEntity* b : f.bodies) b->CollidableEntity::LogicUpdate(now);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bodies"] = static_cast<double>(f.bodies.size());
}
BENCHMARK(BM_CollisionStepOfTheSameBodies);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses}); }
