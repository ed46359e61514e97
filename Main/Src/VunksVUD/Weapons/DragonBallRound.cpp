/*
 * Notes at launch which way the held weapon faces, and at the strike turns that side into one
 * fixed push shared by the Vunks in range. Initialize prepares the mesh, effect and sounds that
 * ResetRound, GraphicUpdate and Detonate then use if they exist. Detonate serves two paths with a
 * single search: a real throw acts on the entities, while a simulated one only writes what would
 * happen into the test shot record.
 */
#include "VunksVUD/Weapons/DragonBallRound.h"

#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksiPhoneZIZ/Classes/Vibration.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(DragonBallRound, "DragonBallRound", CLSID_DragonBallRound, &g_VunksVUDUnit, 0);
XEntityClass DragonBallRound::s_Class(&s_DragonBallRound_Record, ProjectileRound::StaticClass(),
                                      &ZelFactory<DragonBallRound>);

namespace {
// "dragonimpact" and "dragonrelease" of the "Misc" table.
constexpr uint32_t kMiscDragonImpact = 15;
constexpr uint32_t kMiscDragonRelease = 16;
constexpr uint32_t kVunkTypes = CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk;
}  // namespace

DragonBallRound::DragonBallRound() : m_ThrownLeft(0) {}
DragonBallRound::~DragonBallRound() = default;

void DragonBallRound::Initialize() {
  ProjectileRound::Initialize();
  m_Flags &= ~kShowFuseTimer;
  SetWeapon(kWeaponDragonBall);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_ExplosionEffect) m_ExplosionEffect->SetEffect("DBallExplosion");
  m_ImpactSound = MakeMiscSound(this, kMiscDragonImpact, false);
  if (m_ImpactSound) m_ImpactSound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
  SetFlightSound(MakeMiscSound(this, kMiscDragonRelease, false).Get());
  m_ThrownLeft = 0;
}

void DragonBallRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                 bool isSubround) {
  const XVector3 raised{start.x, start.y + kStartRaise, start.z};
  ProjectileRound::ResetRound(now, raised, classIndex, ignoreFirer, isSubround);
  if (m_MainMesh && m_MainMesh->GetMeshInstance())
    m_MainMesh->PlayAnimation(m_MainMesh->FindAnimation("DballLoop"), true, 1.0f, 0.0f);
  // Cleared here as well as in Initialize, after the base reset, so the timer stays hidden
  // whatever that reset did to the flags.
  m_Flags &= ~kShowFuseTimer;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  // Kept for Detonate, since the weapon may face another way by then. With no manager or no held
  // weapon the throw counts as one to the right.
  m_ThrownLeft = held && held->GetFacing() == Weapon::kFacingLeft ? 1 : 0;
}

uint32_t DragonBallRound::GraphicUpdate(uint32_t timeMs) {
  ProjectileRound::GraphicUpdate(timeMs);
  if (m_MainMesh)
    if (XMeshInstance* instance = m_MainMesh->GetMeshInstance())
      instance->SetScale(kMeshScale, kMeshScale, kMeshScale, false);
  return 0;
}

void DragonBallRound::Detonate() {
  const bool simulated = HasFlag(kSimulated);
  // A simulated ball without a record has nowhere to put its result. The writes to m_TestShot
  // further down rely on this return and do not test the pointer again.
  if (simulated && !m_TestShot) return;
  if (!simulated) {
    if (m_ImpactSound) m_ImpactSound->Play();
    StartExplosionEffect(false);
  }
  const WeaponData::RoundData_t& block = GetBlock();
  const float p = block.fMaxPush;
  // With fMaxPush 100 the push is about 70.8 along x and 35.4 up; a throw to the left makes x
  // -70.8. Distance plays no part in it.
  XVector3 push{kPushFactor * p * kPushShareX, kPushFactor * p * kPushShareY, 0.0f};
  if (m_ThrownLeft) push.x = -push.x;
  const int32_t damage = static_cast<int32_t>(block.fMaxDamage);
  const VunkMan* vunks = VunkMan::GetInstance();
  Vunk* thrower = vunks ? vunks->GetCurrentVunk() : nullptr;
  if (thrower) thrower->SetNoSlide(true);
  CollisionMan* collisions = CollisionMan::GetInstance();
  uint32_t count = 0;
  // Without a collision manager count stays 0, so the loop never touches the null list.
  CollidableEntity** found =
      collisions ? collisions->FindEntitiesInRadius(m_Position, this, count, 0, block.fOuterRadiusDamage) : nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    CollidableEntity* e = found[i];
    if (e == thrower) continue;
    // Stays zero for anything but a Vunk, so the record shows such a target as damaged but not
    // pushed.
    XVector3 noted{0.0f, 0.0f, 0.0f};
    // Crates, barrels and the other bodies are damaged where they stand.
    if (e->GetCollisionType() & kVunkTypes) {
      if (Vunk* vunk = dynamic_cast<Vunk*>(e)) {
        if (simulated) {
          noted = push;
        } else {
          Vibration::GetInstance()->Vibrate();
          vunk->Blast(push, true);
        }
      }
    }
    // The amount is the full block damage with its fraction cut off, so 30.9 adds 30. The record
    // below keeps the uncut value.
    if (!simulated) e->AddPendingDamage(damage);
    if (simulated && i < ShotTestRecord::kMaxHits) {
      m_TestShot->hits[i] = e;
      m_TestShot->pushes[i] = noted;
      m_TestShot->damages[i] = block.fMaxDamage;
    }
  }
}
