/*
 * Flies the missile by switching between free tumbling and steered thrust. LogicUpdate runs the
 * projectile's own tick, then uses m_Homing to choose Steer or Tumble. Tumble sets that flag once
 * m_HomingStart is reached; the base class's FuseExpired clears it and sets m_HomingOver, so the
 * round goes back to Tumble for its fall. ResetRound must run before each flight, since
 * LaunchHoming sets the times and the target.
 */
#include "VunksVUD/Weapons/HomingRound.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(HomingRound, "HomingRound", CLSID_HomingRound, &g_VunksVUDUnit, 0);
XEntityClass HomingRound::s_Class(&s_HomingRound_Record, ProjectileRound::StaticClass(), &ZelFactory<HomingRound>);

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;
// "HomingFire" of the "Misc" table.
constexpr uint32_t kMiscHomingFire = 172;
}  // namespace

HomingRound::HomingRound() = default;
HomingRound::~HomingRound() = default;

void HomingRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponHomingMissile);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  InitializeHoming();
  SetFlightSound(MakeMiscSound(this, kMiscHomingFire, false).Get());
}

void HomingRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                             bool isSubround) {
  m_Flags &= ~kTrailOn;
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  // The homing time replaces the record's fuse.
  LaunchHoming(now, kHomingMs, kLeadInMs);
  ResetExplosionEffect("Explosion");
}

uint32_t HomingRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  if (m_Homing)
    Steer();
  else
    Tumble(timeMs);
  return 20;
}

// The turn limit applies to the drawn heading only. The thrust uses the target angle c directly,
// so the missile can accelerate one way while still drawn facing another.
void HomingRound::Steer() {
  // The angle whose thrust (-cos, -sin) points at the target.
  float c = -kPi / 2.0f - atan2f(m_HomingTarget.x - m_Position.x, m_HomingTarget.y - m_Position.y);
  if (c <= -kPi) c += kTwoPi;
  float d = c - m_Heading;
  // Picks the shorter way round: heading 3.0 and wanted angle -3.0 give d = -6.0, which becomes
  // about 0.283, a small turn across pi instead of nearly a full circle.
  if (d >= kPi)
    d -= kTwoPi;
  else if (d <= -kPi)
    d += kTwoPi;
  const float turn = d > kMaxTurn ? kMaxTurn : d < -kMaxTurn ? -kMaxTurn : d;
  m_Heading += turn;
  SetRotation(XVector3{0.0f, 0.0f, m_Heading}, true, false);
  float s = 0.0f, co = 0.0f;
  XMath::SinCos(s, co, c);
  ApplyImpulse(XVector3{-kThrust * co, -kThrust * s, 0.0f});
  const XVector3 v = m_Velocity;
  // Scaling all components by one factor keeps the direction: (240, 180, 0) has length 300, so it
  // becomes (160, 120, 0).
  if (v.x * v.x + v.y * v.y + v.z * v.z > kTopSpeed * kTopSpeed) {
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                    static_cast<double>(v.z) * v.z);
    const float k = static_cast<float>(kTopSpeed / length);
    SetVelocity(v.x * k, v.y * k, v.z * k);
  }
}

void HomingRound::Tumble(uint32_t now) {
  XVector3 rotation = m_Rotation;
  // The first tick after a launch adopts the drawn rotation, so the tumble carries on from the
  // launch pose without a jump.
  if (m_TakeHeading) {
    m_Heading = rotation.z;
    m_TakeHeading = 0;
  } else {
    rotation.z = m_Heading;
  }
  SetRotation(rotation, true, false);
  // Turns against its horizontal travel.
  if (m_Velocity.x > 0.0f) {
    m_Heading -= kTumble;
    if (m_Heading <= -kPi) m_Heading += kTwoPi;
  } else {
    m_Heading += kTumble;
    if (m_Heading >= kPi) m_Heading -= kTwoPi;
  }
  // m_HomingStart is 0 once homing has begun, so the time test alone would pass again after the
  // fuse; m_HomingOver is what stops a second homing phase.
  if (m_HomingOver == 0 && now >= m_HomingStart) {
    m_Homing = 1;
    m_HomingStart = 0;
    if (!HasFlag(kSimulated)) {
      if (m_TrailEffect) m_TrailEffect->Start(true, false);
      if (m_LockOnSound) m_LockOnSound->Play();
    }
    m_Flags |= kTrailOn;
    m_GravityFactor = 0.0f;
  }
}
