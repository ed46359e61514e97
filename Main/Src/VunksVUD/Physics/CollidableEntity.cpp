/*
 * Moves one physics body in the plane of play and keeps its collision record, health and snapshot
 * in step with it. Each tick goes through LogicUpdate: a resting body takes a short path, while an
 * awake one is tested for rest, pushed by ApplyForces, then moved against the collision manager,
 * and both sides of a hit are told. The setters tie this together, since a changed position,
 * velocity or rotation normally wakes the body and can move its record. The body holds its record
 * only by index, -1 meaning none, so RegisterCollision must succeed before the record accessors
 * have any effect.
 */
#include "VunksVUD/Physics/CollidableEntity.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/PhysicsWater.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "XBase/XLog.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(CollidableEntity, "CollidableEntity", CLSID_CollidableEntity, &g_VunksVUDUnit, 0);
XEntityClass CollidableEntity::s_Class(&s_CollidableEntity_Record, BaseEntity::StaticClass(),
                                       &ZelFactory<CollidableEntity>);

uint32_t CollidableEntity::s_BubbleCounter = 0;

namespace {

// Unlike ==, this tells -0.0 from 0.0 and finds a NaN equal to the same NaN, so writing an
// unchanged value back never counts as a change.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
// A change of position: NaN never equals anything, so a NaN always counts as changed.
bool Moved(float now, float next) { return !(now == next); }
// While this holds, SetAtRest does nothing, and SetPosition and SetRotation write even unchanged
// values, so applied state neither wakes a body nor puts it to sleep.
bool StateApplying() { return CollidableEntity::IsForceUpdate(); }
// The gravity a body's tick has just read, for the force step it runs next (the same cards are
// in play): null when the force step is run on its own.
const XVector3* g_TickGravity = nullptr;
XVector3 ReadGravity(const CollisionMan* man) {
  return man ? man->GetGravity() : XVector3{0.0f, CollisionMan::kNormalGravity, 0.0f};
}

}  // namespace

// The defaults repeat those of Initialize and have to be changed in both places. The flags differ:
// they start at 0, so until Initialize runs the body is not at rest and its tick applies no
// forces.
CollidableEntity::CollidableEntity() : m_PhysicsFlags(0) {
  EntityIdTable::Register(&m_EntityId);
  // The rest is set by Initialize; a body that is never initialised still reads sane values.
  m_Position = m_PreviousPosition = m_Velocity = m_Rotation = XVector3{0.0f, 0.0f, 0.0f};
  m_Scale = XVector3{1.0f, 1.0f, 1.0f};
  m_RestCounter = 0;
  m_GravityFactor = 1.0f;
  m_WindFactor = 0.0f;
  m_Drag = 0.0001f;
  m_Mass = 1.0f;
  m_Restitution = 0.5f;
  m_MagnetFactor = 0.0f;
  m_Friction = 0.02f;
  m_Health = 1;
  m_PendingDamage = 0;
  m_CollisionIndex = -1;
  m_KillHeight = -100.0f;
}

// The collision record is given back by CleanUp, not here.
CollidableEntity::~CollidableEntity() = default;

// Forgets the collision index without removing a record, so a body that holds one needs CleanUp
// first.
void CollidableEntity::Initialize() {
  m_Position = m_PreviousPosition = m_Velocity = m_Rotation = XVector3{0.0f, 0.0f, 0.0f};
  m_RestCounter = 0;
  m_Scale = XVector3{1.0f, 1.0f, 1.0f};
  m_GravityFactor = 1.0f;
  m_WindFactor = 0.0f;
  m_Drag = 0.0001f;
  m_Mass = 1.0f;
  m_Restitution = 0.5f;
  m_MagnetFactor = 0.0f;
  m_Friction = 0.02f;
  m_Health = 1;
  m_PendingDamage = 0;
  m_CollisionIndex = -1;
  m_KillHeight = -100.0f;
  // Only the bits in kOwnFlags are cleared; others in the word survive. The body starts at rest
  // and stays on the short path of LogicUpdate until something wakes it.
  m_PhysicsFlags = (m_PhysicsFlags & ~kOwnFlags) | kFlagAtRest | kFlagBubbles | kFlagPhysics;
}

// Setting the index to -1 makes a second call harmless to a record that has since taken the same
// place.
void CollidableEntity::CleanUp() {
  if (m_CollisionIndex >= 0) {
    if (CollisionMan* man = CollisionMan::GetInstance()) man->RemoveRecord(m_CollisionIndex);
  }
  m_CollisionIndex = -1;
}

