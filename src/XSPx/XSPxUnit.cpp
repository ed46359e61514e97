/*
 * Gathers the particle classes under one unit record and hands them to the engine in two steps.
 * RegisterXSPxUnit passes on the unit and its two start-up entries, while RegisterXSPxClasses
 * passes on the static class object of the service, the list and the emitters.
 */
#include "XSPx/XSPxUnit.h"

#include "XBase/XBaseIds.h"
#include "XBase/ZelTime.h"
#include "XSPx/EmitterRandom.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XMultipleAnimSetEmitter.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XRainEmitter.h"
#include "XSPx/XRespawningParticleEmitter.h"
#include "XSPx/XSnowEmitter.h"

XUnit g_XSPxUnit = {"XSPx", nullptr, nullptr, &GUID_XSPx, 0, 0, false};

namespace {
ZelResult InitEmitterRandom() {
  // The seed is the millisecond clock, so the random sequence depends on when this entry runs and
  // is not repeatable between runs.
  SeedEmitterRandom(ZelGetTimeMs());
  return ZEL_OK;
}
// The particle unit needs no other start-up work.
ZelResult InitParticles() { return ZEL_OK; }
XAutoInit g_EmitterRndEntry = {nullptr, "EmitterRnd", &InitEmitterRandom, nullptr, 0, &g_XSPxUnit, false};
XAutoInit g_VoodooEntry = {nullptr, "XSPxVoodoo", &InitParticles, nullptr, 0, &g_XSPxUnit, false};
}  // namespace

void RegisterXSPxUnit() {
  ZelRegisterUnit(&g_XSPxUnit);
  // Both entries point to g_XSPxUnit, so the unit is registered before them.
  XAutoInit::Register(&g_EmitterRndEntry);
  XAutoInit::Register(&g_VoodooEntry);
}

void RegisterXSPxClasses() {
  ZelRegisterClass(XMultipleAnimSetEmitter::StaticClass());
  ZelRegisterClass(XRespawningParticleEmitter::StaticClass());
  ZelRegisterClass(XSnowEmitter::StaticClass());
  ZelRegisterClass(XRainEmitter::StaticClass());
  ZelRegisterClass(XMissileTrailEmitter::StaticClass());
  ZelRegisterClass(XBasicEmitter::StaticClass());
  ZelRegisterClass(XParticleEmitter::StaticClass());
  ZelRegisterClass(ParticleService::StaticClass());
  ZelRegisterClass(XParticleEmitterList::StaticClass());
}
