// The relay protocol's packets: the exact bytes of every request, the replies read back, and
// readers that refuse a datagram whose header, type or length is not the protocol's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Server/RelayProtocol.h"

namespace {

using namespace RelayProtocol;

// The first 16 bytes that every request below must start with, kept as literal bytes rather than
// taken from the protocol's own constants, so a change to those constants makes the comparison
// fail. The type word follows at offset 16, which makes the whole header 20 bytes.
const uint8_t kHeaderStart[16] = {0x51, 0x42, 0x4C, 0x58, 0x49, 0x50, 0x4E, 0x20,
                                  0x16, 0x00, 0x01, 0x00, 0xFF, 0x33, 0x22, 0x11};

// Offsets count from the start of the packet, header included. Nothing here checks the length, so
// the packet's size has to be asserted before a word is read.
uint32_t At(const Packet& p, size_t offset) { return Get32(&p[offset]); }

// Every byte of p outside the named fields is zero.
void ExpectZerosOutside(const Packet& p, std::vector<std::pair<size_t, size_t>> fields, const char* what) {
  // The header is added to the caller's list, so callers name only the fields of the body. The
  // list is taken by value for this reason.
  fields.push_back({0, 20});
  for (size_t i = 0; i < p.size(); ++i) {
    bool named = false;
    // Each field is a half-open range: {36, 4} covers bytes 36 to 39 and leaves 40 to be checked
    // for zero.
    for (const auto& [at, size] : fields) named = named || (i >= at && i < at + size);
    if (!named) {
      EXPECT_EQ(p[i], 0) << what << " byte " << i;
    }
  }
}

TEST(RelayProtocolTest, EveryRequestHasItsHeaderSizeAndFields) {
  const uint8_t payload[3] = {7, 8, 9};
  struct Case {
    const char* what;
    Packet packet;
    int32_t type;
    size_t size;
    std::vector<std::pair<size_t, uint32_t>> words;  // offset, value
  };
  // Within a row the words differ from each other, so two swapped fields show up as a mismatch.
  // 3000000000 is above the largest signed 32-bit value and covers a game id with its top bit set.
  // The sizes include the header: "frame" is 20 + two words + 3 payload bytes = 31.
  const std::vector<Case> cases = {
      {"create user", BuildCreateUser(0xC0DE0011), 11, 24, {{20, 0xC0DE0011}}},
      {"host", BuildHostGame(101, 4, 2, 55, "Room", true, 0xC0DE0014), 14, 108,
       {{20, 101}, {24, 4}, {28, 2}, {32, 55}, {104, 0xC0DE0014}}},
      {"search", BuildSearchGame(3, 1, kDesktopDeviceByte, 0xC0DE0017), 17, 36, {{20, 3}, {24, 1}, {32, 0xC0DE0017}}},
      {"search by name", BuildSearchGameNamed("Room", 0xC0DE0020), 20, 56, {{52, 0xC0DE0020}}},
      {"join", BuildJoinGame(101, 3000000000u, 55, 4, 0xC0DE0023), 23, 40,
       {{20, 101}, {24, 3000000000u}, {28, 55}, {32, 4}, {36, 0xC0DE0023}}},
      {"ping", BuildPing(101, 77), 26, 28, {{20, 101}, {24, 77}}},
      {"leave", BuildLeaveRoom(101, 77, 66, 0xC0DE0029), 29, 36, {{20, 101}, {24, 77}, {28, 66}, {32, 0xC0DE0029}}},
      {"hide", BuildHideRoom(101, 77, 0xC0DE0032), 32, 32, {{20, 101}, {24, 77}, {28, 0xC0DE0032}}},
      {"kick", BuildKickPlayer(202, 77, 0xC0DE0035), 35, 32, {{20, 202}, {24, 77}, {28, 0xC0DE0035}}},
      {"frame", BuildRelayed(3, 101, 77, payload, 3), 3, 31, {{20, 101}, {24, 77}}},
      {"empty frame", BuildRelayed(2, 101, 77, nullptr, 0), 2, 28, {{20, 101}, {24, 77}}},
  };
  for (const Case& c : cases) {
    // An assertion rather than an expectation: it leaves the test on a wrong size, before the
    // reads below could run past the end.
    ASSERT_EQ(c.packet.size(), c.size) << c.what;
    EXPECT_EQ(std::memcmp(c.packet.data(), kHeaderStart, 16), 0) << c.what;
    EXPECT_EQ(At(c.packet, 16), static_cast<uint32_t>(c.type)) << c.what;
    for (const auto& [offset, value] : c.words) EXPECT_EQ(At(c.packet, offset), value) << c.what << " at " << offset;
    EXPECT_TRUE(HasValidFrame(c.packet.data(), c.packet.size())) << c.what;
  }
  const Packet host = BuildHostGame(101, 4, 2, 55, "Room", true, 0xC0DE0014);
  EXPECT_EQ(GetText(&host[36], 32), "Room");
  EXPECT_EQ(GetText(&host[68], 32), "iphone scheme name 2");
  EXPECT_EQ(host[100], 1);
  // The four words fill 20 to 35, "Room" 36 to 39 and the 20 characters of the scheme name 68 to
  // 87. What is left, such as the rest of both text fields and bytes 101 to 103 after the flag,
  // must be zero and not leftover memory.
  ExpectZerosOutside(host, {{20, 16}, {36, 4}, {68, 20}, {100, 1}, {104, 4}}, "host");
  const Packet search = BuildSearchGame(3, 1, kDesktopDeviceByte, 0xC0DE0017);
  EXPECT_EQ(search[28], 6);
  // {20, 9} is two words and the device byte at 28. Bytes 29 to 31 pad up to the check word at 32.
  ExpectZerosOutside(search, {{20, 9}, {32, 4}}, "search");
  const Packet frame = BuildRelayed(3, 101, 77, payload, 3);
  EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 28, frame.end()), std::vector<uint8_t>(payload, payload + 3));
}

