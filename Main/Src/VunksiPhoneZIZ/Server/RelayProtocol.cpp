/*
 * Writes the relay's packets field by field at fixed offsets and reads them back. MakePacket gives
 * the Build functions a zeroed buffer with the common header filled in, and they add their own
 * fields. In the other direction each Read function first asks IsFrameOf, which checks header,
 * type and length, and only then touches the fields, so the reads need no bounds checks of their
 * own. Check words, keys and ids are carried as plain values; judging them is left to the caller.
 * The functions share no state.
 */
#include "VunksiPhoneZIZ/Server/RelayProtocol.h"

#include <algorithm>
#include <cstring>

namespace RelayProtocol {

// Least significant byte first, whatever the byte order of the machine, and with no alignment
// needed: 0x12345678 is stored as 78 56 34 12.
void Put32(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  at[2] = static_cast<uint8_t>(value >> 16);
  at[3] = static_cast<uint8_t>(value >> 24);
}

// The casts come before the shifts because a uint8_t would otherwise be promoted to a signed int,
// and a top byte of 0x80 or more would be shifted into its sign bit.
uint32_t Get32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

// Fills a fixed field of size bytes. A longer text is cut by bytes, and one of exactly size bytes
// leaves no terminating zero, which GetText allows for. The rest is zeroed, so nothing of an
// earlier content stays in the field.
void PutText(uint8_t* at, size_t size, std::string_view text) {
  const size_t n = std::min(size, text.size());
  // An empty string_view may hold a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (n) std::memcpy(at, text.data(), n);
  std::memset(at + n, 0, size - n);
}

// Reads up to the first zero, or the whole field when there is none; the search never leaves the
// size bytes. With a size of 4, "ab" and two zeros give "ab", and "abcd" gives all four
// characters.
std::string GetText(const uint8_t* at, size_t size) {
  const void* zero = std::memchr(at, 0, size);
  const size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - at) : size;
  return std::string(reinterpret_cast<const char*>(at), n);
}

// The null and length tests must stay first, as the others read from the buffer. The first
// mismatch decides the answer, so a packet with both a wrong tag and a wrong version is reported
// as kBadTag. The type is not judged here.
HeaderCheck CheckHeader(const uint8_t* data, size_t length) {
  if (!data || length < kHeaderSize) return HeaderCheck::kTooShort;
  if (std::memcmp(data + Offset::kTag, kTag, sizeof kTag) != 0) return HeaderCheck::kBadTag;
  if (Get32(data + Offset::kVersion) != kVersion) return HeaderCheck::kBadVersion;
  if (Get32(data + Offset::kMarker) != kMarker) return HeaderCheck::kBadMarker;
  return HeaderCheck::kOk;
}

// Has no length check: call it only on data that CheckHeader has accepted.
int32_t TypeOf(const uint8_t* data) { return static_cast<int32_t>(Get32(data + Offset::kType)); }

// Gives the whole packet's size, header included, for the types of fixed length. For the two
// relayed types it is only the part before the payload. A new packet type needs a case here, or
// HasValidFrame refuses it.
size_t SizeOfType(int32_t type) {
  switch (type) {
    case kClientVersionOld:
    case kCreateUserAckFail:
    case kSearchGameAckFail:
    case kSearchGameNamedAckFail:
    case kLeaveRoomAckSuccess:
    case kHideRoomAckSuccess:
    case kHideRoomAckFail:
    case kKickPlayerAckFail:
      return kHeaderOnlySize;
    case kRelayedHidden:
    case kRelayedVisible:
      return kRelayedHeaderSize;
    case kCreateUserAckSuccess: return kCreateUserAckSuccessSize;
    case kCreateUser: return kCreateUserSize;
    case kHostGame: return kHostGameSize;
    case kCreateJoinGameAckSuccess: return kCreateJoinGameAckSuccessSize;
    case kCreateJoinGameAckFail:
    case kJoinGameAckFail:
    case kPingUpdateRoomAckFail:
      return kReasonReplySize;
    case kSearchGame: return kSearchGameSize;
    case kSearchGameAckSuccess:
    case kSearchGameNamedAckSuccess:
      return kSearchGameAckSize;
    case kSearchGameNamed: return kSearchGameNamedSize;
    case kJoinGame: return kJoinGameSize;
    case kJoinGameAckSuccess: return kJoinGameAckSuccessSize;
    case kPingUpdateRoom: return kPingUpdateRoomSize;
    case kPingUpdateRoomAckSuccess: return kPingUpdateRoomAckSuccessSize;
    case kLeaveRoom: return kLeaveRoomSize;
    case kHideRoom: return kHideRoomSize;
    case kKickPlayer: return kKickPlayerSize;
    case kKickPlayerAckSuccess: return kKickPlayerAckSuccessSize;
    // 0 stands for an unknown type and is never the size of a real packet, since each has at least
    // a header.
    default: return 0;
  }
}

