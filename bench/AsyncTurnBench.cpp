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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CreatureBench.h"
#include "Main/Async/TurnRecordSamples.h"
#include "Support/AsyncLevelGame.h"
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
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/SentryGun.h"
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


// The largest land (2560 x 1280, rolling hills) with every pool of the level state full: 64
// mines, 12 electromagnets, 8 sentry guns, 30 flames, 65 crates and barrels, 4 black holes and
// 40 played cards; its capture with the land change list filled to the end with holes, as a
// received turn's blob.
struct WorstLevel {
  static constexpr int32_t kWidth = 2560, kHeight = 1280;
  AsyncLevelGame::Game game{kWidth, kHeight};
  std::unique_ptr<AsyncTurnRecord> record = AsyncTest::AcceptedRecord();
  std::vector<uint8_t> blob;
  DataSnapshot snapshot;

  WorstLevel() {
    BaseLandscape& land = *game.landMan->GetLandscape();
    land.ClearImage();
    for (int32_t x = 0; x < kWidth; ++x) {
      const int32_t top = 700 + static_cast<int32_t>(160.0 * std::sin(x * 0.004) + 40.0 * std::sin(x * 0.031));
      land.FillRect(x, top, 1, kHeight - top, AsyncLevelGame::Game::kEarth);
    }
    land.RebuildMask(false);
    const float width = land.GetWorldWidth();
    const auto on = [&land](float x) { return XVector3{x, land.GetGroundBelow(x, 1000.0f, 1000.0f) + 1.5f, 0.0f}; };
    const auto along = [width](uint32_t i, uint32_t n) { return 10.0f + (width - 20.0f) * static_cast<float>(i) / static_cast<float>(n); };
    const uint32_t now = game.tasks->GetGameTime();
    WeaponMan& weapons = *game.weapons;
    for (uint32_t i = 0; i < AsyncLevelState::kMaxMines; ++i) weapons.PlaceMine(on(along(i, 64)), 2, 3.0f);
    for (uint32_t i = 0; i < AsyncLevelState::kMaxMagnets; ++i) weapons.PlaceElectromagnet(on(along(i, 12) + 3.0f), i % 2 == 0, 50);
    for (uint32_t i = 0; i < AsyncLevelState::kMaxSentryGuns; ++i)
      if (SentryGun* gun = weapons.TakeSentryGun()) gun->Place(now, on(along(i, 8) + 5.0f), i % 2 == 0, game.vunks->GetVunk(i % 4));
    for (uint32_t i = 0; i < AsyncLevelState::kMaxFires; ++i)
      if (Flame* flame = weapons.TakeFlame()) flame->Restore(on(along(i, 30) + 7.0f), 20, 3, now, 1.0f);
    for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
      for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) {
        const XVector3 at = on(along(kind * CrateMan::kPerKind + i, 65) + 9.0f);
        if (kind == CrateMan::kBarrel)
          game.crates->AddBarrel(at.x, at.y);
        else
          game.crates->PlaceCrate(kind, kind <= CrateMan::kUtility ? 3 : 25, 1, at.x, at.y);
      }
    for (uint32_t i = 0; i < AsyncLevelState::kMaxBlackHoles; ++i)
      if (BlackholeRound* hole = weapons.TakeBlackHole()) {
        hole->Activate();
        hole->Relaunch(now, on(along(i, 4) + 11.0f), 2, 1, 1.5f);
      }
    for (uint32_t i = 0; i < AsyncLevelState::kMaxCards; ++i)
      game.cards->SetPlayedCardEntry({static_cast<int32_t>(i), static_cast<int32_t>(i % 2), 0}, i);
    record->turnsPlayed = 5;
    game.helper->CaptureLevelState(record->startState);
    AsyncLevelState& b = record->startState;
    for (uint32_t i = b.landChangeCount; i < AsyncLevelState::kMaxLandChanges; ++i) {
      const float x = along(i, AsyncLevelState::kMaxLandChanges);
      b.landChanges[i] = {x, on(x).y - 2.0f, 3.0f, AsyncLandChange::kHole};
    }
    b.landChangeCount = AsyncLevelState::kMaxLandChanges;
    record->endState = b;
    if (!CheckReceivedRecord(*record)) std::abort();
    DataStructTree tree;
    WriteStateTree(*record, kUser, tree);
    TurnBlob built;
    if (!built.Build(tree)) std::abort();
    blob.assign(built.GetData(), built.GetData() + built.GetLength());
    DataSnapshot::SetLandHooks(
        [](std::vector<uint8_t>& out, bool reset) {
          LandscapeMan* lands = LandscapeMan::GetInstance();
          return lands && lands->GetLandscape()->SaveMaskSnapshot(out, reset);
        },
        [](const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored) {
          LandscapeMan* lands = LandscapeMan::GetInstance();
          return lands && lands->GetLandscape()->RestoreMaskSnapshot(data, length, restoreStored, swapStored);
        });
    // The ticks that carry the snapshot's requests out update no task.
    game.root->SetPaused(true);
  }
};

