// 10,000 front-end callbacks made in the pool, queued, run by the front-end manager's update
// and released, beside 10,000 objects of the same size made, called once and deleted on the
// general heap, so the figure to read is the ratio of the two.
#include <benchmark/benchmark.h>

#include "PlainVirtualCalls.h"

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

constexpr int kCycles = 10000;

struct Receiver {
  uint64_t runs = 0;
  void Run() { ++runs; }
};

void BM_PooledCallbacks(benchmark::State& state) {
  ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
  TaskBirthMessage birth(1);
  pool->HandleMessage(&birth);
  ZelPtr<FrontendMan> man(static_cast<FrontendMan*>(FrontendMan::StaticClass()->CreateInstance()));
  Receiver receiver;
  for (auto _ : state) {
    for (int i = 0; i < kCycles; ++i) {
      ZelPtr<FrontEndCallback> callback =
          GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
      callback->Queue("Bench", i);
      man->LogicUpdate(0);
    }
  }
  benchmark::DoNotOptimize(receiver.runs);
  state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_PooledCallbacks);

void BM_NewDeleteVirtual(benchmark::State& state) { BenchReference::RunNewDeleteVirtual(state, kCycles); }
BENCHMARK(BM_NewDeleteVirtual);

}  // namespace

BENCHMARK_MAIN();
