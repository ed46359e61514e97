// The platform keyboard's five front-end navigation flags (0 up, 1 down, 2 right, 3 left,
// 4 select), raised by the game's input translation and consumed by the front end.
#pragma once
#include <cstdint>

class OSXKeyboard {
 public:
  static constexpr uint32_t kFrontEndKeys = 5;
  // Indexes above 4 are ignored.
  static void SetFrontEndKey(uint32_t index);
  // The flag (0 for an index above 4); with clear it is lowered.
  static bool TakeFrontEndKey(uint32_t index, bool clear);
  static void ClearFrontEndKeys();
};
