#include "VunksVUD/Weapons/BananaRound.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"

ZEL_CLASS_RECORD(BananaRound, "BananaRound", CLSID_BananaRound, &g_VunksVUDUnit, 0);
XEntityClass BananaRound::s_Class(&s_BananaRound_Record, ProjectileRound::StaticClass(), &ZelFactory<BananaRound>);

namespace {
// The three "bananaimpact" sounds of the "Misc" table.
constexpr int32_t kMiscBananaImpacts[3] = {1, 129, 130};
}  // namespace

BananaRound::BananaRound() : BunchBombRound(&WeaponMan::GetFreeBananaRound) {}
BananaRound::~BananaRound() = default;

void BananaRound::Initialize() {
  InitializeBunch(kWeaponBananaBomb);
  // The banana's own bounce sounds in place of the projectile's.
  SetBounceSounds(3, kMiscBananaImpacts);
}
