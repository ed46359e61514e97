// The set-wind picker of the set-wind card: nine wind steps from -1 to 1, one step left or
// right per input (wrapping round at both ends); the turn's wind is set when it opens (0.0)
// and at every change.
// Stand-in: one instance while it is open, moved and closed by a case, and the count of opens.
#pragma once
#include <cstdint>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

class SetWindScreen {
 public:
  static constexpr uint32_t kNumSteps = 9;
  static constexpr float kSteps[kNumSteps] = {-1.0f, -0.749f, -0.499f, -0.249f, 0.0f, 0.249f, 0.499f, 0.749f, 1.0f};
  static constexpr uint32_t kStartStep = 4;

  // Null while the picker is not open.
  static SetWindScreen* GetInstance() { return s_Open ? &Screen() : nullptr; }
  // Opens the picker on the front end's stack at the still wind (nothing while it is open).
  static void ScreenStackPush() {
    if (s_Open) return;
    s_Open = true;
    Screen().m_Step = kStartStep;
    ++Screen().m_Pushes;
    Screen().Apply();
  }
  void StepLeft() {
    m_Step = (m_Step + kNumSteps - 1) % kNumSteps;
    Apply();
  }
  void StepRight() {
    m_Step = (m_Step + 1) % kNumSteps;
    Apply();
  }
  float GetWind() const { return kSteps[m_Step]; }
  // The player is done: the picker is cleaned up.
  void Close() { s_Open = false; }

  uint32_t GetPushCount() const { return m_Pushes; }
  // Closed and its count cleared (between cases).
  static void Reset() {
    s_Open = false;
    Screen() = SetWindScreen();
  }
  static SetWindScreen& Screen() {
    static SetWindScreen screen;
    return screen;
  }

 private:
  void Apply() const {
    if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->SetWindSpeed(kSteps[m_Step]);
  }

  static inline bool s_Open = false;
  uint32_t m_Step = kStartStep;
  uint32_t m_Pushes = 0;
};
