/*
 * Dresses the shared projectile as a meteor. Initialize looks up the mesh's animation once and
 * keeps its index, and each ResetRound plays that clip after the base launch and then selects the
 * explosion effect.
 */
#include "VunksVUD/Weapons/ArmageddonRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(ArmageddonRound, "ArmageddonRound", CLSID_ArmageddonRound, &g_VunksVUDUnit, 0);
XEntityClass ArmageddonRound::s_Class(&s_ArmageddonRound_Record, ProjectileRound::StaticClass(),
                                      &ZelFactory<ArmageddonRound>);

ArmageddonRound::ArmageddonRound() : m_MeteorAnim(BaseMesh::kNoClip) {}
ArmageddonRound::~ArmageddonRound() = default;

void ArmageddonRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponArmageddon);
  m_MeteorAnim = BaseMesh::kNoClip;
  if (BaseMesh* mesh = m_MainMesh.Get()) {
    mesh->SetMeshName("Meteor");
    // The mesh is loaded here just to find the clip's index and is unloaded again at once. Without
    // a mesh the index stays at kNoClip.
    mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
    m_MeteorAnim = mesh->FindAnimation("meteors");
    mesh->UnloadMesh();
  }
  if (m_TrailEffect) m_TrailEffect->SetEffect("Meteor");
  m_Flags |= kTrailOn;
}

void ArmageddonRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                 bool isSubround) {
  ProjectileRound::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
  if (m_MainMesh) m_MainMesh->PlayAnimation(m_MeteorAnim, true, 1.0f, 0.0f);
  ResetExplosionEffect("BigExplosion");
}
