// The computer player's commands, one handler per group: waits, moves, pad presses, tests, shot
// steps, retreats and crate searches. Each runs once a tick on the command on top of the stack
// and pops it when it is done.
#include <algorithm>
#include <cmath>

#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/AI/AStarMan.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/WeaponPriorityList.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"

namespace {

bool AnyActivity() {
  const ActivityMan* activities = ActivityMan::GetInstance();
  return activities && activities->GetActivityCount() > 0;
}

bool WeaponFiring() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  return weapons && weapons->IsWeaponActive();
}

Shot& BestShot() { return ShotMan::GetInstance()->BestShot(); }

}  // namespace

// --- Waits -------------------------------------------------------------------------------------------

void AIMan::RunWait() {
  const Vunk* v = GetCurrentVunk();
  switch (m_Current) {
    case WAIT_VUNK_IDLE:
      if (Entered()) m_WaitTimer = 0;
      // Idle, or 0x8, the state that also covers drawing a weapon.
      if (!v || (v->GetState() & (Vunk::kStateIdle | Vunk::kStateChoosingTarget)) != 0) {
        m_Stack.Pop(1);
      } else if (m_WaitTimer >= kIdleWaitLimitMs) {
        m_Stack.Pop(1);
      } else {
        m_WaitTimer += 20;
      }
      break;
    case WAIT_WEAPON_FIRED:
      if (!WeaponFiring()) m_Stack.Pop(1);
      break;
    case WAIT_DETONATION_TIME: {
      if (Entered()) m_WaitTimer = 0;
      // A flight under 40 ms waits for nothing (the difference would wrap below zero).
      const uint32_t flight = BestShot().uFlightTime;
      if (m_WaitTimer >= (flight > 40 ? flight - 40 : 0)) m_Stack.Pop(1);
      m_WaitTimer += 20;
      break;
    }
    case WAIT_NO_ACTIVITY:
      if (!AnyActivity()) m_Stack.Pop(1);
      break;
    case WAIT_1_SEC:
      if (Entered()) {
        m_WaitTimer = 20;
        break;
      }
      if (m_WaitTimer >= 1000) m_Stack.Pop(1);
      m_WaitTimer += 20;
      break;
    case WAIT_SAFE:
      if (Entered()) m_WaitTimer = 0;
      if (AnyActivity()) {
        m_WaitTimer = 0;
        break;
      }
      if (m_WaitTimer >= 1000) m_Stack.Pop(1);
      m_WaitTimer += 20;
      break;
    default:
      break;
  }
}

// --- Moves -------------------------------------------------------------------------------------------

void AIMan::RunMove() {
  Vunk* v = GetCurrentVunk();
  if (!v) return;
  const XVector3& at = v->GetPosition();
  const XVector3& before = v->GetPreviousPosition();
  m_StuckCounter = (at.x == before.x && at.y == before.y && at.z == before.z) ? m_StuckCounter + 1 : 0;
  const bool facingLeft = !v->IsFacingRight();
  switch (m_Current) {
    case MOVE_WALK_LEFT:
      RunWalk(false);
      break;
    case MOVE_WALK_RIGHT:
      RunWalk(true);
      break;
    case MOVE_JUMP_LEFT:
    case MOVE_JUMP_RIGHT: {
      const bool left = m_Current == MOVE_JUMP_LEFT;
      m_Stack.Pop(2);
      PushInRunOrder({PAD_PRESS_SQUARE, PAD_RELEASE_SQUARE, WAIT_VUNK_IDLE});
      if (left != facingLeft)
        left ? PushInRunOrder({PAD_PRESS_LEFT, PAD_RELEASE_LEFT, WAIT_VUNK_IDLE})
             : PushInRunOrder({PAD_PRESS_RIGHT, PAD_RELEASE_RIGHT, WAIT_VUNK_IDLE});
      break;
    }
    case MOVE_BACKFLIP_FACING_LEFT:
    case MOVE_BACKFLIP_FACING_RIGHT: {
      const bool left = m_Current == MOVE_BACKFLIP_FACING_LEFT;
      m_Stack.Pop(2);
      PushInRunOrder({PAD_PRESS_SQUARE, PAD_RELEASE_SQUARE, PAD_PRESS_SQUARE, PAD_RELEASE_SQUARE, WAIT_VUNK_IDLE});
      if (left != facingLeft)
        left ? PushInRunOrder({PAD_PRESS_LEFT, PAD_RELEASE_LEFT, WAIT_VUNK_IDLE})
             : PushInRunOrder({PAD_PRESS_RIGHT, PAD_RELEASE_RIGHT, WAIT_VUNK_IDLE});
      break;
    }
    case MOVE_JETPACK:
      if (Entered()) m_StuckCounter = 0;
      if (AStarMan::GetInstance()->IsCommandStackEmpty()) {
        m_Stack.Pop(1);
      } else if (m_StuckCounter > kStuckTicks) {
        // The flight is stuck: the plan is given up, and made again while the turn lasts.
        EndTurn();
        const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
        if (logic && logic->GetMainState() == BaseTurnLogic::kStateInTurn) {
          m_Stack.Push(SHOT_TAKE_SHOT, "SHOT_TAKE_SHOT");
          m_Stack.Push(SHOT_FIND_BEST, "SHOT_FIND_BEST");
        }
        m_Stack.Push(WAIT_VUNK_IDLE, "WAIT_VUNK_IDLE");
      }
      break;
    case MOVE_ROPE: {
      AIRopeMan& rope = AIRopeMan::GetInstance();
      if (Entered()) rope.StartMove();
      if (rope.RunAction()) {
        // A move that ended with actions left (the rope never attached) would keep the pad
        // back for the rest of the turn: what is left is dropped so the plan goes on.
        rope.ClearActions();
        m_Stack.Pop(1);
      }
      break;
    }
    default:
      break;
  }
}

