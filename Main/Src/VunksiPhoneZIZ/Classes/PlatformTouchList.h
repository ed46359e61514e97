// The platform's touches: ten entries with their start and current positions in points of
// the touch area, the two touches of a two-finger gesture, and the flags the touch handling
// shares with the game's input translation.
#pragma once
#include <cstdint>

struct PlatformTouch {
  uint8_t active = 0;
  float startX = 0, startY = 0;
  float x = 0, y = 0;
};

class PlatformTouchList {
 public:
  static constexpr uint32_t kTouches = 10;

  static PlatformTouch* GetTouches() { return s_Touches; }
  static PlatformTouch& GetTouch(uint32_t i) { return s_Touches[i % kTouches]; }
  static uint32_t GetActiveTouchCount();
  // The two touches of a two-finger gesture; false while there is none.
  static bool GetGesturePair(const PlatformTouch*& first, const PlatformTouch*& second);
  static void SetGesturePair(int32_t first, int32_t second) {
    s_GestureFirst = first;
    s_GestureSecond = second;
  }
  // Every entry inactive, no gesture pair, flags lowered.
  static void Clear();

  // Raised by the touch handling after each batch of touches.
  static inline uint8_t s_TouchesHandled = 0;
  // The game's answers to the touch handling: a touch lies on an on-screen button; the
  // current weapon is in use.
  static inline uint8_t s_TouchOnButton = 0;
  static inline uint8_t s_WeaponInUse = 0;

 private:
  static inline PlatformTouch s_Touches[kTouches] = {};
  static inline int32_t s_GestureFirst = -1;
  static inline int32_t s_GestureSecond = -1;
};
