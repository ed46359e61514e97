// Writing and reading 1 MiB through a memory stream beside memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"

namespace {

constexpr uint32_t kBytes = 1u << 20;
// kBytes must stay a multiple of this: 1,048,576 / 4096 gives 256 whole chunks, so the last one
// ends exactly at the end of src and dst.
constexpr uint32_t kChunk = 4096;

void BM_MemoryStreamWriteRead(benchmark::State& state) {
  std::vector<char> src(kBytes, 'v'), dst(kBytes);
  for (auto _ : state) {
    // Made afresh in each iteration, so creating and releasing the stream is timed with the
    // copying.
    ZelPtr<XMemoryStream> m = ZelCreateMemoryStream(false);
    uint32_t done = 0;
    for (uint32_t at = 0; at < kBytes; at += kChunk) m->Write(src.data() + at, kChunk, &done);
    // Writing leaves the position at the end; the reads must start from the first byte.
    m->Seek(0, 0, nullptr);
    for (uint32_t at = 0; at < kBytes; at += kChunk) m->Read(dst.data() + at, kChunk, &done);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes * 2);
}
BENCHMARK(BM_MemoryStreamWriteRead);

// The reference: the same bytes copied twice with memcpy.
void BM_MemcpyWriteRead(benchmark::State& state) {
  // mid takes the stream's place but is allocated before the loop, so only the two copies are
  // timed.
  std::vector<char> src(kBytes, 'v'), mid(kBytes), dst(kBytes);
  for (auto _ : state) {
    std::memcpy(mid.data(), src.data(), kBytes);
    benchmark::ClobberMemory();
    std::memcpy(dst.data(), mid.data(), kBytes);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes * 2);
}
BENCHMARK(BM_MemcpyWriteRead);

}  // namespace

BENCHMARK_MAIN();
