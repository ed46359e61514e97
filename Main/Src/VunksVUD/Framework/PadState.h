// The pad record through which a game object reads a player's buttons and analogue values:
// the buttons down now, the edges since the last frame, and the 18 analogue bytes. The reader
// owns the record and has it filled in its own input pass.
#pragma once
#include <cstdint>

class Player;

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
  void UpdateFrom(const Player* player, uint32_t flags, uint32_t frameCounter);

  uint32_t previousButtons = 0;
  uint32_t down = 0;
  uint32_t released = 0;
  uint32_t pressed = 0;
  uint32_t held = 0;
  uint32_t frameStamp = 0;
  uint8_t analogue[kAnalogueBytes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
};
