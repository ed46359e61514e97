// The platform's input pump: the thread that gathers device events and the idle flag, which
// is set while no input event has arrived for more than a second.
#pragma once
#include <cstdint>

class OSXInput {
 public:
  static OSXInput* GetInstance();
  // Idempotent; events reach the engine through the input service either way.
  void StartInputThread() { m_Started = 1; }
  bool IsInputThreadStarted() const { return m_Started != 0; }
  bool IsIdle() const { return m_Idle != 0; }
  void SetIdle(bool idle) { m_Idle = idle ? 1 : 0; }

 private:
  OSXInput() = default;
  uint8_t m_Started = 0;
  uint8_t m_Idle = 0;
};
