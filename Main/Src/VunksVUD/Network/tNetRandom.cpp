#include "VunksVUD/Network/tNetRandom.h"

#include "XBase/ZelTime.h"

namespace {

constexpr uint32_t Rotl(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

// RFC 1321: the sines' constants and the shifts of the four rounds.
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr uint32_t kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

}  // namespace

void tNetRandom::Md5Compress(uint32_t state[4], const uint32_t block[16]) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (uint32_t i = 0; i < 64; ++i) {
    uint32_t f = 0, g = 0;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const uint32_t next = b + Rotl(a + f + kSines[i] + block[g], kShifts[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

void tNetRandom::Seed() { Seed(ZelGetTimeMs()); }

void tNetRandom::Seed(uint32_t clockMs) {
  m_Index = 0;
  uint32_t x = clockMs;
  for (uint32_t& w : m_Words) {
    x = 214013u * x + 2531011u;
    w = x;
  }
  Refill();
}

void tNetRandom::Refill() {
  uint32_t block[16];
  for (uint32_t i = 0; i < 16; ++i) block[i] = m_Words[i % 4];
  Md5Compress(m_Words, block);
}

uint8_t tNetRandom::GetStateByte(uint32_t i) const {
  return i < kStateBytes ? static_cast<uint8_t>(m_Words[i / 4] >> (8 * (i % 4))) : 0;
}

void tNetRandom::SetStateByte(uint32_t i, uint8_t value) {
  const uint32_t shift = 8 * (i % 4);
  m_Words[i / 4] = (m_Words[i / 4] & ~(0xFFu << shift)) | static_cast<uint32_t>(value) << shift;
}

void tNetRandom::Stir(const void* bytes, uint32_t count) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  if (!in) return;
  for (uint32_t k = count; k-- > 0;) {
    for (uint32_t b = in[k]; b != 0; b >>= 2) {
      const uint32_t pair = b & 3u;
      if (pair != 1 && pair != 3) continue;
      s_StirAccumulator = (s_StirAccumulator << 1) | (pair == 1 ? 1u : 0u);
      if (++s_StirBits == 8) {
        SetStateByte(m_Index, static_cast<uint8_t>(GetStateByte(m_Index) ^ (s_StirAccumulator & 0xFFu)));
        m_Index = (m_Index + 1) % kStateBytes;
        s_StirBits = 0;
      }
    }
  }
}

void tNetRandom::Fill(void* dest, uint32_t count) {
  uint8_t* out = static_cast<uint8_t*>(dest);
  if (!out) return;
  for (uint32_t k = count; k-- > 0;) {
    out[k] = GetStateByte(m_Index);
    if (++m_Index >= kStateBytes) {
      Refill();
      m_Index = 0;
    }
  }
}
