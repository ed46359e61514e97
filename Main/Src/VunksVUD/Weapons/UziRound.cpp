/*
 * Fires a burst of single bullets on a tick counter, for a real shot or for a computer player's
 * trial. ResetRound loads the burst, LogicUpdate counts ticks and calls FireBullet at each bullet
 * time, and FireBullet aims, hurts the targets in the cone and then traces the centre ray. Setting
 * the bullet count to 0 is the common way to end early: the next bullet time finishes the round
 * instead of firing. Trials record their damage in the test-shot record and reuse the last
 * bullet's findings while place and angle stay the same.
 */
#include "VunksVUD/Weapons/UziRound.h"

#include <cmath>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(UziRound, "UziRound", CLSID_UziRound, &g_VunksVUDUnit, 0);
XEntityClass UziRound::s_Class(&s_UziRound_Record, DirectFireRound::StaticClass(), &ZelFactory<UziRound>);

namespace {
constexpr uint32_t kMiscUziFire = 66;
constexpr float kPi = 3.14159265f;
}  // namespace

UziRound::UziRound() : m_BulletsLeft(0), m_TickCounter(0) {}
UziRound::~UziRound() = default;

void UziRound::Initialize() {
  DirectFireRound::Initialize();
  SetWeapon(kWeaponUzi);
  m_BulletsLeft = 0;
  m_TickCounter = 0;
  SetFlightSound(MakeMiscSound(kMiscUziFire, true).Get());
  m_HitEffect = MakeEffect("UziHit", "hit effect");
  m_MuzzleEffect = MakeEffect("Uzi", "muzzle effect");
}

// Clamps the delay to what the one-byte tick counter can reach: 0 gives 1, 300 gives 255, and a
// round without parameters gets 1.
int32_t UziRound::GetBulletDelay(bool log) const {
  const int32_t d = m_Params ? m_Params->iDamageDelay : kMinDelay;
  if (d >= kMinDelay && d <= kMaxDelay) return d;
  if (log) ZelLogPrint(kZelLogUnit, kZelLogWarning, "UziRound: DamageDelay %d outside 1-255, taken as %d\n", d,
                       d < kMinDelay ? kMinDelay : kMaxDelay);
  return d < kMinDelay ? kMinDelay : kMaxDelay;
}

void UziRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                          bool isSubround) {
  DirectFireRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  m_BulletsLeft = kBulletsPerBurst;
  m_TickCounter = 0;
  m_TrialSight.valid = false;
  // Called for its warning alone, once per launch; LogicUpdate asks on every active tick and so
  // passes false.
  GetBulletDelay(true);
  if (HasFlag(kSimulated)) return;
  for (BaseParticleEffect* e : {m_HitEffect.Get(), m_MuzzleEffect.Get()})
    if (e) {
      e->SetCurrentTime(now);
      e->Start(false, false);
    }
}

void UziRound::Activate() {
  m_TrialSight.valid = false;
  DirectFireRound::Activate();
}

void UziRound::Deactivate() {
  m_TrialSight.valid = false;
  DirectFireRound::Deactivate();
}

// Compares the bits, not the values, so the slightest difference counts as a new line of fire. A
// false mismatch, such as 0 against -0, costs just a fresh search.
bool UziRound::SeesAsLastTrialBullet(const XVector3& from, float angle) const {
  const TrialSight& t = m_TrialSight;
  return t.valid && std::memcmp(&t.from, &from, sizeof from) == 0 && std::memcmp(&t.angle, &angle, sizeof angle) == 0;
}

// The damage a trial has recorded on creatures other than the phantom that fires it.
float UziRound::SimulatedCreatureDamage() const {
  float sum = 0.0f;
  if (!m_TestShot) return sum;
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i) {
    const CollidableEntity* e = m_TestShot->hits[i];
    // The phantom that fires has a collision type of its own, so this equality leaves it out.
    if (e && e->GetCollisionType() == CollisionRecord::kTypeVunk) sum += m_TestShot->damages[i];
  }
  return sum;
}

// With a delay of 3 the first bullet leaves on the fourth update, as the counter starts at 0 and
// is raised after the test. Later ones follow every third update, because the counter is reset to
// 0 and raised to 1 in the same call.
uint32_t UziRound::LogicUpdate(uint32_t timeMs) {
  DirectFireRound::LogicUpdate(timeMs);
  if (!IsActive()) return 20;
  // The counter reaching the delay (not only equalling it) makes the bullet due, so that no
  // delay leaves the burst, and the turn, waiting for ever.
  if (m_TickCounter >= GetBulletDelay(false)) {
    m_TickCounter = 0;
    // The count is tested before it is lowered, so 25 bullet times fire and the 26th finishes the
    // round, leaving -1.
    if (m_BulletsLeft-- <= 0) {
      const bool simulated = HasFlag(kSimulated);
      Finish();
      if (!simulated)
        for (BaseParticleEffect* e : {m_HitEffect.Get(), m_MuzzleEffect.Get()})
          if (e) e->Stop(false, false);
    } else {
      FireBullet();
    }
  }
  ++m_TickCounter;
  return 20;
}