void AIMan::RunWalk(bool right) {
  Vunk* v = GetCurrentVunk();
  const int32_t code = right ? MOVE_WALK_RIGHT : MOVE_WALK_LEFT;
  const uint32_t button = right ? kButtonRight : kButtonLeft;
  bool& flag = right ? AIReplayWalkRight : AIReplayWalkLeft;
  const bool replay = IsReplaying();
  const int32_t nodeId = m_Stack.Peek(-1);
  const XVector3 node = AIPositionMan::GetInstance()->GetNodePosition(static_cast<uint32_t>(nodeId));
  if (EndWalkAfterRelease(button)) return;
  Hold(button, true);
  if (replay) flag = true;
  const XVector3& at = v->GetPosition();
  const bool overshot = right ? at.x > node.x + kOvershoot : node.x - kOvershoot > at.x;
  if (m_StuckCounter > kStuckTicks || overshot) v->SetPosition(node, true);
  if (std::fabs(node.x - v->GetPosition().x) < 1.0f && std::fabs(node.y - v->GetPosition().y) < 1.0f) {
    if (m_Stack.Count() > 2 && m_Stack.Peek(-2) == code) {
      m_Stack.Pop(2);
    } else {
      Hold(button, false);
      if (replay) flag = false;
      v->SetPosition(node, true);
    }
  }
}

// The Vunk takes a pad sample in the input pass of the tick after the one that sent it, so it
// takes one more step after the tick that released the walk and put it on its node. The walk
// therefore ends in the next tick, which puts the Vunk, now stopped, on the node again: the move
// after it starts where the phantom started it.
bool AIMan::EndWalkAfterRelease(uint32_t button) {
  if (Entered() || (m_Pad.buttons & button)) return false;
  const int32_t nodeId = m_Stack.Peek(-1);
  if (Vunk* v = GetCurrentVunk())
    v->SetPosition(AIPositionMan::GetInstance()->GetNodePosition(static_cast<uint32_t>(nodeId)), true);
  m_Stack.Pop(2);
  return true;
}

// --- Pad presses and releases ------------------------------------------------------------------------------

void AIMan::RunPad() {
  switch (m_Current) {
    case PAD_PRESS_LEFT: Hold(kButtonLeft, true); break;
    case PAD_RELEASE_LEFT: Hold(kButtonLeft, false); break;
    case PAD_PRESS_RIGHT: Hold(kButtonRight, true); break;
    case PAD_RELEASE_RIGHT: Hold(kButtonRight, false); break;
    case PAD_PRESS_SQUARE: Hold(kButtonJump, true); break;
    case PAD_RELEASE_SQUARE: Hold(kButtonJump, false); break;
    case PAD_PRESS_CROSS:
      Hold(kButtonFire, true);
      if (IsReplaying()) AIReplayFire = true;
      break;
    case PAD_RELEASE_CROSS: Hold(kButtonFire, false); break;
    case PAD_PRESS_FUSE: Hold(kButtonFuse, true); break;
    case PAD_RELEASE_FUSE: Hold(kButtonFuse, false); break;
    default: return;  // no command
  }
  m_Stack.Pop(1);
}

// --- Tests ---------------------------------------------------------------------------------------------

