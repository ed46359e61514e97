// The computer player: plays the turns of computer-controlled Vunks by carrying out the
// command on top of its command stack once a logic tick (waits, moves, pad presses, tests,
// shot steps, retreats and crate searches), and hands its pad sample to the player manager's
// single pad entry every tick, as every other input enters the match. The planners it
// sequences (shot planner, position scorer, weapon priority list, route planners) are singletons
// of their own. One instance, in a local match with a computer team, behind the global pointer.
//
// Snapshot block (1112 bytes, then the task's paused byte): the generator's 24-byte state and 8
// zero bytes (the block keeps 32 bytes for it), 4 reserved, the command stack (256 entries, top
// index) at 36, the pad sample at 1064 (buttons, 18 analogue bytes, player id, source), the
// current and previous command at 1088 and 1092, 8 reserved, the wait timer at 1104 and the stuck
// counter at 1108.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "VunksVUD/AI/AICommandStack.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/RawPadRecord.h"
#include "XBase/XRandom.h"

class Vunk;

// The computer player's debug log: takes a printf-style line and prints nothing. A capture,
// when one is set (tests), is handed each line formatted (AIDebugLog.cpp).
void AIDebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
using AIDebugLogCapture = void (*)(const char* line);
void SetAIDebugLogCapture(AIDebugLogCapture capture);

class AIMan : public BaseManager {
  ZEL_DECLARE_CLASS(AIMan, XEntityClass)

 public:
  static constexpr uint32_t kBlockSize = 1112;
  static constexpr uint32_t kDataSize = kBlockSize + 1;
  // Offsets in the block.
  static constexpr uint32_t kRandomAt = 0, kStackAt = 36, kTopAt = 1060, kPadAt = 1064, kCurrentAt = 1088,
                            kPreviousAt = 1092, kWaitTimerAt = 1104, kStuckAt = 1108;
  // The pad buttons it presses.
  static constexpr uint32_t kButtonFuse = 0x08, kButtonFire = 0x10, kButtonLeft = 0x20, kButtonRight = 0x40,
                            kButtonJump = 0x80, kButtonAimUp = 0x20000, kButtonAimDown = 0x40000;
  // The sample's sources.
  static constexpr uint8_t kPadSourceComputer = 2, kPadSourceReplay = 3;
  // Limits of the waits and moves.
  static constexpr uint32_t kIdleWaitLimitMs = 10001;
  static constexpr uint32_t kStuckTicks = 20;
  // An aim not reached in this time (more than a sweep of the whole aim range takes) is set as
  // reached: a Vunk that is not standing does not turn its aim.
  static constexpr uint32_t kAimLimitMs = 3000;
  static constexpr float kOvershoot = 6.0f;
  // Steps a tick: position search 3 x 10; weapon tests 3 x 20, 3 x 10 or 3 x 50.
  static constexpr uint32_t kStepFactor = 3;

  // The wall time of the last logic update that ran a command, and that command: what the
  // match benchmark names as the planner phase of its longest ticks. The serial counts those
  // updates, so that a reader sees whether the tick it timed ran one. Nothing in the match
  // reads it. The wall time is read only while timing is on (SetUpdateTiming): otherwise ms
  // stays 0 and an update reads no clock.
  struct UpdateTiming {
    uint64_t serial = 0;
    int32_t command = 0;
    double ms = 0.0;
  };

  AIMan();
  ~AIMan() override;

  // Null outside a match with a computer team.
  static AIMan* GetInstance();
  // The Vunk whose turn it is, never the phantom.
  static Vunk* GetCurrentVunk();
  // The match scheme's retreat time in seconds (0 without a scheme).
  static float GetSchemeRetreatTime();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // HotSeat of a computer Vunk: the turn's plan (crate search, shot planning, the shot).
  void StartTurn();
  // EndingTurn of a computer Vunk, and a plan given up: everything released and cleared.
  void EndTurn();
  // The Control value of the current Vunk's team (1-5 the computer characters).
  uint32_t GetCPUCharacter() const;

  AICommandStack& GetStack() { return m_Stack; }
  const RawPadRecord& GetPad() const { return m_Pad; }
  XRandom& GetRandom() { return m_Random; }
  int32_t GetCurrentCommand() const { return m_Current; }
  int32_t GetPreviousCommand() const { return m_Previous; }
  uint32_t GetWaitTimer() const { return m_WaitTimer; }
  uint32_t GetStuckCounter() const { return m_StuckCounter; }
  const UpdateTiming& GetLastUpdateTiming() const { return m_Timing; }
  // Whether updates time their command (off at start; for the benchmarks).
  static void SetUpdateTiming(bool on) { s_UpdateTiming = on; }
  static bool IsUpdateTimingOn() { return s_UpdateTiming; }

  // The walk route to a node of the position scorer, its first move on top.
  void PushWalkRoute(uint32_t node);
  // A position search of the calling command; true (the command popped) when it is over.
  bool RunPositionSearch(uint32_t limit, uint32_t mode);
  // The tests of the weapon below TEST_WEAPON.
  void RunWeaponTests(int32_t weapon);
  // The commands that take the best shot (the second barrel's row when secondShot).
  void PushShotSequence(bool secondShot);

 private:
  bool Entered() const { return m_Current != m_Previous; }
  // The commands in the order they run (pushed in reverse).
  void PushInRunOrder(std::initializer_list<int32_t> commands);
  void Hold(uint32_t button, bool on);
  static bool IsReplaying();
  static bool IsMoveBlocked();
  void SendPad();

  // The groups (AIManCommands.cpp).
  void RunWait();
  void RunMove();
  void RunWalk(bool right);
  bool EndWalkAfterRelease(uint32_t button);
  void RunPad();
  void RunTest();
  void RunShot();
  void RunAim();
  void RunRetreat();
  void RunCrate();
  // RETREAT_WALK and CRATE_WALK: popped, then the walk to the position scorer's best node unless
  // that is where the Vunk stands.
  void WalkToBestNode();

  // The weapons whose shot is thrown with the shot's own fuse (the fuse is set as the sequence
  // is pushed, and again once the weapon is in hand: drawing another weapon resets the fuse).
  static bool FliesWithShotFuse(int32_t weapon);
  static void ApplyShotFuse();

  XRandom m_Random;
  AICommandStack m_Stack;
  RawPadRecord m_Pad;
  int32_t m_Current;
  int32_t m_Previous;
  uint32_t m_WaitTimer;
  uint32_t m_StuckCounter;
  UpdateTiming m_Timing;
  static inline bool s_UpdateTiming = false;
};
