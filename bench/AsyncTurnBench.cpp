// One turn of an asynchronous match on its way out and back: the record written into its tree,
// the tree's text, the packed blob, and the worst turn read back from its blob; each beside
// zlib's own compress and uncompress of the same text. The turns are a minimal one (no input),
// a typical one (300 pad entries, 50 land changes) and the worst one a match sends (every field
// set, 2,500 noisy pad entries, 8,192 land changes in each block). Each blob's size is printed
// as its counters.
//
// Then the end of a local turn as the match object runs it on a match tree (the record filled
// from the managers, written, packed and handed to the online service manager), for a match
// with nothing changed and for one whose land holds the full list of changes and whose level
// blocks are the worst ones; beside DataSnapshot's take and restore of the same match tree in
// the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CreatureBench.h"
#include "Main/Async/TurnRecordSamples.h"
#include "Support/ScriptedAsyncGames.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {

constexpr const char* kUser = "11112222-3333-4444-5555-666677778888";

enum Turn { kMinimal, kTypical, kWorst };

std::unique_ptr<AsyncTurnRecord> MakeRecord(Turn turn) {
  switch (turn) {
    case kMinimal: return AsyncTest::AcceptedRecord();
    case kTypical: return AsyncTest::TypicalRecord();
    case kWorst: break;
  }
  return AsyncTest::WorstRecord();
}

// A turn made once per benchmark: its record, tree, text (with its NUL) and blob.
struct Sample {
  std::unique_ptr<AsyncTurnRecord> record;
  DataStructTree tree;
  std::string text;
  std::vector<uint8_t> blob;
  explicit Sample(Turn turn) : record(MakeRecord(turn)) {
    WriteStateTree(*record, kUser, tree);
    tree.WriteText(&text);
    TurnBlob built;
    if (built.Build(tree)) blob.assign(built.GetData(), built.GetData() + built.GetLength());
  }
  void Count(benchmark::State& state) const {
    state.counters["text_bytes"] = static_cast<double>(text.size() + 1);
    state.counters["blob_bytes"] = static_cast<double>(blob.size());
  }
};

void BM_WriteTree(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  for (auto _ : state) {
    DataStructTree tree;
    WriteStateTree(*s.record, kUser, tree);
    benchmark::DoNotOptimize(tree.GetRoot());
  }
  s.Count(state);
}
BENCHMARK(BM_WriteTree)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

void BM_WriteText(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  std::string text;
  for (auto _ : state) {
    text.clear();
    s.tree.WriteText(&text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.text.size()));
  s.Count(state);
}
BENCHMARK(BM_WriteText)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

void BM_BuildBlob(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  for (auto _ : state) {
    TurnBlob blob;
    benchmark::DoNotOptimize(blob.Build(s.tree));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.text.size()));
  s.Count(state);
}
BENCHMARK(BM_BuildBlob)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

