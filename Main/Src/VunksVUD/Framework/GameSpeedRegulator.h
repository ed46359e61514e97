// The task manager's call to the regulation of the game's speed: before every logic tick
// (Update (20)) and every graphics pass (Update (0)). The network game's throttle, which lies
// above the framework, installs itself as the hook at start-up; with none installed the calls
// reach nothing and the game runs at its own speed.
#pragma once
#include <cstdint>

class GameSpeedRegulator {
 public:
  using Hook = void (*)(uint32_t offsetMs);

  // offsetMs: 20 from the logic tick, 0 from the graphics pass.
  static void Update(uint32_t offsetMs);
  // Null takes the hook out.
  static void SetHook(Hook hook);
  static Hook GetHook();
  // Calls of Update so far.
  static uint32_t GetUpdateCount();
};
