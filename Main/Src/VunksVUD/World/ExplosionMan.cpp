/*
 * Applies explosions and keeps a short list of the live ones. AddExplosion enters the record in
 * the list, shakes the camera, cuts the landscape, lets DamageAndPush treat the bodies in reach
 * and starts a pooled effect for generic sources. LogicUpdate sets the manager's clock, from which
 * end times and the sound interval are counted, and expires old entries. Live entries stay packed
 * in the slots below m_Count, while the entity ids belong to the slots and do not move with the
 * entries. The snapshot covers list, counters and clock, but neither effects nor sound.
 */
#include "VunksVUD/World/ExplosionMan.h"

#include <cmath>

#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/RandomSound.h"
#include "XBase/XLog.h"
#include "XMath/XMath.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(ExplosionMan, "ExplosionMan", CLSID_ExplosionMan, &g_VunksVUDUnit, 0);
XEntityClass ExplosionMan::s_Class(&s_ExplosionMan_Record, BaseManager::StaticClass(), &ZelFactory<ExplosionMan>);

namespace {

// The manager constructed last; an older one that is destroyed later does not clear it.
ExplosionMan* g_Instance = nullptr;

// "explosion_1" to "explosion_3" of the "Misc" table.
constexpr int32_t kExplosionSounds[3] = {18, 19, 20};
// A flame is blown at most this far by one explosion.
constexpr float kFlameMaxPush = 16.0f;

// The fall-off of a value between its inner radius (full) and its outer radius (least).
float FallOff(float d, float inner, float outer) { return d <= inner ? 1.0f : 1.0f - (d - inner) / (outer - inner); }

// The damage at distance d, or false beyond the outer damage radius.
bool DamageAt(float dx, float dy, const ExplosionData& r, float& damage) {
  const float d2 = dx * dx + dy * dy;
  // Written as a negated comparison so that a distance that is not a number counts as outside.
  if (!(d2 <= r.fOuterRadiusDamage * r.fOuterRadiusDamage)) return false;
  const float f = FallOff(std::sqrt(d2), r.fInnerRadiusDamage, r.fOuterRadiusDamage);
  // With radii 20 and 60 and damage from 10 to 50, a body at distance 40 has a fall-off of 0.5 and
  // takes 30. Equal radii never divide by zero: whatever passed the outer test then also lies
  // within the inner radius.
  damage = r.fMinDamage + (r.fMaxDamage - r.fMinDamage) * f;
  return true;
}

// The push of a body centred dx, dy from the centre, or false beyond the outer push radius.
// Every push is lifted by 7 units; a body at the centre goes straight up.
bool PushAt(float dx, float dy, const ExplosionData& r, XVector3& impulse) {
  const float d2 = dx * dx + dy * dy;
  if (!(d2 <= r.fOuterRadiusPush * r.fOuterRadiusPush)) return false;
  const float f = FallOff(std::sqrt(d2), r.fInnerRadiusPush, r.fOuterRadiusPush);
  const float p = r.fMinPush + (r.fMaxPush - r.fMinPush) * f;
  // The lift bends only the direction; the strength comes from the true distance. For dx 24 and dy
  // 0 the vector is (24, 7) with length 25, so a push of 50 becomes (48, 14).
  const float ux = dx, uy = dy + 7.0f;
  const double length = std::sqrt(static_cast<double>(ux) * ux + static_cast<double>(uy) * uy);
  // Reached by a body 7 units straight below the centre, where the lifted vector vanishes and
  // could not be normalised.
  if (length <= 0.00001)
    impulse = XVector3{0.0f, p, 0.0f};
  else
    impulse = XVector3{static_cast<float>(ux / length) * p, static_cast<float>(uy / length) * p, 0.0f};
  return true;
}

}  // namespace

ExplosionMan::ExplosionMan() : m_Count(0), m_NextEffect(0), m_Now(0), m_LastSoundTime(0) {
  g_Instance = this;
  for (uint32_t i = 0; i < kMaxLive; ++i) {
    // Each slot gets its id once, here. Activities are owned through these ids, so every later
    // write to an entry has to preserve the slot's id.
    EntityIdTable::Register(&m_Ids[i]);
    m_Live[i] = LiveExplosion{m_Ids[i].id, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0};
  }
}

ExplosionMan::~ExplosionMan() {
  if (g_Instance == this) g_Instance = nullptr;
}

ExplosionMan* ExplosionMan::GetInstance() { return g_Instance; }

// Empties a slot but puts its registered id back.
void ExplosionMan::ClearEntry(uint32_t i) { m_Live[i] = LiveExplosion{m_Live[i].entityId, 0, 0, 0, 0, 0, 0, 0}; }

