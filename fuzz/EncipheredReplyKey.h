// The request key and challenge word that EncipheredReplyFuzz and its seeds share, so that the
// seeds are replies the target's checks can pass.
#pragma once
#include <array>
#include <cstdint>

namespace EncipheredReply {

inline std::array<uint8_t, 32> Key() {
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(0x5B * i + 7);
  return key;
}
inline constexpr uint32_t kChallengeAnswer = 0x0BADF00Du;
// The first input byte selects the checks: bit 0 deciphering, bit 1 the CRC check, bit 2 the
// challenge check; the rest is the reply body.
inline constexpr uint8_t kDecipher = 1;
inline constexpr uint8_t kCrcCheck = 2;
inline constexpr uint8_t kChallengeCheck = 4;

}  // namespace EncipheredReply
