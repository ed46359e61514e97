/*
 * Drops a bomb nose down and lets it drill through land until its drill ticks or its time run out.
 * OnCollision changes falling to drilling and CheckDrillExit changes it back when there is open
 * space below; the two must stay mirror images, as one turns off the gravity, magnet pull,
 * collision flag and trail that the other turns on again. While drilling, DrillStep moves the body
 * itself along m_DrillDirection, which LogicUpdate derives from the rotation on each tick.
 * Detonate always finishes the round, so callers test IsActive before they go on.
 */
#include "VunksVUD/Weapons/BunkerBusterRound.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XLog.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(BunkerBusterRound, "BunkerBusterRound", CLSID_BunkerBusterRound, &g_VunksVUDUnit, 0);
XEntityClass BunkerBusterRound::s_Class(&s_BunkerBusterRound_Record, ProjectileRound::StaticClass(),
                                        &ZelFactory<BunkerBusterRound>);

namespace {
// "bunkBustFall" and "bunkBustDrill" of the "Misc" table.
constexpr uint32_t kMiscFall = 86;
constexpr uint32_t kMiscDrill = 87;
constexpr float kPi = 3.14159265f;
// Seconds per tick, matching the 20 ms that LogicUpdate returns: a drill speed of 50 moves the
// bomb 1 unit per tick.
constexpr float kTick = 0.02f;
// The rotation whose nose, (-cos a, -sin a), points straight down.
constexpr float kNoseDown = kPi / 2.0f;

void StopIfPlaying(BaseSound* sound) {
  if (sound && sound->IsPlaying()) sound->Stop();
}
}  // namespace

// The reserved members steer nothing in this code; they are carried through the snapshot so that a
// restored round writes the same values again.
BunkerBusterRound::BunkerBusterRound()
    : m_Stage(kStageNone),
      m_DrillTicksLeft(0),
      m_Timeout(0),
      m_DrillDirection{0.0f, -1.0f, 0.0f},
      m_Reserved{0.0f, 0.0f, 0.0f},
      m_ReservedByte(0),
      m_ReservedWord(0) {}
BunkerBusterRound::~BunkerBusterRound() = default;

void BunkerBusterRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponBunkerBuster);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_TrailEffect) m_TrailEffect->SetEffect("bunkerbombA");
  m_Flags |= kTrailOn;
  m_DrillEffect = MakeEffect(this, "bunkerbombB", "drill effect");
  m_FallSound = MakeMiscSound(this, kMiscFall, false);
  m_DrillSound = MakeMiscSound(this, kMiscDrill, true);
  for (BaseSound* sound : {m_FallSound.Get(), m_DrillSound.Get()})
    if (sound) sound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
  m_Stage = kStageNone;
  m_ReservedByte = 0;
}

void BunkerBusterRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool) {
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, false);
  AddCollisionFlags(0x1 | 0x4);
  RemoveCollisionFlags(0x80);
  if (m_Params) {
    m_GravityFactor = m_Params->fGravityFactor;
    m_MagnetFactor = m_Params->fAffectedByMagnets;
  }
  m_Restitution = 0.0f;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // Set here for the whole flight and not refilled on a new contact: a bomb that drills through
  // one piece of land has just the remaining ticks for the next. Without a WeaponMan the default
  // tuning applies.
  m_DrillTicksLeft = weapons ? weapons->GetTuning().iBunkerBusterTicks : WeaponMan::Tuning{}.iBunkerBusterTicks;
  m_Timeout = now + kTimeoutMs;
  m_DrillDirection = XVector3{0.0f, -1.0f, 0.0f};
  // Nose down, as the drill direction says: a bomb that meets the land in its first tick
  // drills down, not along the launch's level rotation.
  SetRotation(true, m_Rotation.x, m_Rotation.y, kNoseDown);
  m_Stage = kStageFalling;
  if (!HasFlag(kSimulated)) {
    if (m_DrillEffect) {
      // Its emitters exist but do not emit until it drills.
      m_DrillEffect->SetCurrentTime(now);
      m_DrillEffect->Start(false, false);
    }
    if (m_FallSound) m_FallSound->Play();
    ResetExplosionEffect("Explosion");
  }
}

// Turns a rotation into the unit vector of the nose: pi/2 gives (0, -1), straight down, and 0
// gives (-1, 0).
void BunkerBusterRound::PointDrillAlong(float angle) {
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, angle);
  m_DrillDirection = XVector3{-c, -s, 0.0f};
}

