// What the advert server's tests share: requests as a client builds them, and the reading of
// the answers' fields.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Adverts/AdServerCore.h"

namespace AdServerTest {

constexpr uint32_t kConstant = 0x3c5a96e1;

inline uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}
inline uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A well-formed request for location from a client of version.
inline std::vector<uint8_t> Request(int32_t location, uint32_t version = Adverts::kVersion,
                                    uint32_t constant = kConstant) {
  std::vector<uint8_t> b(Adverts::kRequestSize, 0);
  std::memcpy(b.data(), "JOVADSE ", 8);
  Put32(b, 8, version);
  Put32(b, 12, Adverts::kMarker);
  Put32(b, 16, Adverts::kTypeRequest);
  std::memcpy(b.data() + 62, "Vunks", 5);
  std::memcpy(b.data() + 142, "ios", 3);
  Put32(b, Adverts::kLocationAt, static_cast<uint32_t>(location));
  Put32(b, Adverts::kCheckWordAt, Get32(b, 0) ^ constant);
  return b;
}

inline int32_t TypeOf(const std::vector<uint8_t>& b) {
  return b.size() >= Adverts::kHeaderSize ? static_cast<int32_t>(Get32(b, 16)) : -1;
}

// The text of field (28..40) of a record, as a client reads it: within the string area, up to
// its zero byte.
inline std::string TextOf(const std::vector<uint8_t>& b, size_t field) {
  const size_t start = Adverts::kStringArea + Get16(b, field);
  if (start >= b.size()) return "<outside>";
  const auto* first = reinterpret_cast<const char*>(b.data() + start);
  const void* end = std::memchr(first, 0, b.size() - start);
  if (!end) return "<unterminated>";
  return std::string(first, static_cast<const char*>(end));
}

}  // namespace AdServerTest
