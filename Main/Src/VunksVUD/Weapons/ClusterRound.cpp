/*
 * Ties the bunch bomb behaviour to its own weapon id and its own pool, the WeaponMan function
 * passed to the base, and enlarges the bomblet mesh when drawn.
 */
#include "VunksVUD/Weapons/ClusterRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(ClusterRound, "ClusterRound", CLSID_ClusterRound, &g_VunksVUDUnit, 0);
XEntityClass ClusterRound::s_Class(&s_ClusterRound_Record, ProjectileRound::StaticClass(), &ZelFactory<ClusterRound>);

ClusterRound::ClusterRound() : BunchBombRound(&WeaponMan::GetFreeClusterRound) {}
ClusterRound::~ClusterRound() = default;

void ClusterRound::Initialize() { InitializeBunch(kWeaponClusterBomb); }

uint32_t ClusterRound::GraphicUpdate(uint32_t timeMs) {
  ProjectileRound::GraphicUpdate(timeMs);
  // The scale can go on only once the mesh has loaded and has an instance, so it is tried at every
  // graphic update.
  if (m_SubroundMesh && m_SubroundMesh->IsLoaded())
    if (XMeshInstance* instance = m_SubroundMesh->GetMeshInstance())
      instance->SetScale(kBombletMeshScale, kBombletMeshScale, kBombletMeshScale, false);
  return 0;
}
