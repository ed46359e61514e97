// The field of the placed-weapons benchmarks: the task tree of a match with its activity and
// weapon managers on the creature benchmarks' ground, the 64 mines armed, the 12
// electromagnets and the 30 flames burning along it, the collision manager's other slots
// filled with plain bodies resting on the ground, and the task tree's walk of a subtree.
#pragma once
#include <benchmark/benchmark.h>

#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/WeaponMan.h"

namespace PlacedWeapons {

struct Field {
  // Managers made before the weapon manager (children of the root in that order) go into
  // before; the benchmark places its own bodies with more, before the plain bodies fill up.
  template <class Before, class More>
  Field(Before&& before, More&& more) {
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    ground.tasks->SetRootTask(root.Get());
    activities = static_cast<ActivityMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_ActivityMan, "ActivityMan", "Field"));
    before(*this);
    weapons = static_cast<WeaponMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_WeaponMan, "WeaponMan", "Field"));
    ground.tasks->SetGameTime(1000);
    width = ground.land->GetLandscape()->GetWorldWidth();
    for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i) {
      weapons->PlaceMine(At(10.0f + (width - 20.0f) * static_cast<float>(i) / 64.0f), 2, 3.0f);
      MineRound* mine = static_cast<MineRound*>(weapons->GetMine(i));
      mine->SetFuseTime(0);
      mine->SetState(MineRound::kStateArmed);
    }
    for (uint32_t i = 0; i < WeaponMan::kElectromagnetPool.count; ++i)
      weapons->PlaceElectromagnet(At(15.0f + (width - 30.0f) * static_cast<float>(i) / 12.0f), i % 2 == 0, 50);
    for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i) {
      Flame* flame = weapons->GetFlame(i);
      flame->Activate();
      flame->Restore(At(12.0f + (width - 24.0f) * static_cast<float>(i) / 30.0f), 1000000, 1000000, 1000, 1.0f);
    }
    more(*this);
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
      b->SetPosition(At(5.0f + static_cast<float>(i % 150) * (width - 10.0f) / 150.0f), true);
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
  XVector3 At(float x) { return XVector3{x, Surface(x), 0.0f}; }

  CreatureBench::Ground ground;
  CommonGameData common;
  ZelPtr<BaseManager> root;
  ZelPtr<ActivityMan> activities;
  ZelPtr<WeaponMan> weapons;
  std::vector<ZelPtr<CollidableEntity>> plain;
  std::vector<CollidableEntity*> bodies;
  float width = 0.0f;
};

// The task tree's walk of a subtree: a paused task is skipped with its children.
inline void Walk(TaskObject* task, uint32_t now) {
  if (task->IsPaused()) return;
  task->LogicUpdate(now);
  for (TaskObject* c = task->GetFirstChild(); c; c = c->GetNextSibling()) Walk(c, now);
}

// The reference: the bare collision step of the field's bodies.
inline void CollisionStepOf(Field& f, benchmark::State& state) {
  uint32_t now = 100000;
  for (auto _ : state) {
    now += 20;
    for (CollidableEntity* b : f.bodies) b->CollidableEntity::LogicUpdate(now);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bodies"] = static_cast<double>(f.bodies.size());
}

}  // namespace PlacedWeapons
