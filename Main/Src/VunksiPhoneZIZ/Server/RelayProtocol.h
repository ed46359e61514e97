// The matchmaking and relay protocol (UDP, one packet a datagram), shared by the game's internet
// transport and the project's relay server so that both sides lay out every packet the same way.
// Every packet starts with a 20-byte header: the tag "QBLXIPN ", the protocol version, the
// marker 0x112233FF (bytes FF 33 22 11) and the signed packet type. Integers are 32-bit
// little-endian; texts sit in fixed 32-byte fields, zero after the text, and a text of 32
// characters or more is cut to the field with no terminator.
//
// The builders give the exact bytes of a packet, every byte not named zero. The readers take a
// datagram as received: they check the header and the length the type calls for and read names
// only within their fields and up to a zero byte, counts only within their lists, so nothing is
// ever read past a datagram. Nothing here keeps state.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace RelayProtocol {

inline constexpr char kTag[8] = {'Q', 'B', 'L', 'X', 'I', 'P', 'N', ' '};
inline constexpr uint32_t kVersion = 65558;  // 0x00010016
inline constexpr uint32_t kMarker = 0x112233FF;

enum PacketType : int32_t {
  kClientVersionOld = 1,
  kRelayedHidden = 2,   // relayed game data once the room is hidden (the game has started)
  kRelayedVisible = 3,  // relayed game data while the room is visible
  kCreateUserAckSuccess = 9,
  kCreateUserAckFail = 10,
  kCreateUser = 11,
  kHostGame = 14,
  kCreateJoinGameAckSuccess = 15,
  kCreateJoinGameAckFail = 16,
  kSearchGame = 17,
  kSearchGameAckSuccess = 18,
  kSearchGameAckFail = 19,
  kSearchGameNamed = 20,
  kSearchGameNamedAckSuccess = 21,
  kSearchGameNamedAckFail = 22,
  kJoinGame = 23,
  kJoinGameAckSuccess = 24,
  kJoinGameAckFail = 25,
  kPingUpdateRoom = 26,
  kPingUpdateRoomAckSuccess = 27,
  kPingUpdateRoomAckFail = 28,
  kLeaveRoom = 29,
  kLeaveRoomAckSuccess = 30,
  kHideRoom = 32,
  kHideRoomAckSuccess = 33,
  kHideRoomAckFail = 34,
  kKickPlayer = 35,
  kKickPlayerAckSuccess = 36,
  kKickPlayerAckFail = 37,
};

inline constexpr size_t kHeaderSize = 20;
inline constexpr size_t kNameSize = 32;
inline constexpr size_t kRelayedHeaderSize = 28;  // header, sender's user id, room id
inline constexpr size_t kMaxRelayedPayload = 10240;
inline constexpr size_t kSearchEntries = 5;
inline constexpr size_t kSearchEntrySize = 80;
inline constexpr size_t kRoomPlayers = 4;
inline constexpr uint8_t kDesktopDeviceByte = 6;  // the device byte of a search from this game
inline constexpr const char* kSchemeName = "iphone scheme name 2";

// Sizes of the packets (a relayed frame is kRelayedHeaderSize + its payload).
inline constexpr size_t kHeaderOnlySize = 20;  // types 1, 10, 19, 22, 30, 33, 34, 37
inline constexpr size_t kCreateUserSize = 24;
inline constexpr size_t kCreateUserAckSuccessSize = 29;
inline constexpr size_t kHostGameSize = 108;
inline constexpr size_t kCreateJoinGameAckSuccessSize = 28;
inline constexpr size_t kReasonReplySize = 24;  // types 16, 25, 28
inline constexpr size_t kSearchGameSize = 36;
inline constexpr size_t kSearchGameNamedSize = 56;
inline constexpr size_t kSearchGameAckSize = 424;  // types 18, 21
inline constexpr size_t kJoinGameSize = 40;
inline constexpr size_t kJoinGameAckSuccessSize = 156;
inline constexpr size_t kPingUpdateRoomSize = 28;
inline constexpr size_t kPingUpdateRoomAckSuccessSize = 154;
inline constexpr size_t kLeaveRoomSize = 36;
inline constexpr size_t kHideRoomSize = 32;
inline constexpr size_t kKickPlayerSize = 32;
inline constexpr size_t kKickPlayerAckSuccessSize = 24;

