/*
 * Keeps 16 bytes of MD5-mixed state and gives them out one by one. Seeding expands a clock value
 * into the four words, stirring XORs the caller's bytes into the state at the index, and filling
 * reads from that same index, so the order of the calls decides the output.
 */
#include "VunksVUD/Network/tNetRandom.h"

#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

void tNetRandom::Md5Compress(uint32_t state[4], const uint32_t block[16]) { XRandom::Md5Compress(state, block); }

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
  // The block is a copy because Md5Compress changes m_Words, its state argument, while the message
  // must stay as it was.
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
      // The byte 7 (binary 111) gives the pairs 11, which shifts in a 0, then 01, which shifts in
      // a 1.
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
