// Full logic ticks of 16 creatures thrown by one blast on a flat 2560 x 1280 land, flying,
// landing and sliding into one another until every one is idle again, beside memcpy of their
// 16 x 681 snapshot bytes as the reference measured in the same run.
#include <cmath>
#include <cstring>
#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XRandom.h"

namespace {

constexpr uint32_t kVunks = 16;
// A throw that has not settled by then is cut short (it never is with these numbers).
constexpr uint32_t kMaxTicks = 3000;

using CreatureBench::Make;

struct Pileup : CreatureBench::Ground {
  Pileup() {
    BaseLandscape& l = *land->GetLandscape();
    CreatureBench::AddClassMeshes({{"Base", 1.0f},
                                   {"Fall2", 1.2f},
                                   {"Blastflight", 1.0f},
                                   {"Skid", 0.5f},
                                   {"Recover", 0.6f},
                                   {"RecoverFront", 0.6f},
                                   {"RecoverBack", 0.6f},
                                   {"Breathe", 2.0f}});
    classes = CreatureBench::LoadClasses();

    activities = Make<ActivityMan>(CLSID_ActivityMan);
    tasks->SetRootTask(activities.Get());
    tasks->AddChild(activities.Get(), collisions.Get());
    manager = Make<VunkMan>(CLSID_VunkMan);
    tasks->AddChild(activities.Get(), manager.Get());
    const float ground = l.GetPixelToLandY(900);
    for (uint32_t i = 0; i < kVunks; ++i) {
      ZelPtr<Vunk> v = Make<Vunk>(CLSID_Vunk);
      v->SetClassIndex(i % 4);
      v->Initialize();
      v->PostInitialize();
      tasks->AddChild(manager.Get(), v.Get());
      v->SetTeam(i % 4);
      // Shoulder to shoulder from x = 200, the largest class's body wide apart.
      v->SetPosition(true, 200.0f + 6.5f * static_cast<float>(i), ground + 1.001f * l.GetWorldPerPixelY());
      v->SetInPlay(true);
      v->SetState(Vunk::kStateIdle);
      v->SnapToGround(false, false, true);
      manager->AddVunk(v.Get());
      vunks.push_back(v);
    }
    tasks->SetGameTime(1000);
    ZelRandSeed(1234);
    start.resize(tasks->GetSnapshotSize(0xFF));
    tasks->RequestSnapshot(0xFF, start.data(), static_cast<uint32_t>(start.size()), nullptr, nullptr);
    tasks->TakeSnapshotNow();
    snapshots.resize(kVunks * Vunk::kDataSize);
    copies.resize(snapshots.size());
    for (uint32_t i = 0; i < kVunks; ++i) vunks[i]->SnapshotTo(&snapshots[i * Vunk::kDataSize]);
  }

  // Back to the creatures standing in their row.
  void Reset() {
    tasks->RequestRestore(0xFF, start.data(), static_cast<uint32_t>(start.size()), nullptr, nullptr);
    tasks->RestoreSnapshotNow();
  }
  // One blast just left of the row throws every creature away from it, the nearest hardest.
  void Blast() {
    const XVector3 centre{190.0f, vunks[0]->GetPosition().y - 2.0f, 0.0f};
    for (const ZelPtr<Vunk>& v : vunks) {
      const float dx = v->GetPosition().x - centre.x, dy = v->GetPosition().y - centre.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float push = 80.0f * (1.0f - d / 200.0f);
      v->Blast(XVector3{dx / d * push, dy / d * push + 20.0f, 0.0f}, true);
    }
  }
  // Ticks until nothing is still going on and every creature stands idle.
  uint32_t Settle() {
    uint32_t ticks = 0;
    const auto still = [&] {
      if (activities->GetActivityCount() > 0) return false;
      for (const ZelPtr<Vunk>& v : vunks)
        if (v->IsInPlay() && v->GetState() != Vunk::kStateIdle) return false;
      return true;
    };
    do {
      tasks->LogicUpdate(0);
      ++ticks;
    } while (!still() && ticks < kMaxTicks);
    return ticks;
  }

  ZelPtr<VunkClassMan> classes;
  ZelPtr<ActivityMan> activities;
  ZelPtr<VunkMan> manager;
  std::vector<ZelPtr<Vunk>> vunks;
  std::vector<uint8_t> start, snapshots, copies;
};

Pileup& GetPileup() {
  static Pileup pileup;
  return pileup;
}

void BM_TicksOf16BlastedCreaturesUntilRest(benchmark::State& state) {
  Pileup& p = GetPileup();
  int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.Reset();
    p.Blast();
    state.ResumeTiming();
    ticks += p.Settle();
  }
  state.SetItemsProcessed(ticks);
  state.counters["ticks_per_run"] = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TicksOf16BlastedCreaturesUntilRest)->Unit(benchmark::kMillisecond);

// The reference: copying the 16 creatures' snapshot blocks.
void BM_MemcpyOf16Snapshots(benchmark::State& state) {
  Pileup& p = GetPileup();
  CreatureBench::MemcpyReference(state, p.copies, p.snapshots);
}
BENCHMARK(BM_MemcpyOf16Snapshots);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv); }