void ExplosionMan::Initialize() {
  for (uint32_t i = 0; i < kMaxLive; ++i) {
    ClearEntry(i);
    // One effect is made for each list slot, as a child task of the manager. A creation that fails
    // leaves null, which AddExplosion tests for.
    m_Effects[i] = static_cast<BaseParticleEffect*>(
        TaskMan::CreateChildTask(this, CLSID_BaseParticleEffect, "Explosion", "ExplosionMan"));
    if (m_Effects[i]) m_Effects[i]->SetEffect("Explosion");
  }
  m_Count = 0;
  m_NextEffect = 0;
  m_LastSoundTime = 0;
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  // All three sounds come from the same bank; without an audio manager its number is 0.
  const int32_t misc = static_cast<int32_t>(audio ? audio->FindBank("Misc") : 0);
  const int32_t banks[3] = {misc, misc, misc};
  RandomSound* sound = nullptr;
  RandomSound::Create(&sound, 3, kExplosionSounds, banks, false, this);
  // Attach takes over the reference handed out by Create, and null if nothing was made.
  m_Sound.Attach(sound);
}

void ExplosionMan::CleanUp() {}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t ExplosionMan::SnapshotTo(uint8_t* out) {
  // Every slot is written, live or not, so the size is constant: 32 bytes a slot, then 16 for the
  // four counters, then the task's block. RestoreFrom reads the same order, and the two must
  // change together.
  SnapshotWriter w(out);
  for (const LiveExplosion& e : m_Live) {
    w.U32(e.entityId);
    w.F32(e.radius);
    w.F32(e.x);
    w.F32(e.y);
    w.F32(e.z);
    w.I32(e.source);
    w.U32(e.activityId);
    w.U32(e.endTime);
  }
  w.U32(m_Count);
  w.U32(m_NextEffect);
  w.U32(m_Now);
  w.U32(m_LastSoundTime);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t ExplosionMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kDataSize);
  // Read into locals first, so that a refused snapshot leaves the running manager as it was.
  LiveExplosion live[kMaxLive];
  for (LiveExplosion& e : live) {
    e.entityId = r.U32();
    e.radius = r.F32();
    e.x = r.F32();
    e.y = r.F32();
    e.z = r.F32();
    e.source = r.I32();
    e.activityId = r.U32();
    e.endTime = r.U32();
  }
  const uint32_t count = r.U32();
  const uint32_t next = r.U32();
  const uint32_t now = r.U32();
  const uint32_t lastSound = r.U32();
  // A full list is valid, so the count may equal kMaxLive, but the next effect is used directly as
  // an index and must lie below it.
  if (!r.Ok() || count > kMaxLive || next >= kMaxLive) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "ExplosionMan: snapshot refused: %u live explosions, next effect %u\n",
                count, next);
    return 0;
  }
  // The entries' ids are this manager's registrations, which a restore never changes.
  for (uint32_t i = 0; i < kMaxLive; ++i) {
    live[i].entityId = m_Live[i].entityId;
    m_Live[i] = live[i];
  }
  m_Count = count;
  m_NextEffect = next;
  m_Now = now;
  m_LastSoundTime = lastSound;
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

void ExplosionMan::CustomSnapshot() {}
void ExplosionMan::CustomRestore() {}
uint32_t ExplosionMan::GetDataSize() { return kDataSize; }

// --- The live list -----------------------------------------------------------------------------

void ExplosionMan::Expire(uint32_t i) {
  // Lowered first, so that m_Count is now the index of the last live entry. Expiring slot 1 of 5
  // live entries moves entry 4 into slot 1 and clears slot 4.
  --m_Count;
  // The activity has to be removed before the entry is overwritten, as its id is stored only
  // there.
  if (ActivityMan* activities = ActivityMan::GetInstance())
    activities->RemoveActivity(static_cast<int32_t>(m_Live[i].activityId));
  // The last entry needs no move; it is just cleared.
  if (i != m_Count) {
    const uint32_t id = m_Live[i].entityId;
    m_Live[i] = m_Live[m_Count];
    m_Live[i].entityId = id;
    // The moved activity was owned by the old slot's id and would otherwise still point at a slot
    // that is now empty.
    if (ActivityMan* activities = ActivityMan::GetInstance())
      activities->SetActivityOwner(static_cast<int32_t>(m_Live[i].activityId), static_cast<int32_t>(id));
  }
  ClearEntry(m_Count);
}

