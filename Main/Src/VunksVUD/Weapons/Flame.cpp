/*
 * Runs one flame from the pool through its fall and its burning and back. Spawn starts the fall,
 * UpdateFalling ignites the flame once it rests, and UpdateBurning then works on the land for a
 * short window and on nearby bodies until the flame is spent, its end turn comes or the water
 * reaches it. Blast sends a burning flame back to its fall, and Restore skips the fall. A change
 * of state or flags has to be followed by NoteBurning, since the owner keeps its own record of
 * which slots burn.
 */
#include "VunksVUD/Weapons/Flame.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Flame, "Flame", CLSID_Flame, &g_VunksVUDUnit, 0);
XEntityClass Flame::s_Class(&s_Flame_Record, CollidableEntity::StaticClass(), &ZelFactory<Flame>);

namespace {

constexpr float kParked = -999.0f;
constexpr float kRadius = 2.0f;
// Collide-with bits: everything else is cleared, then land, crates, barrels and type 1024.
constexpr uint32_t kClearedCollisionFlags = 0xDFFF;
constexpr uint32_t kCollisionFlags = 0x419;
// Game ms: the burning window (6, not 6000: it spans the tick that opens it), the spacing of
// the entity checks and land burns, and of the damaging bursts.
constexpr uint32_t kBurnWindow = 6;
constexpr uint32_t kBurnInterval = 200;
constexpr uint32_t kDamageInterval = 1000;
constexpr int32_t kDamage = 3;
constexpr float kLandBurnRadius = 2.16f;
constexpr float kWakeRadius = 4.32f;
constexpr float kBurnReach = 4.0f;
constexpr float kVunkPush = 50.0f;
// The bodies a burning flame touches: every type bit but Vunk, round, crate, barrel, phantom
// Vunk and sentry gun.
constexpr uint32_t kBurnIgnoreMask = 0xFFFFFDA1u;
constexpr uint32_t kMiscFireHiss = 93;
constexpr uint32_t kMiscIgnite = 96;
constexpr const char* kEffectName = "DH_PetrolBombFire";

uint32_t TurnCounter() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic ? logic->GetTurnNumber() : 0;
}

void PlayMisc(uint32_t index) {
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(index);
}

}  // namespace

Flame::Flame()
    : m_State(kStatePool),
      m_EndTurn(0),
      m_SpawnTime(0),
      m_ActivityId(ActivityMan::kNoActivity),
      m_NextBurnCheck(0),
      m_NextDamageTime(0),
      m_BurnWindowEnd(0),
      m_NextLandBurn(0),
      m_DamageCount(kDamageBursts),
      m_Frozen(0),
      m_FlameFlags(0) {}

// Detaching makes the owner drop this slot. m_Owner is a plain pointer, so an owner that goes
// first must have detached its flames by then.
Flame::~Flame() { SetOwner(nullptr, 0); }

void Flame::SetOwner(WeaponMan* owner, uint32_t slot) {
  if (m_Owner) m_Owner->NoteFlameBurning(m_OwnerSlot, false);
  m_Owner = owner;
  m_OwnerSlot = slot;
  NoteBurning();
}

void Flame::NoteBurning() {
  if (m_Owner) m_Owner->NoteFlameBurning(m_OwnerSlot, IsBurning());
}

// --- Set-up -----------------------------------------------------------------------------------

void Flame::Initialize() {
  CollidableEntity::Initialize();
  m_State = kStatePool;
  m_EndTurn = m_SpawnTime = m_NextBurnCheck = m_NextDamageTime = m_BurnWindowEnd = m_NextLandBurn = 0;
  m_ActivityId = ActivityMan::kNoActivity;
  m_DamageCount = kDamageBursts;
  m_Frozen = 0;
  m_FlameFlags = 0;
  NoteBurning();
  m_Effect = static_cast<BaseParticleEffect*>(
      TaskMan::CreateChildTask(this, CLSID_BaseParticleEffect, "flame effect", "Flame"));
  if (BaseParticleEffect* e = m_Effect.Get()) {
    e->SetEffect(kEffectName);
    // The effect keeps its emitters between uses.
    e->SetFlags(e->GetFlags() & ~BaseParticleEffect::kFlagRelease);
  }
  CollisionRecord record;
  record.radius = kRadius;
  record.halfWidth = record.halfHeight = kRadius;
  RegisterCollision(record);
  SetCollisionEnabled(false);
  SetCollisionType(CollisionRecord::kTypeFlame);
  // Clearing comes before adding, as the bits of 0x419 lie within the cleared ones. The mask
  // spares 0x2000 and the upper 16 bits, which keep their values.
  RemoveCollisionFlags(kClearedCollisionFlags);
  AddCollisionFlags(kCollisionFlags);
  m_Restitution = 0.0f;
  m_Drag = 0.008f;
  SetPosition(true, kParked, kParked);
  SetAtRest(true);
}