uint32_t BunkerBusterRound::LogicUpdate(uint32_t timeMs) {
  // It never bounces or slides after a contact.
  m_Restitution = 0.0f;
  // Set again before each base update, since that update may handle a contact.
  m_Friction = 1000.0f;
  ProjectileRound::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  // The rotation is the source and the direction follows it, in both stages, so that drilling
  // begins along the nose the bomb had in flight.
  PointDrillAlong(m_Rotation.z);
  if (m_Stage == kStageDrilling) {
    // With no bounce and such high friction a contact can leave the body at rest; that is cleared
    // so that the drill carries on.
    SetAtRest(false);
    DrillStep();
  } else if (m_Stage == kStageFalling) {
    SetAtRest(false);
    UpdateRotation();
  }
  if (!IsActive()) return 20;
  // Placed after the drill step, so the effect sits ahead of the nose at the new position.
  if (!HasFlag(kSimulated) && m_DrillEffect)
    m_DrillEffect->SetPosition(XVector3{m_Position.x + kEffectLead * m_DrillDirection.x,
                                        m_Position.y + kEffectLead * m_DrillDirection.y,
                                        m_Position.z + kEffectLead * m_DrillDirection.z});
  // An upper limit on the whole flight, falling and drilling together, for a bomb that meets
  // nothing.
  if (timeMs >= m_Timeout && IsActive()) Detonate();
  return 20;
}

void BunkerBusterRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  ProjectileRound::OnCollision(other, velocity);
  if (!IsActive()) return;
  const BaseLandscape* land = CollisionMan::GetLand();
  // A body, missing land or land that cannot be destroyed ends the bomb at once, even in the
  // middle of drilling.
  if (other || !land || (land->GetFlags() & BaseLandscape::LandIndestructible)) {
    Detonate();
    return;
  }
  // The land around a drilling bomb may keep reporting contacts; the set-up below must run just
  // once for each entry.
  if (m_Stage == kStageDrilling) return;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetAtRest(false);
  // DrillStep sets the path from here on and adds the magnets itself, so neither gravity nor the
  // usual magnet pull may move the body too.
  m_GravityFactor = 0.0f;
  m_MagnetFactor = 0.0f;
  RemoveCollisionFlags(0x1);
  m_Stage = kStageDrilling;
  if (!HasFlag(kSimulated)) {
    if (m_TrailEffect) m_TrailEffect->DisarmLayerStarts();
    if (m_DrillEffect) m_DrillEffect->ArmLayerStarts();
    StopIfPlaying(m_FallSound.Get());
    if (m_DrillSound) m_DrillSound->Play();
  }
}

// One tick of drilling, in a fixed order: turn towards a magnet, cut the hole where the bomb is,
// move on, then check for open space and for the last tick.
void BunkerBusterRound::DrillStep() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const float speed = weapons ? weapons->GetTuning().fBunkerBusterSpeed : WeaponMan::Tuning{}.fBunkerBusterSpeed;
  XVector3 force{0.0f, 0.0f, 0.0f};
  if (weapons) weapons->GetMagnetForce(m_Position, force);
  // Without a noticeable magnet force the direction stays as it is.
  if (force.x * force.x + force.y * force.y + force.z * force.z > 1e-10f) {
    const float factor = m_Params ? m_Params->fAffectedByMagnets : 0.0f;
    force = XVector3{force.x * factor, force.y * factor, force.z * factor};
    // The inverse of PointDrillAlong: the rotation whose nose points along drill velocity plus
    // magnet force. Straight down, atan2(0, -1) is pi, which gives -3pi/2 and, after the
    // correction below, pi/2 again.
    float t = -kPi / 2.0f - std::atan2(m_DrillDirection.x * speed + force.x, m_DrillDirection.y * speed + force.y);
    if (t <= -kPi) t += 2.0f * kPi;
    const float a = m_Rotation.z;
    // Takes the short way round. From a = 3.0 to t = -3.0 the difference is -6.0, which becomes
    // about 0.28 after adding a full turn.
    float delta = t - a;
    if (delta >= kPi)
      delta -= 2.0f * kPi;
    else if (delta <= -kPi)
      delta += 2.0f * kPi;
    // The turn per tick is limited, so a strong magnet bends the path into a curve instead of
    // snapping the nose round.
    if (delta > kMaxTurn) delta = kMaxTurn;
    if (delta < -kMaxTurn) delta = -kMaxTurn;
    SetRotation(true, m_Rotation.x, m_Rotation.y, a + delta);
    PointDrillAlong(a + delta);
  }
  // A test shot moves on in the same way but leaves the land, mines and gravestones untouched.
  if (!HasFlag(kSimulated)) {
    if (BaseLandscape* land = CollisionMan::GetLand()) land->Explode(m_Position.x, m_Position.y, kHoleRadius, false);
    // Woken after the hole is cut, because the land they rest on may now be gone.
    if (WeaponMan* man = WeaponMan::GetInstance()) man->WakeMinesNear(m_Position, kHoleRadius);
    if (VunkMan* vunks = VunkMan::GetInstance()) vunks->WakeGravestonesNear(kHoleRadius, m_Position);
  }
  const float step = speed * kTick;
  SetPosition(XVector3{m_Position.x + m_DrillDirection.x * step, m_Position.y + m_DrillDirection.y * step,
                       m_Position.z + m_DrillDirection.z * step},
              true);
  --m_DrillTicksLeft;
  CheckDrillExit();
  // Tested after the exit check, so a bomb that comes out on its last tick still explodes there.
  if (m_DrillTicksLeft <= 0 && IsActive()) Detonate();
}

