// The enciphering of a 128 KiB request or reply body: RC4 under a 32-byte key, and the body
// copied into a send buffer and hex-encoded there in place (as the request builds its "s"),
// beside memcpy of the same 128 KiB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

constexpr size_t kBody = 128u * 1024u;

const std::vector<uint8_t>& Body() {
  static const std::vector<uint8_t> body = [] {
    std::vector<uint8_t> b(kBody);
    uint32_t x = 0x12345678u;
    for (uint8_t& byte : b) {
      x = x * 1664525u + 1013904223u;
      byte = static_cast<uint8_t>(x >> 24);
    }
    return b;
  }();
  return body;
}

const uint8_t kKey[32] = {0x8a, 0x2f, 0x43, 0x05, 0xa2, 0x23, 0xfc, 0xba, 0x96, 0xa0, 0xa2,
                          0xd1, 0x46, 0xe7, 0x14, 0x24, 0xe1, 0x27, 0x4f, 0x65, 0x85, 0x3d,
                          0x5d, 0xa6, 0xb1, 0xdb, 0x11, 0xeb, 0x2f, 0x06, 0x8b, 0x0e};

void BM_Rc4(benchmark::State& state) {
  std::vector<uint8_t> buffer = Body();
  for (auto _ : state) {
    RC4(buffer.data(), buffer.size(), kKey, sizeof kKey);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBody));
}

void BM_HexEncodeInPlace(benchmark::State& state) {
  const std::vector<uint8_t>& body = Body();
  std::vector<uint8_t> send(2 * kBody + 1);
  for (auto _ : state) {
    std::memcpy(send.data(), body.data(), kBody);
    HexEncodeInPlace(send.data(), kBody);
    send[2 * kBody] = 0;
    benchmark::DoNotOptimize(send.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBody));
}

void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint8_t>& body = Body();
  std::vector<uint8_t> copy(kBody);
  for (auto _ : state) {
    std::memcpy(copy.data(), body.data(), kBody);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBody));
}

}  // namespace

BENCHMARK(BM_Rc4);
BENCHMARK(BM_HexEncodeInPlace);
BENCHMARK(BM_Memcpy);
BENCHMARK_MAIN();
