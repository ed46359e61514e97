#include "XSPx/XSPxUnit.h"

#include "XBase/XBaseIds.h"
#include "XBase/ZelTime.h"
#include "XSPx/EmitterRandom.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XParticleEmitterList.h"

XUnit g_XSPxUnit = {"XSPx", nullptr, nullptr, &GUID_XSPx, 0, 0, false};

namespace {
ZelResult InitEmitterRandom() {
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
  XAutoInit::Register(&g_EmitterRndEntry);
  XAutoInit::Register(&g_VoodooEntry);
}

void RegisterXSPxClasses() {
  ZelRegisterClass(XParticleEmitter::StaticClass());
  ZelRegisterClass(XParticleEmitterList::StaticClass());
}
