/*
 * Keeps a bounded stack in a fixed array, where the top index alone decides which entries count.
 * Push and Pop move that index, Peek reads relative to it, and Write and Read carry the whole
 * array plus the index through a snapshot. Requests outside the bounds are logged and refused,
 * except that Pop clamps silently. AICommandName turns codes into text.
 */
#include "VunksVUD/AI/AICommandStack.h"

#include <cstdio>

#include "VunksVUD/Framework/SnapshotBlock.h"
#include "XBase/XLog.h"

const char* AICommandName(int32_t code) {
  switch (code) {
    case WAIT_VUNK_IDLE: return "WAIT_VUNK_IDLE";
    case WAIT_WEAPON_FIRED: return "WAIT_WEAPON_FIRED";
    case WAIT_DETONATION_TIME: return "WAIT_DETONATION_TIME";
    case WAIT_NO_ACTIVITY: return "WAIT_NO_ACTIVITY";
    case WAIT_1_SEC: return "WAIT_1_SEC";
    case WAIT_SAFE: return "WAIT_SAFE";
    case MOVE_WALK_LEFT: return "MOVE_WALK_LEFT";
    case MOVE_WALK_RIGHT: return "MOVE_WALK_RIGHT";
    case MOVE_JUMP_LEFT: return "MOVE_JUMP_LEFT";
    case MOVE_JUMP_RIGHT: return "MOVE_JUMP_RIGHT";
    case MOVE_BACKFLIP_FACING_LEFT: return "MOVE_BACKFLIP_FACING_LEFT";
    case MOVE_BACKFLIP_FACING_RIGHT: return "MOVE_BACKFLIP_FACING_RIGHT";
    case MOVE_JETPACK: return "MOVE_JETPACK";
    case MOVE_ROPE: return "MOVE_ROPE";
    case PAD_PRESS_LEFT: return "PAD_PRESS_LEFT";
    case PAD_RELEASE_LEFT: return "PAD_RELEASE_LEFT";
    case PAD_PRESS_RIGHT: return "PAD_PRESS_RIGHT";
    case PAD_RELEASE_RIGHT: return "PAD_RELEASE_RIGHT";
    case PAD_PRESS_SQUARE: return "PAD_PRESS_SQUARE";
    case PAD_RELEASE_SQUARE: return "PAD_RELEASE_SQUARE";
    case PAD_PRESS_CROSS: return "PAD_PRESS_CROSS";
    case PAD_RELEASE_CROSS: return "PAD_RELEASE_CROSS";
    case PAD_PRESS_FUSE: return "PAD_PRESS_FUSE";
    case PAD_RELEASE_FUSE: return "PAD_RELEASE_FUSE";
    case TEST_RESET: return "TEST_RESET";
    case TEST_SEARCH: return "TEST_SEARCH";
    case TEST_NO_SEARCH: return "TEST_NO_SEARCH";
    case TEST_PICK_WEAPON: return "TEST_PICK_WEAPON";
    case TEST_SKIP_GO: return "TEST_SKIP_GO";
    case TEST_WEAPON: return "TEST_WEAPON";
    case TEST_FORBID_UTILTIES: return "TEST_FORBID_UTILTIES";
    case SHOT_FIND_BEST: return "SHOT_FIND_BEST";
    case SHOT_WALK: return "SHOT_WALK";
    case SHOT_SELECT_WEAPON: return "SHOT_SELECT_WEAPON";
    case SHOT_TAKE_SHOT: return "SHOT_TAKE_SHOT";
    case SHOT_TAKE_2ND_SHOT: return "SHOT_TAKE_2ND_SHOT";
    case SHOT_AIM: return "SHOT_AIM";
    case SHOT_ADJUST_AIM: return "SHOT_ADJUST_AIM";
    case SHOT_POWERUP: return "SHOT_POWERUP";
    case SHOT_FACE_SHOT_DIRECTION: return "SHOT_FACE_SHOT_DIRECTION";
    case SHOT_TARGET: return "SHOT_TARGET";
    case SHOT_SET_ELECTROMAGNET_MODE: return "SHOT_SET_ELECTROMAGNET_MODE";
    case RETREAT_FULL: return "RETREAT_FULL";
    case RETREAT_QUICK: return "RETREAT_QUICK";
    case RETREAT_WALK: return "RETREAT_WALK";
    case CRATE_SEARCH: return "CRATE_SEARCH";
    case CRATE_WALK: return "CRATE_WALK";
    // The codes have gaps, so 0x1005 or 0x2002 ends here, as does an argument entry that equals no
    // code.
    default: return "none";
  }
}

// The entries are zeroed because Write stores all of them, used or not.
AICommandStack::AICommandStack() : m_Entries{}, m_Top(-1) {}

bool AICommandStack::Push(int32_t value, const char* debugName) {
  // With the top at 254 the push fills slot 255; at 255 it is refused and the stack stays
  // unchanged.
  if (m_Top + 1 >= kCapacity) {
    ZelLogDebugLine("AICommandStack: full, %s (%d) not pushed\n", debugName ? debugName : "?", value);
    return false;
  }
  m_Entries[++m_Top] = value;
  return true;
}

void AICommandStack::Pop(int32_t n) {
  // Popped values stay in the array until a later push overwrites them. Popping 5 of 3 entries
  // takes the top from 2 to -3, which is then set to -1.
  m_Top -= n;
  if (m_Top < -1) m_Top = -1;
}

int32_t AICommandStack::Peek(int32_t offset) const {
  const int32_t at = m_Top + offset;
  // An empty stack has its top at -1, so even offset 0 is refused; a positive offset would reach
  // stale entries. The 0 returned equals ROPE_CANCEL on a rope stack.
  if (at < 0 || at > m_Top) {
    ZelLogDebugLine("AICommandStack: peek at %d outside the %d entries\n", offset, Count());
    return 0;
  }
  return m_Entries[at];
}

void AICommandStack::Write(SnapshotWriter& w) const {
  for (int32_t e : m_Entries) w.I32(e);
  w.I32(m_Top);
}

void AICommandStack::Read(SnapshotReader& r) {
  // All entries are read before the top is checked, so a refused stack still consumes its full
  // 1028 bytes and the reader stays aligned.
  for (int32_t& e : m_Entries) e = r.I32();
  m_Top = r.I32();
  if (m_Top < -1 || m_Top >= kCapacity) {
    ZelLogDebugLine("AICommandStack: top index %d refused\n", m_Top);
    m_Top = -1;
  }
}
