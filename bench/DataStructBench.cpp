// The keyed tree that carries the asynchronous match's turn state: parsing and writing a turn
// state of 2,000 nodes, building and reading one object of 8,192 children, and parsing both
// texts, beside nlohmann-json parsing the same texts into its own document.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Main/Online/DataStructSamples.h"
#include "VunksVUD/Online/DataStruct.h"

namespace {

// The text is made once, on first use. Callers pass it as an argument, so it is ready before their
// timed loop begins.
const std::string& TurnText() {
  static const std::string text = DataStructSamples::TurnStateText();
  return text;
}

const std::string& WideText() {
  static const std::string text = DataStructSamples::WideObjectText();
  return text;
}

// A fresh tree each pass keeps one parse from building on the last; the figure therefore includes
// making and destroying the tree, as the nlohmann loop includes its document.
void ParseTree(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    DataStructTree tree;
    benchmark::DoNotOptimize(tree.ParseInto(text.c_str()));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The type chooses how objects are stored: nlohmann::json sorts its keys in a map, ordered_json
// keeps them in order of insertion. Malformed text would throw out of parse and, uncaught here,
// end the program.
template <typename Json>
void ParseNlohmann(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    Json document = Json::parse(text);
    benchmark::DoNotOptimize(document.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_TurnStateParse(benchmark::State& state) { ParseTree(state, TurnText()); }
BENCHMARK(BM_TurnStateParse);

void BM_TurnStateNlohmannParse(benchmark::State& state) { ParseNlohmann<nlohmann::json>(state, TurnText()); }
BENCHMARK(BM_TurnStateNlohmannParse);

void BM_TurnStateNlohmannOrderedParse(benchmark::State& state) {
  ParseNlohmann<nlohmann::ordered_json>(state, TurnText());
}
BENCHMARK(BM_TurnStateNlohmannOrderedParse);

void BM_TurnStateWrite(benchmark::State& state) {
  DataStructTree tree;
  DataStructSamples::BuildTurnState(tree);
  std::string text;
  for (auto _ : state) {
    // Emptying the string in practice keeps its capacity, so later passes can write without
    // growing it again. What the last pass leaves gives the size for the byte count below.
    text.clear();
    tree.WriteText(&text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_TurnStateWrite);

void BM_TurnStateBuild(benchmark::State& state) {
  for (auto _ : state) {
    DataStructTree tree;
    // Making, filling and destroying the tree are all timed, and the rate is given per node rather
    // than per byte.
    DataStructSamples::BuildTurnState(tree);
    benchmark::DoNotOptimize(tree.GetRoot());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * DataStructSamples::kTurnStateNodes);
}
BENCHMARK(BM_TurnStateBuild);

void BM_WideObjectBuild(benchmark::State& state) {
  for (auto _ : state) {
    DataStructTree tree;
    DataStructSamples::BuildWideObject(tree);
    benchmark::DoNotOptimize(tree.GetRoot());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * DataStructSamples::kWideChildren);
}
BENCHMARK(BM_WideObjectBuild);

void BM_WideObjectRead(benchmark::State& state) {
  DataStructTree tree;
  DataStructSamples::BuildWideObject(tree);
  // Found once, ahead of the loop, so the timing covers only the look-ups among its children.
  const DataStruct* big = tree.FindObject("big");
  std::vector<XString> names;
  // The names, made from 0 to 8,191, are prepared here so that constructing strings is not timed
  // with the reads.
  for (uint32_t i = 0; i < DataStructSamples::kWideChildren; ++i) names.emplace_back(static_cast<int32_t>(i));
  for (auto _ : state) {
    int64_t sum = 0;
    for (const XString& name : names) sum += tree.GetInteger(name, 0, big);
    // Using the sum keeps the compiler from dropping the reads.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * DataStructSamples::kWideChildren);
}
BENCHMARK(BM_WideObjectRead);

void BM_WideObjectParse(benchmark::State& state) { ParseTree(state, WideText()); }
BENCHMARK(BM_WideObjectParse);

void BM_WideObjectNlohmannParse(benchmark::State& state) { ParseNlohmann<nlohmann::json>(state, WideText()); }
BENCHMARK(BM_WideObjectNlohmannParse);

// ordered_json searches its earlier keys one by one on each insertion, so 8,192 distinct children
// cost about 33.5 million key comparisons (8,192 x 8,191 / 2), which dominates on this text.
void BM_WideObjectNlohmannOrderedParse(benchmark::State& state) {
  ParseNlohmann<nlohmann::ordered_json>(state, WideText());
}
BENCHMARK(BM_WideObjectNlohmannOrderedParse);

}  // namespace

// The library's own main is enough, since nothing here registers classes or loads resources first.
BENCHMARK_MAIN();
