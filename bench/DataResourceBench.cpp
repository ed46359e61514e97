// Text look-ups in the data-resource store as the game's text manager makes them: 2,900 keys
// (about a whole language's tables) looked up by their name texts, beside the same look-ups in
// a std::unordered_map of the same keys and texts, the reference of this run. The store's
// figures are one look-up of each of 2,900 name texts (hashing, mostly: 2,900 addresses share
// 256 cache entries) and 2,900 look-ups of one name text (the address cache).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ResourceBenchMain.h"
#include "Xrm/XDataResourceManager.h"

namespace {

constexpr uint32_t kTexts = 2900;

struct Texts {
  std::vector<std::string> keys;
  std::unordered_map<std::string, std::string> map;
};

const Texts& TheTexts() {
  static const Texts texts = [] {
    Texts t;
    for (uint32_t i = 0; i < kTexts; ++i) {
      std::string key("FEText.Entry");
      key.append(std::to_string(i));
      std::string text("The text of entry ");
      text.append(std::to_string(i));
      t.keys.push_back(key);
      t.map.emplace(key, text);
      GetDataResourceManager()->AddResource(key.c_str(), text.c_str(), 0, 0);
    }
    return t;
  }();
  return texts;
}

void BM_GetStringEachKey(benchmark::State& state) {
  const Texts& texts = TheTexts();
  XDataResourceManager* store = GetDataResourceManager();
  for (auto _ : state) {
    for (const std::string& key : texts.keys) {
      const char* text = nullptr;
      store->GetString(key.c_str(), &text);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_GetStringOneKey(benchmark::State& state) {
  const Texts& texts = TheTexts();
  XDataResourceManager* store = GetDataResourceManager();
  const char* key = texts.keys[kTexts / 2].c_str();
  for (auto _ : state) {
    for (uint32_t i = 0; i < kTexts; ++i) {
      const char* text = nullptr;
      store->GetString(key, &text);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_UnorderedMapEachKey(benchmark::State& state) {
  const Texts& texts = TheTexts();
  for (auto _ : state) {
    for (const std::string& key : texts.keys) {
      auto it = texts.map.find(key);
      benchmark::DoNotOptimize(it->second.c_str());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}

}  // namespace

BENCHMARK(BM_GetStringEachKey);
BENCHMARK(BM_GetStringOneKey);
BENCHMARK(BM_UnorderedMapEachKey);

int main(int argc, char** argv) { return RunResourceBenchmarks(argc, argv, kResourceTypeNull, 16); }