// --- Snapshot -------------------------------------------------------------------------------

uint32_t CollidableEntity::SnapshotTo(uint8_t* out) {
  // RestoreFrom reads the fields back in exactly this order and width, so a change here needs the
  // same change there.
  SnapshotWriter w(out);
  w.U32(m_EntityId.id);
  for (uint8_t b : m_EntityId.data) w.U8(b);
  for (const XVector3* v : {&m_Position, &m_PreviousPosition, &m_Velocity}) {
    w.F32(v->x);
    w.F32(v->y);
    w.F32(v->z);
  }
  w.U32(m_RestCounter);
  for (const XVector3* v : {&m_Rotation, &m_Scale}) {
    w.F32(v->x);
    w.F32(v->y);
    w.F32(v->z);
  }
  for (float f : {m_GravityFactor, m_WindFactor, m_Drag, m_Mass, m_Restitution, m_MagnetFactor, m_Friction})
    w.F32(f);
  w.I32(m_Health);
  w.I32(m_PendingDamage);
  w.I32(m_CollisionIndex);
  w.F32(m_KillHeight);
  w.U32(m_PhysicsFlags);
  // The base class's block follows directly. RestoreFrom looks for it at kBlockSize, so the bytes
  // written above must add up to that.
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t CollidableEntity::RestoreFrom(const uint8_t* in) {
  // Everything is read into locals first, so a refused block leaves the body as it was and the
  // answer is 0.
  SnapshotReader r(in, kDataSize);
  const uint32_t id = r.U32();
  uint8_t idData[sizeof(m_EntityId.data)];
  for (uint8_t& b : idData) b = r.U8();
  XVector3 vectors[5];
  uint32_t rest = 0;
  // Braces evaluate their values from left to right, which gives x, y, z in the order written; the
  // arguments of an ordinary function call would have no such guarantee.
  for (int i = 0; i < 3; ++i) vectors[i] = XVector3{r.F32(), r.F32(), r.F32()};
  rest = r.U32();
  for (int i = 3; i < 5; ++i) vectors[i] = XVector3{r.F32(), r.F32(), r.F32()};
  float tunables[7];
  for (float& f : tunables) f = r.F32();
  const int32_t health = r.I32();
  const int32_t pending = r.I32();
  const int32_t index = r.I32();
  const float killHeight = r.F32();
  const uint32_t flags = r.U32();
  // -1 is a valid index here: a body without a collision record.
  if (!r.Ok() || index < -1 || index >= CollisionMan::kMaxRecords) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "CollidableEntity: snapshot refused: collision index %d\n", index);
    return 0;
  }
  // The id is this body's registration, which a restore never changes: a differing id in
  // the block would hand the body another entity's slot.
  if (id != m_EntityId.id)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CollidableEntity: snapshot id %u kept as %u\n", id, m_EntityId.id);
  std::memcpy(m_EntityId.data, idData, sizeof(idData));
  // The fields are written directly, not through the setters, so nothing wakes the body or moves
  // its collision record.
  m_Position = vectors[0];
  m_PreviousPosition = vectors[1];
  m_Velocity = vectors[2];
  m_RestCounter = rest;
  m_Rotation = vectors[3];
  m_Scale = vectors[4];
  m_GravityFactor = tunables[0];
  m_WindFactor = tunables[1];
  m_Drag = tunables[2];
  m_Mass = tunables[3];
  m_Restitution = tunables[4];
  m_MagnetFactor = tunables[5];
  m_Friction = tunables[6];
  m_Health = health;
  m_PendingDamage = pending;
  // Restored as a bare number, it means something only together with the collision manager's
  // matching records.
  m_CollisionIndex = index;
  m_KillHeight = killHeight;
  m_PhysicsFlags = flags;
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

void CollidableEntity::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  TaskObject::CompareSnapshot(blockA, blockB);
}
void CollidableEntity::CustomSnapshot() {}
void CollidableEntity::CustomRestore() {}
uint32_t CollidableEntity::GetDataSize() { return kDataSize; }

// --- Virtual operations -------------------------------------------------------------------

void CollidableEntity::Deactivate() {
  // The pause is kept on the body as well as on the record, so RegisterCollision can mark a record
  // added during the pause as deactivated.
  SetPaused(true);
  if (CollisionMan* man = CollisionMan::GetInstance())
    if (m_CollisionIndex >= 0) man->DeactivateRecord(m_CollisionIndex);
}

