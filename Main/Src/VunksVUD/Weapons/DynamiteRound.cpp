/*
 * Drops the stick to the side the held weapon faces, loops its fuse clip and lets the explosion
 * through only while the water flag is clear. Initialize finds the clip index that ResetRound
 * plays at each launch.
 */
#include "VunksVUD/Weapons/DynamiteRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(DynamiteRound, "DynamiteRound", CLSID_DynamiteRound, &g_VunksVUDUnit, 0);
XEntityClass DynamiteRound::s_Class(&s_DynamiteRound_Record, ProjectileRound::StaticClass(), &ZelFactory<DynamiteRound>);

namespace {
// "fuse" of the "Misc" table.
constexpr uint32_t kMiscFuse = 25;
}  // namespace

DynamiteRound::DynamiteRound() : m_FuseAnim(BaseMesh::kNoClip) {}
DynamiteRound::~DynamiteRound() = default;

void DynamiteRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponDynamite);
  m_FuseAnim = BaseMesh::kNoClip;
  if (BaseMesh* mesh = m_MainMesh.Get()) {
    if (m_Params) mesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
    // The mesh is loaded only for as long as the clip is looked up. Without a mesh the index stays
    // kNoClip.
    mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
    m_FuseAnim = mesh->FindAnimation("DynaFuse");
    mesh->UnloadMesh();
  }
  SetFlightSound(MakeMiscSound(this, kMiscFuse, true).Get());
}

void DynamiteRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                               bool isSubround) {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  XVector3 shifted = start;
  // A launch point at x 10 becomes 12 when facing right and 8 otherwise; a missing weapon counts
  // as facing left.
  shifted.x += held && held->GetFacing() == Weapon::kFacingRight ? kDropShift : -kDropShift;
  ProjectileRound::ResetRound(now, shifted, classIndex, ignoreFirer, isSubround);
  if (m_MainMesh && m_MainMesh->GetMeshInstance()) m_MainMesh->PlayAnimation(m_FuseAnim, true, 1.0f, 0.0f);
  // Done after the base reset, so that nothing the reset does to the flags can bring these back.
  RemoveCollisionFlags(kDroppedCollisionFlags);
  ResetExplosionEffect("Dynamite");
}

void DynamiteRound::OnCollision(CollidableEntity* other, const XVector3& velocity) {
  // Stops dead at the first touch: no bounce, no slide.
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetAtRest(false);
  ProjectileRound::OnCollision(other, velocity);
}

void DynamiteRound::Detonate() {
  // Leaving here skips the whole explosion. Otherwise Round's version is called by name, past
  // ProjectileRound.
  if (HasFlag(kWaterHit)) return;
  Round::Detonate();
}
