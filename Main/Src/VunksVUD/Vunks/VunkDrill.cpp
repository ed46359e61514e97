// The pneumatic drill: its fire press, the drilling state (0x400000) and its end. Phase 1 waits
// for the fire button; phase 2 drills a hole below the creature every third tick until the
// deadline or a second press, hurting (up to the drill's cap) and pushing what it meets and
// collecting the crates in the hole. Drilling ends the creature's control.
#include <cmath>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/XRandom.h"

namespace {

// The drill's restitution while it runs.
constexpr float kDrillRestitution = 0.1f;
// Below this speed (squared) what the drill meets is pushed.
constexpr float kPushSpeed2 = 4.0f;

}  // namespace

bool Vunk::ActivateDrill() {
  if (!(m_Pad.down & kPadFire)) return false;
  if (m_State == kStateDrilling) {
    if (m_Phase == 1) {
      EndInvisibility();
      StartDrill();
      ReportUtilityUse("Drill");
    } else {
      StopDrill();
    }
    return true;
  }
  const WeaponMan* weapons = WeaponMan::GetInstance();
  if (weapons && weapons->CanUseWeapon(kWeaponPneumaticDrill)) EnterDrill(true);
  return true;
}

void Vunk::UpdateState_UsingDrill() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  if (m_Phase == 1) {
    DropActivity();
    if (m_BodyMesh && m_BodyMesh->GetCurrentAnimation() == BaseMesh::kNoClip)
      PlayBodyClip(m_UtilityBodyAnims[1], true, 1.0f, 0.0f);
    if (m_HeldMesh && m_HeldMesh->GetCurrentAnimation() == BaseMesh::kNoClip && m_UtilityHeldAnims[1] >= 0)
      m_HeldMesh->PlayAnimation(m_UtilityHeldAnims[1], true, 1.0f, 0.0f);
    if (m_FlagsA & kFlagFireHeld) StartDrill();
    return;
  }
  if (m_Phase != 2) return;
  SetAtRest(false);
  m_Restitution = kDrillRestitution;
  RemoveCollisionFlags(CollisionRecord::kTypeVunk);
  ++m_DrillTicks;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const int32_t interval = weapons ? weapons->GetTuning().iDrillInterval : 1;
  if (static_cast<int64_t>(m_DrillTicks) <= 2 * static_cast<int64_t>(interval)) return;
  m_DrillTicks = 0;
  if (m_GameTime >= m_Deadline) {
    StopDrill();
    return;
  }

  // One step: a hole below the creature, around a randomly shifted centre.
  const float r = GetClassParam(VunkClassMan::kPneumaticDrillHoleRadius);
  const float u = ZelRandFloat("Vunk::UpdateState_UsingDrill -- fRandomXOffset");
  const XVector3 centre{m_Position.x + u * r - r / 2.0f, m_Position.y + r / 2.0f, m_Position.z};
  if (BaseLandscape* land = GetLand()) land->Explode(centre.x, centre.y, r, true);
  uint32_t count = 0;
  CollisionMan* collisions = CollisionMan::GetInstance();
  CollidableEntity** found = collisions ? collisions->FindEntitiesInRadius(centre, this, count, 0, r) : nullptr;

  int32_t damage = weapons ? weapons->GetTuning().iDrillDamage : 2;
  const WeaponData* params = weapons ? weapons->GetWeaponParams(kWeaponPneumaticDrill, static_cast<int32_t>(m_Class)) : nullptr;
  int32_t cap = params ? params->iMaxDamageCap : WeaponData::kNoDamageCap;
  ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyExcavateDamageMod(damage); });
  ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyExcavateDamageMod(cap); });
  bool canCollect = true;
  if (CardsMan* cards = CardsMan::GetInstance()) canCollect = cards->ApplyCanCollectCratesMod(canCollect);

  // The list is the collision manager's shared one: copied before anything can query again.
  std::vector<CollidableEntity*> hits(found, found ? found + count : found);
  for (CollidableEntity* e : hits) {
    if (!e) continue;
    const uint32_t type = e->GetCollisionType();
    if (type == CollisionRecord::kTypeCrate && canCollect) {
      CollectCrate(e, true);
      continue;
    }
    // The pending damage never rises above the cap.
    const int64_t pending = e->GetPendingDamage();
    if (pending + damage <= cap)
      e->AddPendingDamage(damage);
    else if (pending < cap)
      e->AddPendingDamage(static_cast<int32_t>(cap - pending));
    const XVector3& v = e->GetVelocity();
    if (v.x * v.x + v.y * v.y + v.z * v.z >= kPushSpeed2) continue;
    XVector3 impulse = m_Velocity;
    if (m_Velocity.x * m_Velocity.x + m_Velocity.y * m_Velocity.y + m_Velocity.z * m_Velocity.z < 1.0f)
      impulse = {10.0f - 20.0f * ZelRandFloat("Vunk::UpdateState_UsingDrill -- vImpulse.x"), 40.0f, 0.0f};
    const bool creature = type == CollisionRecord::kTypeVunk || type == CollisionRecord::kTypePhantomVunk;
    Vunk* other = creature ? static_cast<Vunk*>(e) : nullptr;
    if (other && other->m_State != kStateBlasted)
      other->Blast(impulse, true);
    else
      e->ApplyImpulse(impulse);
  }

  if (IsStanding()) SetPosition(true, m_Position.x, m_Position.y - r / 2.0f);
  const XVector3 before = m_Velocity;
  BaseParticleEffect* effect = m_Effects[kEffectDrill].Get();
  if (SnapToGround(false, false, true)) {
    if (effect) {
      if (!effect->IsActive()) effect->Start(true, false);
      effect->SetPosition(m_Position);
    }
    SetVelocity(before.x, before.y, before.z);
  } else if (effect && effect->IsActive()) {
    effect->DisarmLayerStarts();
  }
}

void Vunk::StopDrill() {
  if (m_Phase == 2) {
    UpdateOverlap();
    if (!IsPhantom()) m_FlagsA |= kFlagEndTurn;
  }
  m_Restitution = GetClassParam(VunkClassMan::kVunkRestitution);
  m_GravityFactor = 1.0f;
  SetState(kStateIdle);
  m_FallStartHeight = 0.0f;
  m_FlagsA &= ~kFlagFallTracked;
  if (m_HeldMesh) m_HeldMesh->UnloadMesh();
  DropHeldPose();
  StopBodyAnimation();
  if (BaseParticleEffect* effect = m_Effects[kEffectDrill].Get())
    if (effect->IsActive()) effect->Stop(false, false);
  if (BaseSound* loop = m_Sounds[kSoundDrill].Get()) loop->Stop();
}
