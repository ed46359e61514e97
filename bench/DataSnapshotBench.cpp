// A game snapshot of a match: DataSnapshot's take and restore (the land's collision mask
// through its coder, the task tree through the task manager) of a match tree on a 2560 x 1280
// land with hills and tunnels, beside memcpy of the same number of bytes (the tree data plus
// the 409,600 bytes of the mask) there and back, measured in the same run. The tree's root is
// paused, so the ticks that carry the requests out update no task.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CreatureBench.h"
#include "Support/ManagerLandHooks.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {

constexpr uint32_t kEarth = 0xFF406080u;
constexpr int32_t kWidth = 2560, kHeight = 1280;
constexpr uint32_t kMaskBytes = kWidth * kHeight / 8;

using CreatureBench::Make;

// The managers of a match (activities, collisions, the land, explosions, the weapons with
// their pooled rounds, the players, the teams, the statistics and the turn logic) under one
// root.
struct MatchTree {
  MatchTree() {
    tasks = Make<TaskMan>(CLSID_TaskMan);
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    tasks->SetRootTask(root.Get());
    Add(CLSID_ActivityMan, "ActivityMan");
    Add(CLSID_CollisionMan, "CollisionMan");
    land = static_cast<LandscapeMan*>(Add(CLSID_LandscapeMan, "LandscapeMan"));
    land->GetLand().Create(kWidth, kHeight, true);
    FillLand();
    MatchPhysicsView::Install();
    Add(CLSID_ExplosionMan, "ExplosionMan");
    Add(CLSID_WeaponMan, "WeaponMan");
    auto* players = static_cast<PlayerMan*>(Add(CLSID_PlayerMan, "PlayerMan"));
    const uint32_t ids[2] = {0, 1}, kinds[2] = {0, 0};
    players->SetUpGamePlayers(2, ids, kinds);
    static_cast<TeamLogic*>(Add(CLSID_TeamLogic, "TeamLogic"))->SetNumTeams(2);
    Add(CLSID_StatsMan, "StatsMan");
    Add(CLSID_BaseTurnLogic, "BaseTurnLogic");
    VunksTest::InstallManagerLandHooks();
    root->SetPaused(true);
    tasks->SetGameTime(1000);
    // One snapshot to size the reference by.
    snapshot.Take(DataSnapshot::kAsyncGroup);
    tasks->LogicUpdate(0);
    if (!snapshot.IsComplete()) std::abort();
  }
  ~MatchTree() {
    DataSnapshot::SetLandHooks(nullptr, nullptr);
    tasks->KillTree();
  }
  TaskObject* Add(const _ZELGUID& clsid, const char* name) {
    TaskObject* task = TaskMan::CreateChildTask(root.Get(), clsid, name, "MatchTree");
    if (!task) std::abort();
    return task;
  }
  // Rolling hills with round tunnels and craters: a land that has been fought over.
  void FillLand() {
    BaseLandscape& l = *land->GetLandscape();
    l.ClearImage();
    for (int32_t x = 0; x < kWidth; ++x) {
      const int32_t top = 700 + static_cast<int32_t>(160.0 * std::sin(x * 0.004) + 40.0 * std::sin(x * 0.031));
      l.FillRect(x, top, 1, kHeight - top, kEarth);
    }
    for (int32_t hole = 0; hole < 40; ++hole) {
      const int32_t cx = 60 + hole * 62, cy = 820 + (hole * 97) % 300, r = 18 + (hole * 13) % 30;
      for (int32_t dy = -r; dy <= r; ++dy) {
        const int32_t half = static_cast<int32_t>(std::sqrt(static_cast<double>(r * r - dy * dy)));
        l.FillRect(cx - half, cy + dy, 2 * half + 1, 1, 0);
      }
    }
    l.RebuildMask(false);
  }

  ZelPtr<TaskMan> tasks;
  ZelPtr<BaseManager> root;
  LandscapeMan* land = nullptr;
  DataSnapshot snapshot;
};

MatchTree& GetMatch() {
  static MatchTree match;
  return match;
}

void BM_DataSnapshotTakeAndRestore(benchmark::State& state) {
  MatchTree& m = GetMatch();
  for (auto _ : state) {
    m.snapshot.Take(DataSnapshot::kAsyncGroup);
    m.tasks->LogicUpdate(0);
    m.snapshot.Restore(DataSnapshot::kAsyncGroup);
    m.tasks->LogicUpdate(0);
    if (!m.snapshot.IsComplete()) state.SkipWithError("the restore did not complete");
    benchmark::ClobberMemory();
  }
  const int64_t bytes = static_cast<int64_t>(m.snapshot.GetSnapSize()) + kMaskBytes;
  state.SetBytesProcessed(state.iterations() * 2 * bytes);
  state.counters["tree bytes"] = static_cast<double>(m.snapshot.GetSnapSize());
  state.counters["land bytes"] = static_cast<double>(m.snapshot.GetLandSize());
}
BENCHMARK(BM_DataSnapshotTakeAndRestore);

// The reference: the tree's bytes and the whole mask copied out and back.
void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
  MatchTree& m = GetMatch();
  const size_t bytes = m.snapshot.GetSnapSize() + kMaskBytes;
  std::vector<uint8_t> live(bytes, 1), kept(bytes, 0);
  for (auto _ : state) {
    std::memcpy(kept.data(), live.data(), bytes);
    benchmark::ClobberMemory();
    std::memcpy(live.data(), kept.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyOfTheSameBytes);

}  // namespace

int main(int argc, char** argv) {
  return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses, &RegisterTurnLogicClasses});
}
