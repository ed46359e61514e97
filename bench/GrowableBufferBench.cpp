// Appending 1 MiB in 64-byte pieces to the growable buffer from a 4 KiB start, beside a byte
// vector's insert of the same pieces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "VunksiPhoneZIZ/Classes/GrowableBuffer.h"

namespace {

// Must stay a multiple of kPiece: each round then makes 1048576 / 64 = 16384 appends and writes
// exactly the kTotal bytes that SetBytesProcessed counts.
constexpr uint32_t kTotal = 1u << 20;
constexpr uint32_t kPiece = 64;
constexpr uint32_t kStart = 4096;

const std::vector<uint8_t>& Piece() {
  static const std::vector<uint8_t> piece(kPiece, 0x5A);
  return piece;
}

void BM_GrowableBufferAppend(benchmark::State& state) {
  const auto& piece = Piece();
  for (auto _ : state) {
    // Declared inside the loop so that every round grows again from 4096 bytes; a buffer kept
    // between rounds would not repeat that work.
    GrowableBuffer buffer;
    buffer.Allocate(kStart, kStart);
    for (uint32_t n = 0; n < kTotal; n += kPiece) buffer.AppendBytes(piece.data(), kPiece);
    benchmark::DoNotOptimize(buffer.GetData());
  }
  state.SetBytesProcessed(int64_t{state.iterations()} * kTotal);
}

void BM_VectorInsert(benchmark::State& state) {
  const auto& piece = Piece();
  for (auto _ : state) {
    std::vector<uint8_t> bytes;
    // Gives the vector the same 4096-byte start, so its later reallocations fall into the measured
    // time too.
    bytes.reserve(kStart);
    for (uint32_t n = 0; n < kTotal; n += kPiece) bytes.insert(bytes.end(), piece.begin(), piece.end());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(int64_t{state.iterations()} * kTotal);
}

}  // namespace

BENCHMARK(BM_GrowableBufferAppend);
BENCHMARK(BM_VectorInsert);
BENCHMARK_MAIN();