void CollidableEntity::Activate() {
  SetPaused(false);
  if (CollisionMan* man = CollisionMan::GetInstance())
    if (m_CollisionIndex >= 0) man->ActivateRecord(m_CollisionIndex);
}

void CollidableEntity::OnCollision(CollidableEntity*, const XVector3&) {}
void CollidableEntity::OnBelowKillHeight() {}

// The change is added to the velocity as it is, without dividing by the mass. SetVelocity wakes
// the body if the result differs.
void CollidableEntity::ApplyImpulse(const XVector3& change) {
  SetVelocity(m_Velocity.x + change.x, m_Velocity.y + change.y, m_Velocity.z + change.z);
}

// Health is untouched until ApplyPendingDamage. The cards adjust each amount as it arrives, and
// the adjusted amount is what is stored and answered. The two flags have no effect here.
int32_t CollidableEntity::AddPendingDamage(int32_t amount, bool, bool) {
  IPhysicsMatch& match = IPhysicsMatch::Get();
  match.AddDamageEvent();
  amount = match.ApplyCardDamageDelt(amount);
  m_PendingDamage += amount;
  return amount;
}

void CollidableEntity::AddPendingDamageAndImpulse(int32_t amount, const XVector3& change) {
  AddPendingDamage(amount);
  ApplyImpulse(change);
}

// The cards adjust the total once more. With health 30 and an adjusted total of 45, health becomes
// 0 but the answer is 45, not the 30 lost. A negative total adds health: -10 turns 30 into 40.
int32_t CollidableEntity::ApplyPendingDamage() {
  const int32_t amount = IPhysicsMatch::Get().ApplyCardOverallDamage(m_PendingDamage);
  if (amount > 0 && amount > m_Health)
    m_Health = 0;
  else
    m_Health -= amount;
  m_PendingDamage = 0;
  return amount;
}

// Unlike Initialize, this keeps the scale, the tunables, the kill height and the collision record.
void CollidableEntity::ResetPhysics() {
  m_Position = m_PreviousPosition = m_Velocity = m_Rotation = XVector3{0.0f, 0.0f, 0.0f};
  m_RestCounter = 0;
  m_Health = 1;
  m_PendingDamage = 0;
  m_PhysicsFlags |= kFlagAtRest | kFlagBubbles | kFlagPhysics;
}

void CollidableEntity::SetAtRest(bool rest) {
  if (StateApplying()) return;
  if (rest) {
    if (m_PhysicsFlags & kFlagAtRest) return;
    // The velocity is cleared directly because SetVelocity would itself call for a wake-up. The
    // nested call finds the rest flag still clear, so this version changes nothing in it; the flag
    // is set afterwards.
    if (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f || m_Velocity.z != 0.0f) {
      m_Velocity = XVector3{0.0f, 0.0f, 0.0f};
      // Overrides hear this like any wake-up.
      SetAtRest(false);
    }
    m_PhysicsFlags |= kFlagAtRest;
  } else if (m_PhysicsFlags & kFlagAtRest) {
    // Counting restarts, so a woken body needs the full run of slow ticks before it can sleep
    // again.
    m_RestCounter = 0;
    m_PhysicsFlags &= ~kFlagAtRest;
  }
}

// While a hold is counted, the held value stands in for the hook, which is right only as long as
// the hook would answer the same. Debug builds still call the hook and abort on any difference in
// bits.
float CollidableEntity::StepWind() {
  if (s_WindHolds == 0) return GetWind();
#ifndef NDEBUG
  const float hook = GetWind();
  if (std::bit_cast<uint32_t>(hook) != std::bit_cast<uint32_t>(s_HeldWind)) {
    std::fprintf(stderr, "CollidableEntity: the held wind %g differs from the hook's %g\n", s_HeldWind, hook);
    std::abort();
  }
#endif
  return s_HeldWind;
}

