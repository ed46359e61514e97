// The input of MatchSettingsInputFuzz and its seeds: what a push of the online match settings
// screen carries, the settings it finds stored and how the web service answers its Go.
//
// Layout: a flags byte (bit 0 cards stored on, bit 1 a style pressed, bit 2 the match request
// answered, bits 3-4 the version answer: 0 up to date, 1 newer, 2 no version text, 3 the text
// given), the avatar id byte, the game id (8 bytes, little-endian, signed), the index of the
// style pressed, then five fields each of a 16-bit little-endian length and its bytes: the
// opponent's name, the opponent's id, the stored selection, the version text and the match
// request's reply.
#pragma once
#include <cstdint>
#include <string>

namespace MatchSettingsInput {

enum Flag : uint8_t { kCardsOn = 1, kPressStyle = 2, kAnswerMatch = 4 };
enum Version : uint8_t { kUpToDate = 0, kNewer = 1, kNoVersion = 2, kGivenText = 3 };

struct Input {
  uint8_t flags = 0;
  uint8_t avatar = 0;
  int64_t gameId = -1;
  uint8_t style = 0;
  uint8_t version = kUpToDate;
  std::string name, id, stored, versionText, matchReply;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
  uint8_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }
  std::string Field() {
    const size_t n = Byte() | (size_t{Byte()} << 8);
    std::string s;
    while (s.size() < n && m_At < m_Size) s.push_back(static_cast<char>(m_Data[m_At++]));
    return s;
  }

 private:
  const uint8_t* m_Data;
  size_t m_Size, m_At = 0;
};

inline Input Read(const uint8_t* data, size_t size) {
  Reader r(data, size);
  Input in;
  in.flags = r.Byte();
  in.version = static_cast<uint8_t>((in.flags >> 3) & 3);
  in.avatar = r.Byte();
  uint64_t game = 0;
  for (int i = 0; i < 8; ++i) game |= uint64_t{r.Byte()} << (8 * i);
  in.gameId = static_cast<int64_t>(game);
  in.style = r.Byte();
  in.name = r.Field();
  in.id = r.Field();
  in.stored = r.Field();
  in.versionText = r.Field();
  in.matchReply = r.Field();
  return in;
}

inline std::string Write(const Input& in) {
  std::string out;
  out.push_back(static_cast<char>((in.flags & 7) | ((in.version & 3) << 3)));
  out.push_back(static_cast<char>(in.avatar));
  const uint64_t game = static_cast<uint64_t>(in.gameId);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((game >> (8 * i)) & 0xFF));
  out.push_back(static_cast<char>(in.style));
  for (const std::string* field : {&in.name, &in.id, &in.stored, &in.versionText, &in.matchReply}) {
    const size_t n = field->size() & 0xFFFF;
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    out.append(*field, 0, n);
  }
  return out;
}

}  // namespace MatchSettingsInput
