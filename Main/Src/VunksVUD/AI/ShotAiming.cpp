// The shot planner's aiming: the ballistic solver, straight aim, the random aim angle and the
// character's aim error.
#include <algorithm>
#include <cmath>

#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/ShotPlanning.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XRandom.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float Gravity() {
  const CollisionMan* collisions = CollisionMan::GetInstance();
  return collisions ? collisions->GetGravity().y : CollisionMan::kNormalGravity;
}

// A launch component has the sign of its direction factor when both are positive, or both
// are negative; a zero speed agrees with any factor.
bool OppositeSigns(float value, float factor) { return (value < 0.0f && factor > 0.0f) || (value > 0.0f && factor < 0.0f); }

}  // namespace

bool ShotMan::SolveBallisticPower(Shot& shot) const {
  const WeaponData* params = GetParams(shot.eWeapon);
  if (!params) return false;
  const float G = Gravity() * params->fGravityFactor;
  const float W = CollidableEntity::GetWind() * 150.0f * params->fWindFactor;
  // A straight up or down aim has a cosine of exactly 0.
  const bool vertical = std::fabs(shot.fAimAngle) == 90.0f;
  const float a = shot.fAimAngle * kPi / 180.0f;
  const float s = vertical ? (shot.fAimAngle > 0.0f ? 1.0f : -1.0f) : std::sin(a);
  float c = vertical ? 0.0f : std::cos(a);
  if (shot.Direction == 0) c = -c;
  const float dx = shot.vTarget.x - shot.vStart.x, dy = shot.vTarget.y - shot.vStart.y;
  float vx = 0.0f, vy = 0.0f;
  if (c != 0.0f) {
    const float k = s / c;
    const float T2 = 2.0f * (dy - k * dx) / (G - W * k);
    // No positive flight time (or none at all, when the two forces cancel): not reachable.
    if (!(T2 > 0.0f) || !std::isfinite(T2)) return false;
    const float T = std::sqrt(T2);
    vx = (dx - 0.5f * W * T2) / T;
    vy = k * vx;
    if (OppositeSigns(vx, c)) shot.Direction = shot.Direction == 0 ? 1 : 0;
    if (OppositeSigns(vy, s)) shot.fAimAngle = -shot.fAimAngle;
  } else {
    // Only the wind carries the round sideways: the flight time follows from it.
    const float T2 = 2.0f * dx / W;
    if (!(T2 > 0.0f) || !std::isfinite(T2)) return false;
    const float T = std::sqrt(T2);
    vy = (dy - 0.5f * G * T2) / T;
    if (OppositeSigns(vy, s)) shot.fAimAngle = -shot.fAimAngle;
  }
  const float v = std::sqrt(vx * vx + vy * vy);
  const float lo = params->fMinShotPower, hi = params->fMaxShotPower;
  if (!(v >= lo && v <= hi)) return false;
  shot.fPower = hi > lo ? (v - lo) / (hi - lo) : 0.0f;
  shot.vLaunchVelocity = XVector2f{vx, vy};
  return true;
}

bool ShotMan::AimDirectly(Shot& shot) const {
  float angle = std::atan2(shot.vTarget.y - shot.vStart.y, shot.vTarget.x - shot.vStart.x) * 180.0f / kPi;
  shot.Direction = 1;
  if (angle > 90.0f || angle < -90.0f) {
    angle = (angle > 0.0f ? 180.0f : -180.0f) - angle;
    shot.Direction = 0;
  }
  shot.fAimAngle = angle;
  const WeaponData* params = GetParams(shot.eWeapon);
  return params && params->fMinAimAngle <= angle && angle <= params->fMaxAimAngle;
}

float ShotMan::GetRandomAimAngle(int32_t weapon) const {
  const WeaponData* params = GetParams(weapon);
  float lo = params ? params->fMinAimAngle : -90.0f, hi = params ? params->fMaxAimAngle : 90.0f;
  if (lo <= 10.0f) {
    if (ZelRandFloat("ShotMan::GetRandomAimAngle -- <0.1f") < 0.1f)
      hi = 10.0f;
    else
      lo = 10.0f;
  }
  const float a = std::max(-90.0f, lo), b = std::min(90.0f, hi);
  return a + ZelRandFloat("ShotMan::GetRandomAimAngle -- fAimAngle") * (b - a);
}

void ShotMan::AddAimError(Shot& shot) {
  switch (shot.eWeapon) {
    case kWeaponGrenade: case kWeaponClusterBomb: case kWeaponBananaBomb: case kWeaponShotgun: case kWeaponRope:
      return;
    default:
      break;
  }
  const ShotWeights& w = GetWeights(ShotPlanning::Character());
  const float lo = w.MinAimError, hi = w.MaxAimError;
  const float r = ZelRandFloat("ShotMan::AddAimError -- fAimError");
  float e = lo;
  if (shot.fPathLength <= 1000.0f) e = std::max(lo, (1.0f - shot.fPathLength / 1000.0f) * (lo + r * (hi - lo)));
  if (shot.uBounces != 0) e = lo;
  if (ZelRandFloat("ShotMan::AddAimError -- subtract aim error") < 0.5f) e = -e;
  shot.fAimAngle += e;
  if (const WeaponData* params = GetParams(shot.eWeapon)) {
    shot.fAimAngle = std::max(shot.fAimAngle, std::max(-90.0f, params->fMinAimAngle));
    shot.fAimAngle = std::min(shot.fAimAngle, std::min(90.0f, params->fMaxAimAngle));
  }
}
