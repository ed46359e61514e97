/*
 * Flies a projectile towards its target while steering round land. After a lead-in without
 * gravity, each tick pulls the velocity towards the target, probes the path ahead and turns away
 * if land is in the way. LogicUpdate lets the base move the round first, then steers, and finally
 * turns the mesh and the feathers to match the result. The feather effect runs from launch until
 * Detonate or Finish stops it.
 */
#include "VunksVUD/Weapons/HomingPigeonRound.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(HomingPigeonRound, "HomingPigeonRound", CLSID_HomingPigeonRound, &g_VunksVUDUnit, 0);
XEntityClass HomingPigeonRound::s_Class(&s_HomingPigeonRound_Record, ProjectileRound::StaticClass(),
                                        &ZelFactory<HomingPigeonRound>);

namespace {
constexpr float kPi = 3.14159265f;
// "WingFlapLoop", "HomingPigeonRelease_01" and "_02" of the "Misc" table.
constexpr uint32_t kMiscWingFlap = 178;
constexpr uint32_t kMiscRelease1 = 148;
constexpr uint32_t kMiscRelease2 = 149;

// Clamps to the range from -cap to cap; cap must not be negative.
float Limit(float v, float cap) { return v > cap ? cap : v < -cap ? -cap : v; }

enum class Probe { kClear, kLandAbove, kLandBelow };
}  // namespace

HomingPigeonRound::HomingPigeonRound() = default;
HomingPigeonRound::~HomingPigeonRound() = default;

void HomingPigeonRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponHomingPigeon);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  InitializeHoming();
  // The feathers keep their emitters between flights.
  m_Feathers = MakeEffect(this, "PigeonFeathers", "feathers");
  if (m_Feathers)
    m_Feathers->SetFlags(m_Feathers->GetFlags() & ~(BaseParticleEffect::kFlagRelease | BaseParticleEffect::kFlagOwner));
  SetFlightSound(MakeMiscSound(this, kMiscWingFlap, true).Get());
}

void HomingPigeonRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                   bool isSubround) {
  // Cleared before the base reset, so that the reset already sees a round without a trail.
  m_Flags &= ~kTrailOn;
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  LaunchHoming(now, kHomingMs, kLeadInMs);
  m_Heading = 0.0f;
  if (!HasFlag(kSimulated)) {
    ResetExplosionEffect("PigeonExplode");
    if (BaseParticleEffect* feathers = m_Feathers.Get()) {
      // An effect still running from an earlier flight is stopped before it is moved and started
      // again.
      if (feathers->GetFlags() & BaseParticleEffect::kFlagStarted) feathers->Stop(false, false);
      feathers->SetPosition(m_Position);
      feathers->SetDirection(m_Rotation);
      feathers->Start(true, false);
    }
    const float r = ZelRandFloat("HomingPigeonRound::ResetRound -- fSoundFactor");
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(r < 0.5f ? kMiscRelease1 : kMiscRelease2);
  }
  if (BaseMesh* mesh = m_MainMesh.Get()) mesh->PlayAnimation(mesh->FindAnimation("Fly"), true, 1.0f, 0.0f);
}

uint32_t HomingPigeonRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  if (m_HomingOver != 1) Steer(timeMs);
  // Drawn facing the way it flies: turned about y and mirrored in z flying right.
  const bool right = m_Velocity.x > 0.0f;
  // A velocity of exactly 0 in x counts as flying left.
  SetRotation(XVector3{0.0f, right ? kPi : 0.0f, 0.0f}, true, false);
  m_Scale = XVector3{0.5f, 0.5f, right ? -1.0f : 1.0f};
  if (BaseParticleEffect* feathers = m_Feathers.Get())
    if (feathers->GetFlags() & BaseParticleEffect::kFlagStarted) {
      feathers->SetPosition(m_Position);
      feathers->SetDirection(m_Rotation);
    }
  return 20;
}

// Scales the other component along with the limited one, so the direction is kept. With x at twice
// the cap, both x and y are halved. When x is limited, y is only scaled and not tested itself;
// Steer's closing limits bound each component.
XVector3 HomingPigeonRound::CapVelocity(const XVector3& v) {
  float vx = Limit(v.x, kSpeedCap), vy = v.y;
  if (std::fabs(vx - v.x) > 0.000001f) {
    // No division by zero here: x was just limited, so it lies beyond the cap and can't be 0.
    vy = v.y * vx / v.x;
  } else {
    vy = Limit(v.y, kSpeedCap);
    if (std::fabs(vy - v.y) > 0.000001f) vx = v.x * vy / v.y;
  }
  return XVector3{vx, vy, 0.0f};
}