void AIMan::RunTest() {
  ShotMan* shots = ShotMan::GetInstance();
  AIPositionMan* positions = AIPositionMan::GetInstance();
  WeaponPriorityList* list = WeaponPriorityList::GetInstance();
  switch (m_Current) {
    case TEST_RESET:
      m_Stack.Pop(1);
      shots->ResetBestShot();
      list->Build();
      if (!shots->BuildTargetList(GetCurrentVunk())) {
        // Nobody to shoot at: move to the best position and skip the go.
        m_Stack.Clear();
        m_Stack.Push(SHOT_TAKE_SHOT, "SHOT_TAKE_SHOT");
        m_Stack.Push(TEST_SKIP_GO, "TEST_SKIP_GO");
        m_Stack.Push(TEST_SEARCH, "TEST_SEARCH");
      }
      break;
    case TEST_SEARCH:
      if (IsMoveBlocked()) {
        m_Stack.Pop(1);
        m_Stack.Push(TEST_NO_SEARCH, "TEST_NO_SEARCH");
      } else if (RunPositionSearch(2000, 0)) {
        positions->ScoreNodesForHazards();
      }
      break;
    case TEST_NO_SEARCH: {
      m_Stack.Pop(1);
      const Vunk* v = GetCurrentVunk();
      const XVector3 at = v ? v->GetPosition() : XVector3{0.0f, 0.0f, 0.0f};
      positions->Reset(at.x, at.y);
      positions->ScoreNodesForHazards();
      break;
    }
    case TEST_PICK_WEAPON: {
      int32_t weapon = kWeaponNone;
      if (list->PickNextWeapon(&weapon)) {
        m_Stack.Pop(1);
        break;
      }
      // The rope is tested as skipping the go.
      if (weapon == kWeaponRope) weapon = kWeaponSkipGo;
      m_Stack.Push(weapon, "uWeaponId");
      m_Stack.Push(TEST_WEAPON, "TEST_WEAPON");
      break;
    }
    case TEST_SKIP_GO:
      m_Stack.Pop(1);
      m_Stack.Push(kWeaponSkipGo, "kSkipGo");
      m_Stack.Push(TEST_WEAPON, "TEST_WEAPON");
      break;
    case TEST_WEAPON:
      RunWeaponTests(m_Stack.Peek(-1));
      break;
    case TEST_FORBID_UTILTIES:
      m_Stack.Pop(1);
      list->RemoveWeapon(kWeaponJetPack);
      list->RemoveWeapon(kWeaponTeleport);
      list->RemoveWeapon(kWeaponRope);
      break;
    default:
      break;
  }
}

// --- Shot steps ----------------------------------------------------------------------------------------

void AIMan::RunShot() {
  Vunk* v = GetCurrentVunk();
  Shot& shot = BestShot();
  WeaponMan* weapons = WeaponMan::GetInstance();
  switch (m_Current) {
    case SHOT_FIND_BEST:
      m_Stack.Pop(1);
      PushInRunOrder({TEST_RESET, TEST_SEARCH, TEST_PICK_WEAPON, TEST_SKIP_GO});
      if (v) v->ShowThought(0);  // "QuestionMark"
      break;
    case SHOT_WALK:
      m_Stack.Pop(1);
      if (shot.uNodeId != 0) PushWalkRoute(shot.uNodeId);
      break;
    case SHOT_SELECT_WEAPON:
      m_Stack.Pop(1);
      if (VunkMan* vunks = VunkMan::GetInstance()) {
        vunks->SetStoredWeapon(shot.eWeapon);
        vunks->ReselectCurrentWeapon();
      }
      // Drawing a weapon other than the one in hand resets the fuse: the shot's fuse, with which
      // its test flew, is set again.
      ApplyShotFuse();
      break;
    case SHOT_TAKE_SHOT:
    case SHOT_TAKE_2ND_SHOT:
      m_Stack.Pop(1);
      if (v) v->ReselectLastWeapon();
      PushShotSequence(m_Current == SHOT_TAKE_2ND_SHOT);
      break;
    case SHOT_AIM:
      RunAim();
      break;
    case SHOT_ADJUST_AIM:
      if (!WeaponFiring()) {
        m_Stack.Pop(1);
        break;
      }
      if (v) shot.vStart = XVector2f{v->GetPosition().x, v->GetPosition().y + v->GetWeaponOffset()};
      if (shot.pTargetVunk)
        shot.vTarget = XVector2f{shot.pTargetVunk->GetPosition().x, shot.pTargetVunk->GetPosition().y + 3.0f};
      ShotMan::GetInstance()->AimDirectly(shot);
      m_Stack.Push(SHOT_AIM, "SHOT_AIM");
      break;
    case SHOT_POWERUP: {
      if (Entered()) Hold(kButtonFire, true);
      Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
      // The weapon acts on the sample sent in the tick before, so it charges once more in the
      // tick of the release: the power is set again in the next tick, before the release fires it.
      if ((m_Pad.buttons & kButtonFire) == 0) {
        if (held) held->SetPower(shot.fPower);
        m_Stack.Pop(1);
      } else if (weapons && weapons->GetPowerLevel() >= shot.fPower) {
        Hold(kButtonFire, false);
        if (held) held->SetPower(shot.fPower);
      }
      break;
    }
    case SHOT_FACE_SHOT_DIRECTION: {
      m_Stack.Pop(1);
      if (!v || (v->IsFacingRight() ? 1 : 0) == shot.Direction) break;
      const bool replay = IsReplaying();
      m_Stack.Push(WAIT_VUNK_IDLE, "WAIT_VUNK_IDLE");
      if (shot.Direction == 1) {
        PushInRunOrder({PAD_PRESS_RIGHT, PAD_RELEASE_RIGHT});
        if (replay) {
          AIReplayFaceLeft = false;
          AIReplayFaceRight = true;
        }
      } else {
        PushInRunOrder({PAD_PRESS_LEFT, PAD_RELEASE_LEFT});
        if (replay) {
          AIReplayFaceLeft = true;
          AIReplayFaceRight = false;
        }
      }
      break;
    }
    case SHOT_TARGET:
      if (weapons) weapons->SetTarget(XVector3{shot.vTarget.x, shot.vTarget.y, 0.0f});
      m_Stack.Pop(1);
      break;
    case SHOT_SET_ELECTROMAGNET_MODE:
      m_Stack.Pop(1);
      if (weapons && shot.uMagnetMode != weapons->GetMagnetMode()) PushInRunOrder({PAD_PRESS_FUSE, PAD_RELEASE_FUSE});
      break;
    default:
      break;
  }
}

