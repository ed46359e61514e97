// Feeds arbitrary datagrams from a few sources into the relay's matchmaking and forwarding, on
// a scripted clock. The input is a run of records: a byte choosing the source (one of four
// loopback ports), a byte of clock steps (each 16 ms, so idle members and silent users are
// reached), two bytes of length (little-endian) and that many bytes of datagram.
//
// After every datagram: users and rooms within their caps and the state consistent (every
// member a live user of that room), and every datagram the relay sends a packet of the
// protocol no longer than the largest frame.
#include <cstdint>
#include <cstdlib>

#include "RelayFuzzSettings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace P = RelayProtocol;
  Relay::RelayCore core(RelayFuzz::Settings(), [](const std::string&) {});
  int64_t nowMs = 0;
  size_t at = 0;
  while (at + 4 <= size) {
    const Relay::Endpoint source{RelayFuzz::kAddress,
                                static_cast<uint16_t>(RelayFuzz::kFirstPort + data[at] % RelayFuzz::kSources)};
    nowMs += int64_t{data[at + 1]} * RelayFuzz::kStepMs;
    const size_t length = std::min<size_t>(size_t{data[at + 2]} | size_t{data[at + 3]} << 8, size - at - 4);
    const std::vector<Relay::Outgoing> out = core.Handle(data + at + 4, length, source, nowMs);
    at += 4 + length;
    for (const Relay::Outgoing& o : out) {
      Check(o.bytes.size() >= P::kHeaderSize && o.bytes.size() <= P::kRelayedHeaderSize + P::kMaxRelayedPayload);
      Check(P::CheckHeader(o.bytes.data(), o.bytes.size()) == P::HeaderCheck::kOk);
      Check(o.to.address == RelayFuzz::kAddress && o.to.port >= RelayFuzz::kFirstPort &&
            o.to.port < RelayFuzz::kFirstPort + RelayFuzz::kSources);
    }
    Check(core.IsConsistent());
  }
  return 0;
}
