// A set-wind picker for headless match tests, which have no front-end screens: one instance
// while it is "open", moved and closed by a case, and the count of opens. Reset (between cases)
// installs it as the picker the set-wind card pushes.
#pragma once
#include <cstdint>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/SetWindPicker.h"

class ScriptedSetWind : public SetWindPicker {
 public:
  static ScriptedSetWind* GetInstance() { return SetWindPicker::GetInstance() ? &Screen() : nullptr; }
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
  void Close() { SetInstance(nullptr); }
  uint32_t GetPushCount() const { return m_Pushes; }

  // Closed, its count cleared, and installed as the card's picker.
  static void Reset() {
    SetInstance(nullptr);
    Screen() = ScriptedSetWind();
    SetPushHook(&Push);
  }
  static ScriptedSetWind& Screen() {
    static ScriptedSetWind screen;
    return screen;
  }

 private:
  static void Push() {
    if (SetWindPicker::GetInstance()) return;
    SetInstance(&Screen());
    Screen().m_Step = kCalmStep;
    ++Screen().m_Pushes;
    Screen().Apply();
  }
  void Apply() const {
    if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->SetWindSpeed(kSteps[m_Step]);
  }

  uint32_t m_Step = kCalmStep;
  uint32_t m_Pushes = 0;
};