void AIMan::RunAim() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  Shot& shot = BestShot();
  const float angle = weapons ? weapons->GetAimAngle() : 0.0f;
  if (Entered()) {
    m_WaitTimer = 0;
    ShotMan::GetInstance()->AddAimError(shot);
    // One button from entry to the end, so the aim never turns back.
    Hold(shot.fAimAngle > angle ? kButtonAimUp : kButtonAimDown, true);
    (shot.fAimAngle > angle ? AIReplayAimUp : AIReplayAimDown) = true;
  }
  const bool up = (m_Pad.buttons & kButtonAimUp) != 0, down = (m_Pad.buttons & kButtonAimDown) != 0;
  Vunk* v = GetCurrentVunk();
  // The Vunk acts on the sample sent in the tick before, so it takes one more aim step in the tick
  // of the release: the angle is set again in the next tick, once the release has reached it.
  if (!up && !down) {
    if (v) v->SetAim(shot.fAimAngle);
    m_Stack.Pop(1);
    return;
  }
  const bool turning = (up && angle < shot.fAimAngle) || (down && angle > shot.fAimAngle);
  m_WaitTimer += 20;
  // The Vunk turns its aim only while it stands: one that came to rest on something else would
  // hold the turn here to its end, so after a while the angle is set as if it had been reached.
  if (turning && m_WaitTimer < kAimLimitMs) return;
  Hold(kButtonAimUp | kButtonAimDown, false);
  AIReplayAimUp = AIReplayAimDown = false;
  if (v) v->SetAim(shot.fAimAngle);
}

// --- Retreat and crates ------------------------------------------------------------------------------

void AIMan::RunRetreat() {
  AIPositionMan* positions = AIPositionMan::GetInstance();
  switch (m_Current) {
    case RETREAT_FULL:
      if (IsMoveBlocked()) {
        m_Stack.Pop(1);
      } else if (RunPositionSearch(static_cast<uint32_t>(std::floor(GetSchemeRetreatTime() * 50.0f)), 0)) {
        positions->ScoreNodesForRetreat();
        m_Stack.Push(RETREAT_WALK, "RETREAT_WALK");
      }
      break;
    case RETREAT_QUICK:
      if (IsMoveBlocked()) {
        m_Stack.Pop(1);
      } else if (RunPositionSearch(1000, 1)) {
        positions->ScoreNodesForExplosionRisk();
        // Only a Vunk standing in the blast walks away.
        if (positions->GetNodeExplosionRisk(0) < 0.0f) m_Stack.Push(RETREAT_WALK, "RETREAT_WALK");
      }
      break;
    case RETREAT_WALK:
      WalkToBestNode();
      break;
    default:
      break;
  }
}

void AIMan::RunCrate() {
  switch (m_Current) {
    case CRATE_SEARCH:
      if (IsMoveBlocked()) {
        m_Stack.Pop(1);
      } else if (RunPositionSearch(200, 0)) {
        AIPositionMan::GetInstance()->ScoreNodesForCrates();
        m_Stack.Push(CRATE_WALK, "CRATE_WALK");
      }
      break;
    case CRATE_WALK:
      WalkToBestNode();
      break;
    default:
      break;
  }
}

void AIMan::WalkToBestNode() {
  m_Stack.Pop(1);
  const uint32_t best = AIPositionMan::GetInstance()->GetBestNode();
  if (best != 0) PushWalkRoute(best);
}
