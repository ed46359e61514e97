// The phantom's side of the computer player's trials: a test move (walk or jump) and its
// steps, a test blast and its steps, and the rope trial's reset and tick. Each step is one
// logic update at the phantom's own simulated time, which starts at 0 with every trial; the
// creature manager brackets the calls (the phantom unpaused, the real creature paused).
#include <cstdio>

#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XLog.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kPhantomStepMs = 20;

}  // namespace

void Vunk::PhantomLogicTick() {
  m_PhantomTime += kPhantomStepMs;
  LogicUpdate(m_PhantomTime);
}

bool Vunk::PhantomStart(uint32_t kind, const XVector3& position) {
  m_PhantomTime = m_PhantomPickups = 0;
  SetPosition(true, position.x, position.y);
  WriteIdPosition(position.x, position.y);
  SetState(kStateIdle);
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = 1.0f;
  // Another creature standing there ends the trial before anything moves. A creature that the
  // real one overlaps where it stands is no obstacle: the two pass through each other while they
  // overlap, so the real creature walks or jumps out of it.
  if (CollisionMan* collisions = CollisionMan::GetInstance()) {
    const CollisionRecord* own = GetCollisionRecord();
    const XVector3 centre = own ? own->worldPos : m_Position;
    const float radius = own ? own->radius : m_BodyRadius;
    uint32_t count = 0;
    CollidableEntity** found = collisions->FindEntitiesInRadius(centre, this, count, ~CollisionRecord::kTypeVunk, radius);
    const VunkMan* man = VunkMan::GetInstance();
    const Vunk* real = man ? man->GetMirrored() : nullptr;
    // Where the real creature's body stands: its position with the phantom's own offset.
    const XVector3 at = real ? real->GetPosition() : m_Position;
    const float realX = at.x + centre.x - m_Position.x, realY = at.y + centre.y - m_Position.y;
    for (uint32_t i = 0; i < count; ++i) {
      const CollisionRecord* other = found[i]->GetCollisionRecord();
      if (real && real != this && found[i] != real && other) {
        const float dx = other->worldPos.x - realX, dy = other->worldPos.y - realY;
        const float reach = other->radius + radius;
        if (dx * dx + dy * dy <= reach * reach) continue;  // overlapped by the real creature already
      }
      return true;
    }
  }
  const auto face = [&](bool right) {
    m_FacingRight = right ? 1 : 0;
    SetRotation(true, m_Rotation.x, right ? kPi : 0.0f, m_Rotation.z);
  };
  const auto jumpOnce = [&] {
    m_Pad.down |= kPadJump;
    m_Pad.pressed |= kPadJump;
    LogicUpdate(m_PhantomTime);
    m_Pad.down &= ~kPadJump;
    m_Pad.pressed &= ~kPadJump;
  };
  switch (kind) {
    case 0:
    case 1: {
      // A walk left (0) or right (1), facing its way so that it starts walking, not turning.
      const bool right = kind == 1;
      m_Pad.down |= right ? kPadRight : kPadLeft;
      face(right);
      m_GroundSpeed = right ? GetWalkSpeed() : -GetWalkSpeed();
      LogicUpdate(m_PhantomTime);
      break;
    }
    case 2:
    case 3:
      face(kind == 2);
      jumpOnce();
      break;
    case 4:
    case 5:
      face(kind == 5);
      jumpOnce();
      m_Phase = 5;
      ZelLogDebugLine(kind == 4 ? "\nSWIPE! 4\n" : "\nSWIPE! 3\n");
      break;
    default:
      break;
  }
  return false;
}

void Vunk::PhantomStep(PhantomStepResult& out) {
  out.start = m_Position;
  const int32_t before = m_PendingDamage;
  PhantomLogicTick();
  out.end = m_Position;
  out.damage = m_PendingDamage - before;
  out.state = m_State;
  out.companion = m_PhantomPickups;
  out.simulatedTime = m_PhantomTime;
  SetAtRest(false);
}

void Vunk::PhantomBlastStart(const CollidableEntity& at, const XVector3& blast) {
  m_PhantomTime = 0;
  SetPosition(true, at.GetPosition().x, at.GetPosition().y);
  SetState(kStateIdle);
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = 1.0f;
  Blast(blast, false);
}

bool Vunk::PhantomBlastStep(XVector3& position) {
  PhantomLogicTick();
  position = m_Position;
  return m_State == kStateIdle || m_State == kStateDrowning || m_PhantomTime > kPhantomBlastTime;
}

void Vunk::PhantomReset(const XVector3& position) {
  m_PhantomTime = 0;
  SetPosition(true, position.x, position.y);
  SetState(kStateIdle);
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_GravityFactor = 1.0f;
  m_FlagsA &= ~(kFlagRopeReset | kFlagUtilityFallHit);
}

void Vunk::PhantomTick() { PhantomLogicTick(); }
