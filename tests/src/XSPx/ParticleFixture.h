// Test support for the particle service's tests: small emitter templates made in memory.
#pragma once
#include "XBase/ZelPtr.h"
#include "XSPx/XBasicEmitter.h"

namespace ParticleTest {

// A new emitter of class T with its defaults.
template <class T>
ZelPtr<T> Make() {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  return ZelPtr<T>(made ? static_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// A basic emitter that is switched on, bears all its particles at its first update (maxParticles
// of them, each living 0.5 s, of size 1) and stops emitting after 0.05 s.
inline ZelPtr<XBasicEmitter> Burst(uint32_t maxParticles = 10) {
  ZelPtr<XBasicEmitter> e = Make<XBasicEmitter>();
  e->SetActive(true);
  e->SetMaxParticles(maxParticles);
  e->SetLifeSpan(0.05f);
  e->SetRate(10000.0f);
  e->SetInitialEnergy(0.5f);
  e->SetInitialSize(1.0f);
  e->SetInitialAlpha(1.0f);
  return e;
}

}  // namespace ParticleTest
