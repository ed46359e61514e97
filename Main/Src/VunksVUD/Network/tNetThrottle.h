// Paces the game time of a receiving machine so that it follows, but never overtakes, the time
// the sending machine has announced: target 0 runs freely, 1 holds the game, any other value is
// the time to follow. The task manager's regulation hook reaches Regulate before every logic
// tick (20) and every graphics pass (0).
#pragma once
#include <cstdint>

class tNetThrottle {
 public:
  static constexpr uint32_t kTargetFree = 0;
  static constexpr uint32_t kTargetHold = 1;

  // The one throttle, made on first use.
  static tNetThrottle* GetInstance();
  // Installs Regulate as the task manager's regulation hook (the application does this at
  // start-up); Uninstall takes it out again.
  static void Install();
  static void Uninstall();
  // The game flow's first pause and last resume, which the application installs (the game flow
  // lies above the network layer); with none installed nothing is paused.
  using PauseHook = void (*)();
  static void SetGameFlowHooks(PauseHook pause, PauseHook resume);

  // Stores the target, applies the current factor under it and returns the old target.
  uint32_t SetTarget(uint32_t target);
  uint32_t GetTarget() const { return m_Target; }
  // The task tree's game time.
  static uint32_t GetGameTime();
  static void SetGameTime(uint32_t time);
  void Regulate(uint32_t offsetMs);
  // 0 when the target holds, 1.0 when it runs freely, else the factor; pauses the game on
  // reaching 0 and resumes it on leaving 0; the application's time scale follows (1.0 while
  // paused).
  void ApplySpeed(float factor);
  float GetSpeed() const { return m_Speed; }
  bool IsStopped() const { return m_Speed == 0.0f; }

 private:
  tNetThrottle() = default;
  uint32_t m_Target = kTargetFree;
  float m_Speed = 1.0f;
};
