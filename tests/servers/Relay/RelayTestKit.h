// Requests as the game's client builds them (the shared protocol's builders), and the relay's
// settings of the tests, for the relay's tests in process and against the program.
#pragma once
#include <string>
#include <vector>

#include "Relay/RelayCore.h"

namespace RelayTest {

using namespace Relay;

// The check and reason words of the tests' configuration.
inline RelaySettings TestSettings() {
  // These words must equal the ones in the JSON configuration of the program tests, since the
  // builders below use them for a relay in process and for the program alike.
  RelaySettings settings;
  settings.checkWords = {{P::kCreateUser, 0x1111}, {P::kHostGame, 0x1414}, {P::kSearchGame, 0x1717},
                         {P::kSearchGameNamed, 0x2020}, {P::kJoinGame, 0x2323}, {P::kLeaveRoom, 0x2929},
                         {P::kHideRoom, 0x3232}, {P::kKickPlayer, 0x3535}};
  settings.startOverReason = 7;
  settings.gameFullReason = 8;
  settings.removedReason = 9;
  settings.seed = 42;
  return settings;
}
// at() throws for a type that has no check word, so a builder added for such a type fails at once
// instead of sending a made-up word.
inline uint32_t Check(int32_t type) { return TestSettings().checkWords.at(type); }

inline std::vector<uint8_t> CreateUser() { return P::BuildCreateUser(Check(P::kCreateUser)); }
// The key comes second here but fourth in the shared builder, after the player limit and the
// style; both are plain uint32_t, so the compiler would not notice a swap.
inline std::vector<uint8_t> Host(uint32_t user, uint32_t key, const std::string& name, uint32_t maxPlayers = 4,
                                 uint32_t style = 0, bool isPrivate = false) {
  return P::BuildHostGame(user, maxPlayers, style, key, name, isPrivate, Check(P::kHostGame));
}
inline std::vector<uint8_t> Search(uint32_t maxPlayers = 0, uint32_t style = 0) {
  return P::BuildSearchGame(maxPlayers, style, P::kDesktopDeviceByte, Check(P::kSearchGame));
}
inline std::vector<uint8_t> SearchNamed(const std::string& name) {
  return P::BuildSearchGameNamed(name, Check(P::kSearchGameNamed));
}
inline std::vector<uint8_t> Join(uint32_t user, uint32_t room, uint32_t key) {
  return P::BuildJoinGame(user, room, key, 0, Check(P::kJoinGame));
}
// Pings carry no check word, and neither do the frames below.
inline std::vector<uint8_t> Ping(uint32_t user, uint32_t room) { return P::BuildPing(user, room); }
inline std::vector<uint8_t> Hide(uint32_t user, uint32_t room) {
  return P::BuildHideRoom(user, room, Check(P::kHideRoom));
}
// The request names the player to remove and the room, but not who is asking.
inline std::vector<uint8_t> Kick(uint32_t target, uint32_t room) {
  return P::BuildKickPlayer(target, room, Check(P::kKickPlayer));
}
inline std::vector<uint8_t> Leave(uint32_t user, uint32_t room, uint32_t key) {
  return P::BuildLeaveRoom(user, room, key, Check(P::kLeaveRoom));
}
// A frame of any size (the shared builder refuses an over-long payload; the relay must too).
inline std::vector<uint8_t> Frame(uint32_t stamp, uint32_t room, const std::string& payload, bool hidden = false) {
  // The buffer is sized for the header plus the payload, whatever its length. The stamp goes to
  // byte 20 and the room to byte 24. The stamp is the caller's choice, so a test can claim another
  // sender.
  std::vector<uint8_t> p = P::MakePacket(hidden ? P::kRelayedHidden : P::kRelayedVisible,
                                         P::kRelayedHeaderSize + payload.size());
  P::Put32(p.data() + 20, stamp);
  P::Put32(p.data() + 24, room);
  std::copy(payload.begin(), payload.end(), p.begin() + P::kRelayedHeaderSize);
  return p;
}

inline int32_t TypeOf(const std::vector<uint8_t>& p) {
  // The type is the word at bytes 16 to 19. A packet under 20 bytes gives 0 instead of being read
  // past its end.
  return p.size() >= 20 ? static_cast<int32_t>(P::Get32(p.data() + 16)) : 0;
}
// A word that does not fit gives 0, so with at = 20 a packet of 23 bytes yields 0 and one of 24 is
// read. A missing word and a stored 0 look the same to the caller.
inline uint32_t WordAt(const std::vector<uint8_t>& p, size_t at) { return at + 4 <= p.size() ? P::Get32(p.data() + at) : 0; }
// Unlike WordAt this checks no bounds: the caller must pass a packet of at least at + 4 bytes.
inline void PutWord(std::vector<uint8_t>& p, size_t at, uint32_t value) { P::Put32(p.data() + at, value); }
// Text fields are 32 bytes wide; when the whole field does not fit in the packet the result is
// empty.
inline std::string TextAt(const std::vector<uint8_t>& p, size_t at) {
  return at + 32 <= p.size() ? P::GetText(p.data() + at, 32) : std::string();
}

}  // namespace RelayTest
