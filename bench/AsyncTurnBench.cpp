// One turn of an asynchronous match on its way out and back: the record written into its tree,
// the tree's text, the packed blob, and the worst turn read back from its blob; each beside
// zlib's own compress and uncompress of the same text. The turns are a minimal one (no input),
// a typical one (300 pad entries, 50 land changes) and the worst one a match sends (every field
// set, 2,500 noisy pad entries, 8,192 land changes in each block). Each blob's size is printed
// as its counters.
//
// Then the worst world (the largest land with every pool of the level state full) as the other
// device reads and applies its turn, and the end of a local turn as the match object runs it
// (the record filled from the world and the managers, written, packed and handed to the online
// service manager), for a match with nothing changed and for the worst one: every pool full,
// the land's full list of changes and 2,500 distinct pad entries recorded. Each is beside
// DataSnapshot's take and restore of the same world in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CreatureBench.h"
#include "Main/Async/TurnRecordSamples.h"
#include "Support/AsyncLevelGame.h"
#include "Support/ManagerLandHooks.h"
#include "Support/ScriptedAsyncGames.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/RawPadRecord.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/CrateMan.h"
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


// ---- The worst world: the largest land with every pool full --------------------------------------

constexpr int32_t kLandWidth = 2560, kLandHeight = 1280;

// The largest land (2560 x 1280) as rolling hills.
void ShapeRollingHills(AsyncLevelGame::Game& game) {
  BaseLandscape& land = *game.landMan->GetLandscape();
  land.ClearImage();
  for (int32_t x = 0; x < kLandWidth; ++x) {
    const int32_t top = 700 + static_cast<int32_t>(160.0 * std::sin(x * 0.004) + 40.0 * std::sin(x * 0.031));
    land.FillRect(x, top, 1, kLandHeight - top, AsyncLevelGame::Game::kEarth);
  }
  land.RebuildMask(false);
}

// Point i of n spread over the land's width, 10 in from either side; and the point at x just
// above the ground.
float Along(const BaseLandscape& land, uint32_t i, uint32_t n) {
  return 10.0f + (land.GetWorldWidth() - 20.0f) * static_cast<float>(i) / static_cast<float>(n);
}
XVector3 OnGround(const BaseLandscape& land, float x) {
  return XVector3{x, land.GetGroundBelow(x, 1000.0f, 1000.0f) + 1.5f, 0.0f};
}

// Every pool of the level state filled to its end, spread along the land's surface: 64 mines,
// 12 electromagnets, 8 sentry guns, 30 flames, 65 crates and barrels, 4 black holes and 40
// played cards. The crate manager starts removing the oldest crate of a kind when a twelfth is
// taken, so of the 13 of each kind 12 stay in play: 60 crates and barrels are captured, the most
// a world can hold.
void FillEveryPool(AsyncLevelGame::Game& game) {
  const BaseLandscape& land = *game.landMan->GetLandscape();
  const auto on = [&land](float x) { return OnGround(land, x); };
  const auto along = [&land](uint32_t i, uint32_t n) { return Along(land, i, n); };
  const uint32_t now = game.tasks->GetGameTime();
  WeaponMan& weapons = *game.weapons;
  for (uint32_t i = 0; i < AsyncLevelState::kMaxMines; ++i) weapons.PlaceMine(on(along(i, 64)), 2, 3.0f);
  for (uint32_t i = 0; i < AsyncLevelState::kMaxMagnets; ++i)
    weapons.PlaceElectromagnet(on(along(i, 12) + 3.0f), i % 2 == 0, 50);
  for (uint32_t i = 0; i < AsyncLevelState::kMaxSentryGuns; ++i)
    if (SentryGun* gun = weapons.TakeSentryGun())
      gun->Place(now, on(along(i, 8) + 5.0f), i % 2 == 0, game.vunks->GetVunk(i % 4));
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
}


// The most crates and barrels in play at once: of each kind, the manager's recycling threshold
// and the one taken past it (the oldest, being removed, is not captured).
constexpr uint32_t kCratesInPlay = CrateMan::kKinds * (CrateMan::kRecycleAt + 1);
static_assert(kCratesInPlay <= AsyncLevelState::kMaxCrates, "the level state holds every crate in play");

// Says why the set-up cannot measure what it claims, and stops.
[[noreturn]] void SetUpFailed(const char* what) {
  std::fprintf(stderr, "AsyncTurnBench: %s\n", what);
  std::abort();
}

// The worst world's capture with the land change list filled to the end with holes, as a
// received turn's blob.
struct WorstLevel {
  AsyncLevelGame::Game game{kLandWidth, kLandHeight};
  std::unique_ptr<AsyncTurnRecord> record = AsyncTest::AcceptedRecord();
  std::vector<uint8_t> blob;
  DataSnapshot snapshot;

