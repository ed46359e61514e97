// Reading a settings dictionary of 100,000 keys whose keys come in ascending and in descending
// order: the reader orders the entries once, so both take about as long. Each reports its time
// beside std::sort of the same keys, and the descending read reports its ratio to the
// ascending one ("descending/ascending").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Support/PlistTestDocuments.h"
#include "VunksVUD/Data/PlistValue.h"
#include "VunksVUD/Data/PropertyListReader.h"

namespace {

constexpr uint32_t kKeys = 100000;

const std::string& Document(bool descending) {
  static const std::string ascending = VunksTest::ManyKeyDictionary(kKeys, false);
  static const std::string down = VunksTest::ManyKeyDictionary(kKeys, true);
  return descending ? down : ascending;
}

// Seconds of one read of the document, the fastest of a few.
double ReadSeconds(const std::string& doc) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    PlistValue v;
    PropertyListReader::Parse(doc.data(), doc.size(), v, "bench");
    benchmark::DoNotOptimize(v.GetCount());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void BM_ReadDictionary(benchmark::State& state) {
  const bool descending = state.range(0) != 0;
  const std::string& doc = Document(descending);
  for (auto _ : state) {
    PlistValue v;
    if (PropertyListReader::Parse(doc.data(), doc.size(), v, "bench") != ZEL_OK) state.SkipWithError("not read");
    benchmark::DoNotOptimize(v.GetCount());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kKeys);
  if (descending) state.counters["descending/ascending"] = ReadSeconds(doc) / ReadSeconds(Document(false));
}
BENCHMARK(BM_ReadDictionary)->Arg(0)->Arg(1)->ArgName("descending")->Unit(benchmark::kMillisecond);

// The reference: sorting the same 100,000 keys, given in descending order.
void BM_SortKeys(benchmark::State& state) {
  std::vector<std::string> keys;
  for (uint32_t i = kKeys; i-- > 0;) keys.push_back(VunksTest::ManyKeyName(i));
  for (auto _ : state) {
    std::vector<std::string> copy = keys;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kKeys);
}
BENCHMARK(BM_SortKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
