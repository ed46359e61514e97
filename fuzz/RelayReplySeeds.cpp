// Writes the seed inputs of RelayReplyFuzz into the folder given on the command line: the
// replies of a hosting and of a joining, refusals, frames, and a few malformed datagrams, each
// sequence from the state that waits for it.
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "VunksiPhoneZIZ/Server/RelayProtocol.h"

namespace {

using namespace RelayProtocol;

// The state byte, then each datagram with its 2-byte length.
std::string Sequence(uint8_t state, const std::vector<Packet>& datagrams) {
  std::string bytes(1, static_cast<char>(state));
  for (const Packet& p : datagrams) {
    bytes += static_cast<char>(p.size() & 0xFF);
    bytes += static_cast<char>(p.size() >> 8);
    bytes.append(p.begin(), p.end());
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const uint8_t payload[4] = {1, 2, 3, 4};
  Packet shortAck = BuildCreateJoinGameAck(5, 6);
  shortAck.resize(27);
  Packet badMarker = BuildHeaderOnly(kHideRoomAckSuccess);
  badMarker[12] = 0;
  std::vector<SearchEntry> six(6, SearchEntry{3000000000u, std::string(40, 'n'), "s", 1, 4, 1});
  Packet overCount = BuildSearchGameAck(kSearchGameAckSuccess, six);
  Put32(&overCount[20], 0xFFFFFFFFu);
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"host.bin", Sequence(3, {BuildCreateUserAck(11, 22, 0), BuildCreateJoinGameAck(33, 44),
                                BuildRoomUpdate(33, {"11", "55"}, 2, false), BuildHeaderOnly(kHideRoomAckSuccess),
                                BuildRelayed(kRelayedHidden, 55, 33, payload, 4), BuildHeaderOnly(kLeaveRoomAckSuccess)})},
      {"join.bin", Sequence(0x85, {BuildSearchGameAck(kSearchGameAckSuccess, six), BuildJoinGameAck(44, 2, {"11", "55"}),
                                   BuildRoomUpdate(33, {"11", "55"}, 2, true), BuildKickPlayerAck(55)})},
      {"refusals.bin", Sequence(0x84, {BuildReasonReply(kCreateJoinGameAckFail, 7), BuildReasonReply(kJoinGameAckFail, 8),
                                       BuildReasonReply(kPingUpdateRoomAckFail, 9), BuildHeaderOnly(kClientVersionOld)})},
      {"malformed.bin", Sequence(0x84, {shortAck, badMarker, overCount, Packet(3, 0x51), MakePacket(99, 20)})},
  };
  bool ok = true;
  for (const auto& seed : seeds) ok = FuzzSeeds::Save(folder, seed.name, seed.bytes) && ok;
  return ok ? 0 : 1;
}
