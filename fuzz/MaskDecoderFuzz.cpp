// Feeds arbitrary bytes to the landscape mask decoder as a snapshot would, into a mask-sized
// buffer with guard bytes after it. The decoder must stay inside its capacity and the stream's
// declared length; whatever it produced must code and decode back to itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Landscape/compression.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
constexpr uint32_t kGuard = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // The first byte picks the capacity, so that small and mask-sized outputs are both tried.
  const uint32_t capacity = size > 0 && (data[0] & 7) == 0 ? 409600u : 4096u;
  std::vector<uint8_t> out(capacity + kGuard, 0xA5);
  const uint32_t written =
      compression::Decode(data, static_cast<uint32_t>(size), out.data(), capacity);
  Check(written <= capacity);
  for (uint32_t i = capacity; i < capacity + kGuard; ++i) Check(out[i] == 0xA5);
  if (size >= 4) {
    uint32_t declared;
    std::memcpy(&declared, data, 4);
    Check(written <= declared);
  }

  // Round trip of what came out.
  // At most two tokens of at most 8 bits per byte: twice the bytes and the slack always fit.
  std::vector<uint8_t> stream(2 * static_cast<size_t>(written) + compression::kEncodeSlack);
  const uint32_t coded = compression::Encode(out.data(), written, stream.data(),
                                             static_cast<uint32_t>(stream.size()));
  Check(coded != 0);
  Check(coded == compression::Estimate(out.data(), written));
  std::vector<uint8_t> again(written + 1, 0x5A);
  Check(compression::Decode(stream.data(), coded, again.data(), written) == written);
  Check(std::memcmp(again.data(), out.data(), written) == 0);
  return 0;
}
