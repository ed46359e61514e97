// The reference of the scheduling benchmarks: a plain loop of virtual calls, one per task, with
// no scheduler around it, so that a benchmark's figure reads as a ratio to it.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace BenchReference {

// The number of calls TaskManagerBench makes per update (its task count).
constexpr int kTaskManagerCalls = 768;

class PlainTask {
 public:
  virtual ~PlainTask() = default;
  virtual uint32_t Tick(uint32_t t) {
    calls += t & 1;
    return 20;
  }
  uint32_t calls = 0;
};

// Every iteration calls Tick on each of `count` tasks.
inline void RunPlainVirtualCalls(benchmark::State& state, int count) {
  std::vector<PlainTask*> tasks;
  for (int i = 0; i < count; ++i) tasks.push_back(new PlainTask);
  uint32_t now = 0;
  for (auto _ : state) {
    now += 20;
    for (PlainTask* t : tasks) benchmark::DoNotOptimize(t->Tick(now));
  }
  state.SetItemsProcessed(state.iterations() * count);
  for (PlainTask* t : tasks) delete t;
}

// A 64-byte object with one virtual call: what a pooled callback is measured against.
class PlainCallback {
 public:
  virtual ~PlainCallback() = default;
  virtual void Run() { ++runs; }
  uint64_t runs = 0;
  uint64_t spare[6] = {};
};
static_assert(sizeof(PlainCallback) == 64, "the reference object is one pool block's size");

// Every iteration makes, calls and deletes `count` objects on the general heap.
inline void RunNewDeleteVirtual(benchmark::State& state, int count) {
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      PlainCallback* c = new PlainCallback;
      benchmark::DoNotOptimize(c);
      c->Run();
      delete c;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace BenchReference
