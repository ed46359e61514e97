// Requests as the game's client builds them, and the relay's configuration of the tests, for
// the relay's tests in process and against the program.
#pragma once
#include <string>
#include <vector>

#include "Relay/RelayCore.h"

namespace RelayTest {

using namespace Relay;

// The check and reason words of the tests' configuration.
inline RelaySettings TestSettings() {
  RelaySettings settings;
  settings.checkWords = {{kCreateUser, 0x1111}, {kHost, 0x1414}, {kSearch, 0x1717}, {kSearchNamed, 0x2020},
                         {kJoin, 0x2323},       {kLeave, 0x2929}, {kHide, 0x3232},   {kKick, 0x3535}};
  settings.startOverReason = 7;
  settings.gameFullReason = 8;
  settings.removedReason = 9;
  settings.seed = 42;
  return settings;
}

inline std::vector<uint8_t> Request(int32_t type, const RelaySettings& settings = TestSettings()) {
  std::vector<uint8_t> packet = MakePacket(type, RequestBytes(type));
  if (const size_t at = CheckWordOffset(type); at != 0) WriteWord(packet, at, settings.checkWords.at(type));
  return packet;
}
inline std::vector<uint8_t> CreateUser() { return Request(kCreateUser); }
inline std::vector<uint8_t> Host(uint32_t user, uint32_t key, const std::string& name, uint32_t maxPlayers = 4,
                                 uint32_t style = 0, bool isPrivate = false) {
  std::vector<uint8_t> p = Request(kHost);
  WriteWord(p, 20, user);
  WriteWord(p, 24, maxPlayers);
  WriteWord(p, 28, style);
  WriteWord(p, 32, key);
  WriteText(p, 36, name);
  WriteText(p, 68, "iphone scheme name 2");
  p[100] = isPrivate ? 1 : 0;
  return p;
}
inline std::vector<uint8_t> Search(uint32_t maxPlayers = 0, uint32_t style = 0) {
  std::vector<uint8_t> p = Request(kSearch);
  WriteWord(p, 20, maxPlayers);
  WriteWord(p, 24, style);
  p[28] = 6;
  return p;
}
inline std::vector<uint8_t> SearchNamed(const std::string& name) {
  std::vector<uint8_t> p = Request(kSearchNamed);
  WriteText(p, 20, name);
  return p;
}
inline std::vector<uint8_t> Join(uint32_t user, uint32_t room, uint32_t key) {
  std::vector<uint8_t> p = Request(kJoin);
  WriteWord(p, 20, user);
  WriteWord(p, 24, room);
  WriteWord(p, 28, key);
  return p;
}
inline std::vector<uint8_t> TwoWords(int32_t type, uint32_t first, uint32_t second) {
  std::vector<uint8_t> p = Request(type);
  WriteWord(p, 20, first);
  WriteWord(p, 24, second);
  return p;
}
inline std::vector<uint8_t> Ping(uint32_t user, uint32_t room) { return TwoWords(kPing, user, room); }
inline std::vector<uint8_t> Hide(uint32_t user, uint32_t room) { return TwoWords(kHide, user, room); }
inline std::vector<uint8_t> Kick(uint32_t target, uint32_t room) { return TwoWords(kKick, target, room); }
inline std::vector<uint8_t> Leave(uint32_t user, uint32_t room, uint32_t key) {
  std::vector<uint8_t> p = TwoWords(kLeave, user, room);
  WriteWord(p, 28, key);
  return p;
}
inline std::vector<uint8_t> Frame(uint32_t stamp, uint32_t room, const std::string& payload, bool hidden = false) {
  std::vector<uint8_t> p = MakePacket(hidden ? kFrameHidden : kFrameVisible, kFrameHeaderBytes + payload.size());
  WriteWord(p, 20, stamp);
  WriteWord(p, 24, room);
  std::copy(payload.begin(), payload.end(), p.begin() + kFrameHeaderBytes);
  return p;
}

inline int32_t TypeOf(const std::vector<uint8_t>& p) { return static_cast<int32_t>(ReadWord(p.data(), p.size(), 16)); }
inline uint32_t WordAt(const std::vector<uint8_t>& p, size_t at) { return ReadWord(p.data(), p.size(), at); }

}  // namespace RelayTest