// Decides whether a packet is whole and of a known type. The order matters: the type may be read
// only after the header check, and the size depends on the type.
bool HasValidFrame(const uint8_t* data, size_t length) {
  if (CheckHeader(data, length) != HeaderCheck::kOk) return false;
  const int32_t type = TypeOf(data);
  const size_t size = SizeOfType(type);
  if (size == 0) return false;
  // Relayed packets vary in length: an empty payload is allowed, and so is one of exactly
  // kMaxRelayedPayload bytes. The lower bound is tested first so that the unsigned subtraction
  // cannot wrap.
  if (type == kRelayedHidden || type == kRelayedVisible)
    return length >= kRelayedHeaderSize && length - kRelayedHeaderSize <= kMaxRelayedPayload;
  // Exact on purpose: surplus bytes at the end make a fixed packet invalid just as missing ones
  // do.
  return length == size;
}

// The size counts the whole packet, header included. It is raised to kHeaderSize when smaller, so
// the header writes below stay inside the buffer. The zero fill also means that bytes no Build
// function writes go out as 0.
Packet MakePacket(int32_t type, size_t size) {
  Packet p(std::max(size, kHeaderSize), 0);
  std::memcpy(p.data() + Offset::kTag, kTag, sizeof kTag);
  Put32(p.data() + Offset::kVersion, kVersion);
  Put32(p.data() + Offset::kMarker, kMarker);
  Put32(p.data() + Offset::kType, static_cast<uint32_t>(type));
  return p;
}

Packet BuildCreateUser(uint32_t check) {
  Packet p = MakePacket(kCreateUser, kCreateUserSize);
  Put32(&p[Offset::kCreateUserCheck], check);
  return p;
}

// The caller chooses the room's name, cut to kNameSize bytes, but the scheme name is the constant
// kSchemeName in each packet built here.
Packet BuildHostGame(uint32_t userId, uint32_t maxPlayers, uint32_t style, uint32_t enterKey, std::string_view name,
                     bool isPrivate, uint32_t check) {
  Packet p = MakePacket(kHostGame, kHostGameSize);
  Put32(&p[Offset::kHostUserId], userId);
  Put32(&p[Offset::kHostMaxPlayers], maxPlayers);
  Put32(&p[Offset::kHostStyle], style);
  Put32(&p[Offset::kHostEnterKey], enterKey);
  PutText(&p[Offset::kHostName], kNameSize, name);
  PutText(&p[Offset::kHostSchemeName], kNameSize, kSchemeName);
  p[Offset::kHostPrivate] = isPrivate ? 1 : 0;
  Put32(&p[Offset::kHostCheck], check);
  return p;
}

Packet BuildSearchGame(uint32_t maxPlayers, uint32_t style, uint8_t device, uint32_t check) {
  Packet p = MakePacket(kSearchGame, kSearchGameSize);
  Put32(&p[Offset::kSearchMaxPlayers], maxPlayers);
  Put32(&p[Offset::kSearchStyle], style);
  p[Offset::kSearchDevice] = device;
  Put32(&p[Offset::kSearchCheck], check);
  return p;
}

Packet BuildSearchGameNamed(std::string_view name, uint32_t check) {
  Packet p = MakePacket(kSearchGameNamed, kSearchGameNamedSize);
  PutText(&p[Offset::kSearchNamedName], kNameSize, name);
  Put32(&p[Offset::kSearchNamedCheck], check);
  return p;
}

