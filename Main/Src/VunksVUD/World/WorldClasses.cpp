/*
 * Hands the static class object of each world type to ZelRegisterClass in one fixed sequence. The
 * function keeps no state, takes no input and has no branches, so the list itself is all there is
 * to maintain. A new type needs both its header among the includes and a call in the list; the
 * include alone registers nothing.
 */
#include "VunksVUD/World/WorldClasses.h"

#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/BaseBackground.h"
#include "VunksVUD/World/Barrel.h"
#include "VunksVUD/World/BaseLava.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/BaseWater.h"
#include "VunksVUD/World/BubbleMan.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateCoin.h"
#include "VunksVUD/World/CrateHealth.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/CrateUtility.h"
#include "VunksVUD/World/CrateWeapon.h"
#include "VunksVUD/World/CustomDraw.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/Gravestone.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/MiniEmitterMan.h"
#include "VunksVUD/World/PCLava.h"
#include "VunksVUD/World/PCWater.h"
#include "VunksVUD/World/ParticleMan.h"
#include "VunksVUD/World/RandomSound.h"
#include "VunksVUD/World/WaterMan.h"
// The placement tokens and the particle viewer.
#include "VunksVUD/World/ParticleViewer.h"
#include "VunksVUD/World/VunkToken.h"

// The calls run from top to bottom, and that order, not the order of the includes, is the order in
// which the classes are handed over. Each class has one call here, so check the list before adding
// a line.
void RegisterWorldClasses() {
  ZelRegisterClass(LandscapeMan::StaticClass());
  ZelRegisterClass(BaseSound::StaticClass());
  ZelRegisterClass(BaseMesh::StaticClass());
  ZelRegisterClass(ParticleMan::StaticClass());
  ZelRegisterClass(BaseParticleEffect::StaticClass());
  ZelRegisterClass(RandomSound::StaticClass());
  ZelRegisterClass(ExplosionMan::StaticClass());
  ZelRegisterClass(BackgroundMan::StaticClass());
  ZelRegisterClass(BaseBackground::StaticClass());
  ZelRegisterClass(WaterMan::StaticClass());
  ZelRegisterClass(CustomDraw::StaticClass());
  ZelRegisterClass(BubbleMan::StaticClass());
  // BaseWater goes in ahead of PCWater, and BaseLava likewise ahead of PCLava; keep these pairs in
  // order when moving lines.
  ZelRegisterClass(BaseWater::StaticClass());
  ZelRegisterClass(PCWater::StaticClass());
  ZelRegisterClass(BaseLava::StaticClass());
  ZelRegisterClass(PCLava::StaticClass());
  ZelRegisterClass(MiniEmitterMan::StaticClass());
  // Crate precedes CrateWeapon, CrateUtility, CrateHealth and CrateCoin, and CrateMan follows them
  // all.
  ZelRegisterClass(Crate::StaticClass());
  ZelRegisterClass(CrateWeapon::StaticClass());
  ZelRegisterClass(CrateUtility::StaticClass());
  ZelRegisterClass(CrateHealth::StaticClass());
  ZelRegisterClass(Barrel::StaticClass());
  ZelRegisterClass(CrateCoin::StaticClass());
  ZelRegisterClass(CrateMan::StaticClass());
  ZelRegisterClass(Gravestone::StaticClass());
  ZelRegisterClass(GravestoneMan::StaticClass());
  ZelRegisterClass(Camera::StaticClass());
  ZelRegisterClass(CameraMan::StaticClass());
  // The placement tokens and the particle viewer.
  ZelRegisterClass(VunkToken::StaticClass());
  ZelRegisterClass(ParticleViewer::StaticClass());
}
