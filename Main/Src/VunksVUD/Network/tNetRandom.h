// The network layer's random generator: four 32-bit words and an output index. It makes the
// session's key and each player's unique id, so two machines started at the same moment must
// still differ: the clock is stirred in before every use. Not for the match's own random draws.
#pragma once
#include <cstdint>

class tNetRandom {
 public:
  static constexpr uint32_t kStateBytes = 16;

  tNetRandom() = default;

  // Index 0; four steps of x = 214013 x + 2531011 from the clock give words 0-3; then a refill.
  void Seed();
  void Seed(uint32_t clockMs);
  // Mixes the bytes in, last byte first: two bits at a time from a byte's low end while it has
  // a set bit left, 11 shifts a 0 into the accumulator, 01 a 1, 00 and 10 nothing; every eighth
  // bit the accumulator's low byte is XORed into the state byte at the index, which advances.
  // The accumulator and its bit count are shared by every generator of the program.
  void Stir(const void* bytes, uint32_t count);
  // count bytes into dest from its last byte backwards, each the state byte at the index; after
  // index 15 the state is refilled and the index starts again at 0.
  void Fill(void* dest, uint32_t count);

  // The state after a refill: the MD5 compression of the words, the words repeated four times
  // as the message, added to the words.
  void Refill();
  // RFC 1321's compression function: the 16 little-endian words of block mixed into state.
  static void Md5Compress(uint32_t state[4], const uint32_t block[16]);

  uint32_t GetWord(uint32_t i) const { return i < 4 ? m_Words[i] : 0; }
  // Byte i (0-15) of the state, in memory order of the little-endian words.
  uint8_t GetStateByte(uint32_t i) const;
  uint32_t GetIndex() const { return m_Index; }
  // The shared bit count of Stir (0-7); tests start from an empty accumulator.
  static uint32_t GetStirBitCount() { return s_StirBits; }
  static void ResetStir() {
    s_StirAccumulator = 0;
    s_StirBits = 0;
  }

 private:
  void SetStateByte(uint32_t i, uint8_t value);

  uint32_t m_Index = 0;
  uint32_t m_Words[4] = {};
  static inline uint32_t s_StirAccumulator = 0;
  static inline uint32_t s_StirBits = 0;
};