Packet BuildJoinGame(uint32_t userId, uint32_t gameId, uint32_t enterKey, uint32_t maxPlayers, uint32_t check) {
  Packet p = MakePacket(kJoinGame, kJoinGameSize);
  Put32(&p[Offset::kJoinUserId], userId);
  Put32(&p[Offset::kJoinGameId], gameId);
  Put32(&p[Offset::kJoinEnterKey], enterKey);
  Put32(&p[Offset::kJoinMaxPlayers], maxPlayers);
  Put32(&p[Offset::kJoinCheck], check);
  return p;
}

// Carries just the two ids and no check word, unlike the other requests built here.
Packet BuildPing(uint32_t userId, uint32_t gameId) {
  Packet p = MakePacket(kPingUpdateRoom, kPingUpdateRoomSize);
  Put32(&p[Offset::kPingUserId], userId);
  Put32(&p[Offset::kPingGameId], gameId);
  return p;
}

Packet BuildLeaveRoom(uint32_t userId, uint32_t roomId, uint32_t leaveKey, uint32_t check) {
  Packet p = MakePacket(kLeaveRoom, kLeaveRoomSize);
  Put32(&p[Offset::kLeaveUserId], userId);
  Put32(&p[Offset::kLeaveRoomId], roomId);
  Put32(&p[Offset::kLeaveKey], leaveKey);
  Put32(&p[Offset::kLeaveCheck], check);
  return p;
}

Packet BuildHideRoom(uint32_t userId, uint32_t gameId, uint32_t check) {
  Packet p = MakePacket(kHideRoom, kHideRoomSize);
  Put32(&p[Offset::kHideUserId], userId);
  Put32(&p[Offset::kHideGameId], gameId);
  Put32(&p[Offset::kHideCheck], check);
  return p;
}

// The id is that of the player to be removed, not of the sender; ReadKickPlayer hands it out as
// userId.
Packet BuildKickPlayer(uint32_t targetUserId, uint32_t roomId, uint32_t check) {
  Packet p = MakePacket(kKickPlayer, kKickPlayerSize);
  Put32(&p[Offset::kKickUserId], targetUserId);
  Put32(&p[Offset::kKickRoomId], roomId);
  Put32(&p[Offset::kKickCheck], check);
  return p;
}

// Returns an empty packet when the payload is too long, or null with a length above zero, so the
// caller has to test for that before sending. A length of 0 is fine, with or without a pointer.
// The type is taken as given, but ReadRelayed accepts only kRelayedHidden and kRelayedVisible.
Packet BuildRelayed(int32_t type, uint32_t senderId, uint32_t roomId, const uint8_t* payload, size_t length) {
  if (length > kMaxRelayedPayload || (length && !payload)) return {};
  Packet p = MakePacket(type, kRelayedHeaderSize + length);
  Put32(&p[Offset::kRelayedSender], senderId);
  Put32(&p[Offset::kRelayedRoomId], roomId);
  // Without a payload the packet ends with its header, so there is no byte to index and nothing to
  // copy.
  if (length) std::memcpy(&p[Offset::kRelayedPayload], payload, length);
  return p;
}

// Fits the types that SizeOfType lists with kHeaderOnlySize; the type itself is not checked here.
Packet BuildHeaderOnly(int32_t type) { return MakePacket(type, kHeaderOnlySize); }

Packet BuildCreateUserAck(uint32_t userId, uint32_t enterKey, uint8_t dlc) {
  Packet p = MakePacket(kCreateUserAckSuccess, kCreateUserAckSuccessSize);
  Put32(&p[Offset::kCreateUserAckUserId], userId);
  Put32(&p[Offset::kCreateUserAckEnterKey], enterKey);
  p[Offset::kCreateUserAckDlc] = dlc;
  return p;
}

Packet BuildCreateJoinGameAck(uint32_t gameId, uint32_t leaveKey) {
  Packet p = MakePacket(kCreateJoinGameAckSuccess, kCreateJoinGameAckSuccessSize);
  Put32(&p[Offset::kCreateJoinAckGameId], gameId);
  Put32(&p[Offset::kCreateJoinAckLeaveKey], leaveKey);
  return p;
}

// One layout serves the three refusals that ReadReason accepts; the type tells which request was
// refused.
Packet BuildReasonReply(int32_t type, uint32_t reason) {
  Packet p = MakePacket(type, kReasonReplySize);
  Put32(&p[Offset::kReason], reason);
  return p;
}

