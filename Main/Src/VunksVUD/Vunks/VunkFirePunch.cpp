// The rise of a fire punch or dragon ball (0x100): the fist goes up with the creature, cuts the
// land and throws or hurts what it meets, until the deadline; the roof of a closed land stops
// the rise at once, and on indestructible land the creature cannot rise into the land.
#include <cmath>
#include <cstdio>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XLog.h"

namespace {

// The fist rides this far above the creature and cuts a hole of this radius.
constexpr float kFistLift = 4.0f;
constexpr float kFistRadius = 10.0f;
// The roof test looks this far above the fist.
constexpr float kRoofMargin = 2.0f;
// The push of each creature thrown: its direction bends up, and it is thrown at this share.
constexpr float kCreaturePushX = 0.5f;
constexpr float kCreaturePushY = 1.5f;
constexpr float kCreatureThrow = 0.68f;
// Rounds, gravestones and mines get this share of the push; sentry guns slower than this are
// pushed.
constexpr float kLightPush = 0.2f;
constexpr float kSentryPushSpeed = 50.0f;

float Length2(const XVector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

void Vunk::UpdateFirePunch() {
  RemoveCollisionFlags(kCollideAll);
  XVector3 fist{m_Position.x, m_Position.y + kFistLift, m_Position.z};
  BaseLandscape* land = GetLand();
  if (IsUnderClosedRoof(fist.y + kRoofMargin)) {
    m_Deadline = 0;
    fist = m_Position;
  }
  if (land && (land->GetFlags() & BaseLandscape::LandIndestructible)) {
    const CollisionRecord* record = GetCollisionRecord();
    if (record && !land->IsAreaClear(m_Position.x, m_Position.y + record->offset.y, record->halfWidth, record->halfHeight)) {
      SetPosition(m_PreviousPosition, true);
      fist = {m_PreviousPosition.x, m_PreviousPosition.y + kFistLift, m_PreviousPosition.z};
    }
  }
  WeaponMan* weapons = WeaponMan::GetInstance();
  FirePunchRound* punch = weapons ? weapons->GetFirePunchRound() : nullptr;
  if (punch) punch->SetPosition(fist, true);

  if (!IsPhantom()) {
    if (land) land->Explode(fist.x, fist.y, kFistRadius, true);
    const WeaponData* params = weapons ? weapons->GetWeaponParams(kWeaponFirePunch, static_cast<int32_t>(m_Class)) : nullptr;
    const float maxPush = params ? params->Round.fMaxPush : 0.0f;
    const float minPush = params ? params->Round.fMinPush : 0.0f;
    const float maxDamage = params ? params->Round.fMaxDamage : 0.0f;
    const float push = (maxPush - minPush) + minPush;
    const float diagonal = std::sqrt(0.5f);
    XVector3 d{diagonal * push * (m_FacingRight ? 1.0f : -1.0f), diagonal * push, 0.0f};
    // What lies more than two body widths behind the fist is not hit.
    const float reach = 2.0f * GetCollisionWidth();
    const auto behind = [&](const CollidableEntity& e) {
      const float dx = e.GetPosition().x - fist.x;
      return m_FacingRight ? dx < -reach : dx > reach;
    };
    uint32_t count = 0;
    CollisionMan* collisions = CollisionMan::GetInstance();
    CollidableEntity** found = collisions ? collisions->FindEntitiesInRadius(fist, this, count, 0, kFistRadius) : nullptr;
    // The list is the collision manager's shared one: copied before anything can query again.
    const std::vector<CollidableEntity*> hits(found, found ? found + count : found);
    for (CollidableEntity* e : hits) {
      if (!e) continue;
      switch (e->GetCollisionType()) {
        case CollisionRecord::kTypeVunk:
        case CollisionRecord::kTypePhantomVunk: {
          Vunk* other = dynamic_cast<Vunk*>(e);
          if (!other || behind(*other) || other->m_State == kStateBlasted || other->m_State == kStateSliding ||
              other->GetPendingDamage() > 0)
            break;
          // Each further creature of the same tick is thrown flatter and higher again.
          d.x *= kCreaturePushX;
          d.y *= kCreaturePushY;
          other->Blast({kCreatureThrow * d.x, kCreatureThrow * d.y, kCreatureThrow * d.z}, true);
          ZelLogDebugLine("Vunk logic vImpulse = %3.2f %3.2f, %3.2f\n", d.x, d.y, d.z);
          if (IsSurvivalMatch() && maxDamage >= static_cast<float>(other->GetHealth())) {
            const VunkMan* man = VunkMan::GetInstance();
            const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
            MiscLogicData* misc = MiscLogicData::GetInstance();
            if (misc && current && !current->IsCPUControlled()) ++misc->m_HitCount;
          }
          other->AddPendingDamage(static_cast<int32_t>(maxDamage));
          break;
        }
        case CollisionRecord::kTypeCrate:
        case CollisionRecord::kTypeBarrel:
          if (!behind(*e)) e->AddPendingDamage(static_cast<int32_t>(maxDamage));
          break;
        case CollisionRecord::kTypeRound:
        case CollisionRecord::kTypeGravestone:
        case CollisionRecord::kTypeMine:
          if (e != punch) e->ApplyImpulse({kLightPush * d.x, kLightPush * d.y, kLightPush * d.z});
          break;
        case CollisionRecord::kTypeSentryGun:
          e->AddPendingDamage(static_cast<int32_t>(maxDamage));
          if (Length2(e->GetVelocity()) < kSentryPushSpeed * kSentryPushSpeed) e->ApplyImpulse(d);
          break;
        default:
          break;
      }
    }
  }
  if (m_GameTime >= m_Deadline) EndFirePunch();
}

void Vunk::EndFirePunch() {
  if (WeaponMan* weapons = WeaponMan::GetInstance())
    if (FirePunchRound* punch = weapons->GetFirePunchRound()) punch->End();
  if (BaseLandscape* land = GetLand()) land->UpdateCollisionMask(false);
  AddCollisionFlags(kCollideAll);
  m_GravityFactor = 1.0f;
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetState(kStateAirborne);
}
