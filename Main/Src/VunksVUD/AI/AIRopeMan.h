// The computer player's rope planner: plans and carries out a ninja-rope move of a computer
// Vunk. The rope goes straight up, the Vunk climbs to a free horizontal channel under the
// roof, swings towards the destination (letting go and firing again as often as it must),
// lowers itself to the destination's height and lets go. A quick geometric test rejects
// hopeless moves; then the whole move is simulated on the Vunk manager's phantom, 20 ms a
// step, and kept when the plan completes. The real move runs the same action list on the
// real Vunk, one action a tick. The actions press buttons in the acting Vunk's own pad; while
// actions are queued a computer Vunk's input pass leaves its pad alone.
// One object, created on first use (by the computer player, the shot planner, the Vunk's input
// pass or the rope) and kept for the program's run.
#pragma once
#include <cstdint>

#include "VunksVUD/AI/AICommandStack.h"
#include "VunksVUD/AI/AIPathPlanner.h"

class NinjaRope;
class Vunk;

class AIRopeMan : public AIPathPlanner {
 public:
  // Rope actions, as they lie on the action list.
  enum Action : int32_t {
    ROPE_CANCEL = 0,
    ROPE_REEL_OUT = 1,
    ROPE_SWING = 2,
    ROPE_REEL_IN = 3,
    ROPE_FIRE = 4,
    ROPE_SELECT = 5,
    ROPE_AIM = 6,
    ROPE_PRESS_CROSS = 7,
    ROPE_RELEASE_CROSS = 8,
    ROPE_EXTEND = 9,
    ROPE_FALL = 10,
    ROPE_TARZAN = 11,
  };
  // The rope's reach, the longest simulated search and the step of both.
  static constexpr float kReach = 200.0f;
  static constexpr uint32_t kSearchLimitMs = 30000, kStepMs = 20;
  // The narrowest channel the Vunk can swing in.
  static constexpr float kMinChannel = 40.0f;

  // The planner, created on first use.
  static AIRopeMan& GetInstance();
  static bool Exists() { return s_Instance != nullptr; }
  static void Create() { GetInstance(); }

  AIRopeMan();
  ~AIRopeMan();
  AIRopeMan(const AIRopeMan&) = delete;
  AIRopeMan& operator=(const AIRopeMan&) = delete;

  // True when no rope move is possible (the quick test failed); otherwise the phantom stands
  // at the start with a fresh rope and the search's action list is built.
  bool BeginSearch(float startX, float startY, float targetX, float targetY) override;
  // One simulated 20 ms step; true when the simulation is over, *found whether the plan was
  // completed. The phantom is taken out of play at the end, whatever the outcome.
  bool SearchStep(bool* found) override;
  // The tested plan frozen for the real move; always true.
  bool KeepRoute() override;

  // True when it fails; fills the channel height and the roof over the target.
  bool QuickTest(float startX, float startY, float targetX, float targetY);
  // The kept plan back and the action list built for the real move.
  void StartMove();
  // One action step on the current Vunk with the active rope; true when the list was already
  // empty, or when the rope did not hold within a second of being fired.
  bool RunAction();
  // No actions left, no previous action, the times and the swing speed seen to 0 (the end of
  // every computer turn).
  void Reset();

  // The point a computer Vunk's rope flies to while it is fired: the destination's x and the
  // roof over it; true when the destination lies within 10 units (in x) of the rope's end, or
  // nearer to it than the rope's pivot is.
  bool GetRopeTarget(float& x, float& y) const;

  bool HasCommands() const { return !m_Actions.IsEmpty(); }
  const AICommandStack& GetActions() const { return m_Actions; }
  AICommandStack& EditActions() { return m_Actions; }
  // What is left of the action list dropped.
  void ClearActions() { m_Actions.Clear(); }

  // --- The plan (diagnostics, tests and tools) -------------------------------------------------
  float GetChannelHeight() const { return m_ChannelHeight; }
  float GetTargetRoof() const { return m_TargetRoof; }
  uint32_t GetSearchTime() const { return m_SearchTime; }
  int32_t GetPreviousAction() const { return m_PreviousAction; }
  // The destination's x and the roof over it, as a plan sets them.
  void SetRopeTarget(float x, float roofY) {
    m_TargetX = x;
    m_TargetRoof = roofY;
  }

  // The rope's swing speed as the actions read it: the speed along the swing, positive when
  // the Vunk swings to the right at the bottom of its arc.
  static float GetSwingSpeed(const NinjaRope& rope);

 private:
  static inline AIRopeMan* s_Instance = nullptr;
  // The action list of a move, pushed so that select runs first and cancel last.
  void PushMoveActions();
  void Swing(Vunk& v, NinjaRope& rope, float endX, float swingSpeed);
  // Ends a search: the phantom's simulation over, its pad cleared, no actions left.
  void EndSearch();

  AICommandStack m_Actions;
  int32_t m_Reserved = -1;
  int32_t m_PreviousAction = -1;
  uint32_t m_SearchTime = 0;
  uint32_t m_ActionTimer = 0;
  float m_PreviousSwingSpeed = 0.0f;
  uint32_t m_Reserved2 = 0;
  float m_ChannelHeight = 0.0f;
  float m_TargetRoof = 0.0f;
  float m_StartX = 0.0f, m_StartY = 0.0f;
  float m_TargetX = 0.0f, m_TargetY = 0.0f;
  float m_Kept[6] = {};
};