  WorstLevel() {
    ShapeRollingHills(game);
    FillEveryPool(game);
    const BaseLandscape& land = *game.landMan->GetLandscape();
    record->turnsPlayed = 5;
    game.helper->CaptureLevelState(record->startState);
    AsyncLevelState& b = record->startState;
    for (uint32_t i = b.landChangeCount; i < AsyncLevelState::kMaxLandChanges; ++i) {
      const float x = Along(land, i, AsyncLevelState::kMaxLandChanges);
      b.landChanges[i] = {x, OnGround(land, x).y - 2.0f, 3.0f, AsyncLandChange::kHole};
    }
    b.landChangeCount = AsyncLevelState::kMaxLandChanges;
    record->endState = b;
    if (!CheckReceivedRecord(*record)) SetUpFailed("the worst level's record was refused");
    DataStructTree tree;
    WriteStateTree(*record, kUser, tree);
    TurnBlob built;
    if (!built.Build(tree)) SetUpFailed("the worst level's blob could not be built");
    blob.assign(built.GetData(), built.GetData() + built.GetLength());
    VunksTest::InstallManagerLandHooks();
    // The ticks that carry the snapshot's requests out update no task.
    game.root->SetPaused(true);
  }
};

// The level fixture and the send fixtures each build a game of their own over the one task
// manager, so only one of them lives at a time: getting one releases the others.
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

// ---- The end of a local turn of a listed match -----------------------------------------------------

// The largest land's game with match 41 listed through the web service's replies, the user on
// team 0 and to move, and team 0's first Vunk in play. The minimal turn changed nothing; the
// worst one has every pool full, the land's change list full, the worst start state, and the
// player manager's record of the turn's pads full of distinct entries, recorded as the turn's
// pads are each tick.
struct SendMatch {
  explicit SendMatch(Turn turn) : kind(turn) {
    ShapeRollingHills(game);
    const uint32_t ids[2] = {0, 1}, kinds[2] = {0, 0};
    game.players->SetUpGamePlayers(2, ids, kinds);
    game.vunks->SetCurrentVunk(0);
    games.SetMatchRunning(true);
    AsyncTurnRecord& local = game.helper->GetLocalRecord();
    std::memset(static_cast<void*>(&local.startState), 0, sizeof local.startState);
    std::memset(static_cast<void*>(&local.endState), 0, sizeof local.endState);
    game.players->ClearRecordedPads();
    if (kind == kWorst) {
      FillEveryPool(game);
      BaseLandscape& land = *game.landMan->GetLandscape();
      land.ClearLandscapeChanges();
      for (uint32_t i = 0; i < AsyncLevelState::kMaxLandChanges; ++i)
        land.AddLandscapeChange(0, 10.0f + static_cast<float>(i % 2500), 300.0f + static_cast<float>(i % 700), 20.0f);
      const std::unique_ptr<AsyncTurnRecord> sample = AsyncTest::WorstRecord();
      std::memcpy(static_cast<void*>(&local.startState), &sample->startState, sizeof local.startState);
      RecordTurnPads();
    }
    VunksTest::InstallManagerLandHooks();
    // The ticks that carry the snapshot's requests out update no task.
    game.root->SetPaused(true);
    CheckTheTurn();
  }
  ~SendMatch() { DataSnapshot::SetLandHooks(nullptr, nullptr); }
  SendMatch(const SendMatch&) = delete;
  SendMatch& operator=(const SendMatch&) = delete;

  // The turn's pad states as the player manager records them in a local turn: the turn under
  // way, and each tick a pad state unlike every other (its buttons count the ticks, the sticks
  // are noise) given to the local pad, then the recording pass.
  void RecordTurnPads() {
    game.turn->StartMain_InTurn();
    uint32_t noise = 0x9E3779B9u;
    for (uint32_t tick = 0; tick < PlayerMan::kMaxRecordedPads; ++tick) {
      RawPadRecord sample;
      noise = noise * 1664525u + 1013904223u;
      sample.buttons = (tick & 0xFFFu) | ((noise >> 4) & 0x07FFF000u);
      for (uint32_t i = 0; i < RawPadRecord::kAnalogueBytes; ++i) {
        noise = noise * 1664525u + 1013904223u;
        sample.analogue[i] = static_cast<uint8_t>(noise >> 24);
      }
      sample.inputKind = PadSource::kInputLocal;
      game.players->InputPad(0, sample);
      game.players->UpdateRecordedPads();
    }
  }