// Field offsets, from the start of the packet.
namespace Offset {
inline constexpr size_t kTag = 0, kVersion = 8, kMarker = 12, kType = 16;
inline constexpr size_t kCreateUserCheck = 20;
inline constexpr size_t kCreateUserAckUserId = 20, kCreateUserAckEnterKey = 24, kCreateUserAckDlc = 28;
inline constexpr size_t kHostUserId = 20, kHostMaxPlayers = 24, kHostStyle = 28, kHostEnterKey = 32, kHostName = 36,
                        kHostSchemeName = 68, kHostPrivate = 100, kHostCheck = 104;
inline constexpr size_t kCreateJoinAckGameId = 20, kCreateJoinAckLeaveKey = 24;
inline constexpr size_t kReason = 20;  // types 16, 25, 28
inline constexpr size_t kSearchMaxPlayers = 20, kSearchStyle = 24, kSearchDevice = 28, kSearchCheck = 32;
inline constexpr size_t kSearchNamedName = 20, kSearchNamedCheck = 52;
inline constexpr size_t kSearchAckNumGames = 20, kSearchAckGames = 24;
// Within one search entry.
inline constexpr size_t kEntryGameId = 0, kEntryName = 4, kEntrySchemeName = 36, kEntrySchemeId = 68,
                        kEntryMaxPlayers = 72, kEntryNumPlayers = 76;
inline constexpr size_t kJoinUserId = 20, kJoinGameId = 24, kJoinEnterKey = 28, kJoinMaxPlayers = 32, kJoinCheck = 36;
inline constexpr size_t kJoinAckLeaveKey = 20, kJoinAckNumPlayers = 24, kJoinAckPlayers = 28;
inline constexpr size_t kPingUserId = 20, kPingGameId = 24;
inline constexpr size_t kRoomGameId = 20, kRoomPlayers = 24, kRoomNumPlayers = 152, kRoomHidden = 153;
inline constexpr size_t kLeaveUserId = 20, kLeaveRoomId = 24, kLeaveKey = 28, kLeaveCheck = 32;
inline constexpr size_t kHideUserId = 20, kHideGameId = 24, kHideCheck = 28;
inline constexpr size_t kKickUserId = 20, kKickRoomId = 24, kKickCheck = 28;
inline constexpr size_t kKickAckUserId = 20;
inline constexpr size_t kRelayedSender = 20, kRelayedRoomId = 24, kRelayedPayload = 28;
}  // namespace Offset

using Packet = std::vector<uint8_t>;

// Little-endian words within a buffer; the caller keeps offset + 4 within it.
void Put32(uint8_t* at, uint32_t value);
uint32_t Get32(const uint8_t* at);
// A text into a field of size bytes: at most size bytes of it, zeros after.
void PutText(uint8_t* at, size_t size, std::string_view text);
// A field's text: up to its first zero byte, at most size bytes.
std::string GetText(const uint8_t* at, size_t size);

// What a datagram's header says.
enum class HeaderCheck { kOk, kTooShort, kBadTag, kBadVersion, kBadMarker };
HeaderCheck CheckHeader(const uint8_t* data, size_t length);
// The packet type of a datagram whose header checked kOk.
int32_t TypeOf(const uint8_t* data);
// The exact size a packet of this type has (for relayed frames, the smallest: 28); 0 for a type
// the protocol does not know.
size_t SizeOfType(int32_t type);
// True when the datagram has a good header and the length its type calls for (a relayed frame:
// 28 to 28 + 10,240 bytes).
bool HasValidFrame(const uint8_t* data, size_t length);

// The header of a packet of this type followed by zeros up to size.
Packet MakePacket(int32_t type, size_t size);

// Requests, client to relay.
Packet BuildCreateUser(uint32_t check);
Packet BuildHostGame(uint32_t userId, uint32_t maxPlayers, uint32_t style, uint32_t enterKey, std::string_view name,
                     bool isPrivate, uint32_t check);
Packet BuildSearchGame(uint32_t maxPlayers, uint32_t style, uint8_t device, uint32_t check);
Packet BuildSearchGameNamed(std::string_view name, uint32_t check);
Packet BuildJoinGame(uint32_t userId, uint32_t gameId, uint32_t enterKey, uint32_t maxPlayers, uint32_t check);
Packet BuildPing(uint32_t userId, uint32_t gameId);
Packet BuildLeaveRoom(uint32_t userId, uint32_t roomId, uint32_t leaveKey, uint32_t check);
Packet BuildHideRoom(uint32_t userId, uint32_t gameId, uint32_t check);
Packet BuildKickPlayer(uint32_t targetUserId, uint32_t roomId, uint32_t check);
// A relayed frame (type 2 or 3); a payload over 10,240 bytes gives an empty packet.
Packet BuildRelayed(int32_t type, uint32_t senderId, uint32_t roomId, const uint8_t* payload, size_t length);

struct SearchEntry {
  uint32_t gameId = 0;
  std::string name;
  std::string schemeName;
  uint32_t schemeId = 0;
  uint32_t maxPlayers = 0;
  uint32_t numPlayers = 0;
};

