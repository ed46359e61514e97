// Feeds arbitrary datagrams to the internet transport's packet handling, starting from any state
// of the matching machine. Input: one byte choosing the state (and whether the user exists),
// then datagrams, each a 2-byte little-endian length and that many bytes. Whatever arrives, the
// machine must stay in a state of its table, the kept search result must list at most five
// games (each of which GetGameData gives), the receive queue must hold at most 20 frames of at
// most 10,240 bytes, and nothing may be read past a datagram (the sanitizers watch that).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool configured = [] {
    OnlineServiceConfig config;  // no matchmaking host: no socket is ever opened
    config.valid = true;
    config.relayReasons = {7, 8, 9};
    SetOnlineServiceConfig(config);
    return true;
  }();
  (void)configured;
  if (size < 1) return 0;
  NetiPhoneInternetImpl impl(false);
  NetiPhoneInternet net(&impl);
  impl.m_MatchingState = data[0] % eMatchingStateCount;
  impl.m_bUserCreated = (data[0] & 0x80) != 0;
  size_t at = 1;
  while (at + 2 <= size) {
    const size_t length = data[at] | static_cast<size_t>(data[at + 1]) << 8;
    at += 2;
    const size_t n = length < size - at ? length : size - at;
    // A copy of its own, so that a read past the datagram is past an allocation.
    std::vector<uint8_t> datagram(data + at, data + at + n);
    impl.handlePacket(datagram.data(), datagram.size());
    at += n;
    Check(impl.m_MatchingState >= 0 && impl.m_MatchingState < eMatchingStateCount);
    Check(impl.m_MatchingStateNext >= 0 && impl.m_MatchingStateNext < eMatchingStateCount);
    Check(impl.m_SearchResults.numGames <= 5);
    Check(impl.m_uNumReceiveFrames <= NetiPhoneInternetImpl::kReceiveFrames);
    for (uint32_t i = 0; i < impl.m_uNumReceiveFrames; ++i)
      Check(impl.m_RawReceiveFrameList[i].uSize <= NetiPhoneInternetImpl::kFrameBytes);
  }
  const uint32_t found = net.GetNumGamesFound();
  Check(found <= 5);
  for (uint32_t i = 0; i < found; ++i) Check(net.GetGameData(i) != nullptr);
  Check(net.GetGameData(5) == nullptr);
  Check(net.GetNumPeersConnected() < 255);
  uint8_t buffer[566];
  for (uint32_t i = 0; i < NetiPhoneInternetImpl::kReceiveFrames + 1; ++i) {
    uint32_t length = 0, sender = 0;
    net.SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
    Check(length <= sizeof buffer);
  }
  Check(impl.m_uNumReceiveFrames == 0);
  return 0;
}
