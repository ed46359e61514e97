// Feeds arbitrary datagrams from a few sources into the advert server's answers, on a scripted
// clock. The input is a run of records: a byte choosing the source (one of four loopback ports),
// a byte of clock steps (each 8 ms, so the per-second limit both bites and resets), two bytes of
// length (little-endian) and that many bytes of datagram.
//
// Every answer is a header of type 1 or 4 (20 bytes) or a record of type 3 (556 bytes) for a
// location the server has, with every text offset inside the string area and each text ended
// by a zero byte there; no source is answered more than 200 times in any span under a second
// (at most 100 in each of the limit's one-second windows).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "AdServerFuzzSettings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Adverts::AdServerCore core(AdServerFuzz::Settings(), AdServerFuzz::AdvertList(), [](const std::string&) {});
  int64_t nowMs = 0;
  std::map<uint16_t, std::vector<int64_t>> answered;
  size_t at = 0;
  while (at + 4 <= size) {
    const uint16_t port = static_cast<uint16_t>(AdServerFuzz::kFirstPort + data[at] % 4);
    nowMs += int64_t{data[at + 1]} * 8;
    const size_t length = std::min<size_t>(size_t{data[at + 2]} | size_t{data[at + 3]} << 8, size - at - 4);
    const std::vector<uint8_t> out = core.Handle(data + at + 4, length, AdServerFuzz::kAddress, port, nowMs);
    at += 4 + length;
    if (out.empty()) continue;
    Check(std::memcmp(out.data(), "JOVADSE ", 8) == 0 && Get32(out, 8) == Adverts::kVersion &&
          Get32(out, 12) == Adverts::kMarker);
    const uint32_t type = Get32(out, 16);
    if (type == 3) {
      Check(out.size() == Adverts::kRecordSize && core.Find(static_cast<int32_t>(Get32(out, 20))));
      for (size_t field = 28; field <= 40; field += 2) {
        const size_t start = Adverts::kStringArea + (out[field] | out[field + 1] << 8);
        Check(start < out.size() && std::memchr(out.data() + start, 0, out.size() - start));
      }
    } else {
      Check((type == 1 || type == 4) && out.size() == Adverts::kHeaderSize);
    }
    std::vector<int64_t>& times = answered[port];
    times.push_back(nowMs);
    // The limit counts in windows of a second, so any span shorter than a second meets at most
    // two of them: 201 answers to one source take a second at least.
    if (times.size() > 200) Check(nowMs - times[times.size() - 201] >= 1000);
  }
  return 0;
}
