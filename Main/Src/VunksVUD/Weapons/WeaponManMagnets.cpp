// The weapon manager's operations over its electromagnets and sentry guns: the magnetic field
// every body that feels magnets adds to its forces, and the waking of resting pooled entities
// near a point.
#include <cmath>

#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/WeaponMan.h"

namespace {
// Squared distances within which a magnet does not act: a red one not within 4 units (the
// body would sit on it), a blue one only at its very centre.
constexpr float kRedDeadZone = 16.0f;
constexpr float kBlueDeadZone = 1e-10f;
// The largest force of one magnet.
constexpr float kMaxMagnetForce = 1000.0f;
}  // namespace

void WeaponMan::GetMagnetForce(const XVector3& point, XVector3& force) const {
  force = XVector3{0.0f, 0.0f, 0.0f};
  // Every magnet was found off, and no round has been switched on since: none pulls.
  if (!Round::MayBeSwitchedOn()) return;
  const float reach = m_Tuning.fMagnetRadius;
  const float k = m_Tuning.fMagnetStrength * reach * reach;
  bool anyOn = false;
  for (uint32_t i = 0; i < kElectromagnetPool.count; ++i) {
    const ElectromagnetRound* magnet = static_cast<const ElectromagnetRound*>(GetElectromagnet(i));
    if (!magnet || !magnet->IsActive()) continue;
    anyOn = true;
    const float charge = magnet->GetCharge();
    if (!(charge > 0.00001f)) continue;
    const XVector3& at = magnet->GetPosition();
    const XVector3 d{at.x - point.x, at.y - point.y, at.z - point.z};
    const float h = d.x * d.x + d.y * d.y + d.z * d.z;
    const bool repels = magnet->GetPolarity() == ElectromagnetRound::kBlue;
    if (h <= (repels ? kBlueDeadZone : kRedDeadZone) || h > reach * reach) continue;
    float f = charge * k / h;
    if (f > kMaxMagnetForce) f = kMaxMagnetForce;
    if (repels) f = -f;
    const float length = static_cast<float>(std::sqrt(static_cast<double>(h)));
    force.x += f * d.x / length;
    force.y += f * d.y / length;
    force.z += f * d.z / length;
  }
  if (!anyOn) Round::NoteAllMagnetsOff();
}

void WeaponMan::WakePoolNear(const PoolRange& pool, const XVector3& point, float radius) {
  for (uint32_t i = 0; i < pool.count; ++i) {
    Round* entity = InPool(pool, i);
    if (!entity || !entity->IsActive() || !entity->IsAtRest()) continue;
    const CollisionRecord* record = entity->GetCollisionRecord();
    if (!record) continue;
    const XVector3& c = record->worldPos;
    const float dx = c.x - point.x, dy = c.y - point.y, dz = c.z - point.z;
    const float reach = record->radius + radius;
    if (dx * dx + dy * dy + dz * dz <= reach * reach) entity->SetAtRest(false);
  }
}