// The packet has the same size however many games were found: slots beyond the last entry stay
// zero, and entries beyond kSearchEntries are dropped. The type says whether it answers a plain or
// a named search.
Packet BuildSearchGameAck(int32_t type, const std::vector<SearchEntry>& entries) {
  Packet p = MakePacket(type, kSearchGameAckSize);
  const size_t n = std::min(entries.size(), kSearchEntries);
  // Sends the number of entries written, not the number found, so the reader never counts a
  // dropped one.
  Put32(&p[Offset::kSearchAckNumGames], static_cast<uint32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    // Slot i begins i * kSearchEntrySize bytes after the first, and the kEntry offsets count from
    // the slot's start, not from the packet's.
    uint8_t* e = &p[Offset::kSearchAckGames + i * kSearchEntrySize];
    Put32(e + Offset::kEntryGameId, entries[i].gameId);
    PutText(e + Offset::kEntryName, kNameSize, entries[i].name);
    PutText(e + Offset::kEntrySchemeName, kNameSize, entries[i].schemeName);
    Put32(e + Offset::kEntrySchemeId, entries[i].schemeId);
    Put32(e + Offset::kEntryMaxPlayers, entries[i].maxPlayers);
    Put32(e + Offset::kEntryNumPlayers, entries[i].numPlayers);
  }
  return p;
}

// The numPlayers argument is sent as given and is not compared with the number of names; names
// beyond kRoomPlayers are left out, and unused name fields stay zero.
Packet BuildJoinGameAck(uint32_t leaveKey, uint32_t numPlayers, const std::vector<std::string>& names) {
  Packet p = MakePacket(kJoinGameAckSuccess, kJoinGameAckSuccessSize);
  Put32(&p[Offset::kJoinAckLeaveKey], leaveKey);
  Put32(&p[Offset::kJoinAckNumPlayers], numPlayers);
  for (size_t i = 0; i < std::min(names.size(), kRoomPlayers); ++i)
    PutText(&p[Offset::kJoinAckPlayers + i * kNameSize], kNameSize, names[i]);
  return p;
}

// The same name fields as in BuildJoinGameAck, but the player count takes one byte here instead of
// four.
Packet BuildRoomUpdate(uint32_t gameId, const std::vector<std::string>& names, uint8_t numPlayers, bool hidden) {
  Packet p = MakePacket(kPingUpdateRoomAckSuccess, kPingUpdateRoomAckSuccessSize);
  Put32(&p[Offset::kRoomGameId], gameId);
  for (size_t i = 0; i < std::min(names.size(), kRoomPlayers); ++i)
    PutText(&p[Offset::kRoomPlayers + i * kNameSize], kNameSize, names[i]);
  p[Offset::kRoomNumPlayers] = numPlayers;
  p[Offset::kRoomHidden] = hidden ? 1 : 0;
  return p;
}

Packet BuildKickPlayerAck(uint32_t userId) {
  Packet p = MakePacket(kKickPlayerAckSuccess, kKickPlayerAckSuccessSize);
  Put32(&p[Offset::kKickAckUserId], userId);
  return p;
}

