// The pad record through which a game object reads a player's buttons and analogue values:
// the buttons down now, the edges since the last frame, and the 18 analogue bytes. The reader
// owns the record and has it filled in its own input pass.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/RawPadRecord.h"

// What a pad record is filled from: a player of the match's player manager, seen as its input
// kind, its flag word and its current sample.
struct PadSource {
  // Input kinds (the sample sources of the players' samples use the same numbers).
  static constexpr uint32_t kInputLocal = 0;
  static constexpr uint32_t kInputNetwork = 1;
  static constexpr uint32_t kInputComputer = 2;
  static constexpr uint32_t kInputReplay = 3;
  static constexpr uint32_t kInputUnassigned = 4;
  // Bits of the flag word read here.
  static constexpr uint32_t kFlagRecordedInput = 0x08;  // replay marker: takes replay input only
  static constexpr uint32_t kFlagPassesOverlay = 0x10;  // network marker: takes network input

  uint32_t inputKind = kInputUnassigned;
  uint32_t flags = 0;
  RawPadRecord input;  // the current sample
};

struct PadState {
  static constexpr uint32_t kAnalogueBytes = 18;
  // InputUpdate flags.
  static constexpr uint32_t kFlagIgnoreInput = 1;
  static constexpr uint32_t kFlagOverlay = 2;

  // Everything but the previous buttons to 0; analogue bytes 1-17 to 0 and byte 18 to 255.
  static void Clear(PadState& record);
  // Input ignored: down and released to 0 and the analogue bytes as cleared; the previous
  // buttons, pressed and held stay.
  static void Reset(PadState& record);
  // The update from a player (or none) in the frame the counter names. A second update in
  // the same frame copies the analogue bytes and keeps the edges.
  void UpdateFrom(const PadSource* player, uint32_t flags, uint32_t frameCounter);
  // The records of n pads merged into record: button words OR-ed, analogue bytes added.
  static void Combine(PadState& record, const PadState* pads, uint32_t n);

  uint32_t previousButtons = 0;
  uint32_t down = 0;
  uint32_t released = 0;
  uint32_t pressed = 0;
  uint32_t held = 0;
  uint32_t frameStamp = 0;
  uint8_t analogue[kAnalogueBytes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
};
