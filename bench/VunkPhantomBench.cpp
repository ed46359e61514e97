// The computer player's trials on a flat 2560 x 1280 land: 1000 steps of a phantom walk, and
// 100 test blasts of a creature each stepped until the phantom is done (idle, drowning or
// 2000 ms simulated), beside memcpy of as many 681-byte creature blocks (1000 and 100) as the
// reference measured in the same run.
#include <cstdlib>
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

constexpr uint32_t kWalkSteps = 1000;
constexpr uint32_t kBlastRuns = 100;

using CreatureBench::Make;

struct Trials : CreatureBench::Ground {
  Trials() {
    BaseLandscape& l = *land->GetLandscape();
    CreatureBench::AddClassMeshes({{"Base", 1.0f}, {"Walk", 0.8f}, {"Fall2", 1.2f}, {"Blastflight", 1.0f},
                                   {"Skid", 0.5f}, {"Recover", 0.6f}, {"Breathe", 2.0f}});
    classes = CreatureBench::LoadClasses();
    activities = Make<ActivityMan>(CLSID_ActivityMan);
    activities->Initialize();
    manager = Make<VunkMan>(CLSID_VunkMan);
    ground = l.GetPixelToLandY(900) + 1.001f * l.GetWorldPerPixelY();
    centre = l.GetWorldWidth() * 0.5f;
    // The blasted creature (current, so that the phantom standing in for it is not) and the
    // phantom, both Soldiers.
    for (uint32_t i = 0; i < 2; ++i) {
      ZelPtr<Vunk> v = Make<Vunk>(CLSID_Vunk);
      v->SetClassIndex(0);
      v->Initialize();
      v->PostInitialize();
      v->SetTeam(i);
      v->SetPosition(true, centre + 20.0f * static_cast<float>(i), ground);
      v->SetInPlay(true);
      v->SetState(Vunk::kStateIdle);
      v->SnapToGround(false, false, true);
      manager->AddVunk(v.Get());
      vunks.push_back(v);
    }
    vunks[1]->SetPhantom(true);
    tasks->SetGameTime(1000);
    ZelRandSeed(1234);
    blocks.resize(kWalkSteps * Vunk::kDataSize);
    for (uint32_t i = 0; i < kWalkSteps; ++i) vunks[i % 2]->SnapshotTo(&blocks[i * Vunk::kDataSize]);
    copies.resize(blocks.size());
  }
  Vunk& Real() { return *vunks[0]; }
  Vunk& Phantom() { return *vunks[1]; }

  ZelPtr<VunkClassMan> classes;
  ZelPtr<ActivityMan> activities;
  ZelPtr<VunkMan> manager;
  std::vector<ZelPtr<Vunk>> vunks;
  std::vector<uint8_t> blocks, copies;
  float ground = 0.0f;
  float centre = 0.0f;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

Trials& GetTrials() {
  static Trials trials;
  return trials;
}

void BM_1000PhantomWalkSteps(benchmark::State& state) {
  Trials& t = GetTrials();
  t.manager->SetCurrentVunk(1);  // the walking phantom reads its pad as the current creature
  Vunk::PhantomStepResult step{};
  for (auto _ : state) {
    // Walking left from a free spot, clear of the other creature.
    Check(!t.Phantom().PhantomStart(0, XVector3{t.centre + 100.0f, t.ground, 0.0f}));
    for (uint32_t i = 0; i < kWalkSteps; ++i) t.Phantom().PhantomStep(step);
    Check(step.simulatedTime == 20 * kWalkSteps && step.end.x < t.centre + 100.0f);
    benchmark::DoNotOptimize(step);
  }
  state.SetItemsProcessed(state.iterations() * kWalkSteps);
}
BENCHMARK(BM_1000PhantomWalkSteps)->Unit(benchmark::kMillisecond);

void BM_100PhantomBlastRuns(benchmark::State& state) {
  Trials& t = GetTrials();
  t.manager->SetCurrentVunk(0);
  t.Real().Deactivate();  // as inside the manager's bracket
  int64_t steps = 0;
  for (auto _ : state) {
    for (uint32_t run = 0; run < kBlastRuns; ++run) {
      t.Phantom().PhantomReset(XVector3{t.centre, t.ground, 0.0f});
      t.Phantom().PhantomBlastStart(t.Real(), XVector3{30.0f + static_cast<float>(run % 10), 60.0f, 0.0f});
      XVector3 at;
      Check(t.Phantom().GetState() == Vunk::kStateBlasted);
      while (!t.Phantom().PhantomBlastStep(at)) ++steps;
      benchmark::DoNotOptimize(at);
    }
  }
  t.Real().Activate();
  state.SetItemsProcessed(state.iterations() * kBlastRuns);
  state.counters["steps_per_run"] =
      benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations() * kBlastRuns));
}
BENCHMARK(BM_100PhantomBlastRuns)->Unit(benchmark::kMillisecond);

// The references: copying as many creature blocks as the walk has steps and the blasts runs.
void BM_MemcpyOf1000CreatureBlocks(benchmark::State& state) {
  Trials& t = GetTrials();
  CreatureBench::MemcpyReference(state, t.copies, t.blocks);
}
BENCHMARK(BM_MemcpyOf1000CreatureBlocks);

void BM_MemcpyOf100CreatureBlocks(benchmark::State& state) {
  Trials& t = GetTrials();
  const std::vector<uint8_t> hundred(t.blocks.begin(), t.blocks.begin() + kBlastRuns * Vunk::kDataSize);
  std::vector<uint8_t> to(hundred.size());
  CreatureBench::MemcpyReference(state, to, hundred);
}
BENCHMARK(BM_MemcpyOf100CreatureBlocks);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv); }