// The level fixture and the send fixture each build a game of their own over the one task
// manager, so only one of them lives at a time: getting one releases the other.
std::unique_ptr<WorstLevel> g_WorstLevel;
void ReleaseSendMatch();

WorstLevel& GetWorstLevel() {
  ReleaseSendMatch();
  if (!g_WorstLevel) g_WorstLevel = std::make_unique<WorstLevel>();
  return *g_WorstLevel;
}

// The worst turn as the other device takes it: its blob read into the received record, the
// record checked, and its level state applied whole.
void BM_ReadAndApplyWorstLevel(benchmark::State& state) {
  WorstLevel& w = GetWorstLevel();
  TurnBasedMatchHelper& helper = *w.game.helper;
  for (auto _ : state) {
    TurnBlob reader;
    if (!reader.ReadReceived(w.blob.data(), static_cast<uint32_t>(w.blob.size()), helper.GetReceivedRecord()) ||
        !CheckReceivedRecord(helper.GetReceivedRecord())) {
      state.SkipWithError("the worst level's turn was refused");
      break;
    }
    helper.ApplyReceivedLevelState();
    benchmark::ClobberMemory();
  }
  state.counters["blob_bytes"] = static_cast<double>(w.blob.size());
  state.counters["land_changes"] = static_cast<double>(w.record->startState.landChangeCount);
}
BENCHMARK(BM_ReadAndApplyWorstLevel)->Unit(benchmark::kMillisecond);

// The reference: the same world's game snapshot taken and restored.
void BM_DataSnapshotOfTheWorstLevel(benchmark::State& state) {
  WorstLevel& w = GetWorstLevel();
  for (auto _ : state) {
    w.snapshot.Take(DataSnapshot::kAsyncGroup);
    w.game.tasks->LogicUpdate(0);
    w.snapshot.Restore(DataSnapshot::kAsyncGroup);
    w.game.tasks->LogicUpdate(0);
    if (!w.snapshot.IsComplete()) {
      state.SkipWithError("the snapshot did not complete");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["tree_bytes"] = static_cast<double>(w.snapshot.GetSnapSize());
  state.counters["land_bytes"] = static_cast<double>(w.snapshot.GetLandSize());
}
BENCHMARK(BM_DataSnapshotOfTheWorstLevel)->Unit(benchmark::kMillisecond);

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

std::unique_ptr<SendMatch> g_SendMatch;
void ReleaseSendMatch() { g_SendMatch.reset(); }

SendMatch& GetSendMatch() {
  g_WorstLevel.reset();
  if (!g_SendMatch) g_SendMatch = std::make_unique<SendMatch>();
  return *g_SendMatch;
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
  return CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses, &RegisterTurnLogicClasses, &RegisterCardsClasses});
}