void Flame::CleanUp() {
  CollidableEntity::CleanUp();
  if (m_Effect) m_Effect->Stop(false, false);
  RemoveActivity();
}

// --- Activity ---------------------------------------------------------------------------------

void Flame::AddActivity() {
  // Giving back the held entry first keeps the flame to one activity, so Restore and SetBurnState
  // can call this repeatedly without leaking an id.
  RemoveActivity();
  if (ActivityMan* activities = ActivityMan::GetInstance())
    m_ActivityId = activities->AddActivity("Flame: " __FILE__, ActivityMan::kTypeOwned, &m_EntityId);
}

void Flame::RemoveActivity() {
  // Whatever id the manager gave, a refused one too, goes back once.
  if (m_ActivityId != ActivityMan::kNoActivity)
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_ActivityId);
  m_ActivityId = ActivityMan::kNoActivity;
}

// --- Life -------------------------------------------------------------------------------------

void Flame::Spawn(const XVector3& position, const XVector3& velocity, uint32_t lifespan) {
  m_FlameFlags |= kFlagInUse;
  SetPosition(position, true);
  SetVelocity(velocity.x, velocity.y, velocity.z);
  SetCollisionEnabled(true);
  SetAtRest(false);
  const uint32_t now = TaskMan::CurrentGameTime();
  // The end turn is absolute: lit in turn 7 with a lifespan of 2, the flame goes out at the first
  // update that finds the counter at 9 or more.
  m_EndTurn = TurnCounter() + lifespan;
  m_SpawnTime = now;
  m_NextBurnCheck = m_NextDamageTime = 0;
  m_DamageCount = kDamageBursts;
  m_State = kStateFalling;
  NoteBurning();
  m_GravityFactor = 0.25f;
  m_WindFactor = 0.2f;
  if (BaseParticleEffect* e = m_Effect.Get()) {
    e->SetCurrentTime(now);
    e->Start(false, false);
    e->ArmLayerStarts();
    e->SetPosition(position);
  }
  AddActivity();
}

// Timers, count and position go back to their pool values, so a caller in mid-update has to return
// at once, as LogicUpdate and UpdateBurning do.
void Flame::Extinguish() {
  m_FlameFlags &= ~kFlagInUse;
  m_State = kStatePool;
  NoteBurning();
  if (m_Effect) m_Effect->Stop(false, false);  // the particles fade
  RemoveActivity();
  SetCollisionEnabled(false);
  SetAtRest(true);
  SetPosition(true, kParked, kParked);
  m_EndTurn = m_SpawnTime = m_BurnWindowEnd = m_NextLandBurn = m_NextBurnCheck = m_NextDamageTime = 0;
  m_DamageCount = kDamageBursts;
  m_FlameFlags = 0;
  NoteBurning();
}

void Flame::OpenBurnWindow(uint32_t now) {
  m_BurnWindowEnd = now + kBurnWindow;
  // The first land burn is due at once and the next one 200 ms later, past the 6 ms window, so one
  // opening makes at most one hole.
  m_NextLandBurn = now;
  const float wind = s_Wind ? s_Wind() : 0.0f;
  if (m_Effect) m_Effect->SetWindVector(XVector3{wind * 0.125f, 0.0f, 0.0f});
}

void Flame::Restore(const XVector3& position, uint32_t endTurn, int32_t damageCount, uint32_t spawnTime, float scale) {
  m_FlameFlags |= kFlagInUse;
  SetPosition(position, true);
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetCollisionEnabled(true);
  SetAtRest(false);
  m_EndTurn = endTurn;
  m_SpawnTime = spawnTime;
  m_DamageCount = damageCount;
  m_NextBurnCheck = m_NextDamageTime = 0;
  // SetBurnState would just store the state of a pooled flame, since it acts on changes between
  // falling and burning alone, so the set-up for burning is done by hand here.
  m_State = kStateBurning;
  NoteBurning();
  m_GravityFactor = 1.0f;
  m_WindFactor = 0.0f;
  const uint32_t now = TaskMan::CurrentGameTime();
  OpenBurnWindow(now);
  AddActivity();
  if (BaseParticleEffect* e = m_Effect.Get()) {
    e->SetCurrentTime(now);
    e->Start(false, false);
    e->ArmLayerStarts();
    e->SetPosition(position);
  }
  m_Scale = XVector3{scale, scale, scale};
  OpenBurnWindow(now);
  AddActivity();
}

