// The turn logic's share of a tick: the pad pass (four local pads into the player manager, then
// the turn logic's input update with its combined and current pads), the recording of an
// asynchronous turn's pad, and the snapshot of the turn's blocks (turn logic, teams, the
// eight players and the statistics), beside memcpy of the same snapshot bytes as the
// reference measured in the same run.
#include <cstring>
#include <vector>

#include "CreatureBench.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"

namespace {

using CreatureBench::Make;

struct Turn {
  Turn() {
    tasks = Make<TaskMan>(CLSID_TaskMan);
    players = Make<PlayerMan>(CLSID_PlayerMan);
    players->Initialize();
    const uint32_t ids[2] = {0, 1}, kinds[2] = {0, 0};
    players->SetUpGamePlayers(2, ids, kinds);
    stats = Make<StatsMan>(CLSID_StatsMan);
    stats->Initialize();
    teams = Make<TeamLogic>(CLSID_TeamLogic);
    teams->Initialize();
    teams->SetNumTeams(2);
    logic = Make<BaseTurnLogic>(CLSID_BaseTurnLogic);
    logic->Initialize();
    blockBytes = logic->GetDataSize() + teams->GetDataSize() + stats->GetDataSize();
    for (uint32_t i = 0; i < PlayerMan::kGamePlayers; ++i) blockBytes += players->GetGamePlayer(i)->GetDataSize();
    for (uint32_t i = 0; i < PlayerMan::kPadPlayers; ++i) blockBytes += players->GetPadPlayer(i)->GetDataSize();
    snapshot.resize(blockBytes);
    copy.resize(blockBytes);
    TakeSnapshot();
  }
  uint32_t TakeSnapshot() {
    uint8_t* out = snapshot.data();
    out += logic->SnapshotTo(out);
    out += teams->SnapshotTo(out);
    for (uint32_t i = 0; i < PlayerMan::kGamePlayers; ++i) out += players->GetGamePlayer(i)->SnapshotTo(out);
    for (uint32_t i = 0; i < PlayerMan::kPadPlayers; ++i) out += players->GetPadPlayer(i)->SnapshotTo(out);
    out += stats->SnapshotTo(out);
    return static_cast<uint32_t>(out - snapshot.data());
  }

  ZelPtr<TaskMan> tasks;
  ZelPtr<PlayerMan> players;
  ZelPtr<StatsMan> stats;
  ZelPtr<TeamLogic> teams;
  ZelPtr<BaseTurnLogic> logic;
  uint32_t blockBytes = 0;
  std::vector<uint8_t> snapshot, copy;
};

Turn& GetTurn() {
  static Turn turn;
  return turn;
}

void BM_PadPassOfATick(benchmark::State& state) {
  Turn& t = GetTurn();
  uint32_t tick = 0;
  for (auto _ : state) {
    for (int32_t pad = 0; pad < 4; ++pad) {
      RawPadRecord sample;
      sample.buttons = (tick >> 3) & 0x1F0;
      sample.analogue[2] = static_cast<uint8_t>(tick);
      sample.inputKind = PadSource::kInputLocal;
      t.players->InputPad(pad, sample);
    }
    t.logic->InputUpdate(tick * 20, 0, 0);
    t.players->AdvanceFrame();
    ++tick;
    benchmark::DoNotOptimize(t.logic->GetCombinedPad().down);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PadPassOfATick);

void BM_AsyncRecordOfATick(benchmark::State& state) {
  Turn& t = GetTurn();
  TurnBasedMatchHelper helper;
  helper.SetInAsyncMatch(true);
  t.logic->StartMain_InTurn();
  uint32_t tick = 0;
  for (auto _ : state) {
    RawPadRecord sample;
    sample.buttons = (tick / 7) & 0x30;  // a new state every seven ticks
    sample.inputKind = PadSource::kInputLocal;
    t.players->InputPad(0, sample);
    t.players->UpdateRecordedPads();
    uint32_t n = 0;
    t.players->GetRecordedPads(n);
    if (n == PlayerMan::kMaxRecordedPads) t.players->ClearRecordedPads();
    ++tick;
  }
  helper.SetInAsyncMatch(false);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AsyncRecordOfATick);

void BM_SnapshotOfTheTurnBlocks(benchmark::State& state) {
  Turn& t = GetTurn();
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.TakeSnapshot());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.blockBytes));
}
BENCHMARK(BM_SnapshotOfTheTurnBlocks);

// The reference: copying the same snapshot bytes.
void BM_MemcpyOfTheTurnBlocks(benchmark::State& state) {
  Turn& t = GetTurn();
  for (auto _ : state) {
    std::memcpy(t.copy.data(), t.snapshot.data(), t.snapshot.size());
    benchmark::DoNotOptimize(t.copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.blockBytes));
}
BENCHMARK(BM_MemcpyOfTheTurnBlocks);

}  // namespace

int main(int argc, char** argv) { return CreatureBench::Run(argc, argv, {&RegisterTurnLogicClasses}); }
