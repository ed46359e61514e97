// A player of the match: who it is, where its input comes from, and its current input entry.
// Stand-in: the fields the pad records are filled from.
#pragma once
#include <cstdint>

class Player {
 public:
  // Input kinds.
  static constexpr uint32_t kInputLocal = 0;
  static constexpr uint32_t kInputComputer = 2;
  static constexpr uint32_t kInputUnassigned = 4;
  // Bits of the flag word.
  static constexpr uint32_t kFlagRecordedInput = 0x08;
  static constexpr uint32_t kFlagPassesOverlay = 0x10;

  struct InputEntry {
    uint32_t buttons = 0;
    uint8_t analogue[18] = {};
    uint8_t playerId = 0;
    uint8_t source = 0;
  };

  uint32_t id = 0;
  uint32_t inputKind = kInputUnassigned;
  uint32_t flags = 0;
  // The pad a local human player reads, -1 for none.
  int32_t pad = -1;
  InputEntry input;
};