TEST(RelayProtocolTest, NamesFillTheirFieldsWithZerosOrWithoutATerminator) {
  const Packet empty = BuildHostGame(1, 2, 0, 3, "", false, 0);
  for (size_t i = 36; i < 68; ++i) EXPECT_EQ(empty[i], 0) << i;
  EXPECT_EQ(empty[100], 0);
  // Eight characters more than the 32-byte field holds. The surplus is dropped, and no byte is
  // kept for a terminator.
  const std::string forty(40, 'n');
  const Packet full = BuildHostGame(1, 2, 0, 3, forty, false, 0);
  for (size_t i = 36; i < 68; ++i) EXPECT_EQ(full[i], 'n') << i;
  EXPECT_EQ(full[68], 'i');  // the scheme name follows at once
  HostGame read;
  ASSERT_TRUE(ReadHostGame(full.data(), full.size(), read));
  EXPECT_EQ(read.name, std::string(32, 'n'));  // read within its field only
  // The name occupies 20 to 51 and the check word starts at 52, so a name written past its field
  // would damage the check value read back below.
  const Packet named = BuildSearchGameNamed(forty, 9);
  SearchGameNamed n;
  ASSERT_TRUE(ReadSearchGameNamed(named.data(), named.size(), n));
  EXPECT_EQ(n.name, std::string(32, 'n'));
  EXPECT_EQ(n.check, 9u);
}

TEST(RelayProtocolTest, RepliesReadBackAndSearchCountsAreClamped) {
  const Packet ack = BuildCreateUserAck(0xFFFFFFF0u, 1234, 1);
  ASSERT_EQ(ack.size(), 29u);
  CreateUserAck user;
  ASSERT_TRUE(ReadCreateUserAck(ack.data(), ack.size(), user));
  EXPECT_EQ(user.userId, 0xFFFFFFF0u);
  EXPECT_EQ(user.enterKey, 1234u);

  // One room more than the reply has slots for. The fifth is still read back, and the sixth
  // doesn't lengthen the packet: it has 424 bytes here and with no rooms at all.
  std::vector<SearchEntry> rooms(6);
  for (size_t i = 0; i < rooms.size(); ++i) rooms[i] = {3000000000u + static_cast<uint32_t>(i), "r", "s", 0, 4, 1};
  Packet search = BuildSearchGameAck(kSearchGameAckSuccess, rooms);
  ASSERT_EQ(search.size(), 424u);
  SearchGameAck result;
  ASSERT_TRUE(ReadSearchGameAck(search.data(), search.size(), result));
  EXPECT_EQ(result.numGames, 5u);
  EXPECT_EQ(result.games[4].gameId, 3000000004u);
  EXPECT_EQ(BuildSearchGameAck(kSearchGameNamedAckSuccess, {}).size(), 424u);
  // The count at offset 20 is overwritten to imitate a reply with a bad count. The reader has to
  // take it as signed: -1 must give 0, whereas as an unsigned number it would be huge and clamp to
  // 5.
  for (int32_t sent : {6, -1, 0, 5, 2}) {
    Put32(&search[20], static_cast<uint32_t>(sent));
    ASSERT_TRUE(ReadSearchGameAck(search.data(), search.size(), result));
    EXPECT_EQ(result.numGames, sent == 6 ? 5u : sent < 0 ? 0u : static_cast<uint32_t>(sent)) << sent;
  }

  const Packet room = BuildRoomUpdate(77, {"101", "202"}, 2, true);
  ASSERT_EQ(room.size(), 154u);
  RoomUpdate update;
  ASSERT_TRUE(ReadRoomUpdate(room.data(), room.size(), update));
  EXPECT_EQ(update.gameId, 77u);
  EXPECT_EQ(update.names[1], "202");
  EXPECT_EQ(update.numPlayers, 2);
  EXPECT_TRUE(update.hidden);

  const Packet join = BuildJoinGameAck(66, 2, {"101", "202"});
  ASSERT_EQ(join.size(), 156u);
  JoinGameAck joined;
  ASSERT_TRUE(ReadJoinGameAck(join.data(), join.size(), joined));
  EXPECT_EQ(joined.leaveKey, 66u);
  EXPECT_EQ(joined.names[0], "101");

  uint32_t reason = 0;
  // 0x102 doesn't fit in one byte, so a reader that took only the low byte would return 2 and
  // fail.
  const Packet refused = BuildReasonReply(kJoinGameAckFail, 0x102);
  ASSERT_TRUE(ReadReason(refused.data(), refused.size(), reason));
  EXPECT_EQ(reason, 0x102u);
  for (int32_t type : {1, 10, 19, 22, 30, 33, 34, 37}) EXPECT_EQ(BuildHeaderOnly(type).size(), 20u) << type;
}