// Handles one bullet: angle, targets in the cone, centre ray, hole, ricochet and effects. Real and
// trial bullets share this path, but trials skip the random spread, the hole and the effects.
void UziRound::FireBullet() {
  const bool simulated = HasFlag(kSimulated);
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  const float aim = held ? held->GetAimAngle() * kPi / 180.0f : 0.0f;
  const bool facingRight = held && held->GetFacing() == Weapon::kFacingRight;
  float a = m_Rotation.z;
  if (!simulated && m_Params) {
    // A trial keeps the rotation it was launched with: no spread, no draw.
    const float r = ZelRandFloat("UziRound::LogicUpdate -- deviation");
    // The spread is centred on the aim: 10 degrees gives up to 5 either way. The ray runs against
    // the angle's direction, so an aim of 30 degrees gives -30, which points left and up; facing
    // right mirrors it to 210, right and up.
    a = (r - 0.5f) * (m_Params->fSpreadAngle * kPi / 180.0f) - aim;
    if (facingRight) a = kPi - a;
    SetRotation(XVector3{0.0f, 0.0f, a}, true, false);
  }
  // A trial bullet from where the last one flew finds what that one found.
  const bool seen = simulated && SeesAsLastTrialBullet(m_Position, a);
  const uint32_t targets = seen ? m_TrialSight.targets : FindTargets(0);
  if (targets > 0) {
    // Taken before the damage is dealt, so that the comparison below sees what this bullet alone
    // added.
    const float before = SimulatedCreatureDamage();
    DamageEntitiesInRange(kLift);
    // A real creature hurt by a bullet ends the real burst at the next bullet time (see
    // EndBurst); a trial ends the same way, so it does not count bullets that never land.
    if (simulated && SimulatedCreatureDamage() > before) m_BulletsLeft = 0;
  }

  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, a);
  const float range = m_Params ? m_Params->fMaxRange : 0.0f;
  XVector3 hit{m_Position.x - c * range, m_Position.y - s * range, m_Position.z};
  CollisionMan* collisions = CollisionMan::GetInstance();
  Vunk* firer = CurrentVunk();
  bool struck = false;
  if (seen) {
    struck = m_TrialSight.struck;
    hit = m_TrialSight.hit;
  } else {
    // The variable hit goes in as the ray's far end and is read afterwards as the point struck.
    struck = collisions && collisions->TestSegment(m_Position, hit, firer, kSightMask, nullptr);
    if (simulated) m_TrialSight = TrialSight{true, struck, m_Position, a, targets, hit};
  }
  if (struck) {
    if (!simulated) {
      if (BaseLandscape* land = CollisionMan::GetLand()) land->Explode(hit.x, hit.y, kHoleRadius, false);
      ArmEffectAt(m_HitEffect.Get(), hit);
    }
    // The push points from the hit to the firer and has the full fMaxPush length at any distance
    // within reach: an offset of 3, 0, 0 with a push of 2 gives 2, 0, 0. Closer than kMinDistance
    // there is no direction to scale, so the push is zero while the damage still counts.
    if (firer && m_Params) {
      const XVector3 d{firer->m_Position.x - hit.x, firer->m_Position.y - hit.y, firer->m_Position.z - hit.z};
      const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
      if (d2 <= kRicochetReach2) {
        const float length = std::sqrt(d2);
        const float scale = length > kMinDistance ? m_Params->Round.fMaxPush / length : 0.0f;
        const XVector3 push{d.x * scale, d.y * scale, d.z * scale};
        if (simulated) {
          // A trial takes the first free slot of the record and leaves the Vunk itself alone; with
          // no free slot the ricochet goes unrecorded.
          if (m_TestShot)
            for (uint32_t i = 0; i < ShotTestRecord::kMaxHits; ++i)
              if (!m_TestShot->hits[i]) {
                m_TestShot->hits[i] = firer;
                m_TestShot->pushes[i] = push;
                m_TestShot->damages[i] = m_Params->Round.fMaxDamage;
                break;
              }
        } else {
          firer->Blast(push, true);
          firer->AddPendingDamage(static_cast<int32_t>(m_Params->Round.fMaxDamage));
        }
        // A ricochet ends the burst for real shots and trials alike.
        m_BulletsLeft = 0;
      }
    }
  } else if (!simulated && m_HitEffect) {
    m_HitEffect->DisarmLayerStarts();
  }
  if (!simulated && m_MuzzleEffect) {
    // The flash follows the weapon's aim, mirrored by facing, without the bullet's random spread.
    m_MuzzleEffect->SetDirection(XVector3{0.0f, 0.0f, facingRight ? aim : -aim});
    ArmEffectAt(m_MuzzleEffect.Get(), m_Position);
  }
}

uint32_t UziRound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.I32(m_BulletsLeft);
  w.U8(m_TickCounter);
  w.Zeros(3);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t UziRound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const int32_t bullets = r.I32();
  const uint8_t ticks = r.U8();
  r.Skip(3);
  // The own fields are set only after the base block has been accepted. The trial sight is not
  // stored, and it must be dropped because the target list it relies on may no longer match the
  // restored world.
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (!r.Ok() || base == 0) return 0;
  m_BulletsLeft = bullets;
  m_TickCounter = ticks;
  m_TrialSight.valid = false;
  return kBlockSize + base;
}

void UziRound::CustomSnapshot() {}
void UziRound::CustomRestore() {}
uint32_t UziRound::GetDataSize() { return kDataSize; }
