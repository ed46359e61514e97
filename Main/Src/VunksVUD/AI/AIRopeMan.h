// The computer player's rope planner: one object, created on demand (by the creature's input
// pass or by the rope), whose queued commands drive a computer creature on the rope and whose
// rope target is the point a computer creature's hook flies to.
// Stand-in: whether it has commands queued, the rope target (set by whoever plans), and the
// kept rope move the computer player runs: scripted as its number of actions and the ticks
// after which it reports that it is over.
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

  // The planner's current rope target into x and y; true when the target's x lies within 10
  // units of the rope's free end, or nearer to it (in x) than the hook point is. False
  // without a target or without a rope.
  bool GetRopeTarget(float& x, float& y) const;
  void SetRopeTarget(float x, float y) {
    m_TargetX = x;
    m_TargetY = y;
    m_HasTarget = true;
  }
  void ClearRopeTarget() { m_HasTarget = false; }

  // The kept rope move: started, then one action a tick until it reports that it is over
  // (every action done, or the move given up with actions left).
  void StartRopeMove() {
    m_Commands = m_ScriptActions;
    m_TicksLeft = m_ScriptTicks;
  }
  bool StepRopeMove() {
    if (m_Commands > 0) --m_Commands;
    if (m_TicksLeft > 0) --m_TicksLeft;
    return m_Commands == 0 || m_TicksLeft == 0;
  }
  // What is left of the action list dropped.
  void ClearActions() { m_Commands = 0; }
  // No actions and no target (the end of a computer turn).
  void Reset() {
    ClearActions();
    ClearRopeTarget();
  }
  // --- The route search of the shot planner (least form: no rope move is possible) ----------------
  bool BeginSearch(float startX, float startY, float targetX, float targetY) {
    (void)startX, (void)startY, (void)targetX, (void)targetY;
    return true;
  }
  bool SearchStep(bool* found) {
    if (found) *found = false;
    return true;
  }
  bool KeepRoute() { return true; }

  // The next kept move: its actions, and the ticks after which it ends however many are left.
  void SetScriptedMove(uint32_t actions, uint32_t ticks) {
    m_ScriptActions = actions;
    m_ScriptTicks = ticks;
  }

 private:
  static inline bool s_Created = false;
  uint32_t m_Commands = 0;
  uint32_t m_TicksLeft = 0;
  uint32_t m_ScriptActions = 0;
  uint32_t m_ScriptTicks = 0;
  bool m_HasTarget = false;
  float m_TargetX = 0.0f;
  float m_TargetY = 0.0f;
};
