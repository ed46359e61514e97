// The current-games list as the client reads it: a reply of 30 entries, each with a full
// 336-byte summary block, read into the list (and the known games it updates), beside memcpy of
// the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerRequests.h"

namespace {

constexpr const char* kUser = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";
constexpr const char* kOther = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";

// An entry of the 25 fields, every other one on the user's turn, its block 336 bytes.
std::string Entry(int32_t id) {
  const std::string zero(1, '\0');
  std::string block(kGameBlockBytes, '\0');
  for (int32_t i = 0; i < kGameBlockBytes; ++i) block[size_t(i)] = char((id * 31 + i * 7) & 0xFF);
  const std::string turn = id % 2 ? kUser : kOther;
  return std::to_string(id) + "^0^1^0^" + kUser + "^" + kOther + "^" + std::to_string(id) + "^" + turn +
         "^2027-01-01 UTC^3600^7200^" + kUser + "^alice" + zero + "bob" + zero + "604800^1^2^3^4^5^6^0^0^" +
         std::to_string(kGameBlockBytes) + "^" + block + "^";
}

const std::vector<uint8_t>& Reply() {
  static const std::vector<uint8_t> reply = [] {
    std::string text;
    for (int32_t i = 1; i <= kMaxListedGames; ++i) text += Entry(1000 + i);
    return std::vector<uint8_t>(text.begin(), text.end());
  }();
  return reply;
}

void BM_CurrentGamesRead(benchmark::State& state) {
  ServerAccountRecord& account = GetChannelAccount();
  account.Valid = 1;
  std::strcpy(account.Guid, kUser);
  const std::vector<uint8_t>& reply = Reply();
  for (auto _ : state) {
    GamesReplies::CurrentGames(reply.data(), static_cast<int32_t>(reply.size()));
    benchmark::DoNotOptimize(GamesReplies::EditCurrentGames().count);
  }
  if (GamesReplies::EditCurrentGames().count != kMaxListedGames) state.SkipWithError("the list kept too few entries");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(reply.size()));
  ResetGamesRequests();
  account = ServerAccountRecord{};
}
BENCHMARK(BM_CurrentGamesRead);

void BM_CurrentGamesMemcpy(benchmark::State& state) {
  const std::vector<uint8_t>& reply = Reply();
  std::vector<uint8_t> copy(reply.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), reply.data(), reply.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(reply.size()));
}
BENCHMARK(BM_CurrentGamesMemcpy);

}  // namespace
BENCHMARK_MAIN();
