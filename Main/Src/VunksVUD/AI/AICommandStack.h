// The fixed stack of 32-bit entries on which the computer player keeps its plan (command codes
// with their node and weapon arguments), the A* planner its jet-pack path and the rope planner
// its rope actions. A plain value of 1028 bytes (256 entries, then the top index), copied as
// bytes into the computer player's snapshot; entries above the top keep stale values.
//
// The command codes and rope actions are stored in snapshots: their values never change.
#pragma once
#include <cstdint>

class SnapshotReader;
class SnapshotWriter;

// The computer player's command codes; the group is code >> 12.
enum eAICommand : int32_t {
  // Waits (group 1).
  WAIT_VUNK_IDLE = 0x1000,
  WAIT_WEAPON_FIRED = 0x1001,
  WAIT_DETONATION_TIME = 0x1002,
  WAIT_NO_ACTIVITY = 0x1003,
  WAIT_1_SEC = 0x1004,
  WAIT_SAFE = 0x1006,
  // Moves (group 2); a node id lies below each walk and jump code.
  MOVE_WALK_LEFT = 0x2000,
  MOVE_WALK_RIGHT = 0x2001,
  MOVE_JUMP_LEFT = 0x2004,
  MOVE_JUMP_RIGHT = 0x2005,
  MOVE_BACKFLIP_FACING_LEFT = 0x2006,
  MOVE_BACKFLIP_FACING_RIGHT = 0x2007,
  MOVE_JETPACK = 0x2008,
  MOVE_ROPE = 0x2009,
  // Pad presses and releases (group 3).
  PAD_PRESS_LEFT = 0x3000,
  PAD_RELEASE_LEFT = 0x3001,
  PAD_PRESS_RIGHT = 0x3002,
  PAD_RELEASE_RIGHT = 0x3003,
  PAD_PRESS_SQUARE = 0x3008,
  PAD_RELEASE_SQUARE = 0x3009,
  PAD_PRESS_CROSS = 0x300A,
  PAD_RELEASE_CROSS = 0x300B,
  PAD_PRESS_FUSE = 0x300C,
  PAD_RELEASE_FUSE = 0x300D,
  // Tests (group 4); a weapon id lies below TEST_WEAPON.
  TEST_RESET = 0x4000,
  TEST_SEARCH = 0x4001,
  TEST_NO_SEARCH = 0x4002,
  TEST_PICK_WEAPON = 0x4003,
  TEST_SKIP_GO = 0x4004,
  TEST_WEAPON = 0x4005,
  TEST_FORBID_UTILTIES = 0x4006,
  // Shot steps (group 5).
  SHOT_FIND_BEST = 0x5000,
  SHOT_WALK = 0x5001,
  SHOT_SELECT_WEAPON = 0x5002,
  SHOT_TAKE_SHOT = 0x5004,
  SHOT_TAKE_2ND_SHOT = 0x5005,
  SHOT_AIM = 0x5006,
  SHOT_ADJUST_AIM = 0x5007,
  SHOT_POWERUP = 0x5008,
  SHOT_FACE_SHOT_DIRECTION = 0x5009,
  SHOT_TARGET = 0x500A,
  SHOT_SET_ELECTROMAGNET_MODE = 0x500B,
  // Retreat (group 6).
  RETREAT_FULL = 0x6000,
  RETREAT_QUICK = 0x6001,
  RETREAT_WALK = 0x6002,
  // Crates (group 7).
  CRATE_SEARCH = 0x7000,
  CRATE_WALK = 0x7001,
};

// The name of a command code ("SHOT_FIND_BEST"), or "none" for a code that is no command.
const char* AICommandName(int32_t code);

// The rope planner's actions.
enum eRopeAction : int32_t {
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

class AICommandStack {
 public:
  static constexpr int32_t kCapacity = 256;
  static constexpr uint32_t kSize = kCapacity * 4 + 4;

  AICommandStack();

  void Clear() { m_Top = -1; }
  // The value on top. debugName names the entry in diagnostics and is not stored. A push
  // into a full stack is refused (false) and logged.
  bool Push(int32_t value, const char* debugName);
  // n entries off the top (never below empty).
  void Pop(int32_t n = 1);
  // The entry at top + offset (0 the top, -1 the one below it); a peek outside the entries in
  // use is refused and logged and gives 0, which is no command.
  int32_t Peek(int32_t offset = 0) const;
  bool IsEmpty() const { return m_Top < 0; }
  int32_t Count() const { return m_Top + 1; }

  // Entry i of the 256, stale ones included (diagnostics and tests).
  int32_t GetEntry(int32_t i) const { return i >= 0 && i < kCapacity ? m_Entries[i] : 0; }
  int32_t GetTop() const { return m_Top; }

  // The 1028 bytes, little-endian: the entries, then the top index.
  void Write(SnapshotWriter& w) const;
  // A top index outside -1..255 is refused (the stack is left empty) and logged.
  void Read(SnapshotReader& r);

 private:
  int32_t m_Entries[kCapacity];
  int32_t m_Top;
};
