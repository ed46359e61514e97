/*
 * Finds the bodies a shot strikes and hurts, throws or slides them, while the round itself
 * collides with nothing. FindTargets fills three parallel arrays (body, distance and point), ended
 * early by a null body, and DamageEntitiesInRange walks them, so the search has to come first. A
 * launch or a new search empties the arrays. Between launch and finish LogicUpdate keeps the round
 * at the held weapon, which is where both steps measure from. In a simulation the hits are
 * recorded and not applied.
 */
#include "VunksVUD/Weapons/DirectFireRound.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"
#include "XSound/IXAudioMan.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(DirectFireRound, "DirectFireRound", CLSID_DirectFireRound, &g_VunksVUDUnit, 0);
XEntityClass DirectFireRound::s_Class(&s_DirectFireRound_Record, Round::StaticClass(), &ZelFactory<DirectFireRound>);

namespace {

constexpr float kPi = 3.14159265f;
// The fire punch throws at 45 degrees up.
constexpr float kCos45 = 0.70710677f;
// The fire punch's blast on a Vunk: its push flattened in x, raised in y, then scaled.
constexpr float kPunchScaleX = 0.5f, kPunchScaleY = 1.5f, kPunchBlast = 0.68f;
// The game mode in which a human's killing punch counts in the match counter.
constexpr int32_t kPunchCountMode = 4;
// An uzi bullet slides a standing Vunk at least this fast.
constexpr float kMinSlideSpeed = 10.0f;
// The collision types of a Vunk and of the computer player's phantom.
constexpr uint32_t kVunkTypes = CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk;

// The cast can still give null for an entity with one of these collision types, and the caller
// then treats it as a plain body.
Vunk* AsVunk(CollidableEntity* e) {
  return e && (e->GetCollisionType() & kVunkTypes) ? dynamic_cast<Vunk*>(e) : nullptr;
}

void PrintImpulse(const XVector3& v) { ZelLogDebugLine("Direct Fire vImpulse = %3.2f %3.2f, %3.2f\n", v.x, v.y, v.z); }

}  // namespace

DirectFireRound::DirectFireRound() { ClearTargets(); }
DirectFireRound::~DirectFireRound() = default;

void DirectFireRound::ClearTargets() {
  for (uint32_t i = 0; i < kMaxTargets; ++i) {
    m_Targets[i] = nullptr;
    m_TargetDistances[i] = 0.0f;
    m_TargetPoints[i] = XVector3{0.0f, 0.0f, 0.0f};
  }
}

// Counts up to the first null, which is enough because FindTargets fills the array without gaps.
uint32_t DirectFireRound::GetTargetCount() const {
  uint32_t n = 0;
  while (n < kMaxTargets && m_Targets[n]) ++n;
  return n;
}

Vunk* DirectFireRound::CurrentVunk() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

// Gives the part of damage that still fits under the cap beside what is already pending. With a
// cap of 50 and 30 pending, a damage of 40 is cut to 20; with 60 pending nothing is left and the
// result is 0.
int32_t DirectFireRound::CappedDamage(int32_t pending, int32_t damage, int32_t cap) {
  // Wide sums: the files' "no cap" is the largest i32.
  if (static_cast<int64_t>(pending) + damage <= cap) return damage;
  const int64_t left = static_cast<int64_t>(cap) - pending;
  return left > 0 ? static_cast<int32_t>(left) : 0;
}

// A point exactly at the user's x counts as in front only when the user faces right.
bool DirectFireRound::IsInFrontOf(const Vunk& user, const XVector3& point) {
  return user.IsFacingRight() ? point.x >= user.m_Position.x : point.x < user.m_Position.x;
}

// A push of 10 gives (10, 2, 0) facing right and (-10, 2, 0) facing left.
XVector3 DirectFireRound::ShoveImpulse(const Vunk& user, float push) {
  return XVector3{user.IsFacingRight() ? push : -push, 0.2f * push, 0.0f};
}

ZelPtr<BaseSound> DirectFireRound::MakeMiscSound(uint32_t index, bool loop) { return ::MakeMiscSound(this, index, loop); }

ZelPtr<BaseParticleEffect> DirectFireRound::MakeEffect(const char* name, const char* label) {
  return ::MakeEffect(this, name, label);
}

