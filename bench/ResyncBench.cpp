// One resynchronising pass between two machines on the in-memory bus without loss, over
// snapshots of 50, 200 and 500 KB of which 0, 5 or 20 per cent of the chunks differ: the CRC
// lists, the pre-marking, the chunks the lead sends and the restore, with the clock stepped
// 20 ms at a time (the counter "clock_ms" gives the pass in milliseconds of that clock). The
// reference beside it is memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Main/Network/NetBusTransport.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetResyncher.h"
#include "VunksVUD/Network/tNetSession.h"
#include "VunksVUD/Network/tNetSnapshotSource.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"

namespace {

// Moves only inside the pass loop and is not reset between passes, so time never runs backwards
// for a later pass.
uint64_t g_Now = 600000;
uint64_t Clock() { return g_Now; }

// The snapshot is the tree bytes alone; the land part stays empty with a CRC of 0.
class BytesSource : public tNetSnapshotSource {
 public:
  void Take(DataSnapshot& s, uint8_t) override {
    s.GetTreeData() = tree;
    s.GetLandData().clear();
    s.SetLandCrc(0);
    s.SetSnapCrc(DataSnapshot::Crc32(tree.data(), tree.size()));
    s.SetComplete(true);
  }
  // Overwrites the tree with the snapshot's, which lets the benchmark compare both machines' trees
  // after a pass.
  bool Restore(DataSnapshot& s, uint8_t) override {
    tree = s.GetTreeData();
    s.SetComplete(true);
    return true;
  }
  std::vector<uint8_t> tree;
};

// Members are built in declaration order and destroyed in reverse, so the wire outlives the
// session pointing to it, and the source outlives the resyncher.
struct Machine {
  Machine(NetBus& bus, uint64_t id) : wire(bus, id), session(&wire), resyncher(&source) {}
  // Drains all waiting frames before the resyncher's own update, so that update sees everything
  // that arrived by this step.
  void Update() {
    session.Update();
    uint8_t buffer[kNetMaxFrameBytes];
    for (;;) {
      uint32_t length = 0;
      tNetAddress from;
      session.Recv(buffer, sizeof buffer, length, from);
      if (length == 0) break;
      // Frames of other channels are dropped. The buffer is passed from its start, but the length
      // leaves out two bytes: a 10-byte frame is passed with 8.
      if (length >= 2 && buffer[0] == kNetChannelResyncher) resyncher.ProcessPacket(buffer, from, length - 2);
    }
    resyncher.Update();
  }
  NetBusTransport wire;
  tNetSession session;
  BytesSource source;
  tNetResyncher resyncher;
};

void BM_ResyncPass(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * 1024;
  const uint32_t percent = static_cast<uint32_t>(state.range(1));
  ZelSetLogLevel(0);
  ZelSetClockOverride(&Clock);
  uint64_t clockMs = 0, passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tNetRandom::ResetStir();
    NetBus bus;
    auto lead = std::make_unique<Machine>(bus, 1);
    auto receiver = std::make_unique<Machine>(bus, 2);
    lead->session.Host("Bench");
    for (int i = 0; i < 8; ++i) lead->session.Update();
    receiver->session.Search();
    for (int i = 0; i < 6; ++i) receiver->session.Update();
    receiver->session.Join("1");
    lead->source.tree.resize(bytes);
    // The low byte of i * 131 repeats every 256 bytes; the shifted term raises it by one every
    // 2048 bytes, which varies the pattern.
    for (size_t i = 0; i < bytes; ++i) lead->source.tree[i] = static_cast<uint8_t>(i * 131 + (i >> 11));
    receiver->source.tree = lead->source.tree;
    // Rounds up: 50 KB is 51,200 bytes, giving 94 chunks, the last of 236 bytes. At 5 per cent the
    // step is 20, so chunks 0, 20, 40, 60 and 80 differ. At 0 per cent the loop condition fails
    // before the step could divide by zero.
    const size_t chunks = (bytes + 547) / 548;
    // Every (100 / percent)th chunk differs at the receiver.
    for (size_t c = 0; percent > 0 && c < chunks; c += 100 / percent) receiver->source.tree[c * 548] ^= 0xFF;
    // These match the bus ids given to the two machines; each resyncher is handed the other's
    // address.
    const tNetAddress a(1), b(2);
    lead->resyncher.UpdateSynchs(&b, 1);
    receiver->resyncher.UpdateSynchs(&a, 1);
    lead->resyncher.Open(&lead->session);
    receiver->resyncher.Open(&receiver->session);
    lead->Update();
    receiver->Update();
    state.ResumeTiming();
    const uint64_t start = g_Now;
    lead->resyncher.Snapshot();
    receiver->resyncher.Snapshot();
    lead->resyncher.Synchronise(true, true);
    receiver->resyncher.Synchronise(true, false);
    // The bound stops a pass that never settles after 4,000,000 ms of the stepped clock; the tree
    // comparison below then decides whether it failed.
    for (int i = 0; i < 200000; ++i) {
      lead->Update();
      receiver->Update();
      g_Now += 20;
      // Tested after the clock step, so a pass counts at least 20 ms, and both sides must be idle.
      if (!lead->resyncher.IsFlagSet(tNetResyncher::kFlagBusy) && !receiver->resyncher.IsFlagSet(tNetResyncher::kFlagBusy))
        break;
    }
    clockMs += g_Now - start;
    ++passes;
    benchmark::DoNotOptimize(receiver->source.tree.data());
    state.PauseTiming();
    if (receiver->source.tree != lead->source.tree) state.SkipWithError("the pass did not make the snapshots equal");
    receiver.reset();
    lead.reset();
    state.ResumeTiming();
  }
  ZelSetClockOverride(nullptr);
  state.counters["clock_ms"] = passes ? static_cast<double>(clockMs) / static_cast<double>(passes) : 0.0;
  // Counts the full snapshot size whatever share differed, so the rate compares directly with
  // memcpy's.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ResyncPass)->ArgsProduct({{50, 200, 500}, {0, 5, 20}})->Unit(benchmark::kMillisecond);

void BM_MemcpyReference(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * 1024;
  std::vector<uint8_t> from(bytes, 7), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as read, so the copy can't be dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyReference)->Arg(50)->Arg(200)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