void HomingPigeonRound::Steer(uint32_t now) {
  // The lead-in: the pigeon floats.
  if (m_Homing == 0) {
    // Set on every lead-in tick, including the one that ends it. Steering begins with the tick
    // after that.
    m_GravityFactor = 0.0f;
    if (now >= m_HomingStart) {
      m_HomingStart = 0;
      m_Homing = 1;
    }
    return;
  }
  const BaseLandscape* land = CollisionMan::GetLand();
  const float x = m_Position.x, y = m_Position.y;
  // Which comes first going out from the pigeon: land above or land below.
  Probe vertical = Probe::kClear;
  // Looks 5, 10, up to 45 units out and stops at the first hit. Land at the same distance on both
  // sides counts as above, because that side is tested first.
  for (int32_t b = 5; b <= 45 && land && vertical == Probe::kClear; b += 5) {
    const float fb = static_cast<float>(b);
    if (land->IsLandAt(x, y + fb))
      vertical = Probe::kLandAbove;
    else if (land->IsLandAt(x, y - fb))
      vertical = Probe::kLandBelow;
  }
  const float dx = m_HomingTarget.x - x, dy = m_HomingTarget.y - y, dz = m_HomingTarget.z - m_Position.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Close to the target the divisions by the distance below would blow up, so the pigeon simply
  // keeps its velocity.
  if (distance < 1.0f) return;
  ApplyImpulse(XVector3{kPull * dx / distance, kPull * dy / distance, 0.0f});
  const XVector3 capped = CapVelocity(m_Velocity);
  SetVelocity(capped.x, capped.y, 0.0f);

  // With this angle the sine is the x part and minus the cosine the y part of the direction. A
  // velocity of (3, -4) gives s = 0.6 and c = 0.8, so a 5 unit step moves by (3, -4).
  float a = atan2f(capped.x, -capped.y);  // 0 straight down, pi/2 moving right
  float speed = std::sqrt(capped.x * capped.x + capped.y * capped.y);
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, a);
  // Looks ahead in steps of 5 units, spending 10 of the budget on each clear step.
  float budget = distance < kLookAhead ? distance : kLookAhead;
  bool obstacle = false;
  float px = x, py = y;
  for (;;) {
    px += 5.0f * s;
    py -= 5.0f * c;
    if (land && land->IsLandAt(px, py)) {
      obstacle = true;
      break;
    }
    budget -= 10.0f;
    if (!(budget > 0.0f)) break;
  }
  if (obstacle) {
    // The budget left over sets the turn, so nearer land turns the pigeon harder. Out of 30, a hit
    // on the first probe leaves 30 and one on the third leaves 10.
    const float t = budget * kTurnPerUnit;
    speed = kSwerveSpeed;
    // The angle grows counter-clockwise from straight down: land below always tilts the path
    // upward, land above downward.
    bool grow = false;
    switch (vertical) {
      // With no land above or below, flying left always tilts the path upward. Flying right tilts
      // it upward if the target is to the right as well, otherwise downward.
      case Probe::kClear: grow = dx > 0.0f && capped.x > 0.0f; break;
      case Probe::kLandBelow: grow = capped.x > 0.0f; break;
      case Probe::kLandAbove: grow = capped.x < 0.0f; break;
    }
    a += grow ? t : -t;
    XMath::SinCos(s, c, a);
  }
  // Rebuilds the velocity from angle and speed. Without an obstacle this gives back the capped
  // velocity, apart from rounding and the limit on each component.
  SetVelocity(Limit(speed * s, kSpeedCap), Limit(-speed * c, kSpeedCap), 0.0f);
  const XVector3 v = m_Velocity;
  SetVelocity(Limit(v.x, kSpeedCap), Limit(v.y, kSpeedCap), 0.0f);
}

void HomingPigeonRound::StopFeathers() {
  if (m_Feathers && (m_Feathers->GetFlags() & BaseParticleEffect::kFlagStarted)) m_Feathers->Stop(false, false);
}

void HomingPigeonRound::Detonate() {
  // In the water the pigeon does not burst; its feathers are then stopped by Finish.
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
  if (m_MainMesh) m_MainMesh->StopAnimation(false);
  StopFeathers();
  if (!HasFlag(kSimulated) && m_ExplosionEffect) {
    m_ExplosionEffect->SetPosition(m_Position);
    m_ExplosionEffect->Start(true, false);
  }
}

// Covers the endings that never pass through Detonate's full path, so the feathers don't outlive
// the flight.
void HomingPigeonRound::Finish() {
  Round::Finish();
  StopFeathers();
}