void DirectFireRound::ArmEffectAt(BaseParticleEffect* effect, const XVector3& position) {
  if (!effect) return;
  effect->SetPosition(position);
  // An effect that is still armed is moved along but not armed a second time.
  if (!(effect->GetFlags() & BaseParticleEffect::kFlagArmed)) effect->ArmLayerStarts();
}

void DirectFireRound::Initialize() {
  Round::Initialize();
  ClearTargets();
}

void DirectFireRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                 bool isSubround) {
  Round::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  ClearTargets();
  // It touches nothing by itself: its subclasses look for what it hits.
  SetCollisionEnabled(false);
  RemoveCollisionFlags(Vunk::kCollideAll);
}

void DirectFireRound::FollowHeldWeapon() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // With no weapon held the round stays where it is.
  if (const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr) SetPosition(held->GetPosition(), true);
}

uint32_t DirectFireRound::LogicUpdate(uint32_t timeMs) {
  Round::LogicUpdate(timeMs);
  if (IsActive()) FollowHeldWeapon();
  return 20;
}

bool DirectFireRound::SimulationUpdate(uint32_t simTime) {
  // A simulated step is the ordinary tick; kSimDone tells the caller that the shot is over.
  LogicUpdate(simTime);
  return HasFlag(kSimDone);
}

// --- Targets ----------------------------------------------------------------------------------

uint32_t DirectFireRound::FindTargets(uint32_t ignoreMask) {
  // A body is kept if it is what the aim line meets, or if it lies within the cone and in sight.
  // The targets stand in the order the collision manager lists them, not nearest first, and the
  // search stops once kMaxTargets are kept.
  ClearTargets();
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions || !m_Params) return 0;
  const float range = m_Params->fMaxRange;
  // fSpreadAngle is the whole cone in degrees: 60 gives a half cone of 30 degrees, about 0.524
  // radians.
  const float halfCone = m_Params->fSpreadAngle * 0.5f * kPi / 180.0f;
  Vunk* current = CurrentVunk();
  const XVector3 from = m_Position;

  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, m_Rotation.z);
  // At rotation 0 the weapon points along negative x, hence the signs: 0 gives (-1, 0) and pi/2
  // gives (0, -1).
  const XVector3 u{-c, -s, 0.0f};
  XVector3 end{from.x + range * u.x, from.y + range * u.y, from.z};
  CollidableEntity* lineTarget = nullptr;
  collisions->TestSegment(from, end, current, kSightMask, &lineTarget);

  uint32_t found = 0;
  CollidableEntity** near = collisions->FindEntitiesInRadius(from, this, found, ignoreMask, range);
  uint32_t kept = 0;
  for (uint32_t i = 0; i < found && kept < kMaxTargets; ++i) {
    CollidableEntity* e = near[i];
    if (!e || e == current) continue;
    const CollisionRecord* r = e->GetCollisionRecord();
    // The aim is at the centre of the collision shape where there is a record. The same point is
    // stored and later sets the direction of the push.
    const XVector3 p{e->m_Position.x + (r ? r->offset.x : 0.0f), e->m_Position.y + (r ? r->offset.y : 0.0f),
                     e->m_Position.z + (r ? r->offset.z : 0.0f)};
    const XVector3 d{p.x - from.x, p.y - from.y, p.z - from.z};
    const float along = u.x * d.x + u.y * d.y + u.z * d.z;
    if (along < 0.0f) continue;  // behind the weapon
    const float w = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The lower bound keeps the division below away from a distance near 0, and the negated form
    // also refuses a distance that is not a number.
    if (!(w > kMinDistance && w <= range)) continue;
    // For a body straight ahead, rounding can bring the quotient just above 1, where acos gives no
    // number, so nearly equal lengths count as angle 0. A body 10 ahead and 5.77 aside has w near
    // 11.55 and an angle of about 30 degrees.
    const float angle = std::fabs(along - w) < 0.001f ? 0.0f : std::acos(along / w);
    bool keep = e == lineTarget;
    if (!keep && angle <= halfCone) {
      // In the cone it must be in sight: land or a nearer body on the way hides it.
      XVector3 to = p;
      CollidableEntity* hit = nullptr;
      keep = !collisions->TestSegment(from, to, current, kSightMask, &hit) || hit == e;
    }
    if (!keep) continue;
    m_Targets[kept] = e;
    m_TargetDistances[kept] = w;
    m_TargetPoints[kept] = p;
    ++kept;
  }
  return kept;
}

