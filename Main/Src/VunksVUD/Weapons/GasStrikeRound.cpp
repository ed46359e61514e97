/*
 * Sets up a projectile with its own mesh, trail and burst, and adds poison to the ordinary
 * detonation. Initialize picks the weapon first, since the mesh name comes from its parameters.
 * Detonate lets Round do its part, then searches the outer damage radius around the final
 * position.
 */
#include "VunksVUD/Weapons/GasStrikeRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(GasStrikeRound, "GasStrikeRound", CLSID_GasStrikeRound, &g_VunksVUDUnit, 0);
XEntityClass GasStrikeRound::s_Class(&s_GasStrikeRound_Record, ProjectileRound::StaticClass(),
                                     &ZelFactory<GasStrikeRound>);

namespace {
// Every collision type but the Vunk's is left out of the search.
constexpr uint32_t kAllButVunks = ~CollisionRecord::kTypeVunk;
}  // namespace

GasStrikeRound::GasStrikeRound() = default;
GasStrikeRound::~GasStrikeRound() = default;

void GasStrikeRound::Initialize() {
  ProjectileRound::Initialize();
  SetWeapon(kWeaponGasStrike);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_ExplosionEffect) m_ExplosionEffect->SetEffect("GasStrike");
  if (m_TrailEffect) m_TrailEffect->SetEffect("BazookaTrail");
  m_Flags |= kTrailOn;
}

void GasStrikeRound::Detonate() {
  Round::Detonate();
  CollisionMan* collisions = CollisionMan::GetInstance();
  // A simulated burst poisons nobody.
  if (HasFlag(kSimulated) || !collisions) return;
  uint32_t count = 0;
  CollidableEntity** found =
      collisions->FindEntitiesInRadius(m_Position, this, count, kAllButVunks, GetBlock().fOuterRadiusDamage);
  // The cast yields null for anything that is not a Vunk, which is then skipped. The firer is not
  // exempt here, unlike with the gas pump's clouds.
  for (uint32_t i = 0; i < count; ++i)
    if (Vunk* vunk = dynamic_cast<Vunk*>(found[i])) vunk->SetPoisoned();
}