// Two changes carry work with them: burning to falling and falling to burning. Any other pair just
// stores the state, so setting burning twice neither replays the sound nor reopens the window.
void Flame::SetBurnState(int32_t state) {
  const uint32_t now = TaskMan::CurrentGameTime();
  if (state == kStateFalling && m_State == kStateBurning) {
    m_GravityFactor = 0.25f;
    m_WindFactor = 0.2f;
    m_BurnWindowEnd = m_NextLandBurn = 0;
    SetVelocity(0.0f, 0.0f, 0.0f);
    AddActivity();
    if (m_Effect) m_Effect->ArmLayerStarts();
  } else if (state == kStateBurning && m_State == kStateFalling) {
    PlayMisc(kMiscIgnite);
    m_GravityFactor = 1.0f;
    m_WindFactor = 0.0f;
    OpenBurnWindow(now);
    AddActivity();
    if (m_Effect) m_Effect->ArmLayerStarts();
  }
  m_State = state;
  NoteBurning();
}

// Closes the land window but leaves the state at burning, so UpdateBurning goes on checking
// bodies. A zero end also keeps the closing steps there from running.
void Flame::StopBurning() {
  m_BurnWindowEnd = 0;
  SetVelocity(0.0f, 0.0f, 0.0f);
  RemoveActivity();
}

void Flame::ResumeBurning() {
  OpenBurnWindow(TaskMan::CurrentGameTime());
  AddActivity();
}

void Flame::Blast(const XVector3& impulse) {
  if (m_State != kStateBurning) return;
  // The change of state zeroes the velocity, so the impulse has to come after it or it would be
  // lost.
  SetBurnState(kStateFalling);
  ApplyImpulse(impulse);
}

void Flame::Freeze() {
  // A flame paused for another reason is not marked as frozen, so Unfreeze leaves it paused.
  if (IsPaused()) return;
  Deactivate();
  m_Frozen = 1;
}

void Flame::Unfreeze() {
  if (!m_Frozen) return;
  Activate();
  m_Frozen = 0;
}

// --- The tick ---------------------------------------------------------------------------------

bool Flame::GroundWithin(float drop) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  return collisions && collisions->FindGround(m_Position, this, 0, false, nullptr, drop) > 0.0f;
}

uint32_t Flame::LogicUpdate(uint32_t timeMs) {
  if (!IsInUse()) {
    if (!IsPaused()) Deactivate();
    return 20;
  }
  if (TurnCounter() >= m_EndTurn) {
    Extinguish();
    return 20;
  }
  CollidableEntity::LogicUpdate(timeMs);
  const WaterMan* water = WaterMan::GetInstance();
  // Tested after the base update, so against the moved position. With the water at 100, a flame
  // goes out once its centre is below 105.
  if (water && water->GetWaterLevel() + 5.0f > m_Position.y) {
    PlayMisc(kMiscFireHiss);
    Extinguish();
    return 20;
  }
  // This comes before the state step because SetBurnState takes a new activity when a resting
  // flame ignites; done afterwards, it would give that one back at once.
  if (IsAtRest()) RemoveActivity();
  if (m_State == kStateFalling)
    UpdateFalling();
  else if (m_State == kStateBurning)
    UpdateBurning(timeMs);
  return 20;
}

uint32_t Flame::GraphicUpdate(uint32_t) { return 0; }

void Flame::UpdateFalling() {
  const float wind = s_Wind ? s_Wind() : 0.0f;
  if (BaseParticleEffect* e = m_Effect.Get()) {
    e->SetPosition(XVector3{m_Position.x, m_Position.y - 2.0f, m_Position.z});
    GiveWind(*e, wind);
  }
  if (IsAtRest()) SetBurnState(kStateBurning);
}

