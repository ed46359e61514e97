// The in-game pause menu. Stand-in: the nested pause of the match that overlay screens use.
// The first request pauses the game flow (with the pause tick; not in a network game) through
// the hook the application installs, and every request pauses the sounds in play, which keep
// only their looping sounds to resume; the last release resumes both.
#pragma once
#include <cstdint>

#include "XSound/SoundInstanceTable.h"

class PauseScreen {
 public:
  // Pauses (true) or resumes (false) the game flow; without it only the sounds pause.
  using GameFlowPauseFn = void (*)(bool pause);
  static void SetGameFlowPauseHook(GameFlowPauseFn fn) { s_PauseFlow = fn; }

  // true counts a request, false releases one (nothing when none is held).
  static void SetGamePaused(bool paused) {
    if (paused) {
      if (s_Requests++ == 0 && s_PauseFlow) s_PauseFlow(true);
      SoundInstanceTable::GetInstance()->SetPaused(true);
      return;
    }
    if (s_Requests == 0) return;
    if (--s_Requests != 0) return;
    SoundInstanceTable::GetInstance()->SetPaused(false);
    if (s_PauseFlow) s_PauseFlow(false);
  }
  static uint32_t GetPauseRequests() { return s_Requests; }
  // Whether the pause screen holds the game paused: while a request is held.
  static bool IsGamePaused() { return s_Requests != 0; }

 private:
  static inline GameFlowPauseFn s_PauseFlow = nullptr;
  static inline uint32_t s_Requests = 0;
};