// Replies, relay to client.
Packet BuildHeaderOnly(int32_t type);  // 1, 10, 19, 22, 30, 33, 34, 37
Packet BuildCreateUserAck(uint32_t userId, uint32_t enterKey, uint8_t dlc);
Packet BuildCreateJoinGameAck(uint32_t gameId, uint32_t leaveKey);
Packet BuildReasonReply(int32_t type, uint32_t reason);  // 16, 25, 28
// 18 or 21; at most the first five entries are written, the count is entries' size (at most 5).
Packet BuildSearchGameAck(int32_t type, const std::vector<SearchEntry>& entries);
Packet BuildJoinGameAck(uint32_t leaveKey, uint32_t numPlayers, const std::vector<std::string>& names);
Packet BuildRoomUpdate(uint32_t gameId, const std::vector<std::string>& names, uint8_t numPlayers, bool hidden);
Packet BuildKickPlayerAck(uint32_t userId);

// Readers: each true (and out filled) only for a datagram with a good header, its own type and
// the length that type calls for.
struct CreateUserAck {
  uint32_t userId = 0, enterKey = 0;
  uint8_t dlc = 0;
};
bool ReadCreateUserAck(const uint8_t* data, size_t length, CreateUserAck& out);
struct CreateJoinGameAck {
  uint32_t gameId = 0, leaveKey = 0;
};
bool ReadCreateJoinGameAck(const uint8_t* data, size_t length, CreateJoinGameAck& out);
// 16, 25 or 28 (the type read from the datagram, which must be one of the three).
bool ReadReason(const uint8_t* data, size_t length, uint32_t& reason);
struct SearchGameAck {
  int32_t numGamesSent = 0;  // as the relay wrote it
  uint32_t numGames = 0;     // clamped to 0-5
  std::array<SearchEntry, kSearchEntries> games;
};
bool ReadSearchGameAck(const uint8_t* data, size_t length, SearchGameAck& out);  // 18 or 21
struct JoinGameAck {
  uint32_t leaveKey = 0, numPlayers = 0;
  std::array<std::string, kRoomPlayers> names;
};
bool ReadJoinGameAck(const uint8_t* data, size_t length, JoinGameAck& out);
struct RoomUpdate {
  uint32_t gameId = 0;
  std::array<std::string, kRoomPlayers> names;
  uint8_t numPlayers = 0;
  bool hidden = false;
};
bool ReadRoomUpdate(const uint8_t* data, size_t length, RoomUpdate& out);
bool ReadKickPlayerAck(const uint8_t* data, size_t length, uint32_t& userId);

// Request readers, for the relay.
bool ReadCreateUser(const uint8_t* data, size_t length, uint32_t& check);
struct HostGame {
  uint32_t userId = 0, maxPlayers = 0, style = 0, enterKey = 0;
  std::string name, schemeName;
  bool isPrivate = false;
  uint32_t check = 0;
};
bool ReadHostGame(const uint8_t* data, size_t length, HostGame& out);
struct SearchGame {
  uint32_t maxPlayers = 0, style = 0;
  uint8_t device = 0;
  uint32_t check = 0;
};
bool ReadSearchGame(const uint8_t* data, size_t length, SearchGame& out);
struct SearchGameNamed {
  std::string name;
  uint32_t check = 0;
};
bool ReadSearchGameNamed(const uint8_t* data, size_t length, SearchGameNamed& out);
struct JoinGame {
  uint32_t userId = 0, gameId = 0, enterKey = 0, maxPlayers = 0, check = 0;
};
bool ReadJoinGame(const uint8_t* data, size_t length, JoinGame& out);
struct Ping {
  uint32_t userId = 0, gameId = 0;
};
bool ReadPing(const uint8_t* data, size_t length, Ping& out);
struct LeaveRoom {
  uint32_t userId = 0, roomId = 0, leaveKey = 0, check = 0;
};
bool ReadLeaveRoom(const uint8_t* data, size_t length, LeaveRoom& out);
struct HideRoom {
  uint32_t userId = 0, gameId = 0, check = 0;
};
bool ReadHideRoom(const uint8_t* data, size_t length, HideRoom& out);
struct KickPlayer {
  uint32_t userId = 0, roomId = 0, check = 0;  // userId: the player to remove
};
bool ReadKickPlayer(const uint8_t* data, size_t length, KickPlayer& out);
// A relayed frame (2 or 3): the payload points into data.
struct Relayed {
  int32_t type = 0;
  uint32_t senderId = 0, roomId = 0;
  const uint8_t* payload = nullptr;
  size_t payloadLength = 0;
};
bool ReadRelayed(const uint8_t* data, size_t length, Relayed& out);

}  // namespace RelayProtocol