void Flame::UpdateBurning(uint32_t now) {
  if (m_Effect) m_Effect->SetPosition(XVector3{m_Position.x, m_Position.y - 2.0f, m_Position.z});
  // A window opened at 1000 ends at 1006: an update at 1005 still burns land, and one at 1006
  // closes the window. Closing resets the end to 0, so it happens once per opening.
  if (m_BurnWindowEnd > now) {
    BurnLand(now);
  } else if (m_BurnWindowEnd != 0) {
    if (GroundWithin(6.0f)) SetAtRest(false);
    SetVelocity(0.0f, 0.0f, 0.0f);
    m_BurnWindowEnd = m_NextLandBurn = 0;
    RemoveActivity();
  }
  if (now >= m_NextBurnCheck) {
    m_NextBurnCheck = now + kBurnInterval;
    if (BurnEntities(now)) {
      Extinguish();
      return;
    }
  }
  if (m_Effect) GiveWind(*m_Effect, s_Wind ? s_Wind() : 0.0f);
}

// The effect is told the wind when it differs from the wind the effect holds. The effect's wind
// is part of its snapshot, so a restored turn gives the effect the same winds as the turn did.
void Flame::GiveWind(BaseParticleEffect& effect, float wind) {
  if (std::fabs(wind - effect.GetWindVector().x) > 0.00001f) effect.SetWindVector(XVector3{wind, 0.0f, 0.0f});
}

void Flame::BurnLand(uint32_t now) {
  if (GroundWithin(6.0f)) {
    const float wind = s_Wind ? s_Wind() : 0.0f;
    // Renewed on every update within the window, ahead of the spacing test: a wind of 0.2 gives 3
    // sideways and 15 down.
    SetVelocity(wind * 150.0f * 0.1f, -15.0f, 0.0f);
  }
  if (now < m_NextLandBurn) return;
  XVector3 p{m_Position.x, m_Position.y + 2.0f, m_Position.z};
  // A draw of 0.25 shifts the hole by -1. Both values are drawn before the test for land, so the
  // number of draws does not depend on whether there is any.
  p.x += 4.0f * ZelRandFloat("Flame::BurnLand -- vBurnLoc.x") - 2.0f;
  p.y += 4.0f * ZelRandFloat("Flame::BurnLand -- vBurnLoc.y") - 2.0f;
  if (BaseLandscape* land = CollisionMan::GetLand()) land->Explode(p.x, p.y, kLandBurnRadius, false);
  if (CollisionMan* collisions = CollisionMan::GetInstance()) {
    uint32_t count = 0;
    // Resting bodies within 4.32, twice the hole's radius, are woken so that they can fall if the
    // hole took their ground.
    CollidableEntity** found = collisions->FindEntitiesInRadius(p, this, count, 0, kWakeRadius);
    for (uint32_t i = 0; i < count; ++i) found[i]->SetAtRest(false);
  }
  m_NextLandBurn = now + kBurnInterval;
}

int32_t Flame::DamageFor(CollidableEntity* body) const {
  int32_t damage = kDamage;
  const Vunk* vunk = body->GetCollisionType() == CollisionRecord::kTypeVunk ? dynamic_cast<const Vunk*>(body) : nullptr;
  CardsMan* cards = CardsMan::GetInstance();
  if (vunk && cards) {
    uint32_t d = static_cast<uint32_t>(damage);
    const int32_t team = static_cast<int32_t>(vunk->GetTeam());
    // A receiving card works on the result of the one before it: two cards that double would turn
    // 3 into 6 and then 12.
    cards->ForEachInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(team)) card.ApplyVunkFlameDamageMod(d);
    });
    // A hook's answer past the int range counts as the largest damage, never as a heal.
    damage = d > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(d);
  }
  return damage;
}

