#include "VunksVUD/World/WorldClasses.h"

#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/ParticleMan.h"
#include "VunksVUD/World/RandomSound.h"

void RegisterWorldClasses() {
  ZelRegisterClass(LandscapeMan::StaticClass());
  ZelRegisterClass(BaseSound::StaticClass());
  ZelRegisterClass(BaseMesh::StaticClass());
  ZelRegisterClass(ParticleMan::StaticClass());
  ZelRegisterClass(BaseParticleEffect::StaticClass());
  ZelRegisterClass(RandomSound::StaticClass());
  ZelRegisterClass(ExplosionMan::StaticClass());
}