// zlib alone over the same text with its NUL, at the default level.
void BM_ZlibCompress(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  const uLong length = static_cast<uLong>(s.text.size() + 1);
  std::vector<Bytef> out(compressBound(length));
  for (auto _ : state) {
    uLongf packed = static_cast<uLongf>(out.size());
    benchmark::DoNotOptimize(compress(out.data(), &packed, reinterpret_cast<const Bytef*>(s.text.c_str()), length));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
  s.Count(state);
}
BENCHMARK(BM_ZlibCompress)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

// The worst turn as the other player reads it: the blob's walk, the inflate and the tree reader.
void BM_ReadWorstBlob(benchmark::State& state) {
  Sample s(kWorst);
  std::unique_ptr<AsyncTurnRecord> received = AsyncTest::NewRecord();
  for (auto _ : state) {
    TurnBlob reader;
    if (!reader.ReadReceived(s.blob.data(), static_cast<uint32_t>(s.blob.size()), *received)) {
      state.SkipWithError("the worst turn's blob was refused");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.text.size()));
  s.Count(state);
}
BENCHMARK(BM_ReadWorstBlob)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompressWorst(benchmark::State& state) {
  Sample s(kWorst);
  std::vector<Bytef> out(s.text.size() + 1);
  const Bytef* stream = s.blob.data() + TurnBlob::kHeaderSize;
  const uLong packed = static_cast<uLong>(s.blob.size() - TurnBlob::kHeaderSize);
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    benchmark::DoNotOptimize(uncompress(out.data(), &length, stream, packed));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
  s.Count(state);
}
BENCHMARK(BM_ZlibUncompressWorst)->Unit(benchmark::kMillisecond);

// ---- The end of a local turn on a match tree -----------------------------------------------------

constexpr int32_t kLandWidth = 2560, kLandHeight = 1280;
constexpr uint32_t kEarth = 0xFF406080u;

using CreatureBench::Make;

// The managers the end of a turn reads (the game data, the players, the teams, the turn logic,
// the Vunks, the weapons and the crates) with the land, activities, collisions, explosions and
// statistics under one paused root, and the match object of match 41 with the user on team 0.
struct SendMatch {
  SendMatch() {
    tasks = Make<TaskMan>(CLSID_TaskMan);
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    tasks->SetRootTask(root.Get());
    Add(CLSID_ActivityMan, "ActivityMan");
    Add(CLSID_CollisionMan, "CollisionMan");
    land = static_cast<LandscapeMan*>(Add(CLSID_LandscapeMan, "LandscapeMan"));
    land->GetLand().Create(kLandWidth, kLandHeight, true);
    BaseLandscape& l = *land->GetLandscape();
    l.ClearImage();
    for (int32_t x = 0; x < kLandWidth; ++x) {
      const int32_t top = 700 + static_cast<int32_t>(160.0 * std::sin(x * 0.004));
      l.FillRect(x, top, 1, kLandHeight - top, kEarth);
    }
    l.RebuildMask(false);
    MatchPhysicsView::Install();
    Add(CLSID_ExplosionMan, "ExplosionMan");
    Add(CLSID_WeaponMan, "WeaponMan");
    auto* players = static_cast<PlayerMan*>(Add(CLSID_PlayerMan, "PlayerMan"));
    const uint32_t ids[2] = {0, 1}, kinds[2] = {0, 0};
    players->SetUpGamePlayers(2, ids, kinds);
    static_cast<TeamLogic*>(Add(CLSID_TeamLogic, "TeamLogic"))->SetNumTeams(2);
    Add(CLSID_StatsMan, "StatsMan");
    Add(CLSID_BaseTurnLogic, "BaseTurnLogic");
    Add(CLSID_VunkMan, "VunkMan");
    Add(CLSID_CrateMan, "CrateMan");
    common.CreateGameData();
    DataSnapshot::SetLandHooks(
        [](std::vector<uint8_t>& out, bool reset) {
          LandscapeMan* lands = LandscapeMan::GetInstance();
          return lands && lands->GetLandscape()->SaveMaskSnapshot(out, reset);
        },
        [](const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored) {
          LandscapeMan* lands = LandscapeMan::GetInstance();
          return lands && lands->GetLandscape()->RestoreMaskSnapshot(data, length, restoreStored, swapStored);
        });
    root->SetPaused(true);
    tasks->SetGameTime(1000);
  }
  ~SendMatch() {
    DataSnapshot::SetLandHooks(nullptr, nullptr);
    tasks->KillTree();
  }
  TaskObject* Add(const _ZELGUID& clsid, const char* name) {
    TaskObject* task = TaskMan::CreateChildTask(root.Get(), clsid, name, "SendMatch");
    if (!task) std::abort();
    return task;
  }
  // The turn to send: none of the world changed, or the land's change list full and the
  // level blocks the worst ones.
  void Prepare(bool worst) {
    BaseLandscape& l = *land->GetLandscape();
    l.ClearLandscapeChanges();
    AsyncTurnRecord& local = helper.GetLocalRecord();
    std::memset(static_cast<void*>(&local.startState), 0, sizeof local.startState);
    std::memset(static_cast<void*>(&local.endState), 0, sizeof local.endState);
    if (!worst) return;
    for (uint32_t i = 0; i < AsyncLevelState::kMaxLandChanges; ++i)
      l.AddLandscapeChange(0, 10.0f + static_cast<float>(i % 2500), 300.0f + static_cast<float>(i % 700), 20.0f);
    const std::unique_ptr<AsyncTurnRecord> sample = AsyncTest::WorstRecord();
    std::memcpy(static_cast<void*>(&local.startState), &sample->startState, sizeof local.startState);
    std::memcpy(static_cast<void*>(&local.endState), &sample->endState, sizeof local.endState);
  }

  ZelPtr<TaskMan> tasks;
  ZelPtr<BaseManager> root;
  LandscapeMan* land = nullptr;
  CommonGameData common;
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames games{helper};
  DataSnapshot snapshot;
};

SendMatch& GetSendMatch() {
  static SendMatch match;
  return match;
}

void BM_EndTurn(benchmark::State& state) {
  SendMatch& m = GetSendMatch();
  m.Prepare(state.range(0) == kWorst);
  for (auto _ : state) {
    m.helper.EndTurn(false);
    benchmark::DoNotOptimize(m.helper.GetBlob().GetData());
  }
  state.counters["blob_bytes"] = static_cast<double>(m.helper.GetBlob().GetLength());
  m.Prepare(false);
}
BENCHMARK(BM_EndTurn)->Arg(kMinimal)->Arg(kWorst)->Unit(benchmark::kMillisecond);

// The same match tree's game snapshot: its take and its restore.
void BM_EndTurnWorldSnapshotTakeAndRestore(benchmark::State& state) {
  SendMatch& m = GetSendMatch();
  for (auto _ : state) {
    m.snapshot.Take(DataSnapshot::kAsyncGroup);
    m.tasks->LogicUpdate(0);
    m.snapshot.Restore(DataSnapshot::kAsyncGroup);
    m.tasks->LogicUpdate(0);
    if (!m.snapshot.IsComplete()) state.SkipWithError("the restore did not complete");
    benchmark::ClobberMemory();
  }
  state.counters["tree bytes"] = static_cast<double>(m.snapshot.GetSnapSize());
  state.counters["land bytes"] = static_cast<double>(m.snapshot.GetLandSize());
}
BENCHMARK(BM_EndTurnWorldSnapshotTakeAndRestore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses, &RegisterTurnLogicClasses});
}
