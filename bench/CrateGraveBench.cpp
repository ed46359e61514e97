// One tick of the crate manager and the gravestone manager of a match with all 82 pooled
// entities (65 crates and barrels, 17 gravestones), 13 of them in use, beside a plain loop of
// as many virtual task updates as the reference measured in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {

using CreatureBench::Make;

constexpr uint32_t kEarth = 0xFF406080u;

struct Yard {
  Yard() {
    tasks = Make<TaskMan>(CLSID_TaskMan);
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    tasks->SetRootTask(root.Get());
    const auto child = [&](const _ZELGUID& clsid, const char* name) {
      return TaskMan::CreateChildTask(root.Get(), clsid, name, "Yard");
    };
    child(CLSID_ActivityMan, "ActivityMan");
    child(CLSID_CollisionMan, "CollisionMan");
    land = static_cast<LandscapeMan*>(child(CLSID_LandscapeMan, "LandscapeMan"));
    land->GetLand().Create(1280, 640, true);
    land->GetLand().FillRect(0, 500, 1280, 140, kEarth);
    land->GetLand().RebuildMask(false);
    MatchPhysicsView::Install();
    crates = static_cast<CrateMan*>(child(CLSID_CrateMan, "CrateMan"));
    graves = static_cast<GravestoneMan*>(child(CLSID_GravestoneMan, "GravestoneMan"));
    const float ground = land->GetLand().GetPixelToLandY(500);
    // Ten crates of every kind but coins standing on the land, three graves beside them.
    for (uint32_t i = 0; i < 10; ++i) {
      Crate* c = crates->TakeCrate(i % 4);
      c->InitType(1, 1);
      c->PlaceAt(20.0f + 25.0f * static_cast<float>(i), ground, true);
    }
    for (uint32_t i = 0; i < 3; ++i) {
      Gravestone* g = graves->GetGravestone(static_cast<uint32_t>(graves->AllocateIndex()));
      g->SetGrave(0, 0);
      g->SetPosition(true, 280.0f + 10.0f * static_cast<float>(i), ground);
      g->SetAtRest(true);
    }
    for (uint32_t i = 0; i < 84; ++i) plain.push_back(ZelPtr<TaskObject>(Make<BaseEntity>(CLSID_BaseEntity).Get()));
  }

  // The tick the task tree gives the two managers: each manager, then its children that are
  // not paused.
  void Tick(uint32_t now) {
    for (TaskObject* man : {static_cast<TaskObject*>(crates.Get()), static_cast<TaskObject*>(graves.Get())}) {
      man->LogicUpdate(now);
      for (TaskObject* c = man->GetFirstChild(); c; c = c->GetNextSibling())
        if (!c->IsPaused()) c->LogicUpdate(now);
    }
  }

  ZelPtr<TaskMan> tasks;
  ZelPtr<BaseManager> root;
  ZelPtr<LandscapeMan> land;
  ZelPtr<CrateMan> crates;
  ZelPtr<GravestoneMan> graves;
  std::vector<ZelPtr<TaskObject>> plain;
};

Yard& GetYard() {
  static Yard yard;
  return yard;
}

void BM_CrateAndGravestoneTick(benchmark::State& state) {
  Yard& y = GetYard();
  uint32_t now = 1000;
  for (auto _ : state) y.Tick(now += 20);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CrateAndGravestoneTick);

// The reference: as many plain virtual task updates (82 entities and 2 managers).
void BM_PlainVirtualUpdates84(benchmark::State& state) {
  Yard& y = GetYard();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    for (const ZelPtr<TaskObject>& t : y.plain) benchmark::DoNotOptimize(t->LogicUpdate(now));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainVirtualUpdates84);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv); }
