// Feeds arbitrary bytes to the landscape mask decoder as a snapshot would, into a buffer with
// guard bytes after it. The decoder must stay inside its capacity and the stream's declared
// length; whatever it produced must code and decode back to itself.
//
// A few bytes can declare and describe a whole mask (runs of 256 bytes, tokens of no bits at
// all), so the capacity grows with the input, up to a mask's size: the work of each input is
// proportional to its size, and the fuzzer spends its time on many inputs rather than on
// filling and coding the same 400 KB again.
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
constexpr uint32_t kMaskBytes = 409600;  // the collision mask of the 2560 x 1280 land
// Output bytes allowed per input byte (and a little for the smallest inputs).
constexpr uint32_t kBytesPerInputByte = 4;
constexpr uint32_t kMinCapacity = 256;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const uint64_t wanted = uint64_t{kMinCapacity} + uint64_t{kBytesPerInputByte} * size;
  const uint32_t capacity = wanted < kMaskBytes ? static_cast<uint32_t>(wanted) : kMaskBytes;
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