  // One end of the turn, checked: the send queued, and for the worst turn every pool of the
  // captured end state full, the land change list full, and the record's pad entries all there
  // and distinct.
  void CheckTheTurn() {
    TurnBasedMatchHelper& helper = *game.helper;
    helper.EndTurn(false);
    if (helper.GetSendResult() != TurnBasedMatchHelper::kSendPending)
      SetUpFailed("the end of the turn sent nothing");
    if (kind != kWorst) return;
    const AsyncTurnRecord& local = helper.GetLocalRecord();
    const AsyncLevelState& end = local.endState;
    const struct {
      const char* pool;
      uint32_t count, full;
    } pools[] = {{"mines", end.mineCount, AsyncLevelState::kMaxMines},
                 {"electromagnets", end.magnetCount, AsyncLevelState::kMaxMagnets},
                 {"sentry guns", end.sentryGunCount, AsyncLevelState::kMaxSentryGuns},
                 {"flames", end.fireCount, AsyncLevelState::kMaxFires},
                 {"crates and barrels", end.crateCount, kCratesInPlay},
                 {"black holes", end.blackHoleCount, AsyncLevelState::kMaxBlackHoles},
                 {"played cards", end.cardCount, AsyncLevelState::kMaxCards},
                 {"land changes", end.landChangeCount, AsyncLevelState::kMaxLandChanges}};
    for (const auto& p : pools)
      if (p.count != p.full) {
        std::fprintf(stderr, "AsyncTurnBench: the worst turn's end state holds %u %s of %u\n", p.count, p.pool, p.full);
        std::abort();
      }
    if (local.padCount != AsyncTurnRecord::kMaxPads) {
      std::fprintf(stderr, "AsyncTurnBench: the worst turn's record holds %u pad entries of %u\n", local.padCount,
                   AsyncTurnRecord::kMaxPads);
      std::abort();
    }
    std::set<std::string> distinct;
    for (uint32_t i = 0; i < local.padCount; ++i) {
      const tNetDataGramPadState& e = local.padBuffer[i];
      distinct.insert(std::to_string(e.GetButtons()) + ":" +
                      std::string(reinterpret_cast<const char*>(e.GetAnalogueBytes()), RawPadRecord::kAnalogueBytes));
    }
    if (distinct.size() != local.padCount) SetUpFailed("the worst turn's pad entries are not all distinct");
  }

  const Turn kind;
  AsyncLevelGame::Game game{kLandWidth, kLandHeight};
  VunksTest::ScriptedAsyncGames games{*game.helper};
  DataSnapshot snapshot;
};

std::unique_ptr<SendMatch> g_SendMatch;
void ReleaseSendMatch() { g_SendMatch.reset(); }

SendMatch& GetSendMatch(Turn turn) {
  g_WorstLevel.reset();
  if (g_SendMatch && g_SendMatch->kind != turn) g_SendMatch.reset();
  if (!g_SendMatch) g_SendMatch = std::make_unique<SendMatch>(turn);
  return *g_SendMatch;
}

void BM_EndTurn(benchmark::State& state) {
  SendMatch& m = GetSendMatch(static_cast<Turn>(state.range(0)));
  TurnBasedMatchHelper& helper = *m.game.helper;
  for (auto _ : state) {
    helper.EndTurn(false);
    benchmark::DoNotOptimize(helper.GetBlob().GetData());
  }
  const AsyncTurnRecord& local = helper.GetLocalRecord();
  state.counters["blob_bytes"] = static_cast<double>(helper.GetBlob().GetLength());
  state.counters["pads"] = static_cast<double>(local.padCount);
  state.counters["mines"] = static_cast<double>(local.endState.mineCount);
  state.counters["land_changes"] = static_cast<double>(local.endState.landChangeCount);
}
BENCHMARK(BM_EndTurn)->Arg(kMinimal)->Arg(kWorst)->Unit(benchmark::kMillisecond);

// The reference: the same world's game snapshot, its take and its restore.
void BM_EndTurnWorldSnapshotTakeAndRestore(benchmark::State& state) {
  SendMatch& m = GetSendMatch(static_cast<Turn>(state.range(0)));
  for (auto _ : state) {
    m.snapshot.Take(DataSnapshot::kAsyncGroup);
    m.game.tasks->LogicUpdate(0);
    m.snapshot.Restore(DataSnapshot::kAsyncGroup);
    m.game.tasks->LogicUpdate(0);
    if (!m.snapshot.IsComplete()) {
      state.SkipWithError("the restore did not complete");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["tree_bytes"] = static_cast<double>(m.snapshot.GetSnapSize());
  state.counters["land_bytes"] = static_cast<double>(m.snapshot.GetLandSize());
}
BENCHMARK(BM_EndTurnWorldSnapshotTakeAndRestore)->Arg(kMinimal)->Arg(kWorst)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result =
      CreatureBench::Run(argc, argv, {&RegisterWeaponsClasses, &RegisterTurnLogicClasses, &RegisterCardsClasses});
  // The games are taken down while the engine's own statics still live.
  ReleaseSendMatch();
  g_WorstLevel.reset();
  return result;
}
