/*
 * Carries a Vunk along a line of flight, tunnelling through land and throwing aside what it
 * passes. ResetRound puts the current Vunk into its kamikaze state and Detonate takes it out
 * again, so the two calls belong together. In between, LogicUpdate cuts the land along each step
 * and calls HitAround once for the bodies near it. A simulated flight skips the cuts and hits, and
 * Detonate writes the rider's loss into the test record instead.
 */
#include "VunksVUD/Weapons/KamikazeRound.h"

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksiPhoneZIZ/Classes/Vibration.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(KamikazeRound, "KamikazeRound", CLSID_KamikazeRound, &g_VunksVUDUnit, 0);
XEntityClass KamikazeRound::s_Class(&s_KamikazeRound_Record, ProjectileRound::StaticClass(), &ZelFactory<KamikazeRound>);

namespace {
// "kamikazerelease" of the "Misc" table.
constexpr uint32_t kMiscKamikazeRelease = 32;
constexpr float kThird = 0.33333334f;

// Null when there is no manager, and the callers here test the result before using it.
Vunk* CurrentVunk() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}
}  // namespace

KamikazeRound::KamikazeRound() = default;
KamikazeRound::~KamikazeRound() = default;

void KamikazeRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponKamikaze);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_TrailEffect) m_TrailEffect->SetEffect("BazookaTrail");
  m_Flags |= kTrailOn;
  SetFlightSound(MakeMiscSound(this, kMiscKamikazeRelease, false).Get());
}

void KamikazeRound::OnCollision(CollidableEntity*, const XVector3&) {}
void KamikazeRound::ApplyImpulse(const XVector3&) {}

void KamikazeRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                               bool isSubround) {
  if (!HasFlag(kSimulated)) Vibration::GetInstance()->Vibrate();
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  RemoveCollisionFlags(Vunk::kCollideAll);
  // A test shot's rider is the computer player's phantom.
  if (Vunk* rider = CurrentVunk()) rider->StartKamikaze();
  ResetExplosionEffect("Explosion");
}

uint32_t KamikazeRound::LogicUpdate(uint32_t timeMs) {
  ProjectileRound::LogicUpdate(timeMs);
  // A test shot stops here, so trying out a shot neither digs real land nor hurts anyone on the
  // way.
  if (!IsActive() || HasFlag(kSimulated)) return 20;
  const XVector3 p0 = m_PreviousPosition, p1 = m_Position;
  const float radius = GetBlock().fCollisionRadius + kTunnelMargin;
  BaseLandscape* land = CollisionMan::GetLand();
  for (uint32_t k = 1; k <= kCutsPerStep; ++k) {
    // The cuts fall at one third, two thirds and the end of the step. The starting point is left
    // out because the previous step's last cut was made there. For a step from x = 0 to x = 9 they
    // are at about 3, 6 and 9.
    const float f = static_cast<float>(k) * kThird;
    const XVector3 q{p0.x + (p1.x - p0.x) * f, p0.y + (p1.y - p0.y) * f + kCutRaise, p0.z + (p1.z - p0.z) * f};
    if (land) land->Explode(q.x, q.y, radius, false);
    if (k == 2) HitAround(q, radius);
  }
  return 20;
}

void KamikazeRound::HitAround(const XVector3& point, float radius) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions || !m_Params) return;
  Vunk* rider = CurrentVunk();
  uint32_t count = 0;
  CollidableEntity** found = collisions->FindEntitiesInRadius(point, rider, count, 0, radius);
  const float push = GetBlock().fMaxPush;
  // The fraction is dropped, so a maximum damage of 49.9 counts as 49.
  const int32_t damage = static_cast<int32_t>(GetBlock().fMaxDamage);
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, kPushAngle);
  // Mirrors the push for a rider facing left. With a push of 100 at 70 degrees the impulse is
  // about (34, 94) facing right and (-34, 94) facing left.
  if (rider && !rider->IsFacingRight()) c = -c;
  const XVector3 impulse{c * push, s * push, 0.0f};
  for (uint32_t i = 0; i < count; ++i) {
    CollidableEntity* e = found[i];
    // The search is handed the rider, not this round, so the round has to be skipped by hand.
    if (e == this) continue;
    if (e->GetCollisionType() & CollisionRecord::kTypeVunk) {
      // Only an idle Vunk is knocked over, so one already thrown is not hit again.
      Vunk* vunk = dynamic_cast<Vunk*>(e);
      // Skipping also bypasses the damage below, so a Vunk thrown by one step is not charged again
      // by the next while the round is still close. Other bodies have no such test and are pushed
      // and damaged on every step that finds them.
      if (!vunk || !(vunk->GetState() & Vunk::kStateIdle)) continue;
      vunk->Blast(impulse, true);
    } else {
      e->ApplyImpulse(impulse);
    }
    e->AddPendingDamage(damage);
  }
}

void KamikazeRound::Detonate() {
  const bool simulated = HasFlag(kSimulated);
  if (!simulated) Vibration::GetInstance()->Vibrate();
  Vunk* rider = CurrentVunk();
  // The health is read before the blast, so the record below gets what the rider had left at that
  // moment.
  const int32_t health = rider ? rider->GetHealth() : 0;
  if (rider) rider->EndKamikaze();
  Round::Detonate();
  if (simulated && m_TestShot) {
    for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) {
      // Takes the first free slot and leaves earlier hits alone; when all slots are full the
      // rider's loss is not recorded. The damage equals the rider's whole health, which makes the
      // test count the shot as costing that Vunk.
      if (m_TestShot->hits[i]) continue;
      m_TestShot->hits[i] = rider;
      m_TestShot->pushes[i] = XVector3{0.0f, 0.0f, 0.0f};
      m_TestShot->damages[i] = static_cast<float>(health);
      break;
    }
  }
}
