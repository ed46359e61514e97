#include "XSPx/EmitterSimulation.h"

#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XSnowEmitter.h"

EmitterKind GetEmitterKind(XParticleEmitter* emitter) {
  ZelClass* cls = emitter ? emitter->GetClass() : nullptr;
  if (!cls) return kEmitterKindNone;
  if (cls->IsKindOf(XBasicEmitter::StaticClass())) return kEmitterKindBasic;
  if (cls->IsKindOf(XMissileTrailEmitter::StaticClass())) return kEmitterKindTrail;
  if (cls->IsKindOf(XSnowEmitter::StaticClass())) return kEmitterKindSnow;
  return kEmitterKindNone;
}

void StartEmitter(XParticleEmitter*, int32_t, float, const uint32_t*) {}

void UpdateEmitter(XParticleEmitter*, int32_t, uint32_t, bool) {}
