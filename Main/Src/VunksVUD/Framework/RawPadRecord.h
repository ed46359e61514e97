// One pad's raw input as the input translation produces it and the player manager hands it
// to its players: 32 button bits and the 18 analogue bytes (1-based numbering in the names).
#pragma once
#include <cstdint>

struct RawPadRecord {
  static constexpr uint32_t kAnalogueBytes = 18;
  static constexpr uint8_t kNoPlayer = 255;
  static constexpr uint8_t kInputLocalHuman = 0;
  static constexpr uint8_t kInputUnassigned = 4;

  uint32_t buttons = 0;  // bit n = 1 << n
  uint8_t analogue[kAnalogueBytes] = {};
  uint8_t playerSlot = 0;                 // the player that takes the record
  uint8_t inputKind = kInputUnassigned;   // only players of this input kind take it

  bool Bit(uint32_t n) const { return (buttons >> n) & 1u; }
  void SetBit(uint32_t n, bool on) {
    if (on)
      buttons |= 1u << n;
    else
      buttons &= ~(1u << n);
  }
  // Analogue byte n, 1-based.
  uint8_t& Byte(uint32_t n) { return analogue[(n - 1) % kAnalogueBytes]; }
  uint8_t Byte(uint32_t n) const { return analogue[(n - 1) % kAnalogueBytes]; }
};
