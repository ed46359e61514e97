// One turn of an asynchronous match on its way out and back: the record written into its tree,
// the tree's text, the packed blob, and the worst turn read back from its blob; each beside
// zlib's own compress and uncompress of the same text. The turns are a minimal one (no input),
// a typical one (300 pad entries, 50 land changes) and the worst one a match sends (every field
// set, 2,500 noisy pad entries, 8,192 land changes in each block). Each blob's size is printed
// as its counters.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Main/Async/TurnRecordSamples.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"

namespace {

constexpr const char* kUser = "11112222-3333-4444-5555-666677778888";

enum Turn { kMinimal, kTypical, kWorst };

std::unique_ptr<AsyncTurnRecord> MakeRecord(Turn turn) {
  switch (turn) {
    case kMinimal: return AsyncTest::AcceptedRecord();
    case kTypical: return AsyncTest::TypicalRecord();
    case kWorst: break;
  }
  return AsyncTest::WorstRecord();
}

// A turn made once per benchmark: its record, tree, text (with its NUL) and blob.
struct Sample {
  std::unique_ptr<AsyncTurnRecord> record;
  DataStructTree tree;
  std::string text;
  std::vector<uint8_t> blob;
  explicit Sample(Turn turn) : record(MakeRecord(turn)) {
    WriteStateTree(*record, kUser, tree);
    tree.WriteText(&text);
    TurnBlob built;
    if (built.Build(tree)) blob.assign(built.GetData(), built.GetData() + built.GetLength());
  }
  void Count(benchmark::State& state) const {
    state.counters["text_bytes"] = static_cast<double>(text.size() + 1);
    state.counters["blob_bytes"] = static_cast<double>(blob.size());
  }
};

void BM_WriteTree(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  for (auto _ : state) {
    DataStructTree tree;
    WriteStateTree(*s.record, kUser, tree);
    benchmark::DoNotOptimize(tree.GetRoot());
  }
  s.Count(state);
}
BENCHMARK(BM_WriteTree)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

void BM_WriteText(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  std::string text;
  for (auto _ : state) {
    text.clear();
    s.tree.WriteText(&text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.text.size()));
  s.Count(state);
}
BENCHMARK(BM_WriteText)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

void BM_BuildBlob(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  for (auto _ : state) {
    TurnBlob blob;
    benchmark::DoNotOptimize(blob.Build(s.tree));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.text.size()));
  s.Count(state);
}
BENCHMARK(BM_BuildBlob)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

// zlib alone over the same text with its NUL, at the default level.
void BM_ZlibCompress(benchmark::State& state) {
  Sample s(static_cast<Turn>(state.range(0)));
  const uLong length = static_cast<uLong>(s.text.size() + 1);
  std::vector<Bytef> out(compressBound(length));
  for (auto _ : state) {
    uLongf packed = static_cast<uLongf>(out.size());
    benchmark::DoNotOptimize(compress(out.data(), &packed, reinterpret_cast<const Bytef*>(s.text.c_str()), length));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
  s.Count(state);
}
BENCHMARK(BM_ZlibCompress)->Arg(kMinimal)->Arg(kTypical)->Arg(kWorst)->Unit(benchmark::kMicrosecond);

// The worst turn as the other player reads it: the blob's walk, the inflate and the tree reader.
void BM_ReadWorstBlob(benchmark::State& state) {
  Sample s(kWorst);
  std::unique_ptr<AsyncTurnRecord> received = AsyncTest::NewRecord();
  for (auto _ : state) {
    TurnBlob reader;
    if (!reader.ReadReceived(s.blob.data(), static_cast<uint32_t>(s.blob.size()), *received)) {
      state.SkipWithError("the worst turn's blob was refused");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.text.size()));
  s.Count(state);
}
BENCHMARK(BM_ReadWorstBlob)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompressWorst(benchmark::State& state) {
  Sample s(kWorst);
  std::vector<Bytef> out(s.text.size() + 1);
  const Bytef* stream = s.blob.data() + TurnBlob::kHeaderSize;
  const uLong packed = static_cast<uLong>(s.blob.size() - TurnBlob::kHeaderSize);
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    benchmark::DoNotOptimize(uncompress(out.data(), &length, stream, packed));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
  s.Count(state);
}
BENCHMARK(BM_ZlibUncompressWorst)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
