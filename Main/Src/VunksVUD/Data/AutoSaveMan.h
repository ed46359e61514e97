// The auto-save: code that changed the player's persistent game data asks for a save, which
// is made when the game is next idle.
// Stand-in: the requests are counted.
#pragma once
#include <cstdint>

class AutoSaveMan {
 public:
  static void RequestAutoSave() { ++s_Requests; }
  static uint32_t GetRequestCount() { return s_Requests; }
  static void ResetRequestCount() { s_Requests = 0; }

 private:
  static inline uint32_t s_Requests = 0;
};
