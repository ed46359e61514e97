// A player of a network session.
// Stand-in: its one-byte id, its flag bits, its display slot and player numbers.
#pragma once
#include <cstdint>

class tNetPlayer {
 public:
  static constexpr uint8_t kNoId = 255;
  // Flag bits.
  static constexpr uint32_t kFlagLocal = 2;    // plays at this machine
  static constexpr uint32_t kFlagRemote = 3;   // learnt from another machine
  static constexpr uint32_t kFlagInMatch = 4;
  static constexpr uint32_t kFlagChosen = 5;   // the one chosen player of the session

  uint8_t GetId() const { return m_Id; }
  bool IsFlagSet(uint32_t bit) const { return bit < 32 && ((m_Flags >> bit) & 1u) != 0; }
  void SetFlag(uint32_t bit, bool on) {
    if (bit >= 32) return;
    m_Flags = on ? (m_Flags | (1u << bit)) : (m_Flags & ~(1u << bit));
  }

  uint8_t m_Id = kNoId;
  uint32_t m_Flags = 0;
  int32_t m_Slot = -1;  // display slot: chooses the team's colours
  uint16_t m_PlayerNumber = 0;
  bool m_Departed = false;
};
