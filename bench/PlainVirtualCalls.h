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

}  // namespace BenchReference
