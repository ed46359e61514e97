// The engine's sine-and-cosine pair and inverse square root beside the library's sinf/cosf
// and 1/sqrtf over the same inputs: the library figures are the references of this run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "XMath/XMath.h"

namespace {

// A power of two, so dividing by it in the input tables adds no rounding error of its own.
constexpr size_t kCount = 4096;

// Even steps over two turns either side of zero: entry 0 is -6.2831855, entry 2048 is about 0, and
// the last stops one step short of the upper end, near 6.280. Built once, before any timing.
const std::vector<float>& Angles() {
  static const std::vector<float> angles = [] {
    std::vector<float> v(kCount);
    for (size_t i = 0; i < kCount; ++i) v[i] = -6.2831855f + 12.566371f * static_cast<float>(i) / kCount;
    return v;
  }();
  return angles;
}

// The 0.001 offset keeps zero out, where the inverse root is infinite. Values run from 0.001 to
// about 999.76.
const std::vector<float>& Positives() {
  static const std::vector<float> values = [] {
    std::vector<float> v(kCount);
    for (size_t i = 0; i < kCount; ++i) v[i] = 0.001f + 1000.0f * static_cast<float>(i) / kCount;
    return v;
  }();
  return values;
}

void BM_XMathSinCos(benchmark::State& state) {
  const std::vector<float>& angles = Angles();
  for (auto _ : state) {
    // Adding up the results makes each one needed; without the sum the compiler could drop the
    // calls. The reference loop pays for the same additions.
    float sum = 0;
    for (float a : angles) {
      float s, c;
      XMath::SinCos(s, c, a);
      sum += s + c;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

void BM_LibSinfCosf(benchmark::State& state) {
  const std::vector<float>& angles = Angles();
  for (auto _ : state) {
    float sum = 0;
    // With float arguments these calls pick the float overloads, so no double precision work
    // enters the reference.
    for (float a : angles) sum += std::sin(a) + std::cos(a);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

void BM_XMathInvSqrt(benchmark::State& state) {
  const std::vector<float>& values = Positives();
  for (auto _ : state) {
    float sum = 0;
    for (float x : values) sum += XMath::InvSqrt(x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

void BM_LibInvSqrtf(benchmark::State& state) {
  const std::vector<float>& values = Positives();
  for (auto _ : state) {
    float sum = 0;
    for (float x : values) sum += 1.0f / std::sqrt(x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

}  // namespace

BENCHMARK(BM_XMathSinCos);
BENCHMARK(BM_LibSinfCosf);
BENCHMARK(BM_XMathInvSqrt);
BENCHMARK(BM_LibInvSqrtf);

int main(int argc, char** argv) {
  // The table is normally built by the engine's start; the benchmark needs nothing else of it.
  XMath::InitInvSqrtTable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Comes after the last benchmark, because the timed XMath::InvSqrt calls need the table.
  XMath::ShutdownInvSqrtTable();
  return 0;
}