void CollidableEntity::ApplyForces(uint32_t) {
  // The wind hook is called before anything else is worked out, so that nothing need be kept
  // across the call.
  const float blow = StepWind();
  const XVector3* given = g_TickGravity;
  // Taken once and cleared, so a later force step run on its own reads the gravity afresh and does
  // not follow a pointer into a finished tick.
  g_TickGravity = nullptr;
  const XVector3 g = given ? *given : ReadGravity(CollisionMan::GetInstance());
  const XVector3 v = m_Velocity;
  const float s = v.x * v.x + v.y * v.y + v.z * v.z;

  XVector3 drag{0.0f, 0.0f, 0.0f};
  // A squared speed of 1e-10 is a speed of 0.00001; below it there is no useful drag, and the
  // inverse root of zero is avoided.
  if (s > 1e-10f && m_Drag > 0.00001f) {
    float r = XMath::InvSqrtEstimate(s);
    // One Newton step sharpens the estimate of 1/|v|: for s = 25, an estimate of 0.19 becomes
    // about 0.1993, the exact value being 0.2. Then r * s is |v|, so drag grows with the square of
    // the speed: v = (3, 4, 0) with drag 0.0001 gives k = -0.0005 and a pull of (-0.0015, -0.002,
    // 0).
    r = (3.0f - r * r * s) * r * 0.5f;
    const float k = r * s * -m_Drag;  // -drag * |v|
    drag = XVector3{v.x * k, v.y * k, v.z * k};
  }
  const XVector3 wind{blow * 150.0f * m_WindFactor, 0.0f, 0.0f};
  XVector3 magnet{0.0f, 0.0f, 0.0f};
  // The absolute value lets a negative factor through, which reverses the force.
  if (std::fabs(m_MagnetFactor) > 0.00001f) {
    IPhysicsMatch::Get().GetMagnetForce(m_Position, magnet);
    magnet = XVector3{magnet.x * m_MagnetFactor, magnet.y * m_MagnetFactor, magnet.z * m_MagnetFactor};
  }
  // The terms are summed as accelerations; the mass plays no part.
  const XVector3 next{v.x + (g.x * m_GravityFactor + drag.x + wind.x + magnet.x) * kStep,
                      v.y + (g.y * m_GravityFactor + drag.y + wind.y + magnet.y) * kStep,
                      v.z + (g.z * m_GravityFactor + drag.z + wind.z + magnet.z) * kStep};
  SetVelocity(next.x, next.y, next.z);
  // The position uses the velocity just updated, not the one the tick began with. Swapping the two
  // calls would change every trajectory.
  SetPosition(true, m_Position.x + m_Velocity.x * kStep, m_Position.y + m_Velocity.y * kStep);

  if (m_Position.y < m_KillHeight) {
    OnBelowKillHeight();
    SetAtRest(true);
  }

  const float* water = PhysicsWater::level;
  if (water && (m_PhysicsFlags & kFlagBubbles) && m_Position.y > 0.0f && m_Position.y < *water &&
      PhysicsWater::addBubble) {
    // The counter is shared by all bodies: one body under water makes a bubble every second force
    // step, and two together make about one per tick between them.
    if (++s_BubbleCounter >= 2) {
      PhysicsWater::addBubble(m_Position.x, m_Position.y);
      s_BubbleCounter = 0;
    }
  }
}

// --- The physics step ---------------------------------------------------------------------