namespace {

// A good frame of one of the given types.
bool IsFrameOf(const uint8_t* data, size_t length, std::initializer_list<int32_t> types) {
  // Once this passes and the type matches, the length is the one SizeOfType gives for that type,
  // or at least the relayed header. The Read functions rely on this for all their offsets.
  if (!HasValidFrame(data, length)) return false;
  const int32_t type = TypeOf(data);
  return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// As in the other Read functions, out is written only after the frame check, so on false it keeps
// what it held before.
bool ReadCreateUserAck(const uint8_t* data, size_t length, CreateUserAck& out) {
  if (!IsFrameOf(data, length, {kCreateUserAckSuccess})) return false;
  out.userId = Get32(data + Offset::kCreateUserAckUserId);
  out.enterKey = Get32(data + Offset::kCreateUserAckEnterKey);
  out.dlc = data[Offset::kCreateUserAckDlc];
  return true;
}

bool ReadCreateJoinGameAck(const uint8_t* data, size_t length, CreateJoinGameAck& out) {
  if (!IsFrameOf(data, length, {kCreateJoinGameAckSuccess})) return false;
  out.gameId = Get32(data + Offset::kCreateJoinAckGameId);
  out.leaveKey = Get32(data + Offset::kCreateJoinAckLeaveKey);
  return true;
}

// The three refusals hold the reason at the same offset, so one reader serves them; the caller
// learns which it was from TypeOf.
bool ReadReason(const uint8_t* data, size_t length, uint32_t& reason) {
  if (!IsFrameOf(data, length, {kCreateJoinGameAckFail, kJoinGameAckFail, kPingUpdateRoomAckFail})) return false;
  reason = Get32(data + Offset::kReason);
  return true;
}

bool ReadSearchGameAck(const uint8_t* data, size_t length, SearchGameAck& out) {
  if (!IsFrameOf(data, length, {kSearchGameAckSuccess, kSearchGameNamedAckSuccess})) return false;
  out = SearchGameAck{};
  // Keeps the count as it was sent, for a caller that wants to see it, next to the bounded one
  // below.
  out.numGamesSent = static_cast<int32_t>(Get32(data + Offset::kSearchAckNumGames));
  // Bounds the count to what games can hold: 0xFFFFFFFF reads as -1 and gives 0, and a number
  // above kSearchEntries gives kSearchEntries.
  out.numGames = out.numGamesSent < 0 ? 0 : std::min<uint32_t>(static_cast<uint32_t>(out.numGamesSent), kSearchEntries);
  // Reads every slot whatever the count says, which stays inside the packet because its size is
  // fixed. Only the first numGames entries count as results.
  for (size_t i = 0; i < kSearchEntries; ++i) {
    const uint8_t* e = data + Offset::kSearchAckGames + i * kSearchEntrySize;
    SearchEntry& g = out.games[i];
    g.gameId = Get32(e + Offset::kEntryGameId);
    g.name = GetText(e + Offset::kEntryName, kNameSize);
    g.schemeName = GetText(e + Offset::kEntrySchemeName, kNameSize);
    g.schemeId = Get32(e + Offset::kEntrySchemeId);
    g.maxPlayers = Get32(e + Offset::kEntryMaxPlayers);
    g.numPlayers = Get32(e + Offset::kEntryNumPlayers);
  }
  return true;
}

bool ReadJoinGameAck(const uint8_t* data, size_t length, JoinGameAck& out) {
  if (!IsFrameOf(data, length, {kJoinGameAckSuccess})) return false;
  out.leaveKey = Get32(data + Offset::kJoinAckLeaveKey);
  // Passed on as sent, without the bound that numGames gets in ReadSearchGameAck, so it is no
  // index limit for names, which has kRoomPlayers entries.
  out.numPlayers = Get32(data + Offset::kJoinAckNumPlayers);
  for (size_t i = 0; i < kRoomPlayers; ++i) out.names[i] = GetText(data + Offset::kJoinAckPlayers + i * kNameSize, kNameSize);
  return true;
}

bool ReadRoomUpdate(const uint8_t* data, size_t length, RoomUpdate& out) {
  if (!IsFrameOf(data, length, {kPingUpdateRoomAckSuccess})) return false;
  out.gameId = Get32(data + Offset::kRoomGameId);
  for (size_t i = 0; i < kRoomPlayers; ++i) out.names[i] = GetText(data + Offset::kRoomPlayers + i * kNameSize, kNameSize);
  out.numPlayers = data[Offset::kRoomNumPlayers];
  // Any value but 0 counts as hidden, though BuildRoomUpdate writes only 0 or 1.
  out.hidden = data[Offset::kRoomHidden] != 0;
  return true;
}

bool ReadKickPlayerAck(const uint8_t* data, size_t length, uint32_t& userId) {
  if (!IsFrameOf(data, length, {kKickPlayerAckSuccess})) return false;
  userId = Get32(data + Offset::kKickAckUserId);
  return true;
}

// Hands the check word out without comparing it: true means only that the packet is well formed.
bool ReadCreateUser(const uint8_t* data, size_t length, uint32_t& check) {
  if (!IsFrameOf(data, length, {kCreateUser})) return false;
  check = Get32(data + Offset::kCreateUserCheck);
  return true;
}

bool ReadHostGame(const uint8_t* data, size_t length, HostGame& out) {
  if (!IsFrameOf(data, length, {kHostGame})) return false;
  out.userId = Get32(data + Offset::kHostUserId);
  out.maxPlayers = Get32(data + Offset::kHostMaxPlayers);
  out.style = Get32(data + Offset::kHostStyle);
  out.enterKey = Get32(data + Offset::kHostEnterKey);
  out.name = GetText(data + Offset::kHostName, kNameSize);
  // Taken from the packet and not assumed to be kSchemeName, so the caller sees what the sender
  // really wrote.
  out.schemeName = GetText(data + Offset::kHostSchemeName, kNameSize);
  out.isPrivate = data[Offset::kHostPrivate] != 0;
  out.check = Get32(data + Offset::kHostCheck);
  return true;
}

bool ReadSearchGame(const uint8_t* data, size_t length, SearchGame& out) {
  if (!IsFrameOf(data, length, {kSearchGame})) return false;
  out.maxPlayers = Get32(data + Offset::kSearchMaxPlayers);
  out.style = Get32(data + Offset::kSearchStyle);
  out.device = data[Offset::kSearchDevice];
  out.check = Get32(data + Offset::kSearchCheck);
  return true;
}

bool ReadSearchGameNamed(const uint8_t* data, size_t length, SearchGameNamed& out) {
  if (!IsFrameOf(data, length, {kSearchGameNamed})) return false;
  out.name = GetText(data + Offset::kSearchNamedName, kNameSize);
  out.check = Get32(data + Offset::kSearchNamedCheck);
  return true;
}

bool ReadJoinGame(const uint8_t* data, size_t length, JoinGame& out) {
  if (!IsFrameOf(data, length, {kJoinGame})) return false;
  out.userId = Get32(data + Offset::kJoinUserId);
  out.gameId = Get32(data + Offset::kJoinGameId);
  out.enterKey = Get32(data + Offset::kJoinEnterKey);
  out.maxPlayers = Get32(data + Offset::kJoinMaxPlayers);
  out.check = Get32(data + Offset::kJoinCheck);
  return true;
}

// There is no check word to hand out, so the two ids are all the caller has to go by.
bool ReadPing(const uint8_t* data, size_t length, Ping& out) {
  if (!IsFrameOf(data, length, {kPingUpdateRoom})) return false;
  out.userId = Get32(data + Offset::kPingUserId);
  out.gameId = Get32(data + Offset::kPingGameId);
  return true;
}

bool ReadLeaveRoom(const uint8_t* data, size_t length, LeaveRoom& out) {
  if (!IsFrameOf(data, length, {kLeaveRoom})) return false;
  out.userId = Get32(data + Offset::kLeaveUserId);
  out.roomId = Get32(data + Offset::kLeaveRoomId);
  out.leaveKey = Get32(data + Offset::kLeaveKey);
  out.check = Get32(data + Offset::kLeaveCheck);
  return true;
}

bool ReadHideRoom(const uint8_t* data, size_t length, HideRoom& out) {
  if (!IsFrameOf(data, length, {kHideRoom})) return false;
  out.userId = Get32(data + Offset::kHideUserId);
  out.gameId = Get32(data + Offset::kHideGameId);
  out.check = Get32(data + Offset::kHideCheck);
  return true;
}

bool ReadKickPlayer(const uint8_t* data, size_t length, KickPlayer& out) {
  if (!IsFrameOf(data, length, {kKickPlayer})) return false;
  // The player to be removed, as BuildKickPlayer wrote it.
  out.userId = Get32(data + Offset::kKickUserId);
  out.roomId = Get32(data + Offset::kKickRoomId);
  out.check = Get32(data + Offset::kKickCheck);
  return true;
}

// Accepts both relayed types and hands the type out, since the caller cannot tell them apart
// otherwise.
bool ReadRelayed(const uint8_t* data, size_t length, Relayed& out) {
  if (!IsFrameOf(data, length, {kRelayedHidden, kRelayedVisible})) return false;
  out.type = TypeOf(data);
  out.senderId = Get32(data + Offset::kRelayedSender);
  out.roomId = Get32(data + Offset::kRelayedRoomId);
  // Points into data and copies nothing, so out must not be used after the caller's buffer is gone
  // or refilled. With a payloadLength of 0 there is no byte behind it to read.
  out.payload = data + Offset::kRelayedPayload;
  // Cannot wrap below zero, because the frame check has already required at least
  // kRelayedHeaderSize bytes.
  out.payloadLength = length - kRelayedHeaderSize;
  return true;
}

}  // namespace RelayProtocol
