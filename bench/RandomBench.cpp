// The game-state generator beside std::mt19937 in the same run.
#include <benchmark/benchmark.h>

#include <random>

#include "XBase/XRandom.h"

namespace {

void BM_ZelRand(benchmark::State& state) {
  // The library may call this function several times with growing iteration counts; seeding here
  // starts each call from the same state.
  ZelRandSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(ZelRand("bench"));
}
BENCHMARK(BM_ZelRand);

void BM_ZelRandRange(benchmark::State& state) {
  ZelRandSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(ZelRandRange(100, "bench"));
}
BENCHMARK(BM_ZelRandRange);

void BM_Mt19937(benchmark::State& state) {
  // Built outside the timed loop, so filling the engine's large state is not measured.
  std::mt19937 gen(1);
  for (auto _ : state) benchmark::DoNotOptimize(gen());
}
BENCHMARK(BM_Mt19937);

}  // namespace

BENCHMARK_MAIN();
