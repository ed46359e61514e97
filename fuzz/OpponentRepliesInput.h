// The input of OpponentRepliesFuzz and its seeds: what the web service and the social network
// hand the screens on the way to an opponent.
//
// Layout: a flags byte (bit 0 the social look-up's reply enciphered as the service sends it,
// bit 1 the look-up slot's text replaced by the reply's raw bytes once parsed, bit 2 the avatar
// slots' values replaced by the given float patterns once parsed, bit 3 the found player's page
// visited, bit 4 the friends list visited, bit 5 the found player's page invites before its
// avatar reply), the index of the friends list's contact chosen, two 32-bit little-endian float
// patterns (the find-opponent screen's avatar value, the found player's page's), then eight
// fields each of a 16-bit little-endian length and its bytes: the social friend's name and id,
// the look-up's reply, the avatar reply, the found player's searched text and GUID, and the
// friends and blocked lists' replies (before they are enciphered).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

namespace OpponentRepliesInput {

enum Flag : uint8_t {
  kEnciphered = 1,
  kRawText = 2,
  kRawValues = 4,
  kViewUser = 8,
  kFriendsList = 16,
  kInviteEarly = 32,
};

struct Input {
  uint8_t flags = 0;
  uint8_t contact = 0;
  uint32_t findValueBits = 0, viewValueBits = 0;
  std::string socialName, socialId, guidReply, avatarReply, viewText, viewGuid, friendsReply, blockedReply;
};

inline float FloatOf(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
inline uint32_t BitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
  uint8_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }
  uint32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= uint32_t{Byte()} << (8 * i);
    return w;
  }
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
  in.contact = r.Byte();
  in.findValueBits = r.Word();
  in.viewValueBits = r.Word();
  for (std::string* field : {&in.socialName, &in.socialId, &in.guidReply, &in.avatarReply, &in.viewText, &in.viewGuid,
                             &in.friendsReply, &in.blockedReply})
    *field = r.Field();
  return in;
}

inline std::string Write(const Input& in) {
  std::string out;
  out.push_back(static_cast<char>(in.flags));
  out.push_back(static_cast<char>(in.contact));
  for (const uint32_t w : {in.findValueBits, in.viewValueBits})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
  for (const std::string* field : {&in.socialName, &in.socialId, &in.guidReply, &in.avatarReply, &in.viewText,
                                   &in.viewGuid, &in.friendsReply, &in.blockedReply}) {
    const size_t n = field->size() & 0xFFFF;
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    out.append(*field, 0, n);
  }
  return out;
}

}  // namespace OpponentRepliesInput