uint32_t ExplosionMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  // Set before expiry, and the time base for every explosion added until the next update.
  m_Now = timeMs;
  // An entry moved into slot i is looked at on the next tick.
  for (uint32_t i = 0; i < m_Count; ++i)
    if (timeMs >= m_Live[i].endTime) Expire(i);
  return 20;
}

void ExplosionMan::AddExplosion(const ExplosionData* record, CollidableEntity* ignore) {
  if (!record) return;
  if (m_Count >= kMaxLive) {
    // The list is full: the explosion due to expire first (the lowest index of equal end
    // times) makes room, so the new one still cuts, damages and pushes.
    uint32_t oldest = 0;
    for (uint32_t i = 1; i < m_Count; ++i)
      if (m_Live[i].endTime < m_Live[oldest].endTime) oldest = i;
    // Expire lowers the count by one, which leaves the slot taken below within the array.
    Expire(oldest);
  }
  const uint32_t index = m_Count++;
  LiveExplosion& e = m_Live[index];
  e.radius = record->fOuterRadiusDamage;
  e.x = record->fPosX;
  e.y = record->fPosY;
  e.z = 0.0f;
  e.source = record->eSource;
  ActivityMan* activities = ActivityMan::GetInstance();
  // The owner passed is the slot's own id entry, matching what Expire sets when it moves an entry.
  // Without an activity manager the entry stores kNoActivity.
  e.activityId = static_cast<uint32_t>(activities ? activities->AddActivity("Explosion:" __FILE__, ActivityMan::kTypeOwned,
                                                                            &m_Ids[index])
                                                  : ActivityMan::kNoActivity);
  // In milliseconds: a damage radius of 30 gives 3000 + 500 = 3500, before the two limits are
  // applied.
  uint32_t lifetime = static_cast<uint32_t>(static_cast<int32_t>(100.0f * e.radius)) + 500;
  if (lifetime > kMaxLifetime) lifetime = kMaxLifetime;
  if (lifetime < kMinLifetime) lifetime = kMinLifetime;
  e.endTime = m_Now + lifetime;
  if (CameraMan* cameras = CameraMan::GetInstance())
    if (Camera* camera = cameras->GetCamera()) camera->Shake(e.radius * 0.4f);

  if (record->fRadiusLandscapeCut > 0.0f)
    if (LandscapeMan* land = LandscapeMan::GetInstance())
      land->GetLandscape()->Explode(e.x, e.y, record->fRadiusLandscapeCut, true);
  // Runs after the cut, and for every source; only the effect below depends on the source.
  DamageAndPush(record, ignore);
  // Rounds bring no pooled effect from here.
  if (record->eSource == SourceGeneric) {
    if (BaseParticleEffect* effect = m_Effects[m_NextEffect].Get()) {
      effect->SetPosition(XVector3{e.x, e.y, 0.0f});
      effect->Start(true, false);
    }
    // Moves on even when the slot has no effect, so this saved counter depends only on the number
    // of generic explosions. Effects are used in turn, and the one started longest ago is
    // restarted.
    m_NextEffect = (m_NextEffect + 1) % kMaxLive;
  }
}

// --- Damage and push ---------------------------------------------------------------------------

bool ExplosionMan::GetDamageAtPoint(float x, float y, const ExplosionData* record, float& damage) {
  // The bare curve for a point, without the damage cap. Beyond the radius, or without a record, it
  // returns false and leaves the output untouched.
  return record && DamageAt(x - record->fPosX, y - record->fPosY, *record, damage);
}

bool ExplosionMan::GetPushAtPoint(float x, float y, const ExplosionData* record, XVector3& impulse) {
  // Likewise the bare push, without the speed limit, the class scale or the flame limit that
  // DamageAndPush applies.
  return record && PushAt(x - record->fPosX, y - record->fPosY, *record, impulse);
}

