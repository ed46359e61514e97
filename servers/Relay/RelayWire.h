// The bytes of the relay's UDP packets as the server reads and writes them: the 20-byte header
// ("QBLXIPN ", version 65558, the marker written FF 33 22 11, the signed packet type), the
// packet types and sizes, and little-endian field access that never reaches past a buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Relay {

constexpr char kTag[8] = {'Q', 'B', 'L', 'X', 'I', 'P', 'N', ' '};
constexpr uint32_t kVersion = 65558;
constexpr uint32_t kMarker = 0x112233FF;
constexpr size_t kHeaderBytes = 20;
constexpr size_t kFrameHeaderBytes = 28;
constexpr size_t kMaxPayloadBytes = 10240;
constexpr size_t kTextBytes = 32;
constexpr size_t kMaxMembers = 4;
constexpr size_t kSearchEntries = 5;

enum PacketType : int32_t {
  kClientVersionOld = 1,
  kFrameHidden = 2,
  kFrameVisible = 3,
  kCreateUserAck = 9,
  kCreateUserFail = 10,
  kCreateUser = 11,
  kHost = 14,
  kHostAck = 15,
  kHostFail = 16,
  kSearch = 17,
  kSearchAck = 18,
  kSearchNamed = 20,
  kSearchNamedAck = 21,
  kJoin = 23,
  kJoinAck = 24,
  kJoinFail = 25,
  kPing = 26,
  kRoomUpdate = 27,
  kPingFail = 28,
  kLeave = 29,
  kLeaveAck = 30,
  kHide = 32,
  kHideAck = 33,
  kHideFail = 34,
  kKick = 35,
  kKickAck = 36,
  kKickFail = 37,
};

// The size of every request the server reads (0: not a request), and of every packet it sends.
size_t RequestBytes(int32_t type);
size_t ReplyBytes(int32_t type);
// The offset of a request's check word (0: the request carries none).
size_t CheckWordOffset(int32_t type);

inline uint32_t ReadWord(const uint8_t* data, size_t size, size_t at) {
  if (at + 4 > size) return 0;
  return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 | uint32_t{data[at + 3]} << 24;
}
inline void WriteWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  if (at + 4 > out.size()) return;
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
// A text field: the bytes up to its first zero, never past the field or the buffer.
inline std::string ReadText(const uint8_t* data, size_t size, size_t at, size_t field = kTextBytes) {
  std::string text;
  for (size_t i = at; i < at + field && i < size && data[i] != 0; ++i) text.push_back(static_cast<char>(data[i]));
  return text;
}
// Copies at most the field's size and leaves the rest of the field zero.
inline void WriteText(std::vector<uint8_t>& out, size_t at, std::string_view text, size_t field = kTextBytes) {
  for (size_t i = 0; i < field && i < text.size() && at + i < out.size(); ++i) out[at + i] = static_cast<uint8_t>(text[i]);
}
// A zeroed packet of the given size with the header filled in.
std::vector<uint8_t> MakePacket(int32_t type, size_t size);

}  // namespace Relay
