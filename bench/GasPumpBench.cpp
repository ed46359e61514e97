// The gas pump's worst tick beside its reference, measured in the same run: a pump with 199
// clouds whose every try for a new cloud is rejected (100 tries, each tested against all 199
// clouds before the land refuses it), beside a plain loop of as many squared-distance tests.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Weapons/GasPumpRound.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace {

constexpr uint32_t kEarth = 0xFF406080u;
constexpr uint32_t kClouds = 199;
constexpr uint32_t kTests = GasPumpRound::kCloudTries * kClouds;
// Ticks between two restores of the worst state (the spread shrinks on every rejected tick).
constexpr uint32_t kTicksPerRestore = 100;

using CreatureBench::Make;

// A land of earth everywhere with the weapon manager's gas pump in it, its worst state saved.
struct PumpArena {
  PumpArena() {
    tasks = Make<TaskMan>(CLSID_TaskMan);
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    tasks->SetRootTask(root.Get());
    TaskMan::CreateChildTask(root.Get(), CLSID_ActivityMan, "ActivityMan", "PumpArena");
    TaskMan::CreateChildTask(root.Get(), CLSID_CollisionMan, "CollisionMan", "PumpArena");
    land = static_cast<LandscapeMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_LandscapeMan, "LandscapeMan", "PumpArena"));
    land->GetLand().Create(1280, 640, true);
    BaseLandscape& l = *land->GetLandscape();
    l.ClearImage();
    l.FillRect(0, 0, l.GetWidthInPixels(), l.GetHeightInPixels(), kEarth);
    l.RebuildMask(false);
    MatchPhysicsView::Install();
    weapons = static_cast<WeaponMan*>(TaskMan::CreateChildTask(root.Get(), CLSID_WeaponMan, "WeaponMan", "PumpArena"));
    tasks->SetGameTime(1000);
    ZelRandSeed(1234);

    weapons->SelectWeapon(kWeaponGasPump, 0);
    const XVector3 at{150.0f, 80.0f, 0.0f};
    weapons->GetCurrentWeapon()->SetPosition(at);
    pump = static_cast<GasPumpRound*>(weapons->TakeRoundForWeapon(kWeaponGasPump));
    pump->ResetRound(1000, at, 0, true, false);
    // 199 clouds 10 apart: a try 4 from its parent is never within 3 of any, so every one of
    // the 199 tests runs before the land rejects it.
    worst.resize(pump->GetDataSize());
    pump->SnapshotTo(worst.data());
    const auto put = [this](size_t offset, const void* v) { std::memcpy(worst.data() + offset, v, 4); };
    const int32_t puffs = 150, countdown = 1;
    const uint32_t count = kClouds;
    const float spread = 1.0f, driftX = 0.5f, driftY = 0.25f;
    put(0, &puffs);
    put(4, &countdown);
    put(8, &count);
    put(12, &spread);
    for (uint32_t i = 0; i < kClouds; ++i) {
      const float x = 10.0f + 10.0f * static_cast<float>(i % 20), y = 10.0f + 10.0f * static_cast<float>(i / 20);
      put(16 + 12 * i, &x);
      put(20 + 12 * i, &y);
      put(2416 + 12 * i, &driftX);
      put(2420 + 12 * i, &driftY);
      points.push_back(XVector3{x, y, 0.0f});
    }
    Restore();
  }
  ~PumpArena() { tasks->KillTree(); }
  void Restore() {
    if (pump->RestoreFrom(worst.data()) != worst.size()) std::fprintf(stderr, "GasPumpBench: the worst state was refused\n");
  }

  ZelPtr<TaskMan> tasks;
  ZelPtr<BaseManager> root;
  ZelPtr<LandscapeMan> land;
  ZelPtr<WeaponMan> weapons;
  GasPumpRound* pump = nullptr;
  std::vector<uint8_t> worst;
  std::vector<XVector3> points;
};

PumpArena& GetArena() {
  static PumpArena arena;
  return arena;
}

void BM_GasPumpWorstTick(benchmark::State& state) {
  PumpArena& a = GetArena();
  // Before timing: the tick is the worst one, 100 tries and no cloud.
  a.Restore();
  a.pump->LogicUpdate(2000);
  if (a.pump->GetCloudCount() != kClouds || !a.pump->IsActive()) {
    state.SkipWithError("the worst tick made a cloud or finished the pump");
    return;
  }
  uint32_t now = 2000, ticks = 0;
  for (auto _ : state) {
    if (++ticks % kTicksPerRestore == 0) a.Restore();
    a.pump->LogicUpdate(now += 20);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["tests"] = static_cast<double>(kTests);
}
BENCHMARK(BM_GasPumpWorstTick);

// The reference: the same number of squared-distance tests over the same clouds, plain.
void BM_PlainSquaredDistanceTests(benchmark::State& state) {
  PumpArena& a = GetArena();
  const std::vector<XVector3>& points = a.points;
  std::vector<XVector3> tries;
  for (uint32_t t = 0; t < GasPumpRound::kCloudTries; ++t)
    tries.push_back(XVector3{points[t].x + 4.0f, points[t].y, 0.0f});
  for (auto _ : state) {
    uint32_t crowded = 0;
    for (const XVector3& p : tries)
      for (const XVector3& q : points) {
        const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
        crowded += dx * dx + dy * dy + dz * dz < GasPumpRound::kCloudGap2 ? 1u : 0u;
      }
    benchmark::DoNotOptimize(crowded);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["tests"] = static_cast<double>(kTests);
}
BENCHMARK(BM_PlainSquaredDistanceTests);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses}); }