float ExplosionMan::DamageAndPush(const ExplosionData* record, CollidableEntity* ignore) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!record || !collisions) return 0.0f;
  const ExplosionData& r = *record;
  // One query serves both effects, so it takes the larger radius; DamageAt and PushAt then each
  // test their own.
  const float reach = r.fOuterRadiusDamage > r.fOuterRadiusPush ? r.fOuterRadiusDamage : r.fOuterRadiusPush;
  uint32_t count = 0;
  CollidableEntity** found = collisions->FindEntitiesInRadius(XVector3{r.fPosX, r.fPosY, 0.0f}, ignore, count, 0, reach);
  // The scratch list belongs to the collision manager, which the bodies' own reactions may
  // query again: work on a copy.
  CollidableEntity* bodies[CollisionMan::kMaxQueryResults];
  for (uint32_t i = 0; i < count; ++i) bodies[i] = found[i];
  float largest = 0.0f;
  for (uint32_t i = 0; i < count; ++i) {
    CollidableEntity* body = bodies[i];
    if (body->IsPaused()) continue;
    const CollisionRecord* rec = body->GetCollisionRecord();
    // Distances are measured to the centre of the collision shape, which may be offset from the
    // body's position.
    const XVector3 offset = rec ? rec->offset : XVector3{0.0f, 0.0f, 0.0f};
    const float dx = body->m_Position.x + offset.x - r.fPosX;
    const float dy = body->m_Position.y + offset.y - r.fPosY;

    float damage = 0.0f;
    if (DamageAt(dx, dy, r, damage)) {
      const int32_t pending = body->GetPendingDamage();
      // With a cap of 50, 30 pending and 40 new, the sum of 70 is too much and the damage drops to
      // 20; with 60 already pending it drops to 0. The sum is taken in 64 bits so that large
      // values cannot overflow.
      if (r.iMaxDamageCap > 0 && static_cast<int64_t>(static_cast<int32_t>(damage)) + pending > r.iMaxDamageCap)
        damage = r.iMaxDamageCap - pending >= 0 ? static_cast<float>(r.iMaxDamageCap - pending) : 0.0f;
      // The fraction is cut off here (12.9 adds 12), while the largest damage below keeps it.
      body->AddPendingDamage(static_cast<int32_t>(damage), false, false);
      if (damage > largest) largest = damage;
    }

    XVector3 impulse{0.0f, 0.0f, 0.0f};
    // Damage is already booked at this point, so a body outside the push radius can still be hurt.
    if (!PushAt(dx, dy, r, impulse)) continue;
    if (r.fPushSpeedLimit > 0.00001f) {
      const XVector3& v = body->GetVelocity();
      // A fast body gets a zero impulse rather than being skipped: its Blast or ApplyImpulse is
      // still called.
      if (std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) >= r.fPushSpeedLimit) impulse = XVector3{0.0f, 0.0f, 0.0f};
    }
    const uint32_t type = body->GetCollisionType();
    Vunk* vunk = (type == CollisionRecord::kTypeVunk || type == CollisionRecord::kTypePhantomVunk)
                     ? dynamic_cast<Vunk*>(body)
                     : nullptr;
    // A body whose cast fails despite its type falls through to the plain impulse.
    Flame* flame = type == CollisionRecord::kTypeFlame ? dynamic_cast<Flame*>(body) : nullptr;
    if (vunk) {
      const VunkClassMan* classes = VunkClassMan::GetInstance();
      // Creatures are pushed in proportion to their class's scalar, or at full strength without a
      // class manager.
      const float scale =
          classes ? classes->GetClassParam(VunkClassMan::kWeaponPushScalar, vunk->GetClassIndex()) : 1.0f;
      vunk->Blast(XVector3{impulse.x * scale, impulse.y * scale, impulse.z * scale}, true);
    } else if (flame) {
      // Flames are blown no farther than 16 units, normalised as every peer does it.
      const float s = impulse.x * impulse.x + impulse.y * impulse.y + impulse.z * impulse.z;
      // Compares squares, so the limit takes effect above 256 and no root is needed.
      if (s > kFlameMaxPush * kFlameMaxPush) {
        float e = XMath::InvSqrtEstimate(s);
        // One Newton step sharpens the estimate of 1 / sqrt(s). For s = 1024 an estimate of 0.031
        // becomes about 0.031247, where 0.03125 is exact, so a push of 32 ends at just under 16.
        // Replacing this with a library root could give slightly different bits.
        e = (3.0f - e * e * s) * e * 0.5f;
        impulse = XVector3{impulse.x * e * kFlameMaxPush, impulse.y * e * kFlameMaxPush, impulse.z * e * kFlameMaxPush};
      }
      flame->Blast(impulse);
    } else {
      body->ApplyImpulse(impulse);
    }
  }
  // Judged by the largest single hit after the cap, not by the sum over all bodies.
  if (largest >= kHeavyDamage)
    if (BackgroundMan* background = BackgroundMan::GetInstance())
      if (BaseBackground* backdrop = background->GetBackground()) backdrop->TriggerReaction(2, true);
  return largest;
}

void ExplosionMan::PlayExplosionSound() {
  // More than the interval must have passed, so explosions close together share one sound.
  // Initialize sets the last time to 0, so nothing plays until the clock itself has passed the
  // interval.
  if (!(m_Now > m_LastSoundTime + kSoundInterval)) return;
  if (m_Sound) m_Sound->Play();
  // Noted even when there is no sound object, so the saved time does not depend on whether audio
  // is present.
  m_LastSoundTime = m_Now;
}
