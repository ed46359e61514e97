// The computer player's rope planner: one object, created on demand by the creature's input
// pass, whose queued commands drive a computer creature on the rope.
// Stand-in: whether it has commands queued (set by whoever plans).
#pragma once
#include <cstdint>

class AIRopeMan {
 public:
  // The planner, created on first use.
  static AIRopeMan& GetInstance() {
    static AIRopeMan s_Planner;
    return s_Planner;
  }
  static bool Exists() { return s_Created; }
  static void Create() {
    GetInstance();
    s_Created = true;
  }

  bool HasCommands() const { return m_Commands != 0; }
  void SetCommandCount(uint32_t n) { m_Commands = n; }

 private:
  static inline bool s_Created = false;
  uint32_t m_Commands = 0;
};