void DirectFireRound::DamageEntitiesInRange(float lift) {
  if (!m_Params) return;
  const WeaponData::RoundData_t& block = GetBlock();
  const float range = m_Params->fMaxRange;
  const bool punch = m_WeaponId == kWeaponFirePunch;
  const bool uzi = m_WeaponId == kWeaponUzi;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  const bool facingLeft = held && held->GetFacing() == Weapon::kFacingLeft;
  const Vunk* shooter = CurrentVunk();
  for (uint32_t i = 0; i < kMaxTargets && m_Targets[i]; ++i) {
    CollidableEntity* e = m_Targets[i];
    const float w = m_TargetDistances[i];
    const XVector3& p = m_TargetPoints[i];
    // The falloff runs from 1 at the weapon to 0 at full range. With a range of 100 and a distance
    // of 25 it is 0.75: a damage of 10 to 50 becomes 40, and a push of 20 to 60 becomes 50.
    const float f = range > kMinDistance ? 1.0f - w / range : 1.0f;
    XVector3 d;
    // The punch throws the way the weapon faces, wherever the target stands, and at full push;
    // only its damage falls off with distance.
    if (punch) {
      d = XVector3{facingLeft ? -kCos45 : kCos45, kCos45, 0.0f};
    } else {
      d = XVector3{p.x - m_Position.x, p.y - m_Position.y, p.z - m_Position.z};
      if (w > kMinDistance) d = XVector3{d.x / w, d.y / w, d.z / w};
    }
    const float g = punch ? block.fMaxPush : block.fMinPush + (block.fMaxPush - block.fMinPush) * f;
    // The lift is a share of the push added upwards: a push of 50 along (1, 0, 0) with a lift of
    // 0.5 gives (50, 25, 0).
    XVector3 impulse{d.x * g, d.y * g + lift * g, d.z * g};
    const int32_t damage =
        static_cast<int32_t>(std::floor(f * (block.fMaxDamage - block.fMinDamage) + block.fMinDamage + 0.5f));

    // The record gets the damage before the cap, and the body itself is left untouched.
    if (HasFlag(kSimulated)) {
      if (m_TestShot) m_TestShot->AddHit(e, impulse, static_cast<float>(damage));
      continue;
    }
    if (Vunk* vunk = AsVunk(e)) {
      if (punch) {
        // The scales make the throw steeper than 45 degrees: a push of 100 without lift goes from
        // (70.7, 70.7) to about (24, 72).
        impulse = XVector3{impulse.x * kPunchScaleX * kPunchBlast, impulse.y * kPunchScaleY * kPunchBlast,
                           impulse.z * kPunchBlast};
        vunk->Blast(impulse, true);
        CommonGameData* common = CommonGameData::GetInstance();
        if (common && common->GetGameMode() == kPunchCountMode && shooter && !shooter->IsCPUControlled() &&
            damage >= vunk->GetHealth())
          common->AddToMatchCounter();
        PrintImpulse(impulse);
      } else if (uzi && vunk->IsStanding()) {
        // Knocked into a slide along the ground rather than thrown.
        const float r = ZelRandFloat("DirectFireRound::DamageEntitiesInRange -- fSlideSpeed");
        // The draw gives 30 to 40, scaled by how level the shot is. A d.x of 0.2 with a draw of
        // 0.5 gives 7, which is raised to 10; a d.x of 0 ends up as -10.
        float speed = d.x * (r * 10.0f + 30.0f);
        if (speed > 0.0f && speed < kMinSlideSpeed) speed = kMinSlideSpeed;
        if (speed > -kMinSlideSpeed && speed <= 0.0f) speed = -kMinSlideSpeed;
        vunk->StartSlide(speed);
      } else {
        vunk->Blast(impulse, true);
        PrintImpulse(impulse);
      }
    } else {
      e->ApplyImpulse(impulse);
    }
    const int32_t given = CappedDamage(e->GetPendingDamage(), damage, m_Params->iMaxDamageCap);
    // A damage that the cap has cut to 0 is not added, whereas a damage of 0 or less that the cap
    // left alone still is.
    if (given > 0 || given == damage) e->AddPendingDamage(given);
  }
}