// One burst covers all the bodies found and costs one count; a check that finds nobody costs none.
// With a body in reach throughout, bursts at 1000, 2000 and 3000 take the count from 3 to 0, and
// the last returns true. The checks between them push Vunks without damage.
bool Flame::BurnEntities(uint32_t now) {
  const uint32_t due = m_NextDamageTime;
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return false;
  uint32_t count = 0;
  CollidableEntity** found =
      collisions->FindEntitiesInRadius(XVector3{m_Position.x, m_Position.y + 2.0f, m_Position.z}, this, count,
                                       kBurnIgnoreMask, kBurnReach);
  // The pushes below may query the collision manager again: the list is copied first.
  CollidableEntity* bodies[CollisionMan::kMaxQueryResults];
  const uint32_t n = count < CollisionMan::kMaxQueryResults ? count : CollisionMan::kMaxQueryResults;
  for (uint32_t i = 0; i < n; ++i) bodies[i] = found[i];
  bool damaged = false;
  for (uint32_t i = 0; i < n; ++i) {
    CollidableEntity* body = bodies[i];
    if (body->GetCollisionType() == CollisionRecord::kTypeVunk)
      if (Vunk* vunk = dynamic_cast<Vunk*>(body)) {
        XVector3 push{0.34f, 0.94f, 0.0f};
        const float fx = m_Velocity.x, vx = vunk->GetVelocity().x;
        // The push follows the flame's sideways motion, or the Vunk's if the flame is still. When
        // both are still it goes against the way the Vunk faces: one facing right gets (-17, 47).
        if (fx < -0.00001f)
          push.x = -push.x;
        else if (fx <= 0.00001f && (vx < -0.00001f || (std::fabs(vx) <= 0.00001f && vunk->IsFacingRight())))
          push.x = -push.x;
        // The old speed is wiped first, so pushes 200 ms apart do not add up.
        vunk->SetVelocity(0.0f, 0.0f, 0.0f);
        vunk->Blast(XVector3{push.x * kVunkPush, push.y * kVunkPush, 0.0f}, true);
      }
    if (now >= due) {
      body->AddPendingDamage(DamageFor(body));
      damaged = true;
    }
  }
  if (!damaged) return false;
  m_NextDamageTime = now + kDamageInterval;
  return --m_DamageCount <= 0;
}

void Flame::OnCollision(CollidableEntity* other, const XVector3&) {
  if (other) {
    // Contact damage is added when the body has none pending, so repeated touches do not pile up.
    // It neither spends a burst nor moves the next damage time.
    if (m_State == kStateBurning && other->GetPendingDamage() <= 0) other->AddPendingDamage(DamageFor(other));
  } else if (m_State == kStateFalling && GroundWithin(4.0f)) {
    SetVelocity(0.0f, 0.0f, 0.0f);
  }
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t Flame::SnapshotTo(uint8_t* out) {
  // Nine 4-byte values, the frozen byte with its padding and the flags make the 44 bytes of
  // kBlockSize. RestoreFrom reads in the same order, so a new field changes both methods and the
  // constant.
  SnapshotWriter w(out);
  w.I32(m_State);
  w.U32(m_EndTurn);
  w.U32(m_SpawnTime);
  w.I32(m_ActivityId);
  w.U32(m_NextBurnCheck);
  w.U32(m_NextDamageTime);
  w.U32(m_BurnWindowEnd);
  w.U32(m_NextLandBurn);
  w.I32(m_DamageCount);
  w.U8(m_Frozen);
  w.Zeros(3);
  w.U32(m_FlameFlags);
  return w.Size() + CollidableEntity::SnapshotTo(w.Cursor());
}

uint32_t Flame::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // The values wait in locals until the state and the base block have been accepted, so a refusal
  // leaves the flame's own fields as they were.
  const int32_t state = r.I32();
  const uint32_t endTurn = r.U32(), spawn = r.U32();
  const int32_t activity = r.I32();
  const uint32_t check = r.U32(), damageTime = r.U32(), window = r.U32(), landBurn = r.U32();
  const int32_t bursts = r.I32();
  const uint8_t frozen = r.U8();
  r.Skip(3);
  const uint32_t flags = r.U32();
  if (!r.Ok() || state < kStatePool || state > kStateBurning) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Flame: snapshot refused: state %d\n", state);
    return 0;
  }
  const uint32_t base = CollidableEntity::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_State = state;
  m_EndTurn = endTurn;
  m_SpawnTime = spawn;
  m_ActivityId = activity;
  m_NextBurnCheck = check;
  m_NextDamageTime = damageTime;
  m_BurnWindowEnd = window;
  m_NextLandBurn = landBurn;
  m_DamageCount = bursts;
  m_Frozen = frozen;
  m_FlameFlags = flags;
  NoteBurning();
  return kBlockSize + base;
}

void Flame::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Compares the base block alone: the flame's 44 bytes ahead of it are stepped over.
  CollidableEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void Flame::PostRestoreSnapshot() {
  // The flame's block holds nothing of its effect, so the effect is started or stopped here to
  // match the restored in-use flag.
  BaseParticleEffect* e = m_Effect.Get();
  if (!e) return;
  if (IsInUse())
    e->Start(true, false);
  else
    e->Stop(false, false);
}

void Flame::CustomSnapshot() {}
void Flame::CustomRestore() {}
uint32_t Flame::GetDataSize() { return kDataSize; }