uint32_t CollidableEntity::LogicUpdate(uint32_t timeMs) {
  CollisionMan* man = CollisionMan::GetInstance();
  if (m_PhysicsFlags & kFlagAtRest) {
    StepAtRest(man);
    return 20;
  }
  // The previous position is overwritten only further down, so this is the distance covered since
  // the last awake tick began.
  const XVector3 d{m_Position.x - m_PreviousPosition.x, m_Position.y - m_PreviousPosition.y,
                   m_Position.z - m_PreviousPosition.z};

  // Only a moving body needs the gravity (the played cards are walked for it).
  const XVector3 g = ReadGravity(man);
  // Slow: at most about 0.094 units in the last tick under normal gravity.
  const float t = g.y * m_GravityFactor * 0.0004f;
  // Comparing squares avoids a root; the limit is about 1.18 * t. It scales with the body's
  // gravity, so with a gravity factor of 0 only a body that did not move at all counts as slow.
  if (t * t * 1.39f >= d.x * d.x + d.y * d.y + d.z * d.z) {
    // Only consecutive slow ticks count, as one faster tick sets the counter back to 0. Without
    // kFlagPhysics the body stays awake and the count simply starts over.
    if (++m_RestCounter >= kRestTicks) {
      if (m_PhysicsFlags & kFlagPhysics) SetAtRest(true);
      m_RestCounter = 0;
    }
  } else {
    m_RestCounter = 0;
  }
  m_PreviousPosition = m_Position;

  if (m_PhysicsFlags & kFlagAtRest) {
    if (man) man->ClearIgnoredEntity();
    return 20;
  }
  // The body was awake when its tick started, so g is the gravity just read.
  if (m_PhysicsFlags & kFlagPhysics) {
    g_TickGravity = &g;
    ApplyForces(timeMs);
    // g ends with this call, so the pointer must not outlive the force step, whether or not that
    // step took it.
    g_TickGravity = nullptr;
  }
  if (!man) return 20;

  // Where the forces put the body, before any collision pass shifts it; a pass-through returns it
  // here.
  const float passX = m_Position.x, passY = m_Position.y;
  CollidableEntity* hit = nullptr;
  XVector3 normal{0.0f, 0.0f, 0.0f};
  bool anyHit = false, passThrough = false;
  // At most four passes, ending at the first without a hit. The record is synced after each so
  // that it follows the body between passes.
  for (int step = 0; step < 4; ++step) {
    const bool stepHit = man->StepCollide(this, hit, normal);
    anyHit |= stepHit;
    SyncCollisionRecord();
    // Crates may be passed through: a concrete donkey always does so, a Vunk or phantom Vunk only
    // as the current creature with no damage pending. Such a Vunk with 5 points pending collides
    // with the crate like anything else.
    if (hit && hit->GetCollisionType() == CollisionRecord::kTypeCrate) {
      passThrough = false;
      const uint32_t type = GetCollisionType();
      if (type == CollisionRecord::kTypeConcreteDonkey) {
        passThrough = true;
      } else if (type == CollisionRecord::kTypeVunk || type == CollisionRecord::kTypePhantomVunk) {
        passThrough = IPhysicsMatch::Get().GetCurrentCreature() == this && m_PendingDamage <= 0;
      }
    }
    if (passThrough) {
      SetPosition(true, passX, passY);
      break;
    }
    if (!stepHit) break;
  }

  // A missing normal becomes straight up, so the response always has a direction to work with.
  if (normal.x * normal.x + normal.y * normal.y + normal.z * normal.z <= 1e-10f) normal = XVector3{0.0f, 1.0f, 0.0f};
  if (anyHit) {
    const XVector3 ownVelocity = m_Velocity;
    if (hit) {
      // Both velocities are saved before the response and the callbacks can change them, so each
      // side hears how the other was moving at impact. A pass-through skips the response, but both
      // are still told.
      const XVector3 hitVelocity = hit->GetVelocity();
      if (!passThrough) man->RespondToCollision(this, hit, normal);
      OnCollision(hit, ownVelocity);
      hit->OnCollision(this, hitVelocity);
    } else {
      man->RespondToCollision(this, nullptr, normal);
      OnCollision(nullptr, ownVelocity);
    }
  }
  // An ignored entity is ignored for one awake tick at most and has to be set again for the next.
  man->SetIgnoredEntity(nullptr);
  return 20;
}

// --- Non-virtual operations ---------------------------------------------------------------

void CollidableEntity::WriteIdPosition(float x, float y) {
  // The id's data carries a copy of the position as three raw floats, with z always 0.
  const float z = 0.0f;
  std::memcpy(m_EntityId.data, &x, 4);
  std::memcpy(m_EntityId.data + 4, &y, 4);
  std::memcpy(m_EntityId.data + 8, &z, 4);
}

void CollidableEntity::SetPosition(const XVector3& position, bool updateRecord) {
  SetPosition(updateRecord, position.x, position.y);
}

void CollidableEntity::SetPosition(bool updateRecord, float x, float y) {
  if (Moved(m_Position.x, x) || Moved(m_Position.y, y) || StateApplying()) {
    // Called before the position changes, so an override of the wake-up still sees the old one.
    SetAtRest(false);
    m_Position = XVector3{x, y, 0.0f};
    if (updateRecord) SyncCollisionRecord();
  }
  // Done even when nothing moved, so the id's copy is right after every call.
  WriteIdPosition(x, y);
}

void CollidableEntity::SetVelocity(float x, float y, float z) {
  if (SameBits(x, m_Velocity.x) && SameBits(y, m_Velocity.y) && SameBits(z, m_Velocity.z)) return;
  m_Velocity = XVector3{x, y, z};
  SetAtRest(false);
}

