// Copying a string and appending to the copy: XString shares the text on copy and pays for
// the append, std::string pays for both. The std::string figure is the reference of this run.
#include <benchmark/benchmark.h>

#include <string>

#include "XBase/XString.h"

namespace {

constexpr const char* kBase = "Scene.Frontend.MainMenu.Panel";

void BM_XStringCopy(benchmark::State& state) {
  const XString base(kBase);
  for (auto _ : state) {
    XString copy(base);
    benchmark::DoNotOptimize(copy.c_str());
  }
}

void BM_StdStringCopy(benchmark::State& state) {
  const std::string base(kBase);
  for (auto _ : state) {
    std::string copy(base);
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_XStringCopyAppend(benchmark::State& state) {
  const XString base(kBase);
  for (auto _ : state) {
    XString copy(base);
    copy.Append(".Button");
    benchmark::DoNotOptimize(copy.c_str());
  }
}

void BM_StdStringCopyAppend(benchmark::State& state) {
  const std::string base(kBase);
  for (auto _ : state) {
    std::string copy(base);
    copy.append(".Button");
    benchmark::DoNotOptimize(copy.data());
  }
}

}  // namespace

BENCHMARK(BM_XStringCopy);
BENCHMARK(BM_StdStringCopy);
BENCHMARK(BM_XStringCopyAppend);
BENCHMARK(BM_StdStringCopyAppend);

BENCHMARK_MAIN();
