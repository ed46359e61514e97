// The screen fade: an overlay that darkens the screen (fade out) or clears it (fade in), moving
// by speed x 20 / 1000 per tick (speed 4.0: 250 ms).
// Stand-in until the fade exists: the fades asked for, the last kept and counted.
#pragma once
#include <cstdint>

class FadeMan {
 public:
  static constexpr uint32_t kFadeOut = 1;
  static constexpr uint32_t kFadeIn = 2;

  static void StartFade(uint32_t kind, bool fullSpeed, float speed) {
    s_LastKind = kind;
    s_LastFullSpeed = fullSpeed;
    s_LastSpeed = speed;
    ++s_Fades;
  }
  static uint32_t GetLastKind() { return s_LastKind; }
  static float GetLastSpeed() { return s_LastSpeed; }
  static uint32_t GetFadeCount() { return s_Fades; }
  static void Reset() {
    s_LastKind = 0;
    s_LastFullSpeed = false;
    s_LastSpeed = 0.0f;
    s_Fades = 0;
  }

 private:
  static inline uint32_t s_LastKind = 0;
  static inline bool s_LastFullSpeed = false;
  static inline float s_LastSpeed = 0.0f;
  static inline uint32_t s_Fades = 0;
};