void CollidableEntity::SetRotation(const XVector3& rotation, bool updateRecord, bool keepAsleep) {
  if (SameBits(rotation.x, m_Rotation.x) && SameBits(rotation.y, m_Rotation.y) &&
      SameBits(rotation.z, m_Rotation.z) && !StateApplying())
    return;
  m_Rotation.x = rotation.x;
  m_Rotation.y = rotation.y;
  // The turn in the plane of play stays within one revolution either way.
  float angle = rotation.z;
  // The angle is clamped, not wrapped, so a body turned past the limit stays at it. The test above
  // compares the unclamped value, so asking again for an angle beyond the limit counts as a change
  // and wakes the body again.
  if (angle > kMaxAngle) angle = kMaxAngle;
  if (angle < -kMaxAngle) angle = -kMaxAngle;
  m_Rotation.z = angle;
  if (!keepAsleep) SetAtRest(false);
  if (updateRecord) SyncCollisionRecord();
}

void CollidableEntity::SetRotation(bool updateRecord, float x, float y, float angle) {
  SetRotation(XVector3{x, y, angle}, updateRecord, false);
}

CollisionRecord* CollidableEntity::GetCollisionRecord() const {
  CollisionMan* man = CollisionMan::GetInstance();
  return (man && m_CollisionIndex >= 0) ? man->GetRecord(m_CollisionIndex) : nullptr;
}

void CollidableEntity::SyncCollisionRecord() {
  if (CollisionRecord* r = GetCollisionRecord()) {
    // The offset is added as it stands; the body's rotation and scale do not affect it.
    r->worldPos = XVector3{m_Position.x + r->offset.x, m_Position.y + r->offset.y, m_Position.z + r->offset.z};
  }
}

// Overwrites the index, so a record already held must be unregistered first. The caller's record
// is copied and stays unchanged.
void CollidableEntity::RegisterCollision(const CollisionRecord& record) {
  CollisionMan* man = CollisionMan::GetInstance();
  if (!man) {
    m_CollisionIndex = -1;
    return;
  }
  const int32_t slot = man->TakeFreeSlot(this);
  if (slot < 0) {
    m_CollisionIndex = -1;
    return;
  }
  CollisionRecord r = record;
  r.slot = static_cast<uint32_t>(slot);
  r.state |= CollisionRecord::kEnabled;
  if (IsPaused()) r.state |= CollisionRecord::kDeactivated;
  m_CollisionIndex = man->AddRecord(r);
  // No record: the slot would point at this body after it is gone.
  if (m_CollisionIndex < 0) man->ReleaseSlot(r.slot);
}

ZelResult CollidableEntity::UnregisterCollision(int32_t index) {
  if (index != m_CollisionIndex || index < 0) return ZEL_E_FAIL;
  // Forgotten before the manager is asked, so the body lets go of the record even when the removal
  // fails.
  m_CollisionIndex = -1;
  CollisionMan* man = CollisionMan::GetInstance();
  return man ? man->RemoveRecord(index) : ZEL_E_FAIL;
}

// 0 also stands for having no record, so callers cannot tell that from a record of type 0.
uint32_t CollidableEntity::GetCollisionType() const {
  const CollisionRecord* r = GetCollisionRecord();
  return r ? r->type : 0;
}
void CollidableEntity::SetCollisionType(uint32_t type) {
  if (CollisionRecord* r = GetCollisionRecord()) r->type = type;
}
uint32_t CollidableEntity::GetCollisionFlags() const {
  const CollisionRecord* r = GetCollisionRecord();
  return r ? r->flags : 0;
}
void CollidableEntity::SetCollisionFlags(uint32_t flags) {
  if (CollisionRecord* r = GetCollisionRecord()) r->flags = flags;
}
void CollidableEntity::AddCollisionFlags(uint32_t flags) {
  if (CollisionRecord* r = GetCollisionRecord()) r->flags |= flags;
}
void CollidableEntity::RemoveCollisionFlags(uint32_t flags) {
  if (CollisionRecord* r = GetCollisionRecord()) r->flags &= ~flags;
}
void CollidableEntity::SetCollisionEnabled(bool enabled) {
  CollisionMan* man = CollisionMan::GetInstance();
  // Goes through the manager instead of changing the record's state here, unlike the type and flag
  // setters.
  if (man && GetCollisionRecord()) man->SetRecordEnabled(m_CollisionIndex, enabled);
}
bool CollidableEntity::IsCollisionEnabled() const {
  const CollisionRecord* r = GetCollisionRecord();
  return r && r->IsEnabled();
}
