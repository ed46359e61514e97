// A 32-bit set of flags addressed by bit number (0-31; others are never set).
#pragma once
#include <cstdint>

class BoolSet {
 public:
  bool IsSet(uint32_t bit) const { return bit < 32 && ((m_Bits >> bit) & 1u) != 0; }
  void Set(uint32_t bit) {
    if (bit < 32) m_Bits |= 1u << bit;
  }
  void Unset(uint32_t bit) {
    if (bit < 32) m_Bits &= ~(1u << bit);
  }
  void Assign(uint32_t bit, bool on) { on ? Set(bit) : Unset(bit); }
  uint32_t GetWord() const { return m_Bits; }
  void SetWord(uint32_t bits) { m_Bits = bits; }

 private:
  uint32_t m_Bits = 0;
};
