// The daily bonus as the fuzz target reads it from bytes: the first four bytes (little-endian,
// fewer are taken as zeros) are the day as the web service sends it, the rest, at most 1,024
// bytes, the reward text.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace DailyBonusInput {

inline constexpr size_t kMaxRewardBytes = 1024;

struct Input {
  int32_t day = 0;
  std::string rewards;
};

inline Input Read(const uint8_t* bytes, size_t size) {
  Input in;
  uint32_t day = 0;
  for (size_t i = 0; i < 4 && i < size; ++i) day |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  in.day = static_cast<int32_t>(day);
  if (size > 4) in.rewards.assign(reinterpret_cast<const char*>(bytes + 4), std::min(size - 4, kMaxRewardBytes));
  return in;
}

inline std::string Write(int32_t day, const std::string& rewards) {
  std::string out(4, '\0');
  for (size_t i = 0; i < 4; ++i) out[i] = static_cast<char>((static_cast<uint32_t>(day) >> (8 * i)) & 0xFF);
  return out + rewards;
}

}  // namespace DailyBonusInput