TEST(RelayProtocolTest, DatagramsNotOfTheProtocolAreRefused) {
  const Packet good = BuildRoomUpdate(77, {}, 2, false);
  struct Case {
    const char* what;
    size_t at;  // byte changed, or the length cut to
    bool cut;
    HeaderCheck check;
  };
  // The first three rows damage one header byte each. 19 is one byte less than a header. 153 is
  // one less than a room update: its header still passes, and only the length check of the reader
  // refuses it.
  const std::vector<Case> cases = {
      {"tag", 3, false, HeaderCheck::kBadTag},
      {"version", 8, false, HeaderCheck::kBadVersion},
      {"marker", 15, false, HeaderCheck::kBadMarker},
      {"no header", 19, true, HeaderCheck::kTooShort},
      {"short", 153, true, HeaderCheck::kOk},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row keeps the changes from adding up. The XOR flips one bit, so the
    // byte differs from the good one whatever its value was.
    Packet p = good;
    if (c.cut)
      p.resize(c.at);
    else
      p[c.at] ^= 0x40;
    EXPECT_EQ(CheckHeader(p.data(), p.size()), c.check) << c.what;
    RoomUpdate update;
    EXPECT_FALSE(ReadRoomUpdate(p.data(), p.size(), update)) << c.what;
    EXPECT_FALSE(HasValidFrame(p.data(), p.size())) << c.what;
  }
  // The length must match exactly, so one surplus byte is refused just as a missing one is.
  Packet longer = good;
  longer.push_back(0);
  EXPECT_FALSE(HasValidFrame(longer.data(), longer.size()));
  // Another type of the right length is not a room update.
  Packet other = BuildReasonReply(kPingUpdateRoomAckFail, 3);
  RoomUpdate update;
  EXPECT_FALSE(ReadRoomUpdate(other.data(), other.size(), update));
  // A complete header is not enough when the type is unknown.
  Packet unknown = MakePacket(99, 20);
  EXPECT_FALSE(HasValidFrame(unknown.data(), unknown.size()));
  // Relayed frames: 0 to 10,240 payload bytes.
  std::vector<uint8_t> big(kMaxRelayedPayload + 1, 1);
  // A payload of 10,241 bytes yields an empty packet instead of a truncated one, so a caller can
  // tell the refusal by empty().
  EXPECT_TRUE(BuildRelayed(2, 1, 2, big.data(), big.size()).empty());
  const Packet largest = BuildRelayed(2, 1, 2, big.data(), kMaxRelayedPayload);
  Relayed r;
  ASSERT_TRUE(ReadRelayed(largest.data(), largest.size(), r));
  EXPECT_EQ(r.payloadLength, kMaxRelayedPayload);
  // The reader enforces the limit itself, without relying on the builder: the extra byte makes the
  // payload 10,241 long.
  Packet over = largest;
  over.push_back(1);
  EXPECT_FALSE(ReadRelayed(over.data(), over.size(), r));
  EXPECT_FALSE(HasValidFrame(nullptr, 0));
}

}  // namespace
