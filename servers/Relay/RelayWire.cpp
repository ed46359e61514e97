/*
 * Holds the size tables for incoming and outgoing packets, the place of the check word in each
 * request, and the builder that starts a packet with its header. The tables must agree with each
 * other: a check word is the last four bytes of its request, as with kHost, 108 bytes long with
 * its word at 104.
 */
#include "Relay/RelayWire.h"

namespace Relay {

size_t RequestBytes(int32_t type) {
  switch (type) {
    case kCreateUser: return 24;
    case kHost: return 108;
    case kSearch: return 36;
    case kSearchNamed: return 56;
    case kJoin: return 40;
    case kPing: return 28;
    case kLeave: return 36;
    case kHide: return 32;
    case kKick: return 32;
    default: return 0;
  }
}

size_t ReplyBytes(int32_t type) {
  switch (type) {
    case kCreateUserAck: return 29;
    case kHostAck: return 28;
    case kHostFail: return 24;
    case kSearchAck:
    case kSearchNamedAck: return 424;
    case kJoinAck: return 156;
    case kJoinFail: return 24;
    case kRoomUpdate: return 154;
    case kPingFail: return 24;
    case kKickAck: return 24;
    // Types not listed are header only, so an unknown type also gives 20 and not 0 as in
    // RequestBytes.
    default: return kHeaderBytes;
  }
}

size_t CheckWordOffset(int32_t type) {
  switch (type) {
    case kCreateUser: return 20;
    case kHost: return 104;
    case kSearch: return 32;
    case kSearchNamed: return 52;
    case kJoin: return 36;
    case kLeave: return 32;
    case kHide: return 28;
    case kKick: return 28;
    default: return 0;
  }
}

std::vector<uint8_t> MakePacket(int32_t type, size_t size) {
  // Never smaller than the header, so the copy of the tag below stays within the buffer.
  std::vector<uint8_t> out(size < kHeaderBytes ? kHeaderBytes : size, 0);
  std::memcpy(out.data(), kTag, sizeof kTag);
  WriteWord(out, 8, kVersion);
  WriteWord(out, 12, kMarker);
  WriteWord(out, 16, static_cast<uint32_t>(type));
  return out;
}

}  // namespace Relay
