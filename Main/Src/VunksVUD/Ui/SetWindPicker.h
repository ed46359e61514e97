// The set-wind card's picker as the match reaches it: the card pushes it by its screen-stack
// entry and polls its live-instance record to learn that the player has closed it; the turn's
// wind is set at every step, so the value standing when it closes is the chosen one. The
// screen lives in the screens' library; a program without it (or a test) installs a push of
// its own.
#pragma once
#include <cstdint>

class SetWindPicker {
 public:
  static constexpr const char* kName = "SetWindScreen";
  static constexpr uint32_t kNumSteps = 9;
  static constexpr uint32_t kCalmStep = 4;
  // Negative winds blow to the left.
  static constexpr float kSteps[kNumSteps] = {-1.0f, -0.749f, -0.499f, -0.249f, 0.0f, 0.249f, 0.499f, 0.749f, 1.0f};

  virtual ~SetWindPicker() = default;

  // The open picker, or null.
  static SetWindPicker* GetInstance() { return s_Open; }
  // Appends the picker's entry and shows it at once; nothing while its entry is on the stack.
  static void ScreenStackPush();
  // What ScreenStackPush does instead, for a picker that is no front-end screen (null: none).
  static void SetPushHook(void (*push)()) { s_Push = push; }

 protected:
  static void SetInstance(SetWindPicker* picker) { s_Open = picker; }

 private:
  static inline SetWindPicker* s_Open = nullptr;
  static inline void (*s_Push)() = nullptr;
};