// Tests a box whose top edge lies at the bottom of the body. With the position at y = 100, a half
// height of 3 and h for kExitHalfHeight, the box is centred on 97 - h and reaches from 97 down to
// 97 - 2h.
void BunkerBusterRound::CheckDrillExit() {
  const BaseLandscape* land = CollisionMan::GetLand();
  const CollisionRecord* record = GetCollisionRecord();
  const float halfWidth = record ? record->radius : GetBlock().fCollisionRadius;
  // The box below the body: a bomb whose body is larger than the box's height would find the
  // box clear as soon as it touches the land, come out at once and never drill.
  const float below = record ? record->halfHeight : 0.0f;
  if (!land || !land->IsAreaClear(m_Position.x, m_Position.y - below - kExitHalfHeight, halfWidth, kExitHalfHeight))
    return;
  // Brings back the values that OnCollision set to zero; without them the bomb would hang in the
  // open space.
  if (m_Params) {
    m_GravityFactor = m_Params->fGravityFactor;
    m_MagnetFactor = m_Params->fAffectedByMagnets;
  }
  AddCollisionFlags(0x1);
  if (!HasFlag(kSimulated)) {
    if (m_TrailEffect) m_TrailEffect->ArmLayerStarts();
    if (m_DrillEffect) m_DrillEffect->DisarmLayerStarts();
    StopIfPlaying(m_DrillSound.Get());
  }
  // Falling again, so the next contact with the land starts another drill with the ticks that are
  // left.
  m_Stage = kStageFalling;
}

void BunkerBusterRound::Detonate() {
  Round::Detonate();
  Finish();
}

void BunkerBusterRound::Finish() {
  Round::Finish();
  // Both sounds and the effect are stopped whatever the stage, since a round can be finished while
  // falling as well as while drilling.
  if (m_DrillEffect && (m_DrillEffect->GetFlags() & BaseParticleEffect::kFlagArmed)) m_DrillEffect->Stop(false, false);
  StopIfPlaying(m_FallSound.Get());
  StopIfPlaying(m_DrillSound.Get());
  m_Stage = kStageNone;
}

void BunkerBusterRound::PostRestoreSnapshot() {
  // The drill sound starts again at the next contact with the land.
  StopIfPlaying(m_DrillSound.Get());
  Round::PostRestoreSnapshot();
}

uint32_t BunkerBusterRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_Stage);
  w.I32(m_DrillTicksLeft);
  w.U32(m_Timeout);
  w.F32(m_DrillDirection.x);
  w.F32(m_DrillDirection.y);
  w.F32(m_DrillDirection.z);
  w.F32(m_Reserved.x);
  w.F32(m_Reserved.y);
  w.F32(m_Reserved.z);
  w.U8(m_ReservedByte);
  // Padding that keeps the next word aligned; RestoreFrom skips the same three bytes.
  w.Zeros(3);
  w.U32(m_ReservedWord);
  return w.Size() + ProjectileRound::SnapshotTo(w.Cursor());
}

uint32_t BunkerBusterRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t stage = r.U32();
  const int32_t ticks = r.I32();
  const uint32_t timeout = r.U32();
  const XVector3 dir{r.F32(), r.F32(), r.F32()};
  const XVector3 reserved{r.F32(), r.F32(), r.F32()};
  const uint8_t reservedByte = r.U8();
  r.Skip(3);
  const uint32_t reservedWord = r.U32();
  // Checked before the base class reads its block, so a refused stage changes nothing in the
  // round.
  if (!r.Ok() || stage > kStageDrilling) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "BunkerBusterRound: snapshot refused: stage %u\n", stage);
    return 0;
  }
  const uint32_t base = ProjectileRound::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_Stage = stage;
  m_DrillTicksLeft = ticks;
  m_Timeout = timeout;
  m_DrillDirection = dir;
  m_Reserved = reserved;
  m_ReservedByte = reservedByte;
  m_ReservedWord = reservedWord;
  return kBlockSize + base;
}

void BunkerBusterRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  ProjectileRound::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void BunkerBusterRound::CustomSnapshot() {}
void BunkerBusterRound::CustomRestore() {}
uint32_t BunkerBusterRound::GetDataSize() { return kDataSize; }
